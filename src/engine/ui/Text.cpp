/*
 * Keeps a label's settings and lays its text out lazily: setters drop the cached measurements and
 * mark the graphic dirty, and the getters refill them through Settings and LayoutText when next
 * asked. The preferred height and the layout are stored with the rectangle width they were made
 * for, so a changed width is noticed even without a notification.
 */
#include "engine/ui/Text.h"

namespace engine {

Text::Text() : font_(FontFace::Default()) {}

void Text::Changed() {
  preferredWidth_.reset();
  preferredHeight_.reset();
  layout_.reset();
  SetVerticesDirty();
  SetLayoutDirty();
}

void Text::set_text(const std::string& t) {
  if (t == m_Text) return;
  m_Text = t;
  Changed();
}
void Text::set_font(std::shared_ptr<const FontFace> f) {
  font_ = std::move(f);
  Changed();
}
void Text::set_fontSize(int s) {
  if (s == m_FontSize) return;
  m_FontSize = s;
  Changed();
}
void Text::set_fontStyle(FontStyle s) {
  m_FontStyle = s;
  Changed();
}
void Text::set_lineSpacing(float v) {
  m_LineSpacing = v;
  Changed();
}
void Text::set_supportRichText(bool v) {
  m_RichText = v;
  Changed();
}
void Text::set_horizontalOverflow(HorizontalWrapMode m) {
  m_HorizontalOverflow = m;
  Changed();
}

// preferredWidth_ stays, since it is measured without wrapping and a new rectangle cannot change
// it.
void Text::OnRectTransformDimensionsChange() {
  layout_.reset();
  preferredHeight_.reset();
  SetVerticesDirty();
}

TextSettings Text::Settings(bool wrap, float width) const {
  TextSettings s;
  s.font = font_.get();
  s.fontSize = static_cast<float>(m_FontSize);
  s.lineSpacing = m_LineSpacing;
  s.richText = m_RichText;
  s.color = m_Color;
  s.style = m_FontStyle;
  s.wrap = wrap;
  s.wrapWidth = width;
  return s;
}

float Text::preferredWidth() const {
  if (!preferredWidth_) preferredWidth_ = LayoutText(m_Text, Settings(false, 0)).width;
  return *preferredWidth_;
}

float Text::preferredHeight() const {
  const bool wrap = m_HorizontalOverflow == HorizontalWrapMode::Wrap;
  const float width = rectTransform() ? rectTransform()->size().x : 0;
  if (!preferredHeight_ || preferredHeight_->first != width)
    preferredHeight_ = std::make_pair(width, LayoutText(m_Text, Settings(wrap, width)).height);
  return preferredHeight_->second;
}

// The reference points into the cache: a setter that calls Changed, or a resize, ends its life.
const TextLayoutResult& Text::layout() const {
  const bool wrap = m_HorizontalOverflow == HorizontalWrapMode::Wrap;
  const float width = rectTransform() ? rectTransform()->size().x : 0;
  if (!layout_ || layout_->first != width) layout_ = std::make_pair(width, LayoutText(m_Text, Settings(wrap, width)));
  return layout_->second;
}

// Line breaks are left out, so indices here fall behind those of layout().glyphs by one for each
// newline passed.
std::vector<float> Text::GlyphAdvances() const {
  std::vector<float> out;
  for (const auto& g : layout().glyphs)
    if (g.cp != '\n') out.push_back(g.advance);
  return out;
}

}  // namespace engine
