#pragma once
// The launch layer's log facade (start-up objects, launch services and the
// script package). It builds the same console lines as the client's facade,
// feeds the launch console through an exchangeable log adapter, and copies the
// messages the crash-reporting kit passes on into the per-level log files.
// The log functions may be called from any thread.

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "base/LogLevel.h"

struct ConsoleLogData {
  LogLevel type = LogLevel::Log;
  std::string log;
};

// The launch layer's log sink.
class ILogAdapter {
 public:
  using AddLogInConsoleDelegate = std::function<void(const ConsoleLogData&)>;
  virtual ~ILogAdapter() = default;
  virtual void Init() = 0;
  virtual void Clear() = 0;
  virtual void SetAddLogInConsoleDelegate(AddLogInConsoleDelegate dele) = 0;
};

// Feeds the console from the engine's log event for main-thread messages.
class DefaultLogAdapter : public ILogAdapter {
 public:
  ~DefaultLogAdapter() override;
  void Init() override;
  void Clear() override;
  void SetAddLogInConsoleDelegate(AddLogInConsoleDelegate dele) override;
  // Calls the stored callback with (type, condition + "\n" + stackTrace).
  void AddLogInConsole(const std::string& condition, const std::string& stackTrace, LogLevel type);

 protected:
  AddLogInConsoleDelegate mAddLogInConsoleDelegate_;
  std::mutex mDelegateMutex_;

 private:
  int mListenerId_ = 0;
  bool mRegistered_ = false;
};

// Feeds the console from the crash-reporting kit, which it starts.
class MirvexLogAdapter : public DefaultLogAdapter {
 public:
  // The application id the crash kit is started with unless configured.
  static constexpr const char* kDefaultCrashAppId = "3c07e1f42a";

  MirvexLogAdapter() = default;
  explicit MirvexLogAdapter(std::string crashAppId) : mCrashAppId_(std::move(crashAppId)) {}
  ~MirvexLogAdapter() override;

  // Debug mode = debug build; registers the console feed with the kit; starts
  // the kit with the application id; enables its exception handler.
  void Init() override;
  void Clear() override;

  const std::string& crashAppId() const { return mCrashAppId_; }
  void set_crashAppId(const std::string& id) { mCrashAppId_ = id; }

 private:
  std::string mCrashAppId_ = kDefaultCrashAppId;
  int mCallbackId_ = 0;
  bool mRegistered_ = false;
};

class LogUtils {
 public:
  static bool showLogFlag();
  static void set_showLogFlag(bool on);

  // Debug and warning lines only while showLogFlag is on.
  static void Log(const std::string& message);
  static void LogWarning(const std::string& message);
  // Always written.
  static void LogError(const std::string& message);
  static void LogException(const std::exception& e);
  static void LogException(const std::string& message);

  // Installs the adapter (a new DefaultLogAdapter when null), runs its Init,
  // then registers the file writer as a log callback of the crash kit (once:
  // a later Init replaces the earlier registration).
  static void Init(std::shared_ptr<ILogAdapter> logAdapter = nullptr);
  static void Clear();
  // Hands the callback to the installed adapter; dropped when none is installed.
  static void SetAddLogInConsoleDelegate(ILogAdapter::AddLogInConsoleDelegate dele);
  static std::shared_ptr<ILogAdapter> logAdapter();

  // The file writer.
  static void OutPutLog(const std::string& condition, const std::string& stackTrace, LogLevel type);
  // Whole milliseconds from 1970-01-01 00:00 read as local time, up to the
  // given UTC instant: the Unix time less the zone's offset.
  static int64_t ConvertDateTimeToUTC(int64_t utcMillis, int32_t utcOffsetSeconds);

  // A script's log call redirected here: argument text, a row of 59 hyphens,
  // the script's stack trace. Debug and warning calls are dropped in release builds.
  static void RedirectScriptLog(LogLevel type, const std::string& argument, const std::string& scriptStackTrace);
  static void Log_Redirection(const std::string& argument, const std::string& scriptStackTrace);
  static void Log_Warning_Redirection(const std::string& argument, const std::string& scriptStackTrace);
  static void Log_Error_Redirection(const std::string& argument, const std::string& scriptStackTrace);
  static void Log_Exception_Redirection(const std::string& argument, const std::string& scriptStackTrace);

  static std::mutex* GetLogLocker(const std::string& fileName);
  static void FileAppendText(const std::string& fileName, const std::string& content);
  static void FileMove(const std::string& sourceFileName, const std::string& destFileName);
  static void DirectoryCreate(const std::string& dirName);

  // The log folder: the writable data folder joined with "log" (read now).
  static std::string LogStorePath();
  static std::string LogFilePath(int index);
};
