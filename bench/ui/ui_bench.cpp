// What the canvas costs per frame: the draw list and a press, on a screen full of panels.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

using namespace engine;

namespace {

// `panels` panels of a background, a label, a fill bar and a button each; panel 0 on top.
struct BusyCanvas {
  Scene scene;
  Canvas* canvas;

  explicit BusyCanvas(int panels) {
    GameObject* root = scene.CreateObject("Canvas");
    canvas = root->AddComponent<Canvas>();
    canvas->SetScreenSize({1080, 1920});
    // Counting down makes panel 0 the last child of the canvas, which is what puts it on top.
    for (int i = panels - 1; i >= 0; --i) {
      GameObject* panel = scene.CreateObject("Panel" + std::to_string(i), root);
      // The offsets are small against the panel's size, so the panels overlap heavily: panel 7 is
      // shifted by only (20, 21).
      panel->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {i % 5 * 10.0f, i * 3.0f},
                                                  {800, 400});
      panel->AddComponent<Image>()->shape = OverlayShape::RoundedRect;
      GameObject* label = scene.CreateObject("Label", panel);
      label->AddComponent<RectTransform>()->StretchToParent();
      label->AddComponent<Text>()->text = "关卡" + std::to_string(i);
      GameObject* bar = scene.CreateObject("Bar", panel);
      bar->AddComponent<RectTransform>()->Place({0.5f, 0}, {0, 40}, {600, 40});
      Image* fill = bar->AddComponent<Image>();
      fill->fillMethod = FillMethod::Horizontal;
      fill->fillAmount = 0.5f;
      GameObject* button = scene.CreateObject("Button", panel);
      button->AddComponent<RectTransform>()->Place({1, 1}, {-20, -20}, {120, 120});
      button->AddComponent<Image>()->shape = OverlayShape::Circle;
      button->AddComponent<Button>();
    }
  }
};

void BM_CanvasDrawList(benchmark::State& state) {
  BusyCanvas ui(static_cast<int>(state.range(0)));
  OverlayDrawList list;
  for (auto _ : state) {
    // Emptied every round, or the list would grow by a whole canvas per frame.
    list.items.clear();
    ui.canvas->AppendOverlay(list);
    benchmark::DoNotOptimize(list.items.data());
  }
  // The list is cleared at the start of a round, so after the loop it still holds exactly one
  // frame's items.
  state.counters["items"] = static_cast<double>(list.items.size());
}
// The argument is the number of panels. Each brings four objects, so 50 panels put 200 under the
// canvas.
BENCHMARK(BM_CanvasDrawList)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_CanvasRaycast(benchmark::State& state) {
  BusyCanvas ui(static_cast<int>(state.range(0)));
  // Panels 800 wide around the middle of a 1080 wide screen leave a margin of 140 at the left, so
  // x = 10 lands beside them.
  for (auto _ : state) benchmark::DoNotOptimize(ui.canvas->Raycast({10, 10}));  // a miss: all
}
BENCHMARK(BM_CanvasRaycast)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
