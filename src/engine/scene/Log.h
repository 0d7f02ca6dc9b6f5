#pragma once
// The engine log: every message of the engine and of the feature code's log
// facades passes here. Listeners come in two kinds:
//  - main-thread listeners run on the main thread: at once for a message logged
//    on the main thread, at the next frame's message drain for one logged elsewhere;
//  - threaded listeners run on the logging thread, at once, for every message.

#include <exception>
#include <functional>
#include <string>

namespace engine {

// Numbered as the client's own log levels.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

struct LogEntry {
  LogType type = LogType::Log;
  std::string message;
  std::string stack;
  bool fromMainThread = true;
};

class Log {
 public:
  using Listener = std::function<void(const LogEntry&)>;

  static void Debug(const std::string& message);
  static void Warning(const std::string& message);
  static void Error(const std::string& message);
  static void Assert(const std::string& message);
  // An exception caught by a guard: message is "<type>: <what>", stack the context text.
  static void Exception(const std::exception& e, const std::string& context = {});
  static void Exception(const std::string& message, const std::string& stack);
  static void Write(LogType type, const std::string& message, const std::string& stack = {});

  static int AddListener(Listener l);
  static int AddThreadedListener(Listener l);
  static void RemoveListener(int id);

  // A filter that every message and stack passes before any listener or the
  // console sees it (the request layer masks secrets with it); empty for none.
  // Process-wide; it stays across Reset.
  using Redactor = std::function<std::string(const std::string&)>;
  static void SetRedactor(Redactor redactor);

  // Console echo of every message (stderr). Off by default in tests.
  static void SetConsoleEnabled(bool on);
  static bool consoleEnabled();

  // Hand-over of messages logged off the main thread; called by the engine each frame.
  static void DrainPending();
  // Drops every listener and pending message (engine shutdown).
  static void Reset();
};

// Whether the calling thread is the engine's main thread (the one that made the engine).
bool IsMainThread();

}  // namespace engine
