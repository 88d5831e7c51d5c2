// The screens through a level's phases, headless with the shipped configuration: which panels
// show when, the end screens' delays, the tap area, the hint, and the buttons, pressed through
// the real pointer path (engine::Input, the UiSystem, the canvas).
#include <gtest/gtest.h>

#include <string>

#include "engine/render/renderers.h"
#include "engine/ui/graphic.h"
#include "game/camera/slowmo_manager.h"
#include "game/core/home_base.h"
#include "game/core/level_data.h"
#include "game/economy/money_manager.h"
#include "game/props/food.h"
#include "game/services/local_publisher.h"
#include "game/services/velmor_imp.h"
#include "game/slingshot/game_input.h"
#include "game/slingshot/slingshot.h"
#include "game/stickmen/humanoid.h"
#include "game/ui/ad_overlay.h"
#include "game/ui/ui_boss_fight.h"
#include "game/ui/ui_gameplay_button.h"
#include "game/ui/ui_hint.h"
#include "game/ui/ui_level.h"
#include "game/ui/ui_level_failed.h"
#include "game/ui/ui_level_passed.h"
#include "game/ui/ui_need_food.h"
#include "game/ui/ui_pause.h"
#include "game/ui/ui_score.h"
#include "game/ui/ui_start_screen.h"
#include "game_scene_fixture.h"

using namespace game;
using engine::GameObject;
using engine::PointerEvent;
using engine::Vec2;
using scene_test::Shown;

namespace {

struct ScreenFlow : scene_test::TouchScene {
  std::shared_ptr<EventLog> log = std::make_shared<EventLog>(dir / "events.log");
  GameInput* finger = nullptr;

  // The shipped configuration with the meta layer switched by `meta`; `needToWin` and `boss`
  // override every level's record when given.
  void Build(int meta, int needToWin = 0, bool boss = false) {
    RemoteGameConfig remote = scene_test::ShippedRemote([&](engine::Json& r) {
      if (needToWin > 0) r["need_items_to_win"] = needToWin;
      if (boss) r["is_boss_level"] = true;
    });
    remote.meta_enabled = meta;
    test::InstallLocalServices(dir.path(), log, remote, [this] { return clock; });
    ASSERT_NO_FATAL_FAILURE(StartScene(3));
    finger = scene->FindObjectOfType<GameInput>(true);
    ASSERT_NE(finger, nullptr);
  }
  // Also between the cases of a table: each case starts from a fresh install.
  void TearDown() override {
    TouchScene::TearDown();
    std::filesystem::remove_all(dir / "data");
  }

  // Which panels show, in a fixed order, so one comparison tells the whole phase.
  std::string Visible() {
    std::string out;
    auto add = [&](const char* name, bool on) {
      if (on) out += out.empty() ? name : std::string(" ") + name;
    };
    add("start", Shown(ui->startScreen->startTab));
    add("level", Shown(ui->LevelUI()->tab));
    add("need", Shown(ui->NeedFoodUI()->tab));
    add("score", Shown(ui->ScoreUI()->tab));
    add("tap", Shown(ui->gamePlayTapCheckerButton));
    add("passed", Shown(ui->LevelPassedUI()->tab));
    add("passed-plain", Shown(ui->LevelPassedUI()->tabNoMeta));
    add("failed", Shown(ui->LevelFailedUI()->tab));
    add("failed-plain", Shown(ui->LevelFailedUI()->tabNoMeta));
    add("boss", Shown(ui->BossFightPanel()->tab) && Shown(ui->BossFightPanel()->bossHealthBar));
    return out;
  }
  // The rewarded advertisement the last press put up, watched to its end.
  void WatchRewarded() {
    AdOverlay* ad = AdOverlay::Instance();
    ASSERT_NE(ad, nullptr);
    ASSERT_EQ(ad->showing(), AdOverlay::Kind::Rewarded);
    ASSERT_GT(FramesUntil([&] { return !ad->IsShowing(); }, 60 * 10), 0);
  }
  bool HintShown() { return Shown(ui->HintView) && ui->HintAnimator->isActiveAndEnabled(); }

