/*
 * Joins the system's certificate bundle and an extra file into one temporary file, remembering the
 * resulting path, or the fallback after a failure, per extra path, so that later calls with that
 * path touch no file.
 */
#include "engine/video/TrustedAuthorities.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "engine/scene/Log.h"

namespace engine::video {

namespace {

constexpr const char* kSystemBundle = "/etc/ssl/certs/ca-certificates.crt";

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

std::string TrustedAuthoritiesFile(const std::string& extraCaFile) {
  if (extraCaFile.empty()) return "";
  static std::mutex mutex;
  static std::map<std::string, std::string> written;
  std::lock_guard lock(mutex);
  if (auto it = written.find(extraCaFile); it != written.end()) return it->second;
  const std::string extra = Read(extraCaFile);
  if (extra.empty()) {
    Log::Warning("video: the extra authority file " + extraCaFile + " cannot be read");
    return written[extraCaFile] = "";
  }
  std::error_code ec;
  // The process id and the number of results remembered so far tell the names apart: in process
  // 4242 the first file ends in "4242-0.pem", and a remembered failure moves the number on too.
  const auto path = std::filesystem::temp_directory_path(ec) /
                    ("mirvex-video-ca-" + std::to_string(getpid()) + "-" + std::to_string(written.size()) + ".pem");
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << Read(kSystemBundle) << "\n" << extra << "\n";
  if (!out) {
    Log::Warning("video: the authorities cannot be written to " + path.string());
    return written[extraCaFile] = extraCaFile;
  }
  return written[extraCaFile] = path.string();
}

}  // namespace engine::video
