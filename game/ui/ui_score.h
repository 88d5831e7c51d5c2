#pragma once
#include "engine/core/component.h"

namespace engine {
class Text;
}

namespace game {

// The two teams' delivered items during play.
class UI_Score : public engine::Component {
 public:
  engine::Ref<engine::GameObject> tab;
  engine::Ref<engine::Text> opponentScore;
  engine::Ref<engine::Text> playerScore;

  // Refreshes the texts, then shows or hides the panel.
  void ActivateTab(bool enable);
  void UpdateScore();
};

}  // namespace game
