/*
 * Weighs colours by their linear light, so that text can be given the ink that stands out more
 * from its ground.
 */
#include "resource/standin/Contrast.h"

#include <algorithm>
#include <cmath>

namespace Client::StandIn {

namespace {
float Linear(float channel) {
  channel = std::clamp(channel, 0.0f, 1.0f);
  return channel <= 0.03928f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}
}  // namespace

float Luminance(engine::Color c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }

float ContrastRatio(engine::Color a, engine::Color b) {
  float la = Luminance(a), lb = Luminance(b);
  // The lighter colour goes on top, so argument order does not matter and the result is at least
  // 1.
  if (la < lb) std::swap(la, lb);
  return (la + 0.05f) / (lb + 0.05f);
}

engine::Color Over(engine::Color top, engine::Color under) {
  const float a = std::clamp(top.a, 0.0f, 1.0f);
  return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a), 1};
}

engine::Color TextColourFor(engine::Color under) {
  const engine::Color dark = engine::Color::FromBytes(0x1E, 0x1E, 0x1E), light = engine::Color::white();
  // Alpha plays no part here, so a translucent ground must go through Over first.
  return ContrastRatio(dark, under) >= ContrastRatio(light, under) ? dark : light;
}

}  // namespace Client::StandIn
