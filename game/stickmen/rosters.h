#pragma once
// The team lists of the level record, kept by the stickmen themselves: who is on which side,
// and under which parent a team's stickmen hang.
#include <vector>

#include "engine/core/object.h"

namespace game {

class Humanoid;
class LevelData;
class Slingshot;

using Roster = std::vector<engine::Ref<Humanoid>>;

// Adds the stickman to its team's list unless it is there, and parents it under the team's
// parent object.
void RegisterStickman(LevelData& level, Humanoid& stickman);
// Takes it out of its team's list if it is there.
void RemoveStickman(LevelData& level, Humanoid& stickman);
Roster& AppropriateList(LevelData& level, const Humanoid& stickman);
Roster& UnappropriateList(LevelData& level, const Humanoid& stickman);
// The stickman's team's slingshot.
Slingshot* GetMySlingshot(const LevelData& level, const Humanoid& stickman);

}  // namespace game
