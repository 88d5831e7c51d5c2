/*
 * Carries a revive ball from the slingshot to its single end. Awake hooks the launch, which moves
 * the ball under the level and pushes it, while Start runs the growth. The first collision sets
 * off the wave and a death trigger removes the ball without one; both go through landed_, so
 * whichever comes first shuts out the other. The wave reads the ball's position, so it runs before
 * the ball is destroyed.
 */
#include "game/stickmen/resurrection_ball.h"

#include <algorithm>
#include <vector>

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"
#include "game/feedback/haptic_manager.h"
#include "game/services/velmor_imp.h"
#include "game/slingshot/shootable_object.h"
#include "game/stickmen/humanoid.h"
#include "game/stickmen/side_colors.h"

namespace game {

void ResurrectionBall::Awake() {
  GameData = game::GameData::Instance();
  // Launched, the ball leaves the slingshot's pocket for the arena and flies on its own.
  if (auto* shootable = GetComponent<ShootableObject>()) {
    // The handler holds a Ref instead of a bare pointer, so a launch after the ball is gone does
    // nothing.
    shootable->onLaunch = [self = engine::Ref<ResurrectionBall>(this)](const engine::Vec3& v) {
      ResurrectionBall* ball = self.get();
      if (!ball) return;
      game::GameData* data = ball->GameData.get();
      LevelData* level = data ? data->LevelData() : nullptr;
      ball->gameObject().SetParent(level ? &level->gameObject() : nullptr, true);
      if (auto* s = ball->GetComponent<ShootableObject>()) s->PushObject(v);
    };
  }
}

void ResurrectionBall::OnTriggerEnter(engine::Collider& other) {
  // Off the arena: nothing to land on.
  if (other.gameObject().CompareTag(GameData::DeathTriggerTag) && !landed_) {
    landed_ = true;
    scene().Destroy(&gameObject());
  }
}

void ResurrectionBall::Start() {
  appear_ = StartRoutine(AppearRoutine());
}

engine::Routine ResurrectionBall::AppearRoutine() {
  const engine::Vec3 s = transform().localScale();
  float elapsed = 0;
  // The lower bound prevents a division by zero. With a timer of 1 the ball has a quarter of its
  // size after 0.25 s; past the timer the clamp holds it at full size while the loop goes on.
  const float length = std::max(appearTimer, 1e-4f);
  for (;;) {
    transform().SetLocalScale(s * std::clamp(elapsed / length, 0.0f, 1.0f));
    co_await engine::NextFrame{};
    elapsed += time().deltaTime;
  }
}

void ResurrectionBall::OnCollisionEnter(const engine::Collision&) {
  // One wave per ball, even when a step brings several contacts.
  if (landed_) return;
  landed_ = true;
  RessurectionStart();
  scene().Destroy(&gameObject());
}

int ResurrectionBall::RessurectionStart() {
  HapticManager::HapticHeavy();
  game::GameData* data = GameData.get();
  LevelData* level = data ? data->LevelData() : nullptr;
  const engine::Vec3 at = transform().position();
  // Bodies are gathered first because Resurrect erases from level->Dead, which would invalidate
  // the loop over it.
  std::vector<Humanoid*> revived;
  if (level) {
    auto& dead = level->Dead;
    dead.erase(std::remove_if(dead.begin(), dead.end(), [](const auto& r) { return !r; }),
               dead.end());
    for (const auto& ref : dead) {
      Humanoid* h = ref.get();
      // Distance is taken from the skeleton's root, and a body exactly on the radius counts.
      if (h && !h->IsAlive() &&
          glm::length(h->RootSkeletonPosition() - at) <= resurrectionWaveRadius)
        revived.push_back(h);
    }
  }
  if (data && data->velmor)
    data->velmor->FireSingleEvent("resurrection", static_cast<float>(revived.size()));
  // The ball's own material decides the colour; without one the friends' side colour is used.
  const engine::Vec4 color = friendMaterial ? friendMaterial->color() : SideColor(data, true);
  for (Humanoid* h : revived) h->Resurrect(color, true);
  if (resurrectExplosion) {
    float y = at.y;
    if (const engine::GameObject* floor = level ? level->Floor.get() : nullptr) {
      // Half the floor's vertical scale is added to its centre to reach the top. A floor at height
      // 0 with scale 1 and the default modifier puts the wave at 0 + 0.5 + 0.055 = 0.555; with no
      // floor the ball's height is used.
      y = floor->transform().position().y + floor->transform().lossyScale().y / 2 +
          resurrectionWaveYModifier;
    }
    engine::GameObject* wave =
        scene().Instantiate(*resurrectExplosion, {at.x, y, at.z}, engine::IdentityQuat(),
                            level ? &level->gameObject() : nullptr);
    if (wave) scene().Destroy(wave, 5);
  }
  return static_cast<int>(revived.size());
}

}  // namespace game
