#pragma once
// What the application knows about itself: version, identifier, platform,
// build kind, quitting and URLs handed to the system.
// Main thread, except the read-only getters, which any thread may call.

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "engine/device/Reachability.h"

namespace engine {

enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer, LinuxEditor, WindowsEditor, OSXEditor };

class Application {
 public:
  // "1.0.0" unless the app or a test sets it.
  static std::string version();
  static void set_version(const std::string& v);

  // The package identifier ("com.tavrel.mirvex").
  static std::string identifier();
  static void set_identifier(const std::string& id);

  static std::string productName();
  static void set_productName(const std::string& name);

  // The platform the client believes it runs on; Android unless told otherwise.
  static RuntimePlatform platform();
  static void set_platform(RuntimePlatform p);
  // "Android", "IPhonePlayer", "LinuxPlayer", ...
  static std::string platformName();
  static const char* PlatformName(RuntimePlatform p);
  static bool isMobilePlatform();
  static bool isEditor();

  // True in debug builds (NDEBUG not defined) unless overridden. Read on every
  // executed program statement: one relaxed load, no lock, no call.
  static bool isDebugBuild() { return s_DebugBuild.load(std::memory_order_relaxed); }
  static void set_isDebugBuild(bool debug) { s_DebugBuild.store(debug, std::memory_order_relaxed); }

  static bool runInBackground();
  static void set_runInBackground(bool v);

  // Quit: recorded, then the quit handler (the frame loop's owner) is told.
  static void Quit(int exitCode = 0);
  static bool quitRequested();
  static int exitCode();
  static void set_quitHandler(std::function<void(int)> handler);

  // URLs handed to the system browser; recorded, never opened headless.
  static void OpenURL(const std::string& url);
  static std::vector<std::string> openedUrls();
  // When set, OpenURL also calls it (the desktop app may open a browser).
  static void set_openUrlHandler(std::function<void(const std::string&)> handler);

  static NetworkReachability internetReachability() { return Reachability::internetReachability(); }

  // Back to the defaults (tests).
  static void Reset();

 private:
  static std::atomic<bool> s_DebugBuild;
};

}  // namespace engine
