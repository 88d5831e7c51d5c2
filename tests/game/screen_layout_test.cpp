// The screens' layout at the shapes the game is played at, from a tall 9:21 phone to a 16:9
// landscape window: every text and button on the screen, texts that fit their boxes and can be
// read, no two buttons of a screen on top of each other, and the panels of play kept off the
// middle of the screen where the arena is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "game/ui/ad_overlay.h"
#include "game/ui/cheat_panel.h"
#include "game/ui/game_screens.h"
#include "game/ui/game_ui.h"
#include "game/ui/ui_level.h"
#include "game/ui/ui_level_failed.h"
#include "game/ui/ui_level_passed.h"
#include "game/ui/ui_need_food.h"
#include "game/ui/ui_pause.h"
#include "game/ui/ui_score.h"
#include "game/ui/ui_start_screen.h"

using namespace game;
using engine::GameObject;
using engine::ScreenRect;
using engine::Vec2;

namespace {

// A rough width of a line of text: CJK characters are square, the rest about half as wide.
// [Units: px]
float EstimatedWidth(const std::string& utf8, float fontSize) {
  float width = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    width += length >= 3 ? fontSize : 0.6f * fontSize;
    i += length;
  }
  return width;
}

bool Inside(const ScreenRect& r, const Vec2& screen) {
  const float e = 0.5f;  // rounding of the layout
  return r.min.x >= -e && r.min.y >= -e && r.max.x <= screen.x + e && r.max.y <= screen.y + e;
}

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

struct ScreenCase {
  const char* name;
  // Shows the screen's objects (every optional button included) on the built screens.
  void (*show)(GameUI& ui);
};

void ShowPlay(GameUI& ui) {
  ui.levelUI->tab->SetActive(true);
  ui.needFoodUI->tab->SetActive(true);
  ui.scoreUI->tab->SetActive(true);
  ui.HintView->SetActive(true);
}
void ShowStart(GameUI& ui) {
  ui.startScreen->startTab->SetActive(true);
  ui.levelUI->tab->SetActive(true);
}
void ShowAllButtons(GameObject& tab) {
  tab.SetActive(true);
  for (const char* name : {"NextLevelButton", "NoThanksButton", "StealButton", "RestartButton"}) {
    if (GameObject* b = tab.FindDescendant(name)) b->SetActive(true);
  }
}
void ShowPassed(GameUI& ui) {
  ui.levelUI->tab->SetActive(true);
  ui.scoreUI->tab->SetActive(true);
  ShowAllButtons(*ui.levelPassedUI->tab);
}
// The multiplier is offered in the next-level button's place, with the no-thanks below.
void ShowPassedOffer(GameUI& ui) {
  ui.levelUI->tab->SetActive(true);
  ui.scoreUI->tab->SetActive(true);
  ui.levelPassedUI->tab->SetActive(true);
  ui.levelPassedUI->moneyMultButton->SetActive(true);
  ui.levelPassedUI->nextLevelButton->SetActive(false);
  ui.levelPassedUI->noThanksButton->SetActive(true);
}
void ShowBanner(GameUI& ui) {
  ShowPlay(ui);
  AdOverlay::Instance()->bannerTab->SetActive(true);
}
void ShowInterstitial(GameUI& /*ui*/) {
  AdOverlay* ad = AdOverlay::Instance();
  ad->interstitialTab->SetActive(true);
  ad->interstitialCountdown->text = "9 秒后自动关闭";
  ad->interstitialProduct->text = "勇者传说";
  ad->interstitialSlogan->text = "新英雄登场, 立即下载!";
}
void ShowRewarded(GameUI& /*ui*/) {
  AdOverlay* ad = AdOverlay::Instance();
  ad->rewardedTab->SetActive(true);
  ad->rewardedCountdown->text = "还剩 9 秒";
  ad->rewardedRewardText->text =
      "看完广告即可获得: " + AdOverlay::RewardText("ad_rewarded_steal_item");
  ad->rewardedProduct->text = "勇者传说";
  ad->rewardedSlogan->text = "新英雄登场, 立即下载!";
}
void ShowPassedPlain(GameUI& ui) {
  ui.levelUI->tab->SetActive(true);
  ui.scoreUI->tab->SetActive(true);
  ShowAllButtons(*ui.levelPassedUI->tabNoMeta);
}
void ShowFailed(GameUI& ui) {
  ui.levelUI->tab->SetActive(true);
  ui.scoreUI->tab->SetActive(true);
  ShowAllButtons(*ui.levelFailedUI->tab);
}
void ShowFailedPlain(GameUI& ui) {
  ui.levelUI->tab->SetActive(true);
  ui.scoreUI->tab->SetActive(true);
  ShowAllButtons(*ui.levelFailedUI->tabNoMeta);
}
void ShowPause(GameUI& ui) {
  ShowPlay(ui);
  ui.pauseUI->tab->SetActive(true);
}

