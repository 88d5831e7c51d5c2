// A money bar's count-up and pop on fixed frames.
#include "game/ui/money_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui_fixture.h"

namespace {

struct Bar : ::testing::Test {
  test::UiScene ui;
  game::MoneyBar* bar = nullptr;
  engine::Text* text = nullptr;

  void SetUp() override {
    engine::GameObject* o = ui.Box(ui.root, "Bar", {0.5f, 1}, {0, -140}, {330, 92});
    text = ui.FullScreen(o, "Amount")->AddComponent<engine::Text>();
    // Shown() parses this text, so it has to hold a number even before the first update.
    text->text = "0";
    bar = o->AddComponent<game::MoneyBar>();
    bar->moneyAmount = text;
    ui.Frame();
  }
  // std::stoi stops at the first non-digit, so "7.5" would read as 7; the tests also compare the
  // text itself to catch that.
  int Shown() const { return std::stoi(text->text); }
  float Scale() const { return bar->transform().localScale().x; }
};

TEST_F(Bar, ACountUpShowsWholeNumbersOnlyAndEndsExactlyOnTheNewAmount) {
  bar->UpdateMoney(7);
  std::vector<int> seen{Shown()};
  float top = Scale();
  // 24 frames are 0.4 s, long enough for both the count and the pop to finish.
  for (int i = 0; i < 24; ++i) {
    ui.Frame();
    seen.push_back(Shown());
    top = std::max(top, Scale());
  }
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
  EXPECT_EQ(text->text, "7");
  EXPECT_EQ(seen.back(), 7);
  EXPECT_LT(seen.front(), 7) << "counted, not set";
  EXPECT_NEAR(top, 1.05f, 0.01f) << "the pop's top";
  EXPECT_FLOAT_EQ(Scale(), 1) << "back to its rest size";
}

TEST_F(Bar, ASecondUpdateCountsOnFromTheNumberShownAndRestartsThePop) {
  bar->UpdateMoney(100);
  for (int i = 0; i < 6; ++i) ui.Frame();  // 0.1 s of 0.3
  const int midway = Shown();
  ASSERT_GT(midway, 0);
  ASSERT_LT(midway, 100);
  bar->UpdateMoney(40);
  ui.Frame();
  // The count may be above or below 40 at this point, so both bounds use min and max and hold in
  // either direction.
  EXPECT_GE(Shown(), std::min(midway, 40)) << "from the number shown, not from 0";
  EXPECT_LE(Shown(), std::max(midway, 40));
  // Eight frames, about 0.13 s, since the second update. A pop still running from the first would
  // be 14 frames old.
  for (int i = 0; i < 7; ++i) ui.Frame();
  EXPECT_GT(Scale(), 1.04f) << "the restarted pop is near its top";
  // This makes 20 frames since the second update, or 0.33 s, just past the 0.3 s count.
  for (int i = 0; i < 12; ++i) ui.Frame();
  EXPECT_EQ(text->text, "40");
  EXPECT_FLOAT_EQ(Scale(), 1);
}

TEST_F(Bar, AHiddenBarTakesTheNumberAtOnceAndOneSwitchedOffMidCountEndsOnIt) {
  bar->gameObject().SetActive(false);
  bar->UpdateMoney(55);
  EXPECT_EQ(text->text, "55");
  EXPECT_FLOAT_EQ(Scale(), 1);
  bar->gameObject().SetActive(true);
  bar->UpdateMoney(300);
  ui.Frame();
  ui.Frame();
  // No frame runs after this call, so the final number and the rest scale must be set inside it.
  bar->DisableBar();
  EXPECT_EQ(text->text, "300");
  EXPECT_FLOAT_EQ(Scale(), 1);
}

}  // namespace
