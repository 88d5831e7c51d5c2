// How a gesture ends an aim, through the real pointer path (engine::Input, the UiSystem, the tap
// area) in the shipped game scene: the pulling finger's release shoots, a cancelled gesture or a
// release near the pull's origin drops the aim, and other fingers coming and going change
// neither.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"
#include "game/camera/game_camera.h"
#include "game/content/game_scene.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"
#include "game/slingshot/game_input.h"
#include "game/slingshot/slingshot.h"
#include "game/slingshot/trajectory_prediction.h"
#include "local_services.h"
#include "support/temp_dir.h"

using namespace game;
using engine::PointerEvent;
using engine::Vec2;
using engine::Vec3;
using Phase = PointerEvent::Phase;

namespace {

const std::filesystem::path kAssets = STICKFLING_ASSETS_DIR;
constexpr double kFrame = 1.0 / 60.0;
// A point of the play area away from the panels at the top [Units: px].
const Vec2 kPress{270, 420};
const Vec2 kFullishPull{0, -300};  // 3 finger units straight back

struct AimGesture : ::testing::Test {
  test::TempDir dir;
  std::shared_ptr<EventLog> log = std::make_shared<EventLog>(dir / "events.log");
  std::unique_ptr<engine::Scene> scene;
  std::unique_ptr<engine::Loop> loop;
  engine::Input* input = nullptr;
  GameData* hub = nullptr;
  GameInput* finger = nullptr;

  void SetUp() override {
    std::string error;
    RemoteGameConfig remote = *LoadRemoteGameConfig(kAssets / "remote_config.json", &error);
    remote.meta_enabled = 0;
    test::InstallLocalServices(dir.path(), log, remote, [] { return 100.0; });
    scene = std::make_unique<engine::Scene>(3);
    scene->MakeCurrent();
    loop = std::make_unique<engine::Loop>(*scene);
    input = scene->AddSystem<engine::Input>();
    scene->AddSystem<engine::UiSystem>(*scene)->SetScreenSize({540, 960});
    auto parts = BuildGameScene(*scene, {kAssets});
    hub = parts.data;
    finger = scene->FindObjectOfType<GameInput>(true);
    ASSERT_NE(finger, nullptr);
    ASSERT_TRUE(UntilLoaded());
  }
  void TearDown() override {
    scene.reset();
    test::UninstallServices(dir.path());
    std::filesystem::remove_all(dir / "data");
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop->RunFrame(kFrame);
  }
  bool UntilLoaded() {
    for (int i = 0; i < 60 * 10; ++i) {
      if (Sling() && Sling()->HasObjectConnected()) return true;
      Frames(1);
    }
    return false;
  }
  void Push(Phase phase, int id, Vec2 at) { input->Push({phase, id, at}); }
  Slingshot* Sling() const {
    LevelData* level = hub->LevelData();
    return level ? level->PlayerSlingshot() : nullptr;
  }
  engine::GameObject* Seated() const { return Sling()->ConnectedObject.get(); }
  ObjectTrajectoryPrediction* Preview() const { return ObjectTrajectoryPrediction::Instance(); }
  // Finger `id` presses the tap area and pulls by `pull`, held long enough for the preview.
  void PressAndPull(int id, Vec2 pull) {
    Push(Phase::Down, id, kPress);
    Frames(2);
    Push(Phase::Move, id, kPress + pull);
    Frames(30);
    ASSERT_TRUE(finger->isControlling);
    ASSERT_TRUE(Preview()->CurrentTrajectoryMark) << "the aim shows its landing mark";
  }
  float PocketFromRest() const {
    return glm::length(Sling()->pushPart->transform().localPosition() - Sling()->defaultPos);
  }
  // The aim is gone without a shot and the same stickman waits for the next one.
  void ExpectDropped(engine::GameObject* seated) {
    EXPECT_FALSE(finger->isControlling);
    EXPECT_EQ(finger->moveVector, Vec3(0));
    EXPECT_EQ(Sling()->shootedCount, 0) << "nothing was launched";
    EXPECT_EQ(Seated(), seated) << "the stickman stays seated";
    EXPECT_FALSE(Sling()->isAiming);
    EXPECT_FALSE(Preview()->isDrawing);
    EXPECT_FALSE(Preview()->CurrentTrajectoryMark) << "the landing mark goes with the preview";
    EXPECT_EQ(hub->GainSuperHitValue, 0);
  }
  // The next aim with the stickman still seated shoots it.
  void ExpectTheNextAimShoots(int id) {
    PressAndPull(id, kFullishPull);
    Push(Phase::Up, id, kPress + kFullishPull);
    Frames(1);
    EXPECT_EQ(Sling()->shootedCount, 1);
    EXPECT_FALSE(finger->isControlling);
  }
};

struct DroppedCase {
  const char* name;
  // What ends the pull after PressAndPull(1, kFullishPull).
  void (*end)(AimGesture&);
};

const DroppedCase kDropped[] = {
    {"window lost focus; the finger lifted while it was away",
     [](AimGesture& t) {
       t.input->CancelAll();
       t.Frames(20);  // the window comes back; the mapping forgot the finger, so no Up follows
     }},
    {"touch cancelled or the pointer left the window",
     [](AimGesture& t) { t.Push(Phase::Cancel, 1, kPress + kFullishPull); }},
    {"dragged back near the press and let go",
     [](AimGesture& t) {
       t.Push(Phase::Move, 1, kPress + Vec2(20, -25));
       t.Frames(5);
       t.Push(Phase::Up, 1, kPress + Vec2(20, -25));
     }},
    {"let go right where it pressed", [](AimGesture& t) { t.Push(Phase::Up, 1, kPress); }},
};

TEST_F(AimGesture, ACancelledGestureOrAReleaseNearTheOriginDropsTheAim) {
  for (const DroppedCase& c : kDropped) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    engine::GameObject* seated = Seated();
    PressAndPull(1, kFullishPull);
    EXPECT_GT(PocketFromRest(), 1) << "pulled back";
    c.end(*this);
    Frames(2);
    ExpectDropped(seated);
    Frames(60);
    EXPECT_LT(PocketFromRest(), 0.05f) << "the pocket is back at rest, not flung past it";
    EXPECT_LT(glm::distance(seated->transform().position(), Sling()->SeatPosition()), 0.05f);
    EXPECT_EQ(Seated(), seated);
    EXPECT_EQ(Sling()->shootedCount, 0) << "nothing fired later either";
    ExpectTheNextAimShoots(1);
  }
}

