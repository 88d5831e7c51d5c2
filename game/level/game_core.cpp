/*
 * Runs a level from spawning its arena to its end, and on to the next. Start and Reload spawn the
 * arena, apply its settings and then either show the start screen or begin play at once. During
 * play, deliveries arrive in FoodOnBase, which keeps score and calls LevelWin or LevelLose; both
 * pass through LevelFinish. A lost level can be resumed by StealObject, and Reload clears
 * everything before the next one. IsPlaying and WhoWin on the data hub tell the parts which phase
 * holds, so the order in which they are set matters.
 */
#include "game/level/game_core.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/render/renderers.h"
#include "game/camera/game_camera.h"
#include "game/camera/slowmo_manager.h"
#include "game/core/game_data.h"
#include "game/core/home_base.h"
#include "game/core/level_data.h"
#include "game/core/level_settings_manager.h"
#include "game/economy/money_manager.h"
#include "game/feedback/audio_manager.h"
#include "game/feedback/haptic_manager.h"
#include "game/level/boss_arena.h"
#include "game/level/level_settings_generator.h"
#include "game/level/spawner.h"
#include "game/powerups/power_up_rewarded_manager.h"
#include "game/powerups/power_up_spawner.h"
#include "game/props/food.h"
#include "game/props/prop_removal.h"
#include "game/services/ixo_ads_manager.h"
#include "game/services/velmor_imp.h"
#include "game/slingshot/game_input.h"
#include "game/slingshot/rope.h"
#include "game/slingshot/slingshot.h"
#include "game/slingshot/trajectory_prediction.h"
#include "game/stickmen/humanoid.h"
#include "game/themes/colors_manager.h"
#include "game/themes/outline_manager.h"
#include "game/ui/game_ui.h"
#include "game/ui/item_collected_notification_ui.h"
#include "game/ui/money_ui.h"
#include "game/ui/ui_level_failed.h"
#include "game/ui/ui_need_food.h"
#include "game/ui/ui_score.h"

