/*
 * Times the offers, picks the kind to offer and applies the reward to the friendly stickmen.
 * StartRewardedPUProcess starts OfferRoutine, which waits, calls ShowButton and then waits again.
 * A press goes to the ads manager, and the callback set in Start leads back into
 * ProcessRewardedPU, which acts on the kind ChooseButton left in RewardedPUType. LastShowed links
 * one offer to the next: InitAvailableArray leaves that kind out and ChooseButton then overwrites
 * it, so they must run in that order.
 */
#include "game/powerups/power_up_rewarded_manager.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"
#include "game/powerups/power_up_manager.h"
#include "game/services/ixo_ads_manager.h"
#include "game/services/publisher_sdk.h"
#include "game/services/velmor_imp.h"
#include "game/stickmen/humanoid.h"
#include "game/stickmen/side_colors.h"

namespace game {

PowerUpRewardedManager* PowerUpRewardedManager::Instance() {
  engine::Scene* scene = engine::Scene::Current();
  return scene ? scene->Single<PowerUpRewardedManager>() : nullptr;
}

void PowerUpRewardedManager::Awake() {
  // The member GameData hides the class of the same name inside these methods, hence
  // game::GameData. A reference that is already set is kept.
  if (!GameData) GameData = game::GameData::Instance();
}

void PowerUpRewardedManager::Start() {
  if (IxoAdsManager* ads = IxoAdsManager::Instance()) {
    // The callback can outlive this component, so it holds a Ref and not a bare pointer; once the
    // component is gone the call does nothing.
    ads->ProcessRewardedPU = [self = engine::Ref<PowerUpRewardedManager>(this)] {
      if (PowerUpRewardedManager* m = self.get()) m->ProcessRewardedPU();
    };
  }
}

float PowerUpRewardedManager::RandomTimerAdvantage() {
  return scene().random().Range(timerAdvantageMin, timerAdvantageMax);
}

float PowerUpRewardedManager::RandomTimerNoAdvantage() {
  return scene().random().Range(timerNoAdvantageMin, timerNoAdvantageMax);
}

void PowerUpRewardedManager::StartRewardedPUProcess() {
  game::GameData* data = GameData.get();
  if (!data || !data->velmor) return;
  if (data->velmor->publisher().GameConfig().rewarded_power_up != 1) return;
  engine::LogInfo("Rewarded PU Started");
  LastShowed = PowerUpsType::None;
  // The old loop stops before the level is checked, so a restart never leaves two loops running,
  // and a level below LevelToStartShowingTab ends up with none.
  StopRoutine(offerHandle_);
  if (data->Level() >= LevelToStartShowingTab) offerHandle_ = StartRoutine(OfferRoutine());
}

void PowerUpRewardedManager::StopRewardedProcess() {
  StopRoutine(offerHandle_);
  // Emitted even when no offer is up, so listeners must accept a hide without a show before it.
  OfferHidden.Emit();
}

bool PowerUpRewardedManager::PlayerIsBehind() {
  game::GameData* data = GameData.get();
  if (!data) return false;
  const LevelData* level = data->LevelData();
  // Fewer stickmen settles it at once; otherwise the food decides. With 6 friends against 4
  // opponents but food 2 against 3, the player still counts as behind.
  if (level && level->Friends.size() < level->Opponents.size()) return true;
  return data->PlayerFood < data->OpponentFood;
}

engine::Routine PowerUpRewardedManager::OfferRoutine() {
  while (true) {
    // The limits are drawn once per offer; a new draw every frame would pull the wait towards the
    // low end of each range.
    const float advantage = RandomTimerAdvantage();
    const float noAdvantage = RandomTimerNoAdvantage();
    const float boss = scene().random().Range(timerNoAdvantageMin, timerAdvantageMax);
    float t = 0;
    bool due = false;
    while (!due) {
      t += scene().time().deltaTime;
      game::GameData* data = GameData.get();
      const LevelData* level = data ? data->LevelData() : nullptr;
      if (level && level->IsBossLevel) {
        due = t >= boss;
      } else {
        // Judged again each frame against the same t: with limits 9 (behind) and 18 (not behind)
        // and t at 12, falling behind makes the offer due at once.
        const float limit = PlayerIsBehind() ? noAdvantage : advantage;
        if (t >= limit) {
          IxoAdsManager* ads = IxoAdsManager::Instance();
          if (ads && ads->isRewardedAvailable(RewardedPlace::MoneyMult)) {
            due = true;
          } else {
            // Puts the next try off by the padding: at a limit of 18 with the default 5, t falls
            // back to about 13 and the advertisement is asked for again some 5 seconds later.
            t -= RewardedUnavailablePadding;
          }
        }
      }
      co_await engine::NextFrame{};
    }
    ShowButton();
  }
}

void PowerUpRewardedManager::ShowButton() {
  InitAvailableArray();
  ChooseButton();
  // With nothing to offer the loop just waits another round, and since LastShowed is now None,
  // that round leaves no kind out.
  if (LastShowed == PowerUpsType::None) return;
  OfferShown.Emit();
  FirePair("showed");
}

void PowerUpRewardedManager::InitAvailableArray() {
  auto& list = AvailablePowerUpsRVOnThisLevel;
  list.clear();
  game::GameData* data = GameData.get();
  if (!data || data->Level() < LevelToStartShowingTab) return;
  const int lvl = data->Level();
  const LevelData* level = data->LevelData();
  const std::size_t friends = level ? level->Friends.size() : 0;
  if (lvl >= LevelToStartShowingBomb) list.push_back(PowerUpsType::Bomb);
  if (lvl >= LevelToStartShowingWeapon) list.push_back(PowerUpsType::Weapon);
  if (lvl >= LevelToStartShowingClones && friends <= static_cast<std::size_t>(maxFriendsForClones))
    list.push_back(PowerUpsType::Clones);
  if (lvl >= LevelToStartShowingGrowUp) list.push_back(PowerUpsType::SizeMult);
  // Listed by level alone; ChooseButton turns it down when too few are dead.
  if (lvl >= LevelToStartShowingRevive) list.push_back(PowerUpsType::Revive);
  // Never the same power-up twice in a row.
  std::erase(list, LastShowed);
}

void PowerUpRewardedManager::ChooseButton() {
  const auto& list = AvailablePowerUpsRVOnThisLevel;
  if (list.empty()) {
    LastShowed = PowerUpsType::None;
    return;
  }
  engine::Random& r = scene().random();
  const int deadOpponents = GameData ? GameData->DeadOpponents : 0;
  // Needs a non-empty list. Range leaves its upper bound out, so a list of 4 gives an index from 0
  // to 3.
  const auto pick = [&r](const std::vector<PowerUpsType>& from) {
    return from[static_cast<std::size_t>(r.Range(0, static_cast<int>(from.size())))];
  };
  PowerUpsType type = pick(list);
  if (type == PowerUpsType::Revive && deadOpponents <= 3) {
    // Too few dead to bring back: one of the others, or no offer when it was alone.
    std::vector<PowerUpsType> others = list;
    std::erase(others, PowerUpsType::Revive);
    if (others.empty()) {
      LastShowed = PowerUpsType::None;
      return;
    }
    type = pick(others);
  }
  // Above 5 dead, revive is favoured: another pick changes to it when Value() exceeds 0.4. For an
  // even draw from 0 to 1 with all five kinds listed, that makes 0.2 + 0.8 * 0.6 = 0.68. At 4 or 5
  // dead the first pick stands. The list check keeps revive from following itself.
  const bool reviveThere = std::find(list.begin(), list.end(), PowerUpsType::Revive) != list.end();
  if (type != PowerUpsType::Revive && deadOpponents > 5 && reviveThere && r.Value() > 0.4f)
    type = PowerUpsType::Revive;
  RewardedPUType = type;
  LastShowed = type;
}

void PowerUpRewardedManager::FirePair(const char* stage) {
  game::GameData* data = GameData.get();
  if (!data || !data->velmor) return;
  // Every stage is reported twice, once for all kinds together and once with the kind's name
  // before the stage.
  data->velmor->FireSingleEvent(std::string("rv_pu_button_") + stage);
  data->velmor->FireSingleEvent(std::string("rv_pu_button_") + ToString(RewardedPUType) + "_" +
                                stage);
}

void PowerUpRewardedManager::RewardedPUButtonPressed() {
  FirePair("pressed");
  // No reward is given here; the offer stays up until ProcessRewardedPU or StopRewardedProcess
  // emits OfferHidden.
  if (IxoAdsManager* ads = IxoAdsManager::Instance()) ads->ShowRewardedPU();
}

void PowerUpRewardedManager::ProcessRewardedPU() {
  FirePair("watched");
  switch (RewardedPUType) {
    case PowerUpsType::SizeMult:
      SizeMultPowerUpRewarded();
      break;
    case PowerUpsType::Clones:
      ClonePowerUpRewarded();
      break;
    case PowerUpsType::Weapon:
      WeaponPowerUpRewarded();
      break;
    case PowerUpsType::Bomb:
      BombPowerUpRewarded();
      break;
    case PowerUpsType::Revive:
      ReviveRewarded();
      break;
    default:
      break;
  }
  OfferHidden.Emit();
}

namespace {

// The friends as they stand now: the ones a reward adds are not visited.
std::vector<engine::Ref<Humanoid>> FriendsNow(game::GameData* data) {
  // Returned by value, so a loop over the result stays valid while Clone adds to the level's own
  // list.
  LevelData* level = data ? data->LevelData() : nullptr;
  return level ? level->Friends : std::vector<engine::Ref<Humanoid>>{};
}

PowerUpManager* Manager(game::GameData* data) {
  PowerUpManager* m = data ? data->PowerUpManager.get() : nullptr;
  return m ? m : PowerUpManager::Instance();
}

}  // namespace

void PowerUpRewardedManager::BombPowerUpRewarded() {
  PowerUpManager* manager = Manager(GameData.get());
  if (!manager) return;
  for (const auto& ref : FriendsNow(GameData.get())) {
    if (Humanoid* h = ref.get(); h && !h->IsHasBomb) manager->GiveBomb(*h);
  }
}

void PowerUpRewardedManager::WeaponPowerUpRewarded() {
  PowerUpManager* manager = Manager(GameData.get());
  // RandomWeaponIndex gives 0 for an empty list too, so without this check the index below would
  // be out of range.
  if (!manager || manager->WeaponsForStickman.empty()) return;
  for (const auto& ref : FriendsNow(GameData.get())) {
    Humanoid* h = ref.get();
    if (!h || h->IsHasWeapon) continue;
    const auto index = static_cast<std::size_t>(manager->RandomWeaponIndex());
    manager->SpawnWeapon(*h, manager->WeaponsForStickman[index]);
  }
}

void PowerUpRewardedManager::SizeMultPowerUpRewarded() {
  PowerUpManager* manager = Manager(GameData.get());
  if (!manager) return;
  for (const auto& ref : FriendsNow(GameData.get())) {
    // Counts 0 and 1 still grow; from 2 on the stickman is passed over.
    if (Humanoid* h = ref.get(); h && h->SizeMultCount <= 1) manager->SizeMult(*h);
  }
}

void PowerUpRewardedManager::ClonePowerUpRewarded() {
  PowerUpManager* manager = Manager(GameData.get());
  if (!manager) return;
  for (const auto& ref : FriendsNow(GameData.get())) {
    // A team of 14, the default limit for this offer, asks for 28 clones.
    if (Humanoid* h = ref.get()) manager->Clone(*h, 2);
  }
}

void PowerUpRewardedManager::ReviveRewarded() {
  game::GameData* data = GameData.get();
  LevelData* level = data ? data->LevelData() : nullptr;
  if (!level) return;
  std::erase_if(level->Dead, [](const engine::Ref<Humanoid>& h) { return !h; });
  // A copy, so the loop holds even if bringing a stickman back changes level->Dead.
  const std::vector<engine::Ref<Humanoid>> dead = level->Dead;
  const engine::Vec4 color = SideColor(data, true);
  const PowerUpManager* manager = Manager(data);
  const engine::Template* vfx = manager ? manager->ResurrectionSmallVFX : nullptr;
  for (const auto& ref : dead) {
    Humanoid* h = ref.get();
    if (!h || h->IsAlive()) continue;
    h->Resurrect(color, true);
    if (vfx) {
      scene().Instantiate(*vfx, h->RootSkeletonPosition() + resurrectionVFXOffset,
                          engine::IdentityQuat(), &level->gameObject());
    }
  }
}

}  // namespace game
