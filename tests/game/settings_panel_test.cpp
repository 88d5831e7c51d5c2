// The settings panel, the item pop-ups and the feedback of a shot in the game scene, headless,
// pressed through the real pointer path (engine::Input, the UiSystem, the canvas).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/ui/graphic.h"
#include "game/core/level_data.h"
#include "game/feedback/audio_manager.h"
#include "game/services/event_log.h"
#include "game/services/local_publisher.h"
#include "game/services/velmor_imp.h"
#include "game/slingshot/slingshot.h"
#include "game/ui/item_collected_notification_helper.h"
#include "game/ui/item_collected_notification_ui.h"
#include "game/ui/setting_button.h"
#include "game/ui/settings_ui.h"
#include "game/ui/ui_start_screen.h"
#include "game/ui/unlock_on_level.h"
#include "game_scene_fixture.h"
#include "haptics_recorder.h"

using namespace game;
using engine::GameObject;
using engine::PointerEvent;
using engine::Vec2;
using engine::Vec4;
using scene_test::kFrame;

namespace {

struct GameFeedback : scene_test::TouchScene {
  std::shared_ptr<test::HapticsRecorder> haptics;

  // The game scene over the test's data folder, as a restart of the game builds it.
  void Build() {
    scene.reset();
    std::string error;
    auto remote = LoadRemoteGameConfig(scene_test::kAssets / "remote_config.json", &error);
    ASSERT_TRUE(remote) << error;
    auto log = std::make_shared<EventLog>();
    log->SetEchoToConsole(false);
    haptics =
        test::InstallRecordingHaptics(dir.path(), std::make_shared<LocalPublisher>(
                                                      log, *remote, [this] { return clock; }, 0));
    ASSERT_NO_FATAL_FAILURE(StartScene(5));
  }
  void TearDown() override {
    scene.reset();
    VelmorImp::Install(ServicesConfig{});
  }
  // Level 2 with the meta layer on opens on the start screen.
  void ToStartScreen() {
    hub->SetLevel(2);
    core->Reload();
    Frames(3);
    ASSERT_TRUE(ui->startScreen->startTab->activeInHierarchy());
  }
  SettingsUI* Settings() { return ui->settingsUI.get(); }
  SoundButton* Sound() { return Settings()->soundButton.get(); }
  VibrationButton* Vibration() { return Settings()->vibrationButton.get(); }
  void OpenSettings() {
    TapObject(ui->startScreen->startTab->FindDescendant("SettingsButton"));
    ASSERT_TRUE(Settings()->IsOpen());
  }
  std::string StoredFile() {
    std::ifstream in(dir / "data" / "USER_DATA.json");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

Vec4 BackOf(SettingButton* b) {
  return b->imageBack->color;
}
Vec4 IconOf(SettingButton* b) {
  return b->imageForw->color;
}
void ExpectNear(const Vec4& a, const Vec4& b, const char* what) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(a[i], b[i], 1e-4f) << what << " [" << i << "]";
}

TEST_F(GameFeedback, TheStartScreensSettingsButtonOpensThePanelAndItsTapsFlipAndStoreAtOnce) {
  Build();
  Frames(3);
  ToStartScreen();
  OpenSettings();
  // The start button behind the panel's backdrop takes no press while it is open.
  const Vec2 start = ui->startScreen->startTab->FindDescendant("StartButton")
                         ->GetComponent<engine::RectTransform>()
                         ->screenRect()
                         .center();
  EXPECT_NE(
      uiSystem->Raycast(start).button,
      ui->startScreen->startTab->FindDescendant("StartButton")->GetComponent<engine::Button>());

  TapObject(&Sound()->gameObject());
  EXPECT_FALSE(hub->Sound());
  EXPECT_NE(StoredFile().find("\"sound\": false"), std::string::npos);
  TapObject(&Vibration()->gameObject());
  EXPECT_FALSE(hub->Vibration());
  EXPECT_NE(StoredFile().find("\"vibration\": false"), std::string::npos);
  // The flip of vibration to off gave no pulse; flipping it on again gives one.
  haptics->played.clear();
  TapObject(&Vibration()->gameObject());
  EXPECT_EQ(haptics->played, std::vector<HapticKind>{HapticKind::MediumImpact});
  TapObject(&Vibration()->gameObject());

  TapObject(Settings()->settingsTab->FindDescendant("CloseButton"));
  EXPECT_FALSE(Settings()->IsOpen());
  EXPECT_TRUE(hub->IsOnStartScreen);
}

TEST_F(GameFeedback, TheSettingsSurviveARestartAndShowTheirOffLookAtOnce) {
  Build();
  Frames(3);
  hub->SetSound(false);
  hub->SetVibration(false);
  Build();  // a new run over the same data folder
  Frames(3);
  EXPECT_FALSE(hub->Sound());
  EXPECT_FALSE(hub->Vibration());
  ToStartScreen();
  OpenSettings();
  // Off at once, no fade on the way.
  for (SettingButton* b :
       {static_cast<SettingButton*>(Sound()), static_cast<SettingButton*>(Vibration())}) {
    EXPECT_FALSE(b->IsFading());
    ExpectNear(BackOf(b), b->backOffColor, "background");
    ExpectNear(IconOf(b), b->forwOffColor, "icon");
    EXPECT_EQ(b->imageForw->text, b->offSprite);
  }
  // Nothing sounds at the mixer with sound off: a tap on a button and the level's own sounds.
  auto* audio = AudioManager::Instance();
  ASSERT_NE(audio, nullptr);
  audio->Tap();
  audio->LevelPassed();
  std::vector<float> out(4800);
  scene->GetSystem<engine::AudioMixer>()->Mix(out.data(), 4800);
  EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.0f);
  EXPECT_EQ(*std::min_element(out.begin(), out.end()), 0.0f);
}

TEST_F(GameFeedback, TwoQuickTapsTurnTheFadeBackFromTheColoursReached) {
  Build();
  Frames(3);
  ToStartScreen();
  OpenSettings();
  SoundButton* b = Sound();
  ExpectNear(BackOf(b), b->backOnColor, "on at first");
  TapObject(&b->gameObject());  // to off; the tap's release frame is one frame of the fade
  Frames(10);
  ASSERT_TRUE(b->IsFading());
  const Vec4 reached = BackOf(b);
  const Vec4 reachedIcon = IconOf(b);
  // Part of the way: neither end.
  EXPECT_GT(glm::distance(reached, b->backOnColor), 0.01f);
  EXPECT_GT(glm::distance(reached, b->backOffColor), 0.01f);

  hub->SetSound(true);  // what the second tap does, without its frames
  Settings()->UpdateSoundButton();
  // The new fade takes its first step at once, from the colours reached, not from either end.
  EXPECT_EQ(b->imageForw->text, b->onSprite);  // the icon changes at once
  const float k = static_cast<float>(kFrame) / b->animTimer;
  ExpectNear(BackOf(b), glm::mix(reached, b->backOnColor, k), "background, first step");
  ExpectNear(IconOf(b), glm::mix(reachedIcon, b->forwOnColor, k), "icon, first step");
  Frames(1);
  ExpectNear(BackOf(b), glm::mix(reached, b->backOnColor, 2 * k), "background, second step");
  Frames(40);
  EXPECT_FALSE(b->IsFading());
  EXPECT_EQ(BackOf(b), b->backOnColor);  // exactly the end colours
  EXPECT_EQ(IconOf(b), b->forwOnColor);
}

TEST_F(GameFeedback, EachDeliveryPopsUpItsTeamsCountWithTheWordForOneOrMore) {
  Build();
  Frames(30);
  ItemCollectedNotificationUI* n = ui->ItemCollectedNotificationUI.get();
  ASSERT_NE(n, nullptr);
  struct Step {
    bool friendly;
    const char* count;
    bool one, many;
  };
  const Step steps[] = {{true, "1", true, false},
                        {false, "1", true, false},
                        {true, "2", false, true},
                        {false, "2", false, true}};
  hub->IsLoadingFromRemote = false;  // five to win, so four deliveries leave the level in play
  hub->SetNeedFoodToWin(5);
  for (const Step& s : steps) {
    core->FoodOnBase(s.friendly);
    GameObject* popUp =
        (s.friendly ? n->PlayerCollectedItemNotification : n->EnemyCollectedItemNotification).get();
    engine::Text* amount =
        (s.friendly ? n->playerCollectedItemsAmountText : n->enemyCollectedItemsAmountText).get();
    GameObject* one = (s.friendly ? n->playerItemWord : n->enemyItemWord).get();
    GameObject* many = (s.friendly ? n->playerItemsWord : n->enemyItemsWord).get();
    const std::string who = s.friendly ? "player " : "opponents ";
    EXPECT_TRUE(popUp->activeInHierarchy()) << who << s.count;
    EXPECT_EQ(amount->text, s.count) << who;
    EXPECT_EQ(one->activeInHierarchy(), s.one) << who << s.count;
    EXPECT_EQ(many->activeInHierarchy(), s.many) << who << s.count;
  }
  // Each closes itself after its time on screen.
  Frames(120);
  EXPECT_FALSE(n->PlayerCollectedItemNotification->activeSelf());
  EXPECT_FALSE(n->EnemyCollectedItemNotification->activeSelf());
}

TEST_F(GameFeedback, APopUpAsksForAnInterstitialOnlyWhileTheLevelIsPlayed) {
  Build();
  Frames(30);
  ItemCollectedNotificationUI* n = ui->ItemCollectedNotificationUI.get();
  int asked = 0;
  n->InterstitialWanted.Connect([&] { ++asked; });
  auto* helper =
      n->PlayerCollectedItemNotification->GetComponent<ItemCollectedNotificationHelper>();
  ASSERT_NE(helper, nullptr);
  hub->IsLoadingFromRemote = false;
  hub->SetNeedFoodToWin(5);

  // The player's pop-up is the one that may end with an advertisement; the opponents' never.
  EXPECT_TRUE(helper->showAds);
  EXPECT_FALSE(
      n->EnemyCollectedItemNotification->GetComponent<ItemCollectedNotificationHelper>()->showAds);
  helper->showAds = false;
  core->FoodOnBase(true);
  helper->HideNotificationAndShowAds();
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(n->PlayerCollectedItemNotification->activeSelf());

  helper->showAds = true;
  core->FoodOnBase(true);
  helper->HideNotificationAndShowAds();
  EXPECT_EQ(asked, 1);

  hub->IsPlaying = false;  // the level has ended
  n->PlayerCollectedItemNotification->SetActive(true);
  helper->HideNotificationAndShowAds();
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(n->PlayerCollectedItemNotification->activeSelf());
}

TEST_F(GameFeedback, AnElementIsHiddenBelowItsLevelAndTheLevelIsReadOnlyAtItsStart) {
  Build();
  Frames(3);
  for (int level = 1; level <= 4; ++level) {
    hub->SetLevel(level);
    GameObject* o = scene->CreateObject("Locked");
    o->AddComponent<UnlockOnLevel>()->unlockOnLevel = 3;
    Frames(1);
    EXPECT_EQ(o->activeSelf(), level >= 3) << "level " << level;
    hub->SetLevel(level + 10);  // reaching the level later changes nothing in this scene
    Frames(1);
    EXPECT_EQ(o->activeSelf(), level >= 3) << "level " << level << ", later";
  }
}

TEST_F(GameFeedback, AShotIsFeltAtThePressThePullAndTheReleaseAndHeardAtTheLaunch) {
  Build();
  auto sling = [&] { return hub->LevelData() ? hub->LevelData()->PlayerSlingshot() : nullptr; };
  for (int i = 0; i < 600 && !(sling() && sling()->HasObjectConnected()); ++i) Frames(1);
  ASSERT_TRUE(sling() && sling()->HasObjectConnected());
  haptics->played.clear();
  const int soundsBefore = AudioManager::Instance()->playedCount();
  const Vec2 at{270, 420};
  input->Push({PointerEvent::Phase::Down, 0, at});
  Frames(2);
  for (int step = 1; step <= 6; ++step) {
    input->Push({PointerEvent::Phase::Move, 0, at - Vec2(0, 50.0f * step)});
    Frames(3);
  }
  input->Push({PointerEvent::Phase::Up, 0, at - Vec2(0, 300)});
  Frames(1);
  ASSERT_EQ(sling()->shootedCount, 1);
  ASSERT_GE(haptics->played.size(), 3u);
  EXPECT_EQ(haptics->played.front(), HapticKind::LightImpact);
  EXPECT_EQ(haptics->played.back(), HapticKind::HeavyImpact);
  const long ticks =
      std::count(haptics->played.begin(), haptics->played.end(), HapticKind::Selection);
  EXPECT_GE(ticks, 2);  // a tick per half unit of pull
  EXPECT_EQ(AudioManager::Instance()->playedCount(), soundsBefore + 1);  // the launch
}

}  // namespace
