// The Mirvex client: the engine on the host with real HTTP, the shipped data
// folder and the per-user writable folder; headless unless --window is given.
//
//   mirvex [--window] [--size WxH] [--scene NAME] [--frames N] [--screenshot FILE] [--log]
//          [--server URL] [--ca-file FILE] [--dev-script-key] [--data DIR] [--persist DIR]
//
// starts at the first scene "Init" (or loads the scene named by --scene), runs
// N frames and prints one JSON line with the frame count, the scaled game time,
// the active scene and the paths of the shown windows. Headless, N is 90 by
// default. With --window the client runs in a desktop window (1280x720 unless
// --size says otherwise) until the window is closed, or for N frames when
// --frames is given: then each frame advances the game by the headless frame
// step (1/45 s), so frame N looks the same in both. --screenshot writes the
// last frame as a PNG (in a window: the window's own pixels). In a window the
// web pages are WebKitGTK's and the file dialogs GTK's (engine/gtk); headless
// runs load neither.
//
// Addresses on port 0 in game.xml name the embedded test peer, which is started
// in-process on a free port (database <writable folder>/peer/peer.db);
// --server URL sends every request to that server instead. --ca-file (or
// MIRVEX_CA_FILE) names an extra trusted certificate authority.
//
// Script packages are trusted when signed with the release key. The
// development key, whose private half is in the repository and signs the test
// peers' packages, is trusted only against the embedded peer or with
// --dev-script-key (such as for --server naming a stand-alone mirvex-peer).
//
//   mirvex level --map <resource path or file> --program <program file> [--speed 1|2] [--timeout <game seconds>] [--seed N]
//
// runs a child's program on a level headless and prints its result (puzzle/run/LevelRunner.h).

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "EmbeddedPeer.h"
#include "app/ClientTypes.h"
#include "config/GameConfig.h"
#include "core/SingletonComponent.h"
#include "core/SingletonComponentBase.h"
#include "core/utils/PathUtils.h"
#include "engine/device/Application.h"
#include "engine/device/Folders.h"
#include "engine/device/IHttpTransport.h"
#include "engine/gtk/DesktopKits.h"
#include "engine/host/HeadlessHost.h"
#include "engine/kits/MediaPlayer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Log.h"
#include "engine/scene/OutsideWork.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/video/FfmpegVideo.h"
#include "engine/window/Window.h"
#include "engine/window/WindowSession.h"
#include "mapeditor/RegisterTypes.h"
#include "mapeditor/ui/RegisterPanelTypes.h"
#include "platform/RegisterTypes.h"
#include "puzzle/run/LevelRunner.h"
#include "startup/PackageFiles.h"
#include "startup/RegisterTypes.h"
#include "ui/UIManager.h"
#include "ui/WWindow.h"

