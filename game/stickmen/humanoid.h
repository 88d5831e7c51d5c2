#pragma once
// The stickman: one component for friends, opponents, clones and the boss. Its behaviour is split
// by concern over several source files:
//   humanoid.cpp           team, stats, bones, creation and the per-frame update
//   humanoid_decisions.cpp the decision loop and the choice of opponents
//   humanoid_movement.cpp  runs over the navigation surface, taking and delivering food
//   humanoid_food.cpp      what the stickmen ask of a food item
//   humanoid_fight.cpp     fights, damage, death and what follows it
//   humanoid_ragdoll.cpp   the ragdoll, falling, lying and getting up
//   humanoid_launch.cpp    the walk to the slingshot, the seat, the launch and the flight's hits
//   humanoid_props.cpp     the carried bomb, what the props ask, the super hit's fire
//   humanoid_superhit.cpp  the super hit's lock on its target
//   humanoid_boss.cpp      the boss's re-targeting, swing and stomp
//   humanoid_reanimation.cpp doctors, the reanimation and the return to life
//   humanoid_outcome.cpp   the level's outcome, the emoji and the body's colour
//   humanoid_hurricane.cpp the hurricane and the shock wave
//   rosters.cpp            the team lists of the level record
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/props/food_carrier.h"
#include "game/props/prop_actor.h"
#include "game/stickmen/humanoid_state.h"

namespace engine {
class Animator;
class Collider;
class Material;
class MeshRenderer;
class NavMeshAgent;
class Rigidbody;
struct Template;
}  // namespace engine

namespace game {

class Bomb;
class FloorFireTrail;
class Food;
class GameData;
class LevelData;
class ShootableObject;
class Slingshot;

class Humanoid : public engine::Component, public FoodCarrier, public PropActor {
 public:
  // --- Team, links, health and hits ---
  bool isFriend = true;
  bool isBoss = false;               // template
  float bossWeightMult = 100000000;  // on every bone mass of the boss: pushes barely move it
  engine::Ref<Food> AttachedFood;    // set and cleared by the food itself (FoodCarrier)
  engine::Ref<engine::GameObject> skeletonRootTransform;  // template; never a bone
  engine::Ref<engine::GameObject> meshRootTransform;      // template; never a bone
  engine::Ref<Humanoid> currentTarget;
  engine::Ref<Humanoid> reanimatingTarget;
  float baseHp = 100;
  float startHp = 100;
  float currentHp = 100;  // alive while > 0
  float baseHitPower = 10;
  float hitPower = 10;
  float layHitPower = 10;
  float flyHitPower = 50;
  float flyVelocityMultiplier = 1.5f;
  float lyingVelocityMultiplier = 1.25f;
  float deathVelocityPower = 10;  // [Units: m/s]
  bool canHitOnFly = true;
  bool isOnHandToHand = false;
  bool isLocked = false;
  bool isFreezed = false;  // template
  bool canSpawnCoins = true;
  std::vector<engine::Ref<Humanoid>> hittedOnByRagdollBy;
  float shockWaveRadius = 7;  // [Units: m]
  float shockWavePower = 2;

  // --- Parts of the stickman (template) ---
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Rigidbody> mainRigidbody;
  engine::Ref<engine::Collider> collider;  // the standing body's own collider
  engine::Ref<engine::NavMeshAgent> ai;
  engine::Ref<ShootableObject> shootableComponent;
  engine::Ref<engine::MeshRenderer> bodyRenderer;  // its material carries the team colour
  std::shared_ptr<engine::Material> deathMaterial;

  // --- Animation controller parameter names ---
  std::string runKey = "Run";
  std::string idleKey = "Idle";
  std::string pushObjectKey = "PushFood";
  std::string flyingKickKey = "FlyingKick";
  std::string reanimationKey = "ReanimationStart";
  std::string sitOnSlingshotKey = "SitOnSlingshot";
  std::string fightAnimIntKey = "FightAnimIndex";
  std::string playFightAnimTriggerKey = "PlayFightAnim";
  int fightAnimIndexMin = 0, fightAnimIndexMax = 15;
  std::string fightWeaponAnimIntKey = "FightWeaponAnimIndex";
  std::string playWeaponFightAnimTriggerKey = "PlayFightWeaponAnim";
  std::string hurricaneKickKey = "hurricaneAnim";
  int fightWeaponAnimIndexMin = 0, fightWeaponAnimIndexMax = 7;
  std::string playSadAnimKey = "PlaySadAnim";
  std::string sadAnimIndexIntKey = "SadAnimIndex";
  int sadAnimIndexMin = 0, sadAnimIndexMax = 3;
  std::string playHappyAnimKey = "PlayHappyAnim";
  std::string happyAnimIndexIntKey = "HappyAnimIndex";
  std::string arrowShootKey = "ArrowShoot";
  int happyAnimIndexMin = 0, happyAnimIndexMax = 8;

