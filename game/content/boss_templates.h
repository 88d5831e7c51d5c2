#pragma once
// The boss stickmen: each a big opponent with its own size, colour, dress and way of fighting,
// on the boss controller (swings and stomps), holding a food item it hands back when it dies.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class TemplateRegistry;
}  // namespace engine

namespace game {

// What tells one boss from another.
struct BossLook {
  std::string name;
  float scale = 2;  // of the plain stickman
  engine::Vec4 color{1, 1, 1, 1};
  bool hasHat = false;
  bool hasClub = false;
  float baseHitPower = 10;
  float speed = 4;  // [Units: m/s] running
  // The boss controller plays a swing for an even fight index and a stomp for an odd one.
  int fightIndexMin = 0, fightIndexMax = 15;
};

// The shipped bosses, the first being the one a boss level falls back to.
std::vector<BossLook> ShippedBosses();

// Registers one template per boss of ShippedBosses(), built on the plain opponent's template
// (register the stickmen first) with the boss controller from `animationFolder`, and holding the
// food template `foodTemplate` (none when empty or unknown). Returns the names in order; empty
// (reported once) without the opponent's template or the boss controller.
std::vector<std::string> RegisterBossTemplates(engine::TemplateRegistry& registry,
                                               const std::filesystem::path& animationFolder,
                                               const std::string& foodTemplate);

}  // namespace game
