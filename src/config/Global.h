#pragma once
// Process-wide values of the client. Main thread.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/utils/LaunchGlobal.h"
#include "core/utils/SharedRandom.h"
#include "engine/base/Math.h"

namespace Client {

class Global {
 public:
  Global() = delete;

  // What the distribution channel is asked of (see Channel).
  using ChannelSource = std::function<std::optional<std::string>()>;

  // The signed and float markers are -1; the unsigned ones are the type's maximum, which is what
  // -1 converts to (for 32 bits, 4294967296 - 1 = 4294967295).
  static constexpr int32_t INVALID_INT = -1;
  static constexpr uint32_t INVALID_UINT = 4294967295u;
  static constexpr int64_t INVALID_LONG = -1;
  static constexpr uint64_t INVALID_ULONG = 18446744073709551615ull;
  static constexpr float INVALID_FLOAT = -1.0f;

  inline static std::string AppSource = "mirvex";
  inline static std::string strMethodName = "Mirvex";
  inline static SharedRandom Srand;
  inline static std::string AnimationName = "animation";
  inline static std::string strBaseConfigName = "game.xml";
  inline static std::string strResourceInfo = "resourceinfo";
  inline static int32_t cooldownTime = 60;
  inline static bool _isDeliverIOS = false;
  inline static int32_t _version = 0;
  inline static bool _isTourist = false;
  inline static std::string VsitorToken;
  inline static bool _isLevelFristLoad = false;
  inline static bool _isLevelScrollFristLoad = false;
  inline static std::function<void(bool)> OnUpdateView;
  inline static int32_t CurrentLevel = -1;
  inline static std::string m_Channel;
  inline static ChannelSource s_ChannelSource;
  // The push client id, kept in the launch layer's globals.
  inline static std::string& PushClientId = LaunchGlobal::PushClientId;
  inline static engine::Vec3 hudBtnV3;
  inline static bool IsCourseShow = false;
  inline static int32_t FreeStyleWorkID = -1;
  inline static float ReferenceResolutionx = 1334;
  inline static float ReferenceResolutiony = 750;
  inline static float PCReferenceResolutionx = 1334;
  inline static float PCReferenceResolutiony = 750;

  // The distribution channel: asked of the channel source once, "tavrel" when it has none.
  static const std::string& Channel();
  // Where Channel asks: the platform's bridge, which the application's wiring
  // installs (without a source the channel is "tavrel").
  static void set_ChannelSource(ChannelSource source) { s_ChannelSource = std::move(source); }

  static bool IsDeliverIOS() { return _isDeliverIOS; }
  static void set_IsDeliverIOS(bool v) { _isDeliverIOS = v; }
  static int32_t Version() { return _version; }
  static void set_Version(int32_t v) { _version = v; }
  static bool IsTourist() { return _isTourist; }
  static void set_IsTourist(bool v) { _isTourist = v; }
  static bool IsLevelFristLoad() { return _isLevelFristLoad; }
  static void set_IsLevelFristLoad(bool v) { _isLevelFristLoad = v; }
  static bool IsLevelScrollFristLoad() { return _isLevelScrollFristLoad; }
  static void set_IsLevelScrollFristLoad(bool v) { _isLevelScrollFristLoad = v; }

  // Logout: CurrentLevel -1, no OnUpdateView, the first-load and visitor flags off.
  static void Clear();
};

}  // namespace Client
