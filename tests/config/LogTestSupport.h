/*
 * Makes a new temporary folder the persistent data path and lets a test read, prepare and look for
 * files in the log folder below it. That folder is not created up front, so its absence can be
 * tested.
 */
#pragma once
// A fresh headless engine and writable folder per log test.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/device/Application.h"
#include "engine/device/Folders.h"
#include "engine/scene/Engine.h"

struct LogTestHost {
  LogTestHost() {
    engine::Engine::Create();
    dir = engine::Folders::MakeTempDirectory("mirvex-log");
    engine::Folders::set_persistentDataPath(dir.string());
  }
  ~LogTestHost() {
    // The engine goes down while the folder still exists; the folder is removed last.
    engine::Engine::Shutdown();
    engine::Application::Reset();
    engine::Folders::Reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path logDir() const { return dir / "log"; }
  // A missing file reads as an empty string; use Exists to tell the two apart.
  std::string Read(const std::string& name) const {
    std::ifstream in(logDir() / name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(logDir() / name); }
  void Write(const std::string& name, const std::string& content) const {
    std::filesystem::create_directories(logDir());
    // Binary mode keeps the size equal to the content length, which the roll-over tests need.
    std::ofstream(logDir() / name, std::ios::binary) << content;
  }

  std::filesystem::path dir;
};
