/*
 * Puts the whole game scene together in code. It works in two phases: first all templates are
 * registered, in an order set by who looks up whom, then the managers, navigation surface, look,
 * sound and screens are created and linked inside one construction scope. GameData is the hub:
 * template lists and managers are stored in it as they are made, and later steps read them back
 * from there. Names returned by the register calls are turned into templates with Find, so
 * registration has to be finished before the second phase.
 */
#include "game/content/game_scene.h"

#include "engine/animation/animation_library.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/scene.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/physics_world.h"
#include "game/content/arena_template.h"
#include "game/content/boss_effects.h"
#include "game/content/boss_templates.h"
#include "game/content/color_parts.h"
#include "game/content/emoji_templates.h"
#include "game/content/food_templates.h"
#include "game/content/navigation_grain.h"
#include "game/content/power_up_templates.h"
#include "game/content/prop_templates.h"
#include "game/content/revive_ball_template.h"
#include "game/content/scene_look.h"
#include "game/content/stickman_template.h"
#include "game/content/trajectory_templates.h"
#include "game/content/upgrade_effects.h"
#include "game/core/game_data.h"
#include "game/core/layer_matrix.h"
#include "game/core/layers.h"
#include "game/core/level_settings_manager.h"
#include "game/economy/money_manager.h"
#include "game/economy/stats_upgrade_manager.h"
#include "game/feedback/audio_manager.h"
#include "game/feedback/sound_bank.h"
#include "game/level/game_core.h"
#include "game/powerups/power_up_manager.h"
#include "game/powerups/power_up_rewarded_manager.h"
#include "game/services/ixo_ads_manager.h"
#include "game/slingshot/game_input.h"
#include "game/slingshot/rope.h"
#include "game/slingshot/trajectory_prediction.h"
#include "game/ui/cheat_panel.h"
#include "game/ui/game_screens.h"
#include "game/ui/game_ui.h"
#include "game/ui/ui_boss_fight.h"
#include "game/ui/ui_power_ups_rewarded.h"

