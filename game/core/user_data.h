#pragma once
#include <string>
#include <vector>

namespace game {

// Base of stored records: the format version of what was stored.
struct SecureData {
  int dataVersion = 0;
};

// The player's progress, stored as "USER_DATA.json" on every change.
struct UserData : SecureData {
  static constexpr const char* USER_DATA_KEY = "USER_DATA";

  int level = 1;  // the next level to play, 1-based
  int zone = 1;
  int bestScore = 0;
  int attempt = 0;  // level starts so far, over all levels
  int money = 0;
  bool sound = true;
  bool vibration = true;
  int attackLvl = 1;
  int healthLvl = 1;

  // Stored counts stay below this, so that a win, a payment or a level's arithmetic never
  // leaves the range of an int.
  static constexpr int kMaxCount = 1'000'000'000;

  // Brings every member back into its range; one line per member that was out of it.
  std::vector<std::string> Mend();

  template <class V>
  void Fields(V& v) {
    v("dataVersion", dataVersion);
    v("level", level);
    v("zone", zone);
    v("bestScore", bestScore);
    v("attempt", attempt);
    v("money", money);
    v("sound", sound);
    v("vibration", vibration);
    v("attackLvl", attackLvl);
    v("healthLvl", healthLvl);
  }
};

}  // namespace game
