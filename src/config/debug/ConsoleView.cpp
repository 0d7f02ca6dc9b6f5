/*
 * Draws one frame of the log console in immediate mode: a button reports its press from the very
 * call that draws it. Draw changes the fold flag, the scroll position and the remembered pointer
 * position, and these carry over to the next frame. The lines stay the caller's and are not
 * changed here; emptying them goes through the clear callback.
 */
#include "config/debug/ConsoleView.h"

#include "config/debug/DebugPointer.h"
#include "engine/device/Screen.h"
#include "engine/imgui/ImGuiControls.h"

namespace Client {

using engine::ImGuiControls;

engine::Color ConsoleView::LevelColor(LogLevel type) {
  switch (type) {
    case LogLevel::Error:
    case LogLevel::Assert:
    case LogLevel::Exception:
      return engine::Color::red();
    case LogLevel::Warning:
      return engine::Color(1, 0.92f, 0.016f, 1);  // yellow
    case LogLevel::Log:
      break;
  }
  return engine::Color::green();
}

void ConsoleView::Draw(const std::string& id, int buttonWidth, int buttonHeight, int fontSize,
                       const std::vector<Line>& lines, const std::function<void()>& clear) {
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  const float bw = static_cast<float>(buttonWidth), bh = static_cast<float>(buttonHeight);
  ImGuiControls::SetFontSize(static_cast<float>(fontSize));

  ImGuiControls::BeginArea(id + ".top", {0, 0});
  ImGuiControls::BeginRow();
  ImGuiControls::Space(width - bw, bh);
  if (ImGuiControls::Button(m_IsShowLog ? "HideLog" : "ShowLog", bw, bh)) m_IsShowLog = !m_IsShowLog;
  ImGuiControls::EndRow();
  ImGuiControls::EndArea();
  if (!m_IsShowLog) return;

  // Without this, the first step of a new drag would be measured from where the last drag ended,
  // and the list would jump.
  if (DebugPointer::WentDown()) oldMousePostion = DebugPointer::Position();

  const float listHeight = height - bh - 50;
  ImGuiControls::BeginArea(id + ".drag", {0, bh});
  if (ImGuiControls::PressArea("drag", width / 2, listHeight)) {
    const engine::Vec2 now = DebugPointer::Position();
    // A pointer going from (100, 300) to (90, 340) adds 10 to x and 40 to y.
    m_ScrollPosition.x += oldMousePostion.x - now.x;
    m_ScrollPosition.y += now.y - oldMousePostion.y;
    oldMousePostion = now;
  }
  ImGuiControls::EndArea();

  ImGuiControls::BeginArea(id + ".clear", {0, 0});
  // The press is only noted here: the lines point at the caller's strings, which clear may destroy
  // before they are listed.
  const bool clearAsked = ImGuiControls::Button("Clear", bw, bh);
  ImGuiControls::EndArea();
  ImGuiControls::BeginArea(id + ".fold", {width / 2 - bh - 10, 0});
  // Folding shows from the next frame; the list below is still drawn in this one.
  if (ImGuiControls::Button("X", bh, bh)) m_IsShowLog = false;
  ImGuiControls::EndArea();

  ImGuiControls::BeginArea(id + ".list", {0, bh});
  ImGuiControls::BeginScrollView("list", m_ScrollPosition, width / 2, listHeight, true);
  const engine::Color before = ImGuiControls::color();
  for (const Line& line : lines) {
    ImGuiControls::SetColor(LevelColor(line.type));
    ImGuiControls::Label(*line.text);
  }
  ImGuiControls::SetColor(before);
  ImGuiControls::EndScrollView();
  ImGuiControls::EndArea();
  // After the listing, which reads the lines.
  if (clearAsked && clear) clear();
}

}  // namespace Client
