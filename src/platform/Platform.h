#pragma once
// The client's calls into the app's own Android platform class
// ("com.tavrel.mirvex.Platform"), through the engine's Java bridge. Static,
// stateless, main thread. A failing call is logged and gives the stated default.

#include <optional>
#include <string>

namespace Client {

class Platform {
 public:
  Platform() = delete;

  static constexpr const char* kJavaClassName = "com.tavrel.mirvex.Platform";

  // The distribution channel; nothing when the call fails (logged) or answers null.
  static std::optional<std::string> GetChannel();
  // The system's proxy setting; "" when there is none or the call fails.
  static std::string GetURLConnection();
  // Dials the number (nothing when the call fails, logged).
  static void TelPhoneNumber(const std::string& phoneNumber);
  // Whether the device is a tablet; false when the call fails.
  static bool IsPad();
};

}  // namespace Client
