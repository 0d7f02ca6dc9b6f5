#pragma once
// A headless host whose renderer, input and (optionally) sound are a real
// window's, on the tests' private X server, and helpers that push SDL events
// into the window's queue as a person's mouse, touch screen and keyboard would.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "../../support/VirtualDisplay.h"
#include "engine/testing/TestHost.h"
#include "engine/window/Window.h"
#include "engine/window/WindowSession.h"

namespace engine::test {

class WindowTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 640, kHeight = 360;

  void SetUp() override {
    auto& display = mirvex::test::VirtualDisplay::Get();
    if (!display.ready()) GTEST_SKIP() << display.reason();
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    TestHostOptions options;
    options.screenWidth = kWidth;
    options.screenHeight = kHeight;
    host_ = std::make_unique<TestHost>(options);
    WindowOptions wo;
    wo.width = kWidth;
    wo.height = kHeight;
    window_ = std::make_shared<Window>(wo);
    WindowSessionOptions so;
    so.fixedStep = true;
    so.pace = false;
    so.sound = false;
    session_ = std::make_unique<WindowSession>(host_->engine(), window_, so);
    Settle();
  }

  // The X server's own events of the new window (focus, the pointer entering)
  // come in over a while: the pointer is moved off the window, and the events
  // are dropped once none has come for a moment.
  static void Settle() {
    SDL_WarpMouseGlobal(1910, 1070);
    int quiet = 0;
    for (int i = 0; i < 200 && quiet < 5; ++i) {
      SDL_Delay(10);
      SDL_PumpEvents();
      quiet = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0 ? 0 : quiet + 1;
      SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
  }

  void TearDown() override {
    session_.reset();
    host_.reset();
    window_.reset();
  }

  // Runs frames through the window (events read first).
  void Frames(int n) {
    for (int i = 0; i < n; ++i) session_->Frame();
  }

  // Window coordinates (points, top-left origin) of a screen point.
  static int WinX(Vec2 p) { return static_cast<int>(p.x); }
  static int WinY(Vec2 p) { return kHeight - 1 - static_cast<int>(p.y); }

  uint32_t id() const { return window_->id(); }

 public:
  void PushButton(bool down, Vec2 at, uint8_t button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = id();
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = WinX(at);
    e.button.y = WinY(at);
    SDL_PushEvent(&e);
  }
  void PushMotion(Vec2 at) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = id();
    e.motion.x = WinX(at);
    e.motion.y = WinY(at);
    SDL_PushEvent(&e);
  }
  void PushWheel(float x, float y) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = id();
    e.wheel.preciseX = x;
    e.wheel.preciseY = y;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&e);
  }
  void PushKey(bool down, SDL_Keycode key) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = id();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
  }
  void PushText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = id();
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    SDL_PushEvent(&e);
  }
  void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.windowID = id();
    SDL_PushEvent(&e);
  }
  void PushWindow(Uint8 event, int a = 0, int b = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = id();
    e.window.event = event;
    e.window.data1 = a;
    e.window.data2 = b;
    SDL_PushEvent(&e);
  }

 protected:
  std::unique_ptr<TestHost> host_;
  std::shared_ptr<Window> window_;
  std::unique_ptr<WindowSession> session_;
};

}  // namespace engine::test
