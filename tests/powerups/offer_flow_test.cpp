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
