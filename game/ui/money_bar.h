#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace game {

class GameData;

// One money counter on the canvas: shows a number, counts up to a new one with a short pop of
// its size, and can play its hide animation or be switched off.
class MoneyBar : public engine::Component {
 public:
  engine::Ref<engine::Text> moneyAmount;
  float popAnimTimer = 0.3f;  // [Units: s] scaled; a count-up and a pop each take this long
  float popAnimScaleMult = 1.05f;
  engine::Ref<engine::Animator> animator;
  std::string hideAnim;
  engine::Vec3 moneyTextStartScale{1};  // taken when created
  engine::Ref<game::GameData> GameData;

  // Counts up with a pop while the bar shows; a hidden bar takes the number at once.
  void UpdateMoney(int amount);
  void UpdateMoneyNoAnim(int amount);
  void MoneyAdd(int newAmount);
  void MoneyPop();
  void HideMoneyBar();
  void DisableBar();

  // The number the text shows now; 0 for an empty or unreadable text.
  int ShownAmount() const;

 protected:
  void Awake() override;
  // A bar switched off mid count ends on its number and its rest size.
  void OnDisable() override;

 private:
  engine::Routine CountUp(int newAmount);
  engine::Routine Pop();

  engine::RoutineHandle countHandle_;
  engine::RoutineHandle popHandle_;
  int target_ = -1;  // the count-up's end while one runs
};

}  // namespace game
