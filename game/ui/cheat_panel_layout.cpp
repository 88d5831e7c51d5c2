/*
 * Builds the cheat panel's objects under the canvas and hands their references to a CheatPanel
 * component, which does the work when they are used. BuildCheatPanel makes the opening button, the
 * card with its header, two pages of rows and the apply and reset buttons; Builder supplies the
 * repeated pieces. Clicks reach the panel through handlers that hold a Ref to it, while page
 * switching stays in a small view shared by the two page buttons. Both tabs start hidden, and
 * CheatPanel's own start decides whether the button appears.
 */
#include "game/ui/cheat_panel_layout.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/ui/canvas_parts.h"
#include "game/ui/cheat_panel.h"

namespace game {

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;

namespace {

const Vec4 kCard{0.05f, 0.07f, 0.12f, 0.88f};
const Vec4 kDim{0, 0, 0, 0.25f};
const Vec4 kTrack{0.20f, 0.23f, 0.32f, 1};
const Vec4 kFill{0.30f, 0.72f, 0.40f, 1};
const Vec4 kKey{0.24f, 0.28f, 0.40f, 1};
const Vec4 kPage{0.22f, 0.52f, 1.0f, 1};
const Vec4 kApply{0.26f, 0.78f, 0.36f, 1};
const Vec4 kReset{0.98f, 0.58f, 0.12f, 1};
const Vec4 kClose{0.55f, 0.58f, 0.66f, 1};
const Vec4 kHide{0.90f, 0.30f, 0.25f, 1};
const Vec4 kOpener{0.98f, 0.68f, 0.12f, 0.92f};
const Vec4 kWhite{1, 1, 1, 1};

// The card's frame, in reference units: it fits the 1080 × 1080 square with a margin.
const Vec2 kCardSize{1032, 1000};
constexpr float kInner = 1000;  // the rows' width
// A page has room for seven rows: they end at 140 + 7 × 100 = 840 below the card's top, and the
// bottom buttons begin at 1000 - 24 - 110 = 866. An eighth row would run into them.
constexpr float kRowHeight = 100;
constexpr float kRowsTop = 140;  // from the card's top: margin, header, gap
constexpr float kFont = 36;      // 18 px on a 540-pixel phone, the least that reads

// The two pages of the card and the buttons that pick them; the picked one is lit.
struct PageView {
  std::array<engine::Ref<GameObject>, 2> pages;
  std::array<engine::Ref<engine::Image>, 2> buttons;
  // Lights the picked button and shows its page while the other page is switched off, so their
  // rows can use the same places on the card. Empty references are passed over.
  void Show(int shown) const {
    for (std::size_t i = 0; i < pages.size(); ++i) {
      const bool on = static_cast<int>(i) == shown;
      if (GameObject* page = pages[i].get()) page->SetActive(on);
      if (engine::Image* image = buttons[i].get()) image->color = on ? kPage : kKey;
    }
  }
};

// Makes the panel's rows and buttons. It is needed only during building: click handlers take their
// own Ref to the panel and never refer back to the builder, which is gone when they run.
class Builder {
 public:
  Builder(CanvasParts& parts, CheatPanel* panel) : p_(parts), panel_(panel) {}

  CanvasParts& parts() { return p_; }

  // A box that calls `action` on the panel when clicked.
  GameObject* ButtonBox(const char* name, GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size,
                        const Vec4& color, std::string label, float font,
                        std::function<void(CheatPanel&)> action) {
    GameObject* o = p_.Placed(name, parent, anchor, position, size);
    // The corner radius follows the height, so an 84-unit button gets 25.2. The fill takes
    // presses, which gives the button its area.
    p_.Fill(o, color, size.y * 0.3f, true);
    auto* button = o->AddComponent<engine::Button>();
    button->onClick.Connect([panel = engine::Ref<CheatPanel>(panel_), action = std::move(action)] {
      if (CheatPanel* c = panel.get()) action(*c);
    });
    // The child's name matters: BuildCheatPanel finds the opener's text by "Label".
    p_.Label(p_.Stretched("Label", o), std::move(label), font, kWhite, 3);
    return o;
  }

  GameObject* Row(GameObject* page, const char* name, int index) {
    // Pages are stretched over the card, so the offset counts from the card's top: row 3 lies at
    // -140 - 300 = -440.
    return p_.Placed(name, page, {0.5f, 1}, {0, -kRowsTop - kRowHeight * static_cast<float>(index)},
                     {kInner, kRowHeight});
  }

