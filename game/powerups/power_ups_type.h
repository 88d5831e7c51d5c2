#pragma once
#include <string>
#include <vector>

namespace game {

// The power-up kinds. The member names are also their text form in the level list and in the
// rewarded offers' analytics events; the values are consecutive, never bit flags.
enum class PowerUpsType { None = 0, SizeMult, Clones, Weapon, Bomb, Revive, Random };

inline constexpr int PowerUpsTypeCount = 7;

// The member name: "SizeMult", "Clones", ...
const char* ToString(PowerUpsType type);

// A pickup name of the level list (exact, case-sensitive); any other text is Random.
PowerUpsType GetPUbyString(const std::string& value);

// The member names whose bit (1 << member value) is set in `mask`, in member order.
std::vector<std::string> GetSelectedStrings(int mask);

}  // namespace game
