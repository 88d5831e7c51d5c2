#pragma once
// A coin of a money burst: it flies and falls for a moment, then spins up, rises, shrinks and
// fades away. The burst's main coin books the burst's money as it goes.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class MeshRenderer;
class Rigidbody;
}  // namespace engine

namespace game {

class InGameCoin : public engine::Component {
 public:
  engine::Ref<engine::GameObject> coinTransform;  // the visible coin
  engine::Ref<engine::Rigidbody> coinRb;
  engine::Ref<engine::MeshRenderer> coinMesh;  // its material fades when fadeColor is on
  engine::Vec3 rotationDirection{0, 1, 0};     // [Units: deg/s per unit of speed]
  float rotationSpeed = 10;
  float rotationSpeedIncrementor = 0.5f;  // per frame while vanishing
  float moveUpSpeed = 1;                  // [Units: m/s]
  float moveUpSpeedIncrement = 0.1f;      // per frame while vanishing
  float timerToDisappearStart = 1.5f;     // [Units: s]
  float timerToDisappear = 0;
  float isTouchedAnimTimer = 1;  // [Units: s] the vanishing
  float animStartTimer = 0;
  bool fadeColor = false;
  engine::Vec4 targetFadeColor{1, 1, 1, 1};
  engine::Vec4 startColor{1, 1, 1, 1};
  engine::Vec3 startScale{1};
  bool startDisappearing = false;
  bool isMain = false;
  // What the main coin calls when it ends: the money manager books the burst's money.
  std::function<void()> onMainCoinEnded;

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool ended_ = false;
};

}  // namespace game