  engine::Text* RowLabel(GameObject* row, float width) {
    // The text starts empty; for most rows the panel's handlers write it, so the width must hold
    // the longest label they make.
    engine::Text* t =
        p_.Label(p_.Placed("Label", row, {0, 0.5f}, {0, 0}, {width, 48}), "", kFont, kWhite, 2);
    t->alignment = engine::TextAlign::Left;
    return t;
  }

  // A row with its section's text on the left and a slider on the right.
  engine::Slider* SliderRow(GameObject* page, const char* name, int index,
                            engine::Ref<engine::Text>& text, float min, float max, float step) {
    // The text takes 610 and the slider 370 of the 1000 units, leaving 20 between them. `text` is
    // the panel's own reference, filled here so that the slider's handler has a label to write.
    GameObject* row = Row(page, name, index);
    text = RowLabel(row, 610);
    GameObject* o = p_.Placed("Slider", row, {1, 0.5f}, {0, 0}, {370, 64});
    p_.Fill(o, kTrack, 20, true);
    o->AddComponent<engine::Button>();
    auto* slider = o->AddComponent<engine::Slider>();
    GameObject* fill = p_.Stretched("Fill", o);
    slider->fillImage = p_.Fill(fill, kFill, 20, false);
    // The handle's centre travels a handle's half short of each end, so it never overhangs.
    GameObject* area = p_.Stretched("HandleArea", o);
    // A track of 370 leaves 310 for the area, so the centre of the 60-unit handle runs from 30 to
    // 340 and its edges from 0 to 370.
    area->GetComponent<engine::RectTransform>()->sizeDelta = {-60, 0};
    GameObject* handle = p_.Placed("Handle", area, {0, 0.5f}, {0, 0}, {60, 60});
    // The pivot goes to the middle so that the handle's position is its centre, as the inset above
    // assumes.
    handle->GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
    // Fill picks a plain rectangle for radius 0, so the circle is set afterwards.
    p_.Fill(handle, kWhite, 0, false)->shape = engine::OverlayShape::Circle;
    slider->handleRect = handle->GetComponent<engine::RectTransform>();
    slider->minValue = min;
    slider->maxValue = max;
    slider->step = step;
    // A step of 1 marks a slider that picks from a list; steps such as 0.05 keep their fractions.
    slider->wholeNumbers = step == 1;
    return slider;
  }

  // A toggle: a box that shows a filled square while on, and its label beside it; the whole
  // cell takes the press.
  engine::Toggle* ToggleCell(GameObject* parent, const char* name, Vec2 anchor, Vec2 position,
                             Vec2 size, std::string label, engine::Ref<engine::Text>& text) {
    GameObject* cell = p_.Placed(name, parent, anchor, position, size);
    p_.Fill(cell, {1, 1, 1, 0.06f}, 16, true);
    cell->AddComponent<engine::Button>();
    GameObject* box = p_.Placed("Box", cell, {0, 0.5f}, {8, 0}, {60, 60});
    p_.Fill(box, kTrack, 12, false);
    GameObject* mark = p_.Placed("Mark", box, {0.5f, 0.5f}, {0, 0}, {40, 40});
    auto* toggle = cell->AddComponent<engine::Toggle>();
    toggle->checkmark = p_.Fill(mark, kFill, 8, false);
    // The box covers 8 to 68, the label starts at 80 and ends 8 short of the cell's edge: a
    // 240-unit cell leaves 152 for its text.
    engine::Text* t = p_.Label(p_.Placed("Label", cell, {0, 0.5f}, {80, 0}, {size.x - 88, 48}),
                               std::move(label), kFont, kWhite, 2);
    t->alignment = engine::TextAlign::Left;
    text = t;
    return toggle;
  }

