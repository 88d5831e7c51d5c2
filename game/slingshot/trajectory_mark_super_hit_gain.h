#pragma once
// The landing mark's aim: while the player aims it shrinks, spins and changes colour as the super
// hit charges, and keeps spinning once the charge is full. Lives on the mark's template.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class GameData;
class GameInput;

class TrajectoryMarkSuperHitGain : public engine::Component {
 public:
  engine::Ref<engine::GameObject> aimParent;    // scaled and turned
  engine::Ref<engine::MeshRenderer> aimSprite;  // coloured through its own material
  engine::Vec4 aimStartColor{1, 1, 1, 1};
  engine::Vec4 aimTargetColor{1, 0.2f, 0.1f, 1};
  float superHitReadyRotation = 100;       // [Units: degrees/s] once the charge is full
  engine::Vec3 rotationStart{0};           // [Units: degrees] Euler, at no charge
  engine::Vec3 rotationTarget{0, 720, 0};  // [Units: degrees] Euler, at a full charge
  engine::Vec3 superHitStartScale{1.5f};
  engine::Vec3 superHitTargetScale{1};

 protected:
  void Awake() override;
  void Update() override;

 private:
  void SetColor(const engine::Vec4& c);
  engine::Ref<GameData> data_;
  engine::Ref<GameInput> input_;
};

}  // namespace game
