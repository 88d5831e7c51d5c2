// Team, stats, bones, creation and the per-frame update of a stickman.
#include "game/stickmen/humanoid.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/scene.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderers.h"
#include "game/core/game_data.h"
#include "game/core/layers.h"
#include "game/core/level_data.h"
#include "game/core/level_settings_manager.h"
#include "game/economy/stats_upgrade_manager.h"
#include "game/services/velmor_imp.h"
#include "game/slingshot/shootable_object.h"
#include "game/stickmen/rosters.h"
#include "game/stickmen/side_colors.h"

namespace game {

const char* HumanoidStateName(HumanoidState s) {
  // The state's value is the index, so the names must stand in the order of the enum. A new state
  // needs its name at the same position: one name too few leaves a null pointer at the array's
  // end. A value outside the count gives "?".
  static const char* const kNames[kHumanoidStateCount] = {"Idle",
                                                          "RunToSlingshot",
                                                          "Fly",
                                                          "Fall",
                                                          "Lying",
                                                          "PendingToGetUp",
                                                          "GettingUp",
                                                          "RunningForFood",
                                                          "RunningForFight",
                                                          "RunningForReanimation",
                                                          "Reanimating",
                                                          "OnFight",
                                                          "RunningWithFood",
                                                          "Sitting",
                                                          "RunningToPlateOnVictory",
                                                          "Happy",
                                                          "Sad",
                                                          "Dead",
                                                          "isHurricane",
                                                          "OnStun"};
  const int i = static_cast<int>(s);
  return i >= 0 && i < kHumanoidStateCount ? kNames[i] : "?";
}

// --- Level and scene lookups ---

LevelData* Humanoid::Level() const {
  // The member GameData hides the class of the same name, so the type needs its game:: prefix
  // here. Without game data this gives null, and the lookups built on it answer null, false or
  // zero.
  game::GameData* data = GameData.get();
  return data ? data->LevelData() : nullptr;
}

bool Humanoid::IsPlaying() const {
  const game::GameData* data = GameData.get();
  return data && data->IsPlaying;
}

bool Humanoid::IsBossLevel() const {
  const LevelData* level = Level();
  return level && level->IsBossLevel;
}

Humanoid* Humanoid::LevelBoss() const {
  const LevelData* level = Level();
  return level ? level->Boss.get() : nullptr;
}

int Humanoid::OwnTeamSize() const {
  LevelData* level = Level();
  if (!level) return 0;
  const auto& list = AppropriateList(*level, *this);
  // The roster can hold references that have become empty; only the filled ones count, so the
  // list's plain size could overstate the team.
  return static_cast<int>(std::count_if(list.begin(), list.end(), [](auto& r) { return !!r; }));
}

int Humanoid::OtherTeamSize() const {
  LevelData* level = Level();
  if (!level) return 0;
  const auto& list = UnappropriateList(*level, *this);
  return static_cast<int>(std::count_if(list.begin(), list.end(), [](auto& r) { return !!r; }));
}

bool Humanoid::IsInDeadList() const {
  const LevelData* level = Level();
  if (!level) return false;
  return std::find(level->Dead.begin(), level->Dead.end(), this) != level->Dead.end();
}

// --- Properties ---

float Humanoid::HitPower() {
  // The value is worked out anew at each call: the team sizes are read again, and a boss rolls
  // again, between one and two times its hitPower.
  float v = 0;
  if (isBoss) {
    v = hitPower + random().Range(0.0f, hitPower);
  } else {
    // d is even, so the opponent's half stays whole.
    const int d = 8 * OtherTeamSize() - 6 * OwnTeamSize();
    // With hitPower 20, a player's stickman on a team of 3 against 5 gets d = 40 - 18 = 22 and
    // hits for 42. An opponent in the same position gets half, 11, and its 31 is cut to 30 by the
    // clamp. Even teams of 5 still give d = 10.
    const float bonus = isFriend ? static_cast<float>(d) : static_cast<float>(d) / 2;
    v = std::clamp(hitPower + bonus, 10.0f, isFriend ? 50.0f : 30.0f);
  }
  // The multipliers come after the clamp, so they can pass its limits: 50 with a weapon becomes
  // 150, and a big body with SizeMultCount 2 triples that to 450. They apply to a boss as well.
  if (IsHasWeapon) v *= 3;
  if (IsBigSize) v *= static_cast<float>(SizeMultCount + 1);
  return v;
}

engine::GameObject* Humanoid::meshBody() const {
  engine::MeshRenderer* r = bodyRenderer.get();
  return r ? &r->gameObject() : nullptr;
}

int Humanoid::RandomFightIndex() {
  return random().RangeInclusive(fightAnimIndexMin, fightAnimIndexMax);
}
int Humanoid::RandomFightWeaponIndex() {
  return random().RangeInclusive(fightWeaponAnimIndexMin, fightWeaponAnimIndexMax);
}
int Humanoid::RandomSadAnimIndex() {
  return random().RangeInclusive(sadAnimIndexMin, sadAnimIndexMax);
}
int Humanoid::RandomHappyAnimIndex() {
  return random().RangeInclusive(happyAnimIndexMin, happyAnimIndexMax);
}

float Humanoid::ReanimationDistance() const {
  // A big body with SizeMultCount 2 reaches 3.5 times as far, one with a count of 1 reaches 1.75
  // times as far.
  return reanimationDistance * (IsBigSize ? static_cast<float>(SizeMultCount) * 1.75f : 1.0f);
}

engine::Vec3 Humanoid::RootSkeletonPosition() const {
  const engine::GameObject* root = rootSkeletonTransform.get();
  return root ? root->transform().position() : transform().position();
}

engine::Vec3 Humanoid::RandomBonePosition() {
  // A bone picked at random may be gone by now. It is then dropped from the list and another is
  // picked, so the loop ends at a live bone or at an empty list, where the skeleton's root stands
  // in.
  while (!bones.empty()) {
    const std::size_t i = random().PickIndex(bones.size());
    if (engine::GameObject* bone = bones[i].get()) return bone->transform().position();
    bones.erase(bones.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return RootSkeletonPosition();
}

bool Humanoid::CanBeReanimated() {
  // The physics query in IsOnPlatform comes last, so it runs only for a dead stickman whom nobody
  // is reviving yet.
  return !IsAlive() && !IsOnReanimation && IsOnPlatform();
}

float Humanoid::Drag() const {
  const ShootableObject* s = shootableComponent.get();
  return s ? s->Drag : 0;
}

const char* Humanoid::EnemyTag() const {
  return isFriend ? GameData::OpponentTag : GameData::PlayerStickmanTag;
}

const char* Humanoid::MyBaseTag() const {
  return isFriend ? GameData::PlayerBaseTag : GameData::OpponentBaseTag;
}

engine::GameObject* Humanoid::HomeBase() const {
  const LevelData* level = Level();
  if (!level) return nullptr;
  engine::Transform* base =
      isFriend ? level->PlayerHomeBasePoint() : level->OpponentHomeBasePoint();
  return base ? &base->gameObject() : nullptr;
}

// --- Stats ---

void Humanoid::UpdateStats() {
  // Rebuilds health and hit power from the base values, then lets the boss rules or the remote
  // settings change them. Each path sets currentHp to the full startHp, so a call also heals a
  // wounded stickman.
  game::GameData* data = GameData.get();
  const bool meta = data && data->MetaEnabled();
  const StatsUpgradeManager* upgrades = meta ? data->StatsUpgradeManager.get() : nullptr;
  float healthBonus = 0;
  float attackBonus = 0;
  if (upgrades) {
    // The boss carries the opponents' growth five times over.
    const float bossMult = isBoss ? 5.0f : 1.0f;
    healthBonus =
        isFriend ? upgrades->PlayerHealthBonus() : upgrades->OpponentHealthBonus() * bossMult;
    attackBonus =
        isFriend ? upgrades->PlayerAttackBonus() : upgrades->OpponentAttackBonus() * bossMult;
  }
  // With baseHp 100, no upgrade bonus and 4 stickmen on the other side, a player's stickman starts
  // with 200 and an opponent with 140.
  float h = baseHp + (isFriend ? 25.0f : 10.0f) * static_cast<float>(OtherTeamSize()) + healthBonus;
  startHp = currentHp = h;
  hitPower = baseHitPower + attackBonus;
  if (!data) return;
  const bool remote = data->IsLoadingFromRemote;
  const LevelSettingsManager* settings = data->LevelSettingsManager.get();
  if (isBoss) {
    if (remote && settings) {
      // The boss grows with the player's upgrades: its health with attack, its hit with health.
      h = settings->CurrentLevelSettingJSON().boss_health +
          30.0f * static_cast<float>(data->userData.attackLvl);
      startHp = currentHp = h;
      hitPower += 1.5f * static_cast<float>(data->userData.healthLvl);
    }
    // Tested last, so from that level on the fixed health wins over the remote one; hitPower keeps
    // what it has gained.
    if (data->Level() >= data->levelToUnlockAllPUAndBosses) {
      startHp = currentHp = static_cast<float>(data->bossHealthUnleashedAllPu);
    }
    return;
  }
  if (!remote || !settings || !data->velmor) return;
  const int reversed = data->velmor->publisher().GameConfig().reversed_hp_modifier;
  const float mult = settings->CurrentLevelSettingJSON().opponents_hp_mult;
  // The modifier picks which side is adjusted: 0 scales the opponents by mult, 1 scales the
  // player's side by 2 - mult, and other values leave both alone. With mult 0.8 and 100 health, an
  // opponent drops to 80 in the first case and a player's stickman rises to 120 in the second.
  if (isFriend && reversed == 1) {
    startHp = currentHp = currentHp * (2 - mult);
  } else if (!isFriend && reversed == 0) {
    startHp = currentHp = currentHp * mult;
  }
}

// --- Creation ---

void Humanoid::InitStickman() {
  if (LevelData* level = Level()) RegisterStickman(*level, *this);
  if (engine::GameObject* w = placeForWeaponTransform.get()) {
    weaponPlaceRotation = w->transform().rotation();
  }
  // Exclusion works on single objects: an excluded one stays out of bones, but its children are
  // still walked and may be listed. Empty places add a null here, which matches no object in the
  // walk.
  std::vector<const engine::GameObject*> excluded{placeForFoodTransform.get()};
  if (!isBoss) {
    for (const auto* p :
         {placeForWeaponTransform.get(), placeForBombTransform.get(), placeForHatTransform.get(),
          placeForBowTransform.get(), skeletonRootTransform.get(), meshRootTransform.get()}) {
      excluded.push_back(p);
    }
    if (const engine::GameObject* hat = placeForHatTransform.get()) {
      if (!hat->children().empty()) excluded.push_back(hat->children().front());
    }
    for (const auto& l : placeForLightning) excluded.push_back(l.get());
  }
  bones.clear();
  // A depth-first walk from the stickman's own object. Children are pushed in reverse so that they
  // are popped in their own order, which lists parents before their children.
  std::vector<engine::GameObject*> stack{&gameObject()};
  while (!stack.empty()) {
    engine::GameObject* o = stack.back();
    stack.pop_back();
    if (std::find(excluded.begin(), excluded.end(), o) == excluded.end()) bones.emplace_back(o);
    const auto& kids = o->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
  }
  for (const auto& ref : bones) {
    engine::GameObject* bone = ref.get();
    auto* body = bone ? bone->GetComponent<engine::Rigidbody>() : nullptr;
    if (!body) continue;
    // The mass is multiplied in place, so running this again on the same boss would multiply it
    // again. A body part already present is reused instead of added twice.
    if (isBoss) body->SetMass(body->mass() * bossWeightMult);
    auto* part = bone->GetComponent<StickmanBodyPart>();
    if (!part) part = bone->AddComponent<StickmanBodyPart>();
    part->Init(this);
  }
}

void Humanoid::Awake() {
  // Must be set before UpdateStats, which reads the level and the upgrades through it. This
  // stickman enters the roster only in Start, and its health counts the opponents registered by
  // now.
  GameData = game::GameData::Instance();
  UpdateStats();
  // The slingshot's launch is the stickman's flight.
  if (ShootableObject* s = shootableComponent.get()) {
    // The callback holds a reference instead of a bare this, so a launch reported after the
    // stickman is destroyed does nothing.
    s->onLaunch = [self = engine::Ref<Humanoid>(this)](const engine::Vec3& v) {
      if (Humanoid* h = self.get()) h->PushObject(v);
    };
  }
}

void Humanoid::Start() {
  // Comes first so that the roster entry, the bones and their body parts are in place before the
  // stickman is coloured, sent to the slingshot and given its AI.
  InitStickman();
  // The side's colour of the scene (it may be the colour-blind pair), not the template's.
  if (IsAlive() && !isBoss) SetColorTo(OwnSideColor());
  if (engine::MeshRenderer* r = bodyRenderer.get()) RegisterOutline(GameData.get(), r->material);
  // A boss is not sent to the slingshot: the colliders of its shootable part are switched on and
  // its main collider off. A clone takes neither branch and goes straight on to its AI.
  if (isBoss) {
    if (ShootableObject* s = shootableComponent.get()) s->ActivateColliders(true);
    SetMainColliderEnabled(false);
  } else if (!isClone) {
    FindSlingshot();
    RunToSlingshot();
  }
  if (IsBossLevel()) {
    // A boss level replaces the usual fight distances for both sides. The boss ends with a reach
    // of 7. The others get bossFightDistance and an agent stopping distance of 0, while their two
    // stopping distance fields keep bossStoppingDistance.
    prefightStoppingDistance = fightStoppingDistance = bossStoppingDistance;
    SetAgentStoppingDistance(bossStoppingDistance);
    handToHandFightDistance = bossFightDistance;
    if (isBoss) {
      handToHandFightDistance = 7;
    } else {
      SetAgentStoppingDistance(0);
    }
  }
  StartAiRoutine();
}

void Humanoid::OnDestroy() {
  // Leaves both the roster and the dead list, so that neither keeps an entry for a destroyed
  // stickman.
  if (LevelData* level = Level()) {
    RemoveStickman(*level, *this);
    auto& dead = level->Dead;
    dead.erase(std::remove(dead.begin(), dead.end(), this), dead.end());
  }
}

// --- The per-frame update ---

void Humanoid::Update() {
  // The living part ends in a return, so everything after it is upkeep for a dead stickman. That
  // part runs each frame, and its steps test flags to see what is still to be done.
  if (IsAlive()) {
    if (IsReadyToFightState(State)) CheckAIState();
    WatchFlightForRest();
    // Measured at the skeleton's root, because a ragdoll's body can move away from the object's
    // own position.
    if (RootSkeletonPosition().y < -5) {
      // A boss lost out of the arena still ends its level: uncounted, nothing else could.
      if (isBoss) {
        SetDeadAndCount();
      } else {
        SetDead();
      }
      return;
    }
    if (State == HumanoidState::GettingUp) {
      // Despite its name this counts seconds, not a fraction. It stops growing once it reaches the
      // timer and goes back to 0 in any other living state, so each time the stickman gets up the
      // blend starts from the beginning.
      if (currentBonesLerpCoeff < lerpRagdollAndAnimationTimer) {
        currentBonesLerpCoeff += time().deltaTime;
      }
    } else {
      currentBonesLerpCoeff = 0;
    }
    if (IsHurricane && State == HumanoidState::Idle) SetAsHurricane();
    return;
  }
  if (IsOnReanimation) {
    Humanoid* doctor = WhoIsReanimating.get();
    // A revival holds only while the doctor exists, is alive and still has this stickman as its
    // target. Otherwise the claim is dropped, which lets another doctor take over; the death is
    // counted from the next frame on, through the branch below.
    if (!doctor || !doctor->IsAlive() || doctor->reanimatingTarget.get() != this) {
      WhoIsReanimating.reset();
      IsOnReanimation = false;
    }
  } else if (!isBoss && IsPlaying()) {
    SetDeadAndCount();
  }
  // The flag is cleared here, so the food, the action and the AI are shut down once and not on
  // each frame after death.
  if (isAiActive) {
    UnattachFood();
    StopAction();
    aiRoutine.Stop();
    isAiActive = false;
    SetAgentEnabled(false);
  }
  // The enabled test does the same for the switch from animation to ragdoll: once the animator is
  // off, this is skipped.
  if (engine::Animator* a = animator.get(); a && a->enabled()) {
    a->SetEnabled(false);
    ActivateRagdoll(true);
  }
}

void Humanoid::LateUpdate() {
  // Runs after Update has advanced the clock. With a timer of 0.5 s, 0.25 s gives a blend of 0.5.
  // A clock that has stepped past the timer fails the test, so the fraction stays within 1.
  if (IsAlive() && State == HumanoidState::GettingUp &&
      currentBonesLerpCoeff <= lerpRagdollAndAnimationTimer) {
    BlendRagdollToAnimation(currentBonesLerpCoeff / lerpRagdollAndAnimationTimer);
  }
}

// --- Small operations ---

float Humanoid::DistanceTo(const Humanoid& target) const {
  return glm::length(RootSkeletonPosition() - target.RootSkeletonPosition());
}

bool Humanoid::IsOnPlatform() {
  const engine::GameObject* root = rootSkeletonTransform.get();
  if (!root) return false;
  // Floors and food never sit on a stickman's or a coin's layer; leaving those out spares the
  // shape tests against the crowd's bones around the hips.
  constexpr std::uint32_t kNotStickmen =
      ~(Layers::Bit(Layers::Stickman) | Layers::Bit(Layers::StickmanRagdoll) |
        Layers::Bit(Layers::Coin));
  auto& world = engine::PhysicsWorld::Get(scene());
  for (engine::Collider* c : world.OverlapSphere(root->transform().position(),
                                                 radiusForOverlapSphereToGetUp, kNotStickmen)) {
    const engine::GameObject& o = c->gameObject();
    if (o.CompareTag(GameData::FloorTag) || o.CompareTag(GameData::FoodTag)) return true;
  }
  return false;
}

void Humanoid::SwapTeam() {
  if (hasFood) UnattachFood();
  DeathParticle();
  LevelData* level = Level();
  // Taken off the roster while isFriend still names the old side, and registered only after the
  // flag and the tag have changed. The new colour also depends on the flag, so it comes last.
  if (level) RemoveStickman(*level, *this);
  isFriend = !isFriend;
  gameObject().SetTag(isFriend ? GameData::PlayerStickmanTag : GameData::OpponentTag);
  if (level) RegisterStickman(*level, *this);
  ChangeColorTo(OwnSideColor());
}

void Humanoid::TweakParentPosition() {
  engine::GameObject* root = rootSkeletonTransform.get();
  if (!root) return;
  // The position is read before the parent moves, since moving the parent carries the skeleton
  // along. Clearing the local offset afterwards keeps the body from being shifted twice.
  const engine::Vec3 at = root->transform().position();
  transform().SetPosition(at);
  root->transform().SetLocalPosition(engine::vec3::zero);
}

void Humanoid::ResetWeaponPositionRotation() {
  if (engine::GameObject* w = placeForWeaponTransform.get()) {
    w->transform().SetRotation(weaponPlaceRotation);
  }
}

void Humanoid::StopAction() {
  // A hurricane's action is left running here; StopAllHumanoidRoutines stops it regardless.
  if (!IsHurricane) actionRoutine.Stop();
}

void Humanoid::SetAiActive() {
  // Only switches the navigation agent on, and not for a dead stickman; the isAiActive flag is
  // left as it is.
  if (IsAlive() && State != HumanoidState::Dead) SetAgentEnabled(true);
}

void Humanoid::StopAllHumanoidRoutines(const engine::RoutineHandle* except) {
  // A routine that calls this can pass its own handle as the exception, so that it does not stop
  // itself halfway. Null stops all six.
  for (engine::RoutineHandle* h : {&aiRoutine, &emojiRoutine, &actionRoutine, &hurricaneRoutine,
                                   &deathCleaningRoutine, &colorRoutine}) {
    if (h != except) h->Stop();
  }
}

// --- Parts of the body ---

void Humanoid::SetMoveTrigger() {
  SetTrigger(hasFood ? pushObjectKey : runKey);
}

void Humanoid::SetTrigger(const std::string& name) {
  // The parts of the body are optional: this and the helpers below do nothing when theirs is
  // missing, so callers need no test of their own.
  if (engine::Animator* a = animator.get()) a->SetTrigger(name);
}

void Humanoid::ResetTrigger(const std::string& name) {
  if (engine::Animator* a = animator.get()) a->ResetTrigger(name);
}

void Humanoid::SetAnimatorEnabled(bool enabled) {
  if (engine::Animator* a = animator.get()) a->SetEnabled(enabled);
}

void Humanoid::RestartAnimator() {
  SetAnimatorEnabled(false);
  SetAnimatorEnabled(true);
}

void Humanoid::SetAgentEnabled(bool enabled) {
  if (engine::NavMeshAgent* a = ai.get()) a->SetEnabled(enabled);
}

void Humanoid::SetMainKinematic(bool kinematic) {
  if (engine::Rigidbody* b = mainRigidbody.get()) b->SetKinematic(kinematic);
}

void Humanoid::SetMainColliderEnabled(bool enabled) {
  if (engine::Collider* c = collider.get()) c->SetEnabled(enabled);
}

void Humanoid::SetRootMotion(bool on) {
  if (engine::Animator* a = animator.get()) a->applyRootMotion = on;
}

void Humanoid::ConfigureAgent(float speed, float acceleration, float stoppingDistance,
                              float angularSpeed) {
  engine::NavMeshAgent* a = ai.get();
  if (!a) return;
  a->speed = speed;
  a->acceleration = acceleration;
  a->stoppingDistance = stoppingDistance;
  a->angularSpeed = angularSpeed;
}

void Humanoid::SetAgentStoppingDistance(float d) {
  if (engine::NavMeshAgent* a = ai.get()) a->stoppingDistance = d;
}

// --- Contacts ---

void Humanoid::OnCollisionEnter(const engine::Collision& collision) {
  // A contact of the main body passes an empty tag, while a body part passes the tag of what it
  // touched, so CheckCollision can tell the two sources apart.
  CheckCollision(collision, "");
}

void Humanoid::OnTriggerEnter(engine::Collider& other) {
  CheckTrigger(other);
}

void StickmanBodyPart::OnCollisionEnter(const engine::Collision& collision) {
  // Bones have no logic of their own: they hand contacts to their owner, and drop them when the
  // owner is gone.
  if (Humanoid* owner = humaniodComponent.get()) {
    owner->CheckCollision(collision, collision.gameObject().tag());
  }
}

void StickmanBodyPart::OnTriggerEnter(engine::Collider& other) {
  if (Humanoid* owner = humaniodComponent.get()) owner->CheckTrigger(other);
}

// --- Names reachable from the clips' timed events ---

const engine::MessageTable* Humanoid::messages() const {
  using H = Humanoid;
  // Built once, on the first call, and shared by all stickmen. The strings are what the clips
  // call, so a renamed method must keep its string. RagdollPush is overloaded, and the cast picks
  // the version without arguments.
  static const engine::MessageTable table = engine::MessageTable::Of<H>({
      {"HitTarget", &H::HitTarget},
      {"RandomFightAnim", &H::RandomFightAnim},
      {"HitReactOver", &H::HitReactOver},
      {"EnemyIsDead", &H::EnemyIsDead},
      {"CheckIfHasFoodWhilePushing", &H::CheckIfHasFoodWhilePushing},
      {"RagdollPush", static_cast<void (H::*)()>(&H::RagdollPush)},
      {"DelayedReAddGravity", &H::DelayedReAddGravity},
      {"ReanimationOver", &H::ReanimationOver},
      {"CheckIfCanReanimateNow", &H::CheckIfCanReanimateNow},
      {"CheckStopHurricane", &H::CheckStopHurricane},
      {"ShockWave", &H::ShockWave},
      {"BossFightChecking", &H::BossFightChecking},
      {"BossSwingParticle", &H::BossSwingParticle},
      {"PushAttack", &H::PushAttack},
  });
  return &table;
}

}  // namespace game
