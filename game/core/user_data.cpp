/*
 * Checks seven numbers of the progress record in turn, mends those out of range in place and
 * returns the collected messages; dataVersion and the two switches are not touched.
 */
#include "game/core/user_data.h"

#include <algorithm>

namespace game {

namespace {

void Clamp(int& value, int low, int high, const char* name, std::vector<std::string>& problems) {
  if (value >= low && value <= high) return;
  const int mended = std::clamp(value, low, high);
  // Written before the value is replaced, so both show: "USER_DATA.level: 0 is out of range, taken
  // as 1".
  problems.push_back(std::string("USER_DATA.") + name + ": " + std::to_string(value) +
                     " is out of range, taken as " + std::to_string(mended));
  value = mended;
}

}  // namespace

std::vector<std::string> UserData::Mend() {
  std::vector<std::string> problems;
  Clamp(level, 1, kMaxCount, "level", problems);
  Clamp(zone, 1, kMaxCount, "zone", problems);
  Clamp(bestScore, 0, kMaxCount, "bestScore", problems);
  Clamp(attempt, 0, kMaxCount, "attempt", problems);
  Clamp(money, 0, kMaxCount, "money", problems);
  Clamp(attackLvl, 1, kMaxCount, "attackLvl", problems);
  Clamp(healthLvl, 1, kMaxCount, "healthLvl", problems);
  return problems;
}

}  // namespace game
