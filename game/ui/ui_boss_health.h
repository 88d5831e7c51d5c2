#pragma once
#include "engine/core/component.h"

namespace engine {
class Image;
}

namespace game {

class Humanoid;

// The boss's health bar: a red fill that follows the health at once and a white one behind it
// that holds the last value for a moment after a hit and then slides down to the health, so the
// player sees what the last hits took. Fills are health over the boss's start health.
class UI_BossHealth : public engine::Component {
 public:
  engine::Ref<engine::Image> healthWhite;
  engine::Ref<engine::Image> healthRed;
  float whiteDelay = 1;          // [Units: s] scaled; the wait once health is below the white
  float whiteTime = 0;           // [Units: s]
  float whiteLeadSpeed = 0.75f;  // [Units: s] the slide's duration [Limit: > 0]
  float whiteLeadTimer = 0;      // [Units: s]
  bool followBossHealth = false;
  bool whiteHpAnimStartSetuped = false;
  float whiteHpAmount = 0;
  float whiteHpAnimStart = 0;
  engine::Ref<Humanoid> boss;

  // Both fills full, then the boss looked up; runs each time the bar is switched on.
  void ResetHealthBar();
  // The level's boss; when there is one the bar follows it, resting at its health.
  void UpdateBossRef();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  float Fraction(float hp) const;
};

}  // namespace game
