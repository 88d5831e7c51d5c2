// The advertisement places and the local publisher behind them, with a screen that records what
// it was asked to show and closes its advertisements when the test says: what a watched or an
// early-closed advertisement grants, availability switched off, and the interstitial's limits.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/json_record.h"
#include "engine/core/scene.h"
#include "engine/platform/atomic_file.h"
#include "game/services/ad_screen.h"
#include "game/services/ixo_ads_manager.h"
#include "game/services/local_publisher.h"
#include "support/temp_dir.h"

using namespace game;

namespace {

// Drives the rewarded, banner and interstitial calls of IxoAdsManager through a real
// LocalPublisher down to a fake screen that stays open until the test closes it. Build wires the
// chain, and a request then travels from manager to publisher to screen. The screen keeps the
// closing callback, and CloseRewarded or CloseInterstitial sends the result back up the same way,
// where a reward lands in granted and events land in a log file that Logged reads back. Time is
// the fixture's clock field, so intervals pass without waiting. Build must run before anything
// touches ads or publisher.
struct FakeScreen : AdScreen {
  int banners = 0;
  std::vector<std::string> shown;  // placements, in order
  std::function<void()> interstitialClosed;
  std::function<void(bool)> rewardedClosed;

  void ShowBanner() override { ++banners; }
  void ShowInterstitial(const std::string& placement, std::function<void()> closed) override {
    shown.push_back(placement);
    interstitialClosed = std::move(closed);
  }
  void ShowRewarded(const std::string& placement, std::function<void(bool)> closed) override {
    shown.push_back(placement);
    rewardedClosed = std::move(closed);
  }
  // A stored callback is what marks an advertisement as open, so showing one and never closing it
  // keeps the screen busy for later requests.
  bool IsShowing() const override { return interstitialClosed || rewardedClosed; }
  // The callback is taken out before it runs, so IsShowing is already false inside it and a new
  // advertisement may be opened from there. Calling this with nothing open throws
  // std::bad_function_call, hence the fatal check on shown before closing in the first test.
  void CloseRewarded(bool watched) { std::exchange(rewardedClosed, nullptr)(watched); }
  void CloseInterstitial() { std::exchange(interstitialClosed, nullptr)(); }
};

// Members are destroyed in reverse order: the scene with the manager goes before the publisher it
// points to, and the publisher before the screen, the log and the directory.
struct Ads : ::testing::Test {
  test::TempDir dir;
  double clock = 0;
  std::shared_ptr<EventLog> log = std::make_shared<EventLog>(dir / "events.log");
  FakeScreen screen;
  std::unique_ptr<LocalPublisher> publisher;
  engine::Scene scene{1};
  IxoAdsManager* ads = nullptr;
  // What each place granted, in order.
  std::vector<std::string> granted;