  // A point of the play area away from the panels at the top.
  Vec2 PlayPoint() const { return {270, 420}; }
  Slingshot* PlayerSling() { return hub->LevelData()->PlayerSlingshot(); }
};

TEST_F(ScreenFlow, FirstLevelOpensOnThePanelsOfPlayWithTheirTexts) {
  Build(/*meta=*/0);
  Frames(3);
  EXPECT_EQ(Visible(), "level need score tap");
  EXPECT_TRUE(HintShown());
  EXPECT_EQ(ui->LevelUI()->levelText->text, "关卡1");
  EXPECT_EQ(ui->NeedFoodUI()->needFoodAmount->text, std::to_string(hub->NeedFoodToWin()));
  EXPECT_EQ(ui->ScoreUI()->playerScore->text, "0");
  EXPECT_EQ(ui->ScoreUI()->opponentScore->text, "0");
}

TEST_F(ScreenFlow, DeliveriesRefreshTheScoresAtOnce) {
  Build(0, /*needToWin=*/3);
  Frames(30);
  core->FoodOnBase(true);
  EXPECT_EQ(ui->ScoreUI()->playerScore->text, "1");
  core->FoodOnBase(false);
  core->FoodOnBase(false);
  EXPECT_EQ(ui->ScoreUI()->opponentScore->text, "2");
  EXPECT_EQ(ui->ScoreUI()->playerScore->text, "1");
}

TEST_F(ScreenFlow, TheStartScreenShowsTheLevelAndItsButtonStartsPlay) {
  Build(/*meta=*/1);
  Frames(3);
  hub->SetLevel(7);
  core->Reload();  // with the meta layer on, a reload opens the start screen
  Frames(2);
  EXPECT_EQ(Visible(), "start level");
  EXPECT_EQ(ui->LevelUI()->levelText->text, "关卡7");
  EXPECT_FALSE(hub->IsPlaying);
  // A tap beside the button does nothing: the tap area is off on the start screen.
  Tap({40, 40});
  EXPECT_TRUE(hub->IsOnStartScreen);
  TapButton(ui->startScreen->startTab, "StartButton");
  Frames(3);
  EXPECT_FALSE(hub->IsOnStartScreen);
  EXPECT_TRUE(hub->IsPlaying);
  EXPECT_EQ(Visible(), "level need score tap");
  // The hint came up with the press of the button and is not taken away by its release.
  EXPECT_TRUE(HintShown());
}

struct EndDelayCase {
  int meta;
  double notYet;  // [Units: s] after the winning delivery: still no screen
  double shown;   // [Units: s] the screen is up
  const char* visible;
};

TEST_F(ScreenFlow, TheLevelPassedScreenComesAfterItsDelay) {
  const EndDelayCase cases[] = {
      {1, 2.9, 3.1, "level score passed"},
      {0, 4.4, 4.6, "level score passed-plain"},  // 1.5 s more for the plain form
  };
  for (const EndDelayCase& c : cases) {
    SCOPED_TRACE("meta " + std::to_string(c.meta));
    Build(c.meta);
    Frames(30);
    core->FoodOnBase(true);  // level 1 needs one item
    ASSERT_EQ(hub->WhoWin, WhoWin::Player);
    Seconds(c.notYet);
    EXPECT_EQ(Visible().find("passed"), std::string::npos) << Visible();
    Seconds(c.shown - c.notYet);
    EXPECT_EQ(Visible(), c.visible);
    TearDown();
  }
}

struct FailedCase {
  int meta;
  bool itemOnTheirBase;
};

TEST_F(ScreenFlow, TheLevelFailedScreenOffersTheTakeBackOnlyWithAnItemOnTheirBase) {
  const FailedCase cases[] = {{1, true}, {1, false}, {0, true}, {0, false}};
  for (const FailedCase& c : cases) {
    SCOPED_TRACE("meta " + std::to_string(c.meta) + ", item " + std::to_string(c.itemOnTheirBase));
    Build(c.meta);
    ASSERT_GT(FramesUntil([&] { return hub->LevelData()->CurrentFood() != nullptr; }, 60 * 3), 0);
    if (c.itemOnTheirBase) {
      core->FoodOnBase(false);
    } else {
      core->LevelLose();  // lost with their base empty
    }
    ASSERT_EQ(hub->WhoWin, WhoWin::Opponent);
    // The tap area and the hint go at once; the screen only after its delay.
    EXPECT_EQ(Visible(), "level need score");
    EXPECT_FALSE(HintShown());
    Seconds(c.meta ? 3.1 : 4.6);
    const engine::Ref<GameObject> form =
        c.meta ? ui->LevelFailedUI()->tab : ui->LevelFailedUI()->tabNoMeta;
    EXPECT_EQ(Visible(), c.meta ? "level score failed" : "level score failed-plain");
    GameObject* steal = form->FindDescendant("StealButton");
    ASSERT_NE(steal, nullptr);
    EXPECT_EQ(steal->activeInHierarchy(), c.itemOnTheirBase);
    EXPECT_TRUE(form->FindDescendant("RestartButton")->activeInHierarchy());
    TearDown();
  }
}

TEST_F(ScreenFlow, TouchesDuringTheLossDelayNoLongerReachTheSlingshot) {
  Build(0, /*needToWin=*/2);
  ASSERT_GT(
      FramesUntil([&] { return PlayerSling() && PlayerSling()->HasObjectConnected(); }, 60 * 10),
      0);
  core->FoodOnBase(false);
  core->FoodOnBase(false);
  ASSERT_EQ(hub->WhoWin, WhoWin::Opponent);
  input->Push({PointerEvent::Phase::Down, 0, PlayPoint()});
  Frames(2);
  EXPECT_FALSE(hub->IsControlling);
  EXPECT_FALSE(finger->isControlling);
  EXPECT_FALSE(PlayerSling()->isAiming);
  input->Push({PointerEvent::Phase::Up, 0, PlayPoint()});
  Frames(1);
}

TEST_F(ScreenFlow, APressOnTheTapAreaAimsAndItsReleaseShoots) {
  Build(0);
  ASSERT_GT(
      FramesUntil([&] { return PlayerSling() && PlayerSling()->HasObjectConnected(); }, 60 * 10),
      0);
  Slingshot* sling = PlayerSling();
  ASSERT_TRUE(HintShown());
  // A release with no press before it: nothing happens, on the area or on the slingshot.
  input->Push({PointerEvent::Phase::Up, 0, PlayPoint()});
  Frames(1);
  auto* area = ui->gamePlayTapCheckerButton->GetComponent<UI_GameplayButton>();
  area->OnPointerUp();
  EXPECT_FALSE(hub->IsControlling);
  EXPECT_EQ(sling->shootedCount, 0);
  EXPECT_TRUE(sling->HasObjectConnected());

  input->Push({PointerEvent::Phase::Down, 0, PlayPoint()});
  Frames(2);
  EXPECT_TRUE(hub->IsControlling);
  EXPECT_TRUE(finger->isControlling);
  EXPECT_TRUE(sling->isAiming);
  EXPECT_FALSE(HintShown());  // the first touch takes the hint away
  input->Push({PointerEvent::Phase::Move, 0, PlayPoint() - Vec2(0, 300)});
  Frames(20);
  EXPECT_LT(finger->MoveFingerValue().z, -2.9f);
  input->Push({PointerEvent::Phase::Up, 0, PlayPoint() - Vec2(0, 300)});
  Frames(1);
  EXPECT_FALSE(hub->IsControlling);
  EXPECT_FALSE(finger->isControlling);
  EXPECT_EQ(sling->shootedCount, 1);
}

TEST_F(ScreenFlow, TheHintShowsAtMostThreeTimesPerRun) {
  Build(/*meta=*/0);
  Frames(3);
  for (int start = 1; start <= 4; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    EXPECT_EQ(HintShown(), start <= 3);
    EXPECT_EQ(ui->hintShowedTimes, std::min(start, 3));
    core->FoodOnBase(false);  // level 1 needs one item: lost
    Seconds(4.6);
    TapButton(ui->LevelFailedUI()->tabNoMeta, "RestartButton");
    Frames(3);
    ASSERT_EQ(Visible(), "level need score tap");
  }
}

TEST_F(ScreenFlow, BossLevelsPlayWithTheBossPanelAloneAndWithoutTheHint) {
  Build(0, 0, /*boss=*/true);
  Frames(3);
  ASSERT_TRUE(hub->LevelData()->IsBossLevel);
  EXPECT_EQ(Visible(), "tap boss");
  EXPECT_EQ(ui->BossFightPanel()->levelText->text, "关卡1");
  EXPECT_FALSE(HintShown());
  EXPECT_EQ(ui->hintShowedTimes, 0);
}

TEST_F(ScreenFlow, TheBossPanelShrinksAwayOnTheWinAndComesBackWholeOnTheNextBossLevel) {
  Build(0, 0, /*boss=*/true);
  Frames(3);
  Humanoid* boss = hub->LevelData()->Boss.get();
  ASSERT_NE(boss, nullptr);
  GameObject& panel = ui->BossFightPanel()->gameObject();
  boss->HitWith(boss->currentHp);
  ASSERT_EQ(hub->WhoWin, WhoWin::Player);
  Seconds(1);
  EXPECT_NEAR(panel.transform().localScale().x, 0, 1e-4f) << "the panel did not leave";
  Seconds(3.6);
  // Still switched on, only shrunk to nothing, until the next level's screens.
  EXPECT_EQ(Visible(), "passed-plain boss");
  // The winner's words stand 7 m over the food the boss dropped, the fireworks on the ground.
  GameObject& arena = hub->LevelData()->gameObject();
  GameObject* words = arena.FindChild("Boss Final Text");
  GameObject* fireworks = arena.FindChild("Boss Fireworks");
  ASSERT_NE(words, nullptr);
  ASSERT_NE(fireworks, nullptr);
  EXPECT_EQ(words->GetComponent<engine::TextMesh>()->text, hub->PlayerWinText);
  const engine::Vec3 food = hub->LevelData()->CurrentFood()->transform().position();
  EXPECT_GT(words->transform().position().y, food.y + 5);
  EXPECT_FLOAT_EQ(fireworks->transform().position().y, 1);
  EXPECT_TRUE(fireworks->activeInHierarchy());
  TapButton(ui->LevelPassedUI()->tabNoMeta, "NextLevelButton");
  Frames(3);
  ASSERT_TRUE(hub->LevelData()->IsBossLevel);
  EXPECT_EQ(Visible(), "tap boss");
  EXPECT_FLOAT_EQ(panel.transform().localScale().x, 1);
  EXPECT_EQ(ui->BossFightPanel()->levelText->text, "关卡2");
}

TEST_F(ScreenFlow, TheTakeBackButtonResumesPlayWithTheItemScoredForThePlayer) {
  Build(/*meta=*/1, /*needToWin=*/2);
  ASSERT_GT(FramesUntil([&] { return hub->LevelData()->CurrentFood() != nullptr; }, 60 * 3), 0);
  core->FoodOnBase(true);
  ASSERT_GT(FramesUntil([&] { return hub->LevelData()->CurrentFood() != nullptr; }, 60 * 3), 0);
  core->FoodOnBase(false);
  ASSERT_GT(FramesUntil([&] { return hub->LevelData()->CurrentFood() != nullptr; }, 60 * 3), 0);
  core->FoodOnBase(false);
  ASSERT_EQ(hub->WhoWin, WhoWin::Opponent);
  Seconds(3.1);
  TapButton(ui->LevelFailedUI()->tab, "StealButton");
  WatchRewarded();
  // The taken item wins the level for the player at once: no play resumes, the passed screen
  // follows.
  EXPECT_EQ(hub->PlayerFood, 2);
  EXPECT_EQ(hub->OpponentFood, 1);
  EXPECT_EQ(hub->WhoWin, WhoWin::Player);
  EXPECT_EQ(Visible(), "level score");
  Seconds(3.1);
  EXPECT_EQ(Visible(), "level score passed");
}

TEST_F(ScreenFlow, AfterTheTakeBackPlayGoesOnAndTheFingerAimsAgain) {
  Build(/*meta=*/0, /*needToWin=*/2);
  ASSERT_GT(FramesUntil([&] { return hub->LevelData()->CurrentFood() != nullptr; }, 60 * 3), 0);
  core->FoodOnBase(false);
  ASSERT_GT(FramesUntil([&] { return hub->LevelData()->CurrentFood() != nullptr; }, 60 * 3), 0);
  core->FoodOnBase(false);
  Seconds(4.6);
  TapButton(ui->LevelFailedUI()->tabNoMeta, "StealButton");
  WatchRewarded();
  EXPECT_TRUE(hub->IsPlaying);
  EXPECT_EQ(hub->PlayerFood, 1);
  EXPECT_EQ(hub->OpponentFood, 1);
  EXPECT_EQ(Visible(), "level need score tap");
  ASSERT_GT(FramesUntil([&] { return PlayerSling()->HasObjectConnected(); }, 60 * 10), 0);
  input->Push({PointerEvent::Phase::Down, 0, PlayPoint()});
  Frames(2);
  input->Push({PointerEvent::Phase::Move, 0, PlayPoint() - Vec2(0, 300)});
  Frames(10);
  EXPECT_TRUE(PlayerSling()->isAiming);
  EXPECT_LT(finger->MoveFingerValue().z, -2.9f);  // the pull is followed again
}

struct ReloadCase {
  int meta;
  bool win;
  const char* visibleAfter;
};

TEST_F(ScreenFlow, TheEndScreensButtonsReloadTheLevel) {
  const ReloadCase cases[] = {
      {0, true, "level need score tap"},
      {0, false, "level need score tap"},
      {1, true, "start level"},
      {1, false, "start level"},
  };
  for (const ReloadCase& c : cases) {
    SCOPED_TRACE("meta " + std::to_string(c.meta) + (c.win ? ", won" : ", lost"));
    Build(c.meta);
    Frames(30);
    engine::Ref<GameObject> arena = core->levelRoot();
    core->FoodOnBase(c.win);
    Seconds(4.6);
    if (c.win) {
      if (c.meta) {
        EXPECT_FALSE(ui->LevelPassedUI()->tab->FindDescendant("NextLevelButton")->activeSelf());
        TapButton(ui->LevelPassedUI()->tab, "NoThanksButton");
      } else {
        TapButton(ui->LevelPassedUI()->tabNoMeta, "NextLevelButton");
      }
    } else {
      TapButton(c.meta ? ui->LevelFailedUI()->tab : ui->LevelFailedUI()->tabNoMeta,
                "RestartButton");
    }
    Frames(3);
    EXPECT_FALSE(arena) << "the old arena is still there";
    ASSERT_NE(core->levelRoot(), nullptr);
    EXPECT_EQ(hub->Level(), c.win ? 2 : 1);
    EXPECT_EQ(hub->WhoWin, WhoWin::None);
    EXPECT_EQ(Visible(), c.visibleAfter);
    EXPECT_EQ(ui->ScoreUI()->opponentScore->text, "0");
    TearDown();
  }
}

struct OutcomeCase {
  int meta;
  bool win;
};

// The outcome in the canvas title, and on a win what the level paid with the balance it went
// into. Coins of an opponent who dies after the win still count up the level's money, but the
// balance has already been paid: the line keeps to what the balance got.
TEST_F(ScreenFlow, TheEndScreensSayTheOutcomeAndThePassedOneWhatTheLevelPaid) {
  const OutcomeCase cases[] = {{1, true}, {0, true}, {1, false}, {0, false}};
  for (const OutcomeCase& c : cases) {
    SCOPED_TRACE("meta " + std::to_string(c.meta) + (c.win ? ", won" : ", lost"));
    Build(c.meta);
    Frames(30);
    const int before = hub->Money();
    core->FoodOnBase(c.win);
    MoneyManager* money = hub->MoneyManager.get();
    const int paid = money->MoneyEarnedOnLevel;
    if (c.win) {
      EXPECT_EQ(hub->Money(), before + paid);
      money->SpawnMoney({0, 0, 0}, 0, 14, 1);  // a kill after the win
    }
    Seconds(4.6);
    const auto& screen = c.win ? ui->LevelPassedUI()->titleTexts : ui->LevelFailedUI()->titleTexts;
    ASSERT_EQ(screen.size(), 4u);  // title and shadow of both forms
    for (const auto& t : screen) EXPECT_EQ(t->text, c.win ? "你赢了!" : "你输了!");
    if (!c.win) {
      TearDown();
      continue;
    }
    const engine::Ref<GameObject> form =
        c.meta ? ui->LevelPassedUI()->tab : ui->LevelPassedUI()->tabNoMeta;
    ASSERT_TRUE(Shown(form));
    GameObject* line = form->FindDescendant("EarnedMoney");
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->activeInHierarchy());
    EXPECT_EQ(line->GetComponent<engine::Text>()->text,
              "本关 +" + std::to_string(paid) + " 金币   余额 " + std::to_string(before + paid));
    EXPECT_EQ(hub->Money(), before + paid);
    TearDown();
  }
}

