// The stickman lists of the level record. They live with the stickmen because only the stickmen
// keep them.
#include <algorithm>

#include "game/core/level_data.h"
#include "game/stickmen/humanoid.h"

namespace game {

namespace {
using Roster = std::vector<engine::Ref<Humanoid>>;

bool Contains(const Roster& list, const Humanoid* h) {
  return std::find(list.begin(), list.end(), h) != list.end();
}

// Destroyed stickmen read as empty links; they no longer count for their team.
void DropGone(Roster& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](const auto& r) { return !r; }),
             list.end());
}
}  // namespace

void LevelData::RegisterStickman(Humanoid* stickman) {
  if (!stickman) return;
  Roster& list = AppropriateList(*stickman);
  DropGone(list);
  if (!Contains(list, stickman)) list.emplace_back(stickman);
  engine::GameObject* parent = stickman->IsFriend() ? PlayersParent.get() : OpponentsParent.get();
  if (parent) stickman->gameObject().SetParent(parent, true);
}

void LevelData::RemoveStickman(Humanoid* stickman) {
  if (!stickman) return;
  Roster& list = AppropriateList(*stickman);
  list.erase(std::remove(list.begin(), list.end(), stickman), list.end());
  DropGone(list);
}

Roster& LevelData::AppropriateList(const Humanoid& stickman) {
  return stickman.IsFriend() ? Friends : Opponents;
}

Roster& LevelData::UnappropriateList(const Humanoid& stickman) {
  return stickman.IsFriend() ? Opponents : Friends;
}

Slingshot* LevelData::GetMySlingshot(const Humanoid& stickman) const {
  return stickman.IsFriend() ? playerSlingshot.get() : opponentSlingshot.get();
}

}  // namespace game
