/*
 * Writes the launch layer's log lines to the engine log, feeds a console through the installed
 * adapter and appends crash-kit messages to per-level files. Messages are redacted, given a prefix
 * and time, and passed to engine::Log. Separately, the crash kit's callback brings messages to
 * OutPutLog, which redacts them and appends them to the file of their level. Init must run before
 * the adapter or that file writer receives anything. The adapter pointer and callback registration
 * share one mutex, while the log flag is atomic.
 */
#include "base/LogUtils.h"

#include <atomic>
#include <filesystem>

#include "base/LogFileAccess.h"
#include "base/LogText.h"
#include "engine/device/Application.h"
#include "engine/device/Folders.h"
#include "engine/kits/CrashKit.h"
#include "engine/scene/Clock.h"
#include "engine/scene/Engine.h"

namespace {

// Indexed by the numeric value of LogLevel, so the order here must follow that enum.
constexpr const char* kLevelFiles[5] = {"Error", "Assert", "Warning", "Log", "Exception"};

// The mutex covers the adapter pointer and both crash-callback fields; showLogFlag is read on each
// debug or warning call without it.
struct LogUtilsState {
  std::atomic<bool> showLogFlag{false};
  std::mutex mutex;
  std::shared_ptr<ILogAdapter> mLogAdapter;
  int crashCallbackId = 0;
  bool crashCallbackRegistered = false;
};

LogUtilsState& State() {
  static LogUtilsState state;
  return state;
}

int64_t NowUtcMillis(int32_t& offset) {
  if (engine::Engine::Exists() && engine::IsMainThread()) {
    auto& clock = engine::Engine::Get().clock();
    const int64_t ms = clock.WallClockMillis();
    // The offset is asked for this very instant, so the time and its offset agree around a clock
    // change.
    offset = clock.UtcOffsetSeconds(ms);
    return ms;
  }
  static engine::SystemClock system;
  const int64_t ms = system.WallClockMillis();
  offset = system.UtcOffsetSeconds(ms);
  return ms;
}

void ReportWriterFailure(const std::exception& e) {
  // Lives until LogException returns. The report may come back to OutPutLog through the crash kit,
  // and OutPutLog checks ReportingWriterFailure() so that a failed write does not set off another
  // one.
  LogFileAccess::FailureReport report;
  LogUtils::LogException(e);
}

}  // namespace

// ---- adapters ----

DefaultLogAdapter::~DefaultLogAdapter() {
  // The listener captures `this`, so it must be gone before the object is.
  if (mRegistered_) engine::Log::RemoveListener(mListenerId_);
}

void DefaultLogAdapter::Init() {
  // A second Init without a Clear between would otherwise deliver each message twice.
  if (mRegistered_) return;
  mListenerId_ = engine::Log::AddListener(
      [this](const engine::LogEntry& entry) { AddLogInConsole(entry.message, entry.stack, entry.type); });
  mRegistered_ = true;
}

void DefaultLogAdapter::Clear() {
  if (!mRegistered_) return;
  engine::Log::RemoveListener(mListenerId_);
  // The delegate is kept, so a later Init resumes feeding the same console callback.
  mRegistered_ = false;
}

void DefaultLogAdapter::SetAddLogInConsoleDelegate(AddLogInConsoleDelegate dele) {
  std::lock_guard lock(mDelegateMutex_);
  mAddLogInConsoleDelegate_ = std::move(dele);
}

void DefaultLogAdapter::AddLogInConsole(const std::string& condition, const std::string& stackTrace, LogLevel type) {
  AddLogInConsoleDelegate dele;
  {
    std::lock_guard lock(mDelegateMutex_);
    // Copied under the lock but called outside it, so the callback may itself set a new delegate
    // without deadlocking on this mutex.
    dele = mAddLogInConsoleDelegate_;
  }
  if (dele) dele(ConsoleLogData{type, condition + "\n" + stackTrace});
}

MirvexLogAdapter::~MirvexLogAdapter() {
  // This flag is the class's own, separate from the base's private one. Init here does not call
  // the base Init, so the engine listener is not added as a second feed.
  if (mRegistered_) engine::CrashKit::UnregisterLogCallback(mCallbackId_);
}

