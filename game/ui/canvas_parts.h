#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace engine {
class Image;
class Scene;
class Text;
}  // namespace engine

namespace game {

// The small pieces every canvas screen is built from: placed and stretched boxes, a coloured
// fill and an outlined label in the screens' ink.
class CanvasParts {
 public:
  explicit CanvasParts(engine::Scene& scene) : scene_(scene) {}

  engine::GameObject* Stretched(const char* name, engine::GameObject* parent);
  engine::GameObject* Placed(const char* name, engine::GameObject* parent, engine::Vec2 anchor,
                             engine::Vec2 position, engine::Vec2 size);
  // A rectangle, rounded when `radius` > 0; it takes presses only when asked to.
  engine::Image* Fill(engine::GameObject* o, const engine::Vec4& color, float radius,
                      bool takesPresses);
  engine::Text* Label(engine::GameObject* o, std::string text, float fontSize,
                      const engine::Vec4& color, float outline = 0);

  engine::Scene& scene() { return scene_; }

 private:
  engine::Scene& scene_;
};

}  // namespace game
