#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace game {

class HomeBaseText;

// A team's base: where its stickmen drop the food, the pile of delivered items, the floating
// counter and the fireworks of a win. The counting is the level controller's.
class HomeBase : public engine::Component {
 public:
  engine::Ref<engine::GameObject> finishCamPos;  // the camera's end position for this team's win
  engine::Ref<engine::GameObject> fireWorks;     // inactive until the win
  engine::Ref<HomeBaseText> text;
  // Items delivered here, in order of delivery.
  std::vector<engine::Ref<engine::GameObject>> FoodOnBase;

  engine::Transform* FinishCamPos() const {
    return finishCamPos ? &finishCamPos->transform() : nullptr;
  }
  void StartFireWorks();
  void UpdateText(const std::string& value);
};

}  // namespace game