void MirvexLogAdapter::Init() {
  engine::CrashKit::ConfigDebugMode(engine::Application::isDebugBuild());
  // Only the registration is guarded; a repeated Init still sets debug mode, starts the kit and
  // enables its handler again.
  if (!mRegistered_) {
    mCallbackId_ = engine::CrashKit::RegisterLogCallback(
        [this](const std::string& condition, const std::string& stackTrace, engine::LogType type) {
          AddLogInConsole(condition, stackTrace, type);
        });
    mRegistered_ = true;
  }
  engine::CrashKit::InitWithAppId(mCrashAppId_);
  engine::CrashKit::EnableExceptionHandler();
}

void MirvexLogAdapter::Clear() {
  if (!mRegistered_) return;
  // Removes the console feed only; nothing here stops the kit or its exception handler.
  engine::CrashKit::UnregisterLogCallback(mCallbackId_);
  mRegistered_ = false;
}

// ---- LogUtils ----

bool LogUtils::showLogFlag() { return State().showLogFlag.load(); }
void LogUtils::set_showLogFlag(bool on) { State().showLogFlag.store(on); }

void LogUtils::Log(const std::string& message) {
  // Checked first, so a disabled log costs neither redaction nor a time stamp.
  if (!showLogFlag()) return;
  // Gives a line such as "D/[ClientLog]:2026/1/1 8:05:09:hello".
  engine::Log::Debug(LogText::ConsoleLine("D/[ClientLog]:", LogText::Redact(message)));
}

void LogUtils::LogWarning(const std::string& message) {
  if (!showLogFlag()) return;
  engine::Log::Warning(LogText::ConsoleLine("W/[ClientLog]:", LogText::Redact(message)));
}

void LogUtils::LogError(const std::string& message) {
  engine::Log::Error(LogText::ConsoleLine("E/[ClientLog]:", LogText::Redact(message)));
}

void LogUtils::LogException(const std::exception& e) { LogException(LogText::ExceptionText(e)); }

void LogUtils::LogException(const std::string& message) {
  // The engine call is given an exception object, so the finished line travels as its what() text.
  engine::Log::Exception(std::runtime_error(LogText::ConsoleLine("FAULT/[ClientLog]:", LogText::Redact(message))));
}

void LogUtils::Init(std::shared_ptr<ILogAdapter> logAdapter) {
  if (!logAdapter) logAdapter = std::make_shared<DefaultLogAdapter>();
  auto& s = State();
  {
    std::lock_guard lock(s.mutex);
    s.mLogAdapter = logAdapter;
  }
  // Called without the mutex, which is not recursive: an adapter whose Init asks for logAdapter()
  // would otherwise deadlock.
  logAdapter->Init();
  std::lock_guard lock(s.mutex);
  // The earlier writer callback goes first; with two registered, each message would land in its
  // file twice.
  if (s.crashCallbackRegistered) engine::CrashKit::UnregisterLogCallback(s.crashCallbackId);
  s.crashCallbackId = engine::CrashKit::RegisterLogCallback(
      [](const std::string& condition, const std::string& stackTrace, engine::LogType type) {
        OutPutLog(condition, stackTrace, type);
      });
  s.crashCallbackRegistered = true;
}

void LogUtils::Clear() {
  // The adapter stays installed and the file writer stays registered; only the adapter's own feed
  // is cleared.
  if (auto adapter = logAdapter()) adapter->Clear();
}

void LogUtils::SetAddLogInConsoleDelegate(ILogAdapter::AddLogInConsoleDelegate dele) {
  if (auto adapter = logAdapter()) adapter->SetAddLogInConsoleDelegate(std::move(dele));
}

std::shared_ptr<ILogAdapter> LogUtils::logAdapter() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // The returned shared pointer keeps the adapter alive for the caller even if Init swaps in
  // another meanwhile.
  return s.mLogAdapter;
}

std::string LogUtils::LogStorePath() { return engine::Folders::persistentDataPath() + "/log"; }

std::string LogUtils::LogFilePath(int index) {
  // Index 0 gives the Error.log path and 4 the Exception.log path; anything else gives an empty
  // string.
  if (index < 0 || index > 4) return {};
  return LogStorePath() + "/" + kLevelFiles[index] + ".log";
}

int64_t LogUtils::ConvertDateTimeToUTC(int64_t utcMillis, int32_t utcOffsetSeconds) {
  // For 10,000,000 ms and an offset of 3600 s the result is 6,400,000, so the offset is
  // subtracted, not added as in FormatLocal.
  return utcMillis - static_cast<int64_t>(utcOffsetSeconds) * 1000;
}

