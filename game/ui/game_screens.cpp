#include "game/ui/game_screens.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/feedback/audio_manager.h"
#include "game/feedback/haptic_manager.h"
#include "game/slingshot/game_input.h"
#include "game/ui/ad_screens.h"
#include "game/ui/canvas_parts.h"
#include "game/ui/cheat_panel.h"
#include "game/ui/cheat_panel_layout.h"
#include "game/ui/economy_screens.h"
#include "game/ui/game_ui.h"
#include "game/ui/hide_hint_helper.h"
#include "game/ui/item_collected_notification_helper.h"
#include "game/ui/item_collected_notification_ui.h"
#include "game/ui/setting_button.h"
#include "game/ui/settings_ui.h"
#include "game/ui/ui_boss_fight.h"
#include "game/ui/ui_boss_health.h"
#include "game/ui/ui_gameplay_button.h"
#include "game/ui/ui_hint.h"
#include "game/ui/ui_level.h"
#include "game/ui/ui_level_failed.h"
#include "game/ui/ui_level_passed.h"
#include "game/ui/ui_need_food.h"
#include "game/ui/ui_pause.h"
#include "game/ui/ui_score.h"
#include "game/ui/ui_start_screen.h"

namespace game {

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;

namespace {

// The teams' colours, as their stickmen wear them.
const Vec4 kFriendColor{0.22f, 0.52f, 1.0f, 1};
const Vec4 kOpponentColor{0.95f, 0.28f, 0.22f, 1};
const Vec4 kBadge{0.08f, 0.12f, 0.22f, 0.45f};
const Vec4 kInk{0.08f, 0.12f, 0.22f, 1};
const Vec4 kGo{0.26f, 0.78f, 0.36f, 1};
const Vec4 kTakeBack{0.98f, 0.68f, 0.12f, 1};
const Vec4 kDim{0.02f, 0.04f, 0.10f, 0.55f};
const Vec4 kShadow{0, 0, 0, 0.45f};

// The layout's reference units: a 1080 × 1920 portrait screen, scaled by the screen's shorter
// side, so 1080 units always span the shorter side.
const Vec2 kButtonSize{600, 170};
constexpr float kButtonFont = 76;
// The panels of play keep to the screen's edges, this far in.
constexpr float kEdge = 24;
// The end screens and the pause panel: one column about the screen's centre, its rows given in
// units from there, so they keep apart on a landscape screen as on a tall one.
constexpr float kTitleY = 270;
constexpr float kLineY = 115;
constexpr float kFirstButtonY = -70;
constexpr float kSecondButtonY = -270;

using Handler = void (GameInput::*)();

class Builder : public CanvasParts {
 public:
  Builder(engine::Scene& scene, GameInput* input) : CanvasParts(scene), input_(input) {}

  // A decoration that lets presses through to what lies beneath.
  engine::Image* Panel(GameObject* o, const Vec4& color, float radius) {
    return Fill(o, color, radius, false);
  }
  engine::Text* LabelIn(GameObject* parent, const char* name, std::string text, float fontSize,
                        const Vec4& color, float outline = 0) {
    return Label(Stretched(name, parent), std::move(text), fontSize, color, outline);
  }
  GameObject* ButtonAt(const char* name, GameObject* parent, Vec2 anchor, const Vec4& color,
                       std::string label, Handler handler, Vec2 position = {0, 0}) {
    GameObject* o = Placed(name, parent, anchor, position, kButtonSize);
    Panel(o, color, kButtonSize.y * 0.5f)->raycastTarget = true;
    auto* button = o->AddComponent<engine::Button>();
    if (handler) {
      button->onClick.Connect([input = engine::Ref<GameInput>(input_), handler] {
        if (GameInput* i = input.get()) (i->*handler)();
      });
    }
    LabelIn(o, "Label", std::move(label), kButtonFont, {1, 1, 1, 1}, 5);
    return o;
  }
  // A button of an end screen's column, `y` units from the screen's centre.
  GameObject* ColumnButton(const char* name, GameObject* parent, float y, const Vec4& color,
                           std::string label, Handler handler) {
    return ButtonAt(name, parent, {0.5f, 0.5f}, color, std::move(label), handler, {0, y});
  }
  // The darkened backdrop of an end screen; it takes every press, so nothing behind reacts.
  void Backdrop(GameObject* tab) {
    Panel(Stretched("Backdrop", tab), kDim, 0)->raycastTarget = true;
  }
  // The outcome in large light letters with a dark outline and a drop shadow, so it reads over
  // the dimmed arena whatever lies behind it.
  engine::Text* Title(GameObject* tab, std::string text, const Vec4& color) {
    GameObject* shadow = Placed("TitleShadow", tab, {0.5f, 0.5f}, {8, kTitleY - 10}, {980, 240});
    engine::Text* back = Label(shadow, text, 190, kShadow, 12);
    back->outlineColor = kShadow;
    GameObject* o = Placed("Title", tab, {0.5f, 0.5f}, {0, kTitleY}, {980, 240});
    engine::Text* title = Label(o, std::move(text), 190, color, 12);
    titles_.push_back({back, title});
    return title;
  }
  // A plain line of text under the title.
  engine::Text* Line(GameObject* tab, const char* name) {
    GameObject* o = Placed(name, tab, {0.5f, 0.5f}, {0, kLineY}, {1000, 90});
    return Label(o, "", 56, {1, 1, 1, 1}, 5);
  }
  struct TitlePair {
    engine::Text* shadow;
    engine::Text* title;
  };
  const std::vector<TitlePair>& titles() const { return titles_; }

