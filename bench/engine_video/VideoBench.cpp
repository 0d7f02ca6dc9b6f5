// What a playing 1280x720 video costs the main thread each frame: the player
// takes the picture due (decoded and converted on the stream's own thread),
// hands it to its texture, and the frame is drawn with the picture filling the
// screen. The frames are paced at the video's own rate (30 a second, the wait
// not timed), so the decoder keeps up as it would on screen. Headless (the
// software renderer draws the screen) and in a window on an X display (the
// frame uploaded to the window), and the player's part alone (the screen not
// drawn). The budget of a 22 ms frame is a quarter: 5.5 ms. Counter
// "pictures": the share of frames that showed a new picture (1 when the
// decoder keeps up).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "../../tests/support/VirtualDisplay.h"
#include "engine/kits/MediaPlayer.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestHost.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/FfmpegVideo.h"
#include "engine/window/Window.h"
#include "engine/window/WindowSession.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 30.0;

// A full-screen picture showing a playing video; null when the sample cannot play.
MediaPlayer* PlayingScreen(TestHost& host) {
  video::FfmpegVideoOptions options;  // paced, as in a window: the decoder runs ahead on its own
  VideoDecoder::Install(std::make_shared<video::FfmpegVideoDecoder>(options));
  SceneObject::Create("Main Camera").AddComponent<Camera>().set_orthographic(true);
  SceneObject& canvas = SceneObject::Create("Canvas");
  canvas.AddComponent<RectTransform>();
  canvas.AddComponent<Canvas>();
  canvas.AddComponent<CanvasScaler>();
  SceneObject& picture = SceneObject::Create("Video", &canvas.transform());
  picture.AddComponent<RectTransform>().SetAll({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  picture.AddComponent<RawImage>();
  auto& player = canvas.AddComponent<MediaPlayer>();
  picture.AddComponent<MediaDisplay>().player = Ref<MediaPlayer>(&player);
  player.Control()->SetLooping(true);
  if (!player.OpenMedia(MediaPathType::AbsolutePathOrURL, MIRVEX_VIDEO_SAMPLE, true)) return nullptr;
  for (int i = 0; i < 200 && !player.texture(); ++i) {
    host.Step(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return player.texture() ? &player : nullptr;
}

template <class Frame>
void Measure(benchmark::State& state, MediaPlayer& player, Frame frame) {
  const int64_t shownBefore = player.picturesShown();
  auto next = std::chrono::steady_clock::now();
  for (auto _ : state) {
    frame();
    state.PauseTiming();
    next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(kFrame));
    std::this_thread::sleep_until(next);
    state.ResumeTiming();
  }
  state.counters["pictures"] =
      static_cast<double>(player.picturesShown() - shownBefore) / static_cast<double>(state.iterations());
}

bool SampleReady(benchmark::State& state) {
  if (std::filesystem::exists(MIRVEX_VIDEO_SAMPLE)) return true;
  state.SkipWithError("no benchmark sample (made at build time by ffmpeg)");
  return false;
}

void BM_VideoHeadless(benchmark::State& state) {
  if (!SampleReady(state)) return;
  TestHostOptions o;
  o.screenWidth = 1280;
  o.screenHeight = 720;
  o.frameStep = kFrame;
  TestHost host(o);
  MediaPlayer* player = PlayingScreen(host);
  if (!player) {
    state.SkipWithError("the sample does not play");
    return;
  }
  Measure(state, *player, [&] {
    host.Step(1);
    Graphics::RefreshScreen();
  });
}
BENCHMARK(BM_VideoHeadless)->Unit(benchmark::kMillisecond)->Iterations(240);

// The player's own part of the frame: the engine's frame with the picture
// taken and handed to the texture, the screen not drawn.
void BM_VideoPlayerStep(benchmark::State& state) {
  if (!SampleReady(state)) return;
  TestHostOptions o;
  o.screenWidth = 1280;
  o.screenHeight = 720;
  o.frameStep = kFrame;
  TestHost host(o);
  MediaPlayer* player = PlayingScreen(host);
  if (!player) {
    state.SkipWithError("the sample does not play");
    return;
  }
  Measure(state, *player, [&] { host.Step(1); });
}
BENCHMARK(BM_VideoPlayerStep)->Unit(benchmark::kMillisecond)->Iterations(240);

void BM_VideoWindow(benchmark::State& state) {
  if (!SampleReady(state)) return;
  if (!std::getenv("DISPLAY") && !mirvex::test::VirtualDisplay::Get().ready()) {
    state.SkipWithError(mirvex::test::VirtualDisplay::Get().reason().c_str());
    return;
  }
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  WindowOptions wo;
  wo.width = 1280;
  wo.height = 720;
  wo.vsync = false;
  auto window = std::make_shared<Window>(wo);
  TestHostOptions o;
  o.screenWidth = 1280;
  o.screenHeight = 720;
  o.frameStep = kFrame;
  TestHost host(o);
  WindowSessionOptions so;
  so.fixedStep = true;
  so.pace = false;
  so.sound = false;
  WindowSession session(Engine::Get(), window, so);
  MediaPlayer* player = PlayingScreen(host);
  if (!player) {
    state.SkipWithError("the sample does not play");
    return;
  }
  Measure(state, *player, [&] { session.Frame(); });
  state.SetLabel(window->rendererName());
}
BENCHMARK(BM_VideoWindow)->Unit(benchmark::kMillisecond)->Iterations(240);

}  // namespace
}  // namespace engine
