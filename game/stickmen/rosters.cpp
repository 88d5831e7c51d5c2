/*
 * Keeps the level's two team lists and picks a stickman's list, parent and slingshot by its side.
 * The side is read at the moment of each call, so a stickman changing teams must be removed before
 * the change and registered after it. Registering and removing also prune destroyed stickmen from
 * the list they touch.
 */
#include "game/stickmen/rosters.h"

#include <algorithm>

#include "game/core/level_data.h"
#include "game/stickmen/humanoid.h"

namespace game {

namespace {
bool Contains(const Roster& list, const Humanoid* h) {
  return std::find(list.begin(), list.end(), h) != list.end();
}

// Destroyed stickmen read as empty links; they no longer count for their team.
void DropGone(Roster& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](const auto& r) { return !r; }),
             list.end());
}
}  // namespace

void RegisterStickman(LevelData& level, Humanoid& stickman) {
  Roster& list = AppropriateList(level, stickman);
  DropGone(list);
  // Registering twice leaves one entry, though the parent is set again each time.
  if (!Contains(list, &stickman)) list.emplace_back(&stickman);
  engine::GameObject* parent =
      stickman.IsFriend() ? level.PlayersParent.get() : level.OpponentsParent.get();
  if (parent) stickman.gameObject().SetParent(parent, true);
}

void RemoveStickman(LevelData& level, Humanoid& stickman) {
  Roster& list = AppropriateList(level, stickman);
  // A stickman not in the list is no error, and its parent stays unchanged.
  list.erase(std::remove(list.begin(), list.end(), &stickman), list.end());
  DropGone(list);
}

Roster& AppropriateList(LevelData& level, const Humanoid& stickman) {
  return stickman.IsFriend() ? level.Friends : level.Opponents;
}

Roster& UnappropriateList(LevelData& level, const Humanoid& stickman) {
  return stickman.IsFriend() ? level.Opponents : level.Friends;
}

Slingshot* GetMySlingshot(const LevelData& level, const Humanoid& stickman) {
  return stickman.IsFriend() ? level.playerSlingshot.get() : level.opponentSlingshot.get();
}

}  // namespace game
