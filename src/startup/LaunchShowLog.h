#pragma once
// The launch layer's log console. It collects the launch log's lines (release
// builds too): at most 200, the oldest dropped first, and while filterStack is
// on only the text before an entry's first line break. While its object is
// active it draws over the game, sized by the screen height: a "ShowLog" /
// "HideLog" button at the top right; unfolded, "Clear" at the top left, "X"
// (fold) and, over the left half below the buttons, the lines coloured by level
// in a view that follows the finger.
//
// Create() hides the console's object; it goes on collecting. The console is
// fed through LogUtils' log adapter: when none is installed yet its callback
// is dropped, so Create hands it again (LaunchConfig calls Create once the
// launcher has installed its adapter).

#include <memory>
#include <mutex>
#include <vector>

#include "base/LogUtils.h"
#include "core/LaunchSingletonComponent.h"
#include "engine/base/Math.h"

class LaunchShowLog : public SingletonComponent<LaunchShowLog> {
 public:
  static constexpr size_t maxLogCount = 200;

  // The collected entries, oldest first (a copy: lines may arrive from any thread).
  static std::vector<ConsoleLogData> logs();
  static void ClearLogs();

  // 0.9 x (screen height / 640, whole part), at most 1.5; the sizes from it, cut to whole pixels.
  static float screenScale();
  static int buttonWidth();   // 100 x scale
  static int buttonHeight();  // 70 x scale
  static int fontSize();      // 14 x scale

  bool filterStack() const;
  void set_filterStack(bool on);
  bool isShowLog() const { return m_IsShowLog; }
  engine::Vec2 scrollPosition() const { return m_ScrollPosition; }

  // Hides the console's object and hands its callback to LogUtils.
  void Create();

  void OnCreate() override;
  void OnDestroyed() override;
  void OnGui() override;

 private:
  // What the log callback shares with the component (it may outlive it).
  struct Feed {
    std::mutex lock;
    bool alive = true;
    bool filterStack = true;
  };
  static void AddLog(Feed& feed, const ConsoleLogData& entry);
  void HandCallback();

  std::shared_ptr<Feed> mFeed = std::make_shared<Feed>();
  engine::Vec2 m_ScrollPosition;
  bool m_IsShowLog = false;
  engine::Vec2 oldMousePostion;
};
