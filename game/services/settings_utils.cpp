#include "game/services/settings_utils.h"

#include <system_error>

#include "engine/audio/audio_source.h"

namespace game {

bool SettingsUtils::ToggleSound(engine::AudioSource* audioSource) {
  if (!audioSource) return false;
  audioSource->SetMute(!audioSource->mute());
  return audioSource->mute();
}

void SettingsUtils::EnableSound(engine::AudioSource* audioSource, bool enable) {
  if (audioSource) audioSource->SetMute(!enable);
}

SettingsUtils::SettingsUtils(engine::DataFolder folder)
    : folder_(std::move(folder)), prefs_(folder_.Resolve("preferences.json")) {
  prefs_.Load();
}

bool SettingsUtils::IsValidKey(std::string_view key) {
  if (key.empty() || key.size() > 64) return false;
  for (char c : key) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::filesystem::path SettingsUtils::RecordPath(std::string_view key) const {
  return folder_.Resolve("data") / (std::string(key) + ".json");
}

bool SettingsUtils::WriteText(std::string_view dataKey, const std::string& text) {
  if (!IsValidKey(dataKey)) {
    engine::LogError("storage key \"" + std::string(dataKey) +
                     "\" refused: use letters, digits, '_' and '-' only");
    return false;
  }
  std::string error;
  if (!folder_.Ensure(&error)) {
    engine::LogError("record " + std::string(dataKey) + " not saved: " + error);
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(folder_.Resolve("data"), ec);
  if (!engine::WriteFileAtomic(RecordPath(dataKey), text, &error)) {
    engine::LogError("record " + std::string(dataKey) + " not saved: " + error);
    return false;
  }
  return true;
}

std::optional<std::string> SettingsUtils::ReadText(std::string_view dataKey) {
  if (!IsValidKey(dataKey)) {
    engine::LogError("storage key \"" + std::string(dataKey) +
                     "\" refused: use letters, digits, '_' and '-' only");
    return std::nullopt;
  }
  std::error_code ec;
  const auto path = RecordPath(dataKey);
  if (!std::filesystem::exists(path, ec)) return std::nullopt;
  auto text = engine::ReadWholeFile(path);
  if (!text) SetAside(dataKey, "cannot be read");
  return text;
}

void SettingsUtils::SetAside(std::string_view dataKey, const std::string& why) {
  const auto path = RecordPath(dataKey);
  std::filesystem::path aside = path.string() + ".bad";
  std::error_code ec;
  for (int n = 1; std::filesystem::exists(aside, ec) && n < 1000; ++n) {
    aside = path.string() + ".bad" + std::to_string(n);
  }
  std::filesystem::rename(path, aside, ec);
  engine::LogError("stored record " + path.filename().string() + " is damaged (" + why +
                   "); kept as " + aside.filename().string() + ", starting from defaults");
}

void SettingsUtils::SaveToPref(const std::string& key, const std::string& value) {
  prefs_.SetString(key, value);
  SavePrefs();
}

void SettingsUtils::SaveToPref(const std::string& key, int value) {
  prefs_.SetInt(key, value);
  SavePrefs();
}

void SettingsUtils::SavePrefs() {
  // The value stays in memory for this run; the next save tries the disk again.
  if (!prefs_.Save()) engine::LogError("preferences not stored: " + prefs_.error());
}

std::string SettingsUtils::GetStringFromPrefs(std::string_view key) const {
  return prefs_.GetString(key);
}

int SettingsUtils::GetIntFromPrefs(std::string_view key) const {
  return prefs_.GetInt(key);
}

}  // namespace game
