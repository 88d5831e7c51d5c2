#pragma once
// The outline width of the stickmen's materials, shown at one width and faded in or out.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class Material;
}

namespace game {

class OutlineManager : public engine::Component {
 public:
  static constexpr const char* OutlineProperty = "_Outline";

  // Held weakly: a stickman's material goes with the stickman.
  std::vector<std::weak_ptr<engine::Material>> outlineMaterial;
  float changeOutlineTimer = 0.2f;  // [Units: s]
  float targetOutline = 0.035f;     // [Units: m]

  // Registers a material once; later calls with the same one do nothing.
  void AddMaterial(const std::shared_ptr<engine::Material>& material);
  void ChangeOutlineTo(float value);
  void ResetOutline();
  // Fades the outline in (to targetOutline) or out (to 0).
  void ChangeOutline(bool enable);
  bool IsFading() const { return fadeRoutine_.IsRunning(); }

 protected:
  void Awake() override;

 private:
  engine::Routine FadeRoutine(bool enable);
  engine::RoutineHandle fadeRoutine_;
};

}  // namespace game
