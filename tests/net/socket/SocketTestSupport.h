#pragma once
// Helpers of the socket tests: the error lines logged while a test runs, and
// frames written by hand.

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/scene/Log.h"

// Collects every error line logged on any thread while it lives.
class ErrorLines {
 public:
  ErrorLines() {
    id_ = engine::Log::AddThreadedListener([this](const engine::LogEntry& entry) {
      if (entry.type != engine::LogType::Error) return;
      std::lock_guard<std::mutex> lock(mutex_);
      lines_.push_back(entry.message);
    });
  }
  ~ErrorLines() { engine::Log::RemoveListener(id_); }
  ErrorLines(const ErrorLines&) = delete;
  ErrorLines& operator=(const ErrorLines&) = delete;

  // How many logged lines contain text.
  int Count(const std::string& text) const {
    std::lock_guard<std::mutex> lock(mutex_);
    int n = 0;
    for (const std::string& line : lines_) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  int id_ = 0;
};

inline void PutInt(std::vector<uint8_t>& out, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(bits >> shift));
}

// A frame of any magic, id and declared length, with the given body bytes.
inline std::vector<uint8_t> RawFrame(int32_t magic, int32_t id, int32_t length, const std::vector<uint8_t>& body) {
  std::vector<uint8_t> out;
  PutInt(out, magic);
  PutInt(out, id);
  PutInt(out, length);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

inline std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
