/*
 * Draws controls through Dear ImGui and records each one so that a later lookup can find it. A
 * typical control calls Before to open the frame and place itself, makes its ImGui call, then
 * calls Record to add its rectangle to the shared FrameState. Containers save the row state on
 * entry and restore it on exit, so every Begin call needs its End call, in nested order.
 * StartFrame resets the styles, and FinishFrame turns the recorded items into the list that items
 * and Find read.
 */
#include "engine/imgui/ImGuiControls.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/imgui/ImGuiFrameState.h"
#include "engine/imgui/ImGuiFrame.h"

namespace engine {
namespace imgui_detail {

FrameState& State() {
  static FrameState s;
  return s;
}

// Only the finished items survive the reset. Styles, row state, open containers and scroll
// pointers all start afresh, so a container left open in one frame cannot affect the next.
void StartFrame() {
  FrameState& s = State();
  const std::vector<ImGuiItem> keep = std::move(s.finished);
  s = FrameState{};
  s.finished = keep;
  s.fontSize = ImGuiFrame::kBaseFontSize;
}

void FinishFrame() {
  FrameState& s = State();
  s.finished = std::move(s.drawing);
  // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
  s.drawing.clear();
}

}  // namespace imgui_detail

namespace {

using imgui_detail::State;

ImVec4 ToIm(Color c) { return ImVec4(c.r, c.g, c.b, c.a); }

// Sizes of items: below 1 (or not a number) is 1.
float AtLeastOne(float v) { return std::isnan(v) || v < 1 ? 1.0f : v; }
float NotNegative(float v) { return std::isnan(v) || v < 0 ? 0.0f : v; }

// ImGui keeps the font scale per window, so this runs again after each window or scroll view is
// begun. A size of 36 over the base 24 gives a scale of 1.5.
void ApplyFontScale() { ImGui::SetWindowFontScale(State().fontSize / ImGuiFrame::kBaseFontSize); }

// Before an item: the frame begun; in a row, the item beside the one before.
void Before() {
  ImGuiFrame::BeginFrame();
  auto& s = State();
  if (s.inRow) {
    // The first item of a row skips SameLine, which would put it beside whatever came before the
    // row.
    if (s.rowStarted) ImGui::SameLine(0, 0);
    s.rowStarted = true;
  }
}

// Must follow its item directly, because ImGui reports the rectangle of the last item only. The y
// axis is flipped: on a screen 600 high, an item from 100 to 140 below the top is recorded from
// 460 to 500 above the bottom.
void Record(ImGuiItemKind kind, std::string caption) {
  const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
  const float h = ImGui::GetIO().DisplaySize.y;
  State().drawing.push_back(ImGuiItem{kind, std::move(caption), Rect::MinMax(a.x, h - b.y, b.x, h - a.y), State().color});
}

// The colours of a framed item (button, field, slider): the background tinted by the colour.
struct FrameColours {
  // Reads the colours once, at construction, so the object must be made after the styles are set
  // and live until the ImGui item is drawn.
  FrameColours() {
    const Color tint = State().color;
    const Color bg = State().background * tint;
    const auto lighter = [](Color c, float by) {
      return Color(std::min(1.0f, c.r + by), std::min(1.0f, c.g + by), std::min(1.0f, c.b + by), c.a);
    };
    ImGui::PushStyleColor(ImGuiCol_Text, ToIm(tint));
    ImGui::PushStyleColor(ImGuiCol_Button, ToIm(bg));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ToIm(lighter(bg, 0.1f)));
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, ToIm(lighter(bg, 0.2f)));
    ImGui::PushStyleColor(ImGuiCol_FrameBg, ToIm(bg));
    ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, ToIm(lighter(bg, 0.1f)));
    ImGui::PushStyleColor(ImGuiCol_FrameBgActive, ToIm(lighter(bg, 0.2f)));
  }
  // The count must equal the number of pushes in the constructor.
  ~FrameColours() { ImGui::PopStyleColor(7); }
  FrameColours(const FrameColours&) = delete;
  FrameColours& operator=(const FrameColours&) = delete;
};

// A container keeps the row state of the one around it.
void EnterContainer() {
  auto& s = State();
  s.containers.push_back({s.inRow, s.rowStarted});
  // Items in a nested container stack downwards at first, even when the container itself stands in
  // a row.
  s.inRow = false;
  s.rowStarted = false;
}
void LeaveContainer() {
  auto& s = State();
  if (s.containers.empty()) return;
  s.inRow = s.containers.back().inRow;
  s.rowStarted = s.containers.back().rowStarted;
  s.containers.pop_back();
}

}  // namespace

std::string ImGuiControls::Number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
  return text;
}

