// Draws the game scene offscreen with a scripted aim held on the player's slingshot and saves
// the frame as a PNG, to look at the shot preview: aim_picture out.png [pull px] [sideways px].
// Not a test: a picture for the eye, from the same stages the game runs.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/game_loader.h"
#include "app/stage.h"
#include "engine/platform/input.h"
#include "engine/platform/window/window.h"
#include "engine/render/gl/screenshot.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"
#include "game/level/game_core.h"
#include "game/slingshot/game_input.h"
#include "game/slingshot/slingshot.h"
#include "game/slingshot/trajectory_prediction.h"
#include "game/ui/game_ui.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: aim_picture out.png [pull px] [sideways px]\n");
    return 2;
  }
  const std::string out = argv[1];
  const float pull = argc > 2 ? std::strtof(argv[2], nullptr) : 450;
  const float side = argc > 3 ? std::strtof(argv[3], nullptr) : 0;
  engine::WindowSettings ws;
  ws.width = 540;
  ws.height = 960;
  ws.hidden = true;
  ws.offscreen = true;
  std::string error;
  auto window = engine::Window::Open(ws, &error);
  if (!window) {
    std::fprintf(stderr, "aim_picture: %s\n", error.c_str());
    return 1;
  }
  app::Options options;
  app::GameLoader loader(options, STICKFLING_ASSETS_DIR);
  while (!loader.ready() && !loader.failed()) loader.Step();
  if (loader.failed()) {
    std::fprintf(stderr, "aim_picture: %s\n", loader.error().c_str());
    return 1;
  }
  std::unique_ptr<app::Stage> stage = loader.Take();
  const engine::Vec2 px = window->drawableSize();
  const int w = static_cast<int>(px.x), h = static_cast<int>(px.y);
  auto frame = [&] { stage->RunFrame(1.0 / 60, w, h); };
  // Until a friend sits in the player's slingshot.
  for (int i = 0; i < 60 * 20; ++i) {
    frame();
    game::GameData* data = game::GameData::Instance();
    const game::LevelData* level = data ? data->LevelData() : nullptr;
    const game::Slingshot* sling = level ? level->PlayerSlingshot() : nullptr;
    // Nobody taps the start button here either.
    if (data && data->IsOnStartScreen && !data->IsPlaying) {
      if (auto* core = stage->scene->FindObjectOfType<game::GameCore>()) core->StartGame();
      if (auto* ui = stage->scene->FindObjectOfType<game::GameUI>()) ui->ActivateInGameUI();
    }
    if (data && data->IsPlaying && sling && sling->HasObjectConnected()) break;
  }
  const engine::Vec2 from(w * 0.5f, h * 0.5f);
  stage->input->Push({engine::PointerEvent::Phase::Down, 0, from});
  frame();
  stage->input->Push({engine::PointerEvent::Phase::Move, 0, from + engine::Vec2(side, -pull)});
  for (int i = 0; i < 120; ++i) frame();  // every dot and the mark popped in
  {
    game::GameData* data = game::GameData::Instance();
    game::LevelData* level = data ? data->LevelData() : nullptr;
    game::Slingshot* sling = level ? level->PlayerSlingshot() : nullptr;
    const auto* preview = game::ObjectTrajectoryPrediction::Instance();
    const auto* finger = game::GameInput::Instance();
    std::printf("aim_picture: playing %d, seated %d, aiming %d, dots %zu, mark %d\n",
                data && data->IsPlaying, sling && sling->HasObjectConnected(),
                finger && finger->isControlling, preview ? preview->points.size() : 0,
                preview && preview->CurrentTrajectoryMark ? 1 : 0);
  }
  const std::vector<std::uint8_t> pixels = engine::ReadPixels(w, h);
  if (!engine::SavePng(out, w, h, pixels, &error)) {
    std::fprintf(stderr, "aim_picture: %s\n", error.c_str());
    return 1;
  }
  std::printf("aim_picture: %s (%dx%d)\n", out.c_str(), w, h);
  return 0;
}
