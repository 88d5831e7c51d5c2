/*
 * Loads the configuration in two ways over one shared JSON reader. The shipped file must read
 * completely or yields nothing, while a remote file is laid over an existing configuration and its
 * problems are returned as lines.
 */
#include "game/services/remote_game_config.h"

#include "engine/core/json_reader.h"
#include "engine/platform/atomic_file.h"

namespace game {

namespace {

// The file as JSON with an object "levels_config" turned into its text; none with `error` set.
std::optional<engine::Json> ReadConfigJson(const std::filesystem::path& file, std::string* error) {
  auto text = engine::ReadWholeFile(file);
  if (!text) {
    if (error) *error = "remote configuration " + file.string() + " cannot be read";
    return std::nullopt;
  }
  auto j = engine::ParseJson(*text, "remote configuration " + file.string(), error);
  if (!j) return std::nullopt;
  if (!j->is_object()) {
    if (error) *error = "remote configuration " + file.string() + " is not a JSON object";
    return std::nullopt;
  }
  // The target member is a string, so an object is replaced by its serialized text: {"a":1}
  // becomes the string "{\"a\":1}". Text is left as it came.
  if (auto it = j->find("levels_config"); it != j->end() && it->is_object()) *it = it->dump();
  return j;
}

}  // namespace

std::optional<RemoteGameConfig> LoadRemoteGameConfig(const std::filesystem::path& file,
                                                     std::string* error) {
  auto j = ReadConfigJson(file, error);
  if (!j) return std::nullopt;
  RemoteGameConfig config;
  if (!engine::ReadJson(*j, config, file.filename().string(), error)) return std::nullopt;
  // Only this loader fills the copy. ApplyRemoteGameConfig leaves it alone because Fields does not
  // list it.
  config.shipped_levels_config = config.levels_config;
  return config;
}

std::vector<std::string> ApplyRemoteGameConfig(const std::filesystem::path& file,
                                               RemoteGameConfig& config) {
  std::string error;
  auto j = ReadConfigJson(file, &error);
  if (!j) return {error + "; the shipped configuration is used"};
  return engine::ReadJsonMembers(*j, config, file.filename().string());
}

}  // namespace game
