#pragma once
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene_system.h"
#include "engine/platform/input.h"

namespace engine {

class Button;
class Canvas;
class Graphic;
class Scene;

// Routes each frame's pointer events from the scene's Input to the canvases, before Update, so
// that button handlers run in the same frame as the press and the Input's pointers agree with
// them. Canvases are asked front-most first (highest sortingOrder, then the newest); the first
// one with a raycast target under the pointer takes the press, even without a Button there.
//
// Add it after the Input system: `scene.AddSystem<Input>(); scene.AddSystem<UiSystem>(scene);`.
class UiSystem : public SceneSystem {
 public:
  explicit UiSystem(Scene& scene) : scene_(scene) {}

  // [Units: px] Given to every canvas at once when it changes, to each canvas made later when it
  // wakes, and again at the start of each frame that routes pointer events. Unset: canvases keep
  // theirs.
  void SetScreenSize(const Vec2& pixels);
  const std::optional<Vec2>& screenSize() const { return screenSize_; }

  struct Hit {
    Canvas* canvas = nullptr;
    Graphic* graphic = nullptr;
    Button* button = nullptr;  // the Button the graphic belongs to, if any
  };
  // What a press at `point` [Units: px] would land on; all empty when no UI is there.
  Hit Raycast(const Vec2& point) const;
  bool IsOverUi(const Vec2& point) const { return Raycast(point).graphic != nullptr; }
  // The Button pointer `id` is holding, or nullptr.
  Button* pressedBy(int pointerId) const;

  // Sends one event as the frame would (tests and tools may call it directly).
  void Route(const PointerEvent& e);

  void BeforeUpdate() override;

 private:
  void CheckOrder();
  void SizeCanvases();
  void Press(const PointerEvent& e);
  void Release(const PointerEvent& e);
  std::vector<Canvas*> CanvasesFrontToBack() const;

  Scene& scene_;
  std::optional<Vec2> screenSize_;
  std::vector<std::pair<int, Ref<Button>>> pressed_;
  bool orderChecked_ = false;
};

}  // namespace engine
