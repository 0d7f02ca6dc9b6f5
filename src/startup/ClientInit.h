#pragma once
// The start component of the stand-alone game (the first scene "Init"):
// prepares the resource packages, routes engine exceptions to the
// crash-reporting kit, starts the crash and analytics kits, the launch-layer
// registry and the stored records, loads the packages of the loading screen,
// fits the camera to the screen and then loads the scene "Start".

#include <string>

#include "engine/scene/Log.h"
#include "engine/scene/SceneBehaviour.h"

namespace engine {
class Camera;
}

namespace Client {

class ClientInit : public engine::SceneBehaviour {
 public:
  // Build settings of the kits.
  static constexpr const char* kCrashAppId = "3c07e1f42a";
  static constexpr const char* kAnalyticsAppKey = "5d1f0c9a7e3b2a4c6f8e0d1b";
  static constexpr const char* kExceptionPrefix = "MirvexException:";

  void OnCreate() override;
  void OnStart() override;
  // Loads "Start" when both are true.
  void OnEnd(bool bAnimEnd, bool bResourceEnd);

  // Exceptions (type 4) go to the crash-reporting kit; the other types are ignored.
  static void HandleLog(const std::string& logString, const std::string& stackTrace, engine::LogType type);
  // Below a 2:1 screen the half-height is 5.4; from 2:1 on it is
  // height x 9.6 / width and the camera moves to y = 5.4 - size - 1.8.
  static void FitCamera(engine::Camera& camera, int width, int height);

  bool resourceLoadEnd = false;
  bool bAnimEnd = false;
};

}  // namespace Client
