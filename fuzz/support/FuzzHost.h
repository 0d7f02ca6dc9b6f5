#pragma once
// What the fuzz targets share: one headless host for the whole process (made at
// the first input and never torn down, so no reader runs after the statics it
// uses are gone), with every type of the client registered and no log listener
// (millions of inputs write no log file and keep no log in memory), and the
// helpers that hand the fuzzer's bytes to readers of texts and files.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "adventure/RegisterTypes.h"
#include "base/LogManager.h"
#include "engine/scene/Log.h"
#include "engine/testing/TestHost.h"
#include "puzzle/role/CellNpcTypes.h"
#include "puzzle/role/NpcPuzzleTypes.h"
#include "puzzle/role/Player.h"
#include "puzzle/role/RegisterTypes.h"
#include "puzzle/vision/RegisterTypes.h"
#include "ui/RegisterTypes.h"

namespace fuzz {

// The folder of this process's scratch files, removed at exit: in memory
// (/dev/shm) where there is one and TMPDIR names no other place, since readers
// of files write one file per input.
inline const std::filesystem::path& ScratchDir() {
  static const std::filesystem::path dir = [] {
    std::error_code ec;
    const bool shm =
        !std::getenv("TMPDIR") && std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0;
    const std::filesystem::path base = shm ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    auto d = base / ("mirvex-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  // Registered after the path is made, so it runs before the path goes.
  static const bool removedAtExit = [] {
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(ScratchDir(), ec);
    });
    return true;
  }();
  (void)removedAtExit;
  return dir;
}

inline engine::TestHost& Host() {
  static engine::TestHost* const host = [] {
    engine::TestHostOptions options;
    options.persistentDir = ScratchDir() / "persistent";
    options.developmentBuild = false;  // no debug lines
    // Deliberately never destroyed (see above); the pointer stays reachable.
    engine::TestHost* made = std::make_unique<engine::TestHost>(options).release();
    Client::ui::RegisterTypes();
    Client::Adventure::RegisterTypes();
    Client::Game::Role::RegisterTypes();
    Client::Game::Role::RegisterPlayerTypes();
    Client::Game::Role::RegisterCellNpcTypes();
    Client::Game::Role::RegisterPuzzleNpcTypes();
    Client::Game::Vision::RegisterTypes();
    // The client's log facade exists before the listeners go, so it never
    // registers its file writer later.
    Client::LogManager::Singleton();
    engine::Log::Reset();
    return made;
  }();
  return *host;
}

inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }
inline std::vector<uint8_t> Bytes(const uint8_t* data, size_t size) { return std::vector<uint8_t>(data, data + size); }

// Writes the bytes to a scratch file of that name and gives its path.
inline std::string WriteScratch(const std::string& name, const std::string& content) {
  const std::filesystem::path file = ScratchDir() / name;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
  return file.string();
}

// Splits an input into `count` parts at the first count-1 occurrences of the separator
// (missing parts are empty), so one input can carry two files.
inline std::vector<std::string> Split(const std::string& text, size_t count, const std::string& separator = "\n#--\n") {
  std::vector<std::string> parts;
  size_t from = 0;
  while (parts.size() + 1 < count) {
    const size_t at = text.find(separator, from);
    if (at == std::string::npos) break;
    parts.push_back(text.substr(from, at - from));
    from = at + separator.size();
  }
  parts.push_back(text.substr(std::min(from, text.size())));
  parts.resize(count);
  return parts;
}

}  // namespace fuzz
