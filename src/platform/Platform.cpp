/*
 * Runs calls on a Java object through the bridge, with one helper that makes the call and three
 * wrappers that catch what it throws. The wrappers log the exception and give a default: nothing
 * for void calls, an empty optional for text, false for booleans. The version, system, model,
 * package and token getters skip the bridge and read the engine or the login session directly. The
 * Java instance is fetched anew for each call, so nothing is kept between calls.
 */
#include "platform/Platform.h"

#include <exception>

#include "base/LogManager.h"
#include "core/session/LoginSession.h"
#include "engine/device/Application.h"
#include "engine/device/IJavaBridge.h"
#include "engine/device/SystemInfo.h"
#include "engine/scene/Log.h"

namespace Client {

namespace {

// One call on the platform instance: the instance from "getInstance", the
// method, then both references released. Throws what the bridge throws.
engine::JavaValue CallPlatform(const std::string& method, const engine::JavaArgs& args = {}) {
  engine::IJavaBridge& bridge = engine::JavaBridge::Get();
  engine::JavaObject instance =
      engine::JavaResult<engine::JavaObject>(bridge.CallStatic(Platform::kJavaClassName, "getInstance", {}));
  // Thrown rather than returned, so a null instance takes the same logged path in the wrappers as
  // a bridge failure.
  if (!instance) throw engine::JavaError(std::string(Platform::kJavaClassName) + ".getInstance() gave null");
  // Tied to the scope, so the reference is let go even when the call below throws.
  engine::ScopedJavaObject held(bridge, instance);
  return bridge.Call(instance, method, args);
}

void CallVoid(const std::string& method, const engine::JavaArgs& args = {}) {
  try {
    CallPlatform(method, args);
  } catch (const std::exception& e) {
    LogManager::LogException(e);
  }
}

std::optional<std::string> CallText(const std::string& method) {
  try {
    engine::JavaValue v = CallPlatform(method);
    // A Java null is a valid answer, not a failure: it gives nullopt without a log entry, and it
    // is tested before the conversion to text.
    if (engine::IsJavaNull(v)) return std::nullopt;
    return engine::JavaResult<std::string>(v);
  } catch (const std::exception& e) {
    LogManager::LogException(e);
    return std::nullopt;
  }
}

bool CallBool(const std::string& method) {
  try {
    return engine::JavaResult<bool>(CallPlatform(method));
  } catch (const std::exception& e) {
    LogManager::LogException(e);
    return false;
  }
}

}  // namespace

// The bridge finds the Java method by this string, which differs from the C++ name, so renaming
// one side must not change the other.
void Platform::OpenSystemSetting() { CallVoid("OpenSystemTimeSetting"); }

std::optional<std::string> Platform::GetChannel() { return CallText("GetChannel"); }

void Platform::TelPhoneNumber(const std::string& phoneNumber) { CallVoid("TelPhoneNumber", {phoneNumber}); }

// A null answer and a failed call both end as "", so callers cannot tell them from having no
// proxy.
std::string Platform::GetURLConnection() { return CallText("GetURLConnection").value_or(std::string()); }

bool Platform::IsWeixinAvailable() { return CallBool("isWeixinAvilable"); }

std::optional<std::string> Platform::GetDeviceBrand() { return CallText("GetDeviceBrand"); }

void Platform::OpenApp(const std::string& url, bool onece) {
  engine::Log::Debug("static OpenApp = " + url);
  CallVoid("OpenAPP", {url, onece});
}

bool Platform::IsPad() { return CallBool("IsPad"); }

std::string Platform::GetVersion() { return engine::Application::version(); }
std::string Platform::GetOSVersion() { return engine::SystemInfo::operatingSystem(); }
std::string Platform::GetDeviceModel() { return engine::SystemInfo::deviceModel(); }
std::string Platform::GetPackageName() { return engine::Application::identifier(); }

std::string Platform::GetToken() { return LoginSession::Current().Token(); }

}  // namespace Client