void LogUtils::OutPutLog(const std::string& condition, const std::string& stackTrace, LogLevel type) {
  const int index = static_cast<int>(type);
  if (index < 0 || index > 4) return;
  if (LogFileAccess::ReportingWriterFailure()) return;
  // Redacts here as well, because the crash kit may pass on messages that did not come through
  // this facade.
  const std::string entry = LogText::FileEntry(type, LogText::Redact(condition), LogText::Redact(stackTrace));
  try {
    const std::string folder = LogStorePath();
    const std::string file = LogFilePath(index);
    LogFileAccess::DirectoryCreate(folder);
    LogFileAccess::AppendAndRoll(LogFileAccess::LockOf(LogFileAccess::FileNameOf(file)), file, entry, [&] {
      int32_t offset = 0;
      const int64_t now = NowUtcMillis(offset);
      // Drops the four characters of ".log" and adds the number, so Error.log becomes a name like
      // Error_1767225600000.log.
      return file.substr(0, file.size() - 4) + "_" + std::to_string(ConvertDateTimeToUTC(now, offset)) + ".log";
    });
  } catch (const std::filesystem::filesystem_error& e) {
    // Only file-system and stream failures are reported this way; other exceptions leave
    // OutPutLog.
    ReportWriterFailure(e);
  } catch (const std::ios_base::failure& e) {
    ReportWriterFailure(e);
  }
}

void LogUtils::RedirectScriptLog(LogLevel type, const std::string& argument, const std::string& scriptStackTrace) {
  // The build type decides here, not showLogFlag, so script lines appear in debug builds even with
  // the flag off.
  if ((type == LogLevel::Warning || type == LogLevel::Log) && !engine::Application::isDebugBuild()) return;
  const std::string text = argument + "\n" + std::string(59, '-') + "\n" + scriptStackTrace;
  switch (type) {
    case LogLevel::Error:
      engine::Log::Error(LogText::ConsoleLine("E/[ClientLog]:", LogText::Redact(text)));
      break;
    case LogLevel::Warning:
      engine::Log::Warning(LogText::ConsoleLine("W/[ClientLog]:", LogText::Redact(text)));
      break;
    case LogLevel::Log:
      engine::Log::Debug(LogText::ConsoleLine("D/[ClientLog]:", LogText::Redact(text)));
      break;
    case LogLevel::Exception:
      engine::Log::Exception(std::runtime_error(LogText::ConsoleLine("FAULT/[ClientLog]:", LogText::Redact(text))));
      break;
    // An Assert from a script ends here without being logged.
    default:
      break;
  }
}

void LogUtils::Log_Redirection(const std::string& a, const std::string& t) { RedirectScriptLog(LogLevel::Log, a, t); }
void LogUtils::Log_Warning_Redirection(const std::string& a, const std::string& t) {
  RedirectScriptLog(LogLevel::Warning, a, t);
}
void LogUtils::Log_Error_Redirection(const std::string& a, const std::string& t) {
  RedirectScriptLog(LogLevel::Error, a, t);
}
void LogUtils::Log_Exception_Redirection(const std::string& a, const std::string& t) {
  RedirectScriptLog(LogLevel::Exception, a, t);
}

std::mutex* LogUtils::GetLogLocker(const std::string& fileName) {
  // Files outside the log folder get null, meaning the caller goes on without a lock; so does
  // Record.log inside it. Other names are looked up as in OutPutLog, so appends and moves share
  // the writer's mutex.
  if (!LogFileAccess::SameFolder(LogFileAccess::FolderOf(fileName), LogStorePath())) return nullptr;
  const std::string name = LogFileAccess::FileNameOf(fileName);
  return name == "Record.log" ? nullptr : LogFileAccess::LockOf(name);
}

void LogUtils::FileAppendText(const std::string& fileName, const std::string& content) {
  std::mutex* lock = GetLogLocker(fileName);
  // Starts out owning nothing, which is how the unlocked case passes; when a mutex exists, it is
  // held until the append returns.
  std::unique_lock<std::mutex> guard;
  if (lock) guard = std::unique_lock<std::mutex>(*lock);
  LogFileAccess::AppendText(fileName, content);
}

void LogUtils::FileMove(const std::string& sourceFileName, const std::string& destFileName) {
  // The lock is chosen by the source name alone; the destination plays no part in it.
  std::mutex* lock = GetLogLocker(sourceFileName);
  std::unique_lock<std::mutex> guard;
  if (lock) guard = std::unique_lock<std::mutex>(*lock);
  LogFileAccess::Move(sourceFileName, destFileName);
}

void LogUtils::DirectoryCreate(const std::string& dirName) { LogFileAccess::DirectoryCreate(dirName); }
