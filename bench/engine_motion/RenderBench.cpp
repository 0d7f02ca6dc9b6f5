// FlatRenderer frame time: a 1280 x 720 canvas of 300 images, 100 texts and
// three nested masks, drawn
//   - whole (every pixel drawn again, as every frame was drawn before the
//     renderer kept unchanged pixels),
//   - with one image moving each frame (only the changed area is drawn),
//   - unchanged (nothing to draw),
// and the draw list's build.
//
// Measured on the shared 15-core build machine under load, one core, Release
// (CPU time per frame; the draw list's build, about 1.1 ms, is inside each):
//   before, every frame drawn whole:            24 ms whole, 29 ms moving, 29 ms unchanged
//   after, unchanged pixels kept:               22 ms whole,  2.1 ms moving, 1.0 ms unchanged
// A whole frame (a new screen size, or every quad changed) still costs about
// 22 ms: its 300 overlapping 100 x 100 pictures cover the screen about four times.
// With spans drawn eight pixels at a time, quads hidden under later opaque ones
// left out tile by tile and group alpha passed down the tree (one interleaved
// run, the machine loaded far past its cores, medians of CPU time):
//   before: 17.8-25.7 ms whole, 1.6-1.8 ms moving, 1.2-1.3 ms unchanged, list 1.11-1.13 ms
//   after:   5.8-7.4 ms whole,  1.0-1.6 ms moving, 0.8-1.3 ms unchanged, list 0.75-0.84 ms
// (3.9 ms whole on a quieter moment); instructions of a whole frame 112.9M before, 33.6M after.
// Texel columns found once a quad, pictures at their own size drawn from their
// rows, enlarged rows kept and put in place eight at a time, spans ended
// without copies, the list's corners taken side by side, and the screen drawn
// in bands on up to four threads (one interleaved run, five rounds, the machine
// loaded far past its 15 cores by other builds; medians, minimums in brackets;
// the whole frame's pixels hash the same before and after):
//   before:              whole 7.05 (5.08) ms wall, 6.45 (4.94) ms CPU; list 0.82 (0.68) ms
//   after, one thread:   whole 5.67 (3.08) ms wall, 5.43 (3.01) ms CPU; list 0.54 (0.50) ms
//   after, four threads: whole 5.04 (3.83) ms wall, 1.99 (1.18) ms CPU of the drawing thread
//   moving 0.94 -> 0.82 ms, unchanged 0.94 -> 0.79 ms (wall)
// With the processor this loaded the helpers wait for a core, so four threads
// gain little in wall time here; the drawing thread's own time shows the share they take.
// Unturned quads' rows drawn with every choice made once and a batch of rows
// at a time, spans at a picture's own size found inside edge-clamped columns,
// opaque pictures copied or blended at one coverage, the corners taken four
// lanes at a time, glyphs found by font once a text, columns found eight at a
// time, a division by 255 in two steps (one interleaved run, five rounds of
// three repetitions, load 20-21 on the 15 cores; medians of the rounds'
// medians, ranges in brackets; the pixels hash the same):
//   instructions of a whole frame: one thread 29.36M -> 15.07M, four threads 32.39M -> 16.70M (callgrind)
//   one thread:   whole 3.24 (3.15-5.28) -> 1.70 (1.62-2.74) ms wall
//   four threads: whole 3.17 (3.04-3.88) -> 2.47 (1.97-2.64) ms wall, 1.74 -> 1.20 ms CPU of the drawing thread
//   list 579 (425-672) -> 273 (260-399) us, moving 0.78 -> 0.45 ms, unchanged 0.55 -> 0.30 ms
// Here the four threads are slower than one: a helper that loses its core in
// the middle of a band keeps the frame waiting (the caller's wait at the end
// was 45 us at the median and 4 ms at the 90th percentile of rounds).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/Texture2D.h"
#include "engine/render/Camera.h"
#include "engine/render/FlatRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestHost.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

TestHostOptions Screen1280() {
  TestHostOptions o;
  o.screenWidth = 1280;
  o.screenHeight = 720;
  return o;
}

struct CanvasScene {
  TestHost host{Screen1280()};
  Texture2D texture{64, 64, Color(0.8f, 0.6f, 0.2f, 1)};
  std::unique_ptr<Sprite> sprite = Sprite::Create(texture, {0, 0, 64, 64}, {0.5f, 0.5f});
  RectTransform* moving = nullptr;

