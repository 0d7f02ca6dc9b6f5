// FlatRenderer frame time: a 1334 x 750 canvas of 300 images and 100 texts.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/Texture2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestHost.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

struct CanvasScene {
  TestHost host;
  Texture2D texture{64, 64, Color(0.8f, 0.6f, 0.2f, 1)};
  std::unique_ptr<Sprite> sprite = Sprite::Create(texture, {0, 0, 64, 64}, {0.5f, 0.5f});

  CanvasScene() {
    SceneObject& cam = SceneObject::Create("Main Camera");
    cam.set_tag("MainCamera");
    cam.transform().set_position({0, 0, -10});
    Camera& camera = cam.AddComponent<Camera>();
    SceneObject& root = SceneObject::Create("Canvas");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().set_worldCamera(&camera);
    for (int i = 0; i < 300; ++i) {
      SceneObject& o = SceneObject::Create("img", &root.transform());
      o.AddComponent<RectTransform>().SetAll({0, 0}, {0, 0}, {0, 0},
                                             {static_cast<float>((i * 37) % 1234), static_cast<float>((i * 53) % 650)},
                                             {100, 100});
      auto& img = o.AddComponent<Image>();
      if (i % 2 == 0) img.set_sprite(sprite.get());
      img.set_color(Color(1, 1, 1, i % 3 == 0 ? 0.5f : 1.0f));
    }
    for (int i = 0; i < 100; ++i) {
      SceneObject& o = SceneObject::Create("label", &root.transform());
      o.AddComponent<RectTransform>().SetAll({0, 0}, {0, 0}, {0, 0},
                                             {static_cast<float>((i * 71) % 1100), static_cast<float>((i * 29) % 700)},
                                             {220, 40});
      auto& t = o.AddComponent<Text>();
      t.set_fontSize(24);
      t.set_text("第" + std::to_string(i) + "关 Level");
    }
    host.Step();  // layout, glyph cache warm
  }
};

void BM_FlatRendererCanvasFrame(benchmark::State& state) {
  CanvasScene scene;
  for (auto _ : state) Graphics::RenderNow();
  state.counters["quads"] = static_cast<double>(Graphics::BuildDrawList().QuadCount());
}
BENCHMARK(BM_FlatRendererCanvasFrame)->Unit(benchmark::kMillisecond);

void BM_DrawListBuild(benchmark::State& state) {
  CanvasScene scene;
  for (auto _ : state) benchmark::DoNotOptimize(Graphics::BuildDrawList());
}
BENCHMARK(BM_DrawListBuild)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
