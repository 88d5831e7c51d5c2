// Sliders and toggles through the real pointer path: a press on a slider sets the value under
// the finger, a drag follows it (snapped, clamped), a click flips a toggle.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "ui/ui_fixture.h"

using namespace engine;

namespace {

// A 400-unit-wide slider from x 100 to 500 at y 1000, its handle travelling the whole box.
struct Sliding : test::UiScene {
  Slider* slider = nullptr;
  Image* fill = nullptr;
  RectTransform* handle = nullptr;
  std::vector<float> heard;

  Sliding(float min, float max, bool whole, float step) {
    GameObject* o = Box(root, "Slider", {0, 0}, {100, 980}, {400, 40});
    o->AddComponent<Image>();
    o->AddComponent<Button>();
    slider = o->AddComponent<Slider>();
    slider->minValue = min;
    slider->maxValue = max;
    slider->wholeNumbers = whole;
    slider->step = step;
    fill = FullScreen(o, "Fill")->AddComponent<Image>();
    fill->raycastTarget = false;
    slider->fillImage = fill;
    GameObject* h = Box(o, "Handle", {0, 0.5f}, {0, 0}, {40, 40});
    handle = h->GetComponent<RectTransform>();
    slider->handleRect = handle;
    slider->onValueChanged.Connect([this](float v) { heard.push_back(v); });
    Frame();
  }
  static Vec2 At(float x) { return {x, 1000}; }
};

TEST(UiSlider, APressSetsTheValueUnderTheFingerAndADragFollowsItWhereverItGoes) {
  Sliding s(0, 10, /*whole=*/false, /*step=*/0);
  s.Down(0, Sliding::At(200));  // a quarter of the way
  s.Frame();
  EXPECT_FLOAT_EQ(s.slider->value(), 2.5f);
  s.Move(0, Sliding::At(400));
  s.Frame();
  EXPECT_FLOAT_EQ(s.slider->value(), 7.5f);
  // Off the box, even off the canvas's widgets: the held slider still follows, clamped.
  s.Move(0, {900, 300});
  s.Frame();
  EXPECT_FLOAT_EQ(s.slider->value(), 10);
  s.Move(0, {-50, 300});
  s.Frame();
  EXPECT_FLOAT_EQ(s.slider->value(), 0);
  s.Up(0, {-50, 300});
  s.Frame();
  // Moves after the release drag nothing.
  s.Move(0, Sliding::At(300));
  s.Frame();
  EXPECT_FLOAT_EQ(s.slider->value(), 0);
  EXPECT_EQ(s.heard, (std::vector<float>{2.5f, 7.5f, 10, 0}));
  // The views follow: the fill's share and the handle's anchors.
  s.slider->SetValue(4);
  EXPECT_FLOAT_EQ(s.fill->fillAmount, 0.4f);
  EXPECT_FLOAT_EQ(s.handle->anchorMin.x, 0.4f);
  EXPECT_FLOAT_EQ(s.handle->anchorMax.x, 0.4f);
}

TEST(UiSlider, ValuesSnapToWholeNumbersOrStepsAndOnlyAChangeIsHeard) {
  struct Case {
    float min, max;
    bool whole;
    float step, set, want;
  };
  const Case cases[] = {
      {-1, 3, true, 0, 0.6f, 1},          // rounds to the nearest whole number
      {-1, 3, true, 0, -0.4f, 0},         //
      {-1, 3, true, 0, 9, 3},             // clamped
      {0.2f, 3, false, 0.05f, 1.01f, 1},  // twenty steps of 0.05 are exactly 1
      {0, 5, false, 0.1f, 2.46f, 2.5f},   //
      {0, 1, false, 0, 0.333f, 0.333f},   // no step: any value
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    Sliding s(c.min, c.max, c.whole, c.step);
    s.slider->SetValue(c.set);
    EXPECT_EQ(s.slider->value(), c.want);
    s.heard.clear();
    s.slider->SetValue(c.set);  // the same value again
    EXPECT_TRUE(s.heard.empty());
    s.slider->SetValueWithoutNotify(c.min);
    EXPECT_TRUE(s.heard.empty());
  }
}

TEST(UiSlider, ANarrowerRangeBringsTheValueInsideAndSaysSo) {
  Sliding s(-1, 10, true, 0);
  s.slider->SetValue(8);
  s.heard.clear();
  s.slider->SetRange(-1, 3);
  EXPECT_EQ(s.slider->value(), 3);
  EXPECT_EQ(s.heard, std::vector<float>{3});
  s.slider->SetRange(-1, -1);  // a single value
  EXPECT_EQ(s.slider->value(), -1);
  EXPECT_FLOAT_EQ(s.slider->normalizedValue(), 0);
}

TEST(UiToggle, AClickFlipsItAndItsMarkShowsOnlyWhileOn) {
  test::UiScene s;
  GameObject* o = s.Box(s.root, "Toggle", {0, 0}, {100, 100}, {200, 100});
  o->AddComponent<Image>();
  o->AddComponent<Button>();
  auto* toggle = o->AddComponent<Toggle>();
  auto* mark = s.FullScreen(o, "Mark")->AddComponent<Image>();
  toggle->checkmark = mark;
  std::vector<bool> heard;
  toggle->onValueChanged.Connect([&](bool on) { heard.push_back(on); });
  s.Frame();
  EXPECT_FALSE(mark->enabled());

  s.Tap({200, 150});
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(mark->enabled());
  s.Tap({200, 150});
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(mark->enabled());
  // A press that leaves the toggle before the release is no click.
  s.Down(0, {200, 150});
  s.Frame();
  s.Up(0, {800, 800});
  s.Frame();
  EXPECT_FALSE(toggle->isOn());
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(mark->enabled());
  toggle->SetIsOn(true);  // no change
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

}  // namespace
