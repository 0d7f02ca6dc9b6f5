#include "platform/DeviceAndroid.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "base/LogManager.h"
#include "engine/device/Folders.h"

namespace Client::NativePlugin {

DeviceAndroid::DeviceAndroid() : m_appActivity(ActivityAgent::CurrentActivity()) {}

std::string DeviceAndroid::GetDeviceName() { return Plugin().CallStatic<std::string>("getModel"); }
std::string DeviceAndroid::GetMacAddress() { return Plugin().CallStatic<std::string>("getMacAddress"); }
std::string DeviceAndroid::GetTotalMemory() { return Plugin().CallStatic<std::string>("getTotalMemory"); }
std::string DeviceAndroid::GetAvailMemory() { return Plugin().CallStatic<std::string>("getAvailMemory"); }
// A Java int is signed; the cast keeps its 32 bits, so -1 becomes 4294967295. A failed call gives
// 0.
uint32_t DeviceAndroid::GetWifiIP() { return static_cast<uint32_t>(Plugin().CallStatic<int32_t>("getWifiIP")); }
uint32_t DeviceAndroid::GetWifiNetMask() {
  return static_cast<uint32_t>(Plugin().CallStatic<int32_t>("getWifiNetMask"));
}
void DeviceAndroid::RestartApp() { Plugin().CallStatic("restartApp"); }
void DeviceAndroid::ShowTips(const std::string& message) { Plugin().CallStatic("showTips", {message}); }

engine::JavaValue DeviceAndroid::CallActivity(const std::string& method, const engine::JavaArgs& args) {
  try {
    return engine::JavaBridge::Get().Call(m_appActivity, method, args);
  } catch (const std::exception& e) {
    LogManager::LogException(e);
    return {};
  }
}

bool DeviceAndroid::IsInstallablePackage(const std::string& appPath, const std::string& appFileName) {
  namespace fs = std::filesystem;
  const std::string suffix = ".apk";
  // The name needs something before the suffix: "a.apk" (5 > 4) goes on, ".apk" does not. Letter
  // case counts, so "a.APK" is refused.
  if (appFileName.size() <= suffix.size() || appFileName.compare(appFileName.size() - suffix.size(), suffix.size(), suffix) != 0)
    return false;
  if (appFileName.find_first_of("/\\") != std::string::npos || appFileName.find('\0') != std::string::npos) return false;
  if (appPath.empty() || appPath.find('\0') != std::string::npos) return false;
  const fs::path folder(appPath);
  if (!folder.is_absolute()) return false;
  for (const fs::path& part : folder)
    if (part == "..") return false;
  std::error_code ec;
  // The root is resolved like the file's path below, so that the two can be compared part by part.
  const fs::path root = fs::weakly_canonical(fs::path(engine::Folders::persistentDataPath()), ec);
  if (ec || root.empty()) return false;
  // Symbolic links resolved, so a link inside the data folder cannot lead out of it.
  const fs::path real = fs::weakly_canonical(folder / appFileName, ec);
  if (ec) return false;
  // Whole parts are compared, not text, so /data/files2 does not pass for /data/files. Under root
  // /data/files, apk/a.apk leaves two parts and is accepted; a.apk alone leaves one and is
  // refused.
  auto r = root.begin();
  auto p = real.begin();
  for (; r != root.end(); ++r, ++p)
    if (p == real.end() || *p != *r) return false;
  // A folder under the data folder, not the data folder itself.
  return std::distance(p, real.end()) >= 2;
}

void DeviceAndroid::InstallApp(const std::string& appPath, const std::string& appFileName) {
  if (!IsInstallablePackage(appPath, appFileName)) {
    LogManager::LogError("InstallApp refused: " + appPath + " / " + appFileName +
                         " is not an .apk file in a folder of the data folder");
    return;
  }
  CallActivity("installApk", {appPath, appFileName});
}

bool DeviceAndroid::SelectMarket(const std::string& appPackageName, const std::string& marketPackageName) {
  engine::JavaValue v = CallActivity("selectMarket", {appPackageName, marketPackageName});
  // get_if gives null for an answer that holds no bool, which counts as not chosen.
  const bool* chosen = std::get_if<bool>(&v);
  return chosen && *chosen;
}

void DeviceAndroid::OpenReciveSMS() { CallActivity("registerRecevierSMS", {}); }

}  // namespace Client::NativePlugin
