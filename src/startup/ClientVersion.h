#pragma once
// The client's version texts: the application version (2.3.1), with the
// resource bundle version appended when game.xml's showBundleVersion is on
// (2.3.1.45), and the shown form "v2.3.1".

#include <string>

namespace Client {

class ClientVersion {
 public:
  ClientVersion() = delete;

  // <writable folder>/version.dat
  static std::string VersionPath();
  // <base data folder>/BundleVersion/android
  static std::string BundleVersionPath();

  static std::string GetVersion();
  static std::string GetViewVersion();
  // The bundle version file's number; 0 when the file is missing or empty, and
  // 0 with an error line when it holds no decimal number.
  static int GetBundleVersion();
  // Writes the application version text to VersionPath.
  static void UpdateVersion();
};

}  // namespace Client
