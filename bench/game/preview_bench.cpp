// One physics step of the shot preview at a full pull on a shipped level: the arc, the dots laid
// on it and the landing mark, as the player's slingshot asks for them while the finger is down.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "game/content/game_scene.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"
#include "game/services/local_publisher.h"
#include "game/services/remote_game_config.h"
#include "game/services/velmor_imp.h"
#include "game/slingshot/slingshot.h"
#include "game/slingshot/trajectory_prediction.h"

namespace {

const std::filesystem::path kAssets = STICKFLING_ASSETS_DIR;
constexpr float kFullPull = 7;  // [Units: finger units] the pull's end in depth

struct AimedLevel {
  engine::Scene scene{3};
  engine::Loop loop{scene};
  game::Slingshot* sling = nullptr;
  game::ObjectTrajectoryPrediction* preview = nullptr;
  // The held pull's launch, as the preview is asked for it.
  engine::Vec3 seat{0}, direction{0};
  float force = 0;

  AimedLevel() {
    std::string error;
    auto remote = game::LoadRemoteGameConfig(kAssets / "remote_config.json", &error);
    auto log = std::make_shared<game::EventLog>();
    log->SetEchoToConsole(false);
    game::ServicesConfig c;
    const auto dir = std::filesystem::temp_directory_path() / "stickfling-bench-preview";
    std::filesystem::create_directories(dir);
    c.dataFolder = engine::DataFolder(dir);
    c.publisher = std::make_shared<game::LocalPublisher>(
        log, remote ? *remote : game::RemoteGameConfig{}, [] { return 10.0; }, 0);
    game::VelmorImp::Install(std::move(c));
    scene.MakeCurrent();
    game::GameData* hub = game::BuildGameScene(scene, {kAssets}).data;
    Frames(30);
    game::LevelData* level = hub->LevelData();
    sling = level ? level->PlayerSlingshot() : nullptr;
    preview = game::ObjectTrajectoryPrediction::Instance();
    if (!sling || !preview) return;
    // A load with a stickman bone's drag, held at the full pull.
    engine::GameObject* load = scene.CreateObject("Load", sling->shootableObjectPos.get());
    auto* body = load->AddComponent<engine::Rigidbody>();
    body->SetKinematic(true);
    body->SetDrag(0.05f);
    sling->ConnectObject(load);
    sling->StartAiming();
    preview->DrawTrajectory();
    for (int i = 0; i < 60; ++i) {
      sling->UpdateTrajectroy(kFullPull);
      sling->TryToMovePushPart({0, 0, -kFullPull});
      Frames(1);
    }
    seat = sling->SeatPosition();
    direction = sling->GetPushVector();
    force = sling->GetPushForce();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop.RunFrame(1.0 / 60.0);
  }
  // False, with the bench marked skipped, when the level lacks what is measured.
  bool Ready(benchmark::State& state) const {
    if (sling && preview) return true;
    state.SkipWithError("the shipped level has no player slingshot or preview");
    return false;
  }
};

void BM_PreviewUpdateAtFullPull(benchmark::State& state) {
  AimedLevel level;
  if (!level.Ready(state)) return;
  for (auto _ : state) level.sling->UpdateTrajectroy(kFullPull);
  state.counters["dots"] = static_cast<double>(level.preview->points.size());
}
BENCHMARK(BM_PreviewUpdateAtFullPull)->Unit(benchmark::kMicrosecond);

void BM_PreviewArcOnlyAtFullPull(benchmark::State& state) {
  AimedLevel level;
  if (!level.Ready(state)) return;
  for (auto _ : state) {
    auto points =
        level.preview->GetPositions(level.seat, level.direction, level.force, 0.05f, kFullPull);
    benchmark::DoNotOptimize(points.data());
  }
}
BENCHMARK(BM_PreviewArcOnlyAtFullPull)->Unit(benchmark::kMicrosecond);

// The finger still moving: every step's seat differs from the last, so the arc is traced anew.
void BM_PreviewArcOnlyAsThePullMoves(benchmark::State& state) {
  AimedLevel level;
  if (!level.Ready(state)) return;
  // The seat a millimetre apart from one step to the next (a pull past full is clamped, so the
  // pull alone would not change the arc).
  const engine::Vec3 seats[2] = {level.seat, level.seat + engine::Vec3(0, 0, -0.001f)};
  int step = 0;
  for (auto _ : state) {
    auto points = level.preview->GetPositions(seats[++step & 1], level.direction, level.force,
                                              0.05f, kFullPull);
    benchmark::DoNotOptimize(points.data());
  }
}
BENCHMARK(BM_PreviewArcOnlyAsThePullMoves)->Unit(benchmark::kMicrosecond);

}  // namespace
