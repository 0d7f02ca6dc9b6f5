#pragma once
// The client's log console (debug builds): the last 100 lines that the
// client's log facade hands to its console callback, drawn by ConsoleView —
// folded to a "ShowLog" button at the top-right corner until opened.

#include <vector>

#include "base/LogManager.h"
#include "config/debug/ConsoleView.h"
#include "engine/scene/SceneBehaviour.h"

namespace Client {

class ShowLog : public engine::SceneBehaviour {
 public:
  static constexpr int maxLogCount = 100;
  static std::vector<LogManager::ConsoleLogData>& logs();

  // Debug builds only: the oldest line goes when the list is full, then the line is appended.
  static void AddLogInConsole(const LogManager::ConsoleLogData& logData);
  static void _ClearLogs();

  static float screenScale();
  static int buttonWidth();
  static int buttonHeight();
  static int fontSize();

  // Makes AddLogInConsole the client log's console callback.
  void OnCreate() override;
  void OnGui() override;

  engine::Vec2& m_ScrollPosition() { return view_.m_ScrollPosition; }
  bool m_IsShowLog() const { return view_.m_IsShowLog; }
  void set_IsShowLog(bool on) { view_.m_IsShowLog = on; }

 private:
  ConsoleView view_;
};

}  // namespace Client
