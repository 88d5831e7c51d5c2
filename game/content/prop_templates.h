#pragma once
// The props' templates and the hit effects: crates (and their blocked kind), brick walls, the
// stickman's bomb with its blast, the super hit's fire, the coin, and the impact and death bursts.
#include "engine/core/math.h"

namespace engine {
class GameObject;
class Scene;
class TemplateRegistry;
}  // namespace engine

namespace game {

class GameData;
class MoneyManager;

// Template names.
inline constexpr const char* kBombExplosionTemplate = "BombExplosion";
inline constexpr const char* kCoinTemplate = "InGameCoin";
inline constexpr const char* kOrdinarHitTemplate = "OrdinarHitParticle";
inline constexpr const char* kDeathParticleTemplate = "DeathParticle";
inline constexpr const char* kSuperHitFireTemplate = "SuperHitFireParticle";
inline constexpr const char* kSuperHitExplosionTemplate = "SuperHitFireExplosion";
inline constexpr const char* kFloorFireTrailTemplate = "FloorFireTrail";

void RegisterPropTemplates(engine::TemplateRegistry& registry);
// Hands the registered effect and coin templates to the data hub and the money manager.
void LinkPropTemplates(engine::TemplateRegistry& registry, GameData& data, MoneyManager* money);

// A crate of `size` under `parent`, its centre at `centre` (local), turned by `yaw` degrees.
engine::GameObject* BuildBox(engine::Scene& scene, engine::GameObject* parent,
                             const engine::Vec3& centre, const engine::Vec3& size, float yaw,
                             bool blocked);
// A wall of bricks `width` wide and about `height` high, standing on `bottom` (local).
engine::GameObject* BuildBrickWall(engine::Scene& scene, engine::GameObject* parent,
                                   const engine::Vec3& bottom, float yaw, float width,
                                   float height);

}  // namespace game
