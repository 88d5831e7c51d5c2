/*
 * Maps the super hit charge in GameData to the scale, turn and colour of the landing mark, once
 * per frame. Without a controlling finger only the start colour is restored; outside play the mark
 * is left as it is. A ready super hit is tested before the partial charge.
 */
#include "game/slingshot/trajectory_mark_super_hit_gain.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/renderers.h"
#include "game/core/game_data.h"
#include "game/slingshot/game_input.h"

namespace game {

void TrajectoryMarkSuperHitGain::Awake() {
  data_ = GameData::Instance();
  input_ = GameInput::Instance();
}

void TrajectoryMarkSuperHitGain::SetColor(const engine::Vec4& c) {
  engine::MeshRenderer* sprite = aimSprite.get();
  if (sprite && sprite->material) sprite->material->SetColor(c);
}

void TrajectoryMarkSuperHitGain::Update() {
  // Made before the hub or the finger existed: look again.
  if (!data_) data_ = GameData::Instance();
  if (!input_) input_ = GameInput::Instance();
  const GameInput* input = input_.get();
  if (!input || !input->isControlling) {
    SetColor(aimStartColor);
    return;
  }
  GameData* data = data_.get();
  if (!data || !data->IsPlaying) return;
  engine::GameObject* aim = aimParent.get();
  if (data->SuperHitReady()) {
    if (aim) {
      aim->transform().SetLocalScale(superHitTargetScale);
      // Turns by time here, unlike the partial charge below, where the angle is set outright.
      aim->transform().Rotate(engine::Vec3(0, superHitReadyRotation * time().deltaTime, 0));
    }
    SetColor(aimTargetColor);
    return;
  }
  const float p = engine::Clamp01(data->GainSuperHitProgress());
  if (aim) {
    // A charge of 0.5 gives, with the defaults, scale 1.25, a turn of 360 degrees and a green
    // value of 0.6. The angle follows the charge, so it stands still while the charge does.
    aim->transform().SetLocalScale(engine::Lerp(superHitStartScale, superHitTargetScale, p));
    aim->transform().SetEulerAngles(engine::Lerp(rotationStart, rotationTarget, p));
  }
  SetColor(aimStartColor + (aimTargetColor - aimStartColor) * p);
}

}  // namespace game
