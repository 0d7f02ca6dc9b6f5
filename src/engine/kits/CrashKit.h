#pragma once
// The crash-reporting kit: configuration (channel, version, user, delay, debug
// mode), start with the application id, the exception handler, reported
// exceptions and log callbacks. The kit may call its log callbacks from any
// thread; registering and unregistering are safe from any thread too.

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Log.h"

namespace engine {

class ICrashKit {
 public:
  using LogCallback = std::function<void(const std::string& condition, const std::string& stackTrace, LogType type)>;

  virtual ~ICrashKit() = default;
  virtual void ConfigDebugMode(bool on) = 0;
  virtual void ConfigDefault(const std::string& channel, const std::string& version, const std::string& user,
                             long delayMillis) = 0;
  virtual void InitWithAppId(const std::string& appId) = 0;
  virtual void EnableExceptionHandler() = 0;
  virtual void ReportException(const std::string& name, const std::string& message, const std::string& stack) = 0;
  // Returns an id for UnregisterLogCallback.
  virtual int RegisterLogCallback(LogCallback callback) = 0;
  virtual void UnregisterLogCallback(int id) = 0;
};

// Facade over the installed backend; callable from any thread.
class CrashKit {
 public:
  static std::shared_ptr<ICrashKit> Get();
  // nullptr restores the silent default.
  static void Install(std::shared_ptr<ICrashKit> kit);

  static void ConfigDebugMode(bool on) { Get()->ConfigDebugMode(on); }
  static void ConfigDefault(const std::string& channel, const std::string& version, const std::string& user,
                            long delayMillis) {
    Get()->ConfigDefault(channel, version, user, delayMillis);
  }
  static void InitWithAppId(const std::string& appId) { Get()->InitWithAppId(appId); }
  static void EnableExceptionHandler() { Get()->EnableExceptionHandler(); }
  static void ReportException(const std::string& name, const std::string& message, const std::string& stack) {
    Get()->ReportException(name, message, stack);
  }
  static int RegisterLogCallback(ICrashKit::LogCallback cb) { return Get()->RegisterLogCallback(std::move(cb)); }
  static void UnregisterLogCallback(int id) { Get()->UnregisterLogCallback(id); }
};

}  // namespace engine
