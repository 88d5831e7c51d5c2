/*
 * Keeps typed preferences in memory and stores them as one JSON file. Setters and deletions touch
 * only the map until Save writes all of it through the atomic writer; Load throws the map away and
 * fills it from the file. A value's type travels with it, as the variant's alternative in memory
 * and as a member name on disk. A file that cannot be parsed is moved aside, while single bad
 * entries are dropped and the rest saved again.
 */
#include "engine/platform/preference_store.h"

#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/json_reader.h"
#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"

namespace engine {

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {}

void PreferenceStore::SetString(std::string key, std::string value) {
  // Replaces the type along with the value: after SetInt on the same key, GetString returns its
  // fallback.
  values_.insert_or_assign(std::move(key), Value(std::move(value)));
}
void PreferenceStore::SetInt(std::string key, int value) {
  values_.insert_or_assign(std::move(key), Value(value));
}
void PreferenceStore::SetFloat(std::string key, float value) {
  values_.insert_or_assign(std::move(key), Value(value));
}

std::string PreferenceStore::GetString(std::string_view key, std::string fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return fallback;
}

// No conversion between types: an int 3 is found here, but GetFloat on that key gives its
// fallback.
int PreferenceStore::GetInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  return fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* f = std::get_if<float>(&it->second)) return *f;
  return fallback;
}

bool PreferenceStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

void PreferenceStore::DeleteAll() {
  // The stored file keeps its entries until the next Save.
  values_.clear();
}

// File layout: {"key": {"string": "..."}, "key2": {"int": 3}, "key3": {"float": 0.5}}, so that
// an integer and a float that happen to look alike keep their type.
bool PreferenceStore::Save() {
  // Starting from an object makes an empty store save as {}; a default json value would be written
  // as null, which Load rejects.
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    if (auto* s = std::get_if<std::string>(&value)) j[key] = {{"string", *s}};
    if (auto* i = std::get_if<int>(&value)) j[key] = {{"int", *i}};
    if (auto* f = std::get_if<float>(&value)) j[key] = {{"float", *f}};
  }
  std::error_code ec;
  // The error code is not checked, because a folder that could not be made shows up as a failed
  // write just below.
  if (!file_.parent_path().empty()) std::filesystem::create_directories(file_.parent_path(), ec);
  if (!WriteFileAtomic(file_, j.dump(2), &error_)) {
    LogError("preferences not saved: " + error_);
    return false;
  }
  error_.clear();
  return true;
}

bool PreferenceStore::Load() {
  // Cleared before reading, so no earlier value survives, whichever way the load ends.
  values_.clear();
  auto text = ReadWholeFile(file_);
  if (!text) return true;  // nothing stored yet
  auto j = ParseJson(*text, file_.filename().string(), &error_);
  if (!j || !j->is_object()) {
    // Text such as [1] parses well but is no object, so the message has to be made here.
    if (j) error_ = file_.filename().string() + ": expected an object";
    std::error_code ec;
    // Moving the file away means the next Load finds nothing stored and starts empty without an
    // error.
    std::filesystem::rename(file_, file_.string() + ".bad", ec);
    LogError("damaged preference file (" + error_ + "); kept as .bad, starting with empty " +
             "preferences");
    return false;
  }
  // Entry by entry: one that does not read is dropped and the rest kept.
  int dropped = 0;
  for (auto it = j->begin(); it != j->end(); ++it) {
    std::optional<Value> value = ReadValue(it.value());
    if (value) {
      values_.insert_or_assign(it.key(), std::move(*value));
    } else {
      ++dropped;
      LogError("preference \"" + it.key() + "\" in " + file_.filename().string() +
               " is damaged; it is dropped");
    }
  }
  if (dropped == 0) return true;
  // Keep the original beside the mended store, then write the mended one over it.
  error_ = "damaged preference file " + file_.string();
  // The mended store is written only once the copy exists; if copying fails, the damaged original
  // stays where it is.
  if (WriteFileAtomic(file_.string() + ".bad", *text, nullptr)) {
    if (Save()) LogError("preferences mended; the original is kept as .bad");
  }
  // Save clears error_ or puts its own message there, so it is set again. The result is false even
  // though the good entries are loaded and usable.
  error_ = "damaged preference file " + file_.string();
  return false;
}

std::optional<PreferenceStore::Value> PreferenceStore::ReadValue(const nlohmann::json& v) {
  // One member, named after the value's type.
  if (!v.is_object() || v.size() != 1) return std::nullopt;
  const auto it = v.begin();
  const std::string& type = it.key();
  const nlohmann::json& inner = it.value();
  if (type == "string" && inner.is_string()) return Value(inner.get<std::string>());
  // Only whole numbers pass: {"int": 3} gives 3, while {"int": 3.5} is dropped rather than
  // rounded.
  if (type == "int" && inner.is_number_integer()) {
    int i = 0;
    if (!ReadJson(inner, i, "int", nullptr)) return std::nullopt;
    return Value(i);
  }
  // Accepts any JSON number, so {"float": 2} reads as 2.0 and stays a float.
  if (type == "float" && inner.is_number()) {
    float f = 0;
    if (!ReadJson(inner, f, "float", nullptr)) return std::nullopt;
    return Value(f);
  }
  return std::nullopt;
}

}  // namespace engine
