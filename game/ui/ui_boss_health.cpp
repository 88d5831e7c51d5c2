/*
 * Drives the two fills of the boss's health bar from the boss's current health. Update sets the
 * red fill directly, while the white one goes through a wait counted in whiteTime and a slide
 * counted in whiteLeadTimer. Both timers advance only while the health is below whiteHpAmount.
 */
#include "game/ui/ui_boss_health.h"

#include <algorithm>

#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"
#include "game/stickmen/humanoid.h"

namespace game {

void UI_BossHealth::OnEnable() {
  ResetHealthBar();
}

void UI_BossHealth::ResetHealthBar() {
  if (engine::Image* white = healthWhite.get()) white->fillAmount = 1;
  if (engine::Image* red = healthRed.get()) red->fillAmount = 1;
  UpdateBossRef();
}

void UI_BossHealth::UpdateBossRef() {
  GameData* data = GameData::Instance();
  LevelData* level = data ? data->LevelData() : nullptr;
  boss = level ? level->Boss.get() : nullptr;
  if (Humanoid* b = boss.get()) {
    followBossHealth = true;
    whiteHpAmount = b->currentHp;
  }
}

float UI_BossHealth::Fraction(float hp) const {
  const Humanoid* b = boss.get();
  // Avoids a division by zero and gives an empty bar when there is no boss.
  if (!b || b->startHp <= 0) return 0;
  return std::clamp(hp / b->startHp, 0.0f, 1.0f);
}

void UI_BossHealth::Update() {
  // Keeps looking each frame, so a boss that appears after the bar was enabled is still picked up.
  if (!boss) UpdateBossRef();
  Humanoid* b = boss.get();
  if (!b || !followBossHealth) return;
  const float dt = time().deltaTime;
  // Hits while the white waits or slides fold into the same slide, which follows the health.
  if (b->currentHp < whiteHpAmount) {
    whiteTime += dt;
    if (whiteTime >= whiteDelay) {
      if (!whiteHpAnimStartSetuped) {
        whiteHpAnimStartSetuped = true;
        // Fixed once per slide, so the mix below does not start from its own last result.
        whiteHpAnimStart = whiteHpAmount;
      }
      whiteLeadTimer += dt;
      const float f = std::clamp(whiteLeadTimer / whiteLeadSpeed, 0.0f, 1.0f);
      // From 100 down to 60, halfway through the slide gives 80; a hit to 40 at that moment makes
      // it 70.
      whiteHpAmount = whiteHpAnimStart + (b->currentHp - whiteHpAnimStart) * f;
      if (engine::Image* white = healthWhite.get()) white->fillAmount = Fraction(whiteHpAmount);
      if (whiteLeadTimer >= whiteLeadSpeed) {
        // Clearing both timers makes the next hit wait the full whiteDelay again.
        whiteTime = 0;
        whiteLeadTimer = 0;
        whiteHpAmount = b->currentHp;
        whiteHpAnimStartSetuped = false;
        if (engine::Image* white = healthWhite.get()) white->fillAmount = Fraction(b->currentHp);
      }
    }
  }
  if (engine::Image* red = healthRed.get()) red->fillAmount = Fraction(b->currentHp);
}

}  // namespace game
