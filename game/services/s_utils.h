#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// Time stamps of the facade's timers: seconds since midnight of 1 January of year 1 in local
// time, with fractions.
namespace SUtils {

// Seconds of `when` in local time since 0001-01-01 00:00.
double GetSeconds(std::chrono::system_clock::time_point when);
double Now();

// Stored text of a time stamp: always digits, a point and three decimals ("63912345678.250"),
// whatever the device's locale, so that a stamp written on one device reads back on another.
std::string FormatSeconds(double seconds);
// Reads text written by FormatSeconds (also plain integers and a leading minus); none for
// anything else, including the empty text.
std::optional<double> ParseSeconds(std::string_view text);

}  // namespace SUtils
}  // namespace game
