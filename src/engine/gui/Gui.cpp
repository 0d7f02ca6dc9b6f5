/*
 * Turns immediate-mode calls into quads and answers the pointer in the same call. Controls write
 * into the drawing pass; at the end of the GUI stage EndPass makes it the shown pass, which
 * AppendShown copies into the frame's draw list as an overlay. All of it shares one State: the
 * stack of open scroll views, the counter that numbers controls in call order, and the number of
 * the pressed one. Layout is in GUI coordinates (y down) and is flipped to pixels (y up) when a
 * quad or clip is stored.
 */
#include "engine/gui/Gui.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/GlyphCache.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Engine.h"
#include "engine/scene/StageHook.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

const Color kBoxColor{0.22f, 0.22f, 0.22f, 0.85f};

struct View {
  Vec2 origin;  // the content's top-left corner on the screen
  // Index into the clips of the pass being drawn; -1 means unclipped.
  int clip = -1;
  Rect rect;    // the view on the screen
};

struct Pass {
  std::vector<DrawQuad> quads;
  std::vector<Rect> clips;  // pixels, y up
  std::vector<Gui::Control> controls;
};

// The font size carries over from pass to pass, while the content colour, the views and the
// numbering start afresh in EndPass.
struct State {
  int fontSize = Gui::kDefaultFontSize;
  Color content = Color::white();
  Pass drawing;  // this frame's OnGui calls
  Pass shown;    // the last complete pass
  std::vector<View> views;
  int nextId = 0;
  // Holds a number from nextId, or -1 when no control has the press. While it is set, no other
  // control can take one.
  int pressed = -1;  // the control the pointer went down on
};

State& S() {
  static State s;
  return s;
}

struct Pointer {
  bool down = false, held = false, up = false;
  Vec2 position;  // GUI coordinates
};

Pointer ReadPointer() {
  Pointer p;
  Vec2 at;
  if (Input::touchCount() > 0) {
    const Touch t = Input::GetTouch(0);
    p.down = t.phase == TouchPhase::Began;
    p.up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    // In the frame a touch ends it counts as released and no longer held; in the frame it begins
    // it is both down and held.
    p.held = !p.up;
    at = t.position;
  } else {
    p.down = Input::GetMouseButtonDown(0);
    p.held = Input::GetMouseButton(0);
    p.up = Input::GetMouseButtonUp(0);
    const Vec3 m = Input::mousePosition();
    at = {m.x, m.y};
  }
  // Input measures y from the bottom: on a screen 750 high, an input y of 700 becomes 50 here.
  p.position = {at.x, static_cast<float>(Screen::height()) - at.y};
  return p;
}

void EndPass() {
  State& s = S();
  s.shown = std::move(s.drawing);
  s.drawing = Pass{};
  s.views.clear();
  s.nextId = 0;
  s.content = Color::white();
  // Frees a press whose control was not called in the frame of the release. Without this the old
  // number would stay set and block later presses. It comes after the controls have had their
  // chance to see the release.
  if (!ReadPointer().held) s.pressed = -1;
}

void AppendShown(DrawList& list) {
  const Pass& shown = S().shown;
  if (shown.quads.empty()) return;
  DrawPass pass;
  pass.width = list.screenWidth;
  pass.height = list.screenHeight;
  pass.viewport = Rect(0, 0, static_cast<float>(pass.width), static_cast<float>(pass.height));
  // Copied, not moved, because the shown pass stays for controls() and for further frames. Quads
  // refer to clips by index, so both lists go over whole and in order.
  pass.quads = shown.quads;
  pass.clips = shown.clips;
  list.passes.push_back(std::move(pass));
}

void EnsureHooked() {
  static const bool drawn = [] {
    Graphics::AddOverlaySource(&AppendShown);
    return true;
  }();
  (void)drawn;
  // The pass's end on the current engine.
  static StageHook hook(Stage::Gui, [] { EndPass(); });
  // The overlay source above is added once per process, but the hook is checked at each call, so a
  // new engine gets its end of pass too.
  hook.Ensure();
}

// A rectangle of the current view's content on the screen.
Rect OnScreen(const Rect& r) {
  const State& s = S();
  if (s.views.empty()) return r;
  const Vec2 o = s.views.back().origin;
  return {r.x + o.x, r.y + o.y, r.width, r.height};
}

bool Visible(const Rect& screen) {
  const State& s = S();
  // Testing the innermost view is enough, since BeginScrollView has already cut it to its parents.
  return s.views.empty() || s.views.back().rect.Overlaps(screen);
}

