#pragma once

namespace game {

// The one entry point for vibration. Each call asks the facade's haptics package for its kind,
// and does nothing while the player has vibration off (or there is no data hub to ask).
class HapticManager {
 public:
  static void HapticSuperLight();   // selection tick: the pull moves
  static void HapticLight();        // light impact
  static void HapticMedium();       // medium impact
  static void HapticHeavy();        // heavy impact
  static void HapticLevelPassed();  // success
  static void HapticGameOver();     // failure
};

}  // namespace game
