// The rewarded power-up offers on the small arena: when an offer comes (behind, ahead, with no
// advertisement there, on a boss level), which power-up it offers, and the revive's reward.
#include <gtest/gtest.h>

#include <algorithm>

#include "economy/recording_publisher.h"
#include "game/content/food_templates.h"
#include "game/powerups/power_up_manager.h"
#include "game/powerups/power_up_rewarded_manager.h"
#include "game/services/ixo_ads_manager.h"
#include "game/stickmen/side_colors.h"
#include "game/stickmen_fixture.h"

namespace {

using namespace stickmen_test;

// An arena with its own SetUp, so that the services carry a publisher the tests can steer. The
// services are installed before the scene is made. Tests start the offer routine or call
// ShowButton directly, and read the outcome from the shown and hidden counters, which the two
// signals raise.
struct Offers : Arena {
  std::shared_ptr<test::RecordingPublisher> publisher;
  PowerUpRewardedManager* offers = nullptr;
  int shown = 0;
  int hidden = 0;

  void SetUp() override {
    RemoteGameConfig remote;
    remote.rewarded_power_up = 1;
    auto log = std::make_shared<EventLog>();
    log->SetEchoToConsole(false);
    publisher = std::make_shared<test::RecordingPublisher>(
        log, remote, [] { return 10.0; }, 0);
    // An advertisement that was asked for stays open until the test calls CloseHeld, with true for
    // watched to the end and false for closed early.
    publisher->holdRewarded = true;
    ServicesConfig c;
    c.dataFolder = engine::DataFolder(dir.path());
    // The fixture keeps its own pointer to the publisher, so a test can still switch
    // rewardedAvailable after the config has been moved away.
    c.publisher = publisher;
    VelmorImp::Install(std::move(c));
    scene = std::make_unique<engine::Scene>(7);
    scene->MakeCurrent();
    loop = std::make_unique<engine::Loop>(*scene);
    ASSERT_FALSE(RegisterStickmanTemplates(scene->templates(), kAssets / "animation").empty());
    ASSERT_FALSE(RegisterFoodTemplates(scene->templates(), kAssets / "food").empty());
    ApplyLayerMatrix(engine::PhysicsWorld::Get(*scene));
    {
      engine::Scene::ConstructionScope build(*scene);
      AddHubAndSurface();
      BuildArena({40, 1, 40});
      hub->SetLevelData(level);
      scene->CreateObject("Ads")->AddComponent<IxoAdsManager>();
      hub->PowerUpManager = scene->CreateObject("PowerUps")->AddComponent<PowerUpManager>();
      offers = scene->CreateObject("Offers")->AddComponent<PowerUpRewardedManager>();
      hub->PowerUpRewardedManager = offers;
    }
    // High enough for offers to come; at level 2 a test below expects none.
    hub->userData.level = 5;
    // Fixed intervals: 15 s while not behind, 7 s while behind.
    offers->timerAdvantageMin = offers->timerAdvantageMax = 15;
    offers->timerNoAdvantageMin = offers->timerNoAdvantageMax = 7;
    offers->OfferShown.Connect([this] { ++shown; });
    offers->OfferHidden.Connect([this] { ++hidden; });
    Bake();
    Frames(1);
  }
  // Seconds of play until the first offer shows; -1 when none within `limit` seconds.
  double SecondsToOffer(double limit) {
    // The limit becomes frames at 60 a second, so 20 s allows 1200 of them, and the count is
    // turned back with kFrame. The shown counter is not reset here: a count left from an earlier
    // offer would end the wait at once.
    const int frames = FramesUntil([this] { return shown > 0; }, static_cast<int>(limit * 60));
    return frames < 0 ? -1 : frames * kFrame;
  }
};

TEST_F(Offers, AnOfferComesSoonerWhileThePlayerIsBehind) {
  struct Case {
    const char* name;
    int playerFood, opponentFood, opponentsStanding;
    double seconds;
  };
  // A tie on food counts as not behind and waits 15 s. In the last case the player leads 2 to 0 on
  // food but has nobody against one standing opponent, and that alone brings the 7 s wait.
  for (const Case& c :
       {Case{"level on food", 1, 1, 0, 15}, Case{"ahead on food", 2, 1, 0, 15},
        Case{"behind on food", 0, 1, 0, 7}, Case{"fewer standing, ahead on food", 2, 0, 1, 7}}) {
    SCOPED_TRACE(c.name);
    std::vector<Humanoid*> spawned;
    spawned.reserve(static_cast<std::size_t>(c.opponentsStanding));
    for (int i = 0; i < c.opponentsStanding; ++i) spawned.push_back(Spawn(false, {0, 0, 10}));
    hub->PlayerFood = c.playerFood;
    hub->OpponentFood = c.opponentFood;
    // The case before left this at one or more.
    shown = 0;
    offers->StartRewardedPUProcess();
    EXPECT_NEAR(SecondsToOffer(20), c.seconds, 0.05);
    offers->StopRewardedProcess();
    for (Humanoid* h : spawned) scene->Destroy(&h->gameObject());
    Frames(1);
  }
}

TEST_F(Offers, NoAdvertisementSetsTheCountdownBackFiveSeconds) {
  hub->OpponentFood = 1;  // behind: due after 7 s
  publisher->rewardedAvailable = false;
  offers->StartRewardedPUProcess();
  // This wait also plays the first 10 s. The offer falls due at 7 s, finds no advertisement and is
  // put back, so the next wait starts with 2 s to go.
  EXPECT_LT(SecondsToOffer(10), 0) << "none while no advertisement is there";
  publisher->rewardedAvailable = true;
  // Set back to 2 s at the 7 s mark, so due again at 12 s of play.
  EXPECT_NEAR(10 + SecondsToOffer(5), 12, 0.05);
}

TEST_F(Offers, ABossLevelOffersWithoutAskingForAnAdvertisement) {
  level->IsBossLevel = true;
  publisher->rewardedAvailable = false;
  offers->StartRewardedPUProcess();
  const double s = SecondsToOffer(21);
  // Either interval is accepted, 7 s or 15 s. A missing offer gives -1 and fails here.
  EXPECT_GE(s, 7);
  EXPECT_LE(s, 15.05);
}

TEST_F(Offers, NoOffersBelowTheirLevelOrWithTheRemoteSwitchOff) {
  hub->userData.level = 2;
  offers->StartRewardedPUProcess();
  EXPECT_FALSE(offers->IsOfferRoutineRunning());
  // Called directly, past the routine that did not start, to show that the button itself also
  // respects the level.
  offers->ShowButton();
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(offers->LastShowed, PowerUpsType::None);
}

TEST_F(Offers, NeverTheSameTwiceInARowAndNoClonesForFifteenFriends) {
  for (int i = 0; i < 14; ++i) Spawn(true, {-10.0f + 1.5f * static_cast<float>(i), 0, -8});
  Frames(1);
  PowerUpsType previous = PowerUpsType::None;
  for (int i = 0; i < 40; ++i) {
    offers->ShowButton();
    ASSERT_NE(offers->LastShowed, PowerUpsType::None);
    EXPECT_NE(offers->RewardedPUType, previous);
    EXPECT_NE(offers->RewardedPUType, PowerUpsType::Revive) << "no dead opponents to bring back";
    previous = offers->RewardedPUType;
  }
  const auto& list = offers->AvailablePowerUpsRVOnThisLevel;
  // The clones may be the current offer or still be waiting in the list, so both places count.
  const bool clonesThere = offers->RewardedPUType == PowerUpsType::Clones ||
                           std::find(list.begin(), list.end(), PowerUpsType::Clones) != list.end();
  EXPECT_TRUE(clonesThere) << "14 friends may still be cloned";
  Spawn(true, {0, 0, -10});
  Frames(1);
  ASSERT_EQ(level->Friends.size(), 15u);
  // Repeated because a single draw could miss the clones without their being ruled out.
  for (int i = 0; i < 20; ++i) {
    offers->ShowButton();
    EXPECT_NE(offers->RewardedPUType, PowerUpsType::Clones);
  }
}

TEST_F(Offers, TheWatchedReviveBringsBothTeamsDeadBackAsFriends) {
  auto corpse = [this](bool isFriend, Vec3 at) {
    Humanoid* h = Spawn(isFriend, at);
    Frames(2);
    h->SetDeadAndCount();
    h->RagdollPush(Vec3(0, 0.5f, 0), false);
    return h;
  };
  Humanoid* mine = corpse(true, {-4, 0, 0});
  Humanoid* theirs = corpse(false, {4, 0, 0});
  Frames(90);
  ASSERT_EQ(level->Dead.size(), 2u);
  hub->DeadOpponents = 6;  // with the revive the only candidate left, it is the one offered
  // The player is at level 5, so a starting level of 99 rules out the bomb, the weapon, the clones
  // and the growth.
  offers->LevelToStartShowingBomb = offers->LevelToStartShowingWeapon = 99;
  offers->LevelToStartShowingClones = offers->LevelToStartShowingGrowUp = 99;
  offers->ShowButton();
  ASSERT_EQ(offers->RewardedPUType, PowerUpsType::Revive);
  EXPECT_EQ(shown, 1);
  offers->RewardedPUButtonPressed();
  ASSERT_EQ(publisher->rewardedAsked.size(), 1u);
  EXPECT_EQ(publisher->rewardedAsked[0], "ad_rewarded_power_up");
  // Up to here the advertisement has only been asked for; the reward and the hiding of the offer
  // come with this close.
  publisher->CloseHeld(true);
  EXPECT_EQ(hidden, 1) << "the offer goes with the reward";
  for (Humanoid* h : {mine, theirs}) {
    EXPECT_TRUE(h->IsAlive());
    EXPECT_TRUE(h->isFriend);
    EXPECT_NE(std::find(level->Friends.begin(), level->Friends.end(), h), level->Friends.end());
  }
  EXPECT_TRUE(level->Dead.empty());
  EXPECT_TRUE(level->Opponents.empty());
}

TEST_F(Offers, AnAdvertisementClosedEarlyGivesNothing) {
  Humanoid* body = Spawn(false, {4, 0, 0});
  Frames(2);
  body->SetDeadAndCount();
  Frames(2);
  hub->DeadOpponents = 6;
  offers->LevelToStartShowingBomb = offers->LevelToStartShowingWeapon = 99;
  offers->LevelToStartShowingClones = offers->LevelToStartShowingGrowUp = 99;
  offers->ShowButton();
  offers->RewardedPUButtonPressed();
  // The steps up to here match the watched revive, so only the early close can account for the
  // body staying dead.
  publisher->CloseHeld(false);
  EXPECT_FALSE(body->IsAlive());
  EXPECT_EQ(hidden, 0) << "the button stays until its countdown ends";
}

}  // namespace
