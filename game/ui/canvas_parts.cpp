/*
 * Makes a canvas box and dresses it in two steps: a placing call creates the object with its
 * RectTransform, then Fill or Label adds a graphic to that object and returns it, so the caller
 * can adjust it further. Nothing is kept between calls but the scene, so the one order that
 * matters is object first, graphic second.
 */
#include "game/ui/canvas_parts.h"

#include <utility>

#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace game {

namespace {
const engine::Vec4 kInk{0.08f, 0.12f, 0.22f, 1};
}  // namespace

engine::GameObject* CanvasParts::Stretched(const char* name, engine::GameObject* parent) {
  engine::GameObject* o = scene_.CreateObject(name, parent);
  o->AddComponent<engine::RectTransform>()->StretchToParent();
  return o;
}

engine::GameObject* CanvasParts::Placed(const char* name, engine::GameObject* parent,
                                        engine::Vec2 anchor, engine::Vec2 position,
                                        engine::Vec2 size) {
  engine::GameObject* o = scene_.CreateObject(name, parent);
  o->AddComponent<engine::RectTransform>()->Place(anchor, position, size);
  return o;
}

engine::Image* CanvasParts::Fill(engine::GameObject* o, const engine::Vec4& color, float radius,
                                 bool takesPresses) {
  auto* image = o->AddComponent<engine::Image>();
  image->color = color;
  image->shape = radius > 0 ? engine::OverlayShape::RoundedRect : engine::OverlayShape::Rect;
  image->cornerRadius = radius;
  image->raycastTarget = takesPresses;
  return image;
}

engine::Text* CanvasParts::Label(engine::GameObject* o, std::string text, float fontSize,
                                 const engine::Vec4& color, float outline) {
  auto* t = o->AddComponent<engine::Text>();
  t->text = std::move(text);
  t->fontSize = fontSize;
  t->color = color;
  t->outlineWidth = outline;
  // Set even when the width is 0, so a caller that raises outlineWidth later gets the same ink.
  t->outlineColor = kInk;
  return t;
}

}  // namespace game