TEST_F(AimGesture, TheArcShowsOnlyWhereALetGoShootsAndJustOutsideTheRadiusItDoes) {
  PressAndPull(1, kFullishPull);
  const float px = GameInput::kCancelRadius / finger->inputControlValueModifier;
  // Back inside the radius: the arc and its mark go while the aim goes on.
  Push(Phase::Move, 1, kPress + Vec2(0, -(px - 10)));
  Frames(3);
  EXPECT_TRUE(finger->isControlling);
  EXPECT_FALSE(Preview()->isDrawing);
  EXPECT_FALSE(Preview()->CurrentTrajectoryMark);
  Push(Phase::Move, 1, kPress + Vec2(0, -(px + 5)));
  Frames(3);
  EXPECT_TRUE(Preview()->isDrawing);
  EXPECT_TRUE(Preview()->CurrentTrajectoryMark);
  Push(Phase::Up, 1, kPress + Vec2(0, -(px + 5)));
  Frames(1);
  EXPECT_EQ(Sling()->shootedCount, 1);
}

TEST_F(AimGesture, ASecondFingerComingAndGoingLeavesThePullToTheFirst) {
  PressAndPull(1, kFullishPull);
  const Vec3 pull = finger->MoveFingerValue();
  // A second finger lands on the play area, wanders and lifts.
  Push(Phase::Down, 2, {100, 700});
  Frames(3);
  Push(Phase::Move, 2, {400, 100});
  Frames(10);
  EXPECT_EQ(finger->MoveFingerValue(), pull) << "the pull follows the finger that pressed";
  Push(Phase::Up, 2, {400, 100});
  Frames(3);
  EXPECT_TRUE(finger->isControlling) << "the other finger's release is not a shot";
  EXPECT_EQ(Sling()->shootedCount, 0);
  // Then the pulling finger lets go: it shoots, and nothing is left drawn.
  Push(Phase::Up, 1, kPress + kFullishPull);
  Frames(1);
  EXPECT_EQ(Sling()->shootedCount, 1);
  EXPECT_FALSE(finger->isControlling);
  EXPECT_FALSE(Preview()->isDrawing);
}

TEST_F(AimGesture, ThePullingFingerShootsWhileAnotherStaysDownAndThatOneAimsNothing) {
  PressAndPull(1, kFullishPull);
  Push(Phase::Down, 2, {100, 700});
  Frames(2);
  Push(Phase::Up, 1, kPress + kFullishPull);
  Frames(1);
  EXPECT_EQ(Sling()->shootedCount, 1);
  // The next stickman sits down under the resting finger: no aim starts without a press.
  ASSERT_TRUE(UntilLoaded());
  Frames(30);
  EXPECT_FALSE(finger->isControlling);
  Push(Phase::Up, 2, {100, 700});
  Frames(2);
  EXPECT_EQ(Sling()->shootedCount, 1);
  EXPECT_FALSE(Sling()->isAiming);
}

struct EarlyPressCase {
  const char* name;
  // What the early press does while the slingshot is still empty.
  void (*meanwhile)(AimGesture&);
  bool aims;  // it takes the stickman once seated
};