// The cheat panel's widest texts: the longest section text, the longest food and boss names
// the shipped content has, and a refused entry.
void WidestCheatTexts(CheatPanel& p) {
  p.levelTypeText->text = "LEVEL TYPE: ORIGINAL";
  p.levelColorTypeText->text = "LEVEL COLOR TYPE: ORIGINAL";
  p.levelNumberText->text = "LEVEL NUMBER: 1000000000";
  p.levelNumberInputText->text = "9999999999";
  p.levelNumberMessage->text = "NOT A LEVEL: \"1234567...\" (1 TO 1000000000)";
  p.spawnBossText->text = "SPAWN BOSS NOW: Brute";
  p.spawnObjectsTypeText->text = "SPAWN OBJECTS: Food_Melon";
  p.spawnObjectsScaleText->text = "OBJECTS SCALE: 2.95";
  p.superHitColorsFadeText->text = "SUPER HIT COLORS FADE: 0.95";
  p.powerUpsSpawnSpeedText->text = "POWER UPS SPAWN SPEED: X4.9";
}
void ShowCheatsButton(GameUI& ui) {
  ShowPlay(ui);
  ui.CheatPanel->cheatPanelButtonTab->SetActive(true);
}
// Open, the card lies over the level and the small button is away.
void ShowCheatsPage(GameUI& ui, const char* page) {
  ShowPlay(ui);
  CheatPanel& p = *ui.CheatPanel;
  WidestCheatTexts(p);
  p.cheatPanelTab->SetActive(true);
  for (const char* name : {"LevelPage", "SpawnsPage"})
    p.cheatPanelTab->FindDescendant(name)->SetActive(std::string(name) == page);
}
void ShowCheatsLevelPage(GameUI& ui) {
  ShowCheatsPage(ui, "LevelPage");
}
void ShowCheatsSpawnsPage(GameUI& ui) {
  ShowCheatsPage(ui, "SpawnsPage");
}

// 9:21, the portrait phone, square, and two 16:9 landscape windows; the reference last.
const Vec2 kSizes[] = {{540, 1260}, {540, 960},  {1080, 1080},
                       {1280, 720}, {1600, 900}, {1080, 1920}};

std::string SizeName(const Vec2& size) {
  return std::to_string(int(size.x)) + "x" + std::to_string(int(size.y));
}

GameScreens Build(engine::Scene& scene) {
  scene.MakeCurrent();
  engine::Scene::ConstructionScope build(scene);
  return BuildGameScreens(scene, nullptr);
}

// The widest texts the panels write.
void WidestTexts(GameUI& ui) {
  ui.levelUI->levelText->text = ui.levelUI->levelPrefix + "999";
  ui.needFoodUI->needFoodAmount->text = "99";
  ui.scoreUI->playerScore->text = "99";
  ui.scoreUI->opponentScore->text = "99";
  const std::string money = UI_LevelPassed::MoneyLine(99999, 9999999);
  ui.levelPassedUI->earnedMoneyText->text = money;
  ui.levelPassedUI->earnedMoneyTextNoMeta->text = money;
}

