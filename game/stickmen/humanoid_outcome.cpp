// The level's outcome on a stickman: the winners' run home and celebration, the losers'
// mourning, the emoji over their heads, and the stickman's colour with its fade.
#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/scene.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/render/material.h"
#include "engine/render/renderers.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"
#include "game/props/food.h"
#include "game/stickmen/humanoid.h"
#include "game/stickmen/side_colors.h"

namespace game {

namespace {

constexpr float kColorFadeTime = 0.5f;  // [Units: s]

}  // namespace

float Humanoid::GlobalSizeMult() const {
  // The power-up manager's growth factor, handed over through the hub.
  const game::GameData* data = GameData.get();
  return data ? data->GlobalSizeMult : 1.75f;
}

// --- Outcome ---

void Humanoid::CheckWhoWin() {
  // A dead stickman, or one whose state IsOutcomeReadyState rejects, is passed over without any
  // change. Nothing is remembered for later, so such a stickman joins the outcome only if this is
  // called again.
  if (!IsAlive() || !IsOutcomeReadyState(State)) return;
  const game::GameData* data = GameData.get();
  if (!data) return;
  switch (data->WhoWin) {
    case WhoWin::Player:
      if (isFriend) {
        RunToPlateOnVictory();
      } else {
        LooseBehavior();
      }
      break;
    case WhoWin::Opponent:
      if (isFriend) {
        LooseBehavior();
      } else {
        RunToPlateOnVictory();
      }
      break;
    case WhoWin::None:
      break;
  }
}

// Outside boss levels this is simply the home base. On a boss level the current food comes first,
// then the last entry of AllFood whose item still exists, and the home base again when no food is
// left.
engine::GameObject* Humanoid::VictoryTarget() const {
  if (IsBossLevel()) {
    // The food the boss guarded; any item still in the scene will do.
    if (const LevelData* level = Level()) {
      if (Food* f = level->CurrentFood()) return &f->gameObject();
      for (auto it = level->AllFood.rbegin(); it != level->AllFood.rend(); ++it) {
        if (Food* f = it->get()) return &f->gameObject();
      }
    }
  }
  return HomeBase();
}

void Humanoid::RunToPlateOnVictory() {
  if (isLocked || !IsAlive()) return;
  StopAction();
  StopAllRoutines();
  // A colour fade still running would paint over this on its next step, so the colour is set only
  // after the routines have been stopped.
  SetColorTo(OwnSideColor());
  StopAiRoutine();
  if (IsHurricane) StopHurricane();
  SetAiActive();
  if (LevelData* level = Level()) {
    // SitRoutine parents a seated stickman to the slingshot's seat; this brings it back under its
    // own team's parent before the run.
    engine::GameObject* parent =
        isFriend ? level->PlayersParent.get() : level->OpponentsParent.get();
    if (parent) gameObject().SetParent(parent, true);
  }
  // Must be set before the run starts: MovementTick ends a run as soon as State differs from the
  // state the run was started with.
  State = HumanoidState::RunningToPlateOnVictory;
  SetAgentStoppingDistance(distanceToPlateOnVictory);
  engine::GameObject* target = VictoryTarget();
  engine::Vec3 offset{0};
  if (target) {
    const engine::Vec3 away = RootSkeletonPosition() - target->transform().position();
    const float d = glm::length(away);
    if (d < distanceToPlateOnVictory) {
      // Already close: walk out to a point on its own side instead of crowding the base.
      const engine::Vec3 dir = d > 1e-4f ? away / d : engine::Vec3(0, 0, isFriend ? -1 : 1);
      offset = dir * distanceToPlateOnVictory * (IsBossLevel() ? 1.2f : 1.0f);
      // The shorter stopping distance makes the walk happen. With a plate distance of 3 and a body
      // 1 away, the goal lies 3 out from the target, so 2 from the body; a stopping distance of 3
      // would count as arrived on the first tick.
      SetAgentStoppingDistance(1);
    }
  }
  RunToPosition(target, offset, HumanoidState::RunningToPlateOnVictory);
  CheckAIState();
  if (engine::Animator* a = animator.get()) a->Play("Running");
}

// MovementTick calls this once the winner is within the stopping distance or its agent has come to
// rest there.
void Humanoid::WinBehavior() {
  if (CanNotBeHitted()) return;
  if (engine::NavMeshAgent* a = ai.get()) {
    a->SetVelocity(engine::vec3::zero);
    a->angularSpeed = 0;
  }
  SetAiActive();
  // Tests the state from before the win, so it has to precede the assignment below. The emoji loop
  // starts after this stop and so cannot be ended by it.
  if (State != HumanoidState::Lying) StopAllHumanoidRoutines(nullptr);
  State = HumanoidState::Happy;
  StartEmojiSpawning(true);
  RandomFinalMove();
}

// Losers do not run anywhere: CheckWhoWin calls this directly, and zero speed and acceleration
// hold the agent where it stands.
void Humanoid::LooseBehavior() {
  if (engine::NavMeshAgent* a = ai.get()) {
    a->SetVelocity(engine::vec3::zero);
    a->angularSpeed = 0;
    a->speed = 0;
    a->acceleration = 0;
  }
  SetAiActive();
  if (State != HumanoidState::Lying) StopAllHumanoidRoutines(nullptr);
  StartEmojiSpawning(false);
  State = HumanoidState::Sad;
  RandomFinalMove();
}

// The clip follows from State, so callers set Happy or Sad first; in another state only the body
// and root motion settings change.
void Humanoid::RandomFinalMove() {
  SetMainKinematic(true);
  SetRootMotion(true);
  engine::Animator* a = animator.get();
  if (!a) return;
  if (State == HumanoidState::Sad) {
    a->SetTrigger(playSadAnimKey);
    a->SetInteger(sadAnimIndexIntKey, RandomSadAnimIndex());
  } else if (State == HumanoidState::Happy) {
    a->SetTrigger(playHappyAnimKey);
    a->SetInteger(happyAnimIndexIntKey, RandomHappyAnimIndex());
  }
}

// --- Emotes ---

void Humanoid::StartEmojiSpawning(bool isHappy) {
  StopEmojiSpawning();
  emojiRoutine = StartRoutine(EmojiRoutine(isHappy));
}

void Humanoid::StopEmojiSpawning() {
  emojiRoutine.Stop();
  if (engine::GameObject* e = currentEmoji.get()) scene().Destroy(e);
  currentEmoji.reset();
}

// Shows one emoji at once, then a new one after each interval. The loop has no end of its own and
// runs until StopEmojiSpawning or another stop ends it.
engine::Routine Humanoid::EmojiRoutine(bool isHappy) {
  game::GameData* data = GameData.get();
  float interval = data ? data->RandomEmojiTimer() : 4;
  SpawnEmoji(isHappy);
  float elapsed = 0;
  for (;;) {
    co_await engine::NextFrame{};
    elapsed += time().deltaTime;
    if (elapsed >= interval) {
      // Time past the interval is dropped, not carried over: with an interval of 2 s reached at
      // 2.1 s, the next wait still starts from 0, so one long frame yields one emoji.
      elapsed = 0;
      interval = data ? data->RandomEmojiTimer() : 4;
      SpawnEmoji(isHappy);
    }
  }
}

void Humanoid::SpawnEmoji(bool isHappy) {
  // The old emoji goes before the checks below, so a spawn that fails leaves none over the head.
  if (engine::GameObject* e = currentEmoji.get()) scene().Destroy(e);
  currentEmoji.reset();
  game::GameData* data = GameData.get();
  if (!data) return;
  const engine::Template* emoji = isHappy ? data->RandomHappyEmoji() : data->RandomSadEmoji();
  if (!emoji) return;
  const float mult = IsBigSize ? GlobalSizeMult() : 1.0f;
  const engine::Vec3 at =
      RootSkeletonPosition() + engine::vec3::up * data->EmojiPosYModifier * mult;
  engine::GameObject* e = scene().Instantiate(*emoji, at, engine::IdentityQuat(), nullptr);
  if (!e) return;
  e->transform().SetLocalScale(e->transform().localScale() * data->RandomEmojiScaleModifier());
  e->SetParent(&gameObject(), true);
  currentEmoji = e;
}

// --- Colours ---

engine::Vec4 Humanoid::OwnSideColor() const {
  const engine::Vec4 side = SideColor(GameData.get(), isFriend);
  return IsSuperSpeed ? SuperSpeedShade(side) : side;
}

void Humanoid::ChangeColorTo(const engine::Vec4& newColor) {
  RestartRoutine(colorRoutine, ColorRoutine(newColor));
}

engine::Routine Humanoid::ColorRoutine(engine::Vec4 newColor) {
  engine::MeshRenderer* r = bodyRenderer.get();
  if (!r || !r->material) co_return;
  const std::shared_ptr<engine::Material> material = r->material;
  RegisterOutline(GameData.get(), material);
  // Starting from the material's present colour lets a fade begun midway through another go on
  // without a jump.
  const engine::Vec4 start = material->color();
  float t = 0;
  while (t < kColorFadeTime) {
    t += time().deltaTime;
    // The last step usually overshoots: 0.49 s plus a 0.03 s frame gives 1.04, which the clamp
    // holds at 1.
    const float f = std::clamp(t / kColorFadeTime, 0.0f, 1.0f);
    SetColorTo(start + (newColor - start) * f);
    co_await engine::NextFrame{};
  }
  SetColorTo(newColor);
}

void Humanoid::SetColorTo(const engine::Vec4& col) {
  engine::MeshRenderer* r = bodyRenderer.get();
  if (r && r->material) r->material->SetColor(col);
}

}  // namespace game