const EarlyPressCase kEarly[] = {
    {"held still", [](AimGesture&) {}, true},
    {"held and dragged", [](AimGesture& t) { t.Push(Phase::Move, 1, kPress + Vec2(40, -150)); },
     true},
    {"lifted before the stickman sits",
     [](AimGesture& t) {
       t.Push(Phase::Up, 1, kPress);
       t.Frames(1);
     },
     false},
    {"cancelled before the stickman sits",
     [](AimGesture& t) {
       t.Push(Phase::Cancel, 1, kPress);
       t.Frames(1);
     },
     false},
};

TEST_F(AimGesture, APressBeforeTheStickmanSitsTakesItOnceSeatedIfStillHeld) {
  for (const EarlyPressCase& c : kEarly) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // A shot empties the slingshot; the next press comes before the next stickman sits.
    PressAndPull(1, kFullishPull);
    Push(Phase::Up, 1, kPress + kFullishPull);
    Frames(1);
    ASSERT_EQ(Sling()->shootedCount, 1);
    ASSERT_FALSE(Sling()->HasObjectConnected());
    Push(Phase::Down, 1, kPress);
    Frames(2);
    EXPECT_FALSE(finger->isControlling) << "nothing to aim yet";
    c.meanwhile(*this);
    Frames(2);
    ASSERT_FALSE(Sling()->HasObjectConnected()) << "the test needs the press to come early";
    ASSERT_TRUE(UntilLoaded());
    Frames(2);
    EXPECT_EQ(finger->isControlling, c.aims);
    EXPECT_EQ(Sling()->isAiming, c.aims);
    if (!c.aims) {
      EXPECT_FALSE(Preview()->isDrawing);
      // A fresh press aims as usual.
      PressAndPull(2, kFullishPull);
      Push(Phase::Up, 2, kPress + kFullishPull);
      Frames(1);
      EXPECT_EQ(Sling()->shootedCount, 2);
      continue;
    }
    // The pull starts where the finger is now, not where it pressed.
    const engine::Pointer held = *input->primary();
    EXPECT_EQ(finger->fingerStartPosition, Vec3(held.position.x, 0, held.position.y));
    Push(Phase::Move, 1, held.position + kFullishPull);
    Frames(30);
    EXPECT_TRUE(Preview()->isDrawing) << "the arc shows for the early press";
    Push(Phase::Up, 1, held.position + kFullishPull);
    Frames(1);
    EXPECT_EQ(Sling()->shootedCount, 2) << "its release shoots";
    EXPECT_FALSE(finger->isControlling);
  }
}

TEST_F(AimGesture, AStickmanLostFromTheSeatMidAimDoesNotLockTheNextAimOut) {
  PressAndPull(1, kFullishPull);
  scene->Destroy(Seated());
  Frames(2);
  Push(Phase::Up, 1, kPress + kFullishPull);
  Frames(1);
  EXPECT_FALSE(finger->isControlling);
  ASSERT_TRUE(UntilLoaded());
  ExpectTheNextAimShoots(1);
}

// [Units: degrees] The view's direction seen from above.
float Heading(const engine::Quat& q) {
  const Vec3 f = q * engine::vec3::forward;
  return glm::degrees(std::atan2(f.x, f.z));
}

struct SidewaysCase {
  Vec2 pull;  // [Units: px]
};

TEST_F(AimGesture, AFullSidewaysPullTurnsTheViewALittleAndKeepsTheSlingshotInView) {
  const SidewaysCase cases[] = {{{700, 0}}, {{-700, 0}}, {{700, -700}}, {{-700, -700}}};
  for (const SidewaysCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.pull.x) + ", " + std::to_string(c.pull.y));
    TearDown();
    SetUp();
    auto* camera = scene->FindObjectOfType<GameCamera>();
    auto* lens = camera->GetComponent<engine::Camera>();
    ASSERT_NE(lens, nullptr);
    Frames(120);
    Push(Phase::Down, 1, kPress);
    Frames(30);
    const engine::Quat before = camera->transform().rotation();
    Push(Phase::Move, 1, kPress + c.pull);
    float turned = 0;
    for (int i = 0; i < 90; ++i) {
      Frames(1);
      turned =
          std::max(turned, std::fabs(Heading(camera->transform().rotation()) - Heading(before)));
      const Vec3 s = lens->WorldToScreenPoint(Sling()->transform().position());
      ASSERT_GT(s.z, 0);
      ASSERT_GT(s.x, 0.1f * lens->pixelSize.x) << "frame " << i;
      ASSERT_LT(s.x, 0.9f * lens->pixelSize.x) << "frame " << i;
      ASSERT_GT(s.y, 0.05f * lens->pixelSize.y) << "frame " << i;
    }
    EXPECT_LT(turned, 30) << "degrees to the side";
  }
}

}  // namespace
