#pragma once
// Laying one picture over another by its alpha, at once or spread over
// frames, and measuring the opaque area of a picture. Pixel (0, 0) is the
// lower-left corner; reads past an edge give the edge pixel.

#include "engine/base/Math.h"
#include "engine/scene/Routine.h"

namespace engine {
class Texture2D;
}

namespace Client {

class TextureUtils {
 public:
  // Blends `front` onto `background` with its lower-left corner at
  // (startX, startY); the part outside the background is cropped. The walk
  // covers one column and one row more than the front has (they repeat its
  // edge). Returns the background.
  static engine::Texture2D& Combine(engine::Texture2D& background, const engine::Texture2D& front, int startX,
                                    int startY);
  // The same blend, frameLoopCount pixels a frame (below 1 counts as 1); start
  // it on a host behaviour. Both pictures must outlive the routine.
  static engine::Routine SyncCombine(engine::Texture2D* background, const engine::Texture2D* front, int startX,
                                     int startY, int frameLoopCount);
  // The width and height spans of the pixels whose alpha is above minAlpha.
  static engine::Vec2 GetOpacitySize(const engine::Texture2D& texture, float minAlpha);
};

}  // namespace Client
