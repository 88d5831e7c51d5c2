#pragma once
#include <concepts>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json_reader.h"
#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/preference_store.h"

namespace engine {
class AudioSource;
}

namespace game {

// Storage under the facade: records as JSON files in the folder "data" of the persistent data
// folder (key + ".json"), and single values in the preference store.
//
// A key is a plain name (letters, digits, '_' and '-'); anything else is refused, so a key can
// never reach outside the folder. Writes are atomic. A stored file that cannot be read as its
// record is moved aside as "<key>.json.bad" (numbered when one is already there), reported, and
// read as absent, so the caller starts from defaults and the bad file is kept.
//
// A file that reads as an object is kept member by member: a member of the wrong type takes its
// default, a record with Mend() brings its values into range, and when anything was mended the
// original is kept aside the same way and the mended record stored in its place.
class SettingsUtils {
 public:
  explicit SettingsUtils(engine::DataFolder folder);

  static bool IsValidKey(std::string_view key);
  std::filesystem::path RecordPath(std::string_view key) const;

  template <class T>
  [[nodiscard]] bool Save(std::string_view dataKey, const T& data);
  template <class T>
  [[nodiscard]] std::optional<T> Load(std::string_view dataKey);

  void SaveToPref(const std::string& key, const std::string& value);
  void SaveToPref(const std::string& key, int value);
  std::string GetStringFromPrefs(std::string_view key) const;
  int GetIntFromPrefs(std::string_view key) const;

  const engine::DataFolder& folder() const { return folder_; }

  // Inverts the source's mute state and returns the new one; false without a source.
  static bool ToggleSound(engine::AudioSource* audioSource);
  // Mutes the source when `enable` is false; nothing without a source.
  static void EnableSound(engine::AudioSource* audioSource, bool enable);

 private:
  [[nodiscard]] bool WriteText(std::string_view dataKey, const std::string& text);
  [[nodiscard]] std::optional<std::string> ReadText(std::string_view dataKey);
  void SetAside(std::string_view dataKey, const std::string& why);
  void StoreMended(std::string_view dataKey, const std::string& original,
                   const std::vector<std::string>& problems, const std::string& mended);
  std::filesystem::path FreeAsidePath(std::string_view dataKey) const;
  void SavePrefs();

  engine::DataFolder folder_;
  engine::PreferenceStore prefs_;
};

template <class T>
bool SettingsUtils::Save(std::string_view dataKey, const T& data) {
  return WriteText(dataKey, engine::ToJson(data).dump(2));
}

template <class T>
concept MendableRecord = requires(T& t) {
  { t.Mend() } -> std::same_as<std::vector<std::string>>;
};

template <class T>
std::optional<T> SettingsUtils::Load(std::string_view dataKey) {
  auto text = ReadText(dataKey);
  if (!text) return std::nullopt;
  const std::string name(dataKey);
  std::string error;
  auto j = engine::ParseJson(*text, name, &error);
  if (!j) {
    SetAside(dataKey, error);
    return std::nullopt;
  }
  if (!j->is_object()) {
    SetAside(dataKey, name + ": expected an object, got " + j->type_name());
    return std::nullopt;
  }
  T record{};
  std::vector<std::string> problems = engine::ReadJsonMembers(*j, record, name);
  if constexpr (MendableRecord<T>) {
    for (auto& p : record.Mend()) problems.push_back(std::move(p));
  }
  if (!problems.empty()) StoreMended(dataKey, *text, problems, engine::ToJson(record).dump(2));
  return record;
}

}  // namespace game
