/*
 * Builds the version texts from the application version and a number read from the bundle version
 * file. GetViewVersion wraps GetVersion, which calls GetBundleVersion when the setting asks for
 * it; nothing is cached, so each such call reads the file again.
 */
#include "startup/ClientVersion.h"

#include <charconv>

#include "base/LogManager.h"
#include "config/GameConfig.h"
#include "core/utils/FileUtils.h"
#include "core/utils/PathUtils.h"
#include "engine/device/Application.h"

namespace Client {

std::string ClientVersion::VersionPath() { return PathUtils::CombinePath(PathUtils::PersistentDataPath(), "version.dat"); }

std::string ClientVersion::BundleVersionPath() {
  return PathUtils::CombinePath(PathUtils::BaseDataWWWPath(), "BundleVersion/android");
}

std::string ClientVersion::GetVersion() {
  std::string version = engine::Application::version();
  // A file that cannot be read still adds its 0, so 2.3.1 becomes 2.3.1.0.
  if (GameConfig::Singleton().isShowBundleVersion()) version += "." + std::to_string(GetBundleVersion());
  return version;
}

std::string ClientVersion::GetViewVersion() { return "v" + GetVersion(); }

int ClientVersion::GetBundleVersion() {
  std::string text;
  try {
    text = FileUtils::ReadAllText(BundleVersionPath());
  } catch (const std::exception& e) {
    LogManager::LogException(e);
    return 0;
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  if (text.empty()) return 0;
  int value = 0;
  // Parsing stops at the first non-digit, so the end pointer is compared too: "45" passes, "45a"
  // stops early and is refused, and a number beyond int sets ec.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) {
    LogManager::LogError("the bundle version is not a number: " + text.substr(0, 40));
    return 0;
  }
  return value;
}

void ClientVersion::UpdateVersion() { FileUtils::WriteAllText(VersionPath(), engine::Application::version()); }

}  // namespace Client
