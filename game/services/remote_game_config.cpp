#include "game/services/remote_game_config.h"

#include "engine/core/json_record.h"
#include "engine/platform/atomic_file.h"

namespace game {

std::optional<RemoteGameConfig> LoadRemoteGameConfig(const std::filesystem::path& file,
                                                     std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<RemoteGameConfig> {
    if (error) *error = why;
    return std::nullopt;
  };
  auto text = engine::ReadWholeFile(file);
  if (!text) return fail("remote configuration " + file.string() + " cannot be read");
  engine::Json j = engine::Json::parse(*text, nullptr, false);
  if (j.is_discarded()) return fail("remote configuration " + file.string() + " is not valid JSON");
  if (j.is_object() && j.contains("levels_config") && j["levels_config"].is_object()) {
    j["levels_config"] = j["levels_config"].dump();
  }
  RemoteGameConfig config;
  try {
    engine::FromJson(j, config, file.filename().string());
  } catch (const engine::JsonRecordError& e) {
    return fail(e.what());
  }
  return config;
}

}  // namespace game
