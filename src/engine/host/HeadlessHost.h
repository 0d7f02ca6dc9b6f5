#pragma once
// The engine as the client runs it without a window (and under one, whose session
// brings the renderer and the input; headless there is no input): a fresh engine on the manual clock, the
// shipped data folder and the writable folder, the preference store, real HTTP,
// the flat software renderer, the virtual mixer, and the engine's own defaults for
// every kit this machine does not have (no share kit, no chat app, no push, no web
// view, no Android classes, desktop dialogs cancelled, analytics and crash kits
// silent). Whatever was installed before is put back to those defaults when the
// host goes.

#include <filesystem>
#include <functional>
#include <string>

#include "engine/scene/Engine.h"

namespace engine {

struct HeadlessHostOptions {
  double frameStep = 1.0 / 45.0;
  int screenWidth = 1334;
  int screenHeight = 750;
  // Empty: Folders::dataPath().
  std::filesystem::path dataDir;
  // Empty: Folders::persistentDataPath(), or with persistPrefs off a temporary folder
  // made only when something asks for the writable folder, removed with the host.
  std::filesystem::path persistentDir;
  // Preferences in the SQLite file of the writable folder; false: in memory only, for a
  // run that keeps nothing (a level run), so no database is made.
  bool persistPrefs = true;
  bool echoLog = false;
  // The debug log and the development switches (the build's own setting unless told).
  bool developmentBuild = false;
  // Requests over libcurl (started by the first request); false: each ends as the network
  // error "offline" (OfflineHttpTransport).
  bool http = true;
};

class HeadlessHost {
 public:
  explicit HeadlessHost(HeadlessHostOptions options);
  ~HeadlessHost();
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  Engine& engine() { return *engine_; }
  ManualClock& clock() { return *clock_; }

  void Step(int frames = 1);
  // Runs frames until pred holds (true) or `timeoutSeconds` of unscaled time pass (false).
  bool RunUntil(const std::function<bool()>& pred, double timeoutSeconds);
  // Loads a scene and steps until it is active.
  bool LoadScene(const std::string& name, double timeoutSeconds = 5.0);
  void SetTimeScale(float scale);
  // The last frame as a PNG (drawn now when the renderer kept none).
  bool SaveFrame(const std::filesystem::path& pngPath);

 private:
  HeadlessHostOptions options_;
  std::filesystem::path persistentDir_;
  bool ownsPersistentDir_ = false;
  bool wasDebugBuild_ = false;
  Engine* engine_ = nullptr;
  ManualClock* clock_ = nullptr;
};

}  // namespace engine
