#include "platform/Platform.h"

#include <exception>

#include "config/LogManager.h"
#include "engine/device/IJavaBridge.h"

namespace Client {

std::optional<std::string> Platform::GetChannel() {
  try {
    engine::JavaValue v = engine::JavaBridge::Get().CallStatic(kJavaClassName, "GetChannel", {});
    if (engine::IsJavaNull(v)) return std::nullopt;
    return engine::JavaResult<std::string>(v);
  } catch (const std::exception& e) {
    LogManager::LogException(e);
    return std::nullopt;
  }
}

std::string Platform::GetURLConnection() {
  try {
    return engine::JavaResult<std::string>(engine::JavaBridge::Get().CallStatic(kJavaClassName, "GetURLConnection", {}));
  } catch (const std::exception&) {
    return std::string();
  }
}

void Platform::TelPhoneNumber(const std::string& phoneNumber) {
  try {
    engine::JavaBridge::Get().CallStatic(kJavaClassName, "TelPhoneNumber", {phoneNumber});
  } catch (const std::exception& e) {
    LogManager::LogException(e);
  }
}

bool Platform::IsPad() {
  try {
    return engine::JavaResult<bool>(engine::JavaBridge::Get().CallStatic(kJavaClassName, "IsPad", {}));
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace Client