// Taken from a fresh state, so SetBackgroundColor does not change it.
Color ImGuiControls::defaultBackground() { return imgui_detail::FrameState{}.background; }

float ImGuiControls::TextWidth(const std::string& text) {
  ImGuiFrame::BeginFrame();
  return ImGui::CalcTextSize(text.c_str(), text.c_str() + text.size()).x;
}

Vec2 ImGuiControls::WindowContentSize() {
  ImGuiFrame::BeginFrame();
  const ImVec2 room = ImGui::GetContentRegionAvail();
  return Vec2(room.x, room.y);
}

// The reference, like a pointer from Find, is good only until the next frame starts or finishes,
// since both replace the list.
const std::vector<ImGuiItem>& ImGuiControls::items() { return State().finished; }

const ImGuiItem* ImGuiControls::Find(ImGuiItemKind kind, const std::string& caption) {
  for (const ImGuiItem& item : items())
    if (item.kind == kind && item.caption == caption) return &item;
  return nullptr;
}

void ImGuiControls::SetFontSize(float pixels) {
  // The frame is opened first because opening it resets the font size, which would undo the new
  // value.
  ImGuiFrame::BeginFrame();
  State().fontSize = AtLeastOne(pixels);
  ApplyFontScale();
}
float ImGuiControls::fontSize() { return State().fontSize; }
void ImGuiControls::SetColor(Color c) { State().color = c; }
Color ImGuiControls::color() { return State().color; }
void ImGuiControls::SetBackgroundColor(Color c) { State().background = c; }

float ImGuiControls::LineHeight() {
  ImGuiFrame::BeginFrame();
  return ImGui::GetTextLineHeight();
}

void ImGuiControls::BeginArea(const std::string& id, Vec2 at) {
  ImGuiFrame::BeginFrame();
  EnterContainer();
  ImGui::PushID(id.c_str());
  // A group takes its left edge from the cursor, so the cursor is moved before BeginGroup. The
  // area does not call Before, as its place is absolute and independent of any row.
  ImGui::SetCursorScreenPos(ImVec2(at.x, at.y));
  ImGui::BeginGroup();
}

void ImGuiControls::EndArea() {
  ImGui::EndGroup();
  ImGui::PopID();
  LeaveContainer();
}

void ImGuiControls::BeginRow() {
  // Places the row as one item of the surrounding container, so it runs before the row state is
  // replaced.
  Before();
  EnterContainer();
  State().inRow = true;
  ImGui::BeginGroup();
}

void ImGuiControls::EndRow() {
  // The closed group counts as a single item, so what follows is placed against the whole row and
  // not its last item.
  ImGui::EndGroup();
  LeaveContainer();
}

bool ImGuiControls::Button(const std::string& caption, float width, float height) {
  Before();
  FrameColours colours;
  // The caption is also the ImGui id, so equal captions need different areas or windows around
  // them.
  const bool pressed = ImGui::Button(caption.c_str(), ImVec2(AtLeastOne(width), AtLeastOne(height)));
  Record(ImGuiItemKind::Button, caption);
  return pressed;
}

bool ImGuiControls::RepeatButton(const std::string& caption, float width, float height) {
  Before();
  FrameColours colours;
  ImGui::Button(caption.c_str(), ImVec2(AtLeastOne(width), AtLeastOne(height)));
  // Active lasts from the press until the release, even if the pointer slides off the button.
  const bool held = ImGui::IsItemActive();
  Record(ImGuiItemKind::RepeatButton, caption);
  return held;
}

void ImGuiControls::Label(const std::string& text, float width) {
  Before();
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImVec2 size = ImGui::CalcTextSize(text.c_str(), text.c_str() + text.size());
  if (width > 0) size.x = width;
  // Dummy reserves the space and moves the cursor on, which is why the position was read earlier.
  // The text is then drawn by hand and clipped: text 80 wide with a width of 50 is cut at 50.
  ImGui::Dummy(size);
  const ImVec4 clip(at.x, at.y, at.x + size.x, at.y + size.y);
  ImGui::GetWindowDrawList()->AddText(ImGui::GetFont(), ImGui::GetFontSize(), at,
                                      ImGui::GetColorU32(ToIm(State().color)), text.c_str(),
                                      text.c_str() + text.size(), 0.0f, &clip);
  Record(ImGuiItemKind::Label, text);
}

