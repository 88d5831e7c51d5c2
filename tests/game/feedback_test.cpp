// Sound and vibration without the game scene: the haptic entry points against the vibration
// switch, the effects against the sound switch (heard at the mixer), and the synthesized clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_measure.h"
#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "game/core/game_data.h"
#include "game/feedback/audio_manager.h"
#include "game/feedback/haptic_manager.h"
#include "game/feedback/sound_bank.h"
#include "game/services/settings_utils.h"
#include "haptics_recorder.h"
#include "support/temp_dir.h"

using namespace game;
using engine::AudioClip;
using engine::AudioClipPtr;

namespace {

constexpr int kRate = 8000;  // low, so the tests mix little; the clips are made at this rate too

// Members are built in the order they are declared: the recorder needs the folder, and the loop
// and the mixer need the scene. Keep that order when adding members.
struct Feedback : ::testing::Test {
  test::TempDir dir;
  std::shared_ptr<test::HapticsRecorder> haptics = test::InstallRecordingHaptics(dir.path());
  engine::Scene scene;
  engine::Loop loop{scene};
  // One channel, so a frame of the mix is a single sample and buffers can be sized as seconds
  // times rate.
  engine::AudioMixer* mixer = scene.AddSystem<engine::AudioMixer>(kRate, 1, 32);
  GameData* hub = nullptr;
  AudioManager* audio = nullptr;

  void SetUp() override {
    scene.MakeCurrent();
    hub = scene.CreateObject("GameData")->AddComponent<GameData>();
    audio = scene.CreateObject("AudioManager")->AddComponent<AudioManager>();
    LoadSoundBank(*audio, MakeSoundBank(kRate));
  }
  // An empty configuration replaces the one with the recorder, so it does not stay installed for
  // later tests.
  void TearDown() override { VelmorImp::Install(ServicesConfig{}); }

