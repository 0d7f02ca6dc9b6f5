// The Mirvex client: the engine on the host with real HTTP, the shipped data
// folder and the per-user writable folder; headless unless --window is given.
//
//   mirvex [--window] [--size WxH] [--scene NAME] [--frames N] [--screenshot FILE] [--log] [--data DIR] [--persist DIR]
//
// loads the scene named by --scene (if any), runs N frames and prints one JSON
// line with the frame count, the scaled game time and the active scene.
// Headless, N is 90 by default. With --window the client runs in a desktop
// window (1280x720 unless --size says otherwise) until the window is closed,
// or for N frames when --frames is given: then each frame advances the game by
// the headless frame step (1/45 s), so frame N looks the same in both.
// --screenshot writes the last frame as a PNG (in a window: the window's own
// pixels).
//
//   mirvex level --map <resource path or file> --program <program file> [--speed 1|2] [--timeout <game seconds>] [--seed N]
//
// runs a child's program on a level headless and prints its result (puzzle/run/LevelRunner.h).

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "engine/device/Application.h"
#include "engine/device/Folders.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/testing/TestHost.h"
#include "engine/window/Window.h"
#include "engine/window/WindowSession.h"
#include "mapeditor/RegisterTypes.h"
#include "mapeditor/ui/RegisterPanelTypes.h"
#include "puzzle/run/LevelRunner.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: mirvex [--window] [--size WxH] [--scene NAME] [--frames N] [--screenshot FILE] [--log] "
               "[--data DIR] [--persist DIR]\n"
               "       mirvex level --map <map> --program <program file> [--screenshot FILE] ...\n");
}

// "1280x720" -> width and height, both above 0 and at most 16384.
bool ParseSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  char* end = nullptr;
  const long w = std::strtol(text.c_str(), &end, 10);
  if (end != text.c_str() + x) return false;
  const long h = std::strtol(text.c_str() + x + 1, &end, 10);
  if (*end || w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

std::string JsonEscape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

struct ClientArgs {
  std::string scene;
  long frames = -1;  // not given
  bool log = false;
  bool window = false;
  bool sized = false;
  int width = 1280, height = 720;
  std::string screenshot;
};

// 0: parsed; otherwise the exit status.
int ParseClientArgs(const std::vector<std::string>& args, ClientArgs& out) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--scene" && hasValue) {
      out.scene = args[++i];
    } else if (a == "--frames" && hasValue) {
      char* end = nullptr;
      out.frames = std::strtol(args[++i].c_str(), &end, 10);
      if (!end || *end || out.frames < 0 || args[i].empty()) {
        std::fprintf(stderr, "mirvex: --frames takes a whole number >= 0\n");
        return 2;
      }
    } else if (a == "--size" && hasValue) {
      if (!ParseSize(args[++i], out.width, out.height)) {
        std::fprintf(stderr, "mirvex: --size takes WIDTHxHEIGHT, such as 1280x720\n");
        return 2;
      }
      out.sized = true;
    } else if (a == "--screenshot" && hasValue) {
      out.screenshot = args[++i];
    } else if (a == "--window") {
      out.window = true;
    } else if (a == "--log") {
      out.log = true;
    } else if (a == "--help" || a == "-h") {
      Usage();
      return -1;
    } else {
      std::fprintf(stderr, "mirvex: unknown or incomplete argument '%s'\n", a.c_str());
      Usage();
      return 2;
    }
  }
  return 0;
}

int RunClient(const std::vector<std::string>& args) {
  ClientArgs ca;
  if (int status = ParseClientArgs(args, ca)) return status < 0 ? 0 : status;

  // The window first: it outlives the host, whose renderer draws into it.
  std::shared_ptr<engine::Window> window;
  if (ca.window) {
    try {
      engine::WindowOptions wo;
      wo.width = ca.width;
      wo.height = ca.height;
      window = std::make_shared<engine::Window>(wo);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "mirvex: %s\n", e.what());
      return 3;
    }
  }

  engine::TestHostOptions options;
  options.dataDir = engine::Folders::dataPath();
  options.persistentDir = engine::Folders::persistentDataPath();
  options.realHttp = true;
  options.echoLog = ca.log;
  options.developmentBuild = engine::Application::isDebugBuild();
  if (ca.sized) {
    options.screenWidth = ca.width;
    options.screenHeight = ca.height;
  }
  engine::TestHost host(std::move(options));
  engine::Application::set_quitHandler([](int) { engine::Engine::Get().Quit(); });
  engine::Engine& eng = host.engine();
  Client::MapEditor::RegisterTypes();
  Client::MapEditor::UI::RegisterTypes();

  bool saved = true;
  if (window) {
    engine::WindowSessionOptions so;
    so.fixedStep = ca.frames >= 0;
    engine::WindowSession session(eng, window, so);
    if (!ca.scene.empty()) eng.scenes().LoadScene(ca.scene);
    session.Run(ca.frames);
    if (!ca.screenshot.empty()) saved = session.SaveWindowPixels(ca.screenshot);
  } else {
    if (!ca.scene.empty()) eng.scenes().LoadScene(ca.scene);
    const long frames = ca.frames >= 0 ? ca.frames : 90;
    for (long f = 0; f < frames && !eng.quitRequested(); ++f) eng.RunFrame();
    if (!ca.screenshot.empty()) saved = host.SaveFrame(ca.screenshot);
  }
  if (!saved) std::fprintf(stderr, "mirvex: cannot write the screenshot '%s'\n", ca.screenshot.c_str());

  std::printf("{\"frames\":%d,\"time\":%.4f,\"scene\":\"%s\"}\n", engine::Time::frameCount(),
              engine::Time::timeAsDouble(), JsonEscape(eng.scenes().activeSceneName()).c_str());
  return saved ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  args = engine::Folders::ApplyCommandLine(args);
  if (!args.empty() && args[0] == "level")
    return Client::Game::RunLevelCommand(std::vector<std::string>(args.begin() + 1, args.end()), std::cout);
  return RunClient(args);
}
