#pragma once
// Line breaking and measuring of label texts: rich-text tags, wrapping at a
// width, preferred sizes and per-character placement. Pure computation over a
// FontFace; labels (Text) cache its results.

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class FontFace;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// One visible character of a laid-out text.
struct TextGlyph {
  char32_t cp = 0;
  float advance = 0;  // 0 for characters the font has no glyph for
  float x = 0;        // left edge, relative to the line start
  int line = 0;
  float size = 0;
  Color color;        // the label colour unless a colour tag says otherwise
  bool tagged = false;  // colour came from a colour tag
  bool bold = false, italic = false;
};

struct TextLine {
  int firstGlyph = 0;
  int glyphCount = 0;
  float width = 0;   // without trailing spaces
  float height = 0;  // line height of its largest character
};

struct TextLayoutResult {
  std::vector<TextGlyph> glyphs;
  std::vector<TextLine> lines;
  float width = 0;   // widest line
  float height = 0;  // sum of the line heights
};

struct TextSettings {
  const FontFace* font = nullptr;  // null: every character advances 0
  float fontSize = 14;
  float lineSpacing = 1;
  bool richText = true;
  Color color = Color::white();
  FontStyle style = FontStyle::Normal;
  bool wrap = false;  // wrap lines at `wrapWidth`
  float wrapWidth = 0;
};

// The largest size a <size=n> tag takes.
inline constexpr double kMaxTagSize = 100000;

// Removes the recognised rich-text tags (<color=...>, <b>, <i>, <size=n> and
// their closing tags) and gives the plain text a reader sees.
std::string StripRichText(std::string_view text);

TextLayoutResult LayoutText(std::string_view text, const TextSettings& settings);

// Placement of a laid-out line inside a rectangle of the given size by anchor:
// x offset of the line start from the rect's left edge.
float AlignLineX(const TextLine& line, float rectWidth, TextAnchor anchor);
// Offset of the first line's top from the rect's top edge (downwards positive).
float AlignBlockY(float blockHeight, float rectHeight, TextAnchor anchor);

}  // namespace engine