  // The loudest sample of the next `seconds` of the mix.
  float PeakOf(double seconds) {
    // Mixing moves the playing voices on, so two calls hear successive stretches of sound:
    // PeakOf(0.1) takes 800 samples, and the next call starts after them. No game frame runs here.
    std::vector<float> out(static_cast<std::size_t>(seconds * kRate));
    mixer->Mix(out.data(), static_cast<int>(out.size()));
    return engine::MeasureLevels(out.data(), out.size()).peak;
  }
};

using Op = void (*)();
struct HapticCase {
  const char* name;
  Op op;
  HapticKind kind;
};
const HapticCase kHaptics[] = {
    {"super light", &HapticManager::HapticSuperLight, HapticKind::Selection},
    {"light", &HapticManager::HapticLight, HapticKind::LightImpact},
    {"medium", &HapticManager::HapticMedium, HapticKind::MediumImpact},
    {"heavy", &HapticManager::HapticHeavy, HapticKind::HeavyImpact},
    {"level passed", &HapticManager::HapticLevelPassed, HapticKind::Success},
    {"game over", &HapticManager::HapticGameOver, HapticKind::Failure},
};

TEST_F(Feedback, EachHapticAsksForItsKindOnlyWhileVibrationIsOn) {
  for (const HapticCase& c : kHaptics) {
    // Emptied for each case, so the list holds one entry after the first call and a size still at
    // 1 after the second shows that nothing was added.
    haptics->played.clear();
    hub->SetVibration(true);
    c.op();
    EXPECT_EQ(haptics->played, std::vector<HapticKind>{c.kind}) << c.name;
    hub->SetVibration(false);
    c.op();
    EXPECT_EQ(haptics->played.size(), 1u) << c.name << " vibrated with vibration off";
  }
}

TEST_F(Feedback, HapticsWithoutADataHubDoNothing) {
  scene.Destroy(&hub->gameObject());
  // The frame lets the removal go through before the entry points are called. `hub` must not be
  // used after it.
  loop.RunFrame(1.0 / 60);
  for (const HapticCase& c : kHaptics) c.op();
  EXPECT_TRUE(haptics->played.empty());
}

struct EffectCase {
  const char* name;
  void (*play)(AudioManager&);
};
const EffectCase kEffects[] = {
    {"tap", [](AudioManager& a) { a.Tap(); }},
    {"game over", [](AudioManager& a) { a.GameOver(); }},
    {"fireworks", [](AudioManager& a) { a.Fireworks(); }},
    {"level passed", [](AudioManager& a) { a.LevelPassed(); }},
    {"launch", [](AudioManager& a) { a.Launch(); }},
    {"flight hit", [](AudioManager& a) { a.FlightHit(); }},
    {"punch", [](AudioManager& a) { a.Punch(); }},
    {"box", [](AudioManager& a) { a.BoxCrushed(); }},
    {"coin", [](AudioManager& a) { a.Coin(); }},
};

TEST_F(Feedback, EveryEffectIsHeardWithSoundOnAndNoneWithSoundOff) {
  for (const EffectCase& c : kEffects) {
    c.play(*audio);
    // Two seconds outlast every clip, which the sound bank test keeps under 1.5 s, so the tail of
    // one effect is not taken for the next.
    EXPECT_GT(PeakOf(2), 0.05f) << c.name << " is not heard";
  }
  hub->SetSound(false);
  loop.RunFrame(1.0 / 60);
  // Silence alone could also come from a muted source. The unchanged count shows that the effects
  // were not even started.
  const int before = audio->playedCount();
  for (const EffectCase& c : kEffects) {
    c.play(*audio);
    EXPECT_EQ(PeakOf(2), 0.0f) << c.name << " played with sound off";
  }
  EXPECT_EQ(audio->playedCount(), before);
}

TEST_F(Feedback, TurningSoundOffSilencesWhatIsStillRinging) {
  audio->GameOver();  // over a second long
  // Takes just the first tenth of a second, so most of the clip is still to come when the sound
  // goes off; otherwise the silence below would prove nothing.
  EXPECT_GT(PeakOf(0.1), 0.05f);
  hub->SetSound(false);
  loop.RunFrame(1.0 / 60);  // the manager follows the switch
  EXPECT_EQ(PeakOf(0.3), 0.0f);
  EXPECT_TRUE(audio->source()->mute());
  hub->SetSound(true);
  loop.RunFrame(1.0 / 60);
  audio->Tap();
  EXPECT_GT(PeakOf(0.05), 0.05f);
}

TEST_F(Feedback, FireworksDrawEveryVariantAndLeaveTheGamesRandomSequenceAlone) {
  // One-sample stand-ins whose level tells which variant was drawn.
  auto clip = [](float level) {
    return std::make_shared<const AudioClip>(AudioClip{"f", kRate, {level}});
  };
  audio->fireworks = {clip(0.1f), clip(0.2f), clip(0.3f)};
  // A copy of the scene's generator, taken before the draws. If any of the 60 fireworks drew from
  // the scene's own, the two would give different numbers at the end.
  engine::Random reference(scene.random());
  int counts[3] = {0, 0, 0};
  for (int i = 0; i < 60; ++i) {
    audio->Fireworks();
    float out = 0;
    // One sample uses up the whole clip, so the next round hears its own variant alone.
    mixer->Mix(&out, 1);
    // Undoes the volume and rounds to the nearest level: 0.2 is heard as 0.3, then 0.3 / 1.5 * 10
    // + 0.5 = 2.5, cut to 2, less 1 gives variant 1.
    const int variant = static_cast<int>(out / 1.5f * 10 + 0.5f) - 1;  // played at volume 1.5
    ASSERT_GE(variant, 0);
    ASSERT_LT(variant, 3);
    ++counts[variant];
    loop.RunFrame(1.0 / 60);
  }
  // An even draw gives about 20 each; the bound of 8 leaves wide room for chance.
  for (int n : counts) EXPECT_GT(n, 8);
  EXPECT_EQ(scene.random().NextU32(), reference.NextU32());
}

TEST_F(Feedback, ACrowdOfHitsIsTurnedDownNotClipped) {
  // One hit alone passes through untouched: the limiter works only on crowds.
  audio->FlightHit();
  const float alone = PeakOf(0.5);
  EXPECT_NEAR(alone, 0.8f, 0.01f);
  EXPECT_FLOAT_EQ(mixer->limiterGain(), 1);
  loop.RunFrame(1.0 / 60);

  // Unlimited, 32 hits peaking at 0.8 together could add up to 25.6, far over full scale.
  for (int i = 0; i < 32; ++i) audio->FlightHit();
  // Mixed here rather than through PeakOf, which returns the peak but not the count of samples at
  // full scale.
  std::vector<float> out(kRate / 2);
  mixer->Mix(out.data(), static_cast<int>(out.size()));
  const engine::SoundLevels crowd = engine::MeasureLevels(out.data(), out.size());
  EXPECT_LE(crowd.peak, engine::AudioMixer::kLimiterCeiling + 1e-6f);
  EXPECT_GT(crowd.peak, 0.8f);  // loud, still
  EXPECT_EQ(crowd.fullScaleSamples, 0);
}

TEST(SoundBank, ClipsAreShortDistinctRepeatableAndUnderFullScale) {
  const SoundBank bank = MakeSoundBank(16000);
  // A second bank at the same rate, to show that the synthesis gives the same samples on every
  // run, noise included.
  const SoundBank again = MakeSoundBank(16000);
  const std::vector<AudioClipPtr> clips{bank.tap,          bank.gameOver,     bank.fireworks[0],
                                        bank.fireworks[1], bank.fireworks[2], bank.levelPassed1,
                                        bank.levelPassed2, bank.launch,       bank.flightHit,
                                        bank.punch,        bank.boxCrush,     bank.coin};
  std::set<std::string> names;
  for (const AudioClipPtr& c : clips) {
    // Stops the test on an empty pointer, which the lines below would dereference.
    ASSERT_TRUE(c);
    names.insert(c->name);
    EXPECT_GT(c->length(), 0.03f) << c->name;
    EXPECT_LT(c->length(), 1.5f) << c->name;
    const engine::SoundLevels l = engine::MeasureLevels(c->samples.data(), c->samples.size());
    EXPECT_GT(l.peak, 0.3f) << c->name;
    EXPECT_LE(l.peak, 0.8f + 1e-6f) << c->name;
    // Ends quietly: no click when the voice stops.
    const float last = std::abs(c->samples.back());
    EXPECT_LT(last, 0.01f) << c->name;
  }
  // The set drops duplicates, so equal sizes mean that no two clips share a name.
  EXPECT_EQ(names.size(), clips.size());
  EXPECT_EQ(bank.punch->samples, again.punch->samples);
  EXPECT_NE(bank.fireworks[0]->samples, bank.fireworks[1]->samples);
}

TEST(SoundBank, LowHitsAndHighChimesSitWhereTheyShould) {
  const SoundBank bank = MakeSoundBank(16000);
  // Finds the strongest frequency between 40 and 4000 Hz, well within the 8000 Hz that a rate of
  // 16000 can hold.
  auto dominant = [](const AudioClipPtr& c) {
    return engine::DominantFrequency(c->samples.data(), c->samples.size(), c->sampleRate, 40, 4000,
                                     120);
  };
  EXPECT_LT(dominant(bank.flightHit), 200.0f);
  EXPECT_GT(dominant(bank.coin), 900.0f);
  EXPECT_GT(dominant(bank.tap), 1000.0f);
  EXPECT_LT(dominant(bank.gameOver), dominant(bank.levelPassed1));
}

TEST(SettingsUtilsSound, ToggleTwiceComesBackAndEnableSetsTheMuteState) {
  engine::Scene scene;
  auto* source = scene.CreateObject("Speaker")->AddComponent<engine::AudioSource>();
  // The result is the new mute state, not whether sound is on: a fresh source is unmuted, so the
  // first toggle gives true.
  EXPECT_TRUE(SettingsUtils::ToggleSound(source));
  EXPECT_FALSE(SettingsUtils::ToggleSound(source));
  EXPECT_FALSE(source->mute());
  SettingsUtils::EnableSound(source, false);
  EXPECT_TRUE(source->mute());
  SettingsUtils::EnableSound(source, true);
  EXPECT_FALSE(source->mute());
  // Without a source the toggle reports false and the setter does nothing.
  EXPECT_FALSE(SettingsUtils::ToggleSound(nullptr));
  SettingsUtils::EnableSound(nullptr, false);
}

}  // namespace