namespace game {

GameCore* GameCore::Instance() {
  engine::Scene* scene = engine::Scene::Current();
  return scene ? scene->Single<GameCore>() : nullptr;
}

void GameCore::Awake() {
  GameData = game::GameData::Instance();
  // Pickups and offers start again with play resumed after a take-back.
  PlayResumedAfterSteal.Connect([self = engine::Ref<GameCore>(this)] {
    GameCore* core = self.get();
    if (!core) return;
    core->StartPowerUpSpawning();
    game::GameData* data = core->GameData.get();
    if (PowerUpRewardedManager* offers = data ? data->PowerUpRewardedManager.get() : nullptr)
      offers->StartRewardedPUProcess();
  });
}

void GameCore::StickmansUpdateStats() {
  auto* data = GameData.get();
  LevelData* level = data ? data->LevelData() : nullptr;
  if (!level) return;
  // Works on a copy, so an update that changes the team's list cannot upset the loop.
  const auto friends = level->Friends;
  for (const auto& ref : friends) {
    if (Humanoid* h = ref.get()) h->UpdateStats();
  }
}

PowerUpSpawner* GameCore::LevelPowerUpSpawner() const {
  auto* data = GameData.get();
  LevelData* level = data ? data->LevelData() : nullptr;
  return level ? level->PowerUpSpawner.get() : nullptr;
}

void GameCore::StartPowerUpSpawning() {
  if (PowerUpSpawner* s = LevelPowerUpSpawner()) s->StartPowerUpSpawning();
}

void GameCore::Start() {
  ConnectAdRewards();
  // Comes before ApplyLevelSettings, which works on the LevelData that this spawn stores in the
  // hub.
  SpawnLevel();
  auto* data = GameData.get();
  if (!data) return;
  ApplyLevelSettings();
  if (auto* settings = data->LevelSettingsManager.get(); settings && settings->Save) {
    auto* generator = gameObject().AddComponent<LevelSettingsGenerator>();
    generator->LevelSettingsManager = settings;
    generator->SaveGameInfo();
  }
  // The first level, or any level with meta off, goes straight into play. From level 2 on with
  // meta on, the start screen waits for StartFromStartScreen.
  if (data->Level() > 1 && data->MetaEnabled()) {
    UIStartState();
  } else {
    if (GameCamera* camera = GameCamera::Instance()) camera->StartScreenPositionHardFar();
    if (GameUI* ui = GameUI::Instance()) ui->ActivateInGameUI();
    StartGame();
  }
}

void GameCore::ConnectAdRewards() {
  IxoAdsManager* ads = IxoAdsManager::Instance();
  if (!ads) return;
  // Reward callbacks can outlive this object, so they hold a Ref and do nothing once it is gone.
  ads->SetReward(RewardedPlace::Revive, [self = engine::Ref<GameCore>(this)] {
    if (GameCore* core = self.get()) core->StealObject();
  });
  ads->SetReward(RewardedPlace::MoneyMult, [self = engine::Ref<GameCore>(this)] {
    GameCore* core = self.get();
    auto* data = core ? core->GameData.get() : nullptr;
    if (MoneyManager* money = data ? data->MoneyManager.get() : nullptr)
      money->MoneyMultOnRvWatched();
  });
  GameUI* ui = GameUI::Instance();
  if (ItemCollectedNotificationUI* popUps = ui ? ui->ItemCollectedNotificationUI.get() : nullptr) {
    // The pop-up only signals that it wants an advertisement; the link to the ads manager is made
    // here.
    popUps->InterstitialWanted.Connect([a = engine::Ref<IxoAdsManager>(ads)] {
      if (IxoAdsManager* m = a.get()) m->ShowInterstitial();
    });
  }
}

void GameCore::SpawnLevel() {
  auto* data = GameData.get();
  if (!data) return;
  data->CalculateSpawnDelayForOpponent();
  // While data is loading from remote, the number of items needed to win is left as it stands.
  if (!data->IsLoadingFromRemote) data->CalculateNeedFoodToWin();
  const engine::Template* arena = data->CurrentLevelPrefab();
  if (!arena) {
    engine::LogError("level " + std::to_string(data->Level()) + " has no arena to spawn");
    return;
  }
  engine::GameObject* root = scene().Instantiate(*arena);
  levelRoot_ = root;
  // An arena without LevelData clears the hub's level instead of leaving the previous one there,
  // which is why later steps check for null.
  data->SetLevelData(root ? root->GetComponent<LevelData>() : nullptr);
  // The arena stands still: its surface bakes off the frame meanwhile and is swapped in then.
  if (auto* surface = data->NavigationSurface.get()) surface->PrepareNavMesh();
  Invoke("BakeSurface", 0.2f, [this] { BakeSurface(); });
}

void GameCore::ApplyLevelSettings() {
  auto* data = GameData.get();
  if (!data) return;
  auto* settings = data->LevelSettingsManager.get();
  LevelData* level = data->LevelData();
  // Only a level with a settings record overrides the spawners' own values; without one the
  // arena's delays stay as built.
  if (settings && settings->UpdateLevelSettings()) {
    if (Spawner* opponents = level ? level->OpponentSpawner.get() : nullptr) {
      const LevelSettingsJSON r = settings->CurrentLevelSettingJSON();
      opponents->spawnDelayMin = r.opponents_spawn_timer_min;
      opponents->spawnDelayMax = r.opponents_spawn_timer_max;
    }
    if (PowerUpSpawner* powerUps = level ? level->PowerUpSpawner.get() : nullptr)
      powerUps->ApplyLevelSettings(settings->CurrentLevelSettingJSON());
  }
  // The arena's start-up, with or without a record: the cheat panel's asks hold either way.
  if (!level) return;
  // Boxes go if either the cheat asks for it or the level itself has them turned off.
  if (data->RemoveAllBoxesAndBricks || !level->BoxesOnOff) RemoveBoxesAndBricks(*level);
  // Has to run before the start screen or play begins: both read IsBossLevel, which the cheat may
  // set and a failed boss spawn may clear.
  SetUpBossArena(scene(), *level);
}

void GameCore::BakeSurface() {
  auto* data = GameData.get();
  auto* surface = data ? data->NavigationSurface.get() : nullptr;
  if (!surface) return;
  // The old surface data goes first, so the new bake does not lie on top of it.
  surface->RemoveData();
  surface->BuildNavMesh();
}

void GameCore::UIStartState() {
  auto* data = GameData.get();
  if (!data) return;
  data->IsOnStartScreen = true;
  LevelData* level = data->LevelData();
  if (!level) return;
  if (Spawner* s = level->PlayerSpawner.get()) s->ForceSpawnObject();
  // A boss level's opponent spawner has been switched off, so only the player's side gets its
  // first stickman here.
  if (!level->IsBossLevel) {
    if (Spawner* s = level->OpponentSpawner.get()) s->ForceSpawnObject();
  }
  if (GameUI* ui = GameUI::Instance()) {
    ui->ReactivateInGameUI();
    ui->ActivateStartSceenUI();
  }
  if (GameCamera* camera = GameCamera::Instance()) camera->StartScreenPosition();
}

void GameCore::StartFromStartScreen() {
  StartGame();
  if (GameUI* ui = GameUI::Instance()) ui->ActivateInGameUI();
}

void GameCore::StartGame() {
  if (auto* data = GameData.get()) data->IsOnStartScreen = false;
  // The handle remembers the running start, so that starting again deals with that routine instead
  // of adding a second.
  RestartRoutine(startHandle_, StartGameRoutine());
}

engine::Routine GameCore::StartGameRoutine() {
  if (GameUI* ui = GameUI::Instance()) {
    auto* data = GameData.get();
    LevelData* level = data ? data->LevelData() : nullptr;
    if (level && level->IsBossLevel) {
      ui->ActivateBossFightUI();
    } else {
      ui->ReactivateInGameUI();
    }
  }
  if (GameCamera* camera = GameCamera::Instance()) camera->StartVision();
  co_await engine::NextFrame{};
  // Checked after the wait, since the arena may be missing from the start or have been removed
  // during that frame.
  if (!levelRoot_) {
    // Nothing to play: no attempt is counted and no start reported.
    engine::LogError("the level has no arena; it is not started");
    co_return;
  }
  if (auto* data = GameData.get()) {
    if (PowerUpRewardedManager* offers = data->PowerUpRewardedManager.get())
      offers->StartRewardedPUProcess();
    // Capped before the addition: 4 becomes 5, while a count already at kMaxCount stays there and
    // cannot overflow.
    data->userData.attempt = std::min(data->userData.attempt, UserData::kMaxCount - 1) + 1;
    data->SaveUserData();
    // Set before the spawners start, because FoodOnBase ignores deliveries while it is false.
    data->IsPlaying = true;
  }
  if (GameInput* input = GameInput::Instance()) input->ActivateController();
  co_await engine::NextFrame{};
  StartSpawning();
  StartPowerUpSpawning();
  co_await engine::WaitForSeconds{0.2f};
  AnalyticsFireStartEvent();
  if (IxoAdsManager* ads = IxoAdsManager::Instance()) ads->ShowBanner();
}

void GameCore::StartSpawning() {
  RestartRoutine(spawningHandle_, StartSpawningRoutine());
}

engine::Routine GameCore::StartSpawningRoutine() {
  constexpr float kGap = 0.15f;  // [Units: s] between two spawners
  // Looks the level up again after each wait: a reload in between replaces the arena, and a
  // pointer kept across the wait could be dangling.
  auto level = [this]() -> LevelData* {
    auto* data = GameData.get();
    return data ? data->LevelData() : nullptr;
  };
  if (LevelData* l = level()) {
    if (Spawner* s = l->PlayerSpawner.get()) s->StartSpawning();
  }
  co_await engine::WaitForSeconds{kGap};
  LevelData* l = level();
  // A boss level has no food race, so neither food nor opponents are started.
  if (l && !l->IsBossLevel) {
    l->SpawnNextFood();
    co_await engine::WaitForSeconds{kGap};
    if (LevelData* now = level()) {
      if (Spawner* s = now->OpponentSpawner.get()) s->StartSpawning();
    }
  }
  co_await engine::WaitForSeconds{kGap};
}

void GameCore::AnalyticsFireStartEvent() {
  auto* data = GameData.get();
  if (!data || !data->velmor) return;
  // Until the publisher is ready this calls itself again every 0.5 s. The round start is sent
  // first and the first chunk after it, so a chunk is not reported ahead of its round.
  if (data->velmor->publisher().IsInitialized()) {
    data->velmor->FireRoundStartEvent(data->Level(), data->userData.attempt);
    TrackChunkStart();
  } else {
    engine::LogInfo("level start event re-invoked: the publisher is not initialized yet");
    Invoke("AnalyticsFireStartEvent", 0.5f, [this] { AnalyticsFireStartEvent(); });
  }
}

std::string GameCore::ChunkName() const {
  const auto* data = GameData.get();
  // Level 7 with two items delivered gives "7_2", while the chunk number sent along with it is 3,
  // since that counts from 1.
  return data ? std::to_string(data->Level()) + "_" + std::to_string(data->PlayerFood) : "";
}

void GameCore::TrackChunkStart() {
  auto* data = GameData.get();
  if (!data || !data->velmor) return;
  data->velmor->publisher().ChunkStarted(ChunkName(), data->PlayerFood + 1);
  engine::LogInfo("chunk started " + ChunkName());
}

void GameCore::TrackChunkCompleted() {
  auto* data = GameData.get();
  if (!data || !data->velmor) return;
  data->velmor->publisher().ChunkCompleted();
  engine::LogInfo("chunk completed");
}

void GameCore::TrackChunkFailed() {
  auto* data = GameData.get();
  if (!data || !data->velmor) return;
  data->velmor->publisher().ChunkFailed();
  engine::LogInfo("chunk failed");
}

namespace {
ItemCollectedNotificationUI* CollectedNotification() {
  const GameUI* ui = GameUI::Instance();
  return ui ? ui->ItemCollectedNotificationUI.get() : nullptr;
}
}  // namespace

void GameCore::FoodOnBase(bool isFriend) {
  auto* data = GameData.get();
  if (!data) return;
  // A carrier that reaches its base after the level ended scores nothing: counted, it would win
  // (and store the next level) a second time.
  if (!data->IsPlaying || data->WhoWin != WhoWin::None) {
    engine::LogInfo("a delivery after the level's end is not counted");
    return;
  }
  LevelData* level = data->LevelData();
  HomeBase* base = nullptr;
  if (level) {
    base = isFriend ? level->PlayerHomeBase() : level->OpponentHomeBase();
    Food* food = level->CurrentFood();
    // Noted before SpawnNextFood, which may change what CurrentFood returns. A delivery without a
    // food object still adds an empty entry, so the pile keeps pace with the score.
    if (base) base->FoodOnBase.emplace_back(food ? &food->gameObject() : nullptr);
    level->SpawnNextFood();
  }
  if (isFriend) {
    // The finished chunk is closed before the count goes up, and the next is opened after, under
    // the new count. With three items needed, deliveries one and two open another chunk and the
    // third wins.
    TrackChunkCompleted();
    data->PlayerFood += 1;
    if (GameUI* ui = GameUI::Instance(); ui && ui->ScoreUI()) ui->ScoreUI()->UpdateScore();
    if (base) base->UpdateText(std::to_string(data->PlayerFood));
    if (auto* n = CollectedNotification()) n->ShowPlayerCollectedItemNotification();
    if (data->PlayerFood < data->NeedFoodToWin()) {
      TrackChunkStart();
    } else {
      LevelWin();
    }
  } else {
    data->OpponentFood += 1;
    if (GameUI* ui = GameUI::Instance(); ui && ui->ScoreUI()) ui->ScoreUI()->UpdateScore();
    if (base) base->UpdateText(std::to_string(data->OpponentFood));
    if (auto* n = CollectedNotification()) n->ShowEnemyCollectedItemNotification();
    // The opponents' deliveries are not tracked as chunks; only reaching the target ends the
    // level.
    if (data->OpponentFood >= data->NeedFoodToWin()) LevelLose();
  }
}

void GameCore::LevelWin() {
  auto* data = GameData.get();
  if (!data) return;
  // Sent before the stored level moves on, so the event carries the level just played.
  if (data->velmor) data->velmor->FireRoundEndEvent(data->Level(), data->userData.attempt);
  HapticManager::HapticLevelPassed();
  AudioManager* audio = AudioManager::Instance();
  if (audio) audio->LevelPassed();
  // Set before LevelFinish, because the final text and the stickmen's reactions depend on the
  // outcome.
  data->WhoWin = WhoWin::Player;
  LevelData* level = data->LevelData();
  if (level) {
    // Takes a food found in the scene as the current one; on a boss level the final text is placed
    // over it.
    level->currentFood = scene().FindObjectOfType<Food>();
    if (!level->IsBossLevel) {
      if (HomeBase* base = level->PlayerHomeBase()) {
        base->StartFireWorks();
        if (audio) audio->Fireworks();
      }
    }
  }
  LevelFinish(false);
  if (data->Level() == 3 && data->velmor) data->velmor->publisher().ShowRateAppPrompt();
  MoneyManager* money = data->MoneyManager.get();
  // The pay includes the level's number, so it is added before that number goes up.
  if (money) money->AddMoneyOnLevelPassed();
  // Progress and pay first: quitting on the end screen resumes at the next level, paid. One
  // save for both: each is a synced write of the file and its folder, in the frame of the win.
  data->userData.level = std::min(data->Level(), UserData::kMaxCount - 1) + 1;
  if (money) {
    // The sum is made in long long, where two ints cannot overflow, and then limited: 999,999,950
    // plus 120 is stored as 1,000,000,000.
    data->userData.money = static_cast<int>(std::clamp<long long>(
        static_cast<long long>(data->userData.money) + money->MoneyEarnedOnLevel, 0,
        UserData::kMaxCount));
  }
  data->SaveUserData();
  if (money) {
    // Reported after the balance has been updated, so the amount and the new total sent along fit
    // together.
    if (data->velmor)
      data->velmor->publisher().HardCurrencyIncome(money->MoneyEarnedOnLevel, data->Money(),
                                                   "level_win");
    money->SpawnMoneyEndGame();
  }
  if (GameUI* ui = GameUI::Instance()) ui->ActivateLevelPassedDelayed();
}

// Saves nothing: the stored level stays, so the same one is played again, and the money earned in
// it is not added to the balance.
void GameCore::LevelLose() {
  auto* data = GameData.get();
  if (!data) return;
  // The open chunk is closed as failed before the round itself is reported as failed.
  TrackChunkFailed();
  if (data->velmor) data->velmor->FireRoundFailEvent(data->Level(), data->userData.attempt);
  HapticManager::HapticGameOver();
  if (AudioManager* audio = AudioManager::Instance()) audio->GameOver();
  data->WhoWin = WhoWin::Opponent;
  LevelFinish(false);
  if (GameUI* ui = GameUI::Instance()) ui->ActivateLevelFailedDelayed();
}

void GameCore::LevelFinish(bool /*playerWin*/) {
  auto* data = GameData.get();
  if (!data) return;
  if (PowerUpRewardedManager* offers = data->PowerUpRewardedManager.get())
    offers->StopRewardedProcess();
  if (LevelData* level = data->LevelData()) AllFoodPhysicsFix(*level);
  GameCamera* camera = GameCamera::Instance();
  if (camera) camera->StopSlowmo();
  // Ending the slow motion is not enough on its own; the time scale is set back to 1 explicitly so
  // the end plays at normal speed.
  SlowmoManager::ChangeTimeline(scene(), 1);
  // Two seconds leave room for a take-back or a reload. ClearVariables cancels this call by the
  // same name, so the two strings have to stay equal.
  Invoke("DelayedUpdateTextFinal", 2, [this] { UpdateTextFinal(); });
  if (camera) camera->StartFinalCamMovement();
  if (GameInput* input = GameInput::Instance()) input->DeactivateController();
  // From here FoodOnBase turns late carriers away.
  data->IsPlaying = false;
  if (PowerUpSpawner* s = LevelPowerUpSpawner()) s->StopPowerUpSpawning();
  if (ObjectTrajectoryPrediction* preview = ObjectTrajectoryPrediction::Instance())
    preview->StopTrajectoryPrediction();
  // A stickman held in an aim is shot with it.
  if (LevelData* level = data->LevelData()) {
    if (Slingshot* mine = level->PlayerSlingshot()) {
      mine->SetObjectFree();
      mine->ReturnPushPartToDefaultPosDelayed();
    }
    if (Slingshot* theirs = level->OpponentSlingshot()) theirs->SetObjectFree();
    ReactToOutcome(*level);
  }
}

void GameCore::ReactToOutcome(LevelData& level) {
  // Copies: a reaction may move a stickman between the lists.
  const auto opponents = level.Opponents;
  for (const auto& ref : opponents) {
    if (Humanoid* h = ref.get()) h->CheckWhoWin();
  }
  const auto friends = level.Friends;
  for (const auto& ref : friends) {
    Humanoid* h = ref.get();
    if (!h) continue;
    // On a boss level the friends celebrate without checking the outcome.
    if (level.IsBossLevel) {
      h->WinBehavior();
    } else {
      h->CheckWhoWin();
    }
  }
}

void GameCore::UpdateTextFinal() {
  auto* data = GameData.get();
  LevelData* level = data ? data->LevelData() : nullptr;
  if (!level) return;
  if (level->IsBossLevel) {
    BossFinalText(*level);
    return;
  }
  // The outcome is read when the delay is over, not when it was scheduled. If the level was
  // resumed meanwhile, WhoWin is None and no final text is written over the score.
  if (data->WhoWin == WhoWin::Player) {
    if (HomeBase* base = level->PlayerHomeBase()) base->UpdateText(data->PlayerWinText);
  } else if (data->WhoWin == WhoWin::Opponent) {
    if (HomeBase* base = level->OpponentHomeBase()) base->UpdateText(data->OpponentWinText);
  }
}

void GameCore::BossFinalText(LevelData& level) {
  auto* data = GameData.get();
  // Over the food the boss handed back; over the boss itself should it have held none.
  const Food* food = level.CurrentFood();
  const Humanoid* boss = level.Boss.get();
  engine::Vec3 at{0};
  if (food) {
    at = food->transform().position();
  } else if (boss) {
    // Without a food or a boss there is no place to show anything, so the method gives up below.
    at = boss->RootSkeletonPosition();
  } else {
    return;
  }
  engine::GameObject* parent = &level.gameObject();
  if (const engine::Template* t = data->FinalTextPrefab) {
    if (engine::GameObject* text = scene().Instantiate(*t, at + engine::Vec3(0, 7, 0))) {
      if (GameCamera* camera = GameCamera::Instance())
        text->transform().LookAt(camera->transform().position());
      if (auto* mesh = text->GetComponentInChildren<engine::TextMesh>())
        mesh->text = data->PlayerWinText;
      // Hung under the arena, so the text belongs to this level and not to the scene at large.
      text->SetParent(parent, true);
    }
  }
  if (const engine::Template* t = data->FireworksPrefab) {
    if (engine::GameObject* fireworks = scene().Instantiate(*t, at)) {
      const engine::Vec3 p = fireworks->transform().position();
      // Keeps the spot but sets the height to 1: a food at (4, 6, 9) gets its fireworks at (4, 1,
      // 9).
      fireworks->transform().SetPosition({p.x, 1, p.z});
      fireworks->SetActive(true);
      fireworks->SetParent(parent, true);
    }
  }
}

void GameCore::StealObject() {
  auto* data = GameData.get();
  LevelData* level = data ? data->LevelData() : nullptr;
  HomeBase* theirs = level ? level->OpponentHomeBase() : nullptr;
  // Only a lost level with something on the opponents' pile can be continued.
  Food* stolen = nullptr;
  if (theirs && data->WhoWin == WhoWin::Opponent && !theirs->FoodOnBase.empty()) {
    // The last item on the pile is the one taken. It may have been destroyed or be an empty entry,
    // and then nothing changes.
    if (engine::GameObject* last = theirs->FoodOnBase.back().get())
      stolen = last->GetComponent<Food>();
  }
  if (!stolen) {
    engine::LogWarning(
        "steal asked for outside a lost level or with no item on the opponents' "
        "base; nothing taken");
    return;
  }
  // Play has to be on, and WhoWin cleared further down, before FoodOnBase is called; otherwise it
  // would reject the item as a late delivery.
  data->IsPlaying = true;
  data->OpponentFood -= 1;
  // FoodOnBase puts the current food on the player's pile, so the taken item has to be the current
  // one first.
  level->currentFood = stolen;
  theirs->FoodOnBase.pop_back();
  theirs->UpdateText(data->OpponentFood > 0 ? std::to_string(data->OpponentFood) : "");
  if (const engine::Transform* ours = level->PlayerHomeBasePoint()) {
    const engine::Vec3 p = ours->position();
    // Moves the item over the player's base but keeps its height.
    stolen->transform().SetPosition({p.x, stolen->transform().position().y, p.z});
  }
  // Runs before the delivery, because a win there starts the final camera movement, which must not
  // be overridden.
  if (GameCamera* camera = GameCamera::Instance()) camera->ContinueVision();
  data->WhoWin = WhoWin::None;
  // The item counts as a normal delivery. With three needed, a loss at 2 to 3 becomes 3 to 2 and
  // wins the level at once; at 1 to 3 it becomes 2 to 2 and play goes on.
  FoodOnBase(true);
  if (GameUI* ui = GameUI::Instance()) {
    if (UI_LevelFailed* failed = ui->LevelFailedUI()) failed->ActivateTab(false);
  }
  // The item taken back won the level: the win has finished it, nothing restarts.
  if (!data->IsPlaying) return;
  // The teams are put in order before the signal and the spawners, so new stickmen are not caught
  // in the opponents' fall.
  RestartTeamsAfterSteal(*level);
  PlayResumedAfterSteal.Emit();
  if (Spawner* s = level->OpponentSpawner.get()) s->StartSpawning();
  if (Spawner* s = level->PlayerSpawner.get()) s->StartSpawning();
  // The finger is followed again (the level's end stopped it) and the tap area comes back.
  if (GameInput* input = GameInput::Instance()) input->ActivateController();
  if (GameUI* ui = GameUI::Instance()) {
    ui->SetTapAreaActive(true);
    // The failed screen took the need-to-win panel away.
    if (UI_NeedFood* need = ui->NeedFoodUI()) need->ActivateTab(true);
    if (MoneyUI* money = ui->MoneyUI.get(); money && data->MetaEnabled())
      money->ShowEarnedMoneyBar();
  }
}

void GameCore::RestartTeamsAfterSteal(LevelData& level) {
  // Copies: a stickman set dead leaves its team's list.
  const std::vector<engine::Ref<Humanoid>> friends = level.Friends;
  const std::vector<engine::Ref<Humanoid>> opponents = level.Opponents;
  for (const auto& ref : friends) {
    Humanoid* h = ref.get();
    // A sitting stickman is not in the run for food and keeps its place.
    if (!h || h->State == HumanoidState::Sitting) continue;
    h->StopEmojiSpawning();
    h->StartAiRoutine();
    // Out of the loss's sad pose: its agent was stopped, and the run to the food sets it going.
    h->RunForFood();
    // Set after RunForFood, so the state holds whatever that call did to it.
    h->State = HumanoidState::RunningForFood;
  }
  // The whole opposing team falls at once and dies: the player continues against fresh ones.
  for (const auto& ref : opponents) {
    Humanoid* h = ref.get();
    if (!h) continue;
    h->State = HumanoidState::RunningForFood;
    h->StopEmojiSpawning();
    // No push is given; the ragdoll alone makes them drop, and the death that follows is delayed.
    h->PushWithRagdoll(engine::vec3::zero, false, true);
    h->DelayedSetDeadAndCount();
  }
}

void GameCore::ClearVariables() {
  auto* data = GameData.get();
  if (!data) return;
  // A level left without an end (a reload from the pause panel or a watchdog) stops its offers
  // too: none may come on the next start screen.
  if (PowerUpRewardedManager* offers = data->PowerUpRewardedManager.get())
    offers->StopRewardedProcess();
  if (GameCamera* camera = GameCamera::Instance()) camera->StopSlowmo();
  SlowmoManager::ChangeTimeline(scene(), 1);
  data->WhoWin = WhoWin::None;
  if (ObjectTrajectoryPrediction* preview = ObjectTrajectoryPrediction::Instance()) {
    preview->StopTrajectoryPrediction();
    preview->DestroyTrajectoryMark();
  }
  // Otherwise the old level's final text could be written onto the next arena's base.
  CancelInvoke("DelayedUpdateTextFinal");
  if (engine::GameObject* root = levelRoot_.get()) scene().Destroy(root);
  // The reference is emptied right after the arena is destroyed, so a start that finds no new
  // arena stops at its check instead of using the old one.
  levelRoot_.reset();
  if (auto* surface = data->NavigationSurface.get()) surface->RemoveData();
  // Scores return to zero before the next arena is spawned; the first chunk's name and number are
  // built from PlayerFood.
  data->OpponentFood = 0;
  data->DeadOpponents = 0;
  data->PlayerFood = 0;
  if (MoneyManager* money = data->MoneyManager.get()) money->ResetLevelMoney();
  data->IsPlaying = false;
}

void GameCore::Reload() {
  // The ropes are cleared while the old arena still exists, before ClearVariables destroys it.
  if (RopeUpdater* ropes = RopeUpdater::Instance()) ropes->Clear();
  ClearVariables();
  GameCamera* camera = GameCamera::Instance();
  if (camera) camera->StopVision();
  if (game::GameData* hub = GameData.get()) {
    // The next level's theme at once, whatever a super hit left behind.
    if (ColorsManager* colors = hub->ColorsManager.get()) colors->ResetColors();
    if (OutlineManager* outlines = hub->OutlineManager.get()) outlines->ResetOutline();
  }
  SpawnLevel();
  auto* data = GameData.get();
  if (!data) return;
  // Same order as in Start: the arena first, then its settings and boss, and only then the start
  // screen or play.
  ApplyLevelSettings();
  // Unlike Start, the level number is not checked here, so with meta on even level 1 comes back to
  // the start screen.
  if (data->MetaEnabled()) {
    UIStartState();
  } else {
    if (camera) camera->StartScreenPositionHardFar();
    if (GameUI* ui = GameUI::Instance()) ui->ActivateInGameUI();
    StartGame();
  }
}

}  // namespace game
