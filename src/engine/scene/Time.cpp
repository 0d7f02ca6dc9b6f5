/*
 * Reads and writes the time record held by the current engine, so nothing is stored here and the
 * values change with the engine that Engine::Get() returns. Getters such as time() narrow a stored
 * double to float, while the AsDouble forms keep the digits a float loses as a run grows longer.
 */
#include "engine/scene/Time.h"

#include <cmath>
#include <string>

#include "engine/scene/EngineState.h"
#include "engine/scene/Log.h"

namespace engine {

namespace {
Engine::TimeState& T() { return Engine::Get().time(); }
}  // namespace

float Time::deltaTime() { return T().inPhysics ? T().fixedDeltaTime : static_cast<float>(T().deltaTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(T().unscaledDeltaTime); }
float Time::time() { return static_cast<float>(T().time); }
double Time::timeAsDouble() { return T().time; }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
double Time::unscaledTimeAsDouble() { return T().unscaledTime; }
float Time::realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }
double Time::realtimeSinceStartupAsDouble() { return Engine::Get().clock().MonotonicSeconds() - T().startMono; }
float Time::timeScale() { return T().timeScale; }
void Time::set_timeScale(float s) {
  // A scale without a finite value would stall the fixed physics steps for good.
  if (!std::isfinite(s)) {
    Log::Error("Time.timeScale: " + std::to_string(s) + " is not a finite scale; it stays " +
               std::to_string(T().timeScale));
    return;
  }
  // A negative scale is stored as 0, so -0.5 stops scaled time instead of running it backwards.
  T().timeScale = s < 0 ? 0 : s;
}
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
void Time::set_fixedDeltaTime(float s) {
  // Zero, negative and NaN values fail this test and leave the previous step in place.
  if (s > 0) T().fixedDeltaTime = s;
}
int32_t Time::frameCount() { return T().frameCount; }
bool Time::inPhysicsStep() { return T().inPhysics; }
int32_t Time::targetFrameRate() { return T().targetFrameRate; }
void Time::set_targetFrameRate(int32_t fps) { T().targetFrameRate = fps; }

}  // namespace engine
