#pragma once
// Draws a stand-in picture: its shape in its colour, with a darker edge, and
// its label (and glyph) in near-black or white, whichever reads better on the
// colour. Labels are fitted to the picture's width on one line.

#include <memory>

#include "engine/assets/Texture2D.h"
#include "resource/standin/StandInTable.h"

namespace Client::StandIn {

// The picture's size: its own, or its shape's.
void SizeOf(const Picture& picture, int& width, int& height);
// The colour its label and glyph are drawn in.
engine::Color InkOf(const Picture& picture);
std::unique_ptr<engine::Texture2D> Paint(const Picture& picture);

}  // namespace Client::StandIn