// A tap on the frame after an end screen's button first shows counts: nothing on the screen
// waits, grows in or covers the button first.
TEST_F(ScreenFlow, TheFirstTapOnAnEndScreensButtonCounts) {
  const OutcomeCase cases[] = {{1, true}, {0, true}, {1, false}, {0, false}};
  for (const OutcomeCase& c : cases) {
    SCOPED_TRACE("meta " + std::to_string(c.meta) + (c.win ? ", won" : ", lost"));
    Build(c.meta);
    Frames(30);
    engine::Ref<GameObject> arena = core->levelRoot();
    core->FoodOnBase(c.win);
    UI_LevelPassed* passed = ui->LevelPassedUI();
    UI_LevelFailed* failed = ui->LevelFailedUI();
    const engine::Ref<GameObject> form = c.win ? (c.meta ? passed->tab : passed->tabNoMeta)
                                               : (c.meta ? failed->tab : failed->tabNoMeta);
    const char* name = c.win ? (c.meta ? "NoThanksButton" : "NextLevelButton") : "RestartButton";
    ASSERT_GT(FramesUntil([&] { return Shown(form); }, 60 * 6), 0);
    TapButton(form, name);
    EXPECT_FALSE(arena) << "the first tap did not reload";
    TearDown();
  }
}

