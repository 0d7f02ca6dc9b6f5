// One frame of the client drawn into a 1280x720 window, both ways a window can
// be drawn: the software frame uploaded into a streaming texture (what the
// window does), and the frame's list drawn by SDL's renderer. For the Begin
// scene, for a chapter-1 level while its program runs (its world and the
// coding window drawn), and for a busy window (a full screen of pictures,
// tints, masks and text whose panels move every frame, so that every frame is
// drawn in full): the whole frame (events, the engine's frame, drawing,
// present) and the drawing alone (for the busy window, with the list built
// after each move). The client's budget at 45 frames a second is 22.2 ms.
//
// Needs an X display: DISPLAY, or a private Xvfb the benchmark starts.
//
// The busy window drawn by the software renderer and uploaded, before and after
// the renderer drew in bands on several threads (one interleaved run, three
// rounds, the machine loaded far past its 15 cores; medians, wall and the main
// thread's CPU): whole frame 17.9 -> 16.1 ms (5.6 -> 2.4 ms CPU), drawing alone
// 17.4 -> 16.1 ms (5.6 -> 2.6 ms CPU); the rest of the wall time is the upload
// and the display's own drawing.
// After the renderer's rows, spans and corners were made cheaper (one
// interleaved run, three rounds, load 21-25 on the 15 cores; medians): whole
// frame 14.2 -> 14.2 ms (2.60 -> 2.58 ms CPU), drawing alone 15.2 -> 13.1 ms
// (2.63 -> 2.10 ms CPU), inside the 22.2 ms budget; the upload and the display
// are most of it.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../../tests/support/VirtualDisplay.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/Texture2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/SceneBehaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/scene/Engine.h"
#include "engine/testing/TestHost.h"
#include "engine/window/ListRenderer.h"
#include "engine/window/Window.h"
#include "engine/window/WindowRenderer.h"
#include "engine/window/WindowSession.h"
#include "puzzle/run/LevelRunner.h"

namespace engine {
namespace {

enum Way { kUpload = 0, kSdlList = 1 };

bool DisplayReady(benchmark::State& state) {
  if (!std::getenv("DISPLAY") && !mirvex::test::VirtualDisplay::Get().ready()) {
    state.SkipWithError(mirvex::test::VirtualDisplay::Get().reason().c_str());
    return false;
  }
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}

std::shared_ptr<Window> OpenWindow() {
  WindowOptions wo;
  wo.width = 1280;
  wo.height = 720;
  wo.vsync = false;  // the drawing's own time, not the display's refresh
  return std::make_shared<Window>(wo);
}

// A session on the current engine drawing the chosen way.
std::unique_ptr<WindowSession> Session(const std::shared_ptr<Window>& window, Way way) {
  WindowSessionOptions so;
  so.fixedStep = true;
  so.pace = false;
  so.sound = false;
  auto session = std::make_unique<WindowSession>(Engine::Get(), window, so);
  if (way == kSdlList) Graphics::SetRenderer(std::make_unique<ListRenderer>(window));
  return session;
}

void Measure(benchmark::State& state, WindowSession& session, bool drawOnly) {
  state.counters["quads"] = static_cast<double>(Graphics::BuildDrawList().QuadCount());
  if (drawOnly) {
    const DrawList list = Graphics::BuildDrawList();
    for (auto _ : state) Graphics::renderer().Render(list);
  } else {
    for (auto _ : state) session.Frame();
  }
}

// Moves the busy window's panels a pixel to and fro and turns their tint, every frame.
class PanelShaker : public SceneBehaviour {
 public:
  void OnFrame() override { Shake(); }
  void Shake() {
    step_ = 1 - step_;
    for (RectTransform* panel : panels) {
      Vec2 p = panel->anchoredPosition();
      p.x += step_ ? 1.0f : -1.0f;
      panel->set_anchoredPosition(p);
    }
    for (Image* cell : cells) {
      Color c = cell->color();
      c.g = step_ ? 0.8f : 0.75f;
      cell->set_color(c);
    }
  }
  std::vector<RectTransform*> panels;
  std::vector<Image*> cells;

