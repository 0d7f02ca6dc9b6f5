#pragma once
// Frame time as the feature code reads it. Written by the engine only.

#include <cstdint>

namespace engine {

class Time {
 public:
  // Scaled seconds of this frame (the fixed step inside a physics step).
  static float deltaTime();
  static float unscaledDeltaTime();
  // Scaled seconds since start-up, at the start of this frame.
  static float time();
  static double timeAsDouble();
  static float unscaledTime();
  static double unscaledTimeAsDouble();
  // Real seconds since the engine started, read now.
  static float realtimeSinceStartup();
  static double realtimeSinceStartupAsDouble();
  static float timeScale();
  static void set_timeScale(float s);
  static float fixedDeltaTime();
  static void set_fixedDeltaTime(float s);
  static int32_t frameCount();
  static bool inPhysicsStep();
  // Frames per second the app asks for (recorded; the headless host runs unthrottled).
  static int32_t targetFrameRate();
  static void set_targetFrameRate(int32_t fps);
};

}  // namespace engine
