// The ragdoll: knocked over, lying, getting up with a blend from the fallen pose to the clip.
#include "engine/animation/animator.h"
#include "engine/core/scene.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "game/core/level_data.h"
#include "game/slingshot/shootable_object.h"
#include "game/stickmen/humanoid.h"

namespace game {

namespace {
using engine::RigidbodyConstraints;

// Getting up: the body may rise and turn about y, nothing else.
const RigidbodyConstraints kGettingUpConstraints =
    RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ |
    RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;

// The ragdoll's bones are still kinematic: posed by the animation, carried by the main body.
bool BonesHeld(const ShootableObject* s) {
  if (!s) return false;
  for (const auto& ref : s->rigidbodies())
    if (const engine::Rigidbody* b = ref.get()) return b->isKinematic();
  return false;
}
}  // namespace

void Humanoid::ActivateRagdoll(bool setParent) {
  StopAction();
  if (hasFood || CheckIfHasFood()) UnattachFood();  // a ragdoll never holds food
  if (ShootableObject* s = shootableComponent.get()) s->ActivateColliders(true);
  if (setParent) {
    if (LevelData* level = Level()) {
      engine::GameObject* parent =
          isFriend ? level->PlayersParent.get() : level->OpponentsParent.get();
      if (parent) gameObject().SetParent(parent, true);
    }
  }
  if (engine::Rigidbody* b = mainRigidbody.get()) {
    b->SetKinematic(false);
    b->SetUseGravity(true);
  }
  SetMainColliderEnabled(false);
  SetRootMotion(false);
}

void Humanoid::PushWithRagdoll(const engine::Vec3& velocity, bool /*additionalVelocity*/,
                               bool setParent) {
  StopAiRoutine();
  State = HumanoidState::Fall;
  if (hasFood) UnattachFood();
  SetAgentEnabled(false);
  SetAnimatorEnabled(false);
  ActivateRagdoll(setParent);
  RagdollPush(velocity, false);
}

void Humanoid::RagdollPush(const engine::Vec3& velocity, bool /*additionalVelocity*/) {
  const engine::Vec3 v = IsBigSize ? velocity * 0.5f : velocity;
  if (engine::Rigidbody* b = mainRigidbody.get()) b->SetConstraints(RigidbodyConstraints::None);
  if (ShootableObject* s = shootableComponent.get()) s->PushObject(v);
}

void Humanoid::RagdollPush() {
  engine::Rigidbody* b = mainRigidbody.get();
  ShootableObject* s = shootableComponent.get();
  if (!b || !s) return;
  SetMainColliderEnabled(false);
  s->PushObject(b->velocity());
  // From here the physics moves the bones; a running clip would keep placing them.
  SetAnimatorEnabled(false);
}

void Humanoid::RagdollMoveInDirection(const engine::Vec3& pushVelocity) {
  if (isLocked) return;
  if (IsHurricane) StopHurricane();
  SetMainKinematic(false);
  PushWithRagdoll(pushVelocity, true, false);
}

void Humanoid::LandingThud() {
  // A body thrown onto the ground lands with a thud: most of its run along the ground goes into
  // the impact. Without it the limbs skid on for metres, off a narrow bridge as often as not.
  constexpr float kKeptAlongGround = 0.35f;
  ShootableObject* set = shootableComponent.get();
  if (!set) return;
  for (const auto& ref : set->rigidbodies()) {
    engine::Rigidbody* b = ref.get();
    if (!b || b->isKinematic()) continue;
    engine::Vec3 v = b->velocity();
    v.x *= kKeptAlongGround;
    v.z *= kKeptAlongGround;
    b->SetVelocity(v);
  }
}

void Humanoid::GetUpDelayed() {
  // A flight that comes down before its clip let the ragdoll go still holds the bones in the
  // clip's pose under the main body, which has no collider and would carry them through the
  // floor: a body lies as a ragdoll.
  if (BonesHeld(shootableComponent.get())) RagdollPush();
  isSlowmoBoy = false;
  StopSuperHitFire();
  SetAgentEnabled(false);
  SetAnimatorEnabled(false);
  SetMainColliderEnabled(false);
  State = HumanoidState::Lying;
  Invoke("GetUp", getUpTimer, [this] { GetUp(); });
}

void Humanoid::GetUp() {
  ResetTrigger(playFightAnimTriggerKey);
  if (!IsAlive()) return;
  if (isFreezed || !IsOnPlatform()) {
    Invoke("GetUp", getUpTimer, [this] { GetUp(); });
    return;
  }
  Invoke("ClearHittedByList", 2, [this] { ClearHittedByList(); });
  State = HumanoidState::GettingUp;
  if (ShootableObject* s = shootableComponent.get()) s->DeactivateRagdoll();
  TweakParentPosition();
  NoteBonesPositions();
  SetRootMotion(false);
  SetAnimatorEnabled(true);
  GetUpAnim();
  if (!IsHurricane) SetMainColliderEnabled(true);
  if (engine::Rigidbody* b = mainRigidbody.get()) b->SetConstraints(kGettingUpConstraints);
  SetAiActive();
  if (engine::Rigidbody* b = mainRigidbody.get()) {
    b->SetKinematic(false);
    b->SetAngularVelocity(engine::vec3::zero);
  }
}

void Humanoid::GetUpAnim() {
  engine::Animator* a = animator.get();
  const engine::GameObject* root = rootSkeletonTransform.get();
  if (!a || !root) return;
  // Lying face up the clip rolls over first.
  const bool faceUp = glm::dot(root->transform().up(), engine::vec3::up) > 0.1f;
  a->Play(faceUp ? "Getting Up Lay Down" : "Getting Up");
}

void Humanoid::GetUpFinished() {
  getUpCountDown = 0;
  SetAiActive();
  State = HumanoidState::Idle;
  RunForFood();
  StartAiRoutine();
  CheckWhoWin();
  if (engine::Rigidbody* b = mainRigidbody.get()) {
    b->SetConstraints(RigidbodyConstraints::FreezeRotationZ);
    b->SetKinematic(false);
    b->SetVelocity(engine::vec3::zero);
  }
  if (engine::NavMeshAgent* a = ai.get()) a->SetVelocity(engine::vec3::zero);
  ResetWeaponPositionRotation();
}

// --- The blend from the fallen pose to the clip ---

void Humanoid::NoteBonesPositions() {
  currentBonesLerpCoeff = 0;
  ragdolledBonesPositions.clear();
  ragdolledBonesQuaternion.clear();
  UpdateBonesArray();
  for (const auto& ref : bones) {
    const engine::GameObject* bone = ref.get();
    ragdolledBonesPositions.push_back(bone->transform().position());
    ragdolledBonesQuaternion.push_back(bone->transform().rotation());
  }
}

void Humanoid::UpdateBonesArray() {
  std::erase_if(bones, [](const auto& r) { return !r; });
}

void Humanoid::BlendRagdollToAnimation(float coeff) {
  const std::size_t n = std::min(bones.size(), ragdolledBonesPositions.size());
  for (std::size_t i = 0; i < n; ++i) {
    engine::GameObject* bone = bones[i].get();
    if (!bone) continue;
    engine::Transform& t = bone->transform();
    const engine::Vec3 p = engine::Lerp(ragdolledBonesPositions[i], t.position(), coeff);
    const engine::Quat q =
        glm::slerp(ragdolledBonesQuaternion[i], t.rotation(), engine::Clamp01(coeff));
    t.SetPositionAndRotation(p, q);
  }
}

void Humanoid::ClearHittedByList() {
  hittedOnByRagdollBy.clear();
}

void Humanoid::DelayedReAddGravity() {
  Invoke("ReAddGravity", 1, [this] { ReAddGravity(); });
}

void Humanoid::ReAddGravity() {
  ShootableObject* s = shootableComponent.get();
  // A ragdoll still flying free falls under gravity already. Held again in the air it would
  // ride the main body, which has no collider then, and sink through the floor.
  if (State == HumanoidState::Fly && !BonesHeld(s)) return;
  if (s) s->DeactivateRagdoll();
  ActivateRagdoll(true);
}

}  // namespace game
