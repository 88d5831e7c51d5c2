// The colour themes: which theme a level shows, the super-hit blend and back, the outlines, the
// shipped theme files and the colour-blind side colours.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "game/themes/colors_manager.h"
#include "game/themes/outline_manager.h"
#include "stickmen_fixture.h"

namespace stickmen_test {
namespace {

using engine::Vec4;

// A theme whose every colour is a shade of `v`, so each theme and each set is told apart.
ColorContainer Theme(float v) {
  // With v at 0.2 the fog is a dark grey and the ground is (0, 0.2, 0.2). With v at 0.8 both are
  // four times as bright, so a wrong index shows up in nearly every value.
  ColorContainer c;
  c.name = "T" + std::to_string(v);
  c.regularFogColor = c.regularSkyboxColor = {v, v, v, 1};
  c.sky = {{v, 0, 0, 1}, {0, v, 0, 1}, {0, 0, v, 1}, v};
  c.regularAmbientColor = {v, v, 0, 1};
  c.regularGroundColor = {0, v, v, 1};
  c.regularDecorationsColor = {v, 0, v, 1};
  // The super-hit set does not depend on v: each theme blends towards the same dark shade, and
  // only the regular sets tell the themes apart.
  c.superhitFogColor = c.superhitSkyboxColor = c.superhitAmbientColor = c.superHitGroundColor =
      c.superHitDecorationsColor = {0.05f, 0.02f, 0.1f, 1};
  c.slingshotBalkColor = {v, 0.5f, 0, 1};
  c.slingshotGumColor = {0, 0.5f, v, 1};
  return c;
}

struct Themes : Arena {
  ColorsManager* colors = nullptr;
  engine::Camera* camera = nullptr;

  void SetUp() override {
    Build();
    camera = scene->CreateObject("Camera")->AddComponent<engine::Camera>();
    // The scope stays open until SetUp returns, so the themes, the camera and the materials are
    // all assigned while construction is still under way.
    engine::Scene::ConstructionScope build(*scene);
    colors = scene->CreateObject("Colors")->AddComponent<ColorsManager>();
    colors->colorContainers = {Theme(0.2f), Theme(0.4f), Theme(0.6f), Theme(0.8f)};
    colors->backgroundCamera = camera;
    // Each slot gets a material of its own although the names match. With one shared object, the
    // colour written last would overwrite the ground's and the checks on single materials would
    // mean nothing.
    for (auto* m : {&colors->groundMaterial, &colors->decorationsMaterial, &colors->balkMaterial,
                    &colors->gumMaterial}) {
      *m = std::make_shared<engine::Material>("Shared");
    }
    hub->ColorsManager = colors;
  }
  // Compares all ten values exactly, with no tolerance, so a blend that ends a rounding error away
  // from its target counts as different.
  static bool Same(const ColorsManager::Look& a, const ColorsManager::Look& b) {
    for (int i = 0; i < 10; ++i) {
      if (a.values[i] != b.values[i]) return false;
    }
    return true;
  }
  // Returns the largest distance among the ten values, so a small result means that every value is
  // close, not just the average.
  static float Gap(const ColorsManager::Look& a, const ColorsManager::Look& b) {
    float g = 0;
    for (int i = 0; i < 10; ++i) g = std::max(g, glm::length(a.values[i] - b.values[i]));
    return g;
  }
  // Converts to whole frames at 60 a second, so 0.25 s is 15 frames and 0.35 s is 21. Rounding
  // keeps a product that lands just under a whole number from losing a frame.
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60))); }
};

TEST_F(Themes, TheThemeFollowsTheLevelNumberCyclicallyAndTheCheatPicksOne) {
  struct Case {
    int level;
    bool cheat;
    int cheatTheme, index;
  };
  // Levels count from 1 and there are four themes, so level 9 gives (9 - 1) % 4 = 0. The cheat's
  // number also counts from 1: 3 picks index 2, while 9 is past the last theme and level 6 falls
  // back to 5 % 4 = 1.
  for (const Case& c : {Case{1, false, 0, 0}, Case{4, false, 0, 3}, Case{5, false, 0, 0},
                        Case{9, false, 0, 0}, Case{6, false, 0, 1}, Case{6, true, 3, 2},
                        Case{6, true, 9, 1}}) {  // out of range: the level's own
    hub->userData.level = c.level;
    hub->CheatLevelColorTypeEnable = c.cheat;
    hub->LevelColorType = c.cheatTheme;
    EXPECT_EQ(colors->CurrentColorContainerIndex(), c.index) << "level " << c.level;
  }
}

