#pragma once
// The base of the proxies that call one Android class's static members by
// name: T names the class through m_JavaClassName. No call throws: a failure
// is logged and gives the result type's default (null, 0 or false).
//
//   class Global : public JavaClassStaticAgent<Global> {
//     std::string m_JavaClassName() const override { return "com.tavrel.mirvex.X"; }
//   };
//   Global::Singleton().CallStatic<std::string>("getModel");

#include <exception>
#include <string>

#include "base/LogManager.h"
#include "engine/device/IJavaBridge.h"

namespace Client::NativePlugin {

template <class T>
class JavaClassStaticAgent {
 public:
  virtual ~JavaClassStaticAgent() = default;
  virtual std::string m_JavaClassName() const = 0;

  // The one instance of T, made on first use and kept.
  static T& Singleton() {
    static T instance;
    return instance;
  }

  void CallStatic(const std::string& methodName, const engine::JavaArgs& args = {}) const {
    try {
      engine::JavaBridge::Get().CallStatic(m_JavaClassName(), methodName, args);
    } catch (const std::exception& e) {
      LogManager::LogException(e);
    }
  }

  template <class R>
  R CallStatic(const std::string& methodName, const engine::JavaArgs& args = {}) const {
    try {
      return engine::JavaResult<R>(engine::JavaBridge::Get().CallStatic(m_JavaClassName(), methodName, args));
    } catch (const std::exception& e) {
      LogManager::LogError("Could not call class method " + methodName + " of class " + m_JavaClassName());
      LogManager::LogException(e);
      return R{};
    }
  }

  template <class R>
  R GetStatic(const std::string& fieldName) const {
    try {
      return engine::JavaResult<R>(engine::JavaBridge::Get().GetStatic(m_JavaClassName(), fieldName));
    } catch (const std::exception& e) {
      LogManager::LogError("Could not get class field " + fieldName + " of class " + m_JavaClassName());
      LogManager::LogException(e);
      return R{};
    }
  }
};

// The engine's Android player class, whose static "currentActivity" is the running activity.
class ActivityAgent : public JavaClassStaticAgent<ActivityAgent> {
 public:
  static constexpr const char* kPlayerClass = "com.tavrel.engine.player.EnginePlayerActivity";
  std::string m_JavaClassName() const override { return kPlayerClass; }

  // The running activity, or null (logged).
  static engine::JavaObject CurrentActivity() { return Singleton().GetStatic<engine::JavaObject>("currentActivity"); }
};

}  // namespace Client::NativePlugin
