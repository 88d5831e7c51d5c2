/*
 * Shows an amount of money as text and animates changes with two separate routines, one counting
 * and one scaling, both popAnimTimer long. The text is the only record of the number on show, so a
 * new count reads its start back from it. While a count runs, target_ holds its end, which lets
 * OnDisable finish the number at once.
 */
#include "game/ui/money_bar.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "game/core/game_data.h"

namespace game {

void MoneyBar::Awake() {
  moneyTextStartScale = transform().localScale();
  if (!GameData) GameData = game::GameData::Instance();
}

int MoneyBar::ShownAmount() const {
  const engine::Text* text = moneyAmount.get();
  if (!text) return 0;
  int value = 0;
  const std::string& s = text->text;
  // On failure value stays 0; characters after the digits are ignored, so "250 x" reads as 250.
  std::from_chars(s.data(), s.data() + s.size(), value);
  return value;
}

void MoneyBar::OnDisable() {
  if (target_ >= 0) UpdateMoneyNoAnim(target_);
  target_ = -1;
  transform().SetLocalScale(moneyTextStartScale);
}

void MoneyBar::UpdateMoney(int amount) {
  if (!gameObject().activeInHierarchy()) {
    UpdateMoneyNoAnim(amount);
    return;
  }
  MoneyAdd(amount);
  MoneyPop();
}

void MoneyBar::UpdateMoneyNoAnim(int amount) {
  if (engine::Text* text = moneyAmount.get()) text->text = std::to_string(amount);
}

void MoneyBar::MoneyAdd(int newAmount) {
  target_ = newAmount;
  RestartRoutine(countHandle_, CountUp(newAmount));
}

void MoneyBar::MoneyPop() {
  RestartRoutine(popHandle_, Pop());
}

engine::Routine MoneyBar::CountUp(int newAmount) {
  // A count restarted midway goes on from the number on show, without a jump.
  const float start = static_cast<float>(ShownAmount());
  const float span = static_cast<float>(newAmount) - start;
  float t = 0;
  while (t < popAnimTimer) {
    t += scene().time().deltaTime;
    const float f = popAnimTimer > 0 ? std::min(t / popAnimTimer, 1.0f) : 1.0f;
    // Whole coins only, rounded towards the new amount's side from below.
    UpdateMoneyNoAnim(static_cast<int>(std::ceil(start + span * f)));
    co_await engine::NextFrame{};
  }
  // Sets the exact amount, free of float rounding, and covers a popAnimTimer of 0, which skips the
  // loop.
  UpdateMoneyNoAnim(newAmount);
  target_ = -1;
}

engine::Routine MoneyBar::Pop() {
  const float half = popAnimTimer / 2;
  const engine::Vec3 rest = moneyTextStartScale;
  const engine::Vec3 top = rest * popAnimScaleMult;
  float t = 0;
  while (t < popAnimTimer) {
    t += scene().time().deltaTime;
    const float up = half > 0 ? std::clamp(t / half, 0.0f, 1.0f) : 1.0f;
    const float down = half > 0 ? std::clamp((t - half) / half, 0.0f, 1.0f) : 1.0f;
    // With 0.3 s and 1.05, the scale factor is 1.025 at 0.075 s, peaks at 0.15 s and is back to
    // 1.025 at 0.225 s.
    transform().SetLocalScale(t < half ? rest + (top - rest) * up : top + (rest - top) * down);
    co_await engine::NextFrame{};
  }
  transform().SetLocalScale(rest);
}

void MoneyBar::HideMoneyBar() {
  if (engine::Animator* a = animator.get(); a && !hideAnim.empty()) {
    a->Play(hideAnim);
  } else {
    // Without a hide animation the bar just goes.
    DisableBar();
  }
}

void MoneyBar::DisableBar() {
  gameObject().SetActive(false);
}

}  // namespace game