bool ImGuiControls::TextField(const std::string& id, std::string& text, float width, float height) {
  Before();
  FrameColours colours;
  const float line = ImGui::GetFontSize();
  // ImGui makes a field as tall as its font plus twice the padding. For height 40 and font 24 the
  // padding is 8; a height below the font size gives 0, and the field stays as tall as the text.
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(2, std::max(0.0f, (AtLeastOne(height) - line) / 2)));
  ImGui::PushItemWidth(AtLeastOne(width));
  const bool changed = ImGui::InputText(("##" + id).c_str(), &text);
  ImGui::PopItemWidth();
  ImGui::PopStyleVar();
  Record(ImGuiItemKind::TextField, text);
  return changed;
}

float ImGuiControls::Slider(const std::string& id, float value, float min, float max, float width, float height) {
  Before();
  FrameColours colours;
  const float line = ImGui::GetFontSize();
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(2, std::max(0.0f, (AtLeastOne(height) - line) / 2)));
  ImGui::PushItemWidth(AtLeastOne(width));
  // Not a number falls back to min, so the slider has a usable position.
  float v = std::isnan(value) ? min : value;
  ImGui::SliderFloat(("##" + id).c_str(), &v, min, max, "%.2f");
  ImGui::PopItemWidth();
  ImGui::PopStyleVar();
  Record(ImGuiItemKind::Slider, Number(v));
  return v;
}

void ImGuiControls::Space(float width, float height) {
  Before();
  // Unlike the other items, a space may have zero size.
  ImGui::Dummy(ImVec2(NotNegative(width), NotNegative(height)));
  Record(ImGuiItemKind::Space, "");
}

bool ImGuiControls::PressArea(const std::string& id, float width, float height) {
  Before();
  // InvisibleButton rejects a zero size, so both sides are kept at 1 or more.
  ImGui::InvisibleButton(("##" + id).c_str(), ImVec2(AtLeastOne(width), AtLeastOne(height)));
  const bool held = ImGui::IsItemActive();
  Record(ImGuiItemKind::PressArea, "");
  return held;
}

void ImGuiControls::BeginScrollView(const std::string& id, Vec2& scroll, float width, float height, bool pointerPassesThrough) {
  Before();
  EnterContainer();
  // The address is kept until EndScrollView writes through it, so the caller's variable must live
  // at least that long.
  State().scrolls.push_back(&scroll);
  // ImGui takes a negative scroll as leaving that axis alone, so negatives become 0.
  ImGui::SetNextWindowScroll(ImVec2(std::max(0.0f, scroll.x), std::max(0.0f, scroll.y)));
  ImGui::PushStyleColor(ImGuiCol_ChildBg, ImVec4(0, 0, 0, 0));
  ImGuiWindowFlags flags = ImGuiWindowFlags_HorizontalScrollbar;
  if (pointerPassesThrough) flags |= ImGuiWindowFlags_NoInputs;
  ImGui::BeginChild(("##" + id).c_str(), ImVec2(AtLeastOne(width), AtLeastOne(height)), false, flags);
  ApplyFontScale();
}

void ImGuiControls::EndScrollView() {
  auto& s = State();
  // The scroll is read before EndChild, while the scroll view is still the current window.
  if (!s.scrolls.empty()) {
    *s.scrolls.back() = Vec2(ImGui::GetScrollX(), ImGui::GetScrollY());
    s.scrolls.pop_back();
  }
  ImGui::EndChild();
  ImGui::PopStyleColor();
  LeaveContainer();
  // Recorded after EndChild, when the view itself is the last item, so it comes after its contents
  // in the list.
  Record(ImGuiItemKind::ScrollView, "");
}

void ImGuiControls::BeginWindow(int id, const std::string& title, Rect rect) {
  ImGuiFrame::BeginFrame();
  EnterContainer();
  ImGui::SetNextWindowPos(ImVec2(rect.x, rect.y));
  ImGui::SetNextWindowSize(ImVec2(AtLeastOne(rect.width), AtLeastOne(rect.height)));
  ImGui::PushStyleColor(ImGuiCol_WindowBg, ToIm(State().background));
  ImGui::PushStyleColor(ImGuiCol_Text, ToIm(State().color));
  // ImGui takes only the part from ### on as the identity, so a title can change while the window
  // stays the same one.
  ImGui::Begin((title + "###window" + std::to_string(id)).c_str(), nullptr,
               ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                   ImGuiWindowFlags_NoSavedSettings);
  // Begin has already drawn the background and title, so the colours need not last until
  // EndWindow.
  ImGui::PopStyleColor(2);
  ApplyFontScale();
  const ImVec2 at = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
  const float h = ImGui::GetIO().DisplaySize.y;
  State().drawing.push_back(
      ImGuiItem{ImGuiItemKind::Window, title, Rect(at.x, h - at.y - size.y, size.x, size.y), State().color});
}

void ImGuiControls::EndWindow() {
  ImGui::End();
  LeaveContainer();
}

}  // namespace engine
