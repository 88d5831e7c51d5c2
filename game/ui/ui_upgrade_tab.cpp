/*
 * Sells attack and health upgrades for money or for a watched advertisement. UpgradeButtonPressed
 * either pays and raises the level at once or asks for an advertisement, whose reward arrives
 * later through the callbacks registered in Start and ends in UpgradeForRvSuccess. Both ways meet
 * in UpgadeLastButtonPressed, which works from upgradeButtonPressed, so that field must name the
 * right button before it runs. The levels and money live in GameData; the tab itself keeps just
 * the two flags for advertisements still on offer.
 */
#include "game/ui/ui_upgrade_tab.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"
#include "game/core/level_flow.h"
#include "game/feedback/haptic_manager.h"
#include "game/services/ixo_ads_manager.h"
#include "game/services/publisher_sdk.h"
#include "game/services/velmor_imp.h"
#include "game/stickmen/humanoid.h"
#include "game/ui/game_ui.h"
#include "game/ui/money_bar.h"
#include "game/ui/money_ui.h"
#include "game/ui/upgrade_button.h"

namespace game {

namespace {

// The stat a button raises, with the names it reports under.
struct StatNames {
  const char* outcomeReason;
  const char* boughtEvent;
  const char* watchedEvent;
  RewardedPlace place;
};

constexpr StatNames kAttack{"attack_upgrade", "attack_upgade_l_al", "attack_upgade_rw_l_al",
                            RewardedPlace::UpgradeAttack};
constexpr StatNames kHealth{"health_upgrade", "health_upgade_l_hl", "health_upgade_rw_l_hl",
                            RewardedPlace::UpgradeHealth};

// Sends the game level and the stat's new level, in that order, and logs the same pair. Without
// velmor neither happens.
void ReportLevels(const GameData& data, const char* event, int newLevel) {
  if (!data.velmor) return;
  data.velmor->publisher().CustomEventValues(event, {data.Level(), newLevel});
  engine::LogInfo(std::string(event) + " " + std::to_string(data.Level()) + " " +
                  std::to_string(newLevel));
}

}  // namespace

void UI_UpgradeTab::Start() {
  IxoAdsManager* ads = IxoAdsManager::Instance();
  if (!ads) return;
  // The place says which stat the advertisement was for, whatever was pressed since.
  auto reward = [self = engine::Ref<UI_UpgradeTab>(this)](bool attack) {
    // The tab is looked up through its Ref when the reward arrives, which may be long after the
    // press; if it is gone, the reward does nothing.
    UI_UpgradeTab* tab = self.get();
    if (!tab) return;
    tab->upgradeButtonPressed = attack ? tab->attackUpgradeButton : tab->healthUpgradeButton;
    tab->UpgradeForRvSuccess();
  };
  ads->SetReward(RewardedPlace::UpgradeAttack, [reward] { reward(true); });
  ads->SetReward(RewardedPlace::UpgradeHealth, [reward] { reward(false); });
}

int UI_UpgradeTab::AttackUpgradeValue() const {
  const GameData* data = GameData::Instance();
  // At 100 per level, going from level 3 to 4 costs 300. Without game data the level counts as 1.
  return attackUpgradePriceForLevel * (data ? data->PlayerAttackLvl() : 1);
}

int UI_UpgradeTab::HealthUpgradeValue() const {
  const GameData* data = GameData::Instance();
  return healthUpgradePriceForLevel * (data ? data->PlayerHealhLvl() : 1);
}

void UI_UpgradeTab::Activate(bool state) {
  engine::GameObject* tab = upgradeTab.get();
  if (!state) {
    if (tab) tab->SetActive(false);
    return;
  }
  // The flags are reset before UpdateButtons reads them, otherwise the buttons would be drawn from
  // the previous showing's state.
  canUpgradeAttackAd = true;
  canUpgradeHealthAd = true;
  if (tab) tab->SetActive(true);
  UpdateButtons(false);
}

void UI_UpgradeTab::UpdateButtons(bool animHard) {
  UpdateAttackButton(animHard);
  UpdateHealthButton(animHard);
}

void UI_UpgradeTab::UpdateAttackButton(bool animHard) {
  const GameData* data = GameData::Instance();
  if (UpgradeButton* b = attackUpgradeButton.get(); b && data)
    b->UpdateButton(canUpgradeAttackAd, AttackUpgradeValue(), data->PlayerAttackLvl(), animHard);
}

void UI_UpgradeTab::UpdateHealthButton(bool animHard) {
  const GameData* data = GameData::Instance();
  if (UpgradeButton* b = healthUpgradeButton.get(); b && data)
    b->UpdateButton(canUpgradeHealthAd, HealthUpgradeValue(), data->PlayerHealhLvl(), animHard);
}

void UI_UpgradeTab::UpgradeButtonPressed(UpgradeButton* button) {
  // Stored before any check, so even an ignored button replaces the last press.
  upgradeButtonPressed = button;
  const bool attack = button && button == attackUpgradeButton.get();
  const bool health = button && button == healthUpgradeButton.get();
  GameData* data = GameData::Instance();
  if ((!attack && !health) || !data) return;
  const StatNames& names = attack ? kAttack : kHealth;
  // The cost depends on the current level, so it is taken before the level is raised.
  const int cost = attack ? AttackUpgradeValue() : HealthUpgradeValue();
  if (data->Money() < cost) {
    // Money is short: a stat whose advertisement is still on offer asks for one and changes
    // nothing yet. Otherwise the button plays its refusal.
    if (attack ? canUpgradeAttackAd : canUpgradeHealthAd) {
      HapticManager::HapticMedium();
      if (IxoAdsManager* ads = IxoAdsManager::Instance()) ads->ShowRewarded(names.place);
    } else {
      HapticManager::HapticHeavy();
      button->CannotUpgradeAnim();
    }
    return;
  }
  HapticManager::HapticMedium();
  // The money is taken before the report, which sends the balance left after the purchase.
  data->SetMoney(data->Money() - cost);
  if (data->velmor)
    data->velmor->publisher().HardCurrencyOutcome(cost, data->Money(), names.outcomeReason);
  // The level stops at kMaxCount - 1, however many upgrades follow.
  const int level = std::min((attack ? data->PlayerAttackLvl() : data->PlayerHealhLvl()) + 1,
                             UserData::kMaxCount - 1);
  if (attack) {
    data->SetPlayerAttackLvl(level);
  } else {
    data->SetPlayerHealhLvl(level);
  }
  ReportLevels(*data, names.boughtEvent, level);
  GameUI* ui = GameUI::Instance();
  const MoneyUI* money = ui ? ui->MoneyUI.get() : nullptr;
  if (MoneyBar* bar = money ? money->MoneyBarGeneral.get() : nullptr)
    bar->UpdateMoney(data->Money());
  // Comes last because it redraws both buttons from the new money and level.
  UpgadeLastButtonPressed();
}

void UI_UpgradeTab::UpgradeForRvSuccess() {
  GameData* data = GameData::Instance();
  UpgradeButton* button = upgradeButtonPressed.get();
  if (!data || !button) return;
  const bool attack = button == attackUpgradeButton.get();
  // A last press that is neither of the two buttons gives no upgrade.
  if (!attack && button != healthUpgradeButton.get()) return;
  const int level = std::min((attack ? data->PlayerAttackLvl() : data->PlayerHealhLvl()) + 1,
                             UserData::kMaxCount - 1);
  if (attack) {
    data->SetPlayerAttackLvl(level);
    // Cleared before the redraw below, so this stat's button stops offering an advertisement until
    // Activate(true) sets the flag again.
    canUpgradeAttackAd = false;
  } else {
    data->SetPlayerHealhLvl(level);
    canUpgradeHealthAd = false;
  }
  ReportLevels(*data, attack ? kAttack.watchedEvent : kHealth.watchedEvent, level);
  UpgadeLastButtonPressed();
}

void UI_UpgradeTab::UpgadeLastButtonPressed() {
  UpgradeButton* button = upgradeButtonPressed.get();
  if (button) button->UpgradeAnim();
  GameData* data = GameData::Instance();
  const bool attack = button && button == attackUpgradeButton.get();
  const engine::Template* vfx = attack ? AttackUpgradeVfx : HealthUpgradeVfx;
  LevelData* level = data ? data->LevelData() : nullptr;
  if (vfx && level) {
    // A copy: nothing may join the list while the effects are made, but stay safe if it does.
    const auto friends = level->Friends;
    // Turns the effect a quarter turn back about x.
    const engine::Quat tilt = engine::QuatFromEuler({-90, 0, 0});
    for (const auto& ref : friends) {
      Humanoid* h = ref.get();
      if (!h) continue;
      if (engine::GameObject* fx = scene().Instantiate(*vfx, h->RootSkeletonPosition(), tilt))
        fx->SetParent(&h->gameObject(), true);
    }
  }
  // The new level is already stored in GameData by both callers when the stickmen are told to
  // update their stats.
  if (LevelFlow* flow = LevelFlow::Instance()) flow->StickmansUpdateStats();
  // Both buttons are redrawn, since paying for one stat can leave too little money for the other.
  UpdateButtons(true);
}

}  // namespace game
