/*
 * Stores records as files and single values as preferences, and keeps damaged files instead of
 * losing them. Saving a record checks the key, makes the folders and writes atomically. Loading
 * goes through ReadText, and then either SetAside moves an unusable file away or StoreMended
 * replaces a partly usable one. Failures are logged here, so callers see only false or an absent
 * value.
 */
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

// The preference path is resolved from folder_, which must therefore stay declared before prefs_:
// members are initialized in order of declaration. Leftover temporaries are removed before the
// preferences are loaded.
SettingsUtils::SettingsUtils(engine::DataFolder folder)
    : folder_(std::move(folder)), prefs_(folder_.Resolve("preferences.json")) {
  // A save killed between its temporary and the rename leaves the temporary behind.
  const int stale = engine::RemoveStaleTemporaries(folder_.root(), ".json") +
                    engine::RemoveStaleTemporaries(folder_.Resolve("data"), ".json");
  if (stale > 0) {
    engine::LogInfo("removed " + std::to_string(stale) + " unfinished save file" +
                    (stale == 1 ? "" : "s"));
  }
  prefs_.Load();
}

// Accepts 1 to 64 characters. The ranges are spelled out so that the locale cannot widen them, and
// with no dot or slash allowed, a key such as "../x" is refused before it becomes part of a path.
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
  // The error code is not looked at, because a folder that could not be made shows up as a failed
  // write just below.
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
  // A record that was never saved is a normal case, so it is reported as absent without a log line
  // or a file set aside.
  if (!std::filesystem::exists(path, ec)) return std::nullopt;
  auto text = engine::ReadWholeFile(path);
  if (!text) SetAside(dataKey, "cannot be read");
  return text;
}

std::filesystem::path SettingsUtils::FreeAsidePath(std::string_view dataKey) const {
  const auto path = RecordPath(dataKey);
  std::filesystem::path aside = path.string() + ".bad";
  std::error_code ec;
  // Tries "x.json.bad", then "x.json.bad1", "x.json.bad2" and so on, so earlier damaged copies are
  // not overwritten as long as a number is free.
  for (int n = 1; std::filesystem::exists(aside, ec) && n < 1000; ++n) {
    aside = path.string() + ".bad" + std::to_string(n);
  }
  return aside;
}

void SettingsUtils::SetAside(std::string_view dataKey, const std::string& why) {
  const auto path = RecordPath(dataKey);
  const auto aside = FreeAsidePath(dataKey);
  std::error_code ec;
  std::filesystem::rename(path, aside, ec);
  engine::LogError("stored record " + path.filename().string() + " is damaged (" + why +
                   "); kept as " + aside.filename().string() + ", starting from defaults");
}

// Runs after Load has already built the mended record, and returns nothing: if the disk refuses,
// the caller still gets the mended values, and the next load finds the same problems again.
void SettingsUtils::StoreMended(std::string_view dataKey, const std::string& original,
                                const std::vector<std::string>& problems,
                                const std::string& mended) {
  const auto path = RecordPath(dataKey);
  for (const auto& p : problems) {
    engine::LogError("stored record " + path.filename().string() + ": " + p +
                     "; the default is used for it");
  }
  // A copy first: the record on disk is replaced only once the original is safe beside it.
  const auto aside = FreeAsidePath(dataKey);
  std::string error;
  if (!engine::WriteFileAtomic(aside, original, &error)) {
    engine::LogError("stored record " + path.filename().string() +
                     " not mended on disk: the original cannot be kept aside (" + error + ")");
    return;
  }
  // WriteText has already logged its own failure. The copy set aside stays in that case, so only
  // the closing message is skipped.
  if (!WriteText(dataKey, mended)) return;
  engine::LogError("stored record " + path.filename().string() +
                   " mended; the original is kept as " + aside.filename().string());
}

// Each call writes the preferences to disk at once, so saving many values in a row costs one write
// per value.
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