TEST(ScreenLayout, TextsAndButtonsStayOnScreenAndButtonsApart) {
  const ScreenCase screens[] = {
      {"play", ShowPlay},
      {"start", ShowStart},
      {"passed", ShowPassed},
      {"passed plain", ShowPassedPlain},
      {"failed", ShowFailed},
      {"failed plain", ShowFailedPlain},
      {"pause", ShowPause},
      {"passed, multiplier offered", ShowPassedOffer},
      {"banner", ShowBanner},
      {"interstitial", ShowInterstitial},
      {"rewarded", ShowRewarded},
      {"cheats button", ShowCheatsButton},
      {"cheats, level page", ShowCheatsLevelPage},
      {"cheats, spawns page", ShowCheatsSpawnsPage},
  };
  for (const Vec2& size : kSizes) {
    for (const ScreenCase& screen : screens) {
      SCOPED_TRACE(std::string(screen.name) + " at " + SizeName(size));
      engine::Scene scene(1);
      GameScreens built = Build(scene);
      GameUI& ui = *built.ui;
      WidestTexts(ui);
      screen.show(ui);
      built.canvas->SetScreenSize(size);

      std::vector<ScreenRect> buttons;
      int texts = 0;
      for (const engine::Canvas::Element& e : built.canvas->Collect()) {
        const GameObject& owner = e.graphic->gameObject();
        if (owner.name() == "GamePlayTapArea") continue;  // the whole screen by design
        if (const auto* text = dynamic_cast<const engine::Text*>(e.graphic)) {
          ++texts;
          const float px = text->fontSize * std::min(e.layout.unit.x, e.layout.unit.y);
          EXPECT_TRUE(Inside(e.layout.rect, size)) << owner.name() << " '" << text->text << "'";
          EXPECT_LE(EstimatedWidth(text->text, px), e.layout.rect.size().x)
              << "'" << text->text << "' is wider than its box";
          EXPECT_LE(px, e.layout.rect.size().y + 0.5f) << "'" << text->text << "'";
          EXPECT_GE(px, 18) << "'" << text->text << "' is too small to read";
        }
        if (owner.GetComponent<engine::Button>() &&
            e.graphic == owner.GetComponent<engine::Graphic>()) {
          EXPECT_TRUE(Inside(e.layout.rect, size)) << owner.name();
          for (const ScreenRect& other : buttons) {
            EXPECT_FALSE(Overlap(e.layout.rect, other)) << owner.name() << " overlaps a button";
          }
          buttons.push_back(e.layout.rect);
        }
      }
      EXPECT_GT(texts, 0);
      if (std::string(screen.name) != "play" && std::string(screen.name) != "banner") {
        EXPECT_GT(buttons.size(), 0u);
      }
    }
  }
}

// The level, target and score panels hang on the top edge: in its middle only as a thin row
// above the arena's far end, lower down only beside the arena, in the outer quarters. Seen at
// their widest texts, the hint and end screens left out (they lie over the arena on purpose).
TEST(ScreenLayout, ThePanelsOfPlayKeepToTheEdgesAndLeaveTheArenaClear) {
  constexpr float kTopBand = 0.14f;  // [Units: share of the screen's height]
  for (const Vec2& size : kSizes) {
    SCOPED_TRACE(SizeName(size));
    engine::Scene scene(1);
    GameScreens built = Build(scene);
    GameUI& ui = *built.ui;
    WidestTexts(ui);
    ui.levelUI->tab->SetActive(true);
    ui.needFoodUI->tab->SetActive(true);
    ui.scoreUI->tab->SetActive(true);
    built.canvas->SetScreenSize(size);
    int seen = 0;
    for (const engine::Canvas::Element& e : built.canvas->Collect()) {
      const GameObject& owner = e.graphic->gameObject();
      if (owner.name() == "GamePlayTapArea") continue;
      ++seen;
      const ScreenRect& r = e.layout.rect;
      const bool inTopBand = r.min.y >= size.y * (1 - kTopBand) - 0.5f;
      const bool beside = r.max.x <= size.x * 0.25f + 0.5f || r.min.x >= size.x * 0.75f - 0.5f;
      EXPECT_TRUE(inTopBand || beside) << owner.name() << " reaches into the arena: x " << r.min.x
                                       << ".." << r.max.x << ", y " << r.min.y << ".." << r.max.y;
      EXPECT_TRUE(Inside(r, size)) << owner.name();
    }
    EXPECT_GT(seen, 6);
  }
}

}  // namespace
