/*
 * Turns an arena description into a scene hierarchy and registers such arenas as templates from a
 * folder. Building starts with a root that carries the level record; solids, slingshots, spawners,
 * bases and props are then hung beneath it, and the record is filled with the ones other code
 * looks up. The order matters where a later part takes an earlier one from the record, as the
 * stickman spawners do with the slingshots. The root is left at its default place, so the
 * description's world points serve directly as local positions of its children.
 */
#include "game/content/arena_template.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "game/content/arena_visuals.h"
#include "game/content/level_parts.h"
#include "game/content/prop_templates.h"
#include "game/content/template_folder.h"
#include "game/core/game_data.h"
#include "game/core/home_base.h"
#include "game/core/layers.h"
#include "game/core/level_data.h"
#include "game/level/spawner.h"
#include "game/powerups/power_up_spawner.h"
#include "game/props/floor.h"
#include "game/slingshot/slingshot.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec3;

GameObject* Point(engine::Scene& scene, const char* name, GameObject* parent, const Vec3& at,
                  float yaw = 0) {
  GameObject* o = scene.CreateObject(name, parent);
  o->transform().SetLocalPosition(at);
  o->transform().SetLocalEulerAngles({0, yaw, 0});
  return o;
}

// The size goes to the collider and not to the transform's scale, so anything parented to the
// object keeps its own proportions. `b.position` is the box's centre.
GameObject* Solid(engine::Scene& scene, const char* name, GameObject* parent, const ArenaBox& b,
                  int layer) {
  GameObject* o = Point(scene, name, parent, b.position);
  o->transform().SetLocalEulerAngles({b.pitch, b.yaw, 0});
  o->SetLayer(layer);
  o->AddComponent<engine::BoxCollider>()->size = b.size;
  return o;
}

}  // namespace

