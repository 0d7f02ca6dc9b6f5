#pragma once
// Resizes a readable picture in place, by bilinear or nearest-neighbour
// sampling. The target rows are split over the processor cores: the caller
// does the last slice itself and joins the others. One resize runs at a time
// (the shared arrays below are held for its whole length).
//
// Bilinear needs a source at least 2 pixels wide and high; a source or target
// size it cannot sample is refused with an error line, the picture unchanged.

#include <mutex>
#include <vector>

#include "engine/base/Math.h"

namespace engine {
class Texture2D;
}

namespace Client {

class TextureScale {
 public:
  // The target rows [start, end) of one slice.
  struct ThreadData {
    int start = 0;
    int end = 0;
  };

  static bool Bilinear(engine::Texture2D& tex, int newWidth, int newHeight);
  static bool Point(engine::Texture2D& tex, int newWidth, int newHeight);

  // The work of one slice of the resize under way (the workers' entry points).
  static void BilinearScale(ThreadData data);
  static void PointScale(ThreadData data);

  // Slices the last resize was split into (for tests and the benchmark).
  static int lastSliceCount() { return s_LastSlices; }

 private:
  static bool ThreadedScale(engine::Texture2D& tex, int newWidth, int newHeight, bool useBilinear);
  static void FinishSlice();

  static inline std::vector<engine::Color> texColors;
  static inline std::vector<engine::Color> newColors;
  static inline int w = 0;
  static inline float ratioX = 0;
  static inline float ratioY = 0;
  static inline int w2 = 0;
  static inline int finishCount = 0;
  static inline std::mutex mutex;
  static inline int s_LastSlices = 0;
};

}  // namespace Client
