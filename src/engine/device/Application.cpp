/*
 * Keeps the process-wide application settings, the quit request and the list of opened URLs in one
 * lazily created state object guarded by a single mutex. Plain getters and setters go through two
 * small helpers that lock, copy one field and unlock, so each call is atomic by itself but a
 * sequence of calls is not. Quit and URL requests are recorded first and then passed to an
 * optional handler outside the lock. The debug-build flag is a separate atomic that does not live
 * in the locked state.
 */
#include "engine/device/Application.h"

#include <atomic>
#include <mutex>

namespace engine {

namespace {

// The member initialisers are also the defaults that Reset() restores. The debug constant is
// static, so it can initialise the atomic flag without building an AppState.
struct AppState {
  std::mutex mutex;
  std::string version = "1.0.0";
  std::string identifier = "com.tavrel.mirvex";
  std::string productName = "Mirvex";
  RuntimePlatform platform = RuntimePlatform::Android;
#ifdef NDEBUG
  static constexpr bool kDebugBuild = false;
#else
  static constexpr bool kDebugBuild = true;
#endif
  bool runInBackground = false;
  bool quit = false;
  int exitCode = 0;
  std::function<void(int)> quitHandler;
  std::vector<std::string> urls;
  std::function<void(const std::string&)> urlHandler;
};

}  // namespace

// Constant-initialised: right before any code runs.
std::atomic<bool> Application::s_DebugBuild{AppState::kDebugBuild};

namespace {

// Built on first call, so other static initialisers can use it whatever their order.
AppState& state() {
  static AppState s;
  return s;
}

// Returns by value: the copy is made while the lock is held, and a reference would let callers
// read the field unguarded.
template <class T>
T Read(T AppState::*member) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.*member;
}

// V is deduced apart from T so that handlers passed as rvalues are moved in, while const strings
// are copied.
template <class T, class V>
void Write(T AppState::*member, V&& v) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.*member = std::forward<V>(v);
}

}  // namespace

std::string Application::version() { return Read(&AppState::version); }
void Application::set_version(const std::string& v) { Write(&AppState::version, v); }
std::string Application::identifier() { return Read(&AppState::identifier); }
void Application::set_identifier(const std::string& id) { Write(&AppState::identifier, id); }
std::string Application::productName() { return Read(&AppState::productName); }
void Application::set_productName(const std::string& n) { Write(&AppState::productName, n); }
RuntimePlatform Application::platform() { return Read(&AppState::platform); }
void Application::set_platform(RuntimePlatform p) { Write(&AppState::platform, p); }

const char* Application::PlatformName(RuntimePlatform p) {
  switch (p) {
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
    case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
    case RuntimePlatform::LinuxEditor: return "LinuxEditor";
    case RuntimePlatform::WindowsEditor: return "WindowsEditor";
    case RuntimePlatform::OSXEditor: return "OSXEditor";
  }
  return "Unknown";
}

std::string Application::platformName() { return PlatformName(platform()); }

// Reads the platform once, so both comparisons see the same value even if another thread changes
// it.
bool Application::isMobilePlatform() {
  RuntimePlatform p = platform();
  return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}

bool Application::isEditor() {
  RuntimePlatform p = platform();
  return p == RuntimePlatform::LinuxEditor || p == RuntimePlatform::WindowsEditor || p == RuntimePlatform::OSXEditor;
}

bool Application::runInBackground() { return Read(&AppState::runInBackground); }
void Application::set_runInBackground(bool v) { Write(&AppState::runInBackground, v); }

void Application::Quit(int code) {
  std::function<void(int)> handler;
  {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.quit = true;
    s.exitCode = code;
    // Copied so it can run after the unlock: the mutex is not recursive, and a handler calling
    // exitCode() would otherwise deadlock. By then quitRequested() is already true. A second
    // Quit(3) after Quit(0) leaves 3 and calls the handler again.
    handler = s.quitHandler;
  }
  if (handler) handler(code);
}

bool Application::quitRequested() { return Read(&AppState::quit); }
int Application::exitCode() { return Read(&AppState::exitCode); }
void Application::set_quitHandler(std::function<void(int)> h) { Write(&AppState::quitHandler, std::move(h)); }

void Application::OpenURL(const std::string& url) {
  std::function<void(const std::string&)> handler;
  {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Recorded even with no handler set; repeated URLs are kept, in call order, until Reset().
    s.urls.push_back(url);
    handler = s.urlHandler;
  }
  if (handler) handler(url);
}

std::vector<std::string> Application::openedUrls() { return Read(&AppState::urls); }
void Application::set_openUrlHandler(std::function<void(const std::string&)> h) {
  Write(&AppState::urlHandler, std::move(h));
}

void Application::Reset() {
  Reachability::set_internetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
  auto& s = state();
  std::lock_guard lock(s.mutex);
  // A mutex cannot be assigned, so defaults are copied field by field; a new AppState field needs
  // its own line here.
  AppState fresh;
  s.version = fresh.version;
  s.identifier = fresh.identifier;
  s.productName = fresh.productName;
  s.platform = fresh.platform;
  set_isDebugBuild(AppState::kDebugBuild);
  s.runInBackground = fresh.runInBackground;
  s.quit = false;
  s.exitCode = 0;
  s.quitHandler = nullptr;
  s.urls.clear();
  s.urlHandler = nullptr;
}

}  // namespace engine
