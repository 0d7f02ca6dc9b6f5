#include "platform/NativeInterface.h"

#include <nlohmann/json.hpp>

#include "config/LogUtils.h"
#include "engine/device/IJavaBridge.h"

std::string NativeInterface::CallClientFunc(const std::string& funName, const std::string& methodName,
                                            const KeyValues& keyValues) {
  nlohmann::ordered_json call;
  call["funName"] = funName;
  call["methodName"] = methodName;
  for (const auto& [k, v] : keyValues) call[k] = v;
  try {
    return engine::JavaResult<std::string>(
        engine::JavaBridge::Get().CallStatic(kJavaClassName, "CallClientFunc", {call.dump()}));
  } catch (const std::exception& e) {
    LogUtils::LogError("CallClientFunc " + funName + " failed: " + e.what());
    return {};
  }
}

namespace {
NativeWebView* (*g_webViewProvider)() = nullptr;
}

NativeWebView* NativeWebView::Singleton() { return g_webViewProvider ? g_webViewProvider() : nullptr; }
void NativeWebView::set_provider(NativeWebView* (*provider)()) { g_webViewProvider = provider; }
