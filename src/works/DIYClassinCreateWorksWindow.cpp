/*
 * Runs a window of two tabs whose panels are made on demand and follow their toggles. A toggle
 * change reaches the matching OnSeleteClick method, which fetches the panel and shows or hides it.
 * Show records whether the window was already open, and OnShow uses that to select the first tab
 * only on a new opening. The close button and the back key both end in OnCloseClick.
 */
#include "works/DIYClassinCreateWorksWindow.h"

#include "base/LogManager.h"
#include "engine/scene/Routine.h"
#include "ui/UITools.h"
#include "works/DIYClassinWorksPanel.h"
#include "works/community/ControlLookup.h"
#include "works/community/HomeMusic.h"

namespace Client::Works {

namespace {

// The tab's panel, made from its template under root the first time.
WObject* TabPanel(engine::Ref<WObject>& panel, const char* path, engine::Transform* root) {
  // A failed creation leaves the Ref null, so the next toggle change tries again. Switching a tab
  // off also comes through here and can make the panel just to hide it.
  if (!panel) {
    panel = engine::Ref<WObject>(WObject::Create<WObject>(path, root));
    if (!panel) LogManager::LogWarning(std::string("works window: no tab panel at ") + path);
  }
  return panel.get();
}

void ShowOrHide(WObject* panel, bool isOn) {
  if (!panel) return;
  if (isOn) {
    panel->Show();
  } else {
    panel->Hide();
  }
}

}  // namespace

void DIYClassinCreateWorksWindow::Init() {
  WWindow::Init();
  engine::Transform* root = cachedTransform();
  toggle_Toggle1 = FindUnder<engine::Toggle>(root, "parents/toggle/ClassinWork");
  toggle_Toggle2 = FindUnder<engine::Toggle>(root, "parents/toggle/CreateWork");
  returnBtn = FindUnder<UIButtonExtension>(root, "parents/closeButton");
  mRoot = engine::Ref<engine::Transform>(root->Find("mRoot"));
  engine::Ref<DIYClassinCreateWorksWindow> self(this);
  if (toggle_Toggle1) toggle_Toggle1->onValueChanged().AddListener([self](bool on) {
    if (self) self->OnSeleteClick1(on);
  });
  if (toggle_Toggle2) toggle_Toggle2->onValueChanged().AddListener([self](bool on) {
    if (self) self->OnSeleteClick2(on);
  });
  if (returnBtn) {
    // Listeners already on the button are dropped first, so that one click runs only the close
    // handler added next.
    returnBtn->onClick().RemoveAllListeners();
    UITools::AddListenerAndVoice(returnBtn.get(), [self] {
      if (self) self->OnCloseClick();
    });
  }
}

// Null before the first use of the tab, and also when the template carries a panel of another
// type.
DIYClassinWorksPanel* DIYClassinCreateWorksWindow::classinWorksPanel() const {
  return dynamic_cast<DIYClassinWorksPanel*>(m_ClassinWorksPanel.get());
}

void DIYClassinCreateWorksWindow::Show() {
  // Must be read before WWindow::Show, which leads to activating the object and clearing the
  // hiding flag. A window still playing its hide counts as a new opening.
  m_StayedOpen = sceneObject().activeSelf() && !Hiding();
  WWindow::Show();
}

void DIYClassinCreateWorksWindow::OnShow() {
  WWindow::OnShow();
  if (m_StayedOpen) return;
  engine::Ref<DIYClassinCreateWorksWindow> self(this);
  // The window is passed as an argument because a coroutine copies its parameters into its frame.
  // A capture would live in the temporary lambda, which is gone by the time the routine resumes.
  StartRoutine([](engine::Ref<DIYClassinCreateWorksWindow> window) -> engine::Routine {
    co_await engine::NextFrame();
    // The window may have been destroyed during the awaited frame, hence the second test.
    if (window && window->toggle_Toggle1) window->toggle_Toggle1->set_isOn(true);
  }(self), "InitRankUI");
}

void DIYClassinCreateWorksWindow::Hide() {
  // Turned off here so that set_isOn(true) at the next opening is a real change again.
  if (toggle_Toggle1) toggle_Toggle1->set_isOn(false);
  WWindow::Hide();
}

void DIYClassinCreateWorksWindow::OnSeleteClick1(bool isOn) {
  ShowOrHide(TabPanel(m_ClassinWorksPanel, kClassinPanelPath, mRoot.get()), isOn);
}

void DIYClassinCreateWorksWindow::OnSeleteClick2(bool isOn) {
  ShowOrHide(TabPanel(m_CreateWorksManagePanel, kCreatePanelPath, mRoot.get()), isOn);
}

void DIYClassinCreateWorksWindow::OnCloseClick() {
  ToBack();
  // Stopping has to come before starting, or the home music would be silenced too.
  StopAllMusic();
  PlayHomeMusic();
}

bool DIYClassinCreateWorksWindow::OnEscPress() {
  OnCloseClick();
  // OnCloseClick has already gone back, so the key is kept from causing a second step back.
  return false;
}

}  // namespace Client::Works