  static RectTransform& Rect(Transform& parent, Vec2 pos, Vec2 size) {
    SceneObject& o = SceneObject::Create("r", &parent);
    auto& rt = o.AddComponent<RectTransform>();
    rt.SetAll({0, 0}, {0, 0}, {0, 0}, pos, size);
    return rt;
  }

  CanvasScene() {
    SceneObject& cam = SceneObject::Create("Main Camera");
    cam.set_tag("MainCamera");
    cam.transform().set_position({0, 0, -10});
    Camera& camera = cam.AddComponent<Camera>();
    SceneObject& root = SceneObject::Create("Canvas");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().set_worldCamera(&camera);
    // Three nested masks, each holding a third of the pictures.
    RectTransform& m1 = Rect(root.transform(), {40, 30}, {1200, 660});
    m1.sceneObject().AddComponent<Image>();
    m1.sceneObject().AddComponent<Mask>().set_showMaskGraphic(false);
    RectTransform& m2 = Rect(m1, {60, 40}, {1000, 560});
    m2.sceneObject().AddComponent<Image>();
    m2.sceneObject().AddComponent<Mask>();
    RectTransform& m3 = Rect(m2, {100, 60}, {700, 420});
    m3.sceneObject().AddComponent<Image>().set_color(Color(0.2f, 0.3f, 0.4f, 1));
    m3.sceneObject().AddComponent<Mask>();
    Transform* parents[3] = {&root.transform(), &m2, &m3};
    for (int i = 0; i < 300; ++i) {
      RectTransform& rt = Rect(*parents[i % 3], {static_cast<float>((i * 37) % 1180), static_cast<float>((i * 53) % 620)},
                               {100, 100});
      auto& img = rt.sceneObject().AddComponent<Image>();
      if (i % 2 == 0) img.set_sprite(sprite.get());
      img.set_color(Color(1, 1, 1, i % 3 == 0 ? 0.5f : 1.0f));
      if (i == 150) moving = &rt;
    }
    for (int i = 0; i < 100; ++i) {
      RectTransform& rt = Rect(root.transform(), {static_cast<float>((i * 71) % 1060), static_cast<float>((i * 29) % 680)},
                               {220, 40});
      auto& t = rt.sceneObject().AddComponent<Text>();
      t.set_fontSize(24);
      t.set_text("第" + std::to_string(i) + "关 Level");
    }
    host.Step();  // layout, glyph cache warm
    Graphics::RenderNow();
  }
  FlatRenderer& renderer() { return dynamic_cast<FlatRenderer&>(Graphics::renderer()); }
};

// A hash of the screen's pixels (FNV-1a), to see that a faster renderer draws the very same frame.
std::string PixelHash(const std::vector<uint8_t>& rgba) {
  uint64_t h = 1469598103934665603ull;
  for (uint8_t b : rgba) h = (h ^ b) * 1099511628211ull;
  char text[24];
  std::snprintf(text, sizeof text, "pixels %016llx", static_cast<unsigned long long>(h));
  return text;
}

// Drawn by one thread, and in bands by two and by four (the time is the wall clock's).
void BM_FlatRendererCanvasFrame(benchmark::State& state) {
  CanvasScene scene;
  scene.renderer().set_reuseUnchanged(false);
  scene.renderer().set_drawThreads(static_cast<int>(state.range(0)));
  for (auto _ : state) Graphics::RenderNow();
  state.counters["quads"] = static_cast<double>(Graphics::BuildDrawList().QuadCount());
  state.SetLabel(PixelHash(scene.renderer().screenPixels()));
}
BENCHMARK(BM_FlatRendererCanvasFrame)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_FlatRendererCanvasFrameMovingImage(benchmark::State& state) {
  CanvasScene scene;
  float x = 0;
  for (auto _ : state) {
    x = x > 600 ? 0 : x + 3;
    scene.moving->set_anchoredPosition({x, 200});
    Graphics::RenderNow();
  }
}
BENCHMARK(BM_FlatRendererCanvasFrameMovingImage)->Unit(benchmark::kMillisecond);

void BM_FlatRendererCanvasFrameUnchanged(benchmark::State& state) {
  CanvasScene scene;
  for (auto _ : state) Graphics::RenderNow();
}
BENCHMARK(BM_FlatRendererCanvasFrameUnchanged)->Unit(benchmark::kMillisecond);

void BM_DrawListBuild(benchmark::State& state) {
  CanvasScene scene;
  for (auto _ : state) benchmark::DoNotOptimize(Graphics::BuildDrawList());
}
BENCHMARK(BM_DrawListBuild)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