// The point must lie in the control and in the visible part of the view, so a button scrolled out
// of sight takes no press.
bool Under(const Rect& screen, Vec2 p) {
  const State& s = S();
  if (!screen.Contains(p)) return false;
  return s.views.empty() || s.views.back().rect.Contains(p);
}

int CurrentClip() {
  const State& s = S();
  return s.views.empty() ? -1 : s.views.back().clip;
}

// A GUI rectangle in pixels from the bottom of the screen.
Rect ToPixels(const Rect& r) {
  // The rectangle's lower edge becomes its y: on a screen 750 high, y 10 with height 20 gives 720.
  return {r.x, static_cast<float>(Screen::height()) - r.y - r.height, r.width, r.height};
}

void AddQuad(const Rect& gui, Color color, DrawImage image = {}) {
  const Rect px = ToPixels(gui);
  DrawQuad q;
  // Corners run bottom left, top left, top right, bottom right; uv and local must keep the same
  // order.
  q.p[0] = {px.xMin(), px.yMin()};
  q.p[1] = {px.xMin(), px.yMax()};
  q.p[2] = {px.xMax(), px.yMax()};
  q.p[3] = {px.xMax(), px.yMin()};
  q.uv[0] = {0, 0};
  q.uv[1] = {0, 1};
  q.uv[2] = {1, 1};
  q.uv[3] = {1, 0};
  q.local[0] = {0, 0};
  q.local[1] = {0, px.height};
  q.local[2] = {px.width, px.height};
  q.local[3] = {px.width, 0};
  q.color = color;
  q.image = image;
  q.clip = CurrentClip();
  S().drawing.quads.push_back(q);
}

int FontPixels() { return std::max(1, S().fontSize); }

float LineHeightOf(const FontFace* font) {
  const float size = static_cast<float>(FontPixels());
  return font ? font->LineHeight(size) : size * 1.2f;
}

// Always gives at least one line: empty text is one empty line, and "a\n" is "a" and an empty one,
// which LabelHeight counts too. The views point into the caller's text.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (;;) {
    const size_t nl = text.find('\n', start);
    if (nl == std::string_view::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
}

float LineWidth(const FontFace& font, std::string_view line) {
  float w = 0;
  // The loop has no step of its own: utf8::Next moves pos past the character it reads.
  for (size_t pos = 0; pos < line.size();) w += font.Advance(utf8::Next(line, pos), static_cast<float>(FontPixels()));
  return w;
}

// Draws the text's lines from `topLeft` (GUI coordinates); centred in `box` when given.
void DrawText(std::string_view text, Rect box, bool centred) {
  const auto font = FontFace::Default();
  if (!font) return;
  const int px = FontPixels();
  const float size = static_cast<float>(px);
  const float lineHeight = LineHeightOf(font.get());
  const auto lines = Lines(text);
  float top = box.y;
  // Two lines of height 16 in a box 70 high start 19 below its top. Text taller than the box
  // sticks out equally above and below.
  if (centred) top += (box.height - lineHeight * static_cast<float>(lines.size())) / 2;
  const Color color = S().content;
  for (std::string_view line : lines) {
    const Rect row(box.x, top, box.width, lineHeight);
    // A row outside the view costs no measuring and no glyph lookups, but top still moves on for
    // the rows after it.
    if (Visible(row)) {
      float pen = box.x;
      if (centred) pen += (box.width - LineWidth(*font, line)) / 2;
      const float baseline = top + font->Ascent(size);
      for (size_t pos = 0; pos < line.size();) {
        const char32_t cp = utf8::Next(line, pos);
        if (cp != U' ' && cp != U'\t') {
          if (const GlyphBitmap* g = GlyphCache::Instance().Get(*font, cp, px); g && g->width > 0)
            AddQuad({pen + static_cast<float>(g->x0), baseline + static_cast<float>(g->y0),
                     static_cast<float>(g->width), static_cast<float>(g->height)},
                    color, g->image());
        }
        // Blanks and characters without a drawable glyph still move the pen.
        pen += font->Advance(cp, size);
      }
    }
    top += lineHeight;
  }
}

// Controls are recorded even when scrolled out of sight, with a copy of the text, since the
// caller's view may not live until the pass is read.
void Record(Gui::Kind kind, const Rect& screen, std::string_view text) {
  S().drawing.controls.push_back({kind, screen, std::string(text), S().content});
}

}  // namespace

