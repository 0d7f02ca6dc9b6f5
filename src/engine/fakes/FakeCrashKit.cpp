/*
 * Keeps what a crash kit would be told and plays its log messages back to registered callbacks.
 * One mutex guards all the fields: the configuring calls write under it and the getters return
 * copies made under it, so threads may mix them freely. EmitLog holds it only while copying the
 * callbacks.
 */
#include "engine/fakes/FakeCrashKit.h"

namespace engine {

void FakeCrashKit::ConfigDebugMode(bool on) {
  std::lock_guard l(mutex_);
  debug_ = on;
}

void FakeCrashKit::ConfigDefault(const std::string& channel, const std::string& version, const std::string& user,
                              long delayMillis) {
  std::lock_guard l(mutex_);
  channel_ = channel;
  version_ = version;
  user_ = user;
  delay_ = delayMillis;
}

// Needs no earlier configuration; a second call just replaces the id.
void FakeCrashKit::InitWithAppId(const std::string& appId) {
  std::lock_guard l(mutex_);
  appId_ = appId;
  started_ = true;
}

void FakeCrashKit::EnableExceptionHandler() {
  std::lock_guard l(mutex_);
  handler_ = true;
}

void FakeCrashKit::ReportException(const std::string& name, const std::string& message, const std::string& stack) {
  std::lock_guard l(mutex_);
  reports_.push_back({name, message, stack});
}

// Ids start at 1 and are not reused, so an old id cannot remove a newer callback.
int FakeCrashKit::RegisterLogCallback(LogCallback callback) {
  std::lock_guard l(mutex_);
  int id = nextId_++;
  callbacks_[id] = std::move(callback);
  return id;
}

// An unknown or already removed id is ignored.
void FakeCrashKit::UnregisterLogCallback(int id) {
  std::lock_guard l(mutex_);
  callbacks_.erase(id);
}

void FakeCrashKit::EmitLog(const std::string& condition, const std::string& stack, LogType type) {
  std::vector<LogCallback> targets;
  {
    // The copy fixes who is called, in order of id. A callback removed after this point still gets
    // the current message, so what it uses must outlive the call.
    std::lock_guard l(mutex_);
    for (auto& [id, cb] : callbacks_) targets.push_back(cb);
  }
  // Called outside the lock so a callback may (un)register or log again.
  for (auto& cb : targets) cb(condition, stack, type);
}

bool FakeCrashKit::debugMode() const { std::lock_guard l(mutex_); return debug_; }
std::string FakeCrashKit::channel() const { std::lock_guard l(mutex_); return channel_; }
std::string FakeCrashKit::version() const { std::lock_guard l(mutex_); return version_; }
std::string FakeCrashKit::user() const { std::lock_guard l(mutex_); return user_; }
long FakeCrashKit::delayMillis() const { std::lock_guard l(mutex_); return delay_; }
std::string FakeCrashKit::appId() const { std::lock_guard l(mutex_); return appId_; }
bool FakeCrashKit::started() const { std::lock_guard l(mutex_); return started_; }
bool FakeCrashKit::exceptionHandlerEnabled() const { std::lock_guard l(mutex_); return handler_; }
// A copy, so the caller can walk it while other threads report.
std::vector<FakeCrashKit::Report> FakeCrashKit::reports() const { std::lock_guard l(mutex_); return reports_; }
size_t FakeCrashKit::callbackCount() const { std::lock_guard l(mutex_); return callbacks_.size(); }

// The id counter is left alone, so ids handed out before stay distinct from later ones.
void FakeCrashKit::Clear() {
  std::lock_guard l(mutex_);
  debug_ = false;
  channel_.clear();
  version_.clear();
  user_.clear();
  appId_.clear();
  delay_ = 0;
  started_ = false;
  handler_ = false;
  reports_.clear();
  callbacks_.clear();
}

}  // namespace engine
