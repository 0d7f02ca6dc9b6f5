#pragma once
// Device facts and device actions. The base works without the platform (the
// editor's and desktop's answers); DeviceAndroid asks the app's
// "com.tavrel.mirvex.NativeCodeGlobalInterface" and the running activity.
// An SMS code from the host ("OnReciveSMS" to "NativePlugins") raises
// onSMSReciveSucc. Main thread.

#include <cstdint>
#include <string>

#include "engine/base/Event.h"
#include "engine/scene/SceneBehaviour.h"

namespace Client::NativePlugin {

class Device : public engine::SceneBehaviour {
 public:
  static constexpr const char* kTypeName = "Client.NativePlugin.Device";

  engine::Event<std::string> onSMSReciveSucc;

  virtual bool IsLowDevice() { return false; }
  virtual std::string GetDeviceName() { return "Editor"; }
  virtual std::string GetIdentifier();
  // The first non-empty hardware address of the network interfaces, in their
  // order; the interface described "en0" gives its own at once, even empty.
  virtual std::string GetMacAddress();
  virtual std::string GetTotalMemory() { return {}; }
  virtual std::string GetAvailMemory() { return {}; }
  virtual uint32_t GetWifiIP() { return 0; }
  virtual uint32_t GetWifiNetMask() { return 0; }
  virtual void RestartApp() {}
  virtual void InstallApp(const std::string& appPath, const std::string& appFileName);
  virtual bool SelectMarket(const std::string& appPackageName, const std::string& marketPackageName);
  virtual void OpenAppStore(const std::string& url);
  virtual void OnReciveSMS(const std::string& code);
  virtual void OpenReciveSMS();
  virtual std::string GetURLConnection();
};

}  // namespace Client::NativePlugin
