// Raycast and event dispatch per pointer move over a canvas of 2,000 graphics,
// a layout rebuild of 500 nested elements, and one frame of a recycling list
// of 10,000 cells of three sizes scrolled by a finger's step.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/RegisterTypes.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {

// Times three pieces of UI work, each on a scene built through Rect, which centres an element's
// anchors and pivot so that its position is an offset from the parent's centre. Every benchmark
// creates its own engine and shuts it down at the end, because the library may call the function
// several times while it looks for an iteration count. The timed loops call the code under test
// directly instead of running whole frames; RunFrame serves only as preparation.
SceneObject& Rect(const std::string& name, Transform* parent, Vec2 pos, Vec2 size) {
  SceneObject& o = SceneObject::Create(name, parent);
  o.AddComponent<RectTransform>().SetAll({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
  return o;
}

void BM_PointerMoveOver2000Graphics(benchmark::State& state) {
  Engine::Create();
  auto input = std::make_shared<ScriptedInput>();
  const int hook = Input::Install(Engine::Get(), input);
  SceneObject::Create("EventSystem").AddComponent<EventSystem>();
  SceneObject& canvas = SceneObject::Create("Canvas");
  canvas.AddComponent<RectTransform>();
  canvas.AddComponent<Canvas>();
  canvas.AddComponent<GraphicRaycaster>();
  // 40 panels of 50 cells, overlapping in a grid over the screen.
  for (int p = 0; p < 40; ++p) {
    // Panel 9 has p % 8 = 1 and p / 8 = 1, so its centre lies at (-375, -140). Its cells fill it
    // exactly: 10 columns of 14 make 140 and 5 rows of 26 make 130.
    SceneObject& panel = Rect("panel", &canvas.transform(), {(p % 8) * 150.0f - 525, (p / 8) * 140.0f - 280}, {140, 130});
    for (int c = 0; c < 50; ++c) Rect("cell", &panel.transform(), {(c % 10) * 14.0f - 63, (c / 10) * 26.0f - 52}, {14, 26}).AddComponent<Image>();
  }
  Engine::Get().RunFrame();
  input->TouchBegin(0, {100, 100});
  Engine::Get().RunFrame();
  float x = 100;
  for (auto _ : state) {
    // The finger moves 7 at a time and jumps back to 100 after the first value past 1200, so it
    // keeps crossing panels and gaps.
    x = x > 1200 ? 100 : x + 7;
    input->TouchMove(0, {x, 300});
    EventSystem::current()->Process();
    Input::Poll();
  }
  // The hook belongs to this engine, so it is removed while the engine still exists.
  Input::Uninstall(Engine::Get(), hook);
  Engine::Shutdown();
}
BENCHMARK(BM_PointerMoveOver2000Graphics);

void BM_LayoutRebuild500Nested(benchmark::State& state) {
  Engine::Create();
  SceneObject& root = Rect("root", nullptr, {0, 0}, {800, 600});
  root.AddComponent<VerticalLayoutGroup>();
  // 50 rows, each a horizontal group of 9 cells: 500 elements.
  for (int r = 0; r < 50; ++r) {
    SceneObject& row = Rect("row", &root.transform(), {}, {10, 10});
    row.AddComponent<HorizontalLayoutGroup>().set_spacing(2);
    for (int c = 0; c < 9; ++c) {
      auto& e = Rect("cell", &row.transform(), {}, {10, 10}).AddComponent<LayoutElement>();
      // Widths run from 20 to 28, so a row prefers 216 for its cells plus 8 gaps of 2, 232 in all.
      e.set_preferredWidth(20 + c);
      e.set_preferredHeight(10);
    }
  }
  auto& rt = static_cast<RectTransform&>(root.transform());
  for (auto _ : state) LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
  Engine::Shutdown();
}
BENCHMARK(BM_LayoutRebuild500Nested);

void BM_LoopListScrollOneFrame10000(benchmark::State& state) {
  Engine::Create();
  ui::RegisterTypes();
  SceneObject& canvas = SceneObject::Create("Canvas");
  canvas.AddComponent<RectTransform>();
  canvas.AddComponent<Canvas>();
  SceneObject& view = Rect("view", &canvas.transform(), {0, 0}, {400, 600});
  auto& scroll = view.AddComponent<ScrollRect>();
  scroll.set_horizontal(false);
  auto& list = view.AddComponent<LoopListView>();
  SceneObject& content = Rect("content", &view.transform(), {0, 0}, {400, 0});
  scroll.set_content(&static_cast<RectTransform&>(content.transform()));
  const float lengths[3] = {50, 80, 120};
  for (int t = 0; t < 3; ++t) {
    SceneObject& tmpl = Rect("ItemBlueprint" + std::to_string(t), &content.transform(), {0, 0}, {400, lengths[t]});
    tmpl.AddComponent<Image>();
  }
  // The name built here must match one of the three templates above: cell 4 takes ItemBlueprint1,
  // which is 80 high.
  list.InitListView(10000, [](LoopListView& l, int i) { return l.NewListViewItem("ItemBlueprint" + std::to_string(i % 3)); });
  Engine::Get().RunFrame();
  auto& crt = static_cast<RectTransform&>(content.transform());
  float step = 37;
  for (auto _ : state) {
    Vec2 p = crt.anchoredPosition();
    // The view is 600 high, so the offset may run from 0 to the content's height less 600. A step
    // that would leave this range is turned round before it is applied, and the list scrolls to
    // and fro without end.
    if (p.y + step > crt.rect().height - 600 || p.y + step < 0) step = -step;
    crt.set_anchoredPosition({p.x, p.y + step});
    list.UpdateListView();
  }
  Engine::Shutdown();
}
BENCHMARK(BM_LoopListScrollOneFrame10000);

}  // namespace
}  // namespace engine
