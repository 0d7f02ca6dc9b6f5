/*
 * Runs a real engine on a manual clock so that tests decide when frames happen, and records what
 * is logged meanwhile. The constructor builds the engine first and then installs kits, UI and
 * rendering on it; the destructor takes them down around the engine's shutdown. In between, the
 * stepping methods run whole frames and measure progress in unscaled engine time, so a time scale
 * of 0 does not hold them up.
 */
#include "engine/testing/TestHost.h"

#include <cstdlib>
#include <sstream>

#include "engine/device/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "BuildPaths.h"

namespace engine {

// ---- log recorder ----

LogRecorder::LogRecorder() {
  // The listener captures this, so the destructor has to remove it by id before the members go
  // away. The mutex guards the list against an entry arriving while a test reads it.
  id_ = Log::AddThreadedListener([this](const LogEntry& e) {
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.push_back(e);
  });
}

LogRecorder::~LogRecorder() { Log::RemoveListener(id_); }

std::vector<LogEntry> LogRecorder::entries() const {
  // Returns a copy, which the caller can walk after the lock is released.
  std::lock_guard<std::mutex> lock(mutex_);
  return entries_;
}

void LogRecorder::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  entries_.clear();
}

bool LogRecorder::Contains(LogType type, const std::string& part) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& e : entries_)
    if (e.type == type && (e.message.find(part) != std::string::npos || e.stack.find(part) != std::string::npos))
      return true;
  return false;
}

bool LogRecorder::Contains(const std::string& part) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& e : entries_)
    if (e.message.find(part) != std::string::npos || e.stack.find(part) != std::string::npos) return true;
  return false;
}

size_t LogRecorder::Count(LogType type) const {
  std::lock_guard<std::mutex> lock(mutex_);
  size_t n = 0;
  for (auto& e : entries_)
    if (e.type == type) ++n;
  return n;
}

std::string LogRecorder::Dump() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Indexed by the numeric value of LogType, so the letters must follow the order of that enum.
  static const char* names[] = {"E", "A", "W", "L", "X"};
  std::ostringstream out;
  for (auto& e : entries_) out << names[static_cast<int>(e.type)] << ": " << e.message << '\n';
  return out.str();
}

// ---- host ----

namespace {
std::filesystem::path MakeTempDir() {
  // mkdtemp replaces the X characters in place, so it needs a writable buffer, and tmpl then holds
  // the path of the new folder.
  std::string tmpl = (std::filesystem::temp_directory_path() / "mirvex-test-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) return std::filesystem::temp_directory_path() / "mirvex-test";
  return tmpl;
}

SceneObject* FindIncludingInactive(const std::string& path) {
  std::vector<std::string> parts;
  std::stringstream ss(path);
  for (std::string p; std::getline(ss, p, '/');)
    if (!p.empty()) parts.push_back(p);
  if (parts.empty()) return nullptr;
  SceneObject* found = nullptr;
  SceneObject::ForEach([&](SceneObject& o) {
    // ForEach cannot be stopped early, so once something is found the remaining visits return at
    // once. The first segment may match at any depth, and a match that lacks the rest of the path
    // does not end the search.
    if (found || o.name() != parts[0]) return;
    if (parts.size() == 1) {
      found = &o;
      return;
    }
    std::string rest;
    // For "a/b/c" this builds "b/c", which is resolved below the object named "a".
    for (size_t i = 1; i < parts.size(); ++i) rest += (i > 1 ? "/" : "") + parts[i];
    if (Transform* t = o.transform().Find(rest)) found = &t->sceneObject();
  });
  return found;
}
}  // namespace

TestHost::TestHost(TestHostOptions options) : options_(std::move(options)) {
  // A host that keeps no preferences makes its temporary folder only when something asks
  // for the writable folder (InstallKits); persistentDir() is empty until then.
  if (options_.persistentDir.empty() && !options_.persistPrefs) {
  } else if (options_.persistentDir.empty()) {
    persistentDir_ = MakeTempDir();
    // Marks the folder for removal in the destructor; a folder given by the caller is not marked
    // here.
    ownsPersistentDir_ = true;
  } else {
    persistentDir_ = options_.persistentDir;
    std::filesystem::create_directories(persistentDir_);
  }
  dataDir_ = options_.dataDir.empty() ? std::filesystem::path(MIRVEX_DATA_DIR) : options_.dataDir;
  wasDebugBuild_ = Application::isDebugBuild();
  EngineOptions eo;
  auto clock = std::make_unique<ManualClock>(options_.frameStep);
  // A borrowed pointer, taken before ownership moves to the engine, for WarpWallClock to use while
  // the engine lives.
  clock_ = clock.get();
  eo.clock = std::move(clock);
  engine_ = &Engine::Create(std::move(eo));
  // Recording starts before the installs below, so their messages are captured too.
  log_ = std::make_unique<LogRecorder>();
  Log::SetConsoleEnabled(options_.echoLog || std::getenv("MIRVEX_ECHO_LOG") != nullptr);
  InstallKits();
  InstallUi();
  InstallRender();
  Application::set_isDebugBuild(options_.developmentBuild);
}

TestHost::~TestHost() {
  // Rendering and UI are removed while the engine still exists, kits after its shutdown, and
  // extensions last to first.
  UninstallRender();
  UninstallUi();
  Engine::Shutdown();
  UninstallKits();
  while (!extensions_.empty()) extensions_.pop_back();
  log_.reset();
  Log::SetConsoleEnabled(false);
  Application::set_isDebugBuild(wasDebugBuild_);
  if (ownsPersistentDir_) {
    // The error_code overload keeps a failed clean-up from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(persistentDir_, ec);
  }
}

void TestHost::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine_->RunFrame();
}

void TestHost::Advance(double seconds) {
  // The small slack in the loop absorbs rounding: ten steps of 0.1 add up to just under 1.0, which
  // would otherwise cost an eleventh frame.
  double start = Time::unscaledTimeAsDouble();
  while (Time::unscaledTimeAsDouble() - start + 1e-9 < seconds) engine_->RunFrame();
}

bool TestHost::RunUntil(const std::function<bool()>& pred, double timeoutSeconds) {
  double start = Time::unscaledTimeAsDouble();
  // The predicate is tested before the first frame and again after each one, so a condition that
  // already holds runs no frame, even with a timeout of 0.
  while (!pred()) {
    if (Time::unscaledTimeAsDouble() - start >= timeoutSeconds) return false;
    engine_->RunFrame();
  }
  return true;
}

void TestHost::SetTimeScale(float scale) { Time::set_timeScale(scale); }
void TestHost::SetPaused(bool paused) { engine_->NotifyPause(paused); }
void TestHost::SetFocus(bool focused) { engine_->NotifyFocus(focused); }
void TestHost::WarpWallClock(int64_t deltaMillis) { clock_->WarpWallClock(deltaMillis); }

bool TestHost::LoadScene(const std::string& name, double timeoutSeconds) {
  auto op = engine_->scenes().LoadScene(name);
  // A finished load is not enough: the requested scene must also be the active one.
  return RunUntil([&] { return op.isDone(); }, timeoutSeconds) && engine_->scenes().activeSceneName() == name;
}

SceneObject* TestHost::Find(const std::string& path) const {
  // An active object wins over an inactive one with the same path.
  if (SceneObject* o = SceneObject::Find(path)) return o;
  return FindIncludingInactive(path);
}

bool TestHost::SendMessage(const std::string& objectName, const std::string& method, const std::string& arg) {
  SceneObject* o = Find(objectName);
  return o && o->SendMessage(method, arg);
}

}  // namespace engine
