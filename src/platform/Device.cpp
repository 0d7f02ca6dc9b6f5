#include "platform/Device.h"

#include <exception>

#include "base/LogManager.h"
#include "engine/device/SystemInfo.h"
#include "engine/scene/Log.h"
#include "platform/Platform.h"

namespace Client::NativePlugin {

std::string Device::GetIdentifier() { return engine::SystemInfo::deviceUniqueIdentifier(); }

std::string Device::GetMacAddress() {
  try {
    for (const engine::NetworkInterfaceInfo& i : engine::SystemInfo::networkInterfaces()) {
      engine::Log::Debug(i.description);
      // Tested as the walk reaches it, not looked up first: with lo (no address), eth0 (an
      // address) and then en0, the result is eth0's.
      if (i.description == "en0") return i.hardwareAddress;
      if (!i.hardwareAddress.empty()) return i.hardwareAddress;
    }
  } catch (const std::exception& e) {
    LogManager::LogException(e);
  }
  // Reached when no interface qualifies or the listing threw.
  return {};
}

void Device::InstallApp(const std::string&, const std::string&) { LogManager::Log("Android Only."); }

bool Device::SelectMarket(const std::string&, const std::string&) {
  LogManager::Log("SelectMarket Only.");
  return false;
}

void Device::OpenAppStore(const std::string&) { LogManager::Log("ios only!"); }

void Device::OnReciveSMS(const std::string& code) { onSMSReciveSucc.Invoke(code); }

void Device::OpenReciveSMS() { LogManager::Log("Android Only."); }

std::string Device::GetURLConnection() { return Platform::GetURLConnection(); }

}  // namespace Client::NativePlugin