struct PauseCase {
  const char* name;
  float timeScale;
};

TEST_F(ScreenFlow, ThePauseHoldsTheGameStillAndResumesAtTheSpeedItHad) {
  const PauseCase cases[] = {{"normal speed", 1}, {"a super hit's slow motion", 0.23f}};
  for (const PauseCase& c : cases) {
    SCOPED_TRACE(c.name);
    Build(0);
    Frames(60);
    SlowmoManager::ChangeTimeline(*scene, c.timeScale);
    Frames(5);
    const engine::Time before = scene->time();
    UI_Pause* pause = ui->pauseUI.get();
    ASSERT_NE(pause, nullptr);
    pause->Toggle();  // Escape
    EXPECT_TRUE(pause->IsOpen());
    EXPECT_TRUE(Shown(pause->tab));
    EXPECT_EQ(scene->time().timeScale, 0);
    Frames(120);
    EXPECT_EQ(scene->time().time, before.time) << "game time went on";
    EXPECT_EQ(scene->time().fixedStepCount, before.fixedStepCount) << "physics stepped";
    pause->Toggle();  // Escape again
    EXPECT_FALSE(pause->IsOpen());
    EXPECT_FALSE(Shown(pause->tab));
    EXPECT_EQ(scene->time().timeScale, before.timeScale);
    EXPECT_EQ(scene->time().fixedDeltaTime, before.fixedDeltaTime);
    Frames(5);
    EXPECT_GT(scene->time().fixedStepCount, before.fixedStepCount);
    TearDown();
  }
}

