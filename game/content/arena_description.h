#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace game {

// An arena as its data file in assets/arenas/ describes it. Points are world positions in metres
// with the arena at the origin; the player's side is at negative z. Yaw and pitch are degrees.
struct ArenaBox {
  engine::Vec3 position{0, 0, 0};  // centre
  engine::Vec3 size{1, 1, 1};
  float yaw = 0;
  float pitch = 0;
  template <class V>
  void Fields(V& v) {
    v("position", position);
    v("size", size);
    v("yaw", yaw);
    v("pitch", pitch);
  }
};

// A breakable crate; a blocked one leaves its pieces lying as an obstacle.
struct ArenaCrate {
  engine::Vec3 position{0, 0, 0};  // centre
  engine::Vec3 size{1, 1, 1};
  float yaw = 0;
  float pitch = 0;
  bool blocked = false;
  template <class V>
  void Fields(V& v) {
    v("position", position);
    v("size", size);
    v("yaw", yaw);
    v("pitch", pitch);
    v("blocked", blocked);
  }
};

struct ArenaSlingshot {
  engine::Vec3 position{0, 0, 0};
  float yaw = 0;  // the direction it shoots
  template <class V>
  void Fields(V& v) {
    v("position", position);
    v("yaw", yaw);
  }
};

struct ArenaBase {
  engine::Vec3 position{0, 0, 0};
  engine::Vec3 finishCamPos{0, 6, 0};  // where the camera ends a level this base's team won
  template <class V>
  void Fields(V& v) {
    v("position", position);
    v("finishCamPos", finishCamPos);
  }
};

struct ArenaBrickWall {
  engine::Vec3 position{0, 0, 0};  // bottom centre
  float yaw = 0;
  float width = 3;
  float height = 1.5f;
  template <class V>
  void Fields(V& v) {
    v("position", position);
    v("yaw", yaw);
    v("width", width);
    v("height", height);
  }
};

struct ArenaDecoration {
  std::string kind;  // "tree", "rock", "bush"
  engine::Vec3 position{0, 0, 0};
  float scale = 1;
  template <class V>
  void Fields(V& v) {
    v("kind", kind);
    v("position", position);
    v("scale", scale);
  }
};

struct ArenaDescription {
  std::string name;
  int theme = 0;
  std::vector<ArenaBox> floors;  // the first is the main floor
  std::vector<ArenaBox> walls;
  std::vector<ArenaBox> ramps;
  std::vector<ArenaCrate> boxes;
  std::vector<ArenaBrickWall> brickWalls;
  ArenaSlingshot playerSlingshot, opponentSlingshot;
  engine::Vec3 playerSpawner{0, 0, 0}, opponentSpawner{0, 0, 0};
  ArenaBase playerBase, opponentBase;
  std::vector<engine::Vec3> foodPortals;
  std::vector<engine::Vec3> powerUpSpawnPoints;
  std::vector<ArenaDecoration> decorations;
  ArenaBox killVolume;  // tagged "DeathTrigger", below every floor

  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("theme", theme);
    v("floors", floors);
    v("walls", walls);
    v("ramps", ramps);
    v("boxes", boxes);
    v("brickWalls", brickWalls);
    v("playerSlingshot", playerSlingshot);
    v("opponentSlingshot", opponentSlingshot);
    v("playerSpawner", playerSpawner);
    v("opponentSpawner", opponentSpawner);
    v("playerBase", playerBase);
    v("opponentBase", opponentBase);
    v("foodPortals", foodPortals);
    v("powerUpSpawnPoints", powerUpSpawnPoints);
    v("decorations", decorations);
    v("killVolume", killVolume);
  }
};

// Reads assets/arenas/<file>; none with `error` naming the file and the member when it is wrong.
std::optional<ArenaDescription> LoadArenaDescription(const std::filesystem::path& file,
                                                     std::string* error);

// What is wrong with an arena that parsed: parts off the floor, a kill volume that is not below
// the floors, bases on top of each other. Empty when the arena is sound.
std::vector<std::string> ValidateArena(const ArenaDescription& arena);

// The top of the floor piece under (x, z), if any. [Units: m]
std::optional<float> FloorHeightAt(const ArenaDescription& arena, float x, float z);

}  // namespace game
