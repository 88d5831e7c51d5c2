/*
 * Checks the time stamp helpers, the services facade and the local publisher behind it, with no
 * real clock, browser or network. The fixture feeds the facade two hand-moved clocks, a list that
 * catches opened addresses and an event log in a temporary folder. Tests move a clock or fire an
 * event, then read back a timer, the list or the log's JSON lines. The facade and the publisher
 * run on separate clocks, so moving one leaves the other where it was.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "game/services/local_analytics.h"
#include "game/services/local_publisher.h"
#include "game/services/s_utils.h"
#include "game/services/velmor_imp.h"
#include "local_services.h"
#include "support/temp_dir.h"

using namespace game;

namespace {

TEST(SUtils, TimeStampsUseOneFixedFormat) {
  struct Case {
    double seconds;
    const char* text;
  };
  const Case cases[] = {
      {63912345678.25, "63912345678.250"}, {0, "0.000"}, {1.0005, "1.001"}, {-2.5, "-2.500"}};
  for (const Case& c : cases) {
    EXPECT_EQ(SUtils::FormatSeconds(c.seconds), c.text);
    // Three decimals survive in the text, so the way back is held to a millisecond and not to
    // equality.
    EXPECT_NEAR(SUtils::ParseSeconds(c.text).value(), c.seconds, 1e-3);
  }
  // A number needs digits on both sides of its point and must fill the whole string; a leading
  // space or a trailing letter refuses it.
  for (const char* bad : {"", "abc", "1,5", "1.", ".5", "1.5x", " 1"}) {
    EXPECT_FALSE(SUtils::ParseSeconds(bad)) << bad;
  }
  EXPECT_EQ(SUtils::ParseSeconds("42").value(), 42.0);
}

TEST(SUtils, SecondsCountFromYearOne) {
  // 1970-01-01 00:00 UTC is 62135596800 s after 0001-01-01, shifted by the local offset.
  double s = SUtils::GetSeconds(std::chrono::system_clock::time_point{});
  // Local time is at most 14 hours away from UTC, so the check holds in whatever zone the machine
  // is set to.
  EXPECT_NEAR(s, 62135596800.0, 14 * 3600.0);
}

struct FacadeTest : ::testing::Test {
  // Declared before the log, whose path is built from it: members are initialized in this order.
  test::TempDir dir;
  double clock = 63900000000.0;
  std::shared_ptr<EventLog> log = std::make_shared<EventLog>(dir / "events.log");
  std::shared_ptr<LocalAnalytics> analytics = std::make_shared<LocalAnalytics>(log);
  double publisherClock = 0;
  // The clock is read through the fixture at each call, so a test can pass the 0.5 s start-up
  // delay after the publisher is built.
  std::shared_ptr<LocalPublisher> publisher = std::make_shared<LocalPublisher>(
      log, RemoteGameConfig{}, [this] { return publisherClock; }, 0.5);
  std::vector<std::string> opened;

  ServicesConfig Config() {
    ServicesConfig c;
    c.dataFolder = engine::DataFolder(dir.path());
    c.analytics = analytics;
    c.publisher = publisher;
    c.now = [this] { return clock; };
    c.openUrl = [this](const std::string& u) { opened.push_back(u); };
    return c;
  }
  void SetUp() override { log->SetEchoToConsole(false); }
  void TearDown() override { test::UninstallServices(dir.path()); }

  // Reads the file afresh at each call, one JSON object per line; a malformed line throws and
  // fails the test.
  std::vector<nlohmann::json> LogLines() {
    std::vector<nlohmann::json> out;
    std::ifstream in(dir / "events.log");
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
};

TEST_F(FacadeTest, TimersReadZeroOnAFreshInstall) {
  VelmorImp v(Config());
  EXPECT_EQ(v.GetRoundSeconds(), 0);
  EXPECT_EQ(v.GetGamePlayInSeconds(), 0.0f);
  EXPECT_EQ(v.GetSecondsToReward(), 0);
}

TEST_F(FacadeTest, RewardCountdownRunsFromTwoHoursToOverdue) {
  VelmorImp v(Config());
  v.NotifyRewardReceived();
  EXPECT_EQ(v.GetSecondsToReward(), 7200);
  clock += 0.4;
  EXPECT_EQ(v.GetSecondsToReward(), 7199);  // truncated toward zero
  clock += 7199.6;
  // 0.4 + 7199.6 uses up the 7200 s; truncation also absorbs a tiny rounding error on either side
  // of zero.
  EXPECT_EQ(v.GetSecondsToReward(), 0);
  clock += 100.5;
  // 100.5 s overdue gives -100, where rounding down would give -101.
  EXPECT_EQ(v.GetSecondsToReward(), -100);
}

TEST_F(FacadeTest, RoundAndGameTimersMeasureFromTheirStamp) {
  VelmorImp v(Config());
  v.StartRoundTimeStamp();
  v.StartGameTimer();
  clock += 61.75;
  EXPECT_EQ(v.GetRoundSeconds(), 61);
  EXPECT_NEAR(v.GetGamePlayInSeconds(), 61.75f, 1e-2f);
  // A stamp that is not a number reads as 0.
  v.SavePrefData(VelmorImp::roundTimer, std::string("yesterday"));
  EXPECT_EQ(v.GetRoundSeconds(), 0);
}

TEST_F(FacadeTest, CreatorHandsOutOneFacadeInitializedOnce) {
  VelmorImp::Install(Config());
  VelmorImp& a = CREATOR::GetVelmor();
  VelmorImp& b = CREATOR::GetVelmor();
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(analytics->initializeCount(), 1);
}

TEST_F(FacadeTest, EventsReachBothServicesAndTheLog) {
  VelmorImp v(Config());
  publisherClock = 1.0;  // initialized
  v.FireRoundStartEvent(3, 5);
  v.FireSingleEvent("super_hit");
  v.FireSingleEvent("resurrection", 2);
  auto lines = LogLines();
  // An assert, since the indexes below need all seven lines: 0 is the initialization, 1 and 2 the
  // round start, 3 and 4 the super hit, 5 and 6 the resurrection with its value.
  ASSERT_EQ(lines.size(), 7u);  // initialize, then two per event
  EXPECT_EQ(lines[1]["event"], "progression");
  EXPECT_EQ(lines[1]["status"], "Start");
  EXPECT_EQ(lines[1]["first"], "3");
  EXPECT_EQ(lines[1]["second"], "5");
  EXPECT_EQ(lines[2]["event"], "level_started");
  EXPECT_EQ(lines[2]["delivered"], true);
  EXPECT_EQ(lines[6]["value"], 2.0);
}

TEST_F(FacadeTest, PublisherDropsEventsUntilItIsInitialized) {
  EXPECT_FALSE(publisher->IsInitialized());
  publisher->LevelStarted(1);
  publisherClock = 0.5;
  EXPECT_TRUE(publisher->IsInitialized());
  publisher->LevelStarted(1);
  auto lines = LogLines();
  // No facade is built here, so the log holds just the two calls: the early one is logged as
  // undelivered and isn't sent again later.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["delivered"], false);
  EXPECT_EQ(lines[1]["delivered"], true);
}

TEST_F(FacadeTest, OnlyHttpsAddressesFromTheDeploymentAreOpened) {
  struct Case {
    const char* url;
    bool opens;
  };
  const Case cases[] = {{"https://store.example/app", true},
                        {"http://store.example/app", false},
                        {"file:///etc/passwd", false},
                        {"https://x.example/a b", false},
                        {"", false}};
  for (const Case& c : cases) {
    // The list belongs to the fixture and outlives each case's facade, so an address opened
    // earlier would be counted again.
    opened.clear();
    auto config = Config();
    config.deployment.rateUrl = c.url;
    VelmorImp v(std::move(config));
    v.NavigateToStorePage();
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
  }
}

TEST_F(FacadeTest, DailyRewardIsNotImplemented) {
  VelmorImp v(Config());
  EXPECT_THROW(v.ProcessDailyReward(), std::logic_error);
}

}  // namespace
