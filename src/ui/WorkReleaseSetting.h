#pragma once
// What the work release window is opened with: the work, and the caller's
// callbacks for a release and for going back without one. The caller owns the
// record; the window calls each callback at most once and then clears it.
//
//   auto setting = std::make_shared<WorkReleaseSetting>();
//   setting->WorkId = "42";
//   setting->ReleaseCallBack = [] { ... };
//   UIManager::ShowWindow(UIWindowType::UI_DIY_WORK_RELESASE_SETTING_PANEL, setting);

#include <functional>
#include <string>

namespace Client {

struct WorkReleaseSetting {
  // The kind of the work as the page gave it; kept, not read by the window.
  std::string WorksType;
  // The work id as decimal text.
  std::string WorkId;
  std::function<void()> ReleaseCallBack;
  std::function<void()> CloseCallBack;
};

}  // namespace Client
