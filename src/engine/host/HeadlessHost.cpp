/*
 * Builds a complete engine on a manual clock and advances it only when a caller asks for frames.
 * The constructor fills process-wide state (folders, kits, HTTP, preferences, renderer, debug
 * flag) in an order where later steps read what earlier ones set, and the destructor resets it.
 * Step and RunUntil both go through the engine's RunFrame, and LoadScene is built on RunUntil.
 */
#include "engine/host/HeadlessHost.h"

#include <cstdlib>
#include <exception>
#include <memory>
#include <utility>

#include "engine/base/TypeGroups.h"
#include "engine/device/Application.h"
#include "engine/device/CurlHttpTransport.h"
#include "engine/device/Folders.h"
#include "engine/device/MemoryPrefsStore.h"
#include "engine/device/OfflineHttpTransport.h"
#include "engine/device/SqlitePrefsStore.h"
#include "engine/device/Screen.h"
#include "engine/host/HostParts.h"
#include "engine/input/Input.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/ui/RegisterTypes.h"

namespace engine {

HeadlessHost::HeadlessHost(HeadlessHostOptions options) : options_(std::move(options)) {
  // Read before the last constructor line overwrites this global flag, so the destructor can put
  // it back.
  wasDebugBuild_ = Application::isDebugBuild();
  EngineOptions eo;
  auto clock = std::make_unique<ManualClock>(options_.frameStep);
  // The raw pointer has to be taken before the move below empties the unique_ptr; the host does
  // not own the clock.
  clock_ = clock.get();
  eo.clock = std::move(clock);
  engine_ = &Engine::Create(std::move(eo));
  // The variable's presence is enough: even an empty value turns the echo on.
  Log::SetConsoleEnabled(options_.echoLog || std::getenv("MIRVEX_ECHO_LOG") != nullptr);

  if (!options_.dataDir.empty()) Folders::set_dataPath(options_.dataDir.string());
  if (!options_.persistentDir.empty()) {
    persistentDir_ = options_.persistentDir;
    std::error_code ec;
    std::filesystem::create_directories(persistentDir_, ec);
    Folders::set_persistentDataPath(persistentDir_.string());
  } else if (!options_.persistPrefs) {
    // A run that keeps nothing makes its writable folder only when something asks for it.
    Folders::set_persistentDataPathMaker([this] {
      try {
        persistentDir_ = Folders::MakeTempDirectory("mirvex-run");
        ownsPersistentDir_ = true;
      } catch (const std::exception& e) {
        Log::Warning(std::string("no temporary writable folder: ") + e.what());
        // ownsPersistentDir_ stays false here, so the destructor leaves this fixed-name folder in
        // place.
        persistentDir_ = std::filesystem::temp_directory_path() / "mirvex-run";
      }
      return persistentDir_.string();
    });
  }
  host::InstallBase(options_.screenWidth, options_.screenHeight);
  // Every kit at the engine's default: this machine has none of them.
  host::ResetKits();
  if (options_.http) Http::Install(std::make_shared<CurlHttpTransport>());
  else Http::Install(std::make_shared<OfflineHttpTransport>());
  // The folder path is read only in this branch, so in-memory preferences do not trigger the maker
  // set above.
  if (options_.persistPrefs)
    Prefs::Install(std::make_shared<SqlitePrefsStore>(Folders::persistentDataPath() + "/prefs.db"));
  else
    Prefs::Install(std::make_shared<MemoryPrefsStore>());
  // The UI's types when a lookup first misses: a level run looks none up.
  TypeGroups::Defer(&ui::RegisterTypes);
  host::InstallRender();
  Application::set_isDebugBuild(options_.developmentBuild);
}

HeadlessHost::~HeadlessHost() {
  host::UninstallRender();
  Input::Reset();
  Screen::Reset();
  Engine::Shutdown();
  host::ResetDevice();
  Log::SetConsoleEnabled(false);
  Application::set_isDebugBuild(wasDebugBuild_);
  // Removal comes last, so the teardown steps above still find the folder.
  if (ownsPersistentDir_) {
    std::error_code ec;
    std::filesystem::remove_all(persistentDir_, ec);
  }
}

void HeadlessHost::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine_->RunFrame();
}

bool HeadlessHost::RunUntil(const std::function<bool()>& pred, double timeoutSeconds) {
  const double start = Time::unscaledTimeAsDouble();
  // The condition is tested before the time, so one that already holds runs no frame, and a
  // timeout of 0 still tests it once.
  while (!pred()) {
    if (Time::unscaledTimeAsDouble() - start >= timeoutSeconds) return false;
    engine_->RunFrame();
  }
  return true;
}

bool HeadlessHost::LoadScene(const std::string& name, double timeoutSeconds) {
  auto op = engine_->scenes().LoadScene(name);
  // A finished load is not enough: the active scene must also bear the requested name.
  return RunUntil([&] { return op.isDone(); }, timeoutSeconds) && engine_->scenes().activeSceneName() == name;
}

void HeadlessHost::SetTimeScale(float scale) { Time::set_timeScale(scale); }

bool HeadlessHost::SaveFrame(const std::filesystem::path& pngPath) { return host::SaveScreen(pngPath); }

}  // namespace engine
