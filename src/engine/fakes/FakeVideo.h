#pragma once
// A video decoder for tests: a table of known addresses with their lengths
// (or without media information, or failing with an error); an address not in
// the table fails as unknown. Its streams open at once and give no pictures.
// It records every open and every seek as asked.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/kits/MediaPlayer.h"

namespace engine {

class FakeVideo final : public IVideoDecoder {
 public:
  struct SeekCall {
    std::string path;
    int64_t timeMs = 0;
  };

  void Add(const std::string& path, int64_t durationMs) { table_[path] = Entry{true, "", durationMs}; }
  void AddWithoutInfo(const std::string& path) { table_[path] = Entry{true, "", std::nullopt}; }
  void Fail(const std::string& path, const std::string& error) { table_[path] = Entry{false, error, std::nullopt}; }

  std::unique_ptr<IVideoStream> Open(const std::string& path) override;
  void RecordSeek(const std::string& path, int64_t timeMs) { seeks_.push_back({path, timeMs}); }

  const std::vector<std::string>& opens() const { return opens_; }
  const std::vector<SeekCall>& seeks() const { return seeks_; }
  void ClearCalls() {
    opens_.clear();
    seeks_.clear();
  }

 private:
  struct Entry {
    bool ok = false;
    std::string error;
    std::optional<int64_t> durationMs;
  };
  std::map<std::string, Entry> table_;
  std::vector<std::string> opens_;
  std::vector<SeekCall> seeks_;
};

}  // namespace engine