namespace {

// How long a headless frame waits for the outside work under way (a request without a
// time-out that never ends is waited for once, then the frames go on).
constexpr double kOutsidePatienceSeconds = 5.0;

void Usage() {
  std::fprintf(stderr,
               "usage: mirvex [--window] [--size WxH] [--scene NAME] [--frames N] [--screenshot FILE] [--log]\n"
               "              [--server URL] [--ca-file FILE] [--dev-script-key] [--data DIR] [--persist DIR]\n"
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
  std::string server;
  std::string caFile;
  long frames = -1;  // not given
  bool log = false;
  bool devScriptKey = false;
  bool window = false;
  bool sized = false;
  int width = 1280, height = 720;
  std::string screenshot;
};

// 0: parsed; otherwise the exit status.
int ParseClientArgs(const std::vector<std::string>& args, ClientArgs& out) {
  if (const char* ca = std::getenv("MIRVEX_CA_FILE")) out.caFile = ca;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--scene" && hasValue) {
      out.scene = args[++i];
    } else if (a == "--server" && hasValue) {
      out.server = args[++i];
    } else if (a == "--ca-file" && hasValue) {
      out.caFile = args[++i];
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
    } else if (a == "--dev-script-key") {
      out.devScriptKey = true;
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

// The embedded test peer for the addresses on port 0.
std::unique_ptr<EmbeddedPeer> StartEmbeddedPeer() {
  const std::filesystem::path folder = std::filesystem::path(engine::Folders::persistentDataPath()) / "peer";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return std::make_unique<EmbeddedPeer>((folder / "peer.db").string(),
                                        (std::filesystem::path(engine::Folders::dataPath()) / "Peer").string());
}

std::string ShownWindowsJson() {
  std::string windows;
  for (Client::WWindow* w : Client::UIManager::Singleton().shownWindows()) {
    if (!w) continue;
    if (!windows.empty()) windows += ",";
    windows += "\"" + JsonEscape(w->path) + "\"";
  }
  return windows;
}

int RunClient(const std::vector<std::string>& args) {
  ClientArgs ca;
  if (int status = ParseClientArgs(args, ca)) return status < 0 ? 0 : status;
  if (!ca.caFile.empty()) engine::Http::SetExtraCaFile(ca.caFile);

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

  engine::HeadlessHostOptions options;
  options.dataDir = engine::Folders::dataPath();
  options.persistentDir = engine::Folders::persistentDataPath();
  options.echoLog = ca.log;
  options.developmentBuild = engine::Application::isDebugBuild();
  if (ca.sized) {
    options.screenWidth = ca.width;
    options.screenHeight = ca.height;
  }
  engine::HeadlessHost host(std::move(options));
  // Videos play through FFmpeg, loaded on the first open. Headless and in a
  // window stepped by --frames, pictures follow the game clock exactly.
  engine::video::FfmpegVideoOptions videoOptions;
  videoOptions.lockstep = !window || ca.frames >= 0;
  engine::VideoDecoder::Install(std::make_shared<engine::video::FfmpegVideoDecoder>(videoOptions));
  engine::Application::set_quitHandler([](int) { engine::Engine::Get().Quit(); });
  SingletonComponentBase::ResetAllSingletons();
  Client::RegisterClientTypes();
  Client::startup::RegisterTypes();
  Client::Bridges::RegisterTypes();
  Client::MapEditor::RegisterTypes();
  Client::MapEditor::UI::RegisterTypes();

  // The peer outlives every request; requests still in flight end with the transport, before it goes.
  std::unique_ptr<EmbeddedPeer> embedded;
  struct TransportEnd {
    ~TransportEnd() { engine::Http::Install(nullptr); }
  };
  Client::GameConfig& config = Client::GameConfig::Singleton();
  config.Init();
  try {
    if (!ca.server.empty()) {
      if (!Client::GameConfig::SetServerOverride(ca.server, false)) {
        std::fprintf(stderr, "mirvex: --server takes an absolute http(s) URL\n");
        return 2;
      }
    } else if (config.UsesEmbeddedServer()) {
      embedded = StartEmbeddedPeer();
      Client::GameConfig::SetServerOverride(embedded->root(), true);
    }
    if (embedded || ca.devScriptKey) {
      PackageFiles::TrustDevelopmentKey(true);
      engine::Log::Debug("script packages signed with the development key are trusted");
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mirvex: the embedded server did not start: %s\n", e.what());
    return 1;
  }
  TransportEnd transportEnd;

  engine::Engine& eng = host.engine();
  const std::string firstScene = ca.scene.empty() ? "Init" : ca.scene;
  bool saved = true;
  if (window) {
    engine::WindowSessionOptions so;
    so.fixedStep = ca.frames >= 0;
    engine::WindowSession session(eng, window, so);
    // The desktop's web views and file chooser, in the window only.
    engine::gtk::DesktopKitsOptions kitOptions;
    kitOptions.web.dataFolder = (std::filesystem::path(engine::Folders::persistentDataPath()) / "webview").string();
    kitOptions.web.fileRoots = {Client::PathUtils::ArchivePath()};
    kitOptions.web.extraCaFile = engine::Http::extraCaFile();
    engine::gtk::DesktopKits kits(eng, session.input(), std::move(kitOptions));
    eng.scenes().LoadScene(firstScene);
    session.Run(ca.frames);
    if (!ca.screenshot.empty()) saved = session.SaveWindowPixels(ca.screenshot);
  } else {
    eng.scenes().LoadScene(firstScene);
    const long frames = ca.frames >= 0 ? ca.frames : 90;
    for (long f = 0; f < frames && !eng.quitRequested(); ++f) {
      eng.RunFrame();
      // Answers of the network (the embedded peer's too), unpacked downloads and socket
      // connects come from other threads in real time: the next frame waits for them, so
      // that in game time they arrive within a frame whatever the machine's speed.
      engine::OutsideWork::Wait(kOutsidePatienceSeconds);
    }
    if (!ca.screenshot.empty()) saved = host.SaveFrame(ca.screenshot);
  }
  if (!saved) std::fprintf(stderr, "mirvex: cannot write the screenshot '%s'\n", ca.screenshot.c_str());

  std::printf("{\"frames\":%d,\"time\":%.4f,\"scene\":\"%s\",\"windows\":[%s]}\n", engine::Time::frameCount(),
              engine::Time::timeAsDouble(), JsonEscape(eng.scenes().activeSceneName()).c_str(),
              ShownWindowsJson().c_str());
  std::fflush(stdout);
  return saved ? 0 : 1;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// A level run stores nothing and asks no server: once its result and any
// screenshot are written, nothing is left to save. The process then ends
// without taking down each singleton and table one by one (a few per cent of a
// short level's instructions). The sanitized build ends the usual way, so that
// the leak check still sees what is left.
int EndLevelProcess(int status) {
  if (kSanitized) return status;
  std::cout.flush();
  std::clog.flush();
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  args = engine::Folders::ApplyCommandLine(args);
  if (!args.empty() && args[0] == "level")
    return EndLevelProcess(
        Client::Game::RunLevelCommand(std::vector<std::string>(args.begin() + 1, args.end()), std::cout));
  return RunClient(args);
}
