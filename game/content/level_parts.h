#pragma once
// The working parts an arena template puts on its named points: slingshots, home bases with
// their plates, counters and fireworks, the stickman spawners and the food spawner's portals.
#include <vector>

#include "engine/core/animation_curve.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class HomeBase;
class HumanoidPortal;
class Slingshot;
class Spawner;

// The portal effect's size over its animation: opens fast, holds, closes to nothing at the end.
engine::AnimationCurve PortalScaleCurve();
// The counter's pop during play (peaks above 1, settles at 1) and the end text's pops.
engine::AnimationCurve PopCurve();
engine::AnimationCurve PopFinalCurve();
engine::AnimationCurve PopFinalCurveNM();

// On `point`: the Slingshot, its frame and its seat ("Seat", a small trigger tagged
// GameData::SlingshotShootPosTag).
Slingshot* BuildSlingshot(engine::Scene& scene, engine::GameObject* point);

// On `point` (already tagged with its team's base tag): the delivery trigger, the "Plate", the
// floating "Counter" text, the inactive "Fireworks" and the HomeBase wired to `finishCam`.
HomeBase* BuildHomeBase(engine::Scene& scene, engine::GameObject* point,
                        engine::GameObject* finishCam, bool isPlayer);

// On `point`: a stickman spawner feeding `slingshot`.
Spawner* BuildStickmanSpawner(engine::Scene& scene, engine::GameObject* point, Slingshot* slingshot,
                              bool isOpponent);

// On `point`: the food spawner, with a HumanoidPortal (and its "PortalVFX") on each of
// `portalPoints`.
Spawner* BuildFoodSpawner(engine::Scene& scene, engine::GameObject* point,
                          const std::vector<engine::GameObject*>& portalPoints);

}  // namespace game