int Gui::fontSize() { return S().fontSize; }
void Gui::set_fontSize(int px) { S().fontSize = px > 0 ? px : kDefaultFontSize; }
Color Gui::contentColor() { return S().content; }
void Gui::set_contentColor(Color c) { S().content = c; }

bool Gui::Button(const Rect& r, std::string_view caption) {
  EnsureHooked();
  State& s = S();
  // The number is taken before any visibility test, so scrolling a control out of view does not
  // renumber the ones after it.
  const int id = s.nextId++;
  const Rect screen = OnScreen(r);
  Record(Kind::Button, screen, caption);
  if (Visible(screen)) {
    AddQuad(screen, kBoxColor);
    DrawText(caption, screen, true);
  }
  const Pointer p = ReadPointer();
  const bool over = Under(screen, p.position);
  // Where controls overlap, the one called first takes the press, as it leaves pressed set for the
  // others.
  if (p.down && over && s.pressed < 0) s.pressed = id;
  if (!p.up || s.pressed != id) return false;
  s.pressed = -1;
  // A release elsewhere still ends the press, but does not count as a click.
  return over;
}

bool Gui::PressArea(const Rect& r) {
  EnsureHooked();
  State& s = S();
  const int id = s.nextId++;
  const Rect screen = OnScreen(r);
  Record(Kind::PressArea, screen, {});
  const Pointer p = ReadPointer();
  if (p.down && s.pressed < 0 && Under(screen, p.position)) s.pressed = id;
  // The position is not tested again, so the area stays pressed while the pointer slides off it.
  // EndPass clears the press after the release.
  return s.pressed == id && p.held;
}

void Gui::Label(const Rect& r, std::string_view text) {
  EnsureHooked();
  const Rect screen = OnScreen(r);
  Record(Kind::Label, screen, text);
  DrawText(text, screen, false);
}

float Gui::LabelHeight(std::string_view text) {
  const auto font = FontFace::Default();
  return LineHeightOf(font.get()) * static_cast<float>(Lines(text).size());
}

float Gui::LabelWidth(std::string_view text) {
  const auto font = FontFace::Default();
  if (!font) return 0;
  float widest = 0;
  for (std::string_view line : Lines(text)) widest = std::max(widest, LineWidth(*font, line));
  return widest;
}

void Gui::BeginScrollView(const Rect& view, Vec2& scroll, Vec2 contentSize) {
  EnsureHooked();
  State& s = S();
  // The caller's scroll is corrected in place: content 300 wide in a view of 100 allows 0 to 200,
  // and content smaller than the view allows 0 alone.
  scroll.x = std::clamp(scroll.x, 0.0f, std::max(0.0f, contentSize.x - view.width));
  scroll.y = std::clamp(scroll.y, 0.0f, std::max(0.0f, contentSize.y - view.height));
  Rect screen = OnScreen(view);
  if (!s.views.empty()) {  // a nested view shows only what its parent shows
    const Rect& outer = s.views.back().rect;
    const float x0 = std::max(screen.xMin(), outer.xMin()), y0 = std::max(screen.yMin(), outer.yMin());
    const float x1 = std::min(screen.xMax(), outer.xMax()), y1 = std::min(screen.yMax(), outer.yMax());
    // When the two do not meet, the inner max gives a size of zero instead of a negative one.
    screen = Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
  }
  Record(Kind::ScrollView, screen, {});
  s.drawing.clips.push_back(ToPixels(screen));
  // The clip was added just before, so its index is the size less one.
  s.views.push_back({{screen.x - scroll.x, screen.y - scroll.y}, static_cast<int>(s.drawing.clips.size()) - 1, screen});
}

void Gui::EndScrollView() {
  State& s = S();
  // The clip stays in the pass, because quads already drawn refer to it. A call without an open
  // view does nothing.
  if (!s.views.empty()) s.views.pop_back();
}

Vec2 Gui::pointerPosition() { return ReadPointer().position; }
bool Gui::pointerDown() { return ReadPointer().down; }
bool Gui::pointerHeld() { return ReadPointer().held; }
bool Gui::pointerUp() { return ReadPointer().up; }

// The reference stays valid, but its contents are replaced at the end of the next pass.
const std::vector<Gui::Control>& Gui::controls() { return S().shown.controls; }

void Gui::Reset() {
  State& s = S();
  s.drawing = Pass{};
  s.shown = Pass{};
  s.views.clear();
  s.nextId = 0;
  s.pressed = -1;
  s.fontSize = kDefaultFontSize;
  s.content = Color::white();
}

}  // namespace engine