  // --- Fight distances, slingshot, getting up [Units: m, s of scaled time] ---
  float handToHandFightDistance = 4;
  float reanimationDistance = 1.2f;
  float fightDistanceIfRunningWithFood = 4;
  bool isAiActive = false;
  float sitOnPushPartTimer = 0.5f;
  float getUpTimer = 0.5f;
  float radiusForOverlapSphereToGetUp = 0.4f;
  bool isSlowmoBoy = false;
  engine::Ref<Slingshot> slingshot;  // the team's, taken when the stickman starts
  engine::Ref<engine::GameObject> footSuperHitTransform;  // template
  HumanoidState State = HumanoidState::Idle;

  // --- Bones, blend and attachment points ---
  std::vector<engine::Ref<engine::GameObject>> bones;  // built at start; missing entries dropped
  std::vector<engine::Vec3> ragdolledBonesPositions;
  std::vector<engine::Quat> ragdolledBonesQuaternion;
  float lerpRagdollAndAnimationTimer = 1;                 // [Units: s]
  engine::Ref<engine::GameObject> rootSkeletonTransform;  // the body's position for every distance
  float getUpCountDown = 0;
  float currentBonesLerpCoeff = 0;
  engine::Ref<engine::GameObject> placeForFoodTransform;
  engine::Ref<engine::GameObject> placeForWeaponTransform;
  engine::Ref<engine::GameObject> placeForBowTransform;
  const engine::Template* arrowPrefab = nullptr;  // an archer's arrow; without one it hits at once
  engine::Ref<engine::GameObject> placeForBombTransform;
  engine::Ref<engine::GameObject> placeForHatTransform;  // its first child, if any, is the hat
  std::vector<engine::Ref<engine::GameObject>> placeForLightning;
  engine::Quat weaponPlaceRotation{1, 0, 0, 0};

  // --- Carrying and navigation [Units: m, m/s, m/s², deg/s] ---
  bool hasFood = false;
  float distanceToPlateOnVictory = 8;
  float regularSpeed = 10;
  float foodSpeed = 5;
  float regularAcceleration = 10;
  float fightAcceleration = 100;
  float prefightStoppingDistance = 1;
  float regularStoppingDistance = 0;  // template
  float bossStoppingDistance = 5;
  float bossFightDistance = 7;
  float fightStoppingDistance = 1.2f;
  float runNearFoodStoppindDistance = 7.5f;
  float fightAngularSpeed = 2000;
  float regularAnularSpeed = 200;

  // --- Power-up and role flags ---
  bool IsBigSize = false;
  bool IsSuperSpeed = false;  // template
  bool IsHurricane = false;
  int SizeMultCount = 0;  // growths so far: 0, 1 or 2
  bool IsHasWeapon = false;
  bool IsHasBow = false;  // template: an archer
  bool IsHasBomb = false;
  bool IsDoctor = false;  // template
  bool isClone = false;
  bool IsOnReanimation = false;
  engine::Ref<Humanoid> WhoIsReanimating;
  engine::Ref<game::GameData> GameData;
  engine::Ref<engine::GameObject> fireParticle;
  engine::Ref<FloorFireTrail> fireTrail;
  engine::Vec3 warpPos{0};
  engine::Ref<engine::GameObject> currentEmoji;

  // --- Hurricane ---
  float speedBeforeHurricane = 0;
  float accelerationBeforeHurricane = 0;
  std::vector<engine::Ref<Humanoid>> hurricaneConnectedHumanoids;
  std::vector<engine::Ref<engine::GameObject>> hurricaneConnectedHumanoidsPushToPoints;
  float hurricaneRotateSpeed = 900;  // [Units: deg/s]
  float hurricanePushPointMoveUpSpeed = 9;
  float hurricanePushPower = 8;
  float hurricaneReleaseHeight = 7;

