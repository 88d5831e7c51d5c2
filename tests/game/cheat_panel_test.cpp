// The cheat panel in the game scene, headless, pressed through the real pointer path where a
// player would press (engine::Input, the UiSystem, the canvas): when it shows, the pause while
// it is open, the level entry, and each override reaching the level that the next reload
// spawns.
#include "game/ui/cheat_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/atomic_file.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/core/home_base.h"
#include "game/core/level_data.h"
#include "game/level/spawner.h"
#include "game/props/box.h"
#include "game/props/food.h"
#include "game/slingshot/slingshot.h"
#include "game/stickmen/humanoid.h"
#include "game/themes/colors_manager.h"
#include "game_scene_fixture.h"

using namespace game;
using engine::GameObject;

namespace {

// Drives the cheat panel inside a running game scene and follows each setting from the control to
// the hub and on to the arena. Build installs the configuration and starts the scene; buttons and
// toggles are then tapped on screen, while sliders are set through SetValue. Controls write
// overrides on the hub and leave the arena in play alone, so a test presses ApplyButton, which
// reloads, before it looks at the level. A level number that is accepted also goes to the user
// data file. Tests that loop over cases build a new scene for each pass.
struct CheatPanelGame : scene_test::TouchScene {
  CheatPanel* panel = nullptr;