namespace game {

// The two pointers returned belong to objects made in the scene, so they are of use only while
// that scene keeps them.
GameSceneParts BuildGameScene(engine::Scene& scene, const GameSceneSettings& settings) {
  // The stickmen first: the arenas' spawners take their templates when they are built.
  RegisterStickmanTemplates(scene.templates(), settings.assets / "animation");
  // BuildStickmanSpawner asks for this template with Has and leaves its field unset when the name
  // is missing, so registering it after the arenas could lose the ball without an error.
  RegisterReviveBallTemplates(scene.templates());
  const EmojiTemplateNames emoji = RegisterEmojiTemplates(scene.templates());
  const auto arenas = RegisterArenaTemplates(scene.templates(), settings.assets / "arenas");
  // The names come back sorted, so the item the bosses hold is the first by name, and adding a
  // food file that sorts earlier changes it. With no valid food file the bosses get an empty name.
  const auto foods = RegisterFoodTemplates(scene.templates(), settings.assets / "food");
  RegisterTrajectoryTemplates(scene.templates());
  // The bosses stand on the opponent's template and hold a food item.
  const auto bosses = RegisterBossTemplates(scene.templates(), settings.assets / "animation",
                                            foods.empty() ? std::string() : foods.front());
  RegisterBossEffectTemplates(scene.templates());
  RegisterPropTemplates(scene.templates());
  RegisterUpgradeEffects(scene.templates());
  RegisterPowerUpTemplates(scene.templates());
  ApplyLayerMatrix(engine::PhysicsWorld::Get(scene));
  // The mixer is the scene's; the app decides whether it reaches a device.
  engine::AudioMixer* mixer = scene.GetSystem<engine::AudioMixer>();
  // A mixer that the scene already has is kept. Its sample rate is needed further down, for making
  // the sound bank.
  if (!mixer) mixer = scene.AddSystem<engine::AudioMixer>();

  // Everything below is awoken together, once every link is set.
  engine::Scene::ConstructionScope build(scene);

  auto* data = scene.CreateObject("GameData")->AddComponent<GameData>();
  data->IsLoadingFromRemote = true;  // levels come from the remote configuration's list
  // Each list keeps the order in which its names were returned; foodObjects is therefore sorted by
  // name.
  for (const auto& name : arenas) data->levelPrefabs.push_back(scene.templates().Find(name));
  for (const auto& name : foods) data->foodObjects.push_back(scene.templates().Find(name));
  for (const auto& name : bosses) data->BossPrefabs.push_back(scene.templates().Find(name));
  data->BossSwingParticle = scene.templates().Find(kBossSwingTrailTemplate);
  data->BossJumpParticle = scene.templates().Find(kBossStompRingTemplate);
  data->FinalTextPrefab = scene.templates().Find(kBossFinalTextTemplate);
  data->FireworksPrefab = scene.templates().Find(kBossFireworksTemplate);
  for (const auto& name : emoji.happy)
    data->happyEmojisList.push_back(scene.templates().Find(name));
  for (const auto& name : emoji.sad) data->sadEmojisList.push_back(scene.templates().Find(name));
  data->EmojiPosYModifier = 1.7f;  // over the head from the hips
  data->emojiScaleMin = 1.8f;      // big enough to read from the far end camera
  data->emojiScaleMax = 2.4f;

  auto* levelSettings =
      scene.CreateObject("LevelSettingsManager")->AddComponent<LevelSettingsManager>();
  levelSettings->Load = true;
  levelSettings->Save = false;
  // Taken after the loop over the arenas, when the list is complete.
  levelSettings->LevelsDataBase = data->levelPrefabs;
  data->LevelSettingsManager = levelSettings;
  data->MoneyManager = scene.CreateObject("MoneyManager")->AddComponent<MoneyManager>();
  // Needs the money manager stored just above: its pointer is read here, at the time of the call.
  LinkPropTemplates(scene.templates(), *data, data->MoneyManager.get());
  data->StatsUpgradeManager =
      scene.CreateObject("StatsUpgradeManager")->AddComponent<StatsUpgradeManager>();
  data->PowerUpRewardedManager =
      scene.CreateObject("PowerUpRewardedManager")->AddComponent<PowerUpRewardedManager>();
  auto* powerUps = scene.CreateObject("PowerUpManager")->AddComponent<PowerUpManager>();
  LinkPowerUpTemplates(scene.templates(), *powerUps);
  data->PowerUpManager = powerUps;

  auto* surface = scene.CreateObject("NavigationSurface")->AddComponent<engine::NavMeshSurface>();
  surface->layerMask = Layers::NavigationMask;
  // Tied to the 0.6 footprint factor in the food's AddShape: the radius widens the cut round each
  // item, and if it grows much a stickman stops too far away to touch small food.
  surface->settings.agentRadius = 0.35f;  // a stickman's shoulders
  surface->settings.agentHeight = 1.8f;
  surface->settings.maxSlope = 40;
  // Higher than the 0.2 m plates of the home bases, so a plate's edge counts as a step and not as
  // a wall.
  surface->settings.stepHeight = 0.35f;
  // The same constant is the food's move threshold, which keeps "moved by one cell" true when the
  // grain is changed.
  surface->settings.cellSize = kNavigationCellSize;
  data->NavigationSurface = surface;

  // The look comes first because the colour parts are given its camera.
  engine::GameObject* camera = AddSceneLook(scene);
  AddColorParts(scene, *data, camera, settings.assets / "themes");
  LoadSoundBank(*scene.CreateObject("AudioManager")->AddComponent<AudioManager>(),
                MakeSoundBank(mixer->sampleRate()));

  scene.CreateObject("IxoAdsManager")->AddComponent<IxoAdsManager>();
  // Kept in a variable because the screens are built with it; it has to exist before
  // BuildGameScreens.
  auto* input = scene.CreateObject("GameInput")->AddComponent<GameInput>();
  scene.CreateObject("RopeUpdater")->AddComponent<RopeUpdater>();
  SetUpTrajectoryLook(
      *scene.CreateObject("TrajectoryPrediction")->AddComponent<ObjectTrajectoryPrediction>());
  const GameScreens screens = BuildGameScreens(scene, input);
  // Written in both cases, so false replaces whatever the panel was built with. Without a UI or a
  // panel the setting has no effect.
  if (screens.ui && screens.ui->CheatPanel)
    screens.ui->CheatPanel->enable_cheats = settings.enableCheats;
  const engine::AnimationLibrary uiClips((settings.assets / "animation").string());
  // The panel and its animator may each be missing; the controller is then simply not set. The
  // buttons below are treated the same way.
  if (UI_BossFight* boss = screens.ui ? screens.ui->BossFightPanel() : nullptr) {
    if (engine::Animator* a = boss->bossFightAnimator.get())
      a->SetController(uiClips.Controller("UI Boss Panel"));
  }
  // Both upgrade buttons use the same controller name.
  for (engine::Animator* a : {screens.animators.attackButton, screens.animators.healthButton}) {
    if (a) a->SetController(uiClips.Controller("UI Upgrade Button"));
  }
  // Runs even without a UI, and then passes null for the tab.
  LinkUpgradeEffects(scene.templates(), screens.ui ? screens.ui->UpgradeTab.get() : nullptr);
  if (engine::Animator* a = screens.animators.offerButton)
    a->SetController(uiClips.Controller("UI Rewarded Button"));
  if (UI_PowerUpsRewarded* offer = screens.ui ? screens.ui->PowerUpsRewardedUI.get() : nullptr) {
    // Read without a null check: the manager was stored in the hub earlier in this function, and
    // this block relies on that order.
    PowerUpRewardedManager* offers = data->PowerUpRewardedManager.get();
    // The offer manager and the panel are joined only by these two signals. The handlers hold a
    // Ref and ask it at each signal, so an offer that comes after the panel is gone does nothing,
    // where a plain captured pointer would dangle.
    offers->OfferShown.Connect([o = engine::Ref<UI_PowerUpsRewarded>(offer)] {
      if (UI_PowerUpsRewarded* p = o.get()) p->ActivateTab(true);
    });
    offers->OfferHidden.Connect([o = engine::Ref<UI_PowerUpsRewarded>(offer)] {
      if (UI_PowerUpsRewarded* p = o.get()) p->DeactivateTab();
    });
  }
  auto* core = scene.CreateObject("GameCore")->AddComponent<GameCore>();
  // The construction scope ends with this return. Any link that a component needs when it awakes
  // has to be set above this line.
  return {data, core};
}

}  // namespace game
