/*
 * Converts system time to local seconds counted from year 1, and such stamps to and from text.
 * Formatting and parsing work digit by digit on a fixed point, so the locale plays no part.
 */
#include "game/services/s_utils.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>

namespace game::SUtils {

namespace {
// Seconds from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr double kEpochOffsetSeconds = 62135596800.0;
}  // namespace

double GetSeconds(std::chrono::system_clock::time_point when) {
  using namespace std::chrono;
  const auto sinceEpoch = duration_cast<microseconds>(when.time_since_epoch()).count();
  const std::time_t whole = static_cast<std::time_t>(sinceEpoch / 1000000);
  std::tm local{};
  localtime_r(&whole, &local);
  const double utc = static_cast<double>(sinceEpoch) / 1e6;
  // tm_gmtoff is the offset east of UTC in force at that instant, daylight saving included. For
  // the Unix epoch at UTC+1 the sum is 0 + 3600 + 62135596800 = 62135600400.
  return utc + static_cast<double>(local.tm_gmtoff) + kEpochOffsetSeconds;
}

double Now() {
  return GetSeconds(std::chrono::system_clock::now());
}

std::string FormatSeconds(double seconds) {
  // Integer arithmetic only: printf's "%f" follows the C locale's decimal point.
  const auto millis = static_cast<long long>(std::llround(seconds * 1000.0));
  const bool negative = millis < 0;
  // The sign is split off because dividing would lose it: -0.25 gives -250 millis, whose whole
  // part is 0, and still prints as "-0.250".
  const unsigned long long m =
      negative ? static_cast<unsigned long long>(-millis) : static_cast<unsigned long long>(millis);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%s%llu.%03llu", negative ? "-" : "", m / 1000, m % 1000);
  return buf;
}

std::optional<double> ParseSeconds(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  double whole = 0;
  std::size_t digits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
    whole = whole * 10 + (text[i] - '0');
  }
  // At most 15 whole digits, which a double holds exactly. Having none is refused too, so ".5" and
  // "-" do not parse.
  if (digits == 0 || digits > 15) return std::nullopt;
  double fraction = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    double scale = 0.1;
    std::size_t fdigits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++fdigits) {
      fraction += (text[i] - '0') * scale;
      scale /= 10;
    }
    if (fdigits == 0) return std::nullopt;
  }
  // Leftover characters make the whole text invalid, as in "1.5s".
  if (i != text.size()) return std::nullopt;
  double v = whole + fraction;
  return negative ? -v : v;
}

}  // namespace game::SUtils
