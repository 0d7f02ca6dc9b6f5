// The Mirvex client, headless: the engine on the headless host with real HTTP,
// the shipped data folder and the per-user writable folder.
//
//   mirvex [--scene NAME] [--frames N] [--log] [--data DIR] [--persist DIR]
//
// loads the scene named by --scene (if any), runs N frames (90 by default) and
// prints one JSON line with the frame count, the scaled game time and the
// active scene.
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
#include "mapeditor/RegisterTypes.h"
#include "puzzle/run/LevelRunner.h"

namespace {

void Usage() { std::fprintf(stderr, "usage: mirvex [--scene NAME] [--frames N] [--log] [--data DIR] [--persist DIR]\n"); }

std::string JsonEscape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

int RunClient(const std::vector<std::string>& args) {
  std::string scene;
  long frames = 90;
  bool log = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--scene" && i + 1 < args.size()) {
      scene = args[++i];
    } else if (a == "--frames" && i + 1 < args.size()) {
      char* end = nullptr;
      frames = std::strtol(args[++i].c_str(), &end, 10);
      if (!end || *end || frames < 0) {
        std::fprintf(stderr, "mirvex: --frames takes a whole number >= 0\n");
        return 2;
      }
    } else if (a == "--log") {
      log = true;
    } else if (a == "--help" || a == "-h") {
      Usage();
      return 0;
    } else {
      std::fprintf(stderr, "mirvex: unknown argument '%s'\n", a.c_str());
      Usage();
      return 2;
    }
  }

  engine::TestHostOptions options;
  options.dataDir = engine::Folders::dataPath();
  options.persistentDir = engine::Folders::persistentDataPath();
  options.realHttp = true;
  options.echoLog = log;
  options.developmentBuild = engine::Application::isDebugBuild();
  engine::TestHost host(std::move(options));
  engine::Application::set_quitHandler([](int) { engine::Engine::Get().Quit(); });
  engine::Engine& eng = host.engine();
  Client::MapEditor::RegisterTypes();
  if (!scene.empty()) eng.scenes().LoadScene(scene);
  for (long f = 0; f < frames && !eng.quitRequested(); ++f) eng.RunFrame();

  std::printf("{\"frames\":%d,\"time\":%.4f,\"scene\":\"%s\"}\n", engine::Time::frameCount(),
              engine::Time::timeAsDouble(), JsonEscape(eng.scenes().activeSceneName()).c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  args = engine::Folders::ApplyCommandLine(args);
  if (!args.empty() && args[0] == "level")
    return Client::Game::RunLevelCommand(std::vector<std::string>(args.begin() + 1, args.end()), std::cout);
  return RunClient(args);
}
