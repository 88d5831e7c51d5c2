/*
 * Turns slider, toggle and keypad input into debug overrides on the shared GameData and reflects
 * them in the panel's labels. Start remembers the button's colours, sets slider ranges, connects
 * the handlers and, where cheats are available, resets the overrides; from then on a changed input
 * runs its handler, which writes the hub and repaints its text. The level number is different:
 * digits gather in a draft that reaches the hub when it is submitted or cleared. PanelShowed
 * records whether the panel is open, and code that closes the panel also has to set the time scale
 * going again.
 */
#include "game/ui/cheat_panel.h"

#include <cctype>
#include <charconv>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/camera/slowmo_manager.h"
#include "game/core/game_data.h"
#include "game/core/level_flow.h"
#include "game/core/user_data.h"
#include "game/services/velmor_imp.h"
#include "game/themes/colors_manager.h"

namespace game {

namespace {

// Up to two decimals, without trailing zeros: 1, 0.25, 1.5.
std::string Decimal(float v) {
  // "%.2f" always prints a point, so stripping zeros stops there at the latest: 10 becomes
  // "10.00", then "10.", then "10", keeping its own zero. A tiny negative such as -0.001 prints as
  // "-0.00" and ends as "-0", which is shown as 0.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(v));
  std::string s = buffer;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

std::string Trimmed(const std::string& text) {
  // Blanks inside the text stay, so "1 2" is still refused by ParseLevel; text of nothing but
  // blanks comes back empty and counts as no entry.
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// A level number as typed: digits only, from 1 to the largest level the progress stores.
bool ParseLevel(const std::string& text, int& out) {
  // Ten digits fit a long long with room to spare, so the range is tested on the exact value
  // before it is narrowed to int. Leading zeros pass: "007" gives 7, while "0" is below 1 and
  // fails. `out` is written only on success.
  if (text.empty() || text.size() > CheatPanel::kLevelNumberDigits) return false;
  for (const char c : text) {
    // isdigit is undefined for negative values, which a plain char may hold, hence the cast. This
    // test also turns away a minus sign, which from_chars would accept.
    if (std::isdigit(static_cast<unsigned char>(c)) == 0) return false;
  }
  long long n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  if (n < 1 || n > UserData::kMaxCount) return false;
  out = static_cast<int>(n);
  return true;
}

std::string TemplateName(const std::vector<const engine::Template*>& list, int index) {
  // A missing entry shows as a question mark instead of reading outside the list.
  // OnSpawnObjectsTypeChanged comes this way with -1 when its slider is at 0 and then drops the
  // result.
  if (index < 0 || index >= static_cast<int>(list.size()) || !list[index]) return "?";
  return list[static_cast<std::size_t>(index)]->name;
}

void SetText(engine::Text* text, std::string value) {
  if (text) text->text = std::move(value);
}

}  // namespace

GameData* CheatPanel::Hub() const {
  // Looked up afresh on each use rather than kept. It may be null, so callers test it before they
  // read or write.
  return GameData::Instance();
}

bool CheatPanel::ENABLE_CHEATS() const {
  // The panel's own switch is tested first, so it works even without a hub or a remote
  // configuration.
  if (enable_cheats) return true;
  const GameData* data = Hub();
  return data && data->velmor && data->velmor->publisher().GameConfig().enable_cheat_panel == 1;
}

bool CheatPanel::IsPowerUpsSpawnSpeedChanged() const {
  const GameData* data = Hub();
  return data && data->IsPowerUpsSpawnSpeedChanged();
}

bool CheatPanel::IsBossCheatEnabled() const {
  const GameData* data = Hub();
  return data && data->IsBossCheatEnabled();
}

// The colours are read before anything can grey the button, because ShowPanelButton restores them
// from these copies. The reset writes to the hub, so it is skipped while cheats are unavailable
// and the hub then keeps the values it had.
void CheatPanel::Start() {
  if (const engine::Image* image = cheatsButtonImage.get()) buttonImageColor_ = image->color;
  if (const engine::Text* text = cheatsButtonText.get()) buttonTextColor_ = text->color;
  SetSliderRanges();
  BindInputs();
  if (ENABLE_CHEATS()) ResetSettings();
  ShowLevelNumberDraft();
  ShowCheatTabsOnStart();
}

// Ranges follow the hub's lists as they stand at Start; without a hub the builder's ranges stay.
// For arenas, themes and food 0 means no override and the top is the list's count, so five arenas
// give 0 to 5. Bosses count from 0 with -1 for none: three give -1 to 2, and an empty list leaves
// just -1. Sizes become int before the subtraction, so an empty list cannot wrap round.
void CheatPanel::SetSliderRanges() {
  const GameData* data = Hub();
  if (!data) return;
  auto whole = [](engine::Slider* s, int min, int max) {
    if (!s) return;
    s->wholeNumbers = true;
    s->SetRange(static_cast<float>(min), static_cast<float>(max));
  };
  const auto& arenas = data->isDebugLevels ? data->debugLevelsPrefab : data->levelPrefabs;
  whole(levelTypeSlider.get(), 0, static_cast<int>(arenas.size()));
  const ColorsManager* colors = data->ColorsManager.get();
  whole(levelColorTypeSlider.get(), 0,
        colors ? static_cast<int>(colors->colorContainers.size()) : 0);
  whole(spawnObjectsTypeSlider.get(), 0, static_cast<int>(data->foodObjects.size()));
  // The last boss is the count less one: the slider picks an index, -1 for none.
  whole(SpawnBossSlider.get(), -1, static_cast<int>(data->BossPrefabs.size()) - 1);
}

void CheatPanel::BindInputs() {
  // The handlers hold a Ref instead of `this` and look the panel up at each event, so an event
  // that finds no panel does nothing.
  const engine::Ref<CheatPanel> self(this);
  auto slider = [&](engine::Slider* s, void (CheatPanel::*handler)(float)) {
    if (!s) return;
    s->onValueChanged.Connect([self, handler](float v) {
      if (CheatPanel* p = self.get()) (p->*handler)(v);
    });
  };
  slider(levelTypeSlider.get(), &CheatPanel::OnLevelTypeChanged);
  slider(levelColorTypeSlider.get(), &CheatPanel::OnLevelColorTypeChanged);
  slider(spawnObjectsTypeSlider.get(), &CheatPanel::OnSpawnObjectsTypeChanged);
  slider(spawnObjectsScaleSlider.get(), &CheatPanel::OnSpawnObjectsScaleChanged);
  slider(superHitColorsFadeSlider.get(), &CheatPanel::OnSuperHitColorsFadeChanged);
  slider(powerUpSpawnSpeedSlider.get(), &CheatPanel::OnPowerUpSpawnSpeedChanged);
  slider(SpawnBossSlider.get(), &CheatPanel::OnSpawnBossChanged);
  for (const auto& toggle :
       {powerUpCloneToggle, powerUpGrowUpToggle, powerUpWeaponToggle, powerUpBombToggle}) {
    if (engine::Toggle* t = toggle.get()) {
      // The four power-up toggles share one handler that reads them all again, so the new value is
      // not passed on.
      t->onValueChanged.Connect([self] {
        if (CheatPanel* p = self.get()) p->OnPowerUpTogglesChanged();
      });
    }
  }
  if (engine::Toggle* t = RemoveAllBoxesAndBricks.get()) {
    t->onValueChanged.Connect([self](bool on) {
      if (CheatPanel* p = self.get()) p->OnRemoveBoxesChanged(on);
    });
  }
}

// --- Showing and hiding ---

void CheatPanel::SetTimeScale(float scale) {
  SlowmoManager::ChangeTimeline(scene(), scale);
}

void CheatPanel::ClosePanel() {
  // Leaves the time scale alone; the callers settle it, since a screen change must not always
  // touch it.
  PanelShowed = false;
  if (engine::GameObject* tab = cheatPanelTab.get()) tab->SetActive(false);
}

void CheatPanel::ShowCheatTabsOnStart() {
  // Read before ClosePanel clears it. When the panel was not open the time scale is left as it is,
  // so a slow motion set elsewhere is not cut short here.
  const bool wasOpen = PanelShowed;
  if (engine::GameObject* tab = cheatPanelButtonTab.get()) tab->SetActive(ENABLE_CHEATS());
  ClosePanel();
  // The panel held the game still; closed by a screen change, it lets it go again.
  if (wasOpen) SetTimeScale(1);
}

void CheatPanel::ShowPanelButton() {
  // Takes back the grey of HideCheatsByColor; the close button comes back too, since both hiding
  // methods switch it off.
  if (engine::Image* image = cheatsButtonImage.get()) image->color = buttonImageColor_;
  if (engine::Text* text = cheatsButtonText.get()) text->color = buttonTextColor_;
  if (engine::GameObject* close = closeCheatsButton.get()) close->SetActive(true);
  PanelShowed = !PanelShowed;
  if (engine::GameObject* tab = cheatPanelTab.get()) tab->SetActive(PanelShowed);
  // The open panel fills the screen and carries its own close buttons; the small button would
  // only lie under it.
  if (engine::GameObject* tab = cheatPanelButtonTab.get()) tab->SetActive(!PanelShowed);
  // Has to follow the flip of PanelShowed, from which it picks a scale of 0 or 1.
  TimeTweek();
}

void CheatPanel::TimeTweek() {
  SetTimeScale(PanelShowed ? 0.0f : 1.0f);
}

void CheatPanel::HideCheats() {
  if (engine::GameObject* close = closeCheatsButton.get()) close->SetActive(false);
  ShowCheatButton(false);
  ClosePanel();
  SetTimeScale(1);
}

void CheatPanel::ShowCheatButton(bool state) {
  if (engine::GameObject* tab = cheatPanelButtonTab.get()) tab->SetActive(state);
  SetTimeScale(state ? 0.0f : 1.0f);
  if (engine::GameObject* close = closeCheatsButton.get()) close->SetActive(state);
}

void CheatPanel::HideCheatsByColor() {
  // Only the look changes: the button keeps its place while cheats are available, and the next
  // ShowPanelButton gives it its own colours back.
  if (engine::Image* image = cheatsButtonImage.get()) image->color = disabledButtonColor;
  if (engine::Text* text = cheatsButtonText.get()) text->color = disabledColor;
  if (engine::GameObject* close = closeCheatsButton.get()) close->SetActive(false);
  ClosePanel();
  if (engine::GameObject* tab = cheatPanelButtonTab.get()) tab->SetActive(ENABLE_CHEATS());
  SetTimeScale(1);
}

void CheatPanel::ApplyButtonPressed() {
  // Closed first, so the game runs again even without a level flow to reload; the reload's
  // screen change shows the button again.
  ClosePanel();
  if (engine::GameObject* tab = cheatPanelButtonTab.get()) tab->SetActive(ENABLE_CHEATS());
  if (LevelFlow* flow = LevelFlow::Instance()) flow->Reload();
  // PanelShowed is false by now, so this sets the scale to 1. ShowCheatTabsOnStart would not do it
  // during the reload, because it lets time go only when it finds the panel still open.
  TimeTweek();
}

void CheatPanel::ResetButtonPressed() {
  // The reset comes first, so the reload already reads the neutral values.
  ResetSettings();
  ApplyButtonPressed();
}

// Puts every input at its neutral value: toggles off, type sliders at 0, scale, fade and speed at
// 1, boss at -1. Inputs are set without notifying and the handlers are then called directly, so
// each handler runs once and the hub is reset even where an input is missing. The power-up toggles
// are all off before their shared handler runs, since it reads the four together.
void CheatPanel::ResetSettings() {
  for (const auto& toggle : {powerUpCloneToggle, powerUpGrowUpToggle, powerUpWeaponToggle,
                             powerUpBombToggle, RemoveAllBoxesAndBricks}) {
    if (engine::Toggle* t = toggle.get()) t->SetIsOnWithoutNotify(false);
  }
  OnPowerUpTogglesChanged();
  OnRemoveBoxesChanged(false);
  auto slider = [this](engine::Slider* s, float value, void (CheatPanel::*handler)(float)) {
    if (s) s->SetValueWithoutNotify(value);
    (this->*handler)(value);
  };
  slider(levelTypeSlider.get(), 0, &CheatPanel::OnLevelTypeChanged);
  slider(levelColorTypeSlider.get(), 0, &CheatPanel::OnLevelColorTypeChanged);
  slider(spawnObjectsTypeSlider.get(), 0, &CheatPanel::OnSpawnObjectsTypeChanged);
  slider(spawnObjectsScaleSlider.get(), 1, &CheatPanel::OnSpawnObjectsScaleChanged);
  slider(superHitColorsFadeSlider.get(), 1, &CheatPanel::OnSuperHitColorsFadeChanged);
  slider(powerUpSpawnSpeedSlider.get(), 1, &CheatPanel::OnPowerUpSpawnSpeedChanged);
  slider(SpawnBossSlider.get(), -1, &CheatPanel::OnSpawnBossChanged);
  // The empty entry switches the override off, but a level stored by an earlier entry remains the
  // player's level.
  levelNumberInput.clear();
  ShowLevelNumberDraft();
  OnLevelNumberInput("");
}

// --- The sections ---

void CheatPanel::Paint(engine::Text* text, bool on) const {
  if (text) text->color = on ? enabledColor : disabledColor;
}

void CheatPanel::OnLevelTypeChanged(float value) {
  // The flag and the value are written together, so 0 clears the override in the hub. At 3 the
  // label reads "LEVEL TYPE: 3", at 0 "LEVEL TYPE: ORIGINAL".
  const int i = static_cast<int>(value);
  if (GameData* data = Hub()) {
    data->CheatLevelTypeEnable = i != 0;
    data->LevelType = i;
  }
  SetText(levelTypeText.get(),
          std::string(LevelTypePrefix) + (i <= 0 ? OriginalString : std::to_string(i)));
  Paint(levelTypeText.get(), i != 0);
}

void CheatPanel::OnLevelColorTypeChanged(float value) {
  const int i = static_cast<int>(value);
  if (GameData* data = Hub()) {
    data->CheatLevelColorTypeEnable = i != 0;
    data->LevelColorType = i;
  }
  SetText(levelColorTypeText.get(),
          std::string(LevelColorTypePrefix) + (i <= 0 ? OriginalString : std::to_string(i)));
  Paint(levelColorTypeText.get(), i != 0);
}

void CheatPanel::OnSpawnObjectsTypeChanged(float value) {
  // The hub keeps the slider's number, which runs one ahead of the list: 2 names foodObjects[1],
  // and 0 means no fixed kind, shown as RANDOM. Without a hub there is no list, so the label falls
  // back to the number.
  const int i = static_cast<int>(value);
  GameData* data = Hub();
  if (data) {
    data->CheatSpawnObjectsTypeEnable = i != 0;
    data->SpawnObjectsType = i;
  }
  const std::string name = data ? TemplateName(data->foodObjects, i - 1) : std::to_string(i);
  SetText(spawnObjectsTypeText.get(),
          std::string(SpawnObjectsTypePrefix) + (i <= 0 ? AllString : name));
  Paint(spawnObjectsTypeText.get(), i != 0);
}

void CheatPanel::OnSpawnObjectsScaleChanged(float value) {
  // 1 is the neutral scale and switches the override off. At 1.5 the hub gets the flag and 1.5,
  // and the label reads "OBJECTS SCALE: 1.5".
  const bool on = value != 1;
  const float stored = on ? value : 1;
  if (GameData* data = Hub()) {
    data->CheatSpawnObjectsScaleEnable = on;
    data->SpawnObjectsScale = stored;
  }
  SetText(spawnObjectsScaleText.get(),
          std::string(SpawnObjectsScalePrefix) + (stored <= 0 ? "x1" : Decimal(stored)));
  Paint(spawnObjectsScaleText.get(), on);
}

void CheatPanel::OnSuperHitColorsFadeChanged(float value) {
  // As with the scale, 1 means no override; 0 is a real setting here and is labelled x0.
  const bool on = value != 1;
  const float stored = on ? value : 1;
  if (GameData* data = Hub()) {
    data->CheatSuperHitColorsFadeEnable = on;
    data->SuperHitColorsFade = stored;
  }
  SetText(superHitColorsFadeText.get(),
          std::string(SuperHitColorsFadePrefix) + (stored <= 0 ? "x0" : Decimal(stored)));
  Paint(superHitColorsFadeText.get(), on);
}

void CheatPanel::OnPowerUpSpawnSpeedChanged(float value) {
  // No flag is written beside the value; the question whether the speed was changed is left to the
  // hub. At 2.5 the label reads "POWER UPS SPAWN SPEED: X2.5".
  if (GameData* data = Hub()) data->powerUpSpawnSpeedSlider = value;
  SetText(powerUpsSpawnSpeedText.get(),
          std::string(powerUpsSpawnSpeedString) + "X" + Decimal(value));
  Paint(powerUpsSpawnSpeedText.get(), value != 1);
}

void CheatPanel::OnSpawnBossChanged(float value) {
  // Unlike the food slider this is the list index itself: 0 is the first boss and -1 means none,
  // so tests for "off" must compare with -1, not 0.
  const int i = static_cast<int>(value);
  GameData* data = Hub();
  if (data) data->SpawnBossSlider = i;
  const std::string name = data ? TemplateName(data->BossPrefabs, i) : std::to_string(i);
  SetText(spawnBossText.get(), std::string(SpawnBossSting) + (i == -1 ? SpawnBossStringNo : name));
  Paint(spawnBossText.get(), i != -1);
}

void CheatPanel::OnPowerUpTogglesChanged() {
  // A missing toggle counts as off. With only the bomb on, `any` is true, so PowerUpSpawnTweeked
  // is set and the title lights up along with the bomb's label.
  auto on = [](const engine::Ref<engine::Toggle>& t) { return t && t->isOn(); };
  const bool clone = on(powerUpCloneToggle), growUp = on(powerUpGrowUpToggle);
  const bool weapon = on(powerUpWeaponToggle), bomb = on(powerUpBombToggle);
  const bool any = clone || growUp || weapon || bomb;
  if (GameData* data = Hub()) {
    data->powerUpCloneToggle = clone;
    data->powerUpGrowUpToggle = growUp;
    data->powerUpWeaponToggle = weapon;
    data->powerUpBombToggle = bomb;
    data->PowerUpSpawnTweeked = any;
  }
  Paint(powerUpCloneText.get(), clone);
  Paint(powerUpGrowUpText.get(), growUp);
  Paint(powerUpWeaponText.get(), weapon);
  Paint(powerUpBombText.get(), bomb);
  Paint(powerUpsTitleText.get(), any);
}

void CheatPanel::OnRemoveBoxesChanged(bool on) {
  if (GameData* data = Hub()) data->RemoveAllBoxesAndBricks = on;
  Paint(removeBoxesText.get(), on);
}

// --- The level number ---

bool CheatPanel::OnLevelNumberInput(const std::string& text) {
  GameData* data = Hub();
  const std::string typed = Trimmed(text);
  if (typed.empty()) {
    if (data) {
      data->CheatLevelNumberEnable = false;
      // The number shown falls back to the hub's current level, so the label stays meaningful with
      // the override off.
      data->LevelNumber = data->Level();
    }
    SetText(levelNumberMessage.get(), "");
    RefreshLevelNumberText();
    return true;
  }
  int level = 0;
  if (!ParseLevel(typed, level)) {
    // Long input is cut to seven characters and three dots, ten in all, so the message keeps its
    // length; the log gets the whole text. Returning here leaves an override from an earlier entry
    // in force.
    const std::string shown = typed.size() > 10 ? typed.substr(0, 7) + "..." : typed;
    const std::string why =
        "NOT A LEVEL: \"" + shown + "\" (1 TO " + std::to_string(UserData::kMaxCount) + ")";
    SetText(levelNumberMessage.get(), why);
    if (engine::Text* message = levelNumberMessage.get()) message->color = refusedColor;
    engine::LogWarning("cheat panel: level number \"" + typed + "\" refused; nothing changed");
    return false;
  }
  if (data) {
    data->CheatLevelNumberEnable = true;
    data->LevelNumber = level;
    data->SetLevel(level);
  }
  SetText(levelNumberMessage.get(), "");
  // Reads LevelNumber back from the hub, so it has to come after the writes above.
  RefreshLevelNumberText();
  return true;
}

void CheatPanel::RefreshLevelNumberText() {
  const GameData* data = Hub();
  // The number appears whether or not the override is on; the colour alone tells the two apart. 0,
  // or no hub, reads as ORIGINAL.
  const int n = data ? data->LevelNumber : 0;
  SetText(levelNumberText.get(),
          std::string(LevelNumberPrefix) + (n <= 0 ? OriginalString : std::to_string(n)));
  Paint(levelNumberText.get(), data && data->CheatLevelNumberEnable);
}

void CheatPanel::ShowLevelNumberDraft() {
  engine::Text* box = levelNumberInputText.get();
  if (!box) return;
  box->text = levelNumberInput.empty() ? "TYPE A LEVEL" : levelNumberInput;
  box->color = levelNumberInput.empty() ? disabledColor : engine::Vec4(1, 1, 1, 1);
}

void CheatPanel::TypeLevelNumberDigit(char digit) {
  if (std::isdigit(static_cast<unsigned char>(digit)) == 0) return;
  // Digits past the limit are dropped without a message. Typing changes the draft alone; the hub
  // hears of it from SubmitLevelNumberInput.
  if (levelNumberInput.size() >= kLevelNumberDigits) return;
  levelNumberInput.push_back(digit);
  ShowLevelNumberDraft();
}

void CheatPanel::EraseLevelNumberDigit() {
  // pop_back on an empty string is undefined, hence the test. Erasing the last digit leaves the
  // override as it is, unlike ClearLevelNumberInput.
  if (!levelNumberInput.empty()) levelNumberInput.pop_back();
  ShowLevelNumberDraft();
}

void CheatPanel::ClearLevelNumberInput() {
  levelNumberInput.clear();
  ShowLevelNumberDraft();
  OnLevelNumberInput("");
}

void CheatPanel::SubmitLevelNumberInput() {
  // The draft is kept after either outcome, so a refused number can be corrected with the erase
  // key. Submitting an empty draft switches the override off.
  OnLevelNumberInput(levelNumberInput);
}

}  // namespace game
