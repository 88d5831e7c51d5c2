#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game {

// The game's remote configuration, as the publisher delivers it. Shipped as
// assets/remote_config.json; `--remote-config FILE` replaces it.
struct RemoteGameConfig {
  int some_param = 0;
  float other_param = 0;
  std::string string_param;
  int rewarded_power_up = 0;
  int enable_cheat_panel = 0;
  int enable_traps = 0;
  int meta_enabled = 0;
  int reversed_hp_modifier = 0;
  int spawn_items_from_level_spawn_list = 0;
  int unlock_all_power_ups_on_level = 0;
  int opponent_wait_for_first_shot = 0;
  std::string levels_config;  // the level-settings list as JSON text
  // The list the game ships with, kept beside a remote one so that a bad remote list falls back
  // to it. Not a member of the file.
  std::string shipped_levels_config;
  // Advertisements: 0 plays every "none available" path. An interstitial is shown at most once
  // per interval of play and never before the given level.
  int ads_enabled = 1;
  float interstitial_interval_seconds = 60;  // [Units: s]
  int interstitial_first_level = 3;

  template <class V>
  void Fields(V& v) {
    v("some_param", some_param);
    v("other_param", other_param);
    v("string_param", string_param);
    v("rewarded_power_up", rewarded_power_up);
    v("enable_cheat_panel", enable_cheat_panel);
    v("enable_traps", enable_traps);
    v("meta_enabled", meta_enabled);
    v("reversed_hp_modifier", reversed_hp_modifier);
    v("spawn_items_from_level_spawn_list", spawn_items_from_level_spawn_list);
    v("unlock_all_power_ups_on_level", unlock_all_power_ups_on_level);
    v("opponent_wait_for_first_shot", opponent_wait_for_first_shot);
    v("levels_config", levels_config);
    v("ads_enabled", ads_enabled);
    v("interstitial_interval_seconds", interstitial_interval_seconds);
    v("interstitial_first_level", interstitial_first_level);
  }
};

// Reads the shipped configuration file: all or nothing, since a broken shipped file is a build
// fault. The file's "levels_config" may be the list as JSON text (as the publisher sends it) or
// the list itself as a JSON object, which reads better in a shipped file; either way
// `levels_config` ends up as text, and `shipped_levels_config` is the same text. None, with
// `error` set naming the file and the member, when the file is missing or wrong.
[[nodiscard]] std::optional<RemoteGameConfig> LoadRemoteGameConfig(
    const std::filesystem::path& file, std::string* error);

// Reads a configuration from the publisher's server over `config`, member by member: a member
// that does not read is reported in the returned lines and keeps the value `config` had, and an
// unreadable file leaves `config` as it is.
std::vector<std::string> ApplyRemoteGameConfig(const std::filesystem::path& file,
                                               RemoteGameConfig& config);

}  // namespace game
