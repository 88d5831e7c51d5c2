/*
 * Converts power-up kinds to and from text. ToString is the one source of the names; the parser
 * and the mask expansion both compare with or copy its results.
 */
#include "game/powerups/power_ups_type.h"

namespace game {

const char* ToString(PowerUpsType type) {
  switch (type) {
    case PowerUpsType::None:
      return "None";
    case PowerUpsType::SizeMult:
      return "SizeMult";
    case PowerUpsType::Clones:
      return "Clones";
    case PowerUpsType::Weapon:
      return "Weapon";
    case PowerUpsType::Bomb:
      return "Bomb";
    case PowerUpsType::Revive:
      return "Revive";
    case PowerUpsType::Random:
      return "Random";
  }
  return "None";
}

// Only the four kinds in the list are matched, so "None" and "Revive" also come back as Random.
PowerUpsType GetPUbyString(const std::string& value) {
  for (PowerUpsType t :
       {PowerUpsType::SizeMult, PowerUpsType::Clones, PowerUpsType::Weapon, PowerUpsType::Bomb}) {
    if (value == ToString(t)) return t;
  }
  return PowerUpsType::Random;
}

std::vector<std::string> GetSelectedStrings(int mask) {
  std::vector<std::string> names;
  for (int i = 0; i < PowerUpsTypeCount; ++i) {
    // Mask 6 (binary 110) has bits 1 and 2 set and gives "SizeMult", "Clones".
    if (mask & (1 << i)) names.emplace_back(ToString(static_cast<PowerUpsType>(i)));
  }
  return names;
}

}  // namespace game
