/*
 * Does the file work of the log writers: each append opens, writes and closes the file, and a file
 * grown past the limit is moved aside. The helpers named Unlocked take no lock; AppendAndRoll
 * holds the one it is given, while callers of AppendText and Move must do their own locking.
 */
#include "base/LogFileAccess.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// A name's position here is also the index of its mutex in Locks(), so both arrays must keep the
// same length.
constexpr std::array<const char*, 6> kLogFileNames = {"Error.log",     "Assert.log",    "Warning.log",
                                                       "Log.log",       "Exception.log", "Record.log"};

std::array<std::mutex, 6>& Locks() {
  static std::array<std::mutex, 6> locks;
  return locks;
}

// A counter and not a flag, so that with nested FailureReport objects the state ends only when the
// outermost one is gone.
thread_local int t_ReportingFailure = 0;

void AppendUnlocked(const std::string& fileName, const std::string& content) {
  std::ofstream out(fs::path(fileName), std::ios::binary | std::ios::app);
  if (!out) throw std::ios_base::failure("Could not open " + fileName + " for appending");
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  // Flushing before the check brings out a failed write, such as one on a full disk; an error
  // during the destructor's close would go unnoticed.
  out.flush();
  if (!out) throw std::ios_base::failure("Could not write " + fileName);
}

void MoveUnlocked(const std::string& source, const std::string& dest) {
  if (!fs::exists(fs::path(source))) return;
  const fs::path destPath(dest);
  if (destPath.has_parent_path()) fs::create_directories(destPath.parent_path());
  // A rename can replace an existing file without an error, so this check has to come first to
  // keep the older log.
  if (fs::exists(destPath)) {
    throw fs::filesystem_error("Cannot create a file when that file already exists", fs::path(source), destPath,
                               std::make_error_code(std::errc::file_exists));
  }
  fs::rename(fs::path(source), destPath);
}

}  // namespace

bool LogFileAccess::IsLogFileName(const std::string& fileName) { return LockOf(fileName) != nullptr; }

std::mutex* LogFileAccess::LockOf(const std::string& fileName) {
  for (size_t i = 0; i < kLogFileNames.size(); ++i) {
    if (fileName == kLogFileNames[i]) return &Locks()[i];
  }
  return nullptr;
}

void LogFileAccess::DirectoryCreate(const std::string& dirName) {
  if (dirName.empty()) return;
  const fs::path dir(dirName);
  if (!fs::is_directory(dir)) fs::create_directories(dir);
}

void LogFileAccess::AppendText(const std::string& fileName, const std::string& content) {
  AppendUnlocked(fileName, content);
}

void LogFileAccess::Move(const std::string& sourceFileName, const std::string& destFileName) {
  MoveUnlocked(sourceFileName, destFileName);
}

void LogFileAccess::AppendAndRoll(std::mutex* lock, const std::string& fileName, const std::string& content,
                                  const std::function<std::string()>& rolledName) {
  // Stays empty for a null lock. Otherwise it covers the append, the size check and the move, so
  // no other holder can write in between.
  std::unique_lock<std::mutex> guard;
  if (lock) guard = std::unique_lock<std::mutex>(*lock);
  AppendUnlocked(fileName, content);
  // A file of exactly 1048576 bytes stays, one of 1048577 is moved. The new name is asked for only
  // when a move is due.
  if (fs::file_size(fs::path(fileName)) > kRollOverBytes) MoveUnlocked(fileName, rolledName());
}

bool LogFileAccess::ReportingWriterFailure() { return t_ReportingFailure > 0; }

LogFileAccess::FailureReport::FailureReport() { ++t_ReportingFailure; }
LogFileAccess::FailureReport::~FailureReport() { --t_ReportingFailure; }

std::string LogFileAccess::FileNameOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string LogFileAccess::FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool LogFileAccess::SameFolder(const std::string& a, const std::string& b) {
  auto normal = [](const std::string& p, std::error_code& ec) {
    // Resolves links in the part of the path that exists, so a folder not yet created can be
    // compared too.
    fs::path path = fs::weakly_canonical(fs::path(p), ec).lexically_normal();
    // "a/log/" ends in an empty file name after normalising; its parent path "a/log" equals the
    // form without the slash.
    if (!path.has_filename() && path.has_parent_path()) path = path.parent_path();
    return path;
  };
  std::error_code ec;
  const fs::path pa = normal(a, ec);
  if (ec) return false;
  const fs::path pb = normal(b, ec);
  return !ec && pa == pb;
}
