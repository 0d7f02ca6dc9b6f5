#pragma once
// Signs drawn on stand-in icons, as regions of the square [-1, 1] x [-1, 1]
// (y up): a point is inside or not.

#include <string>

namespace Client::StandIn {

bool InsideGlyph(const std::string& glyph, float x, float y);

}  // namespace Client::StandIn
