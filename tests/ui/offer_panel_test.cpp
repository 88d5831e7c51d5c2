// The rewarded power-up offer's panel in the game scene: the offered power-up's picture, the
// countdown in real time and the button's leaving.
#include <gtest/gtest.h>

#include "economy/economy_scene.h"
#include "engine/ui/graphic.h"
#include "game/core/level_data.h"
#include "game/powerups/power_up_rewarded_manager.h"
#include "game/ui/ui_power_ups_rewarded.h"

namespace {

using namespace game;

struct OfferPanel : test::EconomyScene {};

TEST_F(OfferPanel, ShowsTheOfferedPictureCountsDownInRealTimeAndLeaves) {
  Build(R"("level": 5)");
  UI_PowerUpsRewarded* panel = ui->PowerUpsRewardedUI.get();
  PowerUpRewardedManager* offers = hub->PowerUpRewardedManager.get();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(offers, nullptr);
  panel->timerForButtonMin = panel->timerForButtonMax = 4;
  offers->RewardedPUType = PowerUpsType::Bomb;
  offers->OfferShown.Emit();
  ASSERT_TRUE(panel->IsShown());
  EXPECT_TRUE(panel->rewardedBombImage->activeSelf());
  for (const auto* p : {&panel->rewardedClonesImage, &panel->rewardedGrowUpImage,
                        &panel->rewardedWeaponImage, &panel->rewardedReviveImage})
    EXPECT_FALSE((*p)->activeSelf());
  engine::Image* ring = panel->rewardedTimerImages.front().get();
  EXPECT_FLOAT_EQ(ring->fillAmount, 1);
  Frames(29);  // the 0.5 s pause before it starts
  EXPECT_FLOAT_EQ(ring->fillAmount, 1);
  // Slow motion does not stretch the countdown.
  scene->time().timeScale = 0.25f;
  Frames(120);
  EXPECT_NEAR(ring->fillAmount, 0.5f, 0.03f);
  Frames(125);
  EXPECT_FLOAT_EQ(ring->fillAmount, 0);
  scene->time().timeScale = 1;
  Frames(40);  // the leaving animation, which ends by hiding the panel
  EXPECT_FALSE(panel->IsShown());
  EXPECT_LT(panel->rewardedButton->transform().localScale().x, 0.1f) << "shrunk away";
  // The next offer brings the button back whole, with its new picture.
  offers->RewardedPUType = PowerUpsType::Revive;
  offers->OfferShown.Emit();
  EXPECT_TRUE(panel->IsShown());
  EXPECT_TRUE(panel->rewardedReviveImage->activeSelf());
  EXPECT_FALSE(panel->rewardedBombImage->activeSelf());
  EXPECT_FLOAT_EQ(panel->rewardedButton->transform().localScale().x, 1);
}

}  // namespace
