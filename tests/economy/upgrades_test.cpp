// The upgrade tab on the start screen: prices, purchases and what they report, the
// advertisement path when the money is short, and what the upgrades do to the stickmen.
#include <gtest/gtest.h>

#include <algorithm>

#include "economy_scene.h"
#include "engine/animation/animator.h"
#include "engine/ui/graphic.h"
#include "game/core/level_data.h"
#include "game/economy/stats_upgrade_manager.h"
#include "game/stickmen/humanoid.h"
#include "game/ui/money_bar.h"
#include "game/ui/money_ui.h"
#include "game/ui/ui_upgrade_tab.h"
#include "game/ui/upgrade_button.h"

namespace {

using namespace game;

// Each test calls Build first, because these accessors look their objects up through the hub and
// the screens on each call and keep nothing themselves. AFriend gives null when there is no level
// or no friend stands in it, so a test asserts on it before use.
struct Upgrades : test::EconomyScene {
  UI_UpgradeTab* tab() { return ui->UpgradeTab.get(); }
  UpgradeButton* attack() { return tab()->attackUpgradeButton.get(); }
  UpgradeButton* health() { return tab()->healthUpgradeButton.get(); }
  Humanoid* AFriend() {
    LevelData* level = hub->LevelData();
    return level && !level->Friends.empty() ? level->Friends.front().get() : nullptr;
  }
};

TEST_F(Upgrades, ThePriceIsAHundredTimesTheLevelAndTheButtonShowsBoth) {
  Build(R"("level": 2, "money": 1000)");
  ASSERT_TRUE(hub->IsOnStartScreen);
  ASSERT_TRUE(tab()->upgradeTab->activeInHierarchy());
  // The price follows the current upgrade level, so level 3 must give 300 both as the computed
  // value and as the text on the button and its shadow.
  for (int level : {1, 2, 3}) {
    SCOPED_TRACE(level);
    hub->SetPlayerAttackLvl(level);
    hub->SetPlayerHealhLvl(level);
    // The levels above are set straight on the hub, without a purchase, so the buttons are
    // refreshed by hand before their texts are read.
    tab()->UpdateButtons(false);
    EXPECT_EQ(tab()->AttackUpgradeValue(), 100 * level);
    EXPECT_EQ(tab()->HealthUpgradeValue(), 100 * level);
    EXPECT_EQ(attack()->priceTxt->text, std::to_string(100 * level));
    EXPECT_EQ(attack()->priceTxtSh->text, std::to_string(100 * level));
    EXPECT_EQ(health()->upgradeLevel->text, "等级" + std::to_string(level));
  }
}

// Follows one purchase from start to end: 150 pays the 100 of level 1 and leaves 50, and the next
// price, 200, is then out of reach.
TEST_F(Upgrades, ABuyTakesThePriceReportsItAndTheStandingFriendsGetStronger) {
  Build(R"("level": 4, "money": 150)");
  Humanoid* friendNow = AFriend();
  ASSERT_NE(friendNow, nullptr) << "the start screen stands a friend in the slingshot";
  // Taken before the press, as the purchase must reach a friend who already stands there, not only
  // those made later.
  const float hitBefore = friendNow->hitPower;
  EXPECT_EQ(attack()->UpgradeButtonState, UpgradeButtonState::CanBeBought);
  EXPECT_TRUE(attack()->canUpgrade->activeSelf());
  attack()->UpgradeButtonPressed();
  EXPECT_EQ(hub->Money(), 50);
  EXPECT_EQ(hub->PlayerAttackLvl(), 2);
  EXPECT_EQ(hub->PlayerHealhLvl(), 1);
  // Exactly one report is asserted before the first is read, which also catches a purchase
  // reported twice.
  ASSERT_EQ(publisher->outcomes.size(), 1u);
  EXPECT_EQ(publisher->outcomes[0].amount, 100);
  EXPECT_EQ(publisher->outcomes[0].balance, 50);
  EXPECT_EQ(publisher->outcomes[0].reason, "attack_upgrade");
  ASSERT_EQ(publisher->events.size(), 1u);
  // The event name is compared letter for letter with what the game sends, so the two strings must
  // change together.
  EXPECT_EQ(publisher->events[0].first, "attack_upgade_l_al");
  EXPECT_EQ(publisher->events[0].second, (std::vector<int>{4, 2})) << "the level, the new level";
  // One attack level is worth 2 hit power, and the rise from level 1 to 2 adds it once.
  EXPECT_FLOAT_EQ(friendNow->hitPower, hitBefore + 2);
  // Now 200 against 50: the advertisement is still on offer, so no hard refusal look.
  EXPECT_EQ(attack()->priceTxt->text, "200");
  EXPECT_EQ(attack()->UpgradeButtonState, UpgradeButtonState::CanBeBoughtForRv);
  EXPECT_TRUE(attack()->adUpgrade->activeSelf());
  EXPECT_FALSE(attack()->price->activeSelf());
  EXPECT_FALSE(attack()->animator->GetBool("NoMoney"));
  const auto& offers = publisher->offersShown;
  EXPECT_NE(std::find(offers.begin(), offers.end(), "ad_rewarded_upgrade_attack"), offers.end())
      << "the advertisement look reports its offer";
  // The balance counts down to what is left and the pop settles back.
  MoneyBar* bar = ui->MoneyUI->MoneyBarGeneral.get();
  // The shown amount reaches the balance over several frames, so the label is read only after
  // these have run, while the hub's money was right at once.
  Frames(30);
  EXPECT_EQ(bar->moneyAmount->text, "50");
  EXPECT_EQ(bar->transform().localScale(), bar->moneyTextStartScale);
  // The stored progress has it all.
  hub->LoadUserData();
  // The test asks for no save itself, so these values hold only if the game stored the purchase on
  // its own.
  EXPECT_EQ(hub->Money(), 50);
  EXPECT_EQ(hub->PlayerAttackLvl(), 2);
}

// Both buttons start at level 1 with a price of 100 against 50, so both offer their advertisement.
// The health one is used up first, then the attack one shows that each button keeps its own offer.
TEST_F(Upgrades, MoneyShortBuysOneAdvertisementUpgradePerShowingThenRefuses) {
  Build(R"("level": 6, "money": 50)");
  EXPECT_EQ(health()->UpgradeButtonState, UpgradeButtonState::CanBeBoughtForRv);
  health()->UpgradeButtonPressed();
  ASSERT_EQ(publisher->rewardedAsked.size(), 1u);
  EXPECT_EQ(publisher->rewardedAsked[0], "ad_rewarded_upgrade_health");
  EXPECT_EQ(hub->PlayerHealhLvl(), 1) << "nothing before the advertisement is watched";
  // Closing runs the callback kept when the advertisement was asked for, so the new level can be
  // checked at once, with no frame in between.
  publisher->CloseHeld(true);
  EXPECT_EQ(hub->PlayerHealhLvl(), 2);
  EXPECT_EQ(hub->Money(), 50) << "an advertisement upgrade is free";
  // No money moved, so no outcome may be reported; the upgrade shows only in its own event, with
  // the level 6 and the new upgrade level 2.
  EXPECT_TRUE(publisher->outcomes.empty());
  ASSERT_EQ(publisher->events.size(), 1u);
  EXPECT_EQ(publisher->events[0].first, "health_upgade_rw_l_hl");
  EXPECT_EQ(publisher->events[0].second, (std::vector<int>{6, 2}));
  // Spent: the health button now refuses; the attack one still offers its advertisement.
  EXPECT_EQ(health()->UpgradeButtonState, UpgradeButtonState::CannotBeBought);
  EXPECT_TRUE(health()->cannotUpgrade->activeSelf());
  EXPECT_TRUE(health()->animator->GetBool("NoMoney"));
  EXPECT_EQ(attack()->UpgradeButtonState, UpgradeButtonState::CanBeBoughtForRv);
  health()->UpgradeButtonPressed();
  EXPECT_EQ(publisher->rewardedAsked.size(), 1u) << "no second advertisement";
  EXPECT_EQ(hub->PlayerHealhLvl(), 2);
  // The flag is set as soon as the button refuses, but the animator needs a frame to move to the
  // matching state.
  Frames(1);
  EXPECT_TRUE(health()->animator->IsInState("ButtonUpgradeICantUpgrade"));
  // A closed-early advertisement gives nothing and keeps the offer.
  attack()->UpgradeButtonPressed();
  publisher->CloseHeld(false);
  EXPECT_EQ(hub->PlayerAttackLvl(), 1);
  EXPECT_EQ(attack()->UpgradeButtonState, UpgradeButtonState::CanBeBoughtForRv);
  // The next showing of the tab offers the advertisement again.
  tab()->Activate(false);
  tab()->Activate(true);
  EXPECT_EQ(health()->UpgradeButtonState, UpgradeButtonState::CanBeBoughtForRv);
}

// The growth follows the levels past 11, attack taking the odd steps and health the even ones.
// Level 14 is three steps past, which gives 2 attack and 1 health.
TEST_F(Upgrades, TheOpponentsGrowFromLevelElevenAlternatelyInAttackAndHealth) {
  Build(R"("level": 2)");
  const StatsUpgradeManager* m = hub->StatsUpgradeManager.get();
  ASSERT_NE(m, nullptr);
  struct Case {
    int level, attack, health;
  };
  for (const Case& c : {Case{1, 0, 0}, Case{10, 0, 0}, Case{11, 0, 0}, Case{12, 1, 0},
                        Case{13, 1, 1}, Case{14, 2, 1}}) {
    SCOPED_TRACE(c.level);
    // Written directly into the record with no reload, so the manager must work from the current
    // level each time it is asked.
    hub->userData.level = c.level;
    EXPECT_EQ(m->OpponentAttackLvl(), c.attack);
    EXPECT_EQ(m->OpponentHealthLvl(), c.health);
    EXPECT_FLOAT_EQ(m->OpponentAttackBonus(), 1.0f * static_cast<float>(c.attack));
    EXPECT_FLOAT_EQ(m->OpponentHealthBonus(), 5.0f * static_cast<float>(c.health));
  }
  // The player's level 1 is worth 2 attack and 10 health, whereas the opponents start from a bonus
  // of zero.
  EXPECT_FLOAT_EQ(m->PlayerAttackBonus(), 2) << "the starting level already counts";
  EXPECT_FLOAT_EQ(m->PlayerHealthBonus(), 10);
}

// The stickmen's stats with the upgrades on and with the meta layer off.
struct UpgradedStats : Upgrades, ::testing::WithParamInterface<bool> {};

TEST_P(UpgradedStats, FriendsAndOpponentsTakeTheirBonusesOnlyWithTheMetaLayer) {
  const bool meta = GetParam();
  Build(R"("level": 14, "attackLvl": 1, "healthLvl": 1)", meta);
  hub->IsLoadingFromRemote = false;  // no level multipliers on the health
  LevelData* level = hub->LevelData();
  ASSERT_NE(level, nullptr);
  ASSERT_FALSE(level->Friends.empty());
  ASSERT_FALSE(level->Opponents.empty());
  Humanoid* mine = level->Friends.front().get();
  Humanoid* theirs = level->Opponents.front().get();
  mine->UpdateStats();
  theirs->UpdateStats();
  // Used as a factor on each expected bonus: with the meta layer off they all become zero and the
  // same checks demand unchanged stats.
  const float base = meta ? 1.0f : 0.0f;
  // Level 1 of each upgrade: 2 attack and 10 health; level 14: opponents +2 attack, +5 health.
  EXPECT_FLOAT_EQ(mine->hitPower, mine->baseHitPower + 2 * base);
  EXPECT_FLOAT_EQ(theirs->hitPower, theirs->baseHitPower + 2 * base);
  // Health is compared with these earlier readings and not with a base value, so only the growth
  // between the two updates is tested.
  const float mineHp = mine->startHp, theirHp = theirs->startHp;
  hub->SetPlayerAttackLvl(4);
  hub->SetPlayerHealhLvl(3);
  // Level 16 is five steps past 11: 3 attack and 2 health levels. Against level 14 the opponents'
  // health therefore grows by one level, 5 points.
  hub->userData.level = 16;
  mine->UpdateStats();
  theirs->UpdateStats();
  EXPECT_FLOAT_EQ(mine->hitPower, mine->baseHitPower + 8 * base);
  EXPECT_FLOAT_EQ(mine->startHp, mineHp + 20 * base);
  // Updating the stats also fills the current health up to the new maximum.
  EXPECT_FLOAT_EQ(mine->currentHp, mine->startHp);
  EXPECT_FLOAT_EQ(theirs->hitPower, theirs->baseHitPower + 3 * base);
  EXPECT_FLOAT_EQ(theirs->startHp, theirHp + 5 * base);
}

INSTANTIATE_TEST_SUITE_P(Meta, UpgradedStats, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& p) {
                           // The text becomes part of the test's name, so it has to be unique and
                           // made of letters, digits or underscores.
                           return p.param ? "On" : "Off";
                         });

}  // namespace
