#pragma once
#include <string>
#include <vector>

#include "game/core/level_settings.h"

namespace game {

// A level list from the publisher's server read over the shipped one, so that the mapping of
// levels onto records always works: what cannot be used is reported and the shipped value taken,
// member by member where that is sound.
//
// - text that is not a JSON object, or a missing or empty "levelSettings": the shipped list;
// - record i: read over shipped record i (or over the defaults past the shipped list's end),
//   a member of the wrong type keeps the value underneath, numbers are brought into range;
// - cycle parameters that cannot serve the list: the shipped ones; records still missing for
//   the cycle are taken from the shipped list.
LevelSettingsListJSON MergeLevelList(const std::string& remoteText,
                                     const LevelSettingsListJSON& shipped,
                                     std::vector<std::string>* problems);

// Whether the cycle parameters can map every level onto `list`'s records.
bool LevelListServesMapping(const LevelSettingsListJSON& list);

}  // namespace game