  void Build(RemoteGameConfig config = {}) {
    log->SetEchoToConsole(false);
    // The lambda reads clock at the moment of the call, so a test moves time by assigning the
    // field after Build.
    publisher = std::make_unique<LocalPublisher>(
        log, config, [this] { return clock; }, 0);
    publisher->SetAdScreen(&screen);
    scene.MakeCurrent();
    ads = scene.CreateObject("Ads")->AddComponent<IxoAdsManager>();
    ads->publisher = publisher.get();
    for (RewardedPlace p : {RewardedPlace::MoneyMult, RewardedPlace::Revive,
                            RewardedPlace::UpgradeAttack, RewardedPlace::UpgradeHealth}) {
      // The place is captured by value because p changes with the loop; the name is written when
      // the reward runs, so granted shows which callback fired.
      ads->SetReward(p, [this, p] { granted.emplace_back(IxoAdsManager::PlaceName(p)); });
    }
    ads->ProcessRewardedPU = [this] { granted.emplace_back("PowerUp"); };
  }
  // The log's events of one kind, each as "placement reason-or-result".
  std::vector<engine::Json> Logged(const std::string& event) {
    // A missing log file reads as empty text and gives an empty result, so callers check for
    // entries before using back() or an index.
    std::vector<engine::Json> out;
    std::istringstream lines(engine::ReadWholeFile(dir / "events.log").value_or(""));
    for (std::string line; std::getline(lines, line);) {
      engine::Json e = engine::Json::parse(line);
      if (e.value("event", "") == event) out.push_back(e);
    }
    return out;
  }
};

TEST_F(Ads, EachPlaceShowsItsPlacementAndGrantsOnlyItsRewardWhenWatched) {
  Build();
  struct Case {
    RewardedPlace place;
    const char* placement;
    const char* reward;
  };
  // The placement can't be derived from the place's name: Revive goes out as
  // ad_rewarded_steal_item.
  const Case cases[] = {
      {RewardedPlace::MoneyMult, "ad_rewarded_money_mult", "MoneyMult"},
      {RewardedPlace::Revive, "ad_rewarded_steal_item", "Revive"},
      {RewardedPlace::UpgradeAttack, "ad_rewarded_upgrade_attack", "UpgradeAttack"},
      {RewardedPlace::UpgradeHealth, "ad_rewarded_upgrade_health", "UpgradeHealth"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.placement);
    granted.clear();
    screen.shown.clear();
    ASSERT_TRUE(ads->isRewardedAvailable(c.place));
    // The availability check itself selects the placement, before anything is shown.
    EXPECT_EQ(ads->currentRvPlacement, c.placement);
    ads->ShowRewarded(c.place);
    ASSERT_EQ(screen.shown, std::vector<std::string>{c.placement});
    EXPECT_TRUE(granted.empty()) << "granted before the advertisement closed";
    screen.CloseRewarded(true);
    EXPECT_EQ(granted, std::vector<std::string>{c.reward});
  }
  // The log keeps growing over the loop although granted and shown are cleared, so four watched
  // advertisements leave four results.
  ASSERT_EQ(Logged("rewarded_result").size(), 4u);
  EXPECT_TRUE(Logged("rewarded_result").back()["watched"].get<bool>());
}

TEST_F(Ads, ClosedEarlyGrantsNothingAndIsLogged) {
  Build();
  ads->ShowRewarded(RewardedPlace::Revive);
  screen.CloseRewarded(false);
  ads->ShowRewardedPU();
  screen.CloseRewarded(false);
  EXPECT_TRUE(granted.empty());
  const auto results = Logged("rewarded_result");
  ASSERT_EQ(results.size(), 2u);
  EXPECT_FALSE(results[0]["watched"].get<bool>());
  EXPECT_EQ(results[1]["placement"], "ad_rewarded_power_up");
}

TEST_F(Ads, APowerUpAdvertisementGivesThePowerUpWhateverPlaceWasLastAskedFor) {
  Build();
  // This check leaves MoneyMult as the current placement; the power-up shown next must not pick up
  // that reward.
  ASSERT_TRUE(ads->isRewardedAvailable(RewardedPlace::MoneyMult));
  ads->ShowRewardedPU();
  EXPECT_EQ(screen.shown, std::vector<std::string>{"ad_rewarded_power_up"});
  screen.CloseRewarded(true);
  EXPECT_EQ(granted, std::vector<std::string>{"PowerUp"});
}

TEST_F(Ads, TheRewardFollowsThePlaceShownNotALaterAvailabilityCheck) {
  Build();
  ads->ShowRewarded(RewardedPlace::Revive);
  // Another button asks while the advertisement is up: nothing can be shown over it.
  EXPECT_FALSE(ads->isRewardedAvailable(RewardedPlace::MoneyMult));
  screen.CloseRewarded(true);
  EXPECT_EQ(granted, std::vector<std::string>{"Revive"});
}

// Two passes: first a working screen with ads_enabled at 0, then advertisements enabled with the
// screen taken away. The logged reason must tell the two apart.
TEST_F(Ads, SwitchedOffOrWithoutAScreenNothingIsAvailableOrShown) {
  for (const bool switchedOff : {true, false}) {
    SCOPED_TRACE(switchedOff ? "switched off" : "no screen");
    RemoteGameConfig config;
    config.ads_enabled = switchedOff ? 0 : 1;
    // With no level to wait for, the level limit can't be what holds the interstitial back.
    config.interstitial_first_level = 0;
    Build(config);
    if (!switchedOff) publisher->SetAdScreen(nullptr);
    EXPECT_FALSE(ads->isRewardedAvailable(RewardedPlace::Revive));
    // Called even though the check said no: showing must refuse by itself, without relying on the
    // caller to ask first.
    ads->ShowRewarded(RewardedPlace::Revive);
    ads->ShowInterstitial();
    ads->ShowBanner();
    EXPECT_TRUE(screen.shown.empty());
    EXPECT_EQ(screen.banners, 0);
    EXPECT_TRUE(granted.empty());
    const auto checks = Logged("rewarded_available");
    ASSERT_FALSE(checks.empty());
    EXPECT_FALSE(checks.back()["available"].get<bool>());
    EXPECT_EQ(checks.back()["reason"],
              switchedOff ? "advertisements are switched off" : "nothing to show it on");
    EXPECT_FALSE(Logged("interstitial_skipped").empty());
    // Otherwise the first pass's interstitial_skipped entry would satisfy the second pass's check.
    std::filesystem::remove(dir / "events.log");
  }
}

TEST_F(Ads, AnInterstitialComesAtMostOncePerIntervalAndNotBeforeItsLevel) {
  RemoteGameConfig config;  // 60 s, from level 3
  Build(config);
  struct Step {
    int level;  // the level just played
    double at;  // [Units: s] on the publisher's clock
    bool shown;
  };
  // The interval counts from the last one shown, not from the last attempt: 159 is 59 s after 100
  // and is refused, 161 is 61 s after and passes, and 200 is again just 39 s after 161. At 80 more
  // than 60 s have gone by since zero, so there the level alone decides.
  const Step steps[] = {
      {1, 10, false},   // before level 3
      {2, 80, false},   // still before level 3
      {3, 100, true},   // the first one
      {4, 130, false},  // 30 s after it
      {5, 159, false},  // 59 s after it
      {6, 161, true},   // 61 s after it
      {7, 200, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE("level " + std::to_string(s.level));
    publisher->LevelCompleted(s.level, 0);
    clock = s.at;
    screen.shown.clear();
    ads->ShowInterstitial();
    EXPECT_EQ(screen.shown.size(), s.shown ? 1u : 0u);
    if (s.shown) {
      EXPECT_EQ(screen.shown[0], "ad_interstitial_general");
      // Left open, it would keep the fake screen busy for the steps that follow.
      screen.CloseInterstitial();
    }
  }
  EXPECT_EQ(Logged("interstitial_shown").size(), 2u);
  EXPECT_EQ(Logged("interstitial_closed").size(), 2u);
  const auto skipped = Logged("interstitial_skipped");
  // Seven steps, two shown, so five skipped. Shown steps leave no entry here, which makes index 2
  // the attempt at 130, 30 s after the one at 100.
  ASSERT_EQ(skipped.size(), 5u);
  EXPECT_EQ(skipped[0]["reason"], "level 1 is before level 3");
  EXPECT_EQ(skipped[2]["reason"], "the last one was 30 s ago");
}

}  // namespace
