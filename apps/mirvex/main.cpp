// The Mirvex client. Headless for now: starts the engine, optionally loads a
// scene, runs a number of frames and prints one line of JSON with the frame
// count, the scaled game time and the active scene.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/scene/Engine.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"

namespace {

void Usage() {
  std::fprintf(stderr, "usage: mirvex [--scene NAME] [--frames N] [--log]\n");
}

std::string JsonEscape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::string scene;
  long frames = 90;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--scene" && i + 1 < argc) {
      scene = argv[++i];
    } else if (a == "--frames" && i + 1 < argc) {
      char* end = nullptr;
      frames = std::strtol(argv[++i], &end, 10);
      if (!end || *end || frames < 0) {
        std::fprintf(stderr, "mirvex: --frames takes a whole number >= 0\n");
        return 2;
      }
    } else if (a == "--log") {
      engine::Log::SetConsoleEnabled(true);
    } else if (a == "--help" || a == "-h") {
      Usage();
      return 0;
    } else {
      std::fprintf(stderr, "mirvex: unknown argument '%s'\n", a.c_str());
      Usage();
      return 2;
    }
  }

  engine::Engine& eng = engine::Engine::Create();
  if (!scene.empty()) eng.scenes().LoadScene(scene);
  for (long f = 0; f < frames && !eng.quitRequested(); ++f) eng.RunFrame();

  std::printf("{\"frames\":%d,\"time\":%.4f,\"scene\":\"%s\"}\n", engine::Time::frameCount(),
              engine::Time::timeAsDouble(), JsonEscape(eng.scenes().activeSceneName()).c_str());
  engine::Engine::Shutdown();
  return 0;
}