  // --- Properties ---
  bool IsFriend() const { return isFriend; }
  float HitPower();
  bool IsAlive() const { return currentHp > 0; }
  bool IsReadyToFight() const { return IsAlive() && IsReadyToFightState(State); }
  bool CanNotBeHitted() const { return IsCannotBeHitState(State); }
  bool CanBeExchanged() const { return IsExchangeableState(State); }
  engine::GameObject* meshBody() const;
  int RandomFightIndex();
  int RandomFightWeaponIndex();
  int RandomSadAnimIndex();
  int RandomHappyAnimIndex();
  float ReanimationDistance() const;
  engine::Vec3 RootSkeletonPosition() const;
  engine::Vec3 RandomBonePosition();
  engine::GameObject* RootSkeletonTransform() const { return rootSkeletonTransform.get(); }
  bool CanBeReanimated();
  float Drag() const;
  const char* EnemyTag() const;
  const char* MyBaseTag() const;
  engine::GameObject* HomeBase() const;

  // --- Model and stats ---
  void UpdateStats();
  void InitStickman();
  float DistanceTo(const Humanoid& target) const;
  bool IsOnPlatform();
  void SwapTeam();
  void TweakParentPosition();
  void ResetWeaponPositionRotation();
  void StopAction();
  void SetAiActive();
  // Stops every routine of the stickman but `except` (null: none excepted).
  void StopAllHumanoidRoutines(const engine::RoutineHandle* except = nullptr);
  // A bone's contact; `hitBodyPart` is the other object's tag ("Head" for a head).
  void CheckCollision(const engine::Collision& collision, const std::string& hitBodyPart);
  void CheckTrigger(engine::Collider& other);
  // The seat: a stickman walking to its slingshot sits once it touches it while play or the
  // start screen is on.
  void CheckSeatTrigger(engine::Collider& other);

  // --- Decisions ---
  void StartAiRoutine();
  void StopAiRoutine();
  void ProcessAiBehavior();
  void CheckAIState();
  void EnemyIsDead();
  Humanoid* FindEnemy();
  Humanoid* FindNearestNotFriendlyHumanoid(bool onlyReadyToFight);
  void CheckIfOpponentIsTooClose();
  void DelayedActivateAIOnStealObject();
  void ActivateAIOnStealObject();

  // --- Movement and carrying ---
  void RunToPosition(engine::GameObject* position, const engine::Vec3& destinationModifier,
                     HumanoidState whileState);
  void RunForFood();
  void RunToFoodPos();
  void RunCloseToFood();
  void RunWithFood();
  bool CheckIfHasFood() const;
  void CheckIfHasFoodWhilePushing();
  void UnattachFood();
  void FinalUnattachFood();
  void CheckIfReadyToThrowFood();

  // --- Fighting and death ---
  void RunForFight(Humanoid* target);
  void StartFight();
  void RandomFightAnim();
  void PlayFightAnim();
  void UpdateFightDistance();
  void CheckFightDistance();
  void HitTarget();
  // Looses an arrow from the bow at the current target; nullptr without an arrow template.
  engine::GameObject* ShootArrow();
  // The side's colour, lighter for a super-speed stickman.
  engine::Vec4 OwnSideColor() const;
  void HitWith(float hitWithPower);
  void HitReact(float hitPower);
  void HitReactHeadshot(float hitPower);
  void HitReactOver();
  void CreateHitParticle(const engine::Template* particlePrefab);
  void DieByOpponentHit();
  void SetDead();
  void SetDeadAndCount();
  void DelayedSetDeadAndCount();
  void DeathEffect();
  void DeathParticle();
  void DeathParticleColorChange();
  void DelayedTurnOffColliders();
  // The ragdoll drops through the void under the arena, too fast for anything on it.
  bool IsFallingAway() const;
  void TurnOffColliders();
  void DelayedDeathCleaning();
  void BlackHoleDestroy();
  void CheckAddCoins();

  // --- Ragdoll, falling and getting up ---
  void ActivateRagdoll(bool setParent);
  // [Units: m/s] `additionalVelocity` has no effect; kept for the callers' signature.
  void PushWithRagdoll(const engine::Vec3& velocity, bool additionalVelocity, bool setParent);
  void RagdollPush(const engine::Vec3& velocity, bool additionalVelocity);
  void RagdollPush();  // the ragdoll takes over the flight at the main body's velocity
  void RagdollMoveInDirection(const engine::Vec3& pushVelocity);
  void GetUpDelayed();
  // A flight's landing: the body's run along the ground mostly stops at the impact.
  void LandingThud();
  // The flight is over: on the floor, or at rest on anything else solid (a pillar, a wall top).
  void Land();
  void GetUp();
  void GetUpAnim();
  void GetUpFinished();
  void NoteBonesPositions();
  void UpdateBonesArray();
  void BlendRagdollToAnimation(float coeff);
  void ClearHittedByList();
  void DelayedReAddGravity();
  void ReAddGravity();

