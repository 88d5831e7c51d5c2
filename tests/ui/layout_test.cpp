/*
 * Checks how a canvas scales reference units to pixels, places boxes by anchor and pivot, and
 * lists its graphics for drawing. Most tests set a screen size, add objects under the scene's root
 * and compare the resulting pixel rectangles, whose y grows upward from the bottom edge. The
 * overlay tests share one prepared scene and ask for a new draw list after each change, so the
 * order and number of its items show what the change did.
 */
#include <gtest/gtest.h>

#include <variant>

#include "ui/ui_fixture.h"

using namespace engine;

namespace {

void ExpectRect(const ScreenRect& r, Vec2 min, Vec2 max) {
  EXPECT_NEAR(r.min.x, min.x, 1e-3f);
  EXPECT_NEAR(r.min.y, min.y, 1e-3f);
  EXPECT_NEAR(r.max.x, max.x, 1e-3f);
  EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}

struct ScaleCase {
  Vec2 screen;
  float match;
  float scale;
};

TEST(CanvasScale, FollowsWidthHeightOrABlendOfBoth) {
  // Match 0 divides the width by 1080 and match 1 divides the height by 1920. The blend is
  // geometric: at 1920 × 1080 the ratios 1.78 and 0.5625 multiply to 1, so a match of 0.5 gives 1,
  // where a plain average would give about 1.17.
  const ScaleCase cases[] = {
      {{1080, 1920}, 0, 1},
      {{540, 960}, 0, 0.5f},
      {{1920, 1080}, 0, 1920 / 1080.0f},
      {{1920, 1080}, 1, 1080 / 1920.0f},
      {{1920, 1080}, 0.5f, 1},
      {{0, 0}, 0, 1},  // no area yet: a harmless 1
  };
  test::UiScene s;
  // One canvas goes through all the cases, so the scale must follow each new size and match value
  // and keep nothing from the case before.
  for (const ScaleCase& c : cases) {
    s.canvas->SetScreenSize(c.screen);
    s.canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(s.canvas->scaleFactor(), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y;
  }
}

TEST(CanvasScale, ShorterSideKeepsControlsOneSizeUprightAndSideways) {
  // The scale is the shorter side over 1080. The 540 × 1260 and 1080 × 1080 cases tell this mode
  // from a blend: with the match of 0.5 set below, blending would give about 0.57 and 0.75 instead
  // of 0.5 and 1.
  const ScaleCase cases[] = {
      {{540, 960}, 0, 0.5f}, {{960, 540}, 0, 0.5f},           {{540, 1260}, 0, 0.5f},
      {{1080, 1080}, 0, 1},  {{1280, 720}, 0, 720 / 1080.0f}, {{1600, 900}, 0, 900 / 1080.0f},
      {{0, 0}, 0, 1},  // no area yet
  };
  test::UiScene s;
  s.canvas->scaleMode = Canvas::ScaleMode::ShorterSide;
  // Left as it is: the shorter side alone decides.
  s.canvas->matchWidthOrHeight = 0.5f;
  for (const ScaleCase& c : cases) {
    s.canvas->SetScreenSize(c.screen);
    EXPECT_NEAR(s.canvas->scaleFactor(), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y;
  }
}

// A corner badge (fixed size, anchored top-right) and a bottom bar stretched across the width,
// laid out on a portrait reference of 1080 × 1920.
struct LayoutCase {
  const char* name;
  Vec2 screen;
  float match;
  Vec2 badgeMin, badgeMax, barMin, barMax;
};

TEST(CanvasLayout, AnchorsAndPivotsAtSeveralScreenSizes) {
  const LayoutCase cases[] = {
      {"reference", {1080, 1920}, 0, {860, 1790}, {1060, 1890}, {50, 40}, {1030, 190}},
      {"half", {540, 960}, 0, {430, 895}, {530, 945}, {25, 20}, {515, 95}},
      {"landscape by height",
       {1920, 1080},
       1,
       {1796.25f, 1006.875f},
       {1908.75f, 1063.125f},
       {28.125f, 22.5f},
       {1891.875f, 106.875f}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::UiScene s;
    s.canvas->SetScreenSize(c.screen);
    s.canvas->matchWidthOrHeight = c.match;
    // The badge's top-right corner sits 20 left of and 30 below the screen's, in reference units.
    // At scale 0.5625 its right edge is 1920 - 11.25 = 1908.75 and its width 112.5 pixels.
    GameObject* badge = s.Box(s.root, "Badge", {1, 1}, {-20, -30}, {200, 100});
    GameObject* bar = s.scene.CreateObject("Bar", s.root);
    auto* rt = bar->AddComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0};
    rt->pivot = {0.5f, 0};
    rt->anchoredPosition = {0, 40};
    // Across stretched anchors the size is added to the parent's width, so -100 leaves 50 free on
    // each side: 1080 - 100 = 980, from 50 to 1030. The anchors share one y, so 150 is the plain
    // height.
    rt->sizeDelta = {-100, 150};
    ExpectRect(badge->GetComponent<RectTransform>()->screenRect(), c.badgeMin, c.badgeMax);
    ExpectRect(rt->screenRect(), c.barMin, c.barMax);
  }
}

TEST(CanvasLayout, ScaleAppliesAboutThePivotAndCarriesToChildren) {
  test::UiScene s;
  GameObject* panel = s.Box(s.root, "Panel", {0.5f, 0.5f}, {0, 0}, {200, 200});
  panel->transform().SetLocalScale({2, 2, 1});
  // Measured from the panel's centre, this box spans 70 to 90 on both axes before scaling and 140
  // to 180 after it. With the centre at (540, 960), that gives 680 to 720 across and 1100 to 1140
  // up.
  GameObject* corner = s.Box(panel, "Corner", {1, 1}, {-10, -10}, {20, 20});
  // The panel has no graphic, so this image is the single item Collect returns.
  corner->AddComponent<Image>();

  ExpectRect(panel->GetComponent<RectTransform>()->screenRect(), {340, 760}, {740, 1160});
  const ScreenRect direct = corner->GetComponent<RectTransform>()->screenRect();
  ExpectRect(direct, {680, 1100}, {720, 1140});
  // The canvas's own walk lays out exactly what the component reports.
  ASSERT_EQ(s.canvas->Collect().size(), 1u);
  ExpectRect(s.canvas->Collect()[0].layout.rect, direct.min, direct.max);
}

TEST(CanvasLayout, PlainObjectsInBetweenPassTheParentBoxThrough) {
  test::UiScene s;
  GameObject* panel = s.Box(s.root, "Panel", {0, 0}, {100, 100}, {400, 400});
  GameObject* group = s.scene.CreateObject("Group", panel);  // no RectTransform
  // A full-screen box fills the nearest RectTransform above it, here the panel from 100 to 500,
  // and not the whole canvas.
  GameObject* inner = s.FullScreen(group, "Inner");
  ExpectRect(inner->GetComponent<RectTransform>()->screenRect(), {100, 100}, {500, 500});
}

// --- The overlay list ---

struct OverlayScene : test::UiScene {
  Image* background;
  Image* panelImage;
  Text* label;
  Image* timer;

  // The screen is half the reference size, so lengths come out halved in pixels. Creation order is
  // drawing order: background, panel, label and timer become items 0 to 3, the indices the tests
  // rely on.
  OverlayScene() {
    canvas->SetScreenSize({540, 960});
    GameObject* bg = FullScreen(root, "Background");
    background = bg->AddComponent<Image>();
    background->color = {0.1f, 0.2f, 0.3f, 1};

    GameObject* panel = Box(root, "Panel", {0.5f, 0.5f}, {0, 0}, {600, 400});
    panelImage = panel->AddComponent<Image>();
    panelImage->shape = OverlayShape::RoundedRect;
    panelImage->cornerRadius = 20;

    label = FullScreen(panel, "Label")->AddComponent<Text>();
    label->text = "关卡7";
    label->fontSize = 40;
    label->outlineWidth = 4;
    label->alignment = TextAlign::Top;

    timer = Box(panel, "Timer", {0.5f, 0.5f}, {0, 0}, {100, 100})->AddComponent<Image>();
    timer->shape = OverlayShape::Circle;
    timer->fillMethod = FillMethod::Radial360;
    timer->fillAmount = 0.25f;
    timer->fillOrigin = 2;
    timer->fillClockwise = false;

    // The next three graphics each stay undrawn for a different reason: an inactive object, a
    // disabled component and a zero alpha.
    GameObject* hidden = Box(root, "Hidden", {0.5f, 0.5f}, {0, 0}, {50, 50});
    hidden->AddComponent<Image>();
    hidden->SetActive(false);
    Box(root, "Disabled", {0.5f, 0.5f}, {0, 0}, {50, 50})->AddComponent<Image>()->SetEnabled(false);
    Image* clear = FullScreen(root, "TouchArea")->AddComponent<Image>();
    clear->color = {1, 1, 1, 0};
  }

  OverlayDrawList Draw() const {
    OverlayDrawList list;
    canvas->AppendOverlay(list);
    return list;
  }
};

TEST(CanvasOverlay, ListsVisibleGraphicsBackToFrontInPixels) {
  OverlayScene s;
  const OverlayDrawList list = s.Draw();
  EXPECT_EQ(list.screenSize, Vec2(540, 960));
  // Hidden, disabled and fully transparent graphics are left out.
  ASSERT_EQ(list.items.size(), 4u);

  const auto& bg = std::get<OverlayQuad>(list.items[0]);
  ExpectRect(bg.rect, {0, 0}, {540, 960});
  EXPECT_EQ(bg.color, Vec4(0.1f, 0.2f, 0.3f, 1));

  const auto& panel = std::get<OverlayQuad>(list.items[1]);
  // The 600 × 400 panel becomes 300 × 200 pixels around the screen's centre at (270, 480).
  ExpectRect(panel.rect, {120, 380}, {420, 580});
  EXPECT_EQ(panel.shape, OverlayShape::RoundedRect);
  EXPECT_FLOAT_EQ(panel.cornerRadius, 10);  // reference units scaled to pixels

  const auto& label = std::get<OverlayText>(list.items[2]);
  ExpectRect(label.rect, {120, 380}, {420, 580});
  EXPECT_EQ(label.text, "关卡7");
  EXPECT_FLOAT_EQ(label.fontSize, 20);
  EXPECT_FLOAT_EQ(label.outlineWidth, 2);
  EXPECT_EQ(label.align, TextAlign::Top);

  const auto& timer = std::get<OverlayQuad>(list.items[3]);
  ExpectRect(timer.rect, {245, 455}, {295, 505});
  EXPECT_EQ(timer.shape, OverlayShape::Circle);
  EXPECT_EQ(timer.fill, FillMethod::Radial360);
  EXPECT_FLOAT_EQ(timer.fillAmount, 0.25f);
  EXPECT_EQ(timer.fillOrigin, 2);
  EXPECT_FALSE(timer.fillClockwise);
}

TEST(CanvasOverlay, FillAmountIsClampedAndAnEmptyFillDrawsNothing) {
  OverlayScene s;
  s.timer->fillAmount = 1.7f;
  EXPECT_FLOAT_EQ(std::get<OverlayQuad>(s.Draw().items[3]).fillAmount, 1);
  // A negative amount counts as empty, so the timer drops out of the list altogether instead of
  // staying as an item with nothing to show.
  s.timer->fillAmount = -0.2f;
  EXPECT_EQ(s.Draw().items.size(), 3u);
  // Without a fill method the amount does not matter.
  s.timer->fillMethod = FillMethod::None;
  // The amount is still -0.2 here, so the timer's return shows that the fill method alone decides
  // whether it is looked at.
  EXPECT_EQ(s.Draw().items.size(), 4u);
}

TEST(CanvasOverlay, LaterSiblingsDrawOnTopAndAnInactiveCanvasDrawsNothing) {
  OverlayScene s;
  // Moved to the end of the canvas's children: now drawn last, on top.
  s.background->gameObject().SetParent(nullptr);
  // Attached again, the background comes after its former siblings and moves from item 0 to item
  // 3.
  s.background->gameObject().SetParent(s.root, false);
  const OverlayDrawList list = s.Draw();
  ASSERT_EQ(list.items.size(), 4u);
  EXPECT_EQ(std::get<OverlayQuad>(list.items[3]).color, Vec4(0.1f, 0.2f, 0.3f, 1));

  // Only the root is switched off; the graphics below keep their own active flags and still must
  // not be listed.
  s.root->SetActive(false);
  EXPECT_TRUE(s.Draw().items.empty());
}

TEST(CanvasOverlay, ANestedCanvasIsLeftToItself) {
  OverlayScene s;
  GameObject* inner = s.scene.CreateObject("Inner", s.root);
  inner->AddComponent<Canvas>()->SetScreenSize({540, 960});
  s.FullScreen(inner, "InnerImage")->AddComponent<Image>();
  // The inner image would be a fifth item if the outer canvas walked into the nested one. Each
  // canvas lists its own graphics, so appending both does not draw any twice.
  EXPECT_EQ(s.Draw().items.size(), 4u);
  OverlayDrawList innerList;
  inner->GetComponent<Canvas>()->AppendOverlay(innerList);
  EXPECT_EQ(innerList.items.size(), 1u);
}

}  // namespace
