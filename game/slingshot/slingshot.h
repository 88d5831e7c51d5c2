#pragma once
// A team's slingshot, as far as the rest of the level reads it: what it holds and where its seat
// is. Pulling, loading and releasing come with the slingshot work and are not here yet.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace game {

class Slingshot : public engine::Component {
 public:
  // The seat, where a stickman sits to be launched; carries the trigger tagged
  // GameData::SlingshotShootPosTag. Set by the arena template.
  engine::Ref<engine::GameObject> shootableObjectPos;
  // What sits on the seat and will be launched; empty while nothing is loaded.
  engine::Ref<engine::GameObject> ConnectedObject;

  bool HasObjectConnected() const { return static_cast<bool>(ConnectedObject); }
  bool isObjectAttached() const { return HasObjectConnected(); }
  // An active stickman on the slingshot's object or anywhere below it (a stickman's root carries
  // its team tag, GameData::PlayerStickmanTag or GameData::OpponentTag).
  bool HasHumanoidInChild() const;
  // An active revive ball below the slingshot. Revive balls do not exist yet: always false.
  bool HasReviveBallInChild() const { return false; }

  // The seat's world position; the slingshot's own when no seat is set. [Units: m]
  engine::Vec3 SeatPosition() const;
};

}  // namespace game