  // --- Launch and flight ---
  void FindSlingshot();
  void RunToSlingshot();
  void SitOnSlingShot();
  // [Units: m/s] The slingshot lets go (the player's upward boost is already in `velocity`).
  void PushObject(const engine::Vec3& velocity);
  // [Units: m/s] The launch itself: the ragdoll takes the seat's velocity.
  void PushObjectStart(const engine::Vec3& velocity);
  // Hit by the flying or lying stickman `who`, once per fall; pushed with `pushVelocity`.
  void HitOnFlyByRagdoll(float power, Humanoid* who, const engine::Vec3& pushVelocity);
  void LockWhileSlowmo();
  void UnlockAfterSlowmo();
  void DelayedWarpToPos();

  // --- The boss's blows, from its clips' timed events ---
  // Takes the nearest player's stickman when it has no target, and fights a living one.
  void BossFightChecking();
  // Throws the target aside (unless grown twice) and leaves the swing's trail.
  void BossSwingParticle();
  // The stomp: every player's stickman within 6 m is knocked down and hit.
  void PushAttack();

  // --- Reanimation and revive ---
  Humanoid* FindNearestReanimatableDead();
  // A doctor's first question at each decision: true when it has set off for a body.
  bool CheckIfCanRunForReanimation();
  void RunForReanimation();  // to currentTarget's body
  void CheckReanimaitonDistance();
  void StartReanimation();
  void CheckIfCanReanimateNow();
  void ReanimationOver();
  void ReleaseReanimatable();
  void ResetReanimationValues();
  // Back to life with full health in the given team (true: the player's), fading to `newColor`.
  void Resurrect(const engine::Vec4& newColor, bool toFriends);
  void DelayedAiReEnable();

  // --- Emotes, colours and the level's outcome ---
  void CheckWhoWin();
  void RunToPlateOnVictory();
  void WinBehavior();
  void LooseBehavior();
  void RandomFinalMove();
  void StartEmojiSpawning(bool isHappy);
  void StopEmojiSpawning();
  void SpawnEmoji(bool isHappy);
  // Fades the body's colour to `newColor` in 0.5 s; a second call restarts from where it is.
  void ChangeColorTo(const engine::Vec4& newColor);
  void SetColorTo(const engine::Vec4& col);
  // How much taller a grown stickman stands, for what hangs above its head.
  float GlobalSizeMult() const;

  // --- The hurricane and the shock wave ---
  // Spins for 2 s, catching and lifting the other team's stickmen; a second call restarts the
  // 2 s. Public for an outside trigger: nothing in the level calls it.
  void HurricanePU();
  void SetAsHurricane();
  void StopHurricane();
  void CheckStopHurricane();  // a timed event of the hurricane clip
  // Touched by the hurricane `who`: damaged, and knocked over with `pushVelocity` [Units: m/s].
  void HitByHurricane(float _hitPower, Humanoid* who, const engine::Vec3& pushVelocity);
  // Knocks over the other team's stickmen within shockWaveRadius; a timed event of a clip.
  void ShockWave();
  static constexpr float HurricaneDuration = 2;     // [Units: s] scaled
  static constexpr float HurricaneCatchRadius = 3;  // [Units: m] around the root bone
  static constexpr const char* HurricaneTag = "Hurricane";
  // The swirl shown under a hurricane; tagged HurricaneTag, so StopHurricane takes it away.
  static constexpr const char* HurricaneVisualsTemplateName = "HurricaneSwirl";

  // --- Bombs and the props ---
  // Puts the bomb template named BombTemplateName on the bomb point (the power-up's effect).
  void AttachBomb();
  static constexpr const char* BombTemplateName = "BombForStickman";
  Bomb* CarriedBomb() const;
  // Sets off the carried bomb; false when there is none.
  bool DetonateBomb();
  bool PropIsFlying() const override { return State == HumanoidState::Fly; }
  bool PropIsLying() const override { return State == HumanoidState::Lying; }
  bool PropIsBoss() const override { return isBoss; }
  bool PropIsAlive() const override { return IsAlive(); }
  bool PropIsFriend() const override { return isFriend; }
  float PropHitPower() override { return HitPower(); }
  void PropBlastHurt(float damage, float reactPower) override;
  void PropBlastThrow(const engine::Vec3& velocity) override;
  Bomb* PropCarriedBomb() override { return CarriedBomb(); }
  void PropBombGone() override { IsHasBomb = false; }
  engine::Vec3 PropPosition() const override;
  engine::Vec3 PropRootBonePosition() const override { return RootSkeletonPosition(); }

