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
  // Every rect on the way up to the root is remembered for the pass, so a
  // later mark below or on that chain stops where it meets it.
  static void MarkLayoutForRebuild(RectTransform& rect);
  // The chain from `rect` upwards changed (a new parent, or a layout group
  // switched on or off on its parent): the roots remembered for `rect` and the
  // rects whose chain runs through it are found again at their next mark.
  static void ChainChanged(RectTransform& rect);
  // Rebuilds the layout below `root` now (children first).
  static void ForceRebuildLayoutImmediate(RectTransform& root);
  // The per-frame pass: rebuilds every marked root. Marks made during it wait.
  static void RebuildDirty();
  static bool HasPending();
  static bool rebuilding();
};

}  // namespace engine
