#pragma once
// Immediate-mode drawing for the debug overlays. Inside a behaviour's OnGui each
// call draws one control for this frame and answers the primary pointer (the
// first touch, else the left mouse button). What the frame's OnGui calls drew
// is drawn on top of the whole scene until the next frame's GUI pass replaces it.
//
// Coordinates are screen pixels from the top-left corner, y down. A control is
// known by its place in the frame's call order: a press and its release reach
// the same control as long as the calls keep their order.
//
//   void Console::OnGui() {
//     engine::Gui::set_fontSize(14);
//     if (engine::Gui::Button({x, 0, 100, 70}, "Clear")) lines.clear();
//   }

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class Gui {
 public:
  // What one control drew in a GUI pass (for tests and tools), in call order.
  enum class Kind { Button, PressArea, Label, ScrollView };
  struct Control {
    Kind kind = Kind::Label;
    Rect rect;          // on the screen (a scroll view's content already shifted)
    std::string text;   // caption or label text
    Color color;        // content colour
  };

  static constexpr int kDefaultFontSize = 14;

  // The font size of the following captions and labels (0 or less: the default).
  static int fontSize();
  static void set_fontSize(int px);
  // The colour of the following captions and labels; white at each pass's start.
  static Color contentColor();
  static void set_contentColor(Color c);

  // A box with its caption centred: true in the frame the pointer is released
  // over it after it went down on it.
  static bool Button(const Rect& r, std::string_view caption);
  // An invisible area: true in every frame in which the pointer that went down
  // on it is held (also the frame it went down).
  static bool PressArea(const Rect& r);
  // Text from the rectangle's top-left corner, one row per line of the text.
  static void Label(const Rect& r, std::string_view text);
  // The size a label of `text` takes at the current font size.
  static float LabelHeight(std::string_view text);
  static float LabelWidth(std::string_view text);  // its widest line

  // A view of `view`'s size over a content of `contentSize`: `scroll` (the
  // content's offset) is kept within the content, and the controls up to
  // EndScrollView are placed in content coordinates and clipped to the view.
  static void BeginScrollView(const Rect& view, Vec2& scroll, Vec2 contentSize);
  static void EndScrollView();

  // The primary pointer in GUI coordinates, and its edges in this frame.
  static Vec2 pointerPosition();
  static bool pointerDown();
  static bool pointerHeld();
  static bool pointerUp();

  // The controls of the last complete GUI pass.
  static const std::vector<Control>& controls();
  // Forgets every pass and the pressed control (tests, an engine restart).
  static void Reset();
};

}  // namespace engine
