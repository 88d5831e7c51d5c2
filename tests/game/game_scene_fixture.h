#pragma once
// The shipped game scene, headless, with its screens on a 540 × 960 canvas: the shipped
// configuration with its level records changed, frames at a fixed step that also move the
// publisher's clock, and taps through the real pointer path (engine::Input, the UiSystem, the
// canvas).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/json_record.h"
#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "engine/platform/input.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/content/game_scene.h"
#include "game/core/game_data.h"
#include "game/level/game_core.h"
#include "game/services/remote_game_config.h"
#include "game/ui/game_ui.h"
#include "local_services.h"
#include "support/temp_dir.h"

namespace scene_test {

inline const std::filesystem::path kAssets = STICKFLING_ASSETS_DIR;
inline constexpr double kFrame = 1.0 / 60.0;

using LevelEdit = std::function<void(engine::Json&)>;

// The shipped remote configuration; `edit`, when given, changes every level record.
inline game::RemoteGameConfig ShippedRemote(const LevelEdit& edit = nullptr) {
  std::string error;
  auto remote = game::LoadRemoteGameConfig(kAssets / "remote_config.json", &error);
  EXPECT_TRUE(remote) << error;
  if (!remote) return {};
  if (edit) {
    auto list = engine::Json::parse(remote->levels_config);
    for (auto& r : list["levelSettings"]) edit(r);
    remote->levels_config = list.dump();
  }
  return *remote;
}

// Every level needing `n` items to win; no change for 0.
inline LevelEdit NeedToWin(int n) {
  if (n <= 0) return nullptr;
  return [n](engine::Json& r) { r["need_items_to_win"] = n; };
}

inline bool Shown(const engine::GameObject* o) {
  return o && o->activeInHierarchy();
}
inline bool Shown(const engine::Ref<engine::GameObject>& o) {
  return Shown(o.get());
}

struct TouchScene : ::testing::Test {
  test::TempDir dir;
  double clock = 0;  // the publisher's
  std::unique_ptr<engine::Scene> scene;
  std::unique_ptr<engine::Loop> loop;
  engine::Input* input = nullptr;
  engine::UiSystem* uiSystem = nullptr;
  game::GameData* hub = nullptr;
  game::GameCore* core = nullptr;
  game::GameUI* ui = nullptr;

  // The game scene with the pointer path over the services already installed.
  void StartScene(std::uint64_t seed, const game::GameSceneSettings& settings = {kAssets}) {
    scene = std::make_unique<engine::Scene>(seed);
    scene->MakeCurrent();
    loop = std::make_unique<engine::Loop>(*scene);
    input = scene->AddSystem<engine::Input>();
    uiSystem = scene->AddSystem<engine::UiSystem>(*scene);
    uiSystem->SetScreenSize({540, 960});
    auto parts = game::BuildGameScene(*scene, settings);
    hub = parts.data;
    core = parts.core;
    ui = game::GameUI::Instance();
    ASSERT_NE(ui, nullptr);
  }
  void TearDown() override {
    scene.reset();
    test::UninstallServices(dir.path());
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock += kFrame;
      loop->RunFrame(kFrame);
    }
  }
  void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60))); }
  // The frames it took until `done`, or -1 when `limit` frames were not enough.
  template <class F>
  int FramesUntil(F done, int limit) {
    for (int i = 1; i <= limit; ++i) {
      Frames(1);
      if (done()) return i;
    }
    return -1;
  }

  // A tap as a finger makes it: down, a frame, up, a frame.
  void Tap(const engine::Vec2& at) {
    input->Push({engine::PointerEvent::Phase::Down, 0, at});
    Frames(1);
    input->Push({engine::PointerEvent::Phase::Up, 0, at});
    Frames(1);
  }
  // A tap in the middle of a button, which must be shown and the one there.
  void TapObject(engine::GameObject* b, const std::string& name) {
    ASSERT_NE(b, nullptr) << name;
    ASSERT_TRUE(b->activeInHierarchy()) << name << " is hidden";
    const engine::Vec2 at = b->GetComponent<engine::RectTransform>()->screenRect().center();
    ASSERT_EQ(uiSystem->Raycast(at).button, b->GetComponent<engine::Button>())
        << name << " is covered by something else";
    Tap(at);
  }
  void TapObject(engine::GameObject* b) {
    ASSERT_NE(b, nullptr);
    TapObject(b, b->name());
  }
  // Taps a button of a shown screen by name.
  void TapButton(engine::GameObject* screen, const char* name) {
    ASSERT_TRUE(Shown(screen)) << "tapping " << name << " on a hidden screen";
    TapObject(screen->FindDescendant(name), name);
  }
  void TapButton(const engine::Ref<engine::GameObject>& screen, const char* name) {
    TapButton(screen.get(), name);
  }
};

}  // namespace scene_test
