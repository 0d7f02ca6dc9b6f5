/*
 * Holds the launch layer's "no value" markers, fixed names and a few mutable settings, with no
 * instances allowed. The mutable members are inline statics, so every source file that includes
 * this header shares one copy, and nothing here locks them.
 */
#pragma once
// Process-wide values of the launch layer (global namespace).

#include <cstdint>
#include <string>

#include "core/utils/SharedRandom.h"

class LaunchGlobal {
 public:
  LaunchGlobal() = delete;

  static constexpr int16_t INVALID_SHORT = -1;
  // Compare with the marker of the same width: a uint16_t holding 65535 is promoted to int and
  // does not equal INVALID_SHORT.
  static constexpr uint16_t INVALID_USHOT = 65535;
  static constexpr int32_t INVALID_INT = -1;
  static constexpr uint32_t INVALID_UINT = 4294967295u;
  static constexpr int64_t INVALID_LONG = -1;
  static constexpr uint64_t INVALID_ULONG = 18446744073709551615ull;
  static constexpr float INVALID_FLOAT = -1.0f;
  static constexpr int32_t SOCKET_FLAG = 612517207;
  static constexpr const char* strPrepareSceneName = "_Prepare";
  static constexpr const char* strStartSceneName = "Start";
  static constexpr const char* strResourceInfo = "resourceinfo";
  static constexpr const char* strVersion = "methodversion.xml";
  static constexpr const char* strMethod = "method";
  static constexpr const char* strHotFixFileSuffix = ".bytes";

  inline static Client::SharedRandom Srand;
  inline static bool IsDeliverIOS = false;
  inline static std::string PushClientId;
};
