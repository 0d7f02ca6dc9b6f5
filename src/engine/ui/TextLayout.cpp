/*
 * Turns a label's text into positioned glyphs and lines in two passes. The first walks the UTF-8
 * bytes, takes recognised tags out and gives each remaining character the colour, size and style
 * in force there. The second adds up advances, picks the places to cut and hands each finished
 * range to finishLine, which sets the positions and grows the result. StripRichText shares ReadTag
 * with it, so both agree on what counts as a tag.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "engine/ui/FontFace.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

struct NamedColor {
  const char* name;
  Color color;
};
constexpr NamedColor kNamedColors[] = {
    {"aqua", Color(0, 1, 1)},        {"black", Color(0, 0, 0)},
    {"blue", Color(0, 0, 1)},        {"brown", Color::FromBytes(165, 42, 42)},
    {"cyan", Color(0, 1, 1)},        {"darkblue", Color::FromBytes(0, 0, 160)},
    {"fuchsia", Color(1, 0, 1)},     {"green", Color::FromBytes(0, 128, 0)},
    {"grey", Color::FromBytes(128, 128, 128)}, {"lightblue", Color::FromBytes(173, 216, 230)},
    {"lime", Color(0, 1, 0)},        {"magenta", Color(1, 0, 1)},
    {"maroon", Color::FromBytes(128, 0, 0)},  {"navy", Color::FromBytes(0, 0, 128)},
    {"olive", Color::FromBytes(128, 128, 0)}, {"orange", Color::FromBytes(255, 165, 0)},
    {"purple", Color::FromBytes(128, 0, 128)}, {"red", Color(1, 0, 0)},
    {"silver", Color::FromBytes(192, 192, 192)}, {"teal", Color::FromBytes(0, 128, 128)},
    {"white", Color(1, 1, 1)},       {"yellow", Color(1, 1, 0)},
};

// Quotes come off only as a matching pair. Names match exactly, lower case included; a value that
// gives no colour makes ReadTag leave the whole tag as plain text.
std::optional<Color> ParseTagColor(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  if (!v.empty() && v.front() == '#') {
    Color c;
    if (Color::TryParseHtml(std::string(v), c)) return c;
    return std::nullopt;
  }
  for (const auto& nc : kNamedColors)
    if (v == nc.name) return nc.color;
  return std::nullopt;
}

enum class TagKind { None, ColorOpen, ColorClose, BoldOpen, BoldClose, ItalicOpen, ItalicClose, SizeOpen, SizeClose };

struct Tag {
  TagKind kind = TagKind::None;
  size_t length = 0;  // bytes, '<' to '>' inclusive
  Color color;
  float size = 0;
};

// Reads a recognised tag at `pos` (which holds '<'); kind None when it is not one.
Tag ReadTag(std::string_view s, size_t pos) {
  Tag tag;
  const size_t end = s.find('>', pos);
  if (end == std::string_view::npos) return tag;
  const std::string_view body = s.substr(pos + 1, end - pos - 1);
  // Set even when no tag is recognised below, so callers must test kind before skipping this many
  // bytes. For "<b>" at 0, end is 2 and the length 3.
  tag.length = end - pos + 1;
  if (body == "/color") tag.kind = TagKind::ColorClose;
  else if (body == "b") tag.kind = TagKind::BoldOpen;
  else if (body == "/b") tag.kind = TagKind::BoldClose;
  else if (body == "i") tag.kind = TagKind::ItalicOpen;
  else if (body == "/i") tag.kind = TagKind::ItalicClose;
  else if (body == "/size") tag.kind = TagKind::SizeClose;
  else if (body.starts_with("color=")) {
    if (auto c = ParseTagColor(body.substr(6))) {
      tag.kind = TagKind::ColorOpen;
      tag.color = *c;
    }
  } else if (body.starts_with("size=")) {
    const std::string num(body.substr(5));
    char* stop = nullptr;
    // The whole value must be a number: "20px" stops at 'p' and is refused.
    const double v = std::strtod(num.c_str(), &stop);
    // A size is a number a label can lay out: past kMaxTagSize the positions of
    // the glyphs after it would overflow; such a tag is plain text.
    if (!num.empty() && stop && *stop == '\0' && v > 0 && v <= kMaxTagSize) {
      tag.kind = TagKind::SizeOpen;
      tag.size = static_cast<float>(v);
    }
  }
  return tag;
}

// A no-break space (U+00A0) is not listed, so it offers no break. U+3000 also lies in IsCjk's
// first range, so LayoutText has to test for a space as well.
bool IsBreakingSpace(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

// Scripts written without spaces: a line may break before or after any of them.
bool IsCjk(char32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

}  // namespace

std::string StripRichText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    if (text[pos] == '<') {
      const Tag tag = ReadTag(text, pos);
      if (tag.kind != TagKind::None) {
        pos += tag.length;
        continue;
      }
    }
    // An unrecognised '<' is copied alone and the scan resumes at the next byte, so "<<b>" gives
    // "<".
    out.push_back(text[pos++]);
  }
  return out;
}

TextLayoutResult LayoutText(std::string_view text, const TextSettings& st) {
  TextLayoutResult result;
  auto& glyphs = result.glyphs;
  glyphs.reserve(text.size());

  // Open colour and size tags nest as stacks: a closing tag brings back the value outside it, and
  // one without an opener just vanishes from the text.
  std::vector<Color> colors;
  std::vector<float> sizes;
  int bold = (st.style == FontStyle::Bold || st.style == FontStyle::BoldAndItalic) ? 1 : 0;
  int italic = (st.style == FontStyle::Italic || st.style == FontStyle::BoldAndItalic) ? 1 : 0;

  for (size_t pos = 0; pos < text.size();) {
    if (st.richText && text[pos] == '<') {
      const Tag tag = ReadTag(text, pos);
      if (tag.kind != TagKind::None) {
        switch (tag.kind) {
          case TagKind::ColorOpen: colors.push_back(tag.color); break;
          case TagKind::ColorClose: if (!colors.empty()) colors.pop_back(); break;
          case TagKind::SizeOpen: sizes.push_back(tag.size); break;
          case TagKind::SizeClose: if (!sizes.empty()) sizes.pop_back(); break;
          case TagKind::BoldOpen: ++bold; break;
          case TagKind::BoldClose: bold = std::max(0, bold - 1); break;
          case TagKind::ItalicOpen: ++italic; break;
          case TagKind::ItalicClose: italic = std::max(0, italic - 1); break;
          case TagKind::None: break;
        }
        pos += tag.length;
        continue;
      }
    }
    TextGlyph g;
    g.cp = utf8::Next(text, pos);
    // Dropped so that "\r\n" counts as one line break.
    if (g.cp == '\r') continue;
    g.size = sizes.empty() ? st.fontSize : sizes.back();
    g.color = colors.empty() ? st.color : colors.back();
    g.tagged = !colors.empty();
    g.bold = bold > 0;
    g.italic = italic > 0;
    g.advance = (g.cp == '\n' || !st.font) ? 0.0f : st.font->Advance(g.cp, g.size);
    glyphs.push_back(g);
  }

  const float baseLine = st.font ? st.font->LineHeight(st.fontSize) : st.fontSize;
  auto finishLine = [&](int start, int end) {
    TextLine line;
    line.firstGlyph = start;
    line.glyphCount = end - start;
    float x = 0, width = 0, height = 0;
    for (int j = start; j < end; ++j) {
      TextGlyph& g = glyphs[j];
      g.x = x;
      g.line = static_cast<int>(result.lines.size());
      x += g.advance;
      // x counts every advance but width stops at the last non-space: with advances of 10, "ab "
      // ends at x 30 and width 20.
      if (g.cp != '\n' && !IsBreakingSpace(g.cp)) width = x;
      if (g.cp != '\n') height = std::max(height, st.font ? st.font->LineHeight(g.size) : g.size);
    }
    line.width = width;
    // A line with nothing but its newline takes the label's own line height.
    line.height = (height > 0 ? height : baseLine) * st.lineSpacing;
    result.width = std::max(result.width, width);
    result.height += line.height;
    result.lines.push_back(line);
  };

  const int n = static_cast<int>(glyphs.size());
  // breakAt is the glyph index that could start the next line, or -1 while this line has no such
  // place. x is the advance sum from lineStart up to glyph i.
  int lineStart = 0, breakAt = -1;
  float x = 0;
  for (int i = 0; i < n; ++i) {
    const TextGlyph& g = glyphs[i];
    if (g.cp == '\n') {
      finishLine(lineStart, i + 1);
      lineStart = i + 1;
      breakAt = -1;
      x = 0;
      continue;
    }
    const bool space = IsBreakingSpace(g.cp);
    // Has to come before the overflow test, so that a CJK character that does not fit can itself
    // start the next line.
    if (!space && IsCjk(g.cp) && i > lineStart) breakAt = i;
    // Spaces never trigger a wrap, they hang past the edge; i > lineStart leaves each line a glyph
    // even at width 0. With width 50 and advances of 10, "aaa bbb" overflows at glyph 5: breakAt
    // is 4, the line takes glyphs 0 to 3, and x restarts at 10 for glyph 4. Without a breakAt the
    // word is cut at i.
    if (st.wrap && !space && i > lineStart && x + g.advance > st.wrapWidth + 1e-3f) {
      const int cut = breakAt > lineStart ? breakAt : i;
      finishLine(lineStart, cut);
      lineStart = cut;
      breakAt = -1;
      x = 0;
      for (int j = cut; j < i; ++j) x += glyphs[j].advance;
    }
    x += g.advance;
    if (space || IsCjk(g.cp)) breakAt = i + 1;
  }
  // A final newline opens one more, empty line, whose firstGlyph equals the glyph count: "a\n" has
  // two lines, empty text none.
  if (lineStart < n || (n > 0 && glyphs[n - 1].cp == '\n')) finishLine(lineStart, n);
  return result;
}

// A line wider than the rectangle gives a negative offset: centred, 120 in 100 starts at -10.
float AlignLineX(const TextLine& line, float rectWidth, TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::UpperCenter: case TextAnchor::MiddleCenter: case TextAnchor::LowerCenter:
      return (rectWidth - line.width) / 2;
    case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight:
      return rectWidth - line.width;
    default:
      return 0;
  }
}

float AlignBlockY(float blockHeight, float rectHeight, TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::MiddleLeft: case TextAnchor::MiddleCenter: case TextAnchor::MiddleRight:
      return (rectHeight - blockHeight) / 2;
    case TextAnchor::LowerLeft: case TextAnchor::LowerCenter: case TextAnchor::LowerRight:
      return rectHeight - blockHeight;
    default:
      return 0;
  }
}

}  // namespace engine
