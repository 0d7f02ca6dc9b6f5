/*
 * Collects log lines through a static callback and draws them each frame through the console view.
 * The list is static, so all instances share it, while the fold and scroll state belongs to each
 * instance's view. Lines arrive only after OnCreate has registered the callback.
 */
#include "config/debug/ShowLog.h"

#include "config/debug/DebugSizes.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"

namespace Client {

std::vector<LogManager::ConsoleLogData>& ShowLog::logs() {
  static std::vector<LogManager::ConsoleLogData> lines;
  return lines;
}

void ShowLog::AddLogInConsole(const LogManager::ConsoleLogData& logData) {
  if (!engine::Application::isDebugBuild()) return;
  auto& lines = logs();
  if (static_cast<int>(lines.size()) >= maxLogCount) lines.erase(lines.begin());
  lines.push_back(logData);
}

void ShowLog::_ClearLogs() { logs().clear(); }

float ShowLog::screenScale() { return DebugSizes::ScreenScale(engine::Screen::height()); }
int ShowLog::buttonWidth() { return DebugSizes::ButtonWidth(engine::Screen::height()); }
int ShowLog::buttonHeight() { return DebugSizes::ButtonHeight(engine::Screen::height()); }
int ShowLog::fontSize() { return DebugSizes::FontSize(engine::Screen::height()); }

void ShowLog::OnCreate() { LogManager::SetAddLogInConsoleDelegate(&ShowLog::AddLogInConsole); }

void ShowLog::OnGui() {
  std::vector<ConsoleView::Line> lines;
  lines.reserve(logs().size());
  // Each entry carries a pointer into logs(), not a copy, so the list must not change until Draw
  // has listed the lines.
  for (const auto& entry : logs()) lines.push_back({entry.type, &entry.log});
  view_.Draw("ShowLog", buttonWidth(), buttonHeight(), fontSize(), lines, [] { _ClearLogs(); });
}

}  // namespace Client
