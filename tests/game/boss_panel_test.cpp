// The boss's health bar: the red fill follows at once, the white one waits, slides, and never
// climbs.
#include <gtest/gtest.h>

#include "engine/ui/graphic.h"
#include "game/ui/ui_boss_health.h"
#include "stickmen_fixture.h"

namespace stickmen_test {
namespace {

struct BossBar : Arena {
  UI_BossHealth* bar = nullptr;
  engine::Image* white = nullptr;
  engine::Image* red = nullptr;

  void SetUp() override {
    Build();
    engine::Scene::ConstructionScope build(*scene);
    GameObject* o = scene->CreateObject("BossHealthBar");
    white = scene->CreateObject("White", o)->AddComponent<engine::Image>();
    red = scene->CreateObject("Red", o)->AddComponent<engine::Image>();
    bar = o->AddComponent<UI_BossHealth>();
    bar->healthWhite = white;
    bar->healthRed = red;
    o->SetActive(false);
  }
  // A boss of 1000 at full health, as the level's.
  Humanoid* SpawnBoss() {
    Humanoid* b = Spawn(false, {0, 0, 10});
    b->isBoss = true;
    Frames(1);
    b->startHp = b->currentHp = 1000;
    level->Boss = b;
    return b;
  }
  void ShowBar() { bar->gameObject().SetActive(true); }
};

TEST_F(BossBar, OneHitDropsTheRedAtOnceAndTheWhiteAfterItsWaitAndSlide) {
  Humanoid* boss = SpawnBoss();
  ShowBar();
  Frames(2);
  boss->currentHp = 800;
  Frames(1);
  EXPECT_FLOAT_EQ(red->fillAmount, 0.8f);
  EXPECT_FLOAT_EQ(white->fillAmount, 1);
  Frames(57);  // 58 frames since the hit, under the second of waiting
  EXPECT_FLOAT_EQ(white->fillAmount, 1);
  Frames(20);  // on its way down
  EXPECT_LT(white->fillAmount, 1);
  EXPECT_GT(white->fillAmount, 0.8f);
  Frames(30);  // past 1 + 0.75 s
  EXPECT_FLOAT_EQ(white->fillAmount, 0.8f);
  EXPECT_FLOAT_EQ(bar->whiteHpAmount, 800);
}

TEST_F(BossBar, HitsDuringTheWaitFoldIntoOneSlideToTheLatestHealth) {
  Humanoid* boss = SpawnBoss();
  ShowBar();
  Frames(1);
  boss->currentHp = 900;
  Frames(30);
  boss->currentHp = 600;
  Frames(30 + 50);  // the first hit's wait is over, and its slide too
  EXPECT_FLOAT_EQ(white->fillAmount, 0.6f);
  EXPECT_FLOAT_EQ(red->fillAmount, 0.6f);
}

TEST_F(BossBar, ShownBeforeTheBossExistsItStaysFullUntilTheBossIsFound) {
  ShowBar();
  Frames(5);
  EXPECT_FALSE(bar->followBossHealth);
  EXPECT_FLOAT_EQ(red->fillAmount, 1);
  EXPECT_FLOAT_EQ(white->fillAmount, 1);
  Humanoid* boss = SpawnBoss();
  boss->currentHp = 500;
  Frames(1);
  EXPECT_TRUE(bar->followBossHealth);
  EXPECT_FLOAT_EQ(red->fillAmount, 0.5f);
  // Found at 500: that is where the white rests, whatever it showed before.
  EXPECT_FLOAT_EQ(bar->whiteHpAmount, 500);
}

TEST_F(BossBar, AHealMovesOnlyTheRed) {
  Humanoid* boss = SpawnBoss();
  boss->currentHp = 500;
  ShowBar();
  Frames(1);
  white->fillAmount = 0.5f;  // where a finished slide leaves it
  boss->currentHp = 700;
  Frames(120);
  EXPECT_FLOAT_EQ(red->fillAmount, 0.7f);
  EXPECT_FLOAT_EQ(white->fillAmount, 0.5f);
  EXPECT_FLOAT_EQ(bar->whiteHpAmount, 500);
}

}  // namespace
}  // namespace stickmen_test
