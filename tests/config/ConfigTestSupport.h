/*
 * Sets process-wide engine state in the constructor and puts it back in the destructor, so a test
 * holds one host for its whole body. Tables go in through Write, whose returned path is handed to
 * a reader, and what the reader logs comes back through Logged.
 */
#pragma once
// A fresh headless engine, a temporary folder for table files and a record of
// the log, for the configuration reader tests.

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "engine/device/Application.h"
#include "engine/device/Folders.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Log.h"

struct ConfigTestHost {
  ConfigTestHost() {
    engine::Engine::Create();
    dir = engine::Folders::MakeTempDirectory("mirvex-config");
    engine::Folders::set_persistentDataPath((dir / "persist").string());
    listener = engine::Log::AddThreadedListener([this](const engine::LogEntry& e) {
      // The callback can run on whichever thread logs, hence the lock here and in Logged and
      // ClearLog.
      std::lock_guard<std::mutex> lock(mutex);
      lines.push_back(e.message);
    });
  }
  ~ConfigTestHost() {
    // Goes first, because the callback captures this.
    engine::Log::RemoveListener(listener);
    engine::Engine::Shutdown();
    engine::Application::Reset();
    engine::Folders::Reset();
    // With an error code a failed delete cannot throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // The name may hold a subfolder, as in "Config/retry.xml". An existing file is replaced.
  std::string Write(const std::string& name, const std::string& content) const {
    std::filesystem::path p = dir / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
    return p.string();
  }
  // Whether a logged line holds every one of the parts.
  bool Logged(std::initializer_list<std::string> parts) {
    std::lock_guard<std::mutex> lock(mutex);
    for (const std::string& l : lines) {
      bool all = true;
      for (const std::string& p : parts) all = all && l.find(p) != std::string::npos;
      if (all) return true;
    }
    return false;
  }
  void ClearLog() {
    std::lock_guard<std::mutex> lock(mutex);
    lines.clear();
  }

  std::filesystem::path dir;
  int listener = 0;
  std::mutex mutex;
  std::vector<std::string> lines;
};
