#pragma once
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The key/value preference store: strings, integers and floats kept in one JSON file,
// written atomically by Save(). Load reads what is there; an unreadable or damaged file is
// reported, set aside as "<name>.bad" for inspection, and the store starts empty; a file with
// some damaged entries keeps the rest (the original kept as "<name>.bad", the mended one saved).
class PreferenceStore {
 public:
  explicit PreferenceStore(std::filesystem::path file);

  void SetString(std::string key, std::string value);
  void SetInt(std::string key, int value);
  void SetFloat(std::string key, float value);
  // Absent keys read as "" / 0 / 0.0 unless a fallback is given.
  std::string GetString(std::string_view key, std::string fallback = {}) const;
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the whole store now; false with error() set when the disk refuses.
  [[nodiscard]] bool Save();
  // False when nothing could be read; a damaged file is reported and set aside here.
  bool Load();
  const std::string& error() const { return error_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  using Value = std::variant<std::string, int, float>;
  static std::optional<Value> ReadValue(const nlohmann::json& v);
  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
  std::string error_;
};

}  // namespace engine
