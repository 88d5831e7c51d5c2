/*
 * Lets a test play pointer input against a real scene without a window. Down, Move and Up only
 * push events into the input system; a call to Frame then advances the loop by a sixtieth of a
 * second, so results are normally checked after it. Box and FullScreen create objects under a
 * given parent, usually root, and leave graphics and buttons to the caller.
 */
#pragma once
// A scene with input, UI routing and one portrait canvas, plus builders for UI objects.
#include <string>

#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "engine/platform/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace test {

using engine::Vec2;

struct UiScene {
  // Stays first: members initialize in declaration order, and the loop, the systems and the canvas
  // are all built from it.
  engine::Scene scene;
  engine::Loop loop{scene};
  engine::Input* input = scene.AddSystem<engine::Input>();
  engine::UiSystem* ui = scene.AddSystem<engine::UiSystem>(scene);
  engine::GameObject* root = scene.CreateObject("Canvas");
  engine::Canvas* canvas = root->AddComponent<engine::Canvas>();

  UiScene() { canvas->SetScreenSize({1080, 1920}); }

  void Frame() { loop.RunFrame(1.0 / 60.0); }
  void Down(int id, Vec2 p) { input->Push({engine::PointerEvent::Phase::Down, id, p}); }
  void Move(int id, Vec2 p) { input->Push({engine::PointerEvent::Phase::Move, id, p}); }
  void Up(int id, Vec2 p) { input->Push({engine::PointerEvent::Phase::Up, id, p}); }
  // Press and release fall in separate frames, so the button is held for a frame in between.
  void Tap(Vec2 p, int id = 0) {
    Down(id, p);
    Frame();
    Up(id, p);
    Frame();
  }

  // A box anchored at one point of its parent, pivot at the same point.
  engine::GameObject* Box(engine::GameObject* parent, const std::string& name, Vec2 anchor,
                          Vec2 position, Vec2 size) {
    engine::GameObject* o = scene.CreateObject(name, parent);
    o->AddComponent<engine::RectTransform>()->Place(anchor, position, size);
    return o;
  }
  engine::GameObject* FullScreen(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* o = scene.CreateObject(name, parent);
    o->AddComponent<engine::RectTransform>()->StretchToParent();
    return o;
  }
};

}  // namespace test
