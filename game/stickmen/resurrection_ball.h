#pragma once
// The revive ball: launched from the slingshot like a stickman, it grows in while it waits and,
// at the first thing it touches, brings back every dead stickman within its wave's radius into
// the player's team.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/template_registry.h"

namespace engine {
class Material;
}

namespace game {

class GameData;

class ResurrectionBall : public engine::Component {
 public:
  float appearTimer = 1;                             // [Units: s]
  float resurrectionWaveRadius = 10;                 // [Units: m]
  float resurrectionWaveYModifier = 0.055f;          // [Units: m] the wave above the floor's top
  std::shared_ptr<engine::Material> friendMaterial;  // template; its colour for the revived
  const engine::Template* resurrectExplosion = nullptr;  // template; the wave effect
  engine::Ref<game::GameData> GameData;

  // The wave: revives the dead around the ball and shows the effect. Returns how many came back.
  int RessurectionStart();
  bool landed() const { return landed_; }

 protected:
  void Awake() override;
  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine AppearRoutine();
  engine::RoutineHandle appear_;
  bool landed_ = false;
};

}  // namespace game
