#pragma once
// The headless driver of tests and of the app's headless mode: a fresh engine
// on a manual clock, a temporary writable folder, scripted input, the flat
// renderer, the virtual mixer and the recording fakes of every device service.
//
// The host's parts are installed by the engine layers that own them:
//   TestHost.cpp        clock, frames, log recorder, folders (engine core)
//   TestHostKits.cpp    preferences, HTTP, Java bridge and kit fakes (engine data)
//   TestHostUi.cpp      scripted input and the UI helpers (engine UI)
//   TestHostRender.cpp  renderer, mixer, SaveFrame (engine motion)

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Log.h"

namespace engine {

enum class KeyCode : int;
class FakeHttp;
class FakeJava;
class FakeAnalyticsKit;
class FakeCrashKit;
class FakeFileDialogs;
class FakeShareKit;
class FakePushKit;
class FakeWebView;
class FakeVideo;

// Records the engine log for assertions.
class LogRecorder {
 public:
  LogRecorder();
  ~LogRecorder();
  std::vector<LogEntry> entries() const;
  bool Contains(LogType type, const std::string& part) const;
  bool Contains(const std::string& part) const;
  size_t Count(LogType type) const;
  void Clear();
  std::string Dump() const;

 private:
  int id_;
  mutable std::mutex mutex_;
  std::vector<LogEntry> entries_;
};

struct TestHostOptions {
  double frameStep = 1.0 / 45.0;
  int screenWidth = 1334;
  int screenHeight = 750;
  // Empty: a fresh temporary folder, removed with the host.
  std::filesystem::path persistentDir;
  // Empty: the repository's data/ folder.
  std::filesystem::path dataDir;
  bool echoLog = false;
  // The app's headless mode: real HTTP instead of the scripted fake.
  bool realHttp = false;
  // Preferences in the SQLite file of the writable folder; false: in memory only,
  // for a host that keeps nothing (a level run), so no database is made or synced.
  bool persistPrefs = true;
  // Tests run as a development build (the debug log on) whatever the compiler's build type; the host
  // gives the previous setting back when it goes. The app's headless modes keep the build's own.
  bool developmentBuild = true;
};

class TestHost {
 public:
  explicit TestHost(TestHostOptions options = {});
  ~TestHost();
  TestHost(const TestHost&) = delete;
  TestHost& operator=(const TestHost&) = delete;

  Engine& engine() { return *engine_; }
  ManualClock& clock() { return *clock_; }
  LogRecorder& log() { return *log_; }
  const std::filesystem::path& persistentDir() const { return persistentDir_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  // Frames.
  void Step(int frames = 1);
  // Runs frames until at least `seconds` of unscaled time have passed.
  void Advance(double seconds);
  // Runs frames until pred holds (true) or `timeoutSeconds` of unscaled time pass (false).
  bool RunUntil(const std::function<bool()>& pred, double timeoutSeconds = 10.0);
  void SetTimeScale(float scale);
  void SetPaused(bool paused);
  void SetFocus(bool focused);
  void WarpWallClock(int64_t deltaMillis);
  // Loads a scene and steps until it is active.
  bool LoadScene(const std::string& name, double timeoutSeconds = 5.0);

  // Objects.
  SceneObject* Find(const std::string& path) const;
  bool SendMessage(const std::string& objectName, const std::string& method, const std::string& arg = {});

  // UI and input (TestHostUi.cpp).
  void SetScreen(int width, int height);
  Vec2 ScreenPointOf(const std::string& path) const;
  bool Tap(const std::string& path);
  void Tap(Vec2 screenPoint);
  bool LongPress(const std::string& path, double seconds);
  void Drag(Vec2 from, Vec2 to, double seconds);
  // The mouse: a button (0 left, 1 right, 2 middle) pressed or released at a
  // screen point, and a move with the held buttons; each runs its frames.
  void MouseDown(int button, Vec2 at);
  void MouseUp(int button, Vec2 at);
  void MouseMove(Vec2 to);
  // A gesture in separate steps: press (one frame), move over frames, release (one frame).
  void Press(Vec2 screenPoint);
  void MoveTo(Vec2 screenPoint, double seconds);
  void Release();
  // Press, hold still for holdSeconds (past a long press), move over moveSeconds, release.
  void HoldDrag(Vec2 from, Vec2 to, double holdSeconds, double moveSeconds);
  void Key(KeyCode key);
  void Type(const std::string& text);
  void EndEdit();
  std::string TextOf(const std::string& path) const;
  bool IsShown(const std::string& path) const;

  // Rendering (TestHostRender.cpp).
  bool SaveFrame(const std::filesystem::path& pngPath);

  // Fakes of the device services (TestHostKits.cpp).
  FakeHttp& http();
  FakeJava& java();
  FakeAnalyticsKit& analytics();
  FakeCrashKit& crash();
  FakeFileDialogs& dialogs();
  FakeShareKit& share();
  FakePushKit& push();
  FakeWebView& webview();
  FakeVideo& video();

  // A part of the host made on first use and destroyed with it (in reverse order).
  template <class T>
  T& Extension() {
    for (auto& [type, ptr] : extensions_)
      if (type == std::type_index(typeid(T))) return *static_cast<T*>(ptr.get());
    auto p = std::make_shared<T>();
    T& ref = *p;
    extensions_.emplace_back(std::type_index(typeid(T)), std::move(p));
    return ref;
  }

 private:
  void InstallKits();
  void InstallUi();
  void InstallRender();
  void UninstallKits();
  void UninstallUi();
  void UninstallRender();

  TestHostOptions options_;
  std::filesystem::path persistentDir_;
  std::filesystem::path dataDir_;
  bool ownsPersistentDir_ = false;
  bool wasDebugBuild_ = false;
  Engine* engine_ = nullptr;
  ManualClock* clock_ = nullptr;
  std::unique_ptr<LogRecorder> log_;
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> extensions_;
};

}  // namespace engine
