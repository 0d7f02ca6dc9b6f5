#pragma once
// The download log of the launch layer: one text line per download start,
// failure and completion, posted to the maker's log collector under
// "logger-api/collect/fe?message=<line>". The collector is the live one when
// the launch configuration's content-server URL contains "_online", else the
// test one; both base addresses come from game.xml, and without one the line is
// only logged. Nothing waits for the post. URLs in the lines are masked (no
// token reaches the collector). Main thread.
//
//   role: student, userId: 0, mobile: 0, classId: 0, level: info, type: download,
//   system: Android, version: V, platform: Android, OSVersion: S, manufacturer: M,
//   model: M, message: , active: downloadStarted|url:U

#include <string>
#include <vector>

class DownloaderManagerLog {
 public:
  enum class LogType : int { download = 0 };
  enum class LogLevel : int { debug = 0, info = 1, warning = 2, error = 3 };

  static void LogDownloadStarted(const std::string& url);
  static void LogDownloadFail(const std::string& url);
  static void LogDownloadComplete(const std::string& url);
  static void LogInfo(LogType type, const std::vector<std::string>& texts);
  static void Log(LogType type, LogLevel level, const std::vector<std::string>& texts);
  // Appends ", " + each text and posts the whole line.
  static void SendLogToServer(const std::string& text, const std::vector<std::string>& texts);

  // The collector address of a line ("" when none is configured).
  static std::string CollectorUrl(const std::string& line);

  static const char* TypeName(LogType type);
  static const char* LevelName(LogLevel level);

  // The facts of every line, read at the first line (the displayed version
  // from the launch layer's version record).
  static std::string msystem;
  static std::string mversion;
  static std::string mOSVersion;
  static std::string manufacturer;
  static std::string model;
  static void InitDeviceFacts();

 private:
  static void Line(const char* active, const char* debugPrefix, const std::string& url);
};
