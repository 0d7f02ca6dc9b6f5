/*
 * Funnels the logging calls into Log::Write, which builds one filtered LogEntry and delivers it to
 * the console and the listeners. An entry from another thread waits in the hub's pending list
 * until DrainPending hands it to the main listeners. The hub's mutex guards the lists, and
 * listeners are called on copies after it is released.
 */
#include "engine/scene/Log.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <typeinfo>
#include <vector>

namespace engine {

namespace {

struct LogHub {
  std::mutex mutex;
  std::vector<std::pair<int, Log::Listener>> main;
  std::vector<std::pair<int, Log::Listener>> threaded;
  std::vector<LogEntry> pending;
  int nextId = 1;
  bool console = false;
  // Starts as the thread that first touches the hub; SetMainThread replaces it.
  std::thread::id mainThread = std::this_thread::get_id();
};

// Immortal on purpose: singletons destroyed at process exit may still log or
// remove their listeners after function-local statics would have been destroyed.
LogHub& Hub() {
  static LogHub& hub = *std::make_unique<LogHub>().release();
  return hub;
}

}  // namespace

bool IsMainThread() { return std::this_thread::get_id() == Hub().mainThread; }

namespace detail {
void SetMainThread() { Hub().mainThread = std::this_thread::get_id(); }
}  // namespace detail

void Log::Debug(const std::string& m) { Write(LogType::Log, m); }
void Log::Warning(const std::string& m) { Write(LogType::Warning, m); }
void Log::Error(const std::string& m) { Write(LogType::Error, m); }
void Log::Assert(const std::string& m) { Write(LogType::Assert, m); }

void Log::Exception(const std::exception& e, const std::string& context) {
  // The reference is polymorphic, so typeid gives the thrown object's dynamic type, in the
  // compiler's own spelling (mangled on GCC and Clang).
  std::string type = typeid(e).name();
  Write(LogType::Exception, type + ": " + e.what(), context);
}

void Log::Exception(const std::string& message, const std::string& stack) {
  Write(LogType::Exception, message, stack);
}

namespace {
std::mutex g_redactorMutex;
std::shared_ptr<const Log::Redactor> g_redactor;
}  // namespace

void Log::SetRedactor(Redactor redactor) {
  std::lock_guard lock(g_redactorMutex);
  if (redactor) g_redactor = std::make_shared<const Redactor>(std::move(redactor));
  else g_redactor.reset();
}

void Log::Write(LogType type, const std::string& message, const std::string& stack) {
  LogHub& hub = Hub();
  std::shared_ptr<const Redactor> redactor;
  {
    std::lock_guard lock(g_redactorMutex);
    // Sharing ownership lets the filter run outside the lock and stay alive if another thread
    // replaces it meanwhile.
    redactor = g_redactor;
  }
  LogEntry entry = redactor ? LogEntry{type, (*redactor)(message), (*redactor)(stack), IsMainThread()}
                            : LogEntry{type, message, stack, IsMainThread()};
  // Copies let a listener log, add or remove listeners without deadlocking on the non-recursive
  // mutex. A listener removed after the copy can still get this entry.
  std::vector<Listener> threaded;
  std::vector<Listener> main;
  bool console;
  {
    std::lock_guard<std::mutex> lock(hub.mutex);
    console = hub.console;
    for (auto& [id, l] : hub.threaded) threaded.push_back(l);
    if (entry.fromMainThread) {
      for (auto& [id, l] : hub.main) main.push_back(l);
    } else if (!hub.main.empty()) {
      // Queued already filtered, and only if a main listener exists now; otherwise the main side
      // never gets it.
      hub.pending.push_back(entry);
    }
  }
  if (console) {
    // Indexed by LogType's value, so the order must follow the enum: Warning = 2 picks "Warning".
    static const char* names[] = {"Error", "Assert", "Warning", "Log", "Exception"};
    std::fprintf(stderr, "[%s] %s\n", names[static_cast<int>(type)], entry.message.c_str());
  }
  // A listener that throws must not take the logging caller down.
  for (auto& l : threaded) {
    try {
      l(entry);
    } catch (...) {
    }
  }
  for (auto& l : main) {
    try {
      l(entry);
    } catch (...) {
    }
  }
}

int Log::AddListener(Listener l) {
  std::lock_guard<std::mutex> lock(Hub().mutex);
  int id = Hub().nextId++;
  Hub().main.emplace_back(id, std::move(l));
  return id;
}

int Log::AddThreadedListener(Listener l) {
  std::lock_guard<std::mutex> lock(Hub().mutex);
  int id = Hub().nextId++;
  Hub().threaded.emplace_back(id, std::move(l));
  return id;
}

void Log::RemoveListener(int id) {
  std::lock_guard<std::mutex> lock(Hub().mutex);
  // Both lists draw ids from one counter, so an id matches in at most one of them; an unknown id
  // does nothing.
  std::erase_if(Hub().main, [id](auto& p) { return p.first == id; });
  std::erase_if(Hub().threaded, [id](auto& p) { return p.first == id; });
}

void Log::SetConsoleEnabled(bool on) {
  std::lock_guard<std::mutex> lock(Hub().mutex);
  Hub().console = on;
}

bool Log::consoleEnabled() {
  std::lock_guard<std::mutex> lock(Hub().mutex);
  return Hub().console;
}

void Log::DrainPending() {
  std::vector<LogEntry> pending;
  std::vector<Listener> main;
  {
    std::lock_guard<std::mutex> lock(Hub().mutex);
    if (Hub().pending.empty()) return;  // the usual frame: nothing came from other threads
    // Entries queued by other threads during delivery land in the emptied list and wait for the
    // next drain.
    pending.swap(Hub().pending);
    for (auto& [id, l] : Hub().main) main.push_back(l);
  }
  for (auto& e : pending)
    for (auto& l : main) {
      try {
        l(e);
      } catch (...) {
      }
    }
}

// nextId runs on, so an id kept from before the reset cannot remove a newer listener. The console
// switch also stays.
void Log::Reset() {
  std::lock_guard<std::mutex> lock(Hub().mutex);
  Hub().main.clear();
  Hub().threaded.clear();
  Hub().pending.clear();
}

}  // namespace engine
