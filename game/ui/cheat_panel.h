#pragma once
// The tuning panel for testing levels at run time. It writes the debug overrides on the data hub
// (level number, arena, theme, food kind and size, the super hit's fade, power-up kinds and
// spawn speed, boxes removed, a boss fight), which the level's set-up reads at the next spawn;
// apply reloads the level with them. The game stands still while the panel is open.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class GameData;

class CheatPanel : public engine::Component {
 public:
  static constexpr const char* LevelTypePrefix = "LEVEL TYPE: ";
  static constexpr const char* LevelColorTypePrefix = "LEVEL COLOR TYPE: ";
  static constexpr const char* SpawnObjectsTypePrefix = "SPAWN OBJECTS: ";
  static constexpr const char* SpawnObjectsScalePrefix = "OBJECTS SCALE: ";
  static constexpr const char* SuperHitColorsFadePrefix = "SUPER HIT COLORS FADE: ";
  static constexpr const char* LevelNumberPrefix = "LEVEL NUMBER: ";
  static constexpr const char* powerUpsSpawnSpeedString = "POWER UPS SPAWN SPEED: ";
  static constexpr const char* SpawnBossSting = "SPAWN BOSS NOW: ";
  static constexpr const char* OriginalString = "ORIGINAL";
  static constexpr const char* AllString = "RANDOM";
  static constexpr const char* SpawnBossStringNo = "NO";
  // Digits the entry takes: enough for every level and for numbers past the largest, which
  // are then refused.
  static constexpr std::size_t kLevelNumberDigits = 10;

  // Makes the panel available whatever the remote configuration says (`--cheats`).
  bool enable_cheats = false;

  // --- The inputs ---
  engine::Ref<engine::Slider> levelTypeSlider;
  engine::Ref<engine::Slider> levelColorTypeSlider;
  engine::Ref<engine::Slider> spawnObjectsTypeSlider;
  engine::Ref<engine::Slider> spawnObjectsScaleSlider;
  engine::Ref<engine::Slider> superHitColorsFadeSlider;
  engine::Ref<engine::Slider> powerUpSpawnSpeedSlider;
  engine::Ref<engine::Slider> SpawnBossSlider;
  engine::Ref<engine::Toggle> powerUpCloneToggle, powerUpGrowUpToggle;
  engine::Ref<engine::Toggle> powerUpWeaponToggle, powerUpBombToggle;
  engine::Ref<engine::Toggle> RemoveAllBoxesAndBricks;
  // What the level-number entry holds (typed on the panel's keypad); empty at first.
  std::string levelNumberInput;

  // --- What the panel shows ---
  engine::Ref<engine::Text> levelTypeText, levelColorTypeText, spawnObjectsTypeText;
  engine::Ref<engine::Text> spawnObjectsScaleText, superHitColorsFadeText, levelNumberText;
  engine::Ref<engine::Text> powerUpsSpawnSpeedText, spawnBossText, removeBoxesText;
  engine::Ref<engine::Text> powerUpsTitleText;
  engine::Ref<engine::Text> powerUpCloneText, powerUpGrowUpText, powerUpWeaponText;
  engine::Ref<engine::Text> powerUpBombText;
  engine::Ref<engine::Text> levelNumberInputText;  // the entry's box
  engine::Ref<engine::Text> levelNumberMessage;    // why an entry was refused; empty otherwise
  engine::Vec4 enabledColor{0.55f, 1, 0.45f, 1};
  engine::Vec4 disabledColor{0.72f, 0.74f, 0.80f, 1};
  engine::Vec4 refusedColor{1, 0.45f, 0.40f, 1};
  engine::Vec4 disabledButtonColor{0.35f, 0.36f, 0.40f, 1};

  // --- Its objects ---
  engine::Ref<engine::GameObject> cheatPanelTab;        // the panel itself
  engine::Ref<engine::GameObject> cheatPanelButtonTab;  // holds the button that opens it
  engine::Ref<engine::GameObject> closeCheatsButton;    // hides the button until the next screen
  engine::Ref<engine::Image> cheatsButtonImage;
  engine::Ref<engine::Text> cheatsButtonText;

  bool PanelShowed = false;

  // The panel's own switch, or the remote configuration's enable_cheat_panel at 1.
  bool ENABLE_CHEATS() const;
  bool IsPowerUpsSpawnSpeedChanged() const;
  bool IsBossCheatEnabled() const;

  // Called on every screen change: the button shows only while cheats are available, and the
  // panel is closed.
  void ShowCheatTabsOnStart();
  // The panel button: opens the panel, or closes it when open.
  void ShowPanelButton();
  // The game stands still while the panel is open.
  void TimeTweek();
  void HideCheats();
  // Shows or hides the button (and the close button); shown, it holds the game still as an
  // open panel does.
  void ShowCheatButton(bool state);
  // The button greyed out, the panel closed.
  void HideCheatsByColor();
  void ApplyButtonPressed();
  void ResetButtonPressed();
  void ResetSettings();

  // --- The inputs' handlers ---
  void OnLevelTypeChanged(float value);
  void OnLevelColorTypeChanged(float value);
  void OnSpawnObjectsTypeChanged(float value);
  void OnSpawnObjectsScaleChanged(float value);
  void OnSuperHitColorsFadeChanged(float value);
  void OnPowerUpSpawnSpeedChanged(float value);
  void OnSpawnBossChanged(float value);
  void OnPowerUpTogglesChanged();
  void OnRemoveBoxesChanged(bool on);
  // The level-number entry's text. Empty switches the override off (the level stays); a whole
  // number from 1 to the largest stored level switches it on and stores it as the player's
  // level. Anything else is refused with a message on the panel and changes nothing.
  bool OnLevelNumberInput(const std::string& text);
  // The keypad: a digit, the last digit off, the entry emptied (which switches the override
  // off), and the entry taken.
  void TypeLevelNumberDigit(char digit);
  void EraseLevelNumberDigit();
  void ClearLevelNumberInput();
  void SubmitLevelNumberInput();

 protected:
  void Start() override;

 private:
  GameData* Hub() const;
  void ClosePanel();
  void SetTimeScale(float scale);
  void Paint(engine::Text* text, bool on) const;
  void ShowLevelNumberDraft();
  void RefreshLevelNumberText();
  void SetSliderRanges();
  void BindInputs();

  engine::Vec4 buttonImageColor_{1, 1, 1, 1};
  engine::Vec4 buttonTextColor_{1, 1, 1, 1};
};

}  // namespace game