TEST_F(Themes, AResetShowsTheLevelsThemeAtOnce) {
  // Level 3 maps to index 2, the 0.6 theme. No frame runs between the reset and the checks, so the
  // colours must be written inside the call and not by a blend.
  hub->userData.level = 3;
  colors->ResetColors();
  const ColorContainer& t = colors->colorContainers[2];
  const auto& rs = engine::RenderSettings::Of(*scene);
  EXPECT_EQ(rs.fogColor, t.regularFogColor);
  EXPECT_EQ(camera->backgroundColor, t.regularSkyboxColor);
  EXPECT_EQ(rs.skybox, colors->skyBoxMat);
  EXPECT_EQ(colors->skyBoxMat->GetColor("_ColorMid"), t.sky.middle);
  EXPECT_FLOAT_EQ(colors->skyBoxMat->GetFloat("_Middle"), t.sky.middlePosition);
  EXPECT_EQ(colors->groundMaterial->color(), t.regularGroundColor);
  EXPECT_EQ(colors->balkMaterial->color(), t.slingshotBalkColor);
  EXPECT_TRUE(Same(colors->CurrentLook(), colors->RegularLook()));
}

TEST_F(Themes, TheSuperHitBlendGoesThereAndReturnsExactlyToTheRegularSet) {
  colors->ResetColors();
  const ColorsManager::Look regular = colors->RegularLook();
  colors->SwitchColorToSuperHit();
  Seconds(0.25f);
  const float partWay = Gap(colors->CurrentLook(), regular);
  EXPECT_GT(partWay, 0.05f);
  // The two waits add up to 36 frames. If this call started the blend over, it would have only the
  // last 21 of them to reach the super-hit look.
  colors->SwitchColorToSuperHit();  // a second call during the blend changes nothing
  Seconds(0.35f);
  EXPECT_LT(Gap(colors->CurrentLook(), colors->SuperHitLook()), 1e-6f);
  colors->SwitchColorToRegular();
  Seconds(0.7f);
  // The way back is checked for equality, not closeness, so that repeated super hits cannot make
  // the theme drift.
  EXPECT_TRUE(Same(colors->CurrentLook(), regular));
  EXPECT_TRUE(colors->colorIsRegular);
}

TEST_F(Themes, AHalfFadeStopsHalfWayAndTheCheatOverridesIt) {
  // The first round takes the fade from the manager. In the second the manager's own fade is 1 and
  // the hub's is 0.25, so a quarter blend can only come from the cheat.
  for (const auto& [cheat, fade] : {std::pair{false, 0.5f}, std::pair{true, 0.25f}}) {
    SCOPED_TRACE(fade);
    colors->ResetColors();
    // The first round ends in the super-hit state, so the flag is put back by hand to let the
    // second round start from regular.
    colors->colorIsRegular = true;
    colors->superHitColorFade = cheat ? 1 : fade;
    hub->CheatSuperHitColorsFadeEnable = cheat;
    hub->SuperHitColorsFade = fade;
    const ColorsManager::Look a = colors->RegularLook(), b = colors->SuperHitLook();
    colors->SwitchColorToSuperHit();
    Seconds(0.6f);
    const ColorsManager::Look now = colors->CurrentLook();
    for (int i = 0; i < 10; ++i) {
      // Each value stops part of the way along a straight line: a red of 0.2 heading for 0.05 with
      // a fade of 0.25 ends at 0.2 - 0.15 * 0.25 = 0.1625.
      const Vec4 want = a.values[i] + (b.values[i] - a.values[i]) * fade;
      EXPECT_LT(glm::length(now.values[i] - want), 1e-5f) << "value " << i;
    }
  }
}

TEST_F(Themes, BackToRegularWhileRegularDoesNothingNotEvenCancelTheDelayedCall) {
  colors->ResetColors();
  colors->SwitchColorsToRegularDelayed();
  colors->SwitchColorToRegular();
  // The pending call is looked up by method name. It is still there because the direct call found
  // the colours already regular and returned before cancelling anything.
  EXPECT_TRUE(colors->IsInvoking("SwitchColorToRegular"));
  EXPECT_FALSE(colors->IsBlending());
  // Off, the blend never starts either way.
  colors->IS_ENABLED = false;
  colors->SwitchColorToSuperHit();
  EXPECT_TRUE(colors->colorIsRegular);
}

