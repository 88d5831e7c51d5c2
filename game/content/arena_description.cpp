/*
 * Reads an arena from its JSON file and checks that its layout makes sense. Loading rejects what
 * cannot be read, parsed or built in reasonable time, and gives a single error. Validation takes
 * an arena that already parsed and gathers its problems as a list, leaving the caller to decide
 * what to do with them. Most of its checks rest on one question, how high the floor is under a
 * point, which is answered from the floor boxes alone.
 */
#include "game/content/arena_description.h"

#include <cmath>

#include "engine/core/json_reader.h"
#include "engine/platform/atomic_file.h"

namespace game {

// `error` may be null here. On failure no partly filled arena gets out, since the result is empty
// on each of those paths.
std::optional<ArenaDescription> LoadArenaDescription(const std::filesystem::path& file,
                                                     std::string* error) {
  auto text = engine::ReadWholeFile(file);
  if (!text) {
    if (error) *error = "arena file " + file.string() + " cannot be read";
    return std::nullopt;
  }
  const std::string name = file.filename().string();
  auto j = engine::ParseJson(*text, name, error);
  ArenaDescription arena;
  // The order matters: a failed parse leaves `j` empty, and the short circuit keeps it from being
  // dereferenced.
  if (!j || !engine::ReadJson(*j, arena, name, error)) return std::nullopt;
  // Far past any arena we build: the surface bake and the physics would never finish.
  constexpr double kLargest = 1000;  // [Units: m]
  if (auto at = engine::FindNumberBeyond(*j, kLargest, name)) {
    if (error) *error = *at + ": beyond " + std::to_string(static_cast<int>(kLargest));
    return std::nullopt;
  }
  return arena;
}

namespace {

// Whether (x, z) lies on the box's top face seen from above (yaw only; pitched pieces are ramps).
bool Covers(const ArenaBox& b, float x, float z) {
  // The offset is turned back by the yaw into the box's own axes, then compared with the half
  // sizes. With yaw 90 an offset of (2, 0) becomes lx = 0, lz = 2, so it is measured against
  // size.z. The small margin below keeps points exactly on an edge inside despite rounding.
  const float r = -b.yaw * 0.017453292f;
  const float dx = x - b.position.x, dz = z - b.position.z;
  const float lx = dx * std::cos(r) + dz * std::sin(r);
  const float lz = -dx * std::sin(r) + dz * std::cos(r);
  return std::abs(lx) <= b.size.x / 2 + 1e-4f && std::abs(lz) <= b.size.z / 2 + 1e-4f;
}

std::string Where(const engine::Vec3& p) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
  return buf;
}

}  // namespace

// Where floors overlap the highest top wins: tops at 0 and 0.5 give 0.5. Ramps are not consulted,
// so a point with only a ramp under it counts as having no floor.
std::optional<float> FloorHeightAt(const ArenaDescription& arena, float x, float z) {
  std::optional<float> top;
  for (const ArenaBox& f : arena.floors) {
    if (!Covers(f, x, z)) continue;
    float h = f.position.y + f.size.y / 2;
    if (!top || h > *top) top = h;
  }
  return top;
}

std::vector<std::string> ValidateArena(const ArenaDescription& a) {
  std::vector<std::string> problems;
  if (a.name.empty()) problems.push_back("the arena has no name");
  if (a.floors.empty()) {
    problems.push_back(a.name + ": no floor");
    // Nothing below can be judged without a floor, and `floors.front()` further down needs at
    // least one entry.
    return problems;
  }
  auto onFloor = [&](const engine::Vec3& p, const std::string& what) {
    auto h = FloorHeightAt(a, p.x, p.z);
    if (!h) {
      problems.push_back(a.name + ": " + what + " at " + Where(p) + " is off the floor");
    } else if (std::abs(*h - p.y) > 0.05f) {
      problems.push_back(a.name + ": " + what + " at " + Where(p) + " is not on the floor top");
    }
  };
  onFloor(a.playerSlingshot.position, "player slingshot");
  onFloor(a.opponentSlingshot.position, "opponent slingshot");
  onFloor(a.playerSpawner, "player spawner");
  onFloor(a.opponentSpawner, "opponent spawner");
  onFloor(a.playerBase.position, "player base");
  onFloor(a.opponentBase.position, "opponent base");
  if (a.foodPortals.empty()) problems.push_back(a.name + ": no food portal");
  for (const auto& p : a.foodPortals) onFloor(p, "food portal");
  for (const auto& p : a.powerUpSpawnPoints) onFloor(p, "power-up spawn point");
  for (const auto& b : a.boxes) {
    // A crate's position is its centre, so the underside is tested: a 1 m crate centred at y = 0.5
    // stands on a floor whose top is 0.
    onFloor({b.position.x, b.position.y - b.size.y / 2, b.position.z}, "box");
  }
  for (const auto& w : a.brickWalls) onFloor(w.position, "brick wall");

  if (glm::distance(a.playerBase.position, a.opponentBase.position) < 8) {
    problems.push_back(a.name + ": the two bases are less than 8 m apart");
  }
  if (a.playerSlingshot.position.z >= a.opponentSlingshot.position.z) {
    problems.push_back(a.name + ": the player's slingshot must be on the negative-z side");
  }
  float lowestFloor = a.floors.front().position.y - a.floors.front().size.y / 2;
  for (const auto& f : a.floors) lowestFloor = std::min(lowestFloor, f.position.y - f.size.y / 2);
  const float killTop = a.killVolume.position.y + a.killVolume.size.y / 2;
  // Touching counts as a failure too: the volume's top must be strictly lower than the lowest
  // underside.
  if (killTop >= lowestFloor)
    problems.push_back(a.name + ": the kill volume is not below the floors");
  for (const auto& f : a.floors) {
    for (float sx : {-0.5f, 0.5f}) {
      for (float sz : {-0.5f, 0.5f}) {
        if (!Covers(a.killVolume, f.position.x + sx * f.size.x, f.position.z + sz * f.size.z)) {
          problems.push_back(a.name + ": the kill volume does not reach under every floor");
          // One corner outside is enough, and returning here avoids repeating the message for
          // further corners. A check added after this loop would be skipped in that case.
          return problems;
        }
      }
    }
  }
  return problems;
}

}  // namespace game
