#pragma once
// The client's calls into the app's own Android platform class
// ("com.tavrel.mirvex.Platform": its instance from the static "getInstance",
// then the instance method), and the facts the client answers itself. Static,
// stateless, main thread. A failing Android call is logged and gives the
// stated default; nothing throws.

#include <optional>
#include <string>

namespace Client {

class Platform {
 public:
  Platform() = delete;

  static constexpr const char* kJavaClassName = "com.tavrel.mirvex.Platform";

  // Android calls (default on failure in brackets).
  static void OpenSystemSetting();
  // The distribution channel [nothing; also for a null answer].
  static std::optional<std::string> GetChannel();
  static void TelPhoneNumber(const std::string& phoneNumber);
  // The system's proxy URL, "" when there is none [""].
  static std::string GetURLConnection();
  static bool IsWeixinAvailable();  // [false]
  static std::optional<std::string> GetDeviceBrand();
  // Opens another app by its URL; `onece` is passed as a boolean.
  static void OpenApp(const std::string& url, bool onece);
  // Whether the device is a tablet [false].
  static bool IsPad();

  // Answered by the client.
  static std::string GetSoucre() { return "android"; }
  static std::string GetVersion();
  static std::string GetOSVersion();
  static std::string GetDeviceModel();
  static std::string GetPackageName();
  // The stored player's login token, or "".
  static std::string GetToken();
  static std::string GetIphoneVersion() { return {}; }
  static bool IsIpx() { return false; }
  static bool IsIPad() { return false; }
  static int GetiOSDeviceGeneration() { return 0; }
  static void OpenVedioPermissino() {}
  static void OpenAudioPermission() {}
};

}  // namespace Client
