// Doctors finding, running to and reanimating the dead, and the return to life itself.
#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"
#include "game/slingshot/shootable_object.h"
#include "game/stickmen/humanoid.h"
#include "game/stickmen/rosters.h"
#include "game/stickmen/side_colors.h"

namespace game {

// One pass keeps the closest eligible body so far. With the first entry at 6 m, a body at 4 m
// replaces it and one at 8 m does not; at equal distances the later entry wins.
Humanoid* Humanoid::FindNearestReanimatableDead() {
  LevelData* level = Level();
  if (!level || level->Dead.empty()) return nullptr;
  // The first entry starts the search even when it is no candidate itself, so a candidate
  // farther away than it is never chosen.
  Humanoid* c = level->Dead.front().get();
  bool found = false;
  for (const auto& ref : level->Dead) {
    Humanoid* d = ref.get();
    if (d && d == c) {
      if (c->CanBeReanimated()) found = true;
      continue;
    }
    if (!d || d->IsAlive()) continue;
    // Reached when the first link is empty: the first eligible body then becomes the one to beat.
    if (!c) {
      if (d->CanBeReanimated()) {
        c = d;
        found = true;
      }
    } else if (DistanceTo(*d) <= DistanceTo(*c) && d->rootSkeletonTransform &&
               c->rootSkeletonTransform && d->CanBeReanimated()) {
      c = d;
      found = true;
    }
  }
  if (!found || !c) return nullptr;
  // Competing doctors: the nearer one keeps the body.
  for (const auto& ref : level->Friends) {
    Humanoid* f = ref.get();
    if (!f || f == this || !f->IsDoctor || !f->IsAlive() || f->reanimatingTarget.get() != c)
      continue;
    // The claim compared here is reanimatingTarget, which StartReanimation sets on arrival, not at
    // the start of the run. With both doctors at 3 m the caller wins, and the other loses its
    // claim as a side effect of the search.
    if (DistanceTo(*c) > f->DistanceTo(*c)) return nullptr;
    f->reanimatingTarget.reset();
  }
  return c;
}

bool Humanoid::CheckIfCanRunForReanimation() {
  if (!IsReadyToFight() || !IsDoctor) return false;
  LevelData* level = Level();
  if (!level || level->Dead.empty()) return false;
  Humanoid* d = FindNearestReanimatableDead();
  if (!d) return false;
  // Done only once a new body is found, so a fruitless search leaves the present patient claimed.
  // It precedes the new run because a body that still names a doctor turns others away in
  // CheckReanimaitonDistance.
  ReleaseReanimatable();
  currentTarget = d;
  RunForReanimation();
  return true;
}

void Humanoid::RunForReanimation() {
  if (!IsAlive()) return;
  UnattachFood();
  isOnHandToHand = false;
  SetMainKinematic(true);
  State = HumanoidState::RunningForReanimation;
  ConfigureAgent(regularSpeed, fightAcceleration, 0, fightAngularSpeed);
  SetMoveTrigger();
  StopAction();
  Humanoid* target = currentTarget.get();
  // The run aims at the skeleton's root, since a ragdoll's bones can come to rest away from the
  // object that owns them.
  engine::GameObject* body = target ? target->RootSkeletonTransform() : nullptr;
  RunToPosition(body, engine::vec3::zero, HumanoidState::RunningForReanimation);
}

void Humanoid::CheckReanimaitonDistance() {
  if (!IsPlaying() || isLocked || isFreezed) return;
  Humanoid* target = currentTarget.get();
  if (!target) {
    RunForFood();
    return;
  }
  const float r = ReanimationDistance();
  const float d = DistanceTo(*target);
  // Close up the body turns to still scenery, so the doctor does not kick it about.
  if (d < 5 * r) target->TurnOffColliders();
  if (d < r) {
    if (!target->WhoIsReanimating) {
      StartReanimation();
    } else {
      // Another doctor has already begun on this body, so this one gives up the run.
      RunForFood();
    }
  }
}

// Stops everything that could move the doctor during the clip, then links both sides: the doctor
// keeps reanimatingTarget, the patient keeps WhoIsReanimating and IsOnReanimation. Code that
// breaks the link has to mind both ends.
void Humanoid::StartReanimation() {
  Humanoid* target = currentTarget.get();
  if (!target) return;
  State = HumanoidState::Reanimating;
  StopAction();
  StopAiRoutine();
  SetAgentEnabled(false);
  SetMainKinematic(true);
  SetTrigger(reanimationKey);
  reanimatingTarget = target;
  target->IsOnReanimation = true;
  target->WhoIsReanimating = this;
}

void Humanoid::CheckIfCanReanimateNow() {}  // the clip's event; the gesture needs nothing here

// The link may be empty by now, as a nearer doctor's search can clear it; then nobody is revived
// and the doctor just moves on. A revived body joins the doctor's team, whichever side it died on.
void Humanoid::ReanimationOver() {
  if (Humanoid* target = reanimatingTarget.get()) {
    target->Resurrect(SideColor(GameData.get(), isFriend), isFriend);
  }
  currentTarget.reset();
  reanimatingTarget.reset();
  // StartReanimation switched the agent off, so it comes back on before the next run.
  SetAgentEnabled(true);
  RunForFood();
}

void Humanoid::ReleaseReanimatable() {
  if (!IsDoctor) return;
  Humanoid* target = reanimatingTarget.get();
  // Only the doctor the patient names may release it; otherwise one doctor would wipe out
  // another's claim.
  if (!target || target->WhoIsReanimating.get() != this) return;
  target->WhoIsReanimating.reset();
  target->IsOnReanimation = false;
  engine::LogInfo(gameObject().name() + " Release REANIMATable");
  reanimatingTarget.reset();
}

// Clears the patient's end only; the doctor's reanimatingTarget is left alone.
void Humanoid::ResetReanimationValues() {
  WhoIsReanimating.reset();
  IsOnReanimation = false;
}

void Humanoid::Resurrect(const engine::Vec4& newColor, bool toFriends) {
  isAiActive = false;
  // Has to come before GetUp and the delayed agent call below, or it would cancel what they
  // schedule.
  CancelInvoke();
  StopAllHumanoidRoutines(nullptr);
  StopAiRoutine();
  WhoIsReanimating.reset();
  IsOnReanimation = false;
  isOnHandToHand = false;
  currentTarget.reset();
  SetAnimatorEnabled(false);
  canSpawnCoins = true;
  currentHp = startHp;
  // A second death is a death of its own: it runs and counts again.
  deathDone_ = false;
  deathCounted_ = false;
  SetMainKinematic(true);
  gameObject().SetTag(toFriends ? GameData::PlayerStickmanTag : GameData::OpponentTag);
  if (ShootableObject* s = shootableComponent.get()) {
    s->DeactivateRagdoll();
    s->IsHumanoidFriend = toFriends;
  }
  LevelData* level = Level();
  // The roster is chosen by the present side, so removal comes before isFriend changes. An
  // opponent joining the friends leaves Opponents here and enters Friends below; with the flag
  // changed first, its old entry would remain.
  if (level) RemoveStickman(*level, *this);
  isFriend = toFriends;
  if (level) {
    auto& dead = level->Dead;
    // This shrinks the dead list, so a caller must not be iterating over level->Dead when it calls
    // Resurrect.
    dead.erase(std::remove(dead.begin(), dead.end(), this), dead.end());
    RegisterStickman(*level, *this);
  }
  ChangeColorTo(newColor);
  FindSlingshot();
  StartAiRoutine();
  RunForFood();
  ResetTrigger(playFightAnimTriggerKey);
  ResetTrigger(playWeaponFightAnimTriggerKey);
  ResetTrigger(runKey);
  // Returns early for a stickman that is not alive, so the values of life are reset above. If the
  // stickman is frozen or off the platform, it tries again after getUpTimer.
  GetUp();
  // Comes after the calls that start the AI and the run, so the agent stays off until the delayed
  // call 0.3 s later.
  SetAgentEnabled(false);
  Invoke("DelayedAiReEnable", 0.3f, [this] { DelayedAiReEnable(); });
}

void Humanoid::DelayedAiReEnable() {
  SetAgentEnabled(true);
}

}  // namespace game
