#pragma once
// A crash kit that records its configuration and reported exceptions, and lets
// a test play the kit's side: EmitLog calls every registered log callback, from
// whatever thread the test calls it on.

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/kits/CrashKit.h"

namespace engine {

class FakeCrashKit final : public ICrashKit {
 public:
  struct Report {
    std::string name, message, stack;
  };

  void ConfigDebugMode(bool on) override;
  void ConfigDefault(const std::string& channel, const std::string& version, const std::string& user,
                     long delayMillis) override;
  void InitWithAppId(const std::string& appId) override;
  void EnableExceptionHandler() override;
  void ReportException(const std::string& name, const std::string& message, const std::string& stack) override;
  int RegisterLogCallback(LogCallback callback) override;
  void UnregisterLogCallback(int id) override;

  // The kit passing one of its log messages on (any thread).
  void EmitLog(const std::string& condition, const std::string& stack, LogType type);

  bool debugMode() const;
  std::string channel() const;
  std::string version() const;
  std::string user() const;
  long delayMillis() const;
  std::string appId() const;  // empty until started
  bool started() const;
  bool exceptionHandlerEnabled() const;
  std::vector<Report> reports() const;
  size_t callbackCount() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  bool debug_ = false;
  std::string channel_, version_, user_, appId_;
  long delay_ = 0;
  bool started_ = false;
  bool handler_ = false;
  std::vector<Report> reports_;
  std::map<int, LogCallback> callbacks_;
  int nextId_ = 1;
};

}  // namespace engine
