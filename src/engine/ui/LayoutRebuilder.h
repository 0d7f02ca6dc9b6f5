#pragma once
// Dirty marking and the rebuild pass of automatic layout. A changed rectangle
// marks its layout root (the topmost enclosing layout group, or itself when it
// controls its own size); the pass at the layout stage of each frame rebuilds
// every marked root: sizes bottom-up, then rectangles top-down, width first.

#include <vector>

#include "engine/base/Object.h"

namespace engine {

class RectTransform;

class LayoutRebuilder {
 public:
  static void MarkLayoutForRebuild(RectTransform& rect);
  // Rebuilds the layout below `root` now (children first).
  static void ForceRebuildLayoutImmediate(RectTransform& root);
  // The per-frame pass: rebuilds every marked root. Marks made during it wait.
  static void RebuildDirty();
  static bool HasPending();
  static bool rebuilding();
};

}  // namespace engine
