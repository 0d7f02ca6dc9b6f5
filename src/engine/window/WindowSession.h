#pragma once
// The client in a window: puts a window's renderer, input and sound in place
// of the headless ones on the current engine, and runs its frames.
//
// Each frame: the window's events are read (close: the application's quit,
// once; resize: the screen size, which the canvases follow on their next
// layout; focus and minimise: the engine's focus and pause notifications),
// the engine's clock is stepped, the engine runs its frame (which draws into
// the window at its render stage), and the loop sleeps until the next frame
// is due at the client's target frame rate (Time::targetFrameRate, 60 when
// unset), or leaves the waiting to a vsync present at that rate.
//
// The engine's clock is a manual clock stepped by the time that really passed
// (capped by the engine as any frame), and its wall clock is the system's.
// With a fixed step, every frame advances the game by the clock's own step
// instead (the headless host's 1/45 s), and frames are paced at that rate:
// frame N shows what a headless run shows at frame N.

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/window/FramePacer.h"
#include "engine/window/WindowInput.h"

namespace engine {

class Engine;
class SystemClock;
class Window;
class WindowAudio;
class WindowRenderer;

struct WindowSessionOptions {
  bool fixedStep = false;
  bool sound = true;  // false: the virtual mixer stays
  bool pace = true;   // false: frames back to back (tests)
};

class WindowSession {
 public:
  WindowSession(Engine& engine, std::shared_ptr<Window> window, WindowSessionOptions options = {});
  ~WindowSession();
  WindowSession(const WindowSession&) = delete;
  WindowSession& operator=(const WindowSession&) = delete;

  // One frame: events, clock, the engine's frame, then the wait for the next one.
  void Frame();
  // Frames until the application quits, or `frames` of them (< 0: no limit).
  void Run(long frames = -1);

  Window& window() { return *window_; }
  WindowRenderer& renderer() { return *renderer_; }
  WindowInput& input() { return *input_; }
  // Null when the session keeps the virtual mixer.
  WindowAudio* audio() { return audio_; }
  // How many times the window's close reached the quit path.
  int closes() const { return closes_; }
  // The frame rate the session paces at now.
  static int TargetFrameRate();

  // Writes what the window shows as a PNG; false (logged) when it cannot.
  bool SaveWindowPixels(const std::filesystem::path& png);

 private:
  void StepClock();
  void Pace();

  Engine& engine_;
  std::shared_ptr<Window> window_;
  WindowSessionOptions options_;
  std::shared_ptr<WindowInput> input_;
  WindowRenderer* renderer_ = nullptr;  // owned by Graphics
  WindowAudio* audio_ = nullptr;        // owned by Audio
  int inputHook_ = 0;
  std::unique_ptr<SystemClock> system_;
  double lastFrame_ = 0;
  FramePacer pacer_{0};
  int closes_ = 0;
};

}  // namespace engine
