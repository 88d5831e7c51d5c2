/*
 * Reads a remote level list over a copy of the shipped one, so that a bad part costs as little of
 * the remote list as possible. The cycle numbers are read first, then the records, and the two are
 * checked against each other last, when both are final. Problems gather in a local list that
 * replaces the caller's at either exit.
 */
#include "game/core/level_list_merge.h"

#include "engine/core/json_reader.h"

namespace game {

namespace {

// Copying the list alone would leave every record sharing its power_ups_types with the shipped
// one.
LevelSettingsListJSON Copy(const LevelSettingsListJSON& list) {
  LevelSettingsListJSON r = list;
  for (auto& record : r.levelSettings) record = record.DeepCopy();
  return r;
}

}  // namespace

// A cycle from 7 at 67 needs 66 records: level 66 uses index 65, and level 67 steps back to index
// 6.
bool LevelListServesMapping(const LevelSettingsListJSON& list) {
  return !list.levelSettings.empty() && list.levels_cycle_start_from >= 1 &&
         list.levels_cycle_start_from < list.levels_cycle_start_at &&
         static_cast<long long>(list.levelSettings.size()) >=
             static_cast<long long>(list.levels_cycle_start_at) - 1;
}

LevelSettingsListJSON MergeLevelList(const std::string& remoteText,
                                     const LevelSettingsListJSON& shipped,
                                     std::vector<std::string>* problems) {
  std::vector<std::string> found;
  auto report = [&](std::string line) { found.push_back(std::move(line)); };
  LevelSettingsListJSON list = Copy(shipped);
  std::string error;
  auto j = engine::ParseJson(remoteText, "levels_config", &error);
  if (!j || !j->is_object()) {
    report((j ? std::string("levels_config: expected an object") : error) +
           "; the shipped level list is used");
    if (problems) *problems = std::move(found);
    return list;
  }

  for (const char* name : {"levels_cycle_start_at", "levels_cycle_start_from"}) {
    auto it = j->find(name);
    if (it == j->end()) continue;
    int& field = std::string(name) == "levels_cycle_start_at" ? list.levels_cycle_start_at
                                                              : list.levels_cycle_start_from;
    if (!engine::ReadJson(*it, field, std::string("levels_config.") + name, &error)) report(error);
  }

  auto records = j->find("levelSettings");
  if (records == j->end() || !records->is_array() || records->empty()) {
    report(
        "levels_config.levelSettings: missing, empty or not an array; the shipped records "
        "are used");
  } else {
    std::vector<LevelSettingsJSON> merged;
    merged.reserve(records->size());
    for (std::size_t i = 0; i < records->size(); ++i) {
      // Reading a record writes through its power_ups_types pointer, so without the deep copy a
      // remote list would change the shipped record.
      LevelSettingsJSON r = i < shipped.levelSettings.size() ? shipped.levelSettings[i].DeepCopy()
                                                             : LevelSettingsJSON{};
      const std::string path = "levels_config.levelSettings[" + std::to_string(i) + "]";
      for (auto& p : engine::ReadJsonMembers((*records)[i], r, path)) report(std::move(p));
      // Mended after reading, so the ranges hold for the merged values: a remote need_items_to_win
      // of 50 ends as 10.
      for (auto& p : r.Mend(path)) report(std::move(p));
      merged.push_back(std::move(r));
    }
    list.levelSettings = std::move(merged);
  }

  if (!LevelListServesMapping(list)) {
    report("levels_config: a cycle from level " + std::to_string(list.levels_cycle_start_from) +
           " at " + std::to_string(list.levels_cycle_start_at) + " over " +
           std::to_string(list.levelSettings.size()) +
           " records cannot map every level; the shipped cycle is used");
    list.levels_cycle_start_at = shipped.levels_cycle_start_at;
    list.levels_cycle_start_from = shipped.levels_cycle_start_from;
    // With 20 remote records and a shipped cycle from 7 at 67, shipped records 20 to 65 are
    // appended and the loop stops at 66. Each keeps its own index.
    for (std::size_t i = list.levelSettings.size();
         i < shipped.levelSettings.size() && !LevelListServesMapping(list); ++i) {
      list.levelSettings.push_back(shipped.levelSettings[i].DeepCopy());
    }
  }
  if (problems) *problems = std::move(found);
  return list;
}

}  // namespace game
