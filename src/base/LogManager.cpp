/*
 * Sends a line from the static functions to the engine's log, whose threaded listener hands it to
 * WriteEntry for the file of its level; on the main thread the line also goes to the in-app
 * console. OnAttached registers the listener and sets the paths, and until then WriteEntry drops
 * its entries. The state mutex guards the paths and the console callback, each file's own lock
 * guards its roll-over counter, and the instance pointer is atomic.
 */
#include "base/LogManager.h"

#include <array>
#include <filesystem>
#include <mutex>

#include "base/LogFileAccess.h"
#include "base/LogText.h"
#include "engine/device/Application.h"
#include "engine/device/Folders.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

namespace Client {

namespace {

// Static state of the facade. The paths are set when an instance is created;
// writers on other threads read them under the mutex.
struct LogManagerState {
  // Held just long enough to copy values in or out, not during file work or while the console
  // callback runs.
  std::mutex mutex;
  std::string m_sLogStorePath_;
  std::array<std::string, 6> m_sLogFilePath_;
  std::array<int, 6> m_sLogFileCount_{};  // guarded by each file's lock
  LogManager::AddLogInConsoleDelegate m_sAddLogInConsoleDelegate_;
};

LogManagerState& State() {
  static LogManagerState state;
  return state;
}

// WriteEntry uses the level's number as an index into the first five; Record has no level and is
// reached by index 5. With ".log" added, the names must match those LogFileAccess knows, or LockOf
// gives null and the file is written without a lock.
constexpr const char* kFileNames[6] = {"Error", "Assert", "Warning", "Log", "Exception", "Record"};

void SetPaths(const std::string& folder) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.m_sLogStorePath_ = folder;
  // Joined without a separator, so the folder must already end in '/'.
  for (int i = 0; i < 6; ++i) s.m_sLogFilePath_[i] = folder + kFileNames[i] + ".log";
}

std::string PathOf(int index) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return (index >= 0 && index < 6) ? s.m_sLogFilePath_[index] : std::string();
}

std::string StorePath() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.m_sLogStorePath_;
}

}  // namespace

std::atomic<LogManager*> LogManager::m_LogManager_{nullptr};

LogManager::LogManager() = default;

LogManager::~LogManager() {
  Unregister();
  LogManager* self = this;
  // Clears the pointer only while it still names this object; another instance in its place stays.
  m_LogManager_.compare_exchange_strong(self, nullptr);
}

LogManager* LogManager::Singleton() {
  LogManager* current = m_LogManager_.load();
  if (current || !engine::IsMainThread()) return current;
  auto& obj = engine::SceneObject::Create("LogManager");
  auto& manager = obj.AddComponent<LogManager>();
  LogManager* expected = nullptr;
  // OnAttached may already have stored the new component. The exchange then changes nothing, and
  // the load below returns whichever instance holds the place.
  m_LogManager_.compare_exchange_strong(expected, &manager);
  return m_LogManager_.load();
}

bool LogManager::SwitchOn() {
  LogManager* instance = Singleton();
  // With no instance to ask, as on another thread before the first use, logging counts as switched
  // on.
  return instance ? instance->IsShowLog() : true;
}

void LogManager::OnAttached() {
  LogManager* expected = nullptr;
  m_LogManager_.compare_exchange_strong(expected, this);
  // 1. Survive scene changes.
  engine::DontDestroyOnLoad(sceneObject());
  // 2. The threaded log event carries the main thread's messages as well, so
  //    registering with it alone writes every message exactly once.
  if (!m_Registered) {
    m_ListenerId = engine::Log::AddThreadedListener(
        [](const engine::LogEntry& entry) { WriteEntry(entry.message, entry.stack, entry.type); });
    m_Registered = true;
  }
  // 3. The folder and the files.
  SetPaths(engine::Folders::persistentDataPath() + "/log/");
}

void LogManager::OnDestroyed() {
  Unregister();
  LogManager* self = this;
  m_LogManager_.compare_exchange_strong(self, nullptr);
}

void LogManager::Unregister() {
  // The flag lets Destroy, OnDestroyed and the destructor all come through here for one instance
  // while the listener is removed once.
  if (m_Registered) {
    engine::Log::RemoveListener(m_ListenerId);
    m_Registered = false;
  }
}

void LogManager::Destroy() {
  // An object that is not the current instance is left alone.
  if (m_LogManager_.load() != this) return;
  Unregister();
  m_LogManager_.store(nullptr);
  if (engine::Engine::Exists()) engine::Engine::Get().DestroyImmediate(sceneObject());
}

void LogManager::SetAddLogInConsoleDelegate(AddLogInConsoleDelegate dele) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.m_sAddLogInConsoleDelegate_ = std::move(dele);
}

void LogManager::AddLogInConsole(LogLevel type, const std::string& context) {
  AddLogInConsoleDelegate dele;
  {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Copied so that it runs outside the mutex; a callback that sets a new delegate or asks for
    // the log paths would otherwise deadlock.
    dele = s.m_sAddLogInConsoleDelegate_;
  }
  if (dele) dele(ConsoleLogData{type, context});
}

namespace {
void ToConsole(LogLevel type, const std::string& line) {
  // Lines from other threads still go to the engine's log, but not to the in-app console.
  if (!engine::IsMainThread()) return;
  if (auto* instance = LogManager::Singleton()) instance->AddLogInConsole(type, line);
}
}  // namespace

