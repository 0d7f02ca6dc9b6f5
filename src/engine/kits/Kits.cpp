/*
 * Keeps the process's analytics kit and crash kit, each in a slot with its own mutex that Install
 * fills and Get reads. While a slot is empty, Get answers with a default whose calls do nothing,
 * so callers need no null check. The analytics kit is handed out as a reference, the crash kit as
 * a shared pointer that the caller holds for as long as it uses the kit.
 */
#include <atomic>
#include <mutex>

#include "engine/kits/AnalyticsKit.h"
#include "engine/kits/CrashKit.h"

namespace engine {

namespace {

class SilentAnalytics final : public IAnalyticsKit {
 public:
  void Start(const std::string&, const std::string&) override {}
  void Event(const std::string&) override {}
  void Event(const std::string&, const AnalyticsAttributes&) override {}
  void SetUserLevel(int) override {}
  void StartLevel(const std::string&) override {}
  void FinishLevel(const std::string&) override {}
  void FailLevel(const std::string&) override {}
  void Pay(double, int, double) override {}
  void Pay(double, int, const std::string&, int, double) override {}
  void Buy(const std::string&, int, double) override {}
  void Use(const std::string&, int, double) override {}
  void Bonus(double, int) override {}
  void Bonus(const std::string&, int, double, int) override {}
  void ProfileSignIn(const std::string&, const std::string&) override {}
  void ProfileSignOff() override {}
};

// Without a crash service on this machine the kit keeps nothing; callbacks are
// accepted and never called.
class SilentCrash final : public ICrashKit {
 public:
  void ConfigDebugMode(bool) override {}
  void ConfigDefault(const std::string&, const std::string&, const std::string&, long) override {}
  void InitWithAppId(const std::string&) override {}
  void EnableExceptionHandler() override {}
  void ReportException(const std::string&, const std::string&, const std::string&) override {}
  // Ids count from 1: the first two calls give 1 and 2. The counter is atomic, so registrations
  // made at once on different threads get different ids.
  int RegisterLogCallback(LogCallback) override { return ++next_; }
  void UnregisterLogCallback(int) override {}

 private:
  std::atomic<int> next_{0};
};

std::mutex g_analyticsMutex;
std::shared_ptr<IAnalyticsKit> g_analytics;
std::mutex g_crashMutex;
std::shared_ptr<ICrashKit> g_crash;

}  // namespace

IAnalyticsKit& AnalyticsKit::Get() {
  static SilentAnalytics silent;
  std::lock_guard lock(g_analyticsMutex);
  // Both arms are lvalues of the interface type, so the caller gets the kit itself and not a copy.
  return g_analytics ? *g_analytics : static_cast<IAnalyticsKit&>(silent);
}

// A null kit empties the slot, and Get goes back to the default.
void AnalyticsKit::Install(std::shared_ptr<IAnalyticsKit> kit) {
  std::lock_guard lock(g_analyticsMutex);
  g_analytics = std::move(kit);
}

std::shared_ptr<ICrashKit> CrashKit::Get() {
  // Never destroyed: log adapters that live to the end of the process ask for
  // the kit while the process's statics are being torn down.
  static const auto& silent = *new std::shared_ptr<ICrashKit>(std::make_shared<SilentCrash>());
  std::lock_guard lock(g_crashMutex);
  // The result is copied before the lock is released, so an Install on another thread cannot free
  // the kit between the test and the return.
  return g_crash ? g_crash : silent;
}

void CrashKit::Install(std::shared_ptr<ICrashKit> kit) {
  std::lock_guard lock(g_crashMutex);
  g_crash = std::move(kit);
}

}  // namespace engine