TEST_F(ScreenFlow, APullInProgressWhenThePauseOpensIsDroppedNotShot) {
  Build(0);
  ASSERT_GT(
      FramesUntil([&] { return PlayerSling() && PlayerSling()->HasObjectConnected(); }, 60 * 10),
      0);
  Slingshot* sling = PlayerSling();
  input->Push({PointerEvent::Phase::Down, 0, PlayPoint()});
  Frames(2);
  input->Push({PointerEvent::Phase::Move, 0, PlayPoint() - Vec2(0, 300)});
  Frames(20);
  ASSERT_TRUE(finger->isControlling);
  ui->pauseUI->Open();
  // The finger lifts over the pause panel.
  input->Push({PointerEvent::Phase::Up, 0, PlayPoint() - Vec2(0, 300)});
  Frames(2);
  EXPECT_EQ(sling->shootedCount, 0);
  EXPECT_FALSE(hub->IsControlling);
  EXPECT_FALSE(finger->isControlling);
  EXPECT_FALSE(sling->isAiming);
  ui->pauseUI->Resume();
  Frames(10);
  EXPECT_EQ(sling->shootedCount, 0) << "the dropped pull went off after the pause";
  EXPECT_TRUE(sling->HasObjectConnected());
  // A fresh pull after the pause is followed and shoots.
  input->Push({PointerEvent::Phase::Down, 0, PlayPoint()});
  Frames(2);
  input->Push({PointerEvent::Phase::Move, 0, PlayPoint() - Vec2(0, 300)});
  Frames(20);
  EXPECT_LT(finger->MoveFingerValue().z, -2.9f);
  input->Push({PointerEvent::Phase::Up, 0, PlayPoint() - Vec2(0, 300)});
  Frames(1);
  EXPECT_EQ(sling->shootedCount, 1);
}