 private:
  int step_ = 0;
};

void BM_BeginScene(benchmark::State& state) {
  if (!DisplayReady(state)) return;
  const auto way = static_cast<Way>(state.range(0));
  const bool drawOnly = state.range(1) != 0;
  auto window = OpenWindow();
  TestHostOptions o;
  o.screenWidth = 1280;
  o.screenHeight = 720;
  TestHost host(o);
  auto session = Session(window, way);
  host.LoadScene("Begin");
  session->Run(5);
  Measure(state, *session, drawOnly);
  state.SetLabel(std::string(way == kUpload ? "upload" : "sdl-list") + (drawOnly ? ", drawing" : ", whole frame") +
                 ", " + window->rendererName());
}
BENCHMARK(BM_BeginScene)->ArgsProduct({{kUpload, kSdlList}, {0, 1}})->Unit(benchmark::kMillisecond);

// 12 masked panels of 16 tinted, half-transparent pictures and a line of text
// each, over a full-screen background picture.
void BM_BusyWindow(benchmark::State& state) {
  if (!DisplayReady(state)) return;
  const auto way = static_cast<Way>(state.range(0));
  const bool drawOnly = state.range(1) != 0;
  auto window = OpenWindow();
  TestHostOptions o;
  o.screenWidth = 1280;
  o.screenHeight = 720;
  TestHost host(o);
  auto session = Session(window, way);
  auto picture = std::make_unique<Texture2D>(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) picture->SetPixel(x, y, Color(x / 63.0f, y / 63.0f, 0.5f, (x + y) % 7 ? 1.0f : 0.4f));
  auto sprite = Sprite::CreateOwning(std::move(picture));
  SceneObject::Create("Main Camera").AddComponent<Camera>().set_orthographic(true);
  SceneObject& canvas = SceneObject::Create("Canvas");
  canvas.AddComponent<RectTransform>();
  canvas.AddComponent<Canvas>();
  canvas.AddComponent<CanvasScaler>();
  auto rect = [](const std::string& name, Transform& parent, Vec2 pos, Vec2 size) -> SceneObject& {
    SceneObject& r = SceneObject::Create(name, &parent);
    r.AddComponent<RectTransform>().SetAll({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    return r;
  };
  rect("background", canvas.transform(), {0, 0}, {1334, 750}).AddComponent<Image>().set_sprite(sprite.get());
  auto& shaker = canvas.AddComponent<PanelShaker>();
  for (int p = 0; p < 12; ++p) {
    SceneObject& panel = rect("panel", canvas.transform(), {(p % 4) * 320.0f - 480, (p / 4) * 240.0f - 240}, {300, 220});
    shaker.panels.push_back(dynamic_cast<RectTransform*>(&panel.transform()));
    panel.AddComponent<Image>().set_color(Color(0.2f, 0.3f, 0.6f, 0.8f));
    panel.AddComponent<Mask>();
    for (int c = 0; c < 16; ++c) {
      auto& img = rect("cell", panel.transform(), {(c % 4) * 80.0f - 120, (c / 4) * 50.0f - 60}, {90, 60}).AddComponent<Image>();
      img.set_sprite(sprite.get());
      img.set_color(Color(1, 0.8f, 0.6f, 0.7f));
      shaker.cells.push_back(&img);
    }
    auto& text = rect("label", panel.transform(), {0, 90}, {280, 40}).AddComponent<Text>();
    text.set_fontSize(26);
    text.set_text("第" + std::to_string(p + 1) + "关 Level " + std::to_string(p + 1));
  }
  session->Run(3);
  state.counters["quads"] = static_cast<double>(Graphics::BuildDrawList().QuadCount());
  if (drawOnly) {
    shaker.set_enabled(false);
    for (auto _ : state) {
      shaker.Shake();
      Graphics::renderer().Render(Graphics::BuildDrawList());
    }
  } else {
    for (auto _ : state) session->Frame();
  }
  state.SetLabel(std::string(way == kUpload ? "upload" : "sdl-list") + (drawOnly ? ", drawing" : ", whole frame") +
                 ", " + window->rendererName());
}
BENCHMARK(BM_BusyWindow)->ArgsProduct({{kUpload, kSdlList}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_ChapterOneLevel(benchmark::State& state) {
  if (!DisplayReady(state)) return;
  const auto way = static_cast<Way>(state.range(0));
  const bool drawOnly = state.range(1) != 0;
  auto window = OpenWindow();
  std::string renderer = window->rendererName();
  Client::Game::LevelRunOptions options;
  options.map = "Kelmarks/LevelMap/1/Level/map3";
  options.program = std::string(MIRVEX_PROGRAMS_DIR) + "/map3.solution.json";
  bool measured = false;
  // A few frames into the run, the actors on their way: measured there.
  options.onFrame = [&](int frame) {
    if (frame != 30 || measured) return;
    measured = true;
    auto session = Session(window, way);
    session->Run(2);
    Measure(state, *session, drawOnly);
  };
  const auto result = Client::Game::RunLevel(options);
  if (!result.ok || !measured) {
    state.SkipWithError(("the level did not run: " + result.error).c_str());
    return;
  }
  state.SetLabel(std::string(way == kUpload ? "upload" : "sdl-list") + (drawOnly ? ", drawing" : ", whole frame") +
                 ", " + renderer);
}
BENCHMARK(BM_ChapterOneLevel)->ArgsProduct({{kUpload, kSdlList}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
