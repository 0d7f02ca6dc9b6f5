/*
 * Installs the window's input, renderer and optional sound in place of the engine-wide ones, then
 * drives frames: pump events, step the clock, run the engine, pace. The renderer and audio
 * pointers are borrowed, so the destructor first compares them with what is installed and leaves a
 * later replacement alone. The monotonic clock feeds both the frame step and the pacer.
 */
#include "engine/window/WindowSession.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/audio/IAudioBackend.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/FlatRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Clock.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Log.h"
#include "engine/scene/Time.h"
#include "engine/window/Window.h"
#include "engine/window/WindowAudio.h"
#include "engine/window/WindowRenderer.h"

namespace engine {

int WindowSession::TargetFrameRate() {
  // A target of zero or less falls back to 60, which also keeps Pace from dividing by zero.
  const int fps = Time::targetFrameRate();
  return fps > 0 ? fps : 60;
}

WindowSession::WindowSession(Engine& engine, std::shared_ptr<Window> window, WindowSessionOptions options)
    : engine_(engine), window_(std::move(window)), options_(options), system_(std::make_unique<SystemClock>()) {
  Screen::SetResolution(window_->pixelWidth(), window_->pixelHeight());

  WindowEventHandler handler;
  handler.onClose = [this] {
    // Only the first close asks to quit; later ones just raise the count.
    if (closes_++ == 0) Application::Quit(0);
  };
  handler.onResize = [](int w, int h) {
    // A zero or negative size is ignored, so the screen keeps its last usable one.
    if (w > 0 && h > 0) Screen::SetResolution(w, h);
  };
  handler.onFocus = [this](bool focused) { engine_.NotifyFocus(focused); };
  handler.onMinimise = [this](bool minimised) { engine_.NotifyPause(minimised); };
  input_ = std::make_shared<WindowInput>(window_, std::move(handler));
  // The headless host polls its source once a frame already: only the source changes then.
  if (Input::source())
    Input::SetSource(input_);
  else
    inputHook_ = Input::Install(engine_, input_);

  auto renderer = std::make_unique<WindowRenderer>(window_);
  // Taken before the move, which leaves the unique_ptr empty.
  renderer_ = renderer.get();
  Graphics::SetRenderer(std::move(renderer));
  if (options_.sound) {
    auto audio = std::make_unique<WindowAudio>();
    audio_ = audio.get();
    Audio::SetBackend(std::move(audio));
    Audio::EnsureUpdating();
  }

  // The device's zone from now on; the rule owns its clock, as it may outlive the session.
  if (ManualClock* clock = engine_.manualClock()) {
    auto system = std::make_shared<SystemClock>();
    clock->SetTimeZone([system](int64_t utc) { return system->UtcOffsetSeconds(utc); });
  }
  // Restarting the interval here keeps the set-up time above out of the first frame's step.
  lastFrame_ = system_->MonotonicSeconds();
  pacer_ = FramePacer(lastFrame_);
}

WindowSession::~WindowSession() {
  // The event handlers capture this session, so its input must not stay installed. The engine
  // reference is used only while an engine exists.
  if (inputHook_ && Engine::Exists())
    Input::Uninstall(engine_, inputHook_);
  else if (Input::source() == input_.get())
    Input::SetSource(nullptr);
  if (&Graphics::renderer() == renderer_) Graphics::SetRenderer(std::make_unique<FlatRenderer>());
  if (audio_ && &Audio::backend() == audio_) Audio::SetBackend(nullptr);
}

void WindowSession::StepClock() {
  ManualClock* clock = engine_.manualClock();
  const double now = system_->MonotonicSeconds();
  if (clock) {
    // A fixed step is the clock's own (the headless host's frame step).
    if (!options_.fixedStep) clock->set_frameStep(std::max(0.0, now - lastFrame_));
    clock->SetWallClock(system_->WallClockMillis());
  }
  lastFrame_ = now;
}

void WindowSession::Frame() {
  input_->Pump();
  StepClock();
  engine_.RunFrame();
  Pace();
}

void WindowSession::Pace() {
  if (!options_.pace) return;
  ManualClock* clock = engine_.manualClock();
  // A fixed step of 1/45 s gives a period of about 0.0222 s and an fps of 45.
  const double period = options_.fixedStep && clock && clock->frameStep() > 0 ? clock->frameStep() : 1.0 / TargetFrameRate();
  const int fps = static_cast<int>(std::lround(1.0 / period));
  // A vsync present at (about) the target rate already waits for the next frame.
  const int refresh = window_->refreshRate();
  // One frame of slack lets a display reported as 59 count for a target of 60; at 144 the sleep is
  // still needed.
  const bool presentWaits = window_->vsync() && refresh > 0 && std::abs(refresh - fps) <= 1;
  // Asked even when the sleep is skipped, so the pacer sees the time of each paced frame.
  const double wait = pacer_.Wait(system_->MonotonicSeconds(), period);
  if (!presentWaits && wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

void WindowSession::Run(long frames) {
  // Quit is tested before each frame, so a request made during one still lets it finish; a count
  // of 0 runs none.
  for (long n = 0; (frames < 0 || n < frames) && !engine_.quitRequested(); ++n) Frame();
}

bool WindowSession::SaveWindowPixels(const std::filesystem::path& png) {
  const std::vector<uint8_t> pixels = window_->ReadPixels();
  if (pixels.empty()) {
    Log::Error("screenshot: the window's pixels cannot be read");
    return false;
  }
  return WritePng(png, pixels, window_->pixelWidth(), window_->pixelHeight());
}

}  // namespace engine
