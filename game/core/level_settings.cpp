#include "game/core/level_settings.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

template <class T>
void Clamp(T& value, T low, T high, const std::string& path, const char* name,
           std::vector<std::string>& problems) {
  if constexpr (std::is_floating_point_v<T>) {
    if (!std::isfinite(value)) value = low - 1;  // reported and taken as the low end below
  }
  if (value >= low && value <= high) return;
  const T mended = std::clamp(value, low, high);
  problems.push_back(path + "." + name + ": " + std::to_string(value) +
                     " is out of range, taken as " + std::to_string(mended));
  value = mended;
}

}  // namespace

LevelSettingsJSON LevelSettingsJSON::DeepCopy() const {
  LevelSettingsJSON r = *this;
  r.power_ups_types = std::make_shared<std::vector<std::string>>(
      power_ups_types ? *power_ups_types : std::vector<std::string>{});
  return r;
}

std::vector<std::string> LevelSettingsJSON::Mend(const std::string& path) {
  // Past these a level cannot end: too much food to carry, or spawners that never or always fire.
  constexpr int kMostItems = 10;
  constexpr float kLongestTimer = 120;
  constexpr float kShortestSpawn = 0.1f;
  std::vector<std::string> problems;
  Clamp(need_items_to_win, 1, kMostItems, path, "need_items_to_win", problems);
  Clamp(power_ups_first_timer, 0.0f, kLongestTimer, path, "power_ups_first_timer", problems);
  Clamp(power_ups_spawn_timer_min, 0.0f, kLongestTimer, path, "power_ups_spawn_timer_min",
        problems);
  Clamp(power_ups_spawn_timer_max, power_ups_spawn_timer_min, kLongestTimer, path,
        "power_ups_spawn_timer_max", problems);
  Clamp(boss_health, 1.0f, 1e6f, path, "boss_health", problems);
  Clamp(opponents_hp_mult, 0.01f, 100.0f, path, "opponents_hp_mult", problems);
  Clamp(opponents_spawn_timer_min, kShortestSpawn, kLongestTimer, path, "opponents_spawn_timer_min",
        problems);
  Clamp(opponents_spawn_timer_max, opponents_spawn_timer_min, kLongestTimer, path,
        "opponents_spawn_timer_max", problems);
  // A variant every stickman or never; past that a level would rarely show one.
  constexpr int kLongestEvery = 100;
  Clamp(doctor_every, 0, kLongestEvery, path, "doctor_every", problems);
  Clamp(archer_every, 0, kLongestEvery, path, "archer_every", problems);
  Clamp(super_speed_every, 0, kLongestEvery, path, "super_speed_every", problems);
  return problems;
}

LevelIndexResult MapLevel(int level, int count, int cycleStartAt, int cycleStartFrom) {
  if (count <= 0 || level < 1 || cycleStartFrom < 1 || cycleStartAt <= cycleStartFrom)
    return {false, {0, 0}};
  const int gameplay = (level - 1) % count;

  int arena = level - 1;
  const int cycleEnd = cycleStartAt - 1;  // first arena index that repeats
  if (arena >= cycleEnd) {
    const int period = cycleStartAt - cycleStartFrom;
    if (period <= 0) return {false, {gameplay, 0}};  // the cycle would never step back
    // Closed form of "step back by the period until below the cycle's end".
    arena -= ((arena - cycleEnd) / period + 1) * period;
  }
  if (arena < 0 || arena >= count) return {false, {gameplay, arena}};
  return {true, {gameplay, arena}};
}

}  // namespace game
