#pragma once
// A critically damped spring: moves current towards target so that it arrives
// in about smoothTime seconds without overshooting; velocity carries the
// spring's speed from one call to the next.

namespace engine::Mathf {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

}  // namespace engine::Mathf
