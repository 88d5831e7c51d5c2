/*
 * Draws one stat's upgrade button and passes its presses on. The upgrade tab calls UpdateButton
 * with a price, a level and whether an advertisement is on offer; that settles UpgradeButtonState,
 * from which UpdateVisualsOnState switches the looks. A press goes back to the tab, which decides
 * what it buys and then calls UpgradeAnim or CannotUpgradeAnim on the button.
 */
#include "game/ui/upgrade_button.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "game/core/game_data.h"
#include "game/services/publisher_sdk.h"
#include "game/services/velmor_imp.h"
#include "game/ui/game_ui.h"
#include "game/ui/ui_upgrade_tab.h"

namespace game {

namespace {
void Show(const engine::Ref<engine::GameObject>& o, bool show) {
  if (engine::GameObject* g = o.get()) g->SetActive(show);
}
}  // namespace

void UpgradeButton::UpdateButton(bool canBeUpdatedForRv, int newPrice, int level, bool animHard) {
  UpdatePrice(newPrice);
  UpdateLvl(level);
  const GameData* data = GameData::Instance();
  const int money = data ? data->Money() : 0;
  // Money comes first: with 300 in hand and a price of 300 the upgrade is bought even if an
  // advertisement is on offer. With 250 it takes the advertisement, or is refused if there is
  // none.
  if (money >= newPrice) {
    UpgradeButtonState = game::UpgradeButtonState::CanBeBought;
  } else if (canBeUpdatedForRv) {
    UpgradeButtonState = game::UpgradeButtonState::CanBeBoughtForRv;
  } else {
    UpgradeButtonState = game::UpgradeButtonState::CannotBeBought;
    // Jumps straight to the still no-money pose when the redraw follows an upgrade.
    if (engine::Animator* a = animator.get(); a && animHard) a->Play(noMoneyStillAnim);
  }
  UpdateVisualsOnState();
}

void UpgradeButton::UpdatePrice(int newPrice) {
  const std::string text = std::to_string(newPrice);
  if (engine::Text* t = priceTxt.get()) t->text = text;
  if (engine::Text* t = priceTxtSh.get()) t->text = text;
}

void UpgradeButton::UpdateLvl(int lvl) {
  if (engine::Text* t = upgradeLevel.get()) t->text = kLevelPrefix + std::to_string(lvl);
}

void UpgradeButton::UpdateVisualsOnState() {
  const auto state = UpgradeButtonState;
  if (engine::Animator* a = animator.get())
    a->SetBool(animatorNoMoneyKey, state == game::UpgradeButtonState::CannotBeBought);
  Show(canUpgrade, state == game::UpgradeButtonState::CanBeBought);
  Show(cannotUpgrade, state == game::UpgradeButtonState::CannotBeBought);
  Show(adUpgrade, state == game::UpgradeButtonState::CanBeBoughtForRv);
  // The price stays visible when the money is short; the advertisement look alone hides it.
  Show(price, state != game::UpgradeButtonState::CanBeBoughtForRv);
  if (state != game::UpgradeButtonState::CanBeBoughtForRv) return;
  const GameData* data = GameData::Instance();
  // Reached on every redraw in the advertisement look, so one showing of the tab can report the
  // offer several times.
  if (data && data->velmor) data->velmor->publisher().RewardedOfferShown(rewardedPlace);
}

void UpgradeButton::UpgradeAnim() {
  engine::GameObject* o = upgradeAnimObject.get();
  if (!o) return;
  // Off first, so that an effect still running from the last upgrade starts over.
  o->SetActive(false);
  o->SetActive(true);
}

void UpgradeButton::CannotUpgradeAnim() {
  if (engine::Animator* a = animator.get()) a->Play(cannotUpgradeAnim);
}

void UpgradeButton::UpgradeButtonPressed() {
  GameUI* ui = GameUI::Instance();
  if (UI_UpgradeTab* tab = ui ? ui->UpgradeTab.get() : nullptr) tab->UpgradeButtonPressed(this);
}

}  // namespace game
