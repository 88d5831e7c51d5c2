#pragma once
// A wall of bricks that flies apart when a flying stickman runs into one of its bricks, the boss
// walks into it or a bomb goes off near it. The bricks live on as loose bodies and shrink away.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace game {

class Brick;

class BrickWall : public engine::Component {
 public:
  std::vector<engine::Ref<Brick>> bricks;  // every brick below the wall, taken when created
  bool isShrinkingCalled = false;

  // Kicks every brick away from `touchedObj`; their shrinking starts only the first time.
  void RuinWall(engine::GameObject* touchedObj);

 protected:
  void Awake() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
