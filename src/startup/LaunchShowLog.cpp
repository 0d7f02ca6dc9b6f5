/*
 * Keeps recent log entries in memory and draws them as an on-screen console. HandCallback installs
 * a delegate in LogUtils, AddLog stores what it receives, and OnGui draws a copy of the list. The
 * entries are static and guarded by their own mutex, so they outlast the component, while the Feed
 * shared with the delegate holds the filter switch and the alive flag under a second lock.
 */
#include "startup/LaunchShowLog.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/device/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/scene/SceneObject.h"

namespace {

// A function-local static is built on first use, so logging from another static's constructor
// finds the mutex ready.
std::mutex& LogsLock() {
  static std::mutex m;
  return m;
}
std::deque<ConsoleLogData>& Logs() {
  static std::deque<ConsoleLogData> logs;
  return logs;
}

engine::Color ColorOf(LogLevel type) {
  switch (type) {
    case LogLevel::Error:
    case LogLevel::Assert:
    case LogLevel::Exception:
      return engine::Color::red();
    case LogLevel::Warning:
      return {1, 0.92f, 0.016f, 1};
    default:
      return engine::Color::green();
  }
}

// The pointer measured from the bottom of the screen.
engine::Vec2 PointerFromBottom() {
  const engine::Vec2 p = engine::Gui::pointerPosition();
  return {p.x, static_cast<float>(engine::Screen::height()) - p.y};
}

}  // namespace

// Returns a copy, so the caller can measure and draw without holding the lock while other threads
// log.
std::vector<ConsoleLogData> LaunchShowLog::logs() {
  std::lock_guard lock(LogsLock());
  return {Logs().begin(), Logs().end()};
}

void LaunchShowLog::ClearLogs() {
  std::lock_guard lock(LogsLock());
  Logs().clear();
}

// Integer division makes the scale move in steps of 640 pixels: height 1080 gives 1 step and 0.9,
// height 1280 gives 2 steps and 1.8, which is capped at 1.5. Buttons are then 150 by 105 with font
// size 21.
float LaunchShowLog::screenScale() {
  const int steps = engine::Screen::height() / 640;
  return std::min(0.9f * static_cast<float>(steps), 1.5f);
}
int LaunchShowLog::buttonWidth() { return static_cast<int>(100 * screenScale()); }
int LaunchShowLog::buttonHeight() { return static_cast<int>(70 * screenScale()); }
int LaunchShowLog::fontSize() { return static_cast<int>(14 * screenScale()); }

bool LaunchShowLog::filterStack() const {
  std::lock_guard lock(mFeed->lock);
  return mFeed->filterStack;
}
void LaunchShowLog::set_filterStack(bool on) {
  std::lock_guard lock(mFeed->lock);
  mFeed->filterStack = on;
}

// The feed lock is released before the list lock is taken; the two are not nested here, so they
// can't deadlock against each other.
void LaunchShowLog::AddLog(Feed& feed, const ConsoleLogData& entry) {
  bool filter = false;
  {
    std::lock_guard lock(feed.lock);
    if (!feed.alive) return;
    filter = feed.filterStack;
  }
  ConsoleLogData kept = entry;
  // Keeps the first line: "boom\nat f" becomes "boom". Without a line break find gives npos and
  // substr returns the whole text.
  if (filter && !kept.log.empty()) kept.log = kept.log.substr(0, kept.log.find('\n'));
  std::lock_guard lock(LogsLock());
  // The oldest entry makes room first, so the list doesn't grow past maxLogCount.
  if (Logs().size() >= maxLogCount) Logs().pop_front();
  Logs().push_back(std::move(kept));
}

void LaunchShowLog::HandCallback() {
  // The delegate stays in LogUtils after this component is gone; a weak pointer lets it notice
  // that without keeping the feed alive.
  std::weak_ptr<Feed> feed = mFeed;
  LogUtils::SetAddLogInConsoleDelegate([feed](const ConsoleLogData& entry) {
    if (auto f = feed.lock()) AddLog(*f, entry);
  });
}

void LaunchShowLog::OnCreate() {
  set_filterStack(true);
  HandCallback();
}

void LaunchShowLog::Create() {
  // Hiding the object stops the drawing, but entries are still collected, since the delegate
  // depends on the feed and not on the active state.
  sceneObject().SetActive(false);
  HandCallback();
}

void LaunchShowLog::OnDestroyed() {
  {
    std::lock_guard lock(mFeed->lock);
    // A delegate call may hold the feed at this moment; the flag makes calls that check it from
    // now on drop their entry.
    mFeed->alive = false;
  }
  SingletonComponent<LaunchShowLog>::OnDestroyed();
}

void LaunchShowLog::OnGui() {
  using engine::Gui;
  using engine::Rect;
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  const float bw = static_cast<float>(buttonWidth());
  const float bh = static_cast<float>(buttonHeight());
  Gui::set_fontSize(fontSize());

  if (Gui::Button(Rect(width - bw, 0, bw, bh), m_IsShowLog ? "HideLog" : "ShowLog")) m_IsShowLog = !m_IsShowLog;
  if (!m_IsShowLog) return;

  // Restarting from the press point keeps the first drag step from jumping by the distance to the
  // previous press.
  if (Gui::pointerDown()) oldMousePostion = PointerFromBottom();
  const Rect list(0, bh, width / 2, height - bh - 50);
  if (Gui::PressArea(list)) {
    const engine::Vec2 now = PointerFromBottom();
    m_ScrollPosition.x += oldMousePostion.x - now.x;
    // Heights count from the bottom, so dragging up from 100 to 130 adds 30 and moves the text up
    // with the finger. The x difference is reversed for the same effect sideways.
    m_ScrollPosition.y += now.y - oldMousePostion.y;
    oldMousePostion = now;
  }

  if (Gui::Button(Rect(0, 0, bw, bh), "Clear")) ClearLogs();
  if (Gui::Button(Rect(width / 2 - bh - 10, 0, bh, bh), "X")) m_IsShowLog = false;

  // One snapshot serves both passes: the first measures the entries because the scroll view needs
  // the full content size before it opens, the second draws them with the stored heights.
  const std::vector<ConsoleLogData> entries = logs();
  std::vector<float> heights;
  heights.reserve(entries.size());
  engine::Vec2 content(list.width, 0);
  for (const auto& e : entries) {
    heights.push_back(Gui::LabelHeight(e.log));
    content.x = std::max(content.x, Gui::LabelWidth(e.log));
    content.y += heights.back();
  }
  Gui::BeginScrollView(list, m_ScrollPosition, content);
  float y = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    Gui::set_contentColor(ColorOf(entries[i].type));
    Gui::Label(Rect(0, y, content.x, heights[i]), entries[i].log);
    y += heights[i];
  }
  Gui::EndScrollView();
  // The content colour is shared Gui state, so it is reset or later controls would take the last
  // entry's colour.
  Gui::set_contentColor(engine::Color::white());
}