void LogManager::Log(const std::string& o) {
  // The build is tested first, so outside debug builds this returns before SwitchOn can create the
  // instance.
  if (!engine::Application::isDebugBuild() || !SwitchOn()) return;
  const std::string line = LogText::ConsoleLine("D/[ClientLog]:", LogText::Redact(o));
  engine::Log::Debug(line);
  ToConsole(LogLevel::Log, line);
}

void LogManager::LogWarning(const std::string& o) {
  if (!SwitchOn()) return;
  const std::string line = LogText::ConsoleLine("W/[ClientLog]:", LogText::Redact(o));
  engine::Log::Warning(line);
  ToConsole(LogLevel::Warning, line);
}

void LogManager::LogError(const std::string& o) {
  if (!SwitchOn()) return;
  const std::string line = LogText::ConsoleLine("E/[ClientLog]:", LogText::Redact(o));
  engine::Log::Error(line);
  ToConsole(LogLevel::Error, line);
}

void LogManager::LogException(const std::exception& e) {
  if (!SwitchOn()) return;
  const std::string line = LogText::ConsoleLine("FAULT_[ClientLog]:", LogText::Redact(LogText::ExceptionText(e)));
  engine::Log::Exception(e);
  ToConsole(LogLevel::Exception, line);
}

void LogManager::LogException(const std::string& message) {
  if (!SwitchOn()) return;
  const std::string line = LogText::ConsoleLine("FAULT_[ClientLog]:", LogText::Redact(message));
  engine::Log::Exception(std::runtime_error(line));
  ToConsole(LogLevel::Exception, line);
}

void LogManager::OutPutLog(const std::string& condition, const std::string& stackTrace, LogLevel type) {
  WriteEntry(condition, stackTrace, type);
}

void LogManager::WriteEntry(const std::string& condition, const std::string& stackTrace, LogLevel type) {
  const int index = static_cast<int>(type);
  // Levels outside 0 to 4 are dropped; index 5 belongs to Record.log and must not be reached
  // through a level.
  if (index < 0 || index > 4) return;
  // A failure report of the writer itself goes to the console only.
  if (LogFileAccess::ReportingWriterFailure()) return;
  const std::string folder = StorePath();
  const std::string file = PathOf(index);
  if (folder.empty() || file.empty()) return;
  const std::string entry = LogText::FileEntry(type, LogText::Redact(condition), LogText::Redact(stackTrace));
  try {
    LogFileAccess::DirectoryCreate(folder);
    LogFileAccess::AppendAndRoll(LogFileAccess::LockOf(LogFileAccess::FileNameOf(file)), file, entry, [&] {
      // Runs inside AppendAndRoll under the file's lock, which guards the counter. The count
      // starts at 0 in each process, giving Error_0.log, then Error_1.log. It advances even when
      // the move fails, so a name already taken is passed over at the next attempt.
      auto& count = State().m_sLogFileCount_[index];
      return folder + kFileNames[index] + "_" + std::to_string(count++) + ".log";
    });
  } catch (const std::filesystem::filesystem_error& e) {
    ReportWriterFailure(e);
  } catch (const std::ios_base::failure& e) {
    ReportWriterFailure(e);
  }
}

void LogManager::ReportWriterFailure(const std::exception& e) {
  // While this object lives, WriteEntry returns early on this thread. Without it, the report would
  // go back to the file writer, fail again and repeat without end.
  LogFileAccess::FailureReport report;
  if (engine::IsMainThread()) {
    LogException(e);
  } else {
    engine::Log::Exception(e);
  }
}

void LogManager::OutPutRecordLog(const std::string& condition) {
  const std::string folder = StorePath();
  const std::string file = PathOf(5);
  LogFileAccess::DirectoryCreate(folder);
  LogFileAccess::AppendAndRoll(LogFileAccess::LockOf("Record.log"), file, LogText::Redact(condition), [&] {
    // Index 5 counts the record file's roll-overs, under the lock of Record.log.
    auto& count = State().m_sLogFileCount_[5];
    return folder + "Record_" + std::to_string(count++) + ".log";
  });
}

std::mutex* LogManager::GetLogLocker(const std::string& fileName) {
  const std::string folder = StorePath();
  // The folder must match as well as the name: an Error.log elsewhere gets null, and the callers
  // below then work without a lock.
  if (folder.empty() || !LogFileAccess::SameFolder(LogFileAccess::FolderOf(fileName), folder)) return nullptr;
  return LogFileAccess::LockOf(LogFileAccess::FileNameOf(fileName));
}

void LogManager::FileAppendText(const std::string& fileName, const std::string& content) {
  std::mutex* lock = GetLogLocker(fileName);
  std::unique_lock<std::mutex> guard;
  if (lock) guard = std::unique_lock<std::mutex>(*lock);
  LogFileAccess::AppendText(fileName, content);
}

void LogManager::FileMove(const std::string& sourceFileName, const std::string& destFileName) {
  // The source name alone decides the lock, which keeps to one lock at a time; a rolled name such
  // as Error_0.log has none of its own.
  std::mutex* lock = GetLogLocker(sourceFileName);
  std::unique_lock<std::mutex> guard;
  if (lock) guard = std::unique_lock<std::mutex>(*lock);
  LogFileAccess::Move(sourceFileName, destFileName);
}

void LogManager::DirectoryCreate(const std::string& dirName) { LogFileAccess::DirectoryCreate(dirName); }

std::string LogManager::LogStorePath() { return StorePath(); }

std::string LogManager::LogFilePath(int index) { return PathOf(index); }

}  // namespace Client
