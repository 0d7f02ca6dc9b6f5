#pragma once
// A client test in a real window on the private X server with the desktop
// kits (WebKitGTK pages, the file chooser): the window's renderer and input on
// a host's engine, frames run through the window, and a person's mouse clicks
// and typing pushed into SDL's queue. The file chooser is a program of the
// test's (the chooser setting): it notes its arguments and prints the answer
// the test gave (none: the chooser is cancelled).
//
//   if (!mirvex::test::VirtualDisplay::Get().ready()) GTEST_SKIP() << ...;
//   desk = std::make_unique<DesktopWindow>(host().engine(), folder);
//   desk->Click(host().ScreenPointOf("UIWindowRoot/..."));
//
// Link the test with `engine_gtk engine_window SDL2::SDL2`.

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "engine/gtk/DesktopKits.h"
#include "engine/gtk/GtkFileDialog.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtil.h"
#include "engine/window/Window.h"
#include "engine/window/WindowSession.h"

namespace mirvex::test {

class DesktopWindow {
 public:
  static constexpr int kWidth = 1280, kHeight = 720;

  // `folder`: the web views' data folder and the chooser's files.
  DesktopWindow(engine::Engine& engine, std::filesystem::path folder, bool webViews = true)
      : folder_(std::move(folder)) {
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::filesystem::create_directories(folder_);
    const std::filesystem::path program = folder_ / "chooser.sh";
    const std::string calls = (folder_ / "calls").string(), answer = (folder_ / "answer").string();
    std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s|' \"$a\"; done >> '" << calls
                           << "'\necho >> '" << calls << "'\n[ -s '" << answer << "' ] || exit 1\ncat '" << answer
                           << "'\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    setenv(engine::gtk::GtkFileDialog::kChooserSetting, program.c_str(), 1);

    engine::WindowOptions wo;
    wo.width = kWidth;
    wo.height = kHeight;
    window_ = std::make_shared<engine::Window>(wo);
    engine::WindowSessionOptions so;
    so.fixedStep = true;
    so.pace = false;
    so.sound = false;
    session_ = std::make_unique<engine::WindowSession>(engine, window_, so);
    // The X server's own events of the new window go before the test's.
    SDL_WarpMouseGlobal(1910, 1070);
    for (int i = 0; i < 30; ++i) {
      SDL_Delay(10);
      SDL_PumpEvents();
      SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    engine::gtk::DesktopKitsOptions options;
    options.webViews = webViews;
    options.web.dataFolder = (folder_ / "webview").string();
    kits_ = std::make_unique<engine::gtk::DesktopKits>(engine, session_->input(), std::move(options));
  }
  ~DesktopWindow() {
    unsetenv(engine::gtk::GtkFileDialog::kChooserSetting);
    kits_.reset();
    session_.reset();
  }

  engine::gtk::GtkWebViewKit* web() { return kits_->webViews(); }
  engine::Window& window() { return *window_; }
  engine::WindowSession& session() { return *session_; }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) session_->Frame();
  }
  // Frames (the pages and the peer answer in real time) until pred holds.
  bool Until(const std::function<bool()>& pred, double seconds = 60) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      session_->Frame();
      if (pred()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return pred();
  }
  void Wait(double seconds) { Until([] { return false; }, seconds); }

  // A left click at a screen point (origin at the lower left).
  void Click(engine::Vec2 at) {
    Push(SDL_MOUSEMOTION, at);
    Push(SDL_MOUSEBUTTONDOWN, at);
    Frames(2);
    Push(SDL_MOUSEBUTTONUP, at);
    Frames(2);
  }
  // A click at the centre of a UI object.
  bool Click(engine::Transform* t) {
    auto* rt = dynamic_cast<engine::RectTransform*>(t);
    if (!rt || !t->sceneObject().activeInHierarchy()) return false;
    Click(engine::RectUtil::CenterOnScreen(*rt));
    return true;
  }
  // Typed text, as a keyboard's or an input method's.
  void Type(const std::string& utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = window_->id();
    SDL_strlcpy(e.text.text, utf8.c_str(), sizeof e.text.text);
    SDL_PushEvent(&e);
    Frames(2);
  }

  // The screen point of the centre of the element with that id on the shown page of the view.
  std::optional<engine::Vec2> OnPage(const std::string& view, const std::string& id,
                                     const std::function<std::string(const std::string&)>& evaluate) {
    const std::string answer = evaluate("(function(){var e=document.getElementById('" + id +
                                        "');if(!e)return '';var r=e.getBoundingClientRect();"
                                        "return (r.left+r.width/2)+','+(r.top+r.height/2);})()");
    if (answer.empty() || answer.find(',') == std::string::npos) return std::nullopt;
    const float x = std::stof(answer), y = std::stof(answer.substr(answer.find(',') + 1));
    const engine::Rect r = web()->ScreenRect(view);
    return engine::Vec2(r.x + x, r.y + r.height - y);
  }
  bool Shown(const std::string& view) {
    for (const std::string& v : web()->ShownViews())
      if (v == view) return true;
    return false;
  }

  // The chooser's next answer (an empty text cancels) and the arguments it was run with, one run a line.
  void AnswerChooser(const std::string& path) { std::ofstream(folder_ / "answer") << path; }
  std::string ChooserCalls() {
    std::ifstream in(folder_ / "calls");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  void Push(Uint32 type, engine::Vec2 at) {
    SDL_Event e{};
    e.type = type;
    const int x = static_cast<int>(at.x), y = kHeight - 1 - static_cast<int>(at.y);
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = window_->id();
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.windowID = window_->id();
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = x;
      e.button.y = y;
    }
    SDL_PushEvent(&e);
  }

  std::filesystem::path folder_;
  std::shared_ptr<engine::Window> window_;
  std::unique_ptr<engine::WindowSession> session_;
  std::unique_ptr<engine::gtk::DesktopKits> kits_;
};

}  // namespace mirvex::test