 private:
  CanvasParts& p_;
  CheatPanel* panel_;
};

void LevelPage(Builder& b, CheatPanel* panel, GameObject* page) {
  // The 0 to 0 range is a start value; CheatPanel::SetSliderRanges widens it once the hub's lists
  // can be counted.
  panel->levelTypeSlider = b.SliderRow(page, "LevelTypeRow", 0, panel->levelTypeText, 0, 0, 1);
  panel->levelColorTypeSlider =
      b.SliderRow(page, "LevelColorTypeRow", 1, panel->levelColorTypeText, 0, 0, 1);

  GameObject* number = b.Row(page, "LevelNumberRow", 2);
  // The label's 560 and the entry box's 400 share the row's 1000 units, so widening one means
  // checking the other.
  panel->levelNumberText = b.RowLabel(number, 560);
  GameObject* entry = b.parts().Placed("Entry", number, {1, 0.5f}, {0, 0}, {400, 76});
  b.parts().Fill(entry, {0.02f, 0.03f, 0.06f, 1}, 16, false);
  panel->levelNumberInputText = b.parts().Label(b.parts().Stretched("Text", entry), "", 40, kWhite);

  // The keys are laid from left to right with 6 between them: ten digits take 660, the three wider
  // keys 306, so the last one ends at 960 of the row's 1000. A further key of 60 would not fit.
  GameObject* keys = b.Row(page, "Keypad", 3);
  float x = 0;
  auto key = [&](const char* name, std::string label, float width, const Vec4& color,
                 std::function<void(CheatPanel&)> action) {
    b.ButtonBox(name, keys, {0, 0.5f}, {x, 0}, {width, 80}, color, std::move(label), 40,
                std::move(action));
    x += width + 6;
  };
  for (char d : std::string("1234567890")) {
    const std::string name = std::string("Key") + d;
    // The digit is captured by value, since the loop variable is gone by the time the key is
    // pressed.
    key(name.c_str(), std::string(1, d), 60, kKey,
        [d](CheatPanel& c) { c.TypeLevelNumberDigit(d); });
  }
  key("KeyErase", "DEL", 96, kClose, [](CheatPanel& c) { c.EraseLevelNumberDigit(); });
  key("KeyClear", "CLR", 96, kReset, [](CheatPanel& c) { c.ClearLevelNumberInput(); });
  key("KeyEnter", "OK", 96, kApply, [](CheatPanel& c) { c.SubmitLevelNumberInput(); });

  // Keeps a row of its own, empty until an entry is refused, so the rows below do not move when a
  // message appears.
  GameObject* message = b.Row(page, "LevelNumberMessage", 4);
  panel->levelNumberMessage =
      b.parts().Label(b.parts().Stretched("Text", message), "", kFont, panel->refusedColor, 2);

  // Starts at -1 to -1, the value for no boss, until the ranges are set from the hub.
  panel->SpawnBossSlider = b.SliderRow(page, "SpawnBossRow", 5, panel->spawnBossText, -1, -1, 1);
  panel->RemoveAllBoxesAndBricks =
      b.ToggleCell(b.Row(page, "RemoveBoxesRow", 6), "RemoveBoxesToggle", {0, 0.5f}, {0, 0},
                   {kInner, 84}, "REMOVE ALL BOXES AND BRICKS", panel->removeBoxesText);
}

void SpawnsPage(Builder& b, CheatPanel* panel, GameObject* page) {
  panel->spawnObjectsTypeSlider =
      b.SliderRow(page, "SpawnObjectsTypeRow", 0, panel->spawnObjectsTypeText, 0, 0, 1);
  // The ranges of scale, fade and speed are fixed here, and SetSliderRanges leaves them alone.
  // Each has to include 1, the neutral value that a reset puts them at.
  panel->spawnObjectsScaleSlider =
      b.SliderRow(page, "SpawnObjectsScaleRow", 1, panel->spawnObjectsScaleText, 0.2f, 3, 0.05f);
  panel->superHitColorsFadeSlider =
      b.SliderRow(page, "SuperHitColorsFadeRow", 2, panel->superHitColorsFadeText, 0, 1, 0.05f);
  panel->powerUpSpawnSpeedSlider =
      b.SliderRow(page, "PowerUpSpawnSpeedRow", 3, panel->powerUpsSpawnSpeedText, 0, 5, 0.1f);
  GameObject* title = b.Row(page, "PowerUpsTitle", 4);
  panel->powerUpsTitleText = b.RowLabel(title, kInner);
  // Fixed text: the toggles' handler changes its colour but never its words.
  panel->powerUpsTitleText->text = "POWER UPS THAT SPAWN:";

  GameObject* kinds = b.Row(page, "PowerUpKinds", 5);
  // Four cells of 240 with gaps of 13 take 999 of the row's 1000 units; they start at 0, 253, 506
  // and 759.
  const Vec2 cell{240, 84};
  auto kind = [&](const char* name, int i, const char* label, engine::Ref<engine::Text>& text) {
    return b.ToggleCell(kinds, name, {0, 0.5f}, {static_cast<float>(i) * (cell.x + 13), 0}, cell,
                        label, text);
  };
  panel->powerUpCloneToggle = kind("CloneToggle", 0, "CLONES", panel->powerUpCloneText);
  panel->powerUpGrowUpToggle = kind("GrowUpToggle", 1, "GROW UP", panel->powerUpGrowUpText);
  panel->powerUpWeaponToggle = kind("WeaponToggle", 2, "WEAPON", panel->powerUpWeaponText);
  panel->powerUpBombToggle = kind("BombToggle", 3, "BOMB", panel->powerUpBombText);
}

}  // namespace

CheatPanel* BuildCheatPanel(CanvasParts& parts, GameObject* canvas) {
  GameObject* root = parts.Stretched("CheatPanel", canvas);
  // The component sits on the root and not on either tab, so hiding the tabs does not switch off
  // the object that has to show them again.
  auto* panel = root->AddComponent<CheatPanel>();
  Builder b(parts, panel);

  // The way in: top left under the score, clear of the upgrade buttons and the offer button.
  GameObject* buttonTab = parts.Stretched("CheatPanelButtonTab", root);
  GameObject* opener =
      b.ButtonBox("CheatsButton", buttonTab, {0, 0.86f}, {24, 0}, {200, 84}, kOpener, "CHEATS", 40,
                  [](CheatPanel& c) { c.ShowPanelButton(); });
  panel->cheatsButtonImage = opener->GetComponent<engine::Image>();
  panel->cheatsButtonText = opener->FindDescendant("Label")->GetComponent<engine::Text>();
  panel->closeCheatsButton =
      b.ButtonBox("CloseCheatsButton", buttonTab, {0, 0.86f}, {240, 0}, {84, 84}, kHide, "X", 44,
                  [](CheatPanel& c) { c.HideCheats(); });
  panel->cheatPanelButtonTab = buttonTab;

  GameObject* tab = parts.Stretched("CheatPanelTab", root);
  // Takes every press, so nothing behind reacts while the game stands still.
  parts.Fill(parts.Stretched("Backdrop", tab), kDim, 0, true);
  // Made after the backdrop so that it lies in front of it; otherwise the backdrop would take the
  // presses meant for the card.
  GameObject* card = parts.Placed("Card", tab, {0.5f, 0.5f}, {0, 0}, kCardSize);
  parts.Fill(card, kCard, 40, true);

  // Its parts share 1000 units: title 0 to 200, page buttons 216 to 406 and 422 to 612, close 664
  // to 834, hide 850 to 1000. Widening one means moving its neighbours.
  GameObject* header = parts.Placed("Header", card, {0.5f, 1}, {0, -24}, {kInner, 100});
  parts.Label(parts.Placed("Title", header, {0, 0.5f}, {0, 0}, {200, 60}), "CHEATS", 48, kOpener,
              3);
  GameObject* levelPage = parts.Stretched("LevelPage", card);
  GameObject* spawnsPage = parts.Stretched("SpawnsPage", card);
  // Shared because the page buttons' handlers outlive this function; each keeps a copy of the
  // pointer and so keeps the view alive.
  auto view = std::make_shared<PageView>();
  view->pages = {levelPage, spawnsPage};
  const char* names[] = {"LevelPageButton", "SpawnsPageButton"};
  const char* labels[] = {"LEVEL", "SPAWNS"};
  for (int i = 0; i < 2; ++i) {
    GameObject* o =
        b.ButtonBox(names[i], header, {0, 0.5f}, {216 + 206 * static_cast<float>(i), 0}, {190, 84},
                    kKey, labels[i], 40, [view, i](CheatPanel& /*panel*/) { view->Show(i); });
    view->buttons[static_cast<std::size_t>(i)] = o->GetComponent<engine::Image>();
  }
  // ShowPanelButton flips the state, and this button can be reached only while the panel is open,
  // so here it closes it.
  b.ButtonBox("ClosePanelButton", header, {1, 0.5f}, {-166, 0}, {170, 84}, kClose, "CLOSE", 40,
              [](CheatPanel& c) { c.ShowPanelButton(); });
  b.ButtonBox("HidePanelButton", header, {1, 0.5f}, {0, 0}, {150, 84}, kHide, "HIDE", 40,
              [](CheatPanel& c) { c.HideCheats(); });

  LevelPage(b, panel, levelPage);
  SpawnsPage(b, panel, spawnsPage);
  // Runs after the loop has stored both button images; earlier, the first page's button would not
  // be lit.
  view->Show(0);

  // Apply spans -380 to -20 and reset 20 to 380 about the card's middle, which leaves 40 between
  // them.
  b.ButtonBox("ApplyButton", card, {0.5f, 0}, {-200, 24}, {360, 110}, kApply, "APPLY", 52,
              [](CheatPanel& c) { c.ApplyButtonPressed(); });
  b.ButtonBox("ResetButton", card, {0.5f, 0}, {200, 24}, {360, 110}, kReset, "RESET", 52,
              [](CheatPanel& c) { c.ResetButtonPressed(); });

  panel->cheatPanelTab = tab;
  // Matches PanelShowed, which starts false; the first ShowPanelButton then opens the tab.
  tab->SetActive(false);
  buttonTab->SetActive(false);
  return panel;
}

}  // namespace game
