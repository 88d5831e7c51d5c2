#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/core/user_data.h"

namespace game {

// One level's settings, as listed in the remote configuration's levels_config.
struct LevelSettingsJSON {
  int level = 1;
  int need_items_to_win = 1;
  std::string location = "NULL";
  bool boxes_on_off = true;
  bool power_ups_on_off = true;
  float power_ups_first_timer = 0;
  std::string power_ups_first_type;
  // Shared between a record and its Clone, as the level flow expects.
  std::shared_ptr<std::vector<std::string>> power_ups_types =
      std::make_shared<std::vector<std::string>>();
  float power_ups_spawn_timer_min = 0;
  float power_ups_spawn_timer_max = 0;
  bool is_boss_level = false;
  std::string boss_type = "NULL";
  float boss_health = 1000;
  float opponents_hp_mult = 1;
  float opponents_spawn_timer_min = 1;
  float opponents_spawn_timer_max = 1;
  bool opponents_wait_for_player_to_shoot = false;
  // Every n-th stickman a spawner makes is a doctor; 0: none.
  int doctor_every = 0;
  // Every n-th is an archer, or a super-speed stickman; 0: none. A doctor wins a tie.
  int archer_every = 0;
  int super_speed_every = 0;
  // Every n-th load of the player's slingshot, while someone lies dead, is a revive ball; 0: none.
  int revive_ball_every = 0;

  // Every field copied; power_ups_types is the same list, not a copy.
  LevelSettingsJSON Clone() const { return *this; }
  // Every field copied, power_ups_types too: a record that is then read over keeps this one's.
  LevelSettingsJSON DeepCopy() const;
  // Brings the numbers into ranges a level can be played with; one line per value mended.
  std::vector<std::string> Mend(const std::string& path);

  template <class V>
  void Fields(V& v);
};

// The whole list with its cycle parameters.
struct LevelSettingsListJSON : SecureData {
  static constexpr const char* LEVEL_SETTINGS_KEY = "LEVEL_SETTINGS";

  int levels_cycle_start_at = 67;
  int levels_cycle_start_from = 7;
  std::vector<LevelSettingsJSON> levelSettings;

  template <class V>
  void Fields(V& v) {
    v("dataVersion", dataVersion);
    v("levels_cycle_start_at", levels_cycle_start_at);
    v("levels_cycle_start_from", levels_cycle_start_from);
    v("levelSettings", levelSettings);
  }
};

template <class V>
void LevelSettingsJSON::Fields(V& v) {
  v("level", level);
  v("need_items_to_win", need_items_to_win);
  v("location", location);
  v("boxes_on_off", boxes_on_off);
  v("power_ups_on_off", power_ups_on_off);
  v("power_ups_first_timer", power_ups_first_timer);
  v("power_ups_first_type", power_ups_first_type);
  if (!power_ups_types) power_ups_types = std::make_shared<std::vector<std::string>>();
  v("power_ups_types", *power_ups_types);
  v("power_ups_spawn_timer_min", power_ups_spawn_timer_min);
  v("power_ups_spawn_timer_max", power_ups_spawn_timer_max);
  v("is_boss_level", is_boss_level);
  v("boss_type", boss_type);
  v("boss_health", boss_health);
  v("opponents_hp_mult", opponents_hp_mult);
  v("opponents_spawn_timer_min", opponents_spawn_timer_min);
  v("opponents_spawn_timer_max", opponents_spawn_timer_max);
  v("opponents_wait_for_player_to_shoot", opponents_wait_for_player_to_shoot);
  v("doctor_every", doctor_every);
  v("archer_every", archer_every);
  v("super_speed_every", super_speed_every);
  v("revive_ball_every", revive_ball_every);
}

// The record index and the arena index for a level (L >= 1) over a list of `count` records.
struct LevelIndices {
  int gameplay;  // record whose gameplay values apply
  int arena;     // record whose location and boss_type apply
};
// None of the two can be computed for an empty list, or for cycle parameters that never end
// (start_from >= start_at, or fewer records than start_at - 1); then `valid` is false.
struct LevelIndexResult {
  bool valid;
  LevelIndices indices;
};
LevelIndexResult MapLevel(int level, int count, int cycleStartAt, int cycleStartFrom);

}  // namespace game
