#pragma once
// The thin drawing wrapper the overlays use over the immediate-mode GUI:
// buttons, repeat buttons, labels, text fields, sliders, spaces, invisible
// press areas, scroll views and windows, a content and a background colour
// and a font size. Items are laid out from an area's top-left corner, one
// under the other, or side by side inside a row, with no spacing between them.
// Positions and sizes are in screen pixels measured from the top-left corner
// (as the GUI draws); a size or font size below 1 is taken as 1.
//
// Every item drawn is also recorded (kind, caption, rectangle, colour) for the
// frame: `items()` lists the last completed frame's, with rectangles in the
// engine's screen pixels ((0, 0) at the lower left, as touches are given), so
// a test taps an item at its rectangle's centre.

#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

enum class ImGuiItemKind { Label, Button, RepeatButton, TextField, Slider, Space, PressArea, ScrollView, Window };

struct ImGuiItem {
  ImGuiItemKind kind = ImGuiItemKind::Label;
  std::string caption;  // the text (a slider: its value; a scroll view or space: empty)
  Rect rect;            // screen pixels, (0, 0) at the lower left
  Color color;          // the content colour it was drawn with
};

class ImGuiControls {
 public:
  // The items of the last completed GUI frame, in drawing order.
  static const std::vector<ImGuiItem>& items();
  // The first recorded item of a kind with the caption, or null.
  static const ImGuiItem* Find(ImGuiItemKind kind, const std::string& caption);

  // Styles of the items that follow (they last until changed; each frame starts
  // white on the default background at the base font size).
  static void SetFontSize(float pixels);
  static float fontSize();
  static void SetColor(Color c);  // text and item tint
  static Color color();
  static void SetBackgroundColor(Color c);  // windows' and buttons' backgrounds
  static Color defaultBackground();
  // The height of one line of text at the current font size, and a text's width.
  static float LineHeight();
  static float TextWidth(const std::string& text);
  // A number as the slider shows it (two decimals).
  static std::string Number(float v);

  // A group of items placed at `at`, stacked from its top; `id` keeps the
  // items of different areas apart when their captions are the same.
  static void BeginArea(const std::string& id, Vec2 at);
  static void EndArea();
  // Items between these stand side by side.
  static void BeginRow();
  static void EndRow();

  // True in the frame the button is released over (a click).
  static bool Button(const std::string& caption, float width, float height);
  // True in every frame it is held.
  static bool RepeatButton(const std::string& caption, float width, float height);
  // A text of the content colour; with a width, cut to that width.
  static void Label(const std::string& text, float width = 0);
  // An editable text; true when it changed this frame.
  static bool TextField(const std::string& id, std::string& text, float width, float height);
  // A horizontal slider between min and max; gives the (moved) value.
  static float Slider(const std::string& id, float value, float min, float max, float width, float height);
  // An empty place of the size (a row: its width; a column: its height).
  static void Space(float width, float height);
  // An invisible area held by the pointer: true while held.
  static bool PressArea(const std::string& id, float width, float height);

  // A scroll view of the size whose content scrolls to `scroll` (pixels from
  // its top-left); `scroll` comes back kept inside the content at its end.
  // With pointerPassesThrough its pointer input goes to the items under it (a
  // press area that drags it) instead of its own.
  static void BeginScrollView(const std::string& id, Vec2& scroll, float width, float height,
                              bool pointerPassesThrough = false);
  static void EndScrollView();
  // A window with a title bar at the rectangle (top-left origin).
  static void BeginWindow(int id, const std::string& title, Rect rect);
  static void EndWindow();
  // The room left for items in the open window (or scroll view).
  static Vec2 WindowContentSize();
};

}  // namespace engine
