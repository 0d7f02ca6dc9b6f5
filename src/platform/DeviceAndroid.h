#pragma once
// Device facts and actions on Android: static calls of
// "com.tavrel.mirvex.NativeCodeGlobalInterface" (through AndroidGlobal, which
// logs failures and gives defaults) and instance calls on the running
// activity, read once when the component is made. Activity calls fail soft
// too: logged, the default.
//
// InstallApp hands the activity only a bare file name ending ".apk" in a
// folder under the writable data folder; any other path is logged and refused.

#include <string>

#include "engine/device/IJavaBridge.h"
#include "platform/Device.h"
#include "platform/JavaClassStaticAgent.h"

namespace Client::NativePlugin {

class DeviceAndroid : public Device {
 public:
  static constexpr const char* kTypeName = "Client.NativePlugin.DeviceAndroid";

  class AndroidGlobal : public JavaClassStaticAgent<AndroidGlobal> {
   public:
    static constexpr const char* kClassName = "com.tavrel.mirvex.NativeCodeGlobalInterface";
    std::string m_JavaClassName() const override { return kClassName; }
  };

  DeviceAndroid();

  AndroidGlobal& Plugin() const { return AndroidGlobal::Singleton(); }
  const engine::JavaObject& AppActivity() const { return m_appActivity; }

  std::string GetDeviceName() override;
  std::string GetMacAddress() override;
  std::string GetTotalMemory() override;
  std::string GetAvailMemory() override;
  uint32_t GetWifiIP() override;
  uint32_t GetWifiNetMask() override;
  void RestartApp() override;
  void ShowTips(const std::string& message);
  void InstallApp(const std::string& appPath, const std::string& appFileName) override;
  bool SelectMarket(const std::string& appPackageName, const std::string& marketPackageName) override;
  void OpenReciveSMS() override;

  // Whether the folder lies under the writable data folder (no "..") and the
  // name is a bare file name ending ".apk".
  static bool IsInstallablePackage(const std::string& appPath, const std::string& appFileName);

 private:
  engine::JavaValue CallActivity(const std::string& method, const engine::JavaArgs& args);

  engine::JavaObject m_appActivity;
};

}  // namespace Client::NativePlugin