TEST_F(ScreenFlow, ThePausePanelsButtonsResumeOrQuitAndNothingBehindThemReacts) {
  Build(0);
  ASSERT_GT(
      FramesUntil([&] { return PlayerSling() && PlayerSling()->HasObjectConnected(); }, 60 * 10),
      0);
  UI_Pause* pause = ui->pauseUI.get();
  int quits = 0;
  pause->onQuit = [&quits] { ++quits; };
  pause->Open();
  // Beside the panel's buttons, over the arena.
  const Vec2 beside{60, 300};
  input->Push({PointerEvent::Phase::Down, 0, beside});
  Frames(2);
  EXPECT_FALSE(hub->IsControlling);
  EXPECT_FALSE(PlayerSling()->isAiming) << "a press behind the panel reached the slingshot";
  input->Push({PointerEvent::Phase::Up, 0, beside});
  Frames(1);
  EXPECT_TRUE(pause->IsOpen());
  TapButton(pause->tab, "ResumeButton");
  EXPECT_FALSE(pause->IsOpen());
  EXPECT_EQ(scene->time().timeScale, 1);
  EXPECT_EQ(quits, 0);
  pause->Open();
  TapButton(pause->tab, "QuitButton");
  EXPECT_EQ(quits, 1);
}

}  // namespace
