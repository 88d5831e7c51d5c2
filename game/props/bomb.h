#pragma once
// A bomb carried on a stickman's bomb point. It goes off once: stickmen of the other team in the
// blast are thrown and die, the boss is hurt but stays, near crates burst and near walls fall,
// and the carrier always dies of it. A thrown stickman's own bomb goes off in turn.
#include "engine/core/component.h"
#include "engine/core/template_registry.h"

namespace game {

class PropActor;

class Bomb : public engine::Component {
 public:
  float explosionRadius = 10;  // [Units: m]
  float explosionPower = 10;   // [Units: m/s] given to thrown stickmen
  const engine::Template* explosionVFX = nullptr;
  bool isDetonated = false;

  void Detonate();
  void ExploadThis(PropActor& h);
};

}  // namespace game
