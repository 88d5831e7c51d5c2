// The small animation helpers, headless at 60 frames a second.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "engine/render/renderers.h"
#include "engine/ui/graphic.h"
#include "game/presentation/animation_helper.h"
#include "game/presentation/flash.h"
#include "game/presentation/flash_ui.h"
#include "game/presentation/fps_display.h"
#include "game/presentation/score_text.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using namespace game;

struct Helpers : ::testing::Test {
  // The loop is built over the scene, so the scene has to be declared first.
  engine::Scene scene{3};
  engine::Loop loop{scene};
  void SetUp() override { scene.MakeCurrent(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop.RunFrame(1.0 / 60.0);
  }
  template <class T>
  T* Make(const char* name, Vec3 scale = Vec3(1)) {
    GameObject* o = scene.CreateObject(name);
    // The scale goes on before the component, so the helper finds it in place when it records its
    // starting scale.
    o->transform().SetLocalScale(scale);
    return o->AddComponent<T>();
  }
};

TEST_F(Helpers, AShrinkWaitsThenEndsAtAThousandthAndCanDestroy) {
  auto* a = Make<AnimationHelper>("Piece", Vec3(2));
  a->shrinkDelay = 0.5f;
  // At 60 frames a second the delay is 30 frames and the shrink 60. The checks fall about 25
  // frames in (waiting), 65 (shrinking) and 125 (over), and the end scale is 2 / 1000 = 0.002.
  a->shrinkTimer = 1;
  Frames(1);
  a->ShrinkAnim();
  Frames(25);
  EXPECT_EQ(a->transform().localScale(), Vec3(2)) << "still waiting";
  Frames(40);
  const float mid = a->transform().localScale().x;
  EXPECT_LT(mid, 2);
  EXPECT_GT(mid, 0.002f);
  Frames(60);
  EXPECT_FALSE(a->IsAnimating());
  EXPECT_NEAR(a->transform().localScale().x, 0.002f, 1e-6f);
  EXPECT_NE(scene.Find("Piece"), nullptr) << "kept without destroyOnShrinkFinish";
  a->destroyOnShrinkFinish = true;
  a->shrinkDelay = 0;
  a->ShrinkAnim();
  Frames(70);
  EXPECT_EQ(scene.Find("Piece"), nullptr);
}

TEST_F(Helpers, AnObjectEnabledAtZeroScaleKeepsItsRecordedScale) {
  auto* a = Make<AnimationHelper>("Thing", Vec3(3));
  Frames(1);
  a->gameObject().SetActive(false);
  // Zeroed while inactive, so that enabling the object meets a zero scale; recording that would
  // leave GrowAnim nothing to grow back to.
  a->transform().SetLocalScale(Vec3(0));
  a->gameObject().SetActive(true);
  EXPECT_EQ(a->startScale, Vec3(3));
  a->growDelay = 0;
  a->growTimer = 0.5f;
  a->GrowAnim();
  Frames(40);
  EXPECT_EQ(a->transform().localScale(), Vec3(3)) << "grows back to the recorded scale";
}

TEST_F(Helpers, AScoreTextUpdatedAgainRestartsItsPulse) {
  auto* s = Make<ScoreText>("Score", Vec3(2));
  auto* text = s->gameObject().AddComponent<engine::TextMesh>();
  s->scoreText = text;
  Frames(1);
  s->UpdateText("1");
  EXPECT_EQ(text->text, "1");
  // The pulse starts at 1.2 times the base scale, 2 * 1.2 = 2.4, in the same call that sets the
  // text.
  EXPECT_EQ(s->transform().localScale(), Vec3(2.4f));
  Frames(10);
  EXPECT_LT(s->transform().localScale().x, 2.4f);
  // Called in mid-pulse: were the current scale taken as the new base, repeated updates would make
  // the text grow.
  s->UpdateText("2");
  EXPECT_EQ(s->transform().localScale(), Vec3(2.4f)) << "back at the top of the pulse";
  Frames(20);
  EXPECT_EQ(s->transform().localScale(), Vec3(2)) << "ends exactly at the base scale";
  EXPECT_FALSE(s->IsPulsing());
}

TEST_F(Helpers, TheFrameRateAtASteadySixtyReadsSixty) {
  auto* f = Make<FPSDisplay>("FPS");
  // Nothing assigns this text to the display, which has to find it by itself. A frame of 1/60 s is
  // the 16.7 ms expected below.
  auto* text = f->gameObject().AddComponent<engine::Text>();
  Frames(40);
  EXPECT_EQ(text->text, "60.00 FPS (16.7 ms)");
  EXPECT_NEAR(f->CurrentFPS(), 60, 1e-3f);
  EXPECT_GT(f->FPSAverage(), 0);
  f->ResetMedianAndAverage();
  EXPECT_EQ(f->FPSMedian(), 0);
  EXPECT_EQ(f->FPSAverage(), 0);
}

TEST_F(Helpers, AFlashEndsHiddenAndPlaysAgainWhenShown) {
  GameObject* o = scene.CreateObject("Flash");
  auto* image = o->AddComponent<engine::Image>();
  auto* flash = o->AddComponent<Flash>();
  flash->flash = image;
  auto* button = scene.CreateObject("Button")->AddComponent<FlashUI>();
  button->flash = o;
  // The flash plays without being asked once its object is active, and switches that object off at
  // the end. The button sits on another object, so it still works while the flash is inactive.
  Frames(25);
  EXPECT_FALSE(o->activeSelf());
  EXPECT_EQ(image->color, flash->finishColor);
  button->Flash();
  EXPECT_TRUE(o->activeSelf());
  EXPECT_EQ(image->color, flash->startColor);
  Frames(25);
  EXPECT_FALSE(o->activeSelf());
}

}  // namespace
