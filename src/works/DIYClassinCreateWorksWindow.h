#pragma once
// The child's works window: two tabs, class homework and created works, each
// a panel made under "mRoot" on first use. One frame after the show
// animation the homework tab turns on; hiding turns it off. A page opened
// over the window gives it back when it closes (the back stack shows it
// again): the window never left, so its tab stays. Closing (also by the back
// key, once) goes back and starts the home music.

#include <string>

#include "engine/ui/Toggle.h"
#include "ui/UIButtonExtension.h"
#include "ui/UIWindowType.h"
#include "ui/WWindow.h"

namespace Client::Works {

class DIYClassinWorksPanel;

class DIYClassinCreateWorksWindow : public WWindow {
 public:
  static constexpr const char* kPath = UIWindowType::UI_DIYCLAESSIN_CREATEWORK_WINDOW;
  static constexpr const char* kClassinPanelPath = UIWindowType::UI_DIY_CLASSIN_PANEL;
  static constexpr const char* kCreatePanelPath = UIWindowType::UI_DIY_CREATE_PANEL;

  using WWindow::Show;
  void Init() override;
  void Show() override;
  void OnShow() override;
  void Hide() override;
  bool OnEscPress() override;
  void OnSeleteClick1(bool isOn);
  void OnSeleteClick2(bool isOn);
  void OnCloseClick();

  engine::Toggle* classinTab() const { return toggle_Toggle1.get(); }
  engine::Toggle* createTab() const { return toggle_Toggle2.get(); }
  DIYClassinWorksPanel* classinWorksPanel() const;
  // The created works panel (whatever panel the template at kCreatePanelPath carries).
  WObject* createWorksPanel() const { return m_CreateWorksManagePanel.get(); }

 private:
  engine::Ref<engine::Toggle> toggle_Toggle1, toggle_Toggle2;
  engine::Ref<UIButtonExtension> returnBtn;
  engine::Ref<engine::Transform> mRoot;
  engine::Ref<WObject> m_ClassinWorksPanel;
  engine::Ref<WObject> m_CreateWorksManagePanel;
  // This showing found the window open (a page over it closed): no new opening.
  bool m_StayedOpen = false;
};

}  // namespace Client::Works
