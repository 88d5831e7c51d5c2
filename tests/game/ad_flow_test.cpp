// The advertisements in the shipped game scene, pressed through the real pointer path: the
// take-back and the money multiplier behind their rewarded advertisements, the interstitial
// before a reload, and a level continued after the take-back.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/input.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/content/game_scene.h"
#include "game/core/game_data.h"
#include "game/core/home_base.h"
#include "game/core/level_data.h"
#include "game/economy/money_manager.h"
#include "game/level/game_core.h"
#include "game/level/spawner.h"
#include "game/stickmen/humanoid.h"
#include "game/ui/ad_overlay.h"
#include "game/ui/game_ui.h"
#include "game/ui/ui_level_failed.h"
#include "game/ui/ui_level_passed.h"
#include "local_services.h"
#include "support/temp_dir.h"

using namespace game;
using engine::GameObject;
using engine::PointerEvent;
using engine::Vec2;

namespace {

const std::filesystem::path kAssets = STICKFLING_ASSETS_DIR;
constexpr double kFrame = 1.0 / 60.0;

bool Shown(const engine::Ref<GameObject>& o) {
  return o && o->activeInHierarchy();
}

struct AdFlow : ::testing::Test {
  test::TempDir dir;
  double clock = 0;
  std::shared_ptr<EventLog> log = std::make_shared<EventLog>(dir / "events.log");
  std::unique_ptr<engine::Scene> scene;
  std::unique_ptr<engine::Loop> loop;
  engine::Input* input = nullptr;
  engine::UiSystem* uiSystem = nullptr;
  GameData* hub = nullptr;
  GameCore* core = nullptr;
  GameUI* ui = nullptr;
  AdOverlay* ad = nullptr;

  // The shipped configuration, every level needing `needToWin` items; `level` is played first.
  void Build(int meta, int needToWin, int adsEnabled = 1, int level = 1) {
    std::string error;
    RemoteGameConfig remote = *LoadRemoteGameConfig(kAssets / "remote_config.json", &error);
    remote.meta_enabled = meta;
    remote.ads_enabled = adsEnabled;
    remote.opponent_wait_for_first_shot = 0;  // nobody shoots for the player
    auto list = engine::Json::parse(remote.levels_config);
    for (auto& r : list["levelSettings"]) {
      r["need_items_to_win"] = needToWin;
      r["opponents_wait_for_player_to_shoot"] = false;
    }
    remote.levels_config = list.dump();
    test::InstallLocalServices(dir.path(), log, remote, [this] { return clock; });
    scene = std::make_unique<engine::Scene>(3);
    scene->MakeCurrent();
    loop = std::make_unique<engine::Loop>(*scene);
    input = scene->AddSystem<engine::Input>();
    uiSystem = scene->AddSystem<engine::UiSystem>(*scene);
    uiSystem->SetScreenSize({540, 960});
    auto parts = BuildGameScene(*scene, {kAssets});
    hub = parts.data;
    core = parts.core;
    hub->SetLevel(level);
    ui = GameUI::Instance();
    ad = AdOverlay::Instance();
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ad, nullptr);
  }
  void TearDown() override {
    scene.reset();
    test::UninstallServices(dir.path());
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock += kFrame;
      loop->RunFrame(kFrame);
    }
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  template <class F>
  bool FramesUntil(F done, int limit) {
    for (int i = 0; i < limit; ++i) {
      Frames(1);
      if (done()) return true;
    }
    return false;
  }
  // Taps a shown, uncovered button under `screen` by name, as a finger does.
  void TapButton(GameObject* screen, const char* name) {
    ASSERT_TRUE(screen && screen->activeInHierarchy()) << "tapping " << name << " on nothing";
    GameObject* b = screen->FindDescendant(name);
    ASSERT_TRUE(b && b->activeInHierarchy()) << name << " is hidden";
    const Vec2 at = b->GetComponent<engine::RectTransform>()->screenRect().center();
    ASSERT_EQ(uiSystem->Raycast(at).button, b->GetComponent<engine::Button>())
        << name << " is covered by something else";
    input->Push({PointerEvent::Phase::Down, 0, at});
    Frames(1);
    input->Push({PointerEvent::Phase::Up, 0, at});
    Frames(1);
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