 private:
  GameInput* input_;
  std::vector<TitlePair> titles_;
};

GameObject* HolderWithTab(Builder& b, const char* name, GameObject* canvas, GameObject** tab) {
  GameObject* holder = b.Stretched(name, canvas);
  *tab = b.Stretched("Tab", holder);
  return holder;
}

UI_Level* LevelPanel(Builder& b, GameObject* canvas) {
  GameObject* tab = nullptr;
  auto* panel = HolderWithTab(b, "LevelPanel", canvas, &tab)->AddComponent<UI_Level>();
  // The level and the target share one thin row at the top edge's middle, above the far end of
  // the arena; the scores take the corners.
  GameObject* badge = b.Placed("Badge", tab, {0.5f, 1}, {-110, -kEdge}, {320, 96});
  b.Panel(badge, kBadge, 48);
  panel->tab = tab;
  panel->levelText = b.LabelIn(badge, "LevelText", "", 64, {1, 1, 1, 1}, 4);
  return panel;
}

UI_NeedFood* NeedFoodPanel(Builder& b, GameObject* canvas) {
  GameObject* tab = nullptr;
  auto* panel = HolderWithTab(b, "NeedFoodPanel", canvas, &tab)->AddComponent<UI_NeedFood>();
  GameObject* badge = b.Placed("Badge", tab, {0.5f, 1}, {170, -kEdge}, {210, 96});
  b.Panel(badge, kBadge, 48);
  b.Label(b.Placed("Caption", badge, {0, 0.5f}, {18, 0}, {90, 44}), "目标", 40, {1, 1, 1, 1});
  panel->tab = tab;
  panel->needFoodAmount =
      b.Label(b.Placed("Amount", badge, {1, 0.5f}, {-14, 0}, {90, 80}), "", 64, {1, 1, 1, 1}, 4);
  return panel;
}

// A team's score in its own top corner (corner 0 left, 1 right), the side its base is on.
engine::Text* ScoreBadge(Builder& b, GameObject* tab, const char* name, float corner,
                         const char* caption, const Vec4& color) {
  const float inward = corner < 0.5f ? kEdge : -kEdge;
  GameObject* badge = b.Placed(name, tab, {corner, 1}, {inward, -kEdge}, {220, 150});
  b.Panel(badge, color, 30);
  b.Label(b.Placed("Caption", badge, {0.5f, 1}, {0, -10}, {200, 44}), caption, 38, {1, 1, 1, 1});
  return b.Label(b.Placed("Score", badge, {0.5f, 0}, {0, 10}, {200, 84}), "", 72, {1, 1, 1, 1}, 4);
}

UI_Score* ScorePanel(Builder& b, GameObject* canvas) {
  GameObject* tab = nullptr;
  auto* panel = HolderWithTab(b, "ScorePanel", canvas, &tab)->AddComponent<UI_Score>();
  panel->tab = tab;
  panel->playerScore = ScoreBadge(b, tab, "PlayerScore", 0, "我方", kFriendColor);
  panel->opponentScore = ScoreBadge(b, tab, "OpponentScore", 1, "对手", kOpponentColor);
  return panel;
}

// The boss level's panel: the level on a badge at the top edge's middle and, under it, the
// boss's health on a wide bar, red over the white that trails it. The holder carries the
// animator that shrinks the panel away (its controller is set with the scene's clips).
UI_BossFight* BossFightPanel(Builder& b, GameObject* canvas) {
  // Kept to a thin strip at the top edge: the boss stands at the far end, just below it.
  GameObject* holder = b.Placed("BossFightPanel", canvas, {0.5f, 1}, {0, -kEdge}, {1080, 160});
  auto* panel = holder->AddComponent<UI_BossFight>();
  panel->bossFightAnimator = holder->AddComponent<engine::Animator>();
  GameObject* tab = b.Stretched("Tab", holder);
  GameObject* badge = b.Placed("Badge", tab, {0.5f, 1}, {0, 0}, {280, 84});
  b.Panel(badge, kBadge, 42);
  panel->tab = tab;
  panel->levelText = b.LabelIn(badge, "LevelText", "", 56, {1, 1, 1, 1}, 4);

  const Vec2 bar{760, 44};
  GameObject* health = b.Placed("BossHealthBar", holder, {0.5f, 1}, {0, -98}, bar + Vec2(12));
  b.Panel(health, kInk, 28);
  auto fill = [&](const char* name, const Vec4& color) {
    engine::Image* image = b.Panel(b.Placed(name, health, {0.5f, 0.5f}, {0, 0}, bar), color, 22);
    image->fillMethod = engine::FillMethod::Horizontal;
    return image;
  };
  auto* healthBar = health->AddComponent<UI_BossHealth>();
  healthBar->healthWhite = fill("White", {1, 1, 1, 0.9f});
  healthBar->healthRed = fill("Red", kOpponentColor);
  b.Label(b.Placed("Caption", health, {0, 0.5f}, {70, 0}, {120, 44}), "首领", 36, {1, 1, 1, 1}, 4);
  panel->bossHealthBar = health;
  return panel;
}

// A fingertip pressing just below the player's slingshot and dragging towards the screen's
// bottom edge, with the stroke it follows and a line saying what to do.
UI_Hint* Hint(Builder& b, GameObject* canvas) {
  GameObject* view = b.Stretched("Hint", canvas);
  auto* hint = view->AddComponent<UI_Hint>();
  // The seat of the player's slingshot as the game camera shows it, and a pull below that stays
  // on a 16:9 screen, where the seat sits closest to the bottom edge in reference units.
  const Vec2 anchor{0.5f, 0.27f};
  hint->dragFrom = {0, 0};
  hint->dragTo = {0, -230};
  GameObject* track = b.Placed("Track", view, anchor, {0, -115}, {36, 266});
  engine::Image* trackImage = b.Panel(track, {1, 1, 1, 0.35f}, 18);
  GameObject* finger = b.Placed("Finger", view, anchor, hint->dragFrom, {150, 150});
  engine::Image* ring = b.Panel(finger, {1, 1, 1, 0.45f}, 0);
  ring->shape = engine::OverlayShape::Circle;
  GameObject* tip = b.Placed("Tip", finger, {0.5f, 0.5f}, {0, 0}, {96, 96});
  engine::Image* tipImage = b.Panel(tip, {1, 1, 1, 0.95f}, 0);
  tipImage->shape = engine::OverlayShape::Circle;
  // Both lines above the slingshot's frame, so neither is read over it.
  GameObject* caption = b.Placed("Caption", view, {0.5f, 0.37f}, {0, 100}, {900, 100});
  b.Label(caption, "按住向下拖, 松手发射!", 60, {1, 1, 1, 1}, 5);
  // The way out of a pull, smaller, so the line above stays the one read first.
  GameObject* cancel = b.Placed("CancelCaption", view, {0.5f, 0.37f}, {0, 28}, {900, 64});
  b.Label(cancel, "拖回起点松手可取消", 42, {1, 1, 1, 0.9f}, 4);
  hint->finger = finger->GetComponent<engine::RectTransform>();
  hint->fading = {trackImage, ring, tipImage};
  return hint;
}

// What a button of the panels gives back before it acts; the handlers of the touch input give
// their own.
void TapFeedback() {
  HapticManager::HapticMedium();
  if (AudioManager* audio = AudioManager::Instance()) audio->Tap();
}

// One team's pop-up under its score: the count, then the word for one item or for more.
struct PopUp {
  GameObject* root;
  GameObject* one;
  GameObject* many;
  engine::Text* amount;
};

PopUp CollectedPopUp(Builder& b, GameObject* parent, const char* name, float corner,
                     const Vec4& color, const char* oneWord, const char* manyWord, bool showAds) {
  const float inward = corner < 0.5f ? kEdge : -kEdge;
  GameObject* o = b.Placed(name, parent, {corner, 1}, {inward, -190}, {560, 104});
  b.Panel(o, color, 52);
  o->AddComponent<ItemCollectedNotificationHelper>()->showAds = showAds;
  PopUp p{o, nullptr, nullptr, nullptr};
  p.amount = b.Label(b.Placed("Amount", o, {0, 0.5f}, {20, 0}, {110, 90}), "", 76, {1, 1, 1, 1}, 5);
  auto word = [&](const char* wordName, const char* text) {
    GameObject* w = b.Placed(wordName, o, {0, 0.5f}, {130, 0}, {410, 80});
    engine::Text* t = b.Label(w, text, 46, {1, 1, 1, 1}, 4);
    t->alignment = engine::TextAlign::Left;
    return w;
  };
  p.one = word("ItemWord", oneWord);
  p.many = word("ItemsWord", manyWord);
  o->SetActive(false);
  return p;
}

ItemCollectedNotificationUI* CollectedNotifications(Builder& b, GameObject* canvas) {
  GameObject* holder = b.Stretched("ItemCollectedNotifications", canvas);
  auto* n = holder->AddComponent<ItemCollectedNotificationUI>();
  const PopUp mine = CollectedPopUp(b, holder, "PlayerCollectedItem", 0, kFriendColor,
                                    "份食物 · 首份送达!", "份食物 · 又送回一份!",
                                    /*showAds=*/true);
  n->PlayerCollectedItemNotification = mine.root;
  n->playerItemWord = mine.one;
  n->playerItemsWord = mine.many;
  n->playerCollectedItemsAmountText = mine.amount;
  const PopUp theirs = CollectedPopUp(b, holder, "EnemyCollectedItem", 1, kOpponentColor,
                                      "份 · 对手抢先得分!", "份 · 对手又得分了!",
                                      /*showAds=*/false);
  n->EnemyCollectedItemNotification = theirs.root;
  n->enemyItemWord = theirs.one;
  n->enemyItemsWord = theirs.many;
  n->enemyCollectedItemsAmountText = theirs.amount;
  return n;
}

// A switch of the settings panel: its name on the left, the switch on the right.
template <class ButtonType>
ButtonType* SettingRow(Builder& b, GameObject* card, const char* name, float y, const char* label,
                       void (SettingsUI::*toggle)(), SettingsUI* settings) {
  GameObject* row = b.Placed(name, card, {0.5f, 0.5f}, {0, y}, {700, 150});
  engine::Text* caption =
      b.Label(b.Placed("Caption", row, {0, 0.5f}, {30, 0}, {330, 100}), label, 68, kInk);
  caption->alignment = engine::TextAlign::Left;
  GameObject* sw = b.Placed("Switch", row, {1, 0.5f}, {-30, 0}, {260, 130});
  engine::Image* back = b.Panel(sw, {1, 1, 1, 1}, 65);
  back->raycastTarget = true;
  auto* button = sw->AddComponent<engine::Button>();
  button->onClick.Connect([s = engine::Ref<SettingsUI>(settings), toggle] {
    if (SettingsUI* self = s.get()) (self->*toggle)();
  });
  auto* look = sw->AddComponent<ButtonType>();
  look->imageBack = back;
  look->imageForw = b.LabelIn(sw, "Icon", "", 64, {1, 1, 1, 1});
  look->onSprite = "开";
  look->offSprite = "关";
  return look;
}

SettingsUI* SettingsPanel(Builder& b, GameObject* canvas) {
  GameObject* holder = b.Stretched("Settings", canvas);
  auto* settings = holder->AddComponent<SettingsUI>();
  GameObject* tab = b.Stretched("Tab", holder);
  b.Backdrop(tab);
  GameObject* card = b.Placed("Card", tab, {0.5f, 0.5f}, {0, 0}, {820, 900});
  b.Panel(card, {0.97f, 0.97f, 0.99f, 1}, 60)->raycastTarget = true;
  b.Label(b.Placed("Title", card, {0.5f, 1}, {0, -40}, {700, 120}), "设置", 90, kInk);
  settings->soundButton =
      SettingRow<SoundButton>(b, card, "SoundRow", 150, "音效", &SettingsUI::ToggleSound, settings);
  settings->vibrationButton = SettingRow<VibrationButton>(b, card, "VibrationRow", -20, "振动",
                                                          &SettingsUI::ToggleVibration, settings);
  GameObject* close =
      b.ButtonAt("CloseButton", card, {0.5f, 0}, kFriendColor, "关闭", nullptr, {0, 60});
  close->GetComponent<engine::Button>()->onClick.Connect([s = engine::Ref<SettingsUI>(settings)] {
    TapFeedback();
    if (SettingsUI* self = s.get()) self->DeactivateTab();
  });
  settings->settingsTab = tab;
  tab->SetActive(false);
  return settings;
}

// The way into the settings from the start screen, beside the start button.
void SettingsOpener(Builder& b, GameObject* startTab, SettingsUI* settings) {
  GameObject* o = b.Placed("SettingsButton", startTab, {1, 0.12f}, {-kEdge, 0}, {170, 170});
  engine::Image* ring = b.Panel(o, kBadge, 0);
  ring->shape = engine::OverlayShape::Circle;
  ring->raycastTarget = true;
  b.LabelIn(o, "Label", "设置", 52, {1, 1, 1, 1}, 4);
  o->AddComponent<engine::Button>()->onClick.Connect([s = engine::Ref<SettingsUI>(settings)] {
    TapFeedback();
    if (SettingsUI* self = s.get()) self->ActivateTab();
  });
}

UI_StartScreen* StartScreen(Builder& b, GameObject* canvas) {
  GameObject* tab = nullptr;
  auto* screen = HolderWithTab(b, "StartScreen", canvas, &tab)->AddComponent<UI_StartScreen>();
  screen->startTab = tab;
  b.Label(b.Placed("Tagline", tab, {0.5f, 0.36f}, {0, 0}, {960, 110}), "抢到食物, 送回基地!", 64,
          {1, 1, 1, 1}, 5);
  b.ButtonAt("StartButton", tab, {0.5f, 0.12f}, kGo, "开始", &GameInput::StartGameButton);
  return screen;
}

// What the level-passed and level-failed screens first say, until the data hub's own words
// for the outcome are written in when they show.
const char* const kWonTitle = "你赢了!";
const char* const kLostTitle = "你输了!";
const Vec4 kWonTitleColor{1, 0.95f, 0.72f, 1};
const Vec4 kLostTitleColor{1, 0.84f, 0.80f, 1};

void TitleTexts(Builder& b, std::vector<engine::Ref<engine::Text>>& out) {
  const auto& pair = b.titles().back();
  out.emplace_back(pair.shadow);
  out.emplace_back(pair.title);
}

UI_LevelPassed* LevelPassedScreen(Builder& b, GameObject* canvas) {
  GameObject* holder = b.Stretched("LevelPassed", canvas);
  auto* screen = holder->AddComponent<UI_LevelPassed>();

  GameObject* full = b.Stretched("Tab", holder);
  b.Backdrop(full);
  b.Title(full, kWonTitle, kWonTitleColor);
  TitleTexts(b, screen->titleTexts);
  screen->earnedMoneyText = b.Line(full, "EarnedMoney");
  screen->nextLevelButton = b.ColumnButton("NextLevelButton", full, kFirstButtonY, kGo, "下一关",
                                           &GameInput::NextLevelButtonPressed);
  // In the next-level button's place until the multiplier is paid; the screen shows it.
  screen->moneyMultButton = b.ColumnButton("MoneyMultButton", full, kFirstButtonY, kTakeBack,
                                           "金币 ×3", &GameInput::MoneyMultButtonPressed);
  screen->moneyMultButton->SetActive(false);
  screen->noThanksButton = b.ColumnButton("NoThanksButton", full, kSecondButtonY, kGo, "继续",
                                          &GameInput::NextLevelButtonPressed);
  screen->tab = full;

  GameObject* plain = b.Stretched("TabNoMeta", holder);
  b.Backdrop(plain);
  b.Title(plain, kWonTitle, kWonTitleColor);
  TitleTexts(b, screen->titleTexts);
  screen->earnedMoneyTextNoMeta = b.Line(plain, "EarnedMoney");
  b.ColumnButton("NextLevelButton", plain, kFirstButtonY, kGo, "下一关",
                 &GameInput::NextLevelButtonPressed);
  screen->tabNoMeta = plain;
  full->SetActive(false);
  plain->SetActive(false);
  return screen;
}

void FailedForm(Builder& b, GameObject* tab, UI_LevelFailed* screen) {
  b.Backdrop(tab);
  b.Title(tab, kLostTitle, kLostTitleColor);
  TitleTexts(b, screen->titleTexts);
  // The take-back first: it continues the level, the restart below begins it again.
  screen->stealButtons.emplace_back(b.ColumnButton("StealButton", tab, kFirstButtonY, kTakeBack,
                                                   "夺回食物", &GameInput::StealButtonPressed));
  b.ColumnButton("RestartButton", tab, kSecondButtonY, kFriendColor, "重新开始",
                 &GameInput::RestartButtonPressed);
  tab->SetActive(false);
}

UI_LevelFailed* LevelFailedScreen(Builder& b, GameObject* canvas) {
  GameObject* holder = b.Stretched("LevelFailed", canvas);
  auto* screen = holder->AddComponent<UI_LevelFailed>();
  GameObject* full = b.Stretched("Tab", holder);
  GameObject* plain = b.Stretched("TabNoMeta", holder);
  screen->tab = full;
  screen->tabNoMeta = plain;
  FailedForm(b, full, screen);
  FailedForm(b, plain, screen);
  return screen;
}

// In front of everything, so while it is open no press reaches the game.
UI_Pause* PausePanel(Builder& b, GameObject* canvas, GameObject* ui) {
  auto* pause = ui->AddComponent<UI_Pause>();
  GameObject* tab = b.Stretched("PausePanel", canvas);
  // Nearly opaque: it may open over an end screen, whose title would show through a light dim.
  b.Panel(b.Stretched("Shade", tab), {0.06f, 0.07f, 0.1f, 0.92f}, 0)->raycastTarget = true;
  b.Title(tab, "暂停", {1, 1, 1, 1});
  auto button = [&](const char* name, float y, const Vec4& color, const char* label,
                    void (UI_Pause::*action)()) {
    GameObject* o = b.ColumnButton(name, tab, y, color, label, nullptr);
    o->GetComponent<engine::Button>()->onClick.Connect([p = engine::Ref<UI_Pause>(pause), action] {
      TapFeedback();
      if (UI_Pause* self = p.get()) (self->*action)();
    });
  };
  button("ResumeButton", kFirstButtonY, kGo, "继续", &UI_Pause::Resume);
  button("QuitButton", kSecondButtonY, kOpponentColor, "退出", &UI_Pause::Quit);
  pause->tab = tab;
  tab->SetActive(false);
  return pause;
}

}  // namespace

GameScreens BuildGameScreens(engine::Scene& scene, GameInput* input) {
  Builder b(scene, input);
  GameObject* root = scene.CreateObject("GameCanvas");
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->referenceResolution = {1080, 1920};
  // Controls keep one size held upright or sideways; the panels of play hang on the edges, so
  // a wider screen gives the arena the room in the middle.
  canvas->scaleMode = engine::Canvas::ScaleMode::ShorterSide;

  // The tap area, furthest back: every press that no screen element takes starts an aim.
  GameObject* tap = b.Stretched("GamePlayTapArea", root);
  auto* tapImage = tap->AddComponent<engine::Image>();
  tapImage->color = {0, 0, 0, 0};
  tap->AddComponent<engine::Button>();
  tap->AddComponent<UI_GameplayButton>();

  auto* ui = root->AddComponent<GameUI>();
  root->AddComponent<HideHintHelper>();
  ui->gamePlayTapCheckerButton = tap;
  ui->levelUI = LevelPanel(b, root);
  ui->needFoodUI = NeedFoodPanel(b, root);
  ui->scoreUI = ScorePanel(b, root);
  ui->BossFightUI = BossFightPanel(b, root);
  ui->BossFightUI->ActivateTab(false);
  ui->ItemCollectedNotificationUI = CollectedNotifications(b, root);
  UI_Hint* hint = Hint(b, root);
  ui->HintAnimator = hint;
  ui->HintView = &hint->gameObject();
  hint->SetEnabled(false);
  hint->gameObject().SetActive(false);
  ui->startScreen = StartScreen(b, root);
  ui->settingsUI = SettingsPanel(b, root);
  SettingsOpener(b, ui->startScreen->startTab.get(), ui->settingsUI.get());
  const EconomyAnimators economy =
      BuildEconomyScreens(b, root, ui->startScreen->startTab.get(), *ui);
  ui->startScreen->Activate(false);
  ui->levelPassedUI = LevelPassedScreen(b, root);
  ui->levelFailedUI = LevelFailedScreen(b, root);
  ui->CheatPanel = BuildCheatPanel(b, root);
  ui->pauseUI = PausePanel(b, root, root);
  BuildAdScreens(scene, root);
  return {canvas, ui, economy};
}

}  // namespace game