TEST_F(Themes, OutlinesAreRegisteredOnceAndFadeToExactEnds) {
  auto* outlines = scene->CreateObject("Outlines")->AddComponent<OutlineManager>();
  auto m = std::make_shared<engine::Material>("Body");
  outlines->AddMaterial(m);
  outlines->AddMaterial(m);
  EXPECT_EQ(outlines->outlineMaterial.size(), 1u);
  outlines->ResetOutline();
  EXPECT_FLOAT_EQ(m->GetFloat("_Outline"), 0.035f);
  outlines->ChangeOutline(false);
  Frames(6);
  // Six frames in, the width must lie strictly between the two ends, which proves a fade and not a
  // jump. Sixteen frames in all must be enough to finish it.
  const float mid = m->GetFloat("_Outline");
  EXPECT_GT(mid, 0);
  EXPECT_LT(mid, 0.035f);
  Frames(10);
  EXPECT_EQ(m->GetFloat("_Outline"), 0);
  outlines->ChangeOutline(true);
  Frames(16);
  EXPECT_EQ(m->GetFloat("_Outline"), 0.035f);
  // A material that went with its stickman is dropped, not kept alive.
  m.reset();
  outlines->AddMaterial(std::make_shared<engine::Material>("Other"));
  // Two materials have been added by now, so a size of 1 shows that the entry for the released one
  // was removed. A list that owned its materials would still hold both.
  EXPECT_EQ(outlines->outlineMaterial.size(), 1u);
}

TEST_F(Themes, TheColourBlindSidesAreOffByDefaultAndKeptInThePreferences) {
  EXPECT_FALSE(colors->ColorBlindSides());
  EXPECT_EQ(colors->OpponentColor(), kRegularSideColors.opponents);
  colors->SetColorBlindSides(true);
  // The choice is stored as an integer preference, with 1 for on.
  EXPECT_EQ(hub->velmor->GetPrefIntData(ColorsManager::ColorBlindSidesKey), 1);
  EXPECT_EQ(colors->FriendsColor(), kColorBlindSideColors.friends);
  EXPECT_EQ(colors->OpponentColor(), kColorBlindSideColors.opponents);
  // Told apart by brightness too, not by hue alone.
  const auto luma = [](const Vec4& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
  // The weights are the Rec. 709 luminance factors, in which green counts most and blue least. Two
  // colours of different hue can still come out equally bright, hence the separate check.
  EXPECT_GT(std::abs(luma(colors->FriendsColor()) - luma(colors->OpponentColor())), 0.25f);
  colors->SetColorBlindSides(false);
  EXPECT_EQ(colors->OpponentColor(), kRegularSideColors.opponents);
}

TEST(ShippedThemes, AtLeastSixLoadAndEachLooksClearlyItsOwn) {
  const auto themes = LoadColorContainers(kAssets / "themes");
  ASSERT_GE(themes.size(), 6u);
  for (std::size_t i = 0; i < themes.size(); ++i) {
    for (std::size_t j = i + 1; j < themes.size(); ++j) {
      const ColorContainer &a = themes[i], &b = themes[j];
      // The three distances are added up, so two themes may share a ground colour as long as sky
      // and fog set them apart. Six themes make 15 pairs to compare.
      const float d = glm::length(a.regularGroundColor - b.regularGroundColor) +
                      glm::length(a.sky.top - b.sky.top) +
                      glm::length(a.regularFogColor - b.regularFogColor);
      EXPECT_GT(d, 0.4f) << a.name << " and " << b.name << " look alike";
    }
  }
}

TEST(ShippedThemes, ABrokenThemeFileIsReportedNotLoaded) {
  test::TempDir dir;
  {
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete on disk before the loader reads them. The second holds text where a colour belongs
    // and the third is cut off in the middle of its JSON.
    std::ofstream(dir.path() / "01_ok.json") << R"({"name": "Ok"})";
    std::ofstream(dir.path() / "02_bad.json") << R"({"regularFogColor": "grey"})";
    std::ofstream(dir.path() / "03_cut.json") << R"({"name": )";
  }
  std::string error;
  EXPECT_FALSE(LoadColorContainer(dir.path() / "02_bad.json", &error));
  EXPECT_NE(error.find("regularFogColor"), std::string::npos) << error;
  const auto themes = LoadColorContainers(dir.path());
  // Loading a folder leaves out the two bad files and keeps going. The good one gives only a name,
  // so missing colours are no reason to reject a theme.
  ASSERT_EQ(themes.size(), 1u);
  EXPECT_EQ(themes[0].name, "Ok");
}

}  // namespace
}  // namespace stickmen_test
