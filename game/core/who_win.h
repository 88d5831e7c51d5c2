#pragma once

namespace game {

// Outcome of the running level.
enum class WhoWin { None = 0, Player = 1, Opponent = 2 };

}  // namespace game
