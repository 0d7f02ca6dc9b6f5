#pragma once
// A label: text in a font at a size, aligned in its rectangle, wrapped at its
// width, with optional rich-text tags. Metrics come from the font file, so
// widths and heights are the same headless and in a window.

#include <memory>
#include <optional>
#include <string>

#include "engine/ui/FontFace.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Text : public Graphic, public ILayoutElement, public IRectDimensionsListener {
 public:
  Text();

  const std::string& text() const { return m_Text; }
  virtual void set_text(const std::string& t);
  const FontFace* font() const { return font_.get(); }
  void set_font(std::shared_ptr<const FontFace> f);
  int fontSize() const { return m_FontSize; }
  void set_fontSize(int s);
  FontStyle fontStyle() const { return m_FontStyle; }
  void set_fontStyle(FontStyle s);
  float lineSpacing() const { return m_LineSpacing; }
  void set_lineSpacing(float v);
  bool supportRichText() const { return m_RichText; }
  void set_supportRichText(bool v);
  TextAnchor alignment() const { return m_Alignment; }
  void set_alignment(TextAnchor a) { m_Alignment = a; SetVerticesDirty(); }
  HorizontalWrapMode horizontalOverflow() const { return m_HorizontalOverflow; }
  void set_horizontalOverflow(HorizontalWrapMode m);
  VerticalWrapMode verticalOverflow() const { return m_VerticalOverflow; }
  void set_verticalOverflow(VerticalWrapMode m) { m_VerticalOverflow = m; SetVerticesDirty(); }
  void set_color(Color c) override { Graphic::set_color(c); SetVerticesDirty(); }

  // Width of the widest line without wrapping; height with wrapping at the rect width.
  float preferredWidth() const override;
  float preferredHeight() const override;
  float minWidth() const override { return 0; }
  float minHeight() const override { return 0; }
  // The text as laid out in the current rectangle.
  const TextLayoutResult& layout() const;
  // Advances of the visible characters (tags removed, 0 for characters without a glyph).
  std::vector<float> GlyphAdvances() const;
  // Lines as laid out in the current rectangle.
  int lineCount() const { return static_cast<int>(layout().lines.size()); }

  void OnRectTransformDimensionsChange() override;

  std::string m_Text;
  int m_FontSize = 14;
  FontStyle m_FontStyle = FontStyle::Normal;
  float m_LineSpacing = 1;
  bool m_RichText = true;
  TextAnchor m_Alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode m_HorizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode m_VerticalOverflow = VerticalWrapMode::Truncate;

 private:
  TextSettings Settings(bool wrap, float width) const;
  void Changed();
  std::shared_ptr<const FontFace> font_;
  mutable std::optional<float> preferredWidth_;
  mutable std::optional<std::pair<float, float>> preferredHeight_;  // (width, height)
  mutable std::optional<std::pair<float, TextLayoutResult>> layout_;  // (width, result)
};

}  // namespace engine
