#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class GameObject;
class TextMesh;
class Transform;
}  // namespace engine

namespace game {

class PowerUp;

// A pickup's look. It grows out of a thin vertical line when it appears and thins out while
// sinking when it is caught; only once it has appeared can the pickup be caught.
class PowerUpVisuals : public engine::Component {
 public:
  float animAppearTimer = 1;  // [Units: s] each of the two animations
  engine::RoutineHandle runningAnimation;
  engine::Ref<PowerUp> powerUp;
  std::vector<engine::Ref<engine::GameObject>> scaleShiftObject;  // the parts animated
  engine::Ref<engine::GameObject> destoryOnDisappear;             // gone as the pickup is caught
  engine::Ref<engine::TextMesh> text;                             // the clones' count
  engine::Ref<engine::GameObject> spinObject;                     // turns about world up
  float spinSpeed = 90;                                           // [Units: deg/s]

  void UpdateText(const std::string& value);
  void AppearAnimation();
  void DisappearAnimation();

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Routine Appear();
  engine::Routine Disappear();
  // `apply` on the transform of each animated part still there, with its index.
  void ForEachPart(const std::function<void(std::size_t, engine::Transform&)>& apply);
};

}  // namespace game
