#pragma once
// The small value types of the plug-in web view: its margins, the edge of a
// show or hide transition and the screen orientation that margins are asked for.

#include <functional>

namespace Client {

// Margins in screen pixels. Equal when all four are equal.
struct PluginWebViewInsets {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  PluginWebViewInsets() = default;
  PluginWebViewInsets(int top_, int left_, int bottom_, int right_)
      : top(top_), left(left_), bottom(bottom_), right(right_) {}
  bool operator==(const PluginWebViewInsets&) const = default;
  // The hash of the sum of the four.
  size_t GetHashCode() const { return std::hash<int>()(top + left + bottom + right); }
};

// Sent to the plugin as its number.
enum class PluginWebViewTransitionEdge : int { None = 0, Top = 1, Left = 2, Bottom = 3, Right = 4 };

enum class PluginWebViewOrientation : int { Portrait = 0, LandScape = 1 };

}  // namespace Client
