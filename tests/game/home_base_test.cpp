// Home bases: the counter's pop, and the spine's steal over the shipped game scene.
#include "game/core/home_base.h"

#include <gtest/gtest.h>

#include "engine/render/renderers.h"
#include "game/content/game_scene.h"
#include "game/content/level_parts.h"
#include "game/core/home_base_text.h"
#include "game/level/game_core.h"
#include "game/props/food.h"
#include "game/services/local_publisher.h"
#include "local_services.h"
#include "small_level.h"

using namespace game;

namespace {

// The counter of a player's base, built alone in a small level with no deliveries: the tests call
// UpdateText themselves and read the scale frame by frame.
struct Counter : test::SmallLevel {
  HomeBase* base = nullptr;
  HomeBaseText* text = nullptr;
  void SetUp() override {
    // The base fixture goes first because it makes the scene and the root used below.
    SmallLevel::SetUp();
    engine::Scene::ConstructionScope build(*scene);
    engine::GameObject* point = scene->CreateObject("PlayerBase", root);
    base = BuildHomeBase(*scene, point, scene->CreateObject("FinishCam", point), true);
    text = base->text.get();
  }
  float Scale() const { return text->textTransform->transform().localScale().x; }
  // Each sample is taken after its frame, so the first one is already one step into the pop.
  std::vector<float> Record(int frames) {
    std::vector<float> out;
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      out.push_back(Scale());
    }
    return out;
  }
};

TEST_F(Counter, TwoDeliveriesWithinHalfASecondRestartThePopWithoutStacking) {
  Frames(1);
  base->UpdateText("1");
  const std::vector<float> first = Record(12);  // 0.2 s of the first pop
  base->UpdateText("2");
  EXPECT_EQ(text->text->text, "2");
  // Forty frames outlast the half-second pop, so the record covers the whole second pop and its
  // rest.
  const std::vector<float> second = Record(40);
  // A restarted pop repeats the first twelve samples exactly. A pop that started from the current
  // scale, or ran beside the old one, would give other values.
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_FLOAT_EQ(second[i], first[i]) << i;
  float peak = 0;
  for (float s : second) peak = std::max(peak, s);
  float curvePeak = 0;
  for (int i = 0; i <= 100; ++i)
    curvePeak = std::max(curvePeak, text->popCurve.Evaluate(i / 100.0f));
  // The curve's peak is only sampled at 101 points, and the small tolerance covers a frame that
  // falls between two of them.
  EXPECT_LE(peak, text->scaleOnCount * curvePeak + 1e-4f);
  EXPECT_FALSE(text->IsPopping());
  // The text rests at the curve's end value times the pop size, whatever that end value is.
  EXPECT_FLOAT_EQ(Scale(), text->scaleOnCount * text->popCurve.Evaluate(1));
}

TEST_F(Counter, EndTextPopsWithTheFinishSizeAndCurve) {
  hub->IsPlaying = false;
  base->UpdateText(hub->PlayerWinText);
  Frames(1);
  // One frame of 1/60 s in a pop of 0.5 s is 1/30 of the curve.
  EXPECT_FLOAT_EQ(Scale(), text->scaleOnFinish * text->popFinalCurveNM.Evaluate(1 / 30.0f));
  Frames(40);
  EXPECT_FLOAT_EQ(Scale(), text->scaleOnFinish * text->popFinalCurveNM.Evaluate(1));
}

TEST_F(Counter, TurnsTowardsTheCameraGraduallyAndStaysUpright) {
  engine::GameObject* cam = scene->CreateObject("Camera");
  // The camera stands well above the text, so a text that simply looked at it would tilt about x.
  // Only the yaw may follow.
  cam->transform().SetPosition({30, 20, 0});
  text->camTransform = cam;
  Frames(2);
  const float yawAfterTwo = text->transform().eulerAngles().y;
  Frames(120);
  const engine::Vec3 e = text->transform().eulerAngles();
  // Facing the camera: the text's -z (its readable side) points to the camera, at yaw 270.
  EXPECT_NEAR(std::fmod(e.y + 360, 360), 270, 0.5f);
  EXPECT_NEAR(std::abs(e.x), 0, 1e-3f);
  EXPECT_GT(std::abs(std::fmod(yawAfterTwo + 360, 360) - 270), 30);  // not at once
}

// The steal, over the shipped scene: deliveries go through the real portal and bases.
struct Steal : ::testing::Test {
  test::TempDir dir;
  std::unique_ptr<engine::Scene> scene;
  std::unique_ptr<engine::Loop> loop;
  GameData* hub = nullptr;
  GameCore* core = nullptr;