GameObject* BuildArena(engine::Scene& scene, const ArenaDescription& a) {
  GameObject* root = scene.CreateObject(a.name);
  auto* record = root->AddComponent<LevelData>();

  for (const ArenaBox& f : a.floors) {
    GameObject* floor = Solid(scene, "Floor", root, f, Layers::Floor);
    floor->SetTag(GameData::FloorTag);
    floor->AddComponent<Floor>();
    // The first floor in the list becomes the record's floor; later ones are built alike but leave
    // it as it is, so the order in the data file counts.
    if (!record->Floor) record->Floor = floor;
  }
  record->PlayersParent = Point(scene, "Players", root, Vec3(0));
  record->OpponentsParent = Point(scene, "Opponents", root, Vec3(0));
  for (const ArenaBox& r : a.ramps) {
    // Ramps carry the floor's layer and tag, so checks on those treat them as ground, but they get
    // no Floor component and are never the record's floor.
    Solid(scene, "Ramp", root, r, Layers::Floor)->SetTag(GameData::FloorTag);
  }
  for (const ArenaBox& w : a.walls) Solid(scene, "Wall", root, w, Layers::Walls);

  GameObject* kill = Solid(scene, "KillVolume", root, a.killVolume, Layers::KillZone);
  kill->SetTag(GameData::DeathTriggerTag);
  // As a trigger it reports bodies that enter it and does not stop them, so they fall on through.
  kill->GetComponent<engine::BoxCollider>()->isTrigger = true;

  record->playerSlingshot = BuildSlingshot(
      scene,
      Point(scene, "PlayerSlingshot", root, a.playerSlingshot.position, a.playerSlingshot.yaw));
  record->opponentSlingshot =
      BuildSlingshot(scene, Point(scene, "OpponentSlingshot", root, a.opponentSlingshot.position,
                                  a.opponentSlingshot.yaw));
  // The slingshot is read back from the record, so both must have been stored before this point.
  // The last argument is false for the player's side and true for the opponent's.
  record->PlayerSpawner =
      BuildStickmanSpawner(scene, Point(scene, "PlayerSpawner", root, a.playerSpawner),
                           record->PlayerSlingshot(), false);
  record->OpponentSpawner =
      BuildStickmanSpawner(scene, Point(scene, "OpponentSpawner", root, a.opponentSpawner),
                           record->OpponentSlingshot(), true);
  GameObject* playerBase = Point(scene, "PlayerBase", root, a.playerBase.position);
  playerBase->SetTag(GameData::PlayerBaseTag);
  // The camera point is a child of the base, while the description gives it in world space, so the
  // base's position is taken off. A base at (0, 0, 20) with its camera at (0, 6, 12) gives a local
  // (0, 6, -8). This holds because bases are placed without yaw or scale.
  GameObject* playerCam =
      Point(scene, "FinishCam", playerBase, a.playerBase.finishCamPos - a.playerBase.position);
  GameObject* opponentBase = Point(scene, "OpponentBase", root, a.opponentBase.position);
  opponentBase->SetTag(GameData::OpponentBaseTag);
  GameObject* opponentCam = Point(scene, "FinishCam", opponentBase,
                                  a.opponentBase.finishCamPos - a.opponentBase.position);
  record->playerHomeBasePoint = BuildHomeBase(scene, playerBase, playerCam, true);
  record->opponentHomeBasePoint = BuildHomeBase(scene, opponentBase, opponentCam, false);

  // The food spawner stands on the first portal, or at the origin when there is none.
  GameObject* food =
      Point(scene, "FoodSpawner", root, a.foodPortals.empty() ? Vec3(0) : a.foodPortals[0]);
  std::vector<GameObject*> portals;
  for (const Vec3& p : a.foodPortals) {
    // Portals hang under the spawner, so its position is subtracted: the first gets a zero offset
    // and the others their distance from it.
    portals.push_back(Point(scene, "FoodPortal", food, p - food->transform().localPosition()));
  }
  SetFoodSpawner(*record, BuildFoodSpawner(scene, food, portals));
  GameObject* points = Point(scene, "PowerUpSpawnPoints", root, Vec3(0));
  for (const Vec3& p : a.powerUpSpawnPoints) Point(scene, "SpawnPoint", points, p);
  // Without spawn points no spawner is added and the record's PowerUpSpawner is not set here, so
  // its users must cope with an arena that has none.
  if (!a.powerUpSpawnPoints.empty()) {
    auto* spawner = points->AddComponent<PowerUpSpawner>();
    spawner->SpawnPointParent = points;
    spawner->PowerUpsParent = Point(scene, "PowerUps", root, Vec3(0));
    record->PowerUpSpawner = spawner;
  }

  GameObject* boxes = Point(scene, "Boxes", root, Vec3(0));
  for (const ArenaCrate& b : a.boxes) BuildBox(scene, boxes, b.position, b.size, b.yaw, b.blocked);
  GameObject* bricks = Point(scene, "BrickWalls", root, Vec3(0));
  for (const ArenaBrickWall& w : a.brickWalls)
    BuildBrickWall(scene, bricks, w.position, w.yaw, w.width, w.height);
  GameObject* decorations = Point(scene, "Decorations", root, Vec3(0));
  for (const ArenaDecoration& d : a.decorations) {
    // Only a named, scaled point is made here; the decoration's kind becomes the object's name.
    Point(scene, d.kind.c_str(), decorations, d.position)->transform().SetLocalScale(Vec3(d.scale));
  }
  // Comes last, when the hierarchy above is complete, and gets the description as well as the
  // root.
  AddArenaVisuals(*root, a);
  return root;
}

// The folder helper does the registering and its result is passed on unchanged. It is given the
// loader and BuildArena as the two steps from file to scene object.
std::vector<std::string> RegisterArenaTemplates(engine::TemplateRegistry& registry,
                                                const std::filesystem::path& folder) {
  auto load = [](const std::filesystem::path& file, std::string* error) {
    auto arena = LoadArenaDescription(file, error);
    if (arena) {
      // Layout problems are only logged and the arena is still returned, so a flawed one stays
      // playable while being worked on. Only a failed load gives an empty result.
      for (const auto& problem : ValidateArena(*arena)) engine::LogWarning("arena: " + problem);
    }
    return arena;
  };
  return RegisterTemplatesFromFolder(registry, folder, "arena", load, BuildArena);
}

}  // namespace game
