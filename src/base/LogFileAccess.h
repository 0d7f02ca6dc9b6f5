#pragma once
// File operations behind both log facades. Both write the same files in the
// one "log" folder of the writable data folder, so the lock of a log file is
// shared by the facades: one process-wide lock per log file name. No
// operation holds two locks at once.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "base/LogLevel.h"

class LogFileAccess {
 public:
  // A file is rolled over after the append that makes it larger than this.
  static constexpr uintmax_t kRollOverBytes = 1048576;

  // "Error.log" ... "Exception.log", "Record.log".
  static bool IsLogFileName(const std::string& fileName);
  // The process-wide lock of a log file name, or null for any other name.
  static std::mutex* LockOf(const std::string& fileName);

  // These throw std::filesystem::filesystem_error or std::ios_base::failure on I/O errors.
  static void DirectoryCreate(const std::string& dirName);
  static void AppendText(const std::string& fileName, const std::string& content);
  // Nothing when the source is missing; creates the destination's folder; an
  // existing destination is an error (an older rolled file is never replaced).
  static void Move(const std::string& sourceFileName, const std::string& destFileName);

  // Appends, and when the file is now larger than kRollOverBytes moves it to
  // rolledName(), all under the one lock given (may be null).
  static void AppendAndRoll(std::mutex* lock, const std::string& fileName, const std::string& content,
                            const std::function<std::string()>& rolledName);

  // True while the calling thread reports a failure of the file writer: the
  // report goes to the engine log and the console, never back into a file.
  static bool ReportingWriterFailure();
  class FailureReport {
   public:
    FailureReport();
    ~FailureReport();
    FailureReport(const FailureReport&) = delete;
    FailureReport& operator=(const FailureReport&) = delete;
  };

  // The file name part of a path ("a/b/Error.log" -> "Error.log").
  static std::string FileNameOf(const std::string& path);
  // Whether two paths name the same folder (a trailing '/' does not matter).
  static bool SameFolder(const std::string& a, const std::string& b);
  // The folder part of a path, without a trailing '/' ("" for a bare name).
  static std::string FolderOf(const std::string& path);
};
