#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/ui_fixture.h"

using namespace engine;

namespace {

// Records what each button hears, as "name.down", "name.up", "name.click".
struct Routing : test::UiScene {
  std::vector<std::string> heard;

  Button* MakeButton(GameObject* parent, const std::string& name, Vec2 position, Vec2 size) {
    GameObject* o = Box(parent, name, {0, 0}, position, size);
    o->AddComponent<Image>();
    return Listen(o->AddComponent<Button>(), name);
  }
  Button* Listen(Button* b, const std::string& name) {
    b->onPointerDown.Connect([this, name] { heard.push_back(name + ".down"); });
    b->onPointerUp.Connect([this, name] { heard.push_back(name + ".up"); });
    b->onClick.Connect([this, name] { heard.push_back(name + ".click"); });
    return b;
  }
  using Heard = std::vector<std::string>;
};

TEST(UiRouting, TheFrontMostButtonTakesThePressAndItsChildrenCountAsIt) {
  Routing s;
  s.MakeButton(s.root, "back", {100, 100}, {400, 400});
  Button* front = s.MakeButton(s.root, "front", {300, 300}, {400, 400});
  // An icon inside the front button and a label over everything: the icon is part of the
  // button, the label is not a raycast target and lets the press through.
  s.Box(&front->gameObject(), "Icon", {0.5f, 0.5f}, {0, 0}, {50, 50})->AddComponent<Image>();
  s.FullScreen(s.root, "Label")->AddComponent<Text>()->text = "score";

  s.Tap({400, 400});    // where both overlap
  s.Tap({500, 500});    // on the icon
  s.Tap({150, 150});    // only the back one
  s.Tap({1000, 1800});  // nothing
  EXPECT_EQ(s.heard,
            (Routing::Heard{"front.down", "front.up", "front.click", "front.down", "front.up",
                            "front.click", "back.down", "back.up", "back.click"}));
}

TEST(UiRouting, AHiddenPanelGetsNothingAndHidesNothing) {
  Routing s;
  s.MakeButton(s.root, "under", {0, 0}, {1080, 1920});
  GameObject* panel = s.FullScreen(s.root, "Panel");
  s.MakeButton(panel, "onPanel", {0, 0}, {1080, 1920});
  panel->SetActive(false);
  s.Tap({540, 960});
  EXPECT_EQ(s.heard, (Routing::Heard{"under.down", "under.up", "under.click"}));

  s.heard.clear();
  panel->SetActive(true);
  s.Tap({540, 960});
  EXPECT_EQ(s.heard, (Routing::Heard{"onPanel.down", "onPanel.up", "onPanel.click"}));
}

TEST(UiRouting, ReleasingOutsideThePressedButtonIsNoClick) {
  Routing s;
  s.MakeButton(s.root, "other", {600, 0}, {400, 400});
  s.MakeButton(s.root, "b", {0, 0}, {400, 400});
  s.Down(0, {200, 200});
  s.Frame();
  s.Move(0, {800, 200});
  s.Up(0, {800, 200});  // over another button: still not its click, nor ours
  s.Frame();
  EXPECT_EQ(s.heard, (Routing::Heard{"b.down", "b.up"}));

  // Out and back in before the release is a click.
  s.heard.clear();
  s.Down(0, {200, 200});
  s.Move(0, {800, 200});
  s.Move(0, {210, 190});
  s.Up(0, {210, 190});
  s.Frame();
  EXPECT_EQ(s.heard, (Routing::Heard{"b.down", "b.up", "b.click"}));
}

TEST(UiRouting, ANonInteractableButtonBlocksAndGetsNothing) {
  Routing s;
  s.MakeButton(s.root, "under", {0, 0}, {400, 400});
  Button* top = s.MakeButton(s.root, "top", {0, 0}, {400, 400});
  top->SetInteractable(false);
  s.Tap({200, 200});
  EXPECT_TRUE(s.heard.empty());
  EXPECT_EQ(top->GetComponent<Image>()->drawnColor(), top->disabledTint);

  // Switched off while held: the release still arrives, the click does not.
  top->SetInteractable(true);
  s.Down(0, {200, 200});
  s.Frame();
  top->SetInteractable(false);
  s.Up(0, {200, 200});
  s.Frame();
  EXPECT_EQ(s.heard, (Routing::Heard{"top.down", "top.up"}));
}

TEST(UiRouting, PressedTintShowsWhileHeld) {
  Routing s;
  Button* b = s.MakeButton(s.root, "b", {0, 0}, {400, 400});
  Image* image = b->GetComponent<Image>();
  image->color = {1, 0.5f, 0.5f, 1};
  s.Down(0, {10, 10});
  s.Frame();
  EXPECT_TRUE(b->isPressed());
  EXPECT_EQ(s.ui->pressedBy(0), b);
  EXPECT_EQ(image->drawnColor(), image->color * b->pressedTint);
  s.Up(0, {10, 10});
  s.Frame();
  EXPECT_FALSE(b->isPressed());
  EXPECT_EQ(image->drawnColor(), image->color);
}

// The in-game touch area: a full-screen transparent image whose press and release drive aiming.
TEST(UiRouting, TransparentTouchAreaSendsDownAndUpInTheFrameOfTheInput) {
  Routing s;
  GameObject* area = s.FullScreen(s.root, "TouchArea");
  area->AddComponent<Image>()->color = {0, 0, 0, 0};
  Button* b = area->AddComponent<Button>();
  bool releasedSeenByInput = false;
  b->onPointerUp.Connect([&](const PointerEvent& e) {
    EXPECT_EQ(e.position, Vec2(300, 200));
    releasedSeenByInput = s.input->primary() && s.input->primary()->releasedThisFrame;
  });
  s.Listen(b, "area");
  s.MakeButton(s.root, "pause", {0, 1700}, {200, 200});  // on top of the area

  OverlayDrawList list;
  s.canvas->AppendOverlay(list);
  EXPECT_EQ(list.items.size(), 1u);  // only the pause button is drawn

  s.Down(1, {300, 900});
  s.Frame();
  s.Move(1, {300, 200});
  s.Frame();
  s.Up(1, {300, 200});
  s.Frame();
  s.Tap({100, 1800});
  EXPECT_TRUE(releasedSeenByInput);
  EXPECT_EQ(s.heard, (Routing::Heard{"area.down", "area.up", "area.click", "pause.down", "pause.up",
                                     "pause.click"}));
}

TEST(UiRouting, AButtonHiddenWhileHeldGetsNoRelease) {
  Routing s;
  Button* area = s.MakeButton(s.root, "area", {0, 0}, {1080, 1920});
  s.Down(0, {500, 500});
  s.Frame();
  area->gameObject().SetActive(false);  // the level was lost
  s.Up(0, {500, 500});
  s.Frame();
  area->gameObject().SetActive(true);
  EXPECT_FALSE(area->isPressed());
  EXPECT_EQ(s.heard, (Routing::Heard{"area.down"}));
}

TEST(UiRouting, ACancelledPointerReleasesWithoutAClick) {
  Routing s;
  s.MakeButton(s.root, "area", {0, 0}, {1080, 1920});
  s.Down(0, {500, 500});
  s.Frame();
  s.input->CancelAll();  // the window lost focus
  s.Frame();
  EXPECT_EQ(s.heard, (Routing::Heard{"area.down", "area.up"}));
  EXPECT_EQ(s.ui->pressedBy(0), nullptr);
}

TEST(UiRouting, HandlersMayHideOrDestroyTheirButton) {
  Routing s;
  Button* hide = s.MakeButton(s.root, "hide", {0, 0}, {400, 400});
  hide->onPointerUp.Connect([&] { hide->gameObject().SetActive(false); });
  Button* gone = s.MakeButton(s.root, "gone", {600, 0}, {400, 400});
  gone->onClick.Connect([&] { s.scene.Destroy(&gone->gameObject()); });

  s.Tap({200, 200});
  s.Tap({800, 200});
  s.Tap({800, 200});  // destroyed by now: nothing there
  EXPECT_EQ(s.heard,
            (Routing::Heard{"hide.down", "hide.up", "gone.down", "gone.up", "gone.click"}));
}

TEST(UiRouting, TwoFingersPressTwoButtonsIndependently) {
  Routing s;
  s.MakeButton(s.root, "left", {0, 0}, {400, 400});
  s.MakeButton(s.root, "right", {600, 0}, {400, 400});
  s.Down(1, {100, 100});
  s.Down(2, {700, 100});
  s.Frame();
  s.Up(2, {700, 100});
  s.Up(1, {900, 900});
  s.Frame();
  EXPECT_EQ(s.heard,
            (Routing::Heard{"left.down", "right.down", "right.up", "right.click", "left.up"}));
}

TEST(UiRouting, TheHigherCanvasIsAskedFirstAndAnyGraphicThereBlocks) {
  Routing s;
  s.MakeButton(s.root, "low", {0, 0}, {400, 400});
  GameObject* topRoot = s.scene.CreateObject("TopCanvas");
  Canvas* top = topRoot->AddComponent<Canvas>();
  top->SetScreenSize({1080, 1920});
  top->sortingOrder = 5;
  s.canvas->sortingOrder = 10;  // the first canvas is higher after all
  GameObject* veil = s.Box(topRoot, "Veil", {0, 0}, {0, 0}, {400, 400});
  veil->AddComponent<Image>();
  s.Tap({200, 200});
  EXPECT_EQ(s.heard, (Routing::Heard{"low.down", "low.up", "low.click"}));

  s.heard.clear();
  top->sortingOrder = 20;  // the veil (no button) now covers the button
  s.Tap({200, 200});
  EXPECT_TRUE(s.heard.empty());
  EXPECT_TRUE(s.ui->IsOverUi({200, 200}));
  EXPECT_FALSE(s.ui->IsOverUi({700, 700}));
}

TEST(UiRouting, TheAppsScreenSizeReachesEveryCanvas) {
  Routing s;
  s.ui->SetScreenSize({540, 960});
  s.MakeButton(s.root, "b", {0, 0}, {400, 400});  // 200 × 200 px at this size
  s.Tap({300, 300});
  EXPECT_TRUE(s.heard.empty());
  s.Tap({150, 150});
  EXPECT_EQ(s.heard, (Routing::Heard{"b.down", "b.up", "b.click"}));
  EXPECT_EQ(s.canvas->screenSize(), Vec2(540, 960));

  // A canvas made later is laid out at the same size before any press reaches it, and a new
  // size reaches both at once, without waiting for a frame.
  Canvas* later = s.scene.CreateObject("Later")->AddComponent<Canvas>();
  EXPECT_EQ(later->screenSize(), Vec2(540, 960));
  s.ui->SetScreenSize({1080, 1920});
  EXPECT_EQ(later->screenSize(), Vec2(1080, 1920));
  EXPECT_EQ(s.canvas->screenSize(), Vec2(1080, 1920));
}

}  // namespace