  // --- What the food tells its carrier ---
  void FoodAttached(Food& food) override;
  void FoodReleased(Food& food) override;

  const engine::MessageTable* messages() const override;

  // Routine handles, one per kind.
  engine::RoutineHandle aiRoutine;
  engine::RoutineHandle emojiRoutine;
  engine::RoutineHandle actionRoutine;
  engine::RoutineHandle hurricaneRoutine;
  engine::RoutineHandle deathCleaningRoutine;
  engine::RoutineHandle colorRoutine;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;

 private:
  LevelData* Level() const;
  Food* CurrentFood() const;
  engine::GameObject* FoodSpawnerObject() const;
  bool IsPlaying() const;
  bool IsBossLevel() const;
  Humanoid* LevelBoss() const;
  int OwnTeamSize() const;
  int OtherTeamSize() const;
  bool IsInDeadList() const;
  // A death runs its steps once and is counted once, also after the body has left the dead
  // list to be cleaned away (the per-frame update of a dead stickman keeps asking).
  bool deathDone_ = false;
  // Set while a decision runs: a decision loop restarted from inside one waits a period before
  // its first decision, or the two would call each other without end.
  bool deciding_ = false;
  bool deathCounted_ = false;
  // A flight that has come to rest where no floor is: how long the body has kept near
  // `flightLastSeen_`, where its stillness began.
  float flightStillFor_ = 0;
  engine::Vec3 flightLastSeen_{0};
  void WatchFlightForRest();
  void SetMoveTrigger();
  void SetAnimatorEnabled(bool enabled);
  void RestartAnimator();
  void SetAgentEnabled(bool enabled);
  void SetMainKinematic(bool kinematic);
  void SetMainColliderEnabled(bool enabled);
  void SetRootMotion(bool on);
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void ConfigureAgent(float speed, float acceleration, float stoppingDistance, float angularSpeed);
  void SetAgentStoppingDistance(float d);
  void TakeFood(Food& food);
  // Stands still with the loose item close enough to pick up without touching it.
  bool IsStandingWithinReachOf(Food& food) const;
  bool HandleFoodContact(const engine::Collision& collision);
  void DeathCleaningStart(float timerToSet);
  void ProcessAiBehaviorOnce();

  engine::Routine DecisionRoutine();
  engine::Routine MovementRoutine(engine::Ref<engine::GameObject> targetPos,
                                  engine::Vec3 destinationModifier, HumanoidState whileState);
  enum class TickResult { End, Next, WaitExtraFrame };
  TickResult MovementTick(engine::GameObject* targetPos, const engine::Vec3& destinationModifier,
                          HumanoidState whileState, bool& idle);
  TickResult HurricaneTick();
  engine::Routine HurricaneRoutine();
  void HurricaneSpin(float dt);
  void HurricaneCatch();
  void HurricaneLift(float dt);
  void ReleaseCaught(std::size_t i);
  bool IsCaughtByThis(const Humanoid* h) const;
  void ShowHurricaneVisuals();
  // A hurricane with nobody to catch runs to a random power-up spawn point, if there are any.
  void HurricaneWander();
  engine::Routine ChaseRoutine();
  engine::Routine DeathCleaning(float timerToSet);
  engine::Routine SitRoutine();
  engine::Routine EmojiRoutine(bool isHappy);
  engine::Routine ColorRoutine(engine::Vec4 newColor);
  // Where a winner runs: its base, or the food on a boss level.
  engine::GameObject* VictoryTarget() const;
  void SuperHitStruck(Humanoid& target);
  void StartSuperHitFire();
  void StopSuperHitFire();
  // `hitBodyPart` is the tag of the part touched ("Head" for a head).
  void FlightHit(Humanoid& target, const std::string& hitBodyPart);
  // The floor's top under the boss's effects; the boss's own height without a floor.
  float BossGroundHeight() const;
  // The boss's food goes back to the arena, loose, and is kept with the level's items.
  void HandBackFood(Food& food, LevelData& level);
  void SpawnBossEffect(const engine::Template* effect, const engine::Vec3& at,
                       const engine::Quat& rotation);
};

// Forwards a bone's contacts to the stickman that owns the bone.
class StickmanBodyPart : public engine::Component {
 public:
  engine::Ref<Humanoid> humaniodComponent;
  void Init(Humanoid* owner) { humaniodComponent = owner; }

 protected:
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