  // The game scene over the shipped configuration with its cheat switch at `remoteSwitch`, the
  // meta layer off (so every level starts at once), and the command line's ask as `option`.
  void Build(int remoteSwitch = 1, bool option = false) {
    RemoteGameConfig remote = scene_test::ShippedRemote();
    remote.enable_cheat_panel = remoteSwitch;
    remote.meta_enabled = 0;
    // StartScene is not given the configuration, so the scene can only get it through these
    // services, and they have to be installed first. The clock lambda reads the fixture's own
    // clock and holds its address.
    test::InstallLocalServices(dir.path(), std::make_shared<EventLog>(), remote,
                               [this] { return clock; });
    // A fatal failure inside a helper leaves only that helper. The wrapper makes Build return as
    // well, instead of reading the panel of a scene that did not start.
    ASSERT_NO_FATAL_FAILURE(StartScene(3, {scene_test::kAssets, option}));
    panel = ui->CheatPanel.get();
    ASSERT_NE(panel, nullptr);
    Frames(3);
  }
  GameObject* Find(const char* name) const { return panel->gameObject().FindDescendant(name); }
  // A press in the middle of the named button, which must be the one there.
  void Press(const char* name) { TapObject(Find(name), name); }
  void Open() {
    Press("CheatsButton");
    ASSERT_TRUE(panel->PanelShowed);
  }
  // Presses one keypad button per character, so "12" taps Key1 and then Key2. It only fills the
  // entry; KeyEnter is what takes the number over.
  void Type(const std::string& keys) {
    for (char k : keys) {
      const std::string name = std::string("Key") + k;
      Press(name.c_str());
    }
  }
  void ShowPage(const char* page) { Press(page); }
  // Reads the file from disk and not hub->userData, so a check against it proves that the change
  // was saved.
  engine::Json Stored() {
    return engine::Json::parse(engine::ReadWholeFile(dir / "data/USER_DATA.json").value());
  }
  LevelData* Level() const { return hub->LevelData(); }
  // Play of the arena the last reload spawned, until its first food item has grown in.
  Food* PlayUntilFood() {
    // Waits at most 240 frames for an item, then 60 more so that its size is final when a test
    // measures it. The item is looked up again after the wait, and the result is null if none came
    // or there is no level.
    for (int i = 0; i < 240 && !(Level() && Level()->CurrentFood()); ++i) Frames(1);
    Frames(60);
    return Level() ? Level()->CurrentFood() : nullptr;
  }
};

TEST_F(CheatPanelGame, TheButtonShowsOnlyWhenTheConfigurationOrTheCommandLineAsks) {
  struct Case {
    int remoteSwitch;
    bool option, shown;
  };
  // Either ask is enough on its own, and with neither the button stays hidden.
  for (const Case c : {Case{0, false, false}, Case{1, false, true}, Case{0, true, true}}) {
    SCOPED_TRACE(std::to_string(c.remoteSwitch) + (c.option ? " with --cheats" : ""));
    Build(c.remoteSwitch, c.option);
    EXPECT_EQ(panel->ENABLE_CHEATS(), c.shown);
    EXPECT_EQ(panel->cheatPanelButtonTab->activeInHierarchy(), c.shown);
    EXPECT_FALSE(panel->cheatPanelTab->activeInHierarchy());
    // Every screen change asks again: a reload brings the same answer.
    core->Reload();
    Frames(2);
    EXPECT_EQ(panel->cheatPanelButtonTab->activeInHierarchy(), c.shown);
    scene.reset();
  }
}

TEST_F(CheatPanelGame, OpeningHoldsTheGameStillAndClosingOrApplyingLetsItGo) {
  Build();
  Open();
  // A zero time scale stops game time but not the frames, so the panel can still be pressed. That
  // is why the time after 30 more frames is compared for exact equality below.
  EXPECT_EQ(scene->time().timeScale, 0);
  EXPECT_FALSE(panel->cheatPanelButtonTab->activeSelf());  // under the open card
  const double before = scene->time().time;
  Frames(30);
  EXPECT_EQ(scene->time().time, before);

  Press("ClosePanelButton");
  EXPECT_FALSE(panel->PanelShowed);
  EXPECT_EQ(scene->time().timeScale, 1);
  EXPECT_TRUE(panel->cheatPanelButtonTab->activeSelf());
  Frames(5);
  EXPECT_GT(scene->time().time, before);

  Open();
  // Kept only to be compared with the root after the reload. It is not followed again, because the
  // arena it points to is replaced by then.
  const GameObject* arena = core->levelRoot();
  Press("ApplyButton");
  EXPECT_FALSE(panel->PanelShowed);
  EXPECT_FALSE(panel->cheatPanelTab->activeSelf());
  EXPECT_EQ(scene->time().timeScale, 1);
  EXPECT_NE(core->levelRoot(), arena);  // reloaded
  EXPECT_TRUE(panel->cheatPanelButtonTab->activeSelf());

  // Hidden, the button stays away until the next screen change; the game runs meanwhile.
  Open();
  Press("HidePanelButton");
  EXPECT_FALSE(panel->cheatPanelButtonTab->activeSelf());
  EXPECT_EQ(scene->time().timeScale, 1);
  core->Reload();
  Frames(2);
  EXPECT_TRUE(panel->cheatPanelButtonTab->activeSelf());
}

TEST_F(CheatPanelGame, AScreenChangeClosesAnOpenPanelAndAGreyedButtonGetsItsColoursBack) {
  Build();
  Open();
  // The panel is closed here by the screen change and not by its own button. This path has to
  // restore the time scale too, or the game would stand still with no open panel left to release
  // it.
  GameUI::Instance()->ReactivateInGameUI();
  EXPECT_FALSE(panel->PanelShowed);
  EXPECT_FALSE(panel->cheatPanelTab->activeSelf());
  EXPECT_TRUE(panel->cheatPanelButtonTab->activeSelf());
  EXPECT_EQ(scene->time().timeScale, 1);

  // The button's own colours are read before HideCheatsByColor overwrites them, to be compared
  // once opening the panel has brought them back.
  const engine::Vec4 image = panel->cheatsButtonImage->color;
  const engine::Vec4 text = panel->cheatsButtonText->color;
  panel->HideCheatsByColor();
  EXPECT_EQ(panel->cheatsButtonImage->color, panel->disabledButtonColor);
  EXPECT_EQ(panel->cheatsButtonText->color, panel->disabledColor);
  EXPECT_FALSE(panel->closeCheatsButton->activeSelf());
  // Greyed is not hidden: the button stays active, and the Open below goes through a real press on
  // it.
  EXPECT_TRUE(panel->cheatPanelButtonTab->activeSelf());
  Open();
  EXPECT_EQ(panel->cheatsButtonImage->color, image);
  EXPECT_EQ(panel->cheatsButtonText->color, text);
  EXPECT_TRUE(panel->closeCheatsButton->activeSelf());
}

TEST_F(CheatPanelGame, ALevelEntryOf12StoresLevel12AndClearingKeepsItWithTheOverrideOff) {
  Build();
  Open();
  Type("12");
  EXPECT_FALSE(hub->CheatLevelNumberEnable);  // typed, not yet taken
  Press("KeyEnter");
  // Enter works in several places at once: it switches the override on, sets the hub's number and
  // the player's level, writes the file and recolours the text. Each one is checked, because the
  // next step undoes only some of them.
  EXPECT_TRUE(hub->CheatLevelNumberEnable);
  EXPECT_EQ(hub->LevelNumber, 12);
  EXPECT_EQ(hub->Level(), 12);
  EXPECT_EQ(Stored()["level"], 12);
  EXPECT_EQ(panel->levelNumberText->text, "LEVEL NUMBER: 12");
  EXPECT_EQ(panel->levelNumberText->color, panel->enabledColor);

  // Clearing empties the entry and turns the override off, but 12 had already become the player's
  // own level on enter. The text therefore still shows 12, now in the disabled colour.
  Press("KeyClear");
  EXPECT_FALSE(hub->CheatLevelNumberEnable);
  EXPECT_EQ(hub->LevelNumber, 12);
  EXPECT_EQ(hub->Level(), 12);
  EXPECT_EQ(Stored()["level"], 12);
  EXPECT_EQ(panel->levelNumberInput, "");
  EXPECT_EQ(panel->levelNumberText->text, "LEVEL NUMBER: 12");
  EXPECT_EQ(panel->levelNumberText->color, panel->disabledColor);

  // The next arena is level 12's: the level panel says so after apply.
  Press("ApplyButton");
  // With the override off, the level can survive the reload only because it was stored as the
  // player's level.
  EXPECT_EQ(hub->Level(), 12);
}

TEST_F(CheatPanelGame, AnEntryThatIsNotALevelIsRefusedOnThePanelAndChangesNothing) {
  Build();
  Open();
  Type("12");
  Press("KeyEnter");
  ASSERT_EQ(hub->Level(), 12);
  // The whole text of the file is kept, so a refused entry that wrote anything at all would show,
  // not only one that changed the level.
  const std::string stored = engine::ReadWholeFile(dir / "data/USER_DATA.json").value();
  // The entries fail in different ways: no number at all, below 1, or too large, where 99999999999
  // does not even fit in 32 bits. "1.5" and "12a" begin with a valid number, so the entire text
  // has to be checked and not just its start, and "+4" shows that a sign is refused too. They go
  // straight to the panel, past the keypad's limit of ten characters.
  for (const char* bad : {"abc", "0", "-3", "99999999999", "1000000001", "1.5", "12a", "+4"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(panel->OnLevelNumberInput(bad));
    // A refusal leaves the earlier override of 12 switched on; it does not fall back to no
    // override.
    EXPECT_TRUE(hub->CheatLevelNumberEnable);
    EXPECT_EQ(hub->LevelNumber, 12);
    EXPECT_EQ(hub->userData.level, 12);
    EXPECT_EQ(engine::ReadWholeFile(dir / "data/USER_DATA.json").value(), stored);
    EXPECT_EQ(panel->levelNumberText->text, "LEVEL NUMBER: 12");
    const engine::Text* message = panel->levelNumberMessage.get();
    EXPECT_TRUE(message->gameObject().activeInHierarchy());
    EXPECT_NE(message->text.find("NOT A LEVEL"), std::string::npos) << message->text;
    // The message has to quote at least the first five characters of the entry, so "99999" is
    // enough for the long number, while a short one such as "abc" must appear whole.
    EXPECT_NE(message->text.find(std::string(bad).substr(0, 5)), std::string::npos)
        << message->text;
  }
  // Typed on the keypad: ten nines are past the largest level, and an eleventh is not taken.
  Press("KeyClear");
  Type("99999999999");
  EXPECT_EQ(panel->levelNumberInput, "9999999999");
  Press("KeyEnter");
  EXPECT_FALSE(hub->CheatLevelNumberEnable);
  EXPECT_EQ(hub->Level(), 12);
  EXPECT_FALSE(panel->levelNumberMessage->text.empty());
  // A good entry takes the message away.
  Press("KeyErase");
  // Together with the press above this makes ten erases, one for each character the entry can
  // hold, so the 7 typed next stands alone.
  for (int i = 0; i < 9; ++i) Press("KeyErase");
  Type("7");
  Press("KeyEnter");
  EXPECT_EQ(hub->Level(), 7);
  EXPECT_EQ(panel->levelNumberMessage->text, "");
}

TEST_F(CheatPanelGame, TheBossSliderAtZeroMakesTheNextArenaAFightWithTheFirstBoss) {
  Build();
  Open();
  // This slider is a plain index into BossPrefabs: 0 is the first boss and -1 means none. Zero
  // must not be read as switched off here, unlike on the sliders for level type and food kind.
  panel->SpawnBossSlider->SetValue(0);
  ASSERT_EQ(hub->SpawnBossSlider, 0);
  EXPECT_EQ(panel->spawnBossText->text, "SPAWN BOSS NOW: " + hub->BossPrefabs.front()->name);
  EXPECT_FALSE(Level()->IsBossLevel);  // the level in play is left alone
  Press("ApplyButton");
  Frames(2);

  LevelData* level = Level();
  ASSERT_TRUE(level->IsBossLevel);
  EXPECT_EQ(level->BossPrefab, hub->BossPrefabs.front());
  ASSERT_NE(level->Boss.get(), nullptr);
  EXPECT_TRUE(level->Boss->isBoss);
  // The whole opposing side and the food spawner are off, while the player keeps base and
  // slingshot, which the fight still needs.
  EXPECT_FALSE(level->OpponentHomeBase()->gameObject().activeSelf());
  EXPECT_FALSE(level->OpponentSpawner->gameObject().activeSelf());
  EXPECT_FALSE(level->FoodSpawner->gameObject().activeSelf());
  EXPECT_FALSE(level->OpponentSlingshot()->gameObject().activeSelf());
  EXPECT_TRUE(level->PlayerHomeBase()->gameObject().activeSelf());
  EXPECT_TRUE(level->PlayerSlingshot()->gameObject().activeSelf());
  // Two seconds of the fight: no food comes through the portal and no opponent spawns.
  Frames(120);
  EXPECT_TRUE(level->AllFood.empty());
  // The list may hold empty references or the boss itself, so the check is that no ordinary
  // opponent is in it, not that it is empty.
  for (const auto& o : level->Opponents) EXPECT_TRUE(!o || o->isBoss);
}

TEST_F(CheatPanelGame, TheArenaThemeFoodKindAndSizeReachTheNextArena) {
  Build();
  // The food template's own size, for the doubled one below.
  const engine::Template* cake = hub->foodObjects.at(1);
  // A throwaway instance gives the template's own scale, as the override multiplies that scale and
  // does not replace it. It is destroyed before the reload, so it can't be taken for the arena's
  // food.
  GameObject* probe = scene->Instantiate(*cake);
  const engine::Vec3 ownScale = probe->transform().localScale();
  scene->Destroy(probe);

  Open();
  // Both sliders count from 1 and keep 0 for the original, so 3 must arrive as levelPrefabs index
  // 2 and 2 as colour container index 1.
  panel->levelTypeSlider->SetValue(3);
  panel->levelColorTypeSlider->SetValue(2);
  ShowPage("SpawnsPageButton");
  panel->spawnObjectsTypeSlider->SetValue(2);
  panel->spawnObjectsScaleSlider->SetValue(2);
  Press("ApplyButton");

  ASSERT_NE(core->levelRoot(), nullptr);
  EXPECT_EQ(core->levelRoot()->name(), hub->levelPrefabs.at(2)->name);
  EXPECT_EQ(hub->ColorsManager->CurrentColorContainerIndex(), 1);
  Food* food = PlayUntilFood();
  ASSERT_NE(food, nullptr);
  // Searching with rfind from position 0 can match only at the start, so this asks whether the
  // name begins with the template's name and allows a suffix on the instance.
  EXPECT_EQ(food->gameObject().name().rfind(cake->name, 0), 0u) << food->gameObject().name();
  const engine::Vec3 scale = food->transform().localScale();
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(scale[i], 2 * ownScale[i], 1e-4f) << i;
}

TEST_F(CheatPanelGame, TheRemoveBoxesToggleClearsTheNextArenaOfBoxes) {
  // The pass that keeps the boxes is needed as well: it proves that this level has some, without
  // which an empty arena after the toggle would show nothing.
  for (const bool remove : {false, true}) {
    SCOPED_TRACE(remove ? "removed" : "kept");
    Build();
    Open();
    Type("7");  // a level whose record keeps its boxes
    Press("KeyEnter");
    if (remove) Press("RemoveBoxesToggle");
    EXPECT_EQ(hub->RemoveAllBoxesAndBricks, remove);
    EXPECT_EQ(panel->removeBoxesText->color, remove ? panel->enabledColor : panel->disabledColor);
    Press("ApplyButton");
    Frames(1);
    const auto boxes = scene->FindObjectsOfType<Box>();
    if (remove) {
      EXPECT_TRUE(boxes.empty());
    } else {
      EXPECT_FALSE(boxes.empty());
    }
    scene.reset();
  }
}

TEST_F(CheatPanelGame, ThePowerUpKindsSpeedAndFadeAreSetOnTheHubAndResetUndoesEverything) {
  Build();
  Open();
  ShowPage("SpawnsPageButton");
  Press("CloneToggle");
  Press("BombToggle");
  EXPECT_TRUE(hub->powerUpCloneToggle);
  EXPECT_TRUE(hub->powerUpBombToggle);
  EXPECT_FALSE(hub->powerUpGrowUpToggle);
  EXPECT_FALSE(hub->powerUpWeaponToggle);
  // This flag follows from the four kinds: it is on while at least one is ticked and goes off
  // again with the last one, as the two further presses below check.
  EXPECT_TRUE(hub->PowerUpSpawnTweeked);
  EXPECT_EQ(panel->powerUpsTitleText->color, panel->enabledColor);
  EXPECT_EQ(panel->powerUpCloneText->color, panel->enabledColor);
  EXPECT_EQ(panel->powerUpWeaponText->color, panel->disabledColor);
  panel->powerUpSpawnSpeedSlider->SetValue(2.5f);
  EXPECT_EQ(hub->powerUpSpawnSpeedSlider, 2.5f);
  EXPECT_TRUE(hub->IsPowerUpsSpawnSpeedChanged());
  EXPECT_EQ(panel->powerUpsSpawnSpeedText->text, "POWER UPS SPAWN SPEED: X2.5");
  panel->superHitColorsFadeSlider->SetValue(0.3f);
  EXPECT_TRUE(hub->CheatSuperHitColorsFadeEnable);
  EXPECT_FLOAT_EQ(hub->SuperHitColorsFade, 0.3f);
  // Unticking the last kind leaves the spawner's own kinds.
  Press("CloneToggle");
  Press("BombToggle");
  EXPECT_FALSE(hub->PowerUpSpawnTweeked);
  EXPECT_EQ(panel->powerUpsTitleText->color, panel->disabledColor);

  Press("CloneToggle");
  // Controls in several sections are moved off their resting values before the reset, and the
  // colour fade is still at 0.3 from above. Each check that follows thus sees something undone and
  // not a default that was never touched.
  panel->levelTypeSlider->SetValue(2);
  panel->SpawnBossSlider->SetValue(1);
  panel->spawnObjectsScaleSlider->SetValue(1.5f);
  panel->OnLevelNumberInput("9");
  Press("ResetButton");
  EXPECT_FALSE(hub->powerUpCloneToggle);
  EXPECT_FALSE(hub->PowerUpSpawnTweeked);
  EXPECT_FALSE(panel->powerUpCloneToggle->isOn());
  // Resting values differ by setting: 1 for the speed and the scale, 0 for the level type, -1 for
  // the boss.
  EXPECT_EQ(hub->powerUpSpawnSpeedSlider, 1);
  EXPECT_FALSE(hub->CheatLevelTypeEnable);
  EXPECT_EQ(hub->LevelType, 0);
  EXPECT_FALSE(hub->CheatSpawnObjectsScaleEnable);
  EXPECT_EQ(hub->SpawnObjectsScale, 1);
  EXPECT_FALSE(hub->CheatSuperHitColorsFadeEnable);
  EXPECT_EQ(hub->SpawnBossSlider, -1);
  EXPECT_FALSE(hub->CheatLevelNumberEnable);
  EXPECT_EQ(hub->LevelNumber, 9);  // the level stays the one stored
  // The sliders have to move back along with the hub, otherwise the panel would go on showing
  // values that are no longer in force.
  EXPECT_EQ(panel->levelTypeSlider->value(), 0);
  EXPECT_EQ(panel->SpawnBossSlider->value(), -1);
  EXPECT_EQ(panel->spawnObjectsScaleSlider->value(), 1);
  EXPECT_EQ(panel->spawnBossText->text, "SPAWN BOSS NOW: NO");
  EXPECT_EQ(panel->levelTypeText->text, "LEVEL TYPE: ORIGINAL");
  EXPECT_FALSE(Level()->IsBossLevel);  // reloaded without the boss
  EXPECT_EQ(scene->time().timeScale, 1);
}

TEST_F(CheatPanelGame, EachSectionsTextShowsItsValueInTheColourOfItsState) {
  Build();
  using Slot = engine::Ref<engine::Slider> CheatPanel::*;
  using Label = engine::Ref<engine::Text> CheatPanel::*;
  // Pointers to members let one table name both a slider and the text that belongs to it. They are
  // applied to the panel inside the loop, so the table itself needs no panel.
  struct Case {
    Slot slider;
    Label text;
    float value;
    std::string shown;
    bool on;
  };
  // The food text shows the template's name and not a number, so the expected string is built from
  // the hub's list; value 1 picks its first entry.
  const std::string food = hub->foodObjects.front()->name;
  // A section counts as on whenever its value differs from its resting value, and that is not zero
  // everywhere. A colour fade or spawn speed of 0 is therefore on and 1 is off, while for the
  // level type it is 0 that is off.
  const Case cases[] = {
      {&CheatPanel::levelTypeSlider, &CheatPanel::levelTypeText, 0, "LEVEL TYPE: ORIGINAL", false},
      {&CheatPanel::levelTypeSlider, &CheatPanel::levelTypeText, 4, "LEVEL TYPE: 4", true},
      {&CheatPanel::levelColorTypeSlider, &CheatPanel::levelColorTypeText, 0,
       "LEVEL COLOR TYPE: ORIGINAL", false},
      {&CheatPanel::levelColorTypeSlider, &CheatPanel::levelColorTypeText, 2, "LEVEL COLOR TYPE: 2",
       true},
      {&CheatPanel::spawnObjectsTypeSlider, &CheatPanel::spawnObjectsTypeText, 0,
       "SPAWN OBJECTS: RANDOM", false},
      {&CheatPanel::spawnObjectsTypeSlider, &CheatPanel::spawnObjectsTypeText, 1,
       "SPAWN OBJECTS: " + food, true},
      {&CheatPanel::spawnObjectsScaleSlider, &CheatPanel::spawnObjectsScaleText, 1,
       "OBJECTS SCALE: 1", false},
      {&CheatPanel::spawnObjectsScaleSlider, &CheatPanel::spawnObjectsScaleText, 0.25f,
       "OBJECTS SCALE: 0.25", true},
      {&CheatPanel::superHitColorsFadeSlider, &CheatPanel::superHitColorsFadeText, 0,
       "SUPER HIT COLORS FADE: x0", true},
      {&CheatPanel::superHitColorsFadeSlider, &CheatPanel::superHitColorsFadeText, 1,
       "SUPER HIT COLORS FADE: 1", false},
      {&CheatPanel::powerUpSpawnSpeedSlider, &CheatPanel::powerUpsSpawnSpeedText, 1,
       "POWER UPS SPAWN SPEED: X1", false},
      {&CheatPanel::powerUpSpawnSpeedSlider, &CheatPanel::powerUpsSpawnSpeedText, 0,
       "POWER UPS SPAWN SPEED: X0", true},
      {&CheatPanel::SpawnBossSlider, &CheatPanel::spawnBossText, -1, "SPAWN BOSS NOW: NO", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    // Away and back, so each value is a change the slider reports.
    (panel->*c.slider)->SetValue(c.value == 1 ? 2 : 1);
    (panel->*c.slider)->SetValue(c.value);
    const engine::Text* text = (panel->*c.text).get();
    EXPECT_EQ(text->text, c.shown);
    EXPECT_EQ(text->color, c.on ? panel->enabledColor : panel->disabledColor);
  }
  // The largest of each slider is the last template: a boss past the list cannot be picked.
  EXPECT_EQ(panel->SpawnBossSlider->maxValue, static_cast<float>(hub->BossPrefabs.size() - 1));
  EXPECT_EQ(panel->spawnObjectsTypeSlider->maxValue, static_cast<float>(hub->foodObjects.size()));
  EXPECT_EQ(panel->levelTypeSlider->maxValue, static_cast<float>(hub->levelPrefabs.size()));
}

}  // namespace
