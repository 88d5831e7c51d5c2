// The stickman's bomb and what the props ask of it; the super hit's fire.
#include "engine/core/scene.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"
#include "game/props/bomb.h"
#include "game/props/floor_fire_trail.h"
#include "game/stickmen/humanoid.h"

namespace game {

// Without an anchor or a registered bomb template nothing changes, and IsHasBomb stays as it was.
void Humanoid::AttachBomb() {
  engine::GameObject* point = placeForBombTransform.get();
  const engine::Template* bomb = scene().templates().Find(BombTemplateName);
  if (!point || !bomb) return;
  IsHasBomb = true;
  engine::GameObject* b =
      scene().Instantiate(*bomb, point->transform().position(), engine::IdentityQuat(), point);
  if (!b) return;
  // The bomb is a child of the anchor, so a zero local offset keeps it there as the hand or body
  // moves.
  b->transform().SetLocalPosition(engine::Vec3(0));
  // The factor multiplies the template's own scale: a SizeMultCount of 2 makes the bomb 2 * 1.75 =
  // 3.5 times its usual size.
  if (IsBigSize)
    b->transform().SetLocalScale(b->transform().localScale() *
                                 (static_cast<float>(SizeMultCount) * 1.75f));
}

// Searched for under the anchor on each call instead of being remembered, so a bomb that has left
// the anchor is no longer found.
Bomb* Humanoid::CarriedBomb() const {
  engine::GameObject* point = placeForBombTransform.get();
  return point ? point->GetComponentInChildren<Bomb>(true) : nullptr;
}

bool Humanoid::DetonateBomb() {
  Bomb* bomb = CarriedBomb();
  if (!bomb) {
    // A flag left without its bomb would make the stickman immune to every hit.
    IsHasBomb = false;
    return false;
  }
  bomb->Detonate();
  return true;
}

void Humanoid::PropBlastHurt(float damage, float reactPower) {
  HitWith(damage);
  HitReact(reactPower);
}

// The push stops the AI, sets the Fall state and moves the stickman under its team's parent. A big
// stickman takes half the velocity, so 10 becomes 5.
void Humanoid::PropBlastThrow(const engine::Vec3& velocity) {
  PushWithRagdoll(velocity, false, true);
  DelayedSetDeadAndCount();
}

engine::Vec3 Humanoid::PropPosition() const {
  return transform().position();
}

// The two effects are independent, and either may be absent from the game data. The fire hangs on
// the foot, while the trail has no parent and is given this stickman through Init.
void Humanoid::StartSuperHitFire() {
  game::GameData* data = GameData.get();
  if (!data) return;
  if (engine::GameObject* foot = footSuperHitTransform.get(); foot && data->SuperHitFireParticle) {
    fireParticle = scene().Instantiate(*data->SuperHitFireParticle, foot->transform().position(),
                                       engine::IdentityQuat(), foot);
  }
  if (data->floorFireTrailPrefab) {
    engine::GameObject* trail =
        scene().Instantiate(*data->floorFireTrailPrefab, transform().position());
    fireTrail = trail ? trail->GetComponent<FloorFireTrail>() : nullptr;
    const LevelData* level = Level();
    if (FloorFireTrail* t = fireTrail.get()) t->Init(this, level ? level->Floor.get() : nullptr);
  }
}

// Dropping both links makes a repeated call do nothing, which matters because GetUpDelayed calls
// this whether or not a fire burns. The trail is told to end itself.
void Humanoid::StopSuperHitFire() {
  if (engine::GameObject* fire = fireParticle.get()) scene().Destroy(fire);
  fireParticle.reset();
  if (FloorFireTrail* trail = fireTrail.get()) trail->StopFollowAndDestroy();
  fireTrail.reset();
}

// Called on the striker. The explosion is offset 2 units along the world's forward axis, whichever
// way the target faces, and the fire goes out even when no explosion is set.
void Humanoid::SuperHitStruck(Humanoid& target) {
  game::GameData* data = GameData.get();
  if (data && data->SuperHitFireExplosion) {
    scene().Instantiate(*data->SuperHitFireExplosion,
                        target.RootSkeletonPosition() + engine::vec3::forward * 2.0f);
  }
  StopSuperHitFire();
}

}  // namespace game
