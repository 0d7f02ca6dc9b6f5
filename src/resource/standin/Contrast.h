#pragma once
// Relative luminance and contrast ratio of colours as the web's accessibility
// rules define them: 1 (same) to 21 (black on white); text needs 4.5.

#include "engine/base/Math.h"

namespace Client::StandIn {

constexpr float kReadableContrast = 4.5f;

float Luminance(engine::Color c);
float ContrastRatio(engine::Color a, engine::Color b);
// `top` drawn over the opaque `under` with `top`'s alpha; the result is opaque.
engine::Color Over(engine::Color top, engine::Color under);
// Near-black or white, whichever reads better on `under`.
engine::Color TextColourFor(engine::Color under);

}  // namespace Client::StandIn
