#pragma once
// The client's log facade. Every client subsystem logs through its static
// functions: each builds a console line ("E/[ClientLog]:" + local time + ":" +
// text), hands it to the engine's log and to the in-app console callback. The
// instance (a scene component kept across scene changes, made on first use)
// holds the log switch and copies every engine log message, from any thread,
// into the per-level files of the "log" folder in the writable data folder.

#include <array>
#include <atomic>
#include <exception>
#include <functional>
#include <string>

#include "base/LogLevel.h"
#include "engine/scene/SceneBehaviour.h"

namespace Client {

class LogManager : public engine::SceneBehaviour {
 public:
  struct ConsoleLogData {
    LogLevel type = LogLevel::Log;
    std::string log;
  };
  using AddLogInConsoleDelegate = std::function<void(const ConsoleLogData&)>;

  // Debug line: debug builds only, switch on.
  static void Log(const std::string& o);
  static void LogWarning(const std::string& o);
  static void LogError(const std::string& o);
  // The exception's full text ("<type>: <what>"); the exception itself goes to
  // the engine's exception log.
  static void LogException(const std::exception& e);
  // A message; an exception carrying the whole line goes to the engine's exception log.
  static void LogException(const std::string& message);

  // The instance; made on first use on a new scene object "LogManager".
  // Off the main thread it is never made (the existing one or null).
  static LogManager* Singleton();
  static void SetAddLogInConsoleDelegate(AddLogInConsoleDelegate dele);

  bool IsShowLog() const { return m_IsShowLog.load(); }
  void set_IsShowLog(bool on) { m_IsShowLog.store(on); }

  void AddLogInConsole(LogLevel type, const std::string& context);
  // The file writer, registered with the engine's log for messages of any thread.
  void OutPutLog(const std::string& condition, const std::string& stackTrace, LogLevel type);
  // Appends condition unformatted to Record.log, with the same roll-over.
  // Errors pass to the caller.
  void OutPutRecordLog(const std::string& condition);
  // Unregisters the file writer, destroys the scene object at once and clears the instance.
  void Destroy();

  void FileAppendText(const std::string& fileName, const std::string& content);
  void FileMove(const std::string& sourceFileName, const std::string& destFileName);
  // The lock of a log file in the log folder, or null.
  std::mutex* GetLogLocker(const std::string& fileName);
  void DirectoryCreate(const std::string& dirName);

  // The log folder (writable data folder + "/log/") and the six file paths.
  static std::string LogStorePath();
  static std::string LogFilePath(int index);

  LogManager();
  ~LogManager() override;

  void OnAttached() override;
  void OnDestroyed() override;

 private:
  static void WriteEntry(const std::string& condition, const std::string& stackTrace, LogLevel type);
  static void ReportWriterFailure(const std::exception& e);
  static bool SwitchOn();
  void Unregister();

  static std::atomic<LogManager*> m_LogManager_;
  std::atomic<bool> m_IsShowLog{true};
  int m_ListenerId = 0;
  bool m_Registered = false;
};

}  // namespace Client