  void Build(int needToWin) {
    std::string error;
    RemoteGameConfig remote = *LoadRemoteGameConfig(
        std::filesystem::path(STICKFLING_ASSETS_DIR) / "remote_config.json", &error);
    remote.meta_enabled = 0;
    auto list = engine::Json::parse(remote.levels_config);
    // Every record gets the same need, so the number of deliveries to a win does not depend on the
    // level.
    for (auto& r : list["levelSettings"]) r["need_items_to_win"] = needToWin;
    remote.levels_config = list.dump();
    auto log = std::make_shared<EventLog>(dir / "events.log");
    test::InstallLocalServices(dir.path(), log, remote, [] { return 0.0; });
    scene = std::make_unique<engine::Scene>(3);
    scene->MakeCurrent();
    loop = std::make_unique<engine::Loop>(*scene);
    auto parts = BuildGameScene(*scene, {STICKFLING_ASSETS_DIR});
    hub = parts.data;
    core = parts.core;
    Frames(60);  // play started and the first item is out of the portal
  }
  void TearDown() override {
    scene.reset();
    test::UninstallServices(dir.path());
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop->RunFrame(1.0 / 60.0);
  }
  LevelData* Level() { return hub->LevelData(); }
  // The current item "delivered" by a team, as the stickman's delivery does it.
  void Deliver(bool isFriend) {
    // A failed assertion leaves only this helper, and the calling test goes on.
    ASSERT_NE(Level()->CurrentFood(), nullptr);
    Level()->CurrentFood()->FinalUnattach();
    core->FoodOnBase(isFriend);
    Frames(50);  // the next item comes out of the portal
  }
  std::string Text(HomeBase* b) { return b->text->text->text; }
};

TEST_F(Steal, FirstItemComesOutOfTheFoodPortal) {
  Build(1);
  Food* food = Level()->CurrentFood();
  ASSERT_NE(food, nullptr);
  // The name's last two characters carry the item's index, which starts at 0.
  EXPECT_EQ(food->gameObject().name().substr(food->gameObject().name().size() - 2), "_0");
  EXPECT_EQ(Level()->AllFood.size(), 1u);
}

// With a need of 2 the score goes 0:1, 1:1, 1:2 and the opponents win. The steal makes it 2:1,
// which reaches the player's need and turns the result round.
TEST_F(Steal, StolenLastItemWinsAtOnceWhenThePlayerWasOneShort) {
  Build(2);
  Deliver(false);
  Deliver(true);
  EXPECT_EQ(Text(Level()->PlayerHomeBase()), "1");
  Deliver(false);
  ASSERT_EQ(hub->WhoWin, WhoWin::Opponent);
  EXPECT_EQ(Text(Level()->OpponentHomeBase()), "2");
  // Kept from before the steal to show that the very same object changes piles and no copy is
  // made.
  engine::GameObject* last = Level()->OpponentHomeBase()->FoodOnBase.back().get();
  ASSERT_NE(last, nullptr);

  core->StealObject();
  EXPECT_EQ(hub->WhoWin, WhoWin::Player);
  EXPECT_FALSE(hub->IsPlaying);
  EXPECT_EQ(hub->PlayerFood, 2);
  EXPECT_EQ(hub->OpponentFood, 1);
  EXPECT_EQ(Level()->OpponentHomeBase()->FoodOnBase.size(), 1u);
  ASSERT_EQ(Level()->PlayerHomeBase()->FoodOnBase.size(), 2u);
  EXPECT_EQ(Level()->PlayerHomeBase()->FoodOnBase.back().get(), last);
  const engine::Vec3 base = Level()->PlayerHomeBasePoint()->position();
  // Only x and z are compared, so the height at which the item lies is left open.
  EXPECT_FLOAT_EQ(last->transform().position().x, base.x);
  EXPECT_FLOAT_EQ(last->transform().position().z, base.z);
  EXPECT_EQ(Text(Level()->OpponentHomeBase()), "1");
  EXPECT_EQ(Text(Level()->PlayerHomeBase()), "2");
  // 130 frames are about 2.2 s, just past the two seconds for which the count stays up.
  Frames(130);
  EXPECT_EQ(Text(Level()->PlayerHomeBase()), hub->PlayerWinText);  // the end text, 2 s on
  EXPECT_TRUE(Level()->PlayerHomeBase()->fireWorks->activeSelf());
}

// The opponents' count drops from 1 to 0, and the counter shows no text instead of "0". The
// player's 0 + 1 also meets the need of 1.
TEST_F(Steal, CounterAfterStealingTheOnlyItemIsEmptyNotZero) {
  Build(1);
  Deliver(false);
  ASSERT_EQ(hub->WhoWin, WhoWin::Opponent);
  core->StealObject();
  EXPECT_EQ(Text(Level()->OpponentHomeBase()), "");
  EXPECT_EQ(hub->OpponentFood, 0);
  EXPECT_EQ(hub->WhoWin, WhoWin::Player);
}

// With an empty pile the steal must neither take the opponents' count below 0 nor raise the
// player's from 1 to 2.
TEST_F(Steal, NothingOnTheOpponentsBaseChangesNothing) {
  Build(1);
  core->FoodOnBase(true);  // a win, nothing on their pile
  core->StealObject();
  EXPECT_EQ(hub->OpponentFood, 0);
  EXPECT_EQ(hub->PlayerFood, 1);
  EXPECT_FALSE(hub->IsPlaying);
}

}  // namespace
