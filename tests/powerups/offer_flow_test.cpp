// The offers in the whole game scene: they run from the start of play to its end, never on the
// start screen, and not while the remote switch is off.
#include <gtest/gtest.h>

#include "economy/economy_scene.h"
#include "game/level/game_core.h"
#include "game/powerups/power_up_rewarded_manager.h"
#include "game/ui/ui_power_ups_rewarded.h"

namespace {

using namespace game;

struct OfferFlow : test::EconomyScene {
  PowerUpRewardedManager* offers() { return hub->PowerUpRewardedManager.get(); }
};

TEST_F(OfferFlow, OffersRunDuringPlayOnlyAndGoWithTheEndOrAReload) {
  Build(R"("level": 5)");
  ASSERT_NE(offers(), nullptr);
  ASSERT_TRUE(hub->IsOnStartScreen);
  EXPECT_FALSE(offers()->IsOfferRoutineRunning());
  GameCore* core = GameCore::Instance();
  core->StartFromStartScreen();
  Frames(3);
  EXPECT_TRUE(offers()->IsOfferRoutineRunning());
  // An offer on screen goes with the level's end.
  offers()->RewardedPUType = PowerUpsType::Bomb;
  offers()->OfferShown.Emit();
  ASSERT_TRUE(ui->PowerUpsRewardedUI->IsShown());
  core->LevelLose();
  EXPECT_FALSE(offers()->IsOfferRoutineRunning());
  EXPECT_FALSE(ui->PowerUpsRewardedUI->IsShown());
  // A reload without an end stops them as well.
  core->Reload();
  Frames(3);
  core->StartFromStartScreen();
  Frames(3);
  ASSERT_TRUE(offers()->IsOfferRoutineRunning());
  core->Reload();
  Frames(3);
  EXPECT_TRUE(hub->IsOnStartScreen);
  EXPECT_FALSE(offers()->IsOfferRoutineRunning());
}

TEST_F(OfferFlow, NoOffersWhileTheRemoteSwitchIsOff) {
  Build(R"("level": 5)", true, /*rewardedPowerUp=*/false);
  GameCore::Instance()->StartFromStartScreen();
  Frames(3);
  EXPECT_FALSE(offers()->IsOfferRoutineRunning());
}

}  // namespace

namespace {

TEST_F(OfferFlow, AnOfferDuringPlayStaysForItsCountdown) {
  Build(R"("level": 5)");
  game::GameCore::Instance()->StartFromStartScreen();
  game::UI_PowerUpsRewarded* panel = ui->PowerUpsRewardedUI.get();
  int frames = 0;
  while (!panel->IsShown() && frames < 60 * 40) {
    Frames(1);
    ++frames;
  }
  ASSERT_TRUE(panel->IsShown()) << "an offer within 40 s of play";
  int shownFor = 0;
  while (panel->IsShown() && shownFor < 60 * 10) {
    Frames(1);
    ++shownFor;
  }
  // 0.5 s before the countdown, 4 to 6 s of it, then the leaving animation.
  EXPECT_GE(shownFor, 60 * 4.5);
  EXPECT_LE(shownFor, 60 * 7);
}

}  // namespace
