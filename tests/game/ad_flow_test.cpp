// The advertisements in the shipped game scene, pressed through the real pointer path: the
// take-back and the money multiplier behind their rewarded advertisements, the interstitial
// before a reload, and a level continued after the take-back.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/platform/atomic_file.h"
#include "game/core/home_base.h"
#include "game/core/level_data.h"
#include "game/economy/money_manager.h"
#include "game/level/spawner.h"
#include "game/stickmen/humanoid.h"
#include "game/ui/ad_overlay.h"
#include "game/ui/ui_level_failed.h"
#include "game/ui/ui_level_passed.h"
#include "game_scene_fixture.h"

using namespace game;
using engine::GameObject;
using scene_test::Shown;

namespace {

struct AdFlow : scene_test::TouchScene {
  std::shared_ptr<EventLog> log = std::make_shared<EventLog>(dir / "events.log");
  AdOverlay* ad = nullptr;

  // The shipped configuration, every level needing `needToWin` items; `level` is played first.
  void Build(int meta, int needToWin, int adsEnabled = 1, int level = 1) {
    RemoteGameConfig remote = scene_test::ShippedRemote([&](engine::Json& r) {
      r["need_items_to_win"] = needToWin;
      r["opponents_wait_for_player_to_shoot"] = false;
    });
    remote.meta_enabled = meta;
    remote.ads_enabled = adsEnabled;
    remote.opponent_wait_for_first_shot = 0;  // nobody shoots for the player
    test::InstallLocalServices(dir.path(), log, remote, [this] { return clock; });
    ASSERT_NO_FATAL_FAILURE(StartScene(3));
    hub->SetLevel(level);
    ad = AdOverlay::Instance();
    ASSERT_NE(ad, nullptr);
  }
  template <class F>
  bool FramesUntil(F done, int limit) {
    return TouchScene::FramesUntil(done, limit) > 0;
  }
  // The current item delivered by a team, then frames until the next one is out.
  void Deliver(bool isFriend) {
    ASSERT_TRUE(FramesUntil([&] { return hub->LevelData()->CurrentFood() != nullptr; }, 180));
    core->FoodOnBase(isFriend);
  }
  // Lost with the opponents holding `need` items, and the failed screen up.
  void LoseLevel(int need) {
    for (int i = 0; i < need; ++i) Deliver(false);
    ASSERT_EQ(hub->WhoWin, WhoWin::Opponent);
    Seconds(hub->MetaEnabled() ? 3.1 : 4.6);
  }
  GameObject* FailedForm() {
    UI_LevelFailed* failed = ui->LevelFailedUI();
    return hub->MetaEnabled() ? failed->tab.get() : failed->tabNoMeta.get();
  }
  int Count(const std::string& event) {
    int n = 0;
    std::istringstream lines(engine::ReadWholeFile(dir / "events.log").value_or(""));
    for (std::string line; std::getline(lines, line);)
      n += engine::Json::parse(line).value("event", "") == event;
    return n;
  }
};

TEST_F(AdFlow, TheTakeBackWithoutAnAdvertisementDoesNothing) {
  Build(/*meta=*/0, /*needToWin=*/2, /*adsEnabled=*/0);
  LoseLevel(2);
  TapButton(FailedForm(), "StealButton");
  Seconds(1);
  EXPECT_FALSE(ad->IsShowing());
  EXPECT_EQ(hub->WhoWin, WhoWin::Opponent);
  EXPECT_EQ(hub->OpponentFood, 2);
  EXPECT_FALSE(hub->IsPlaying);
  EXPECT_TRUE(Shown(ui->LevelFailedUI()->tabNoMeta));
  EXPECT_EQ(Count("rewarded_available"), 1);
  EXPECT_EQ(Count("rewarded_shown"), 0);
}

TEST_F(AdFlow, ARewardedAdvertisementClosedEarlyLeavesTheScreenAsItWas) {
  Build(/*meta=*/1, /*needToWin=*/2);
  LoseLevel(2);
  TapButton(FailedForm(), "StealButton");
  ASSERT_EQ(ad->showing(), AdOverlay::Kind::Rewarded);
  EXPECT_EQ(scene->time().timeScale, 0) << "the game runs on behind the advertisement";
  Seconds(2);
  TapButton(ad->rewardedTab.get(), "AdCloseButton");
  EXPECT_FALSE(ad->IsShowing());
  EXPECT_EQ(scene->time().timeScale, 1);
  EXPECT_EQ(hub->WhoWin, WhoWin::Opponent);
  EXPECT_EQ(hub->OpponentFood, 2);
  EXPECT_EQ(hub->PlayerFood, 0);
  EXPECT_TRUE(Shown(ui->LevelFailedUI()->tab));
  EXPECT_TRUE(FailedForm()->FindDescendant("StealButton")->activeInHierarchy());
  EXPECT_EQ(hub->LevelData()->OpponentHomeBase()->FoodOnBase.size(), 2u);
}

TEST_F(AdFlow, AWatchedTakeBackContinuesTheLevelAgainstAWipedOutTeam) {
  Build(/*meta=*/0, /*needToWin=*/3);
  // Opponents on the field when the level is lost.
  ASSERT_TRUE(FramesUntil([&] { return hub->LevelData()->Opponents.size() >= 2; }, 60 * 20));
  LoseLevel(3);
  LevelData* level = hub->LevelData();
  const std::vector<engine::Ref<Humanoid>> before = level->Opponents;
  ASSERT_FALSE(before.empty());
  TapButton(FailedForm(), "StealButton");
  ASSERT_EQ(ad->showing(), AdOverlay::Kind::Rewarded);
  ASSERT_TRUE(FramesUntil([&] { return !ad->IsShowing(); }, 60 * 10));
  EXPECT_EQ(hub->WhoWin, WhoWin::None);
  EXPECT_TRUE(hub->IsPlaying);
  EXPECT_EQ(hub->PlayerFood, 1);
  EXPECT_EQ(hub->OpponentFood, 2);
  EXPECT_FALSE(Shown(ui->LevelFailedUI()->tabNoMeta));
  EXPECT_TRUE(Shown(ui->gamePlayTapCheckerButton));
  for (const auto& ref : level->Friends) {
    const Humanoid* h = ref.get();
    if (h && h->State != HumanoidState::Sitting) {
      EXPECT_NE(h->State, HumanoidState::Idle) << h->gameObject().name() << " stands still";
    }
  }
  Seconds(2);
  // Every opponent of the lost level has fallen dead; play runs on with fresh ones to come.
  for (const auto& ref : before) {
    const Humanoid* h = ref.get();
    if (!h) continue;
    EXPECT_FALSE(h->IsAlive()) << h->gameObject().name();
    for (const auto& now : level->Opponents) EXPECT_NE(now.get(), h);
  }
  EXPECT_TRUE(hub->IsPlaying);
  EXPECT_EQ(hub->WhoWin, WhoWin::None);
  EXPECT_TRUE(FramesUntil([&] { return !level->Opponents.empty(); }, 60 * 10))
      << "the opponents' spawner did not start again";
  EXPECT_EQ(Count("rewarded_result"), 1);
}

TEST_F(AdFlow, TheMoneyMultiplierPaysOnlyOnceItsAdvertisementWasWatched) {
  Build(/*meta=*/1, /*needToWin=*/1);
  Deliver(true);
  ASSERT_EQ(hub->WhoWin, WhoWin::Player);
  Seconds(3.1);
  UI_LevelPassed* passed = ui->LevelPassedUI();
  const int earned = hub->MoneyManager->MoneyEarnedOnLevel;
  const int balance = hub->Money();
  ASSERT_GT(earned, 0);
  // Closed early first: nothing, the offer stays.
  TapButton(passed->tab.get(), "MoneyMultButton");
  TapButton(ad->rewardedTab.get(), "AdCloseButton");
  EXPECT_EQ(hub->Money(), balance);
  EXPECT_TRUE(Shown(passed->moneyMultButton));
  // Watched: twice the level's money more, and the next-level button takes the offer's place.
  TapButton(passed->tab.get(), "MoneyMultButton");
  ASSERT_TRUE(FramesUntil([&] { return !ad->IsShowing(); }, 60 * 10));
  EXPECT_EQ(hub->Money(), balance + 2 * earned);
  EXPECT_FALSE(Shown(passed->moneyMultButton));
  EXPECT_TRUE(Shown(passed->nextLevelButton));
}

TEST_F(AdFlow, TheInterstitialHoldsTheNextLevelBackUntilItCloses) {
  Build(/*meta=*/0, /*needToWin=*/1, /*adsEnabled=*/1, /*level=*/3);
  Seconds(1);
  // The banner comes with play and gives the end screens their whole height back.
  EXPECT_TRUE(Shown(ad->bannerTab));
  Deliver(true);
  EXPECT_EQ(Count("rate_app_prompt"), 1) << "winning level 3 asks for a rating";
  Seconds(4.6);
  EXPECT_FALSE(Shown(ad->bannerTab));
  TapButton(ui->LevelPassedUI()->tabNoMeta.get(), "NextLevelButton");
  ASSERT_EQ(ad->showing(), AdOverlay::Kind::Interstitial);
  EXPECT_EQ(hub->Level(), 4);
  // The close button comes after a few seconds; until the advertisement goes the level waits.
  EXPECT_FALSE(Shown(ad->interstitialCloseButton));
  Seconds(ad->interstitialCloseAfter + 0.1);
  EXPECT_TRUE(Shown(ad->interstitialCloseButton));
  EXPECT_EQ(scene->time().timeScale, 0);
  EXPECT_EQ(hub->LevelData()->CurrentFood(), nullptr) << "the next level went on behind it";
  Seconds(ad->interstitialLength - ad->interstitialCloseAfter);
  EXPECT_FALSE(ad->IsShowing());
  EXPECT_EQ(scene->time().timeScale, 1);
  EXPECT_TRUE(FramesUntil([&] { return hub->LevelData()->CurrentFood() != nullptr; }, 60));
  EXPECT_EQ(Count("interstitial_shown"), 1);
  EXPECT_EQ(Count("interstitial_closed"), 1);
}

}  // namespace
