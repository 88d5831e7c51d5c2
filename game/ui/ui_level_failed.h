#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class Text;
}

namespace game {

// The level-failed screen, in the same two forms as the level-passed one. Each form may carry a
// take-back button; it is shown only while the opponents' base holds an item to take back.
class UI_LevelFailed : public engine::Component {
 public:
  engine::Ref<engine::GameObject> tab;
  engine::Ref<engine::GameObject> tabNoMeta;
  std::vector<engine::Ref<engine::GameObject>> stealButtons;
  // Given the data hub's words for a loss as they show.
  std::vector<engine::Ref<engine::Text>> titleTexts;
  std::string rewardedPlace = "Revive";
  float noMetaDelay = 1.5f;  // [Units: s] scaled

  void ActivateTab(bool enable);
  // Whether there is an item on the opponents' base that the player could take back.
  static bool CanTakeBack();

 private:
  void DelayedNoMetaTabActivation();
  void RefreshStealButtons();
};

}  // namespace game
