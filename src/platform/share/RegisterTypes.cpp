/*
 * Adds three window classes to the engine's type registry under string names, with WWindow as
 * their base and with the members that can be reached by name. A call first passes a once-only
 * check and then builds up each type in a chain of Field and Method calls. The strings are keys of
 * their own: renaming a C++ member changes only the member pointer, while the string has to stay
 * as it is for whatever looks it up.
 */
#include "platform/share/RegisterTypes.h"

#include "engine/base/TypeGroups.h"
#include "engine/base/TypeRegistry.h"
#include "platform/share/CaptureScreenshotView.h"
#include "platform/share/UIShareDesPanel.h"
#include "platform/share/UIShareWindow.h"

namespace Client::Share {

void RegisterTypes() {
  // The function's own address is the key of the check, so the registration functions of other
  // groups do not block this one.
  if (!engine::TypeGroups::FirstRegistration(&RegisterTypes)) return;  // registered once until the registry is cleared
  auto& r = engine::TypeRegistry::Get();
  // shareParam has no entry here, so it cannot be reached through the registry by name.
  r.Add<UIShareDesPanel, WWindow>("Client.UIShareDesPanel")
      .Field("wxbtn", &UIShareDesPanel::wxbtn)
      .Field("wxfbtn", &UIShareDesPanel::wxfbtn)
      .Field("qqbtn", &UIShareDesPanel::qqbtn)
      .Field("zonebtn", &UIShareDesPanel::zonebtn)
      .Field("other_wxbtn", &UIShareDesPanel::other_wxbtn)
      .Field("other_wxfbtn", &UIShareDesPanel::other_wxfbtn)
      .Field("other_qqbtn", &UIShareDesPanel::other_qqbtn)
      .Field("other_zonebtn", &UIShareDesPanel::other_zonebtn)
      .Field("shareGO", &UIShareDesPanel::shareGO)
      .Field("other_shareGO", &UIShareDesPanel::other_shareGO)
      .Field("m_maskbg", &UIShareDesPanel::m_maskbg)
      .Field("bg", &UIShareDesPanel::bg)
      .Method("OnShareClick", &UIShareDesPanel::OnShareClick);
  // m_ShareDesParam has no entry either; Show fills it from the window's parameter.
  r.Add<UIShareWindow, WWindow>("Client.UIShareWindow")
      .Field("tempImage", &UIShareWindow::tempImage)
      .Field("headCircleImage", &UIShareWindow::headCircleImage)
      .Field("headIconImage", &UIShareWindow::headIconImage)
      .Field("headIconBGImage", &UIShareWindow::headIconBGImage)
      .Field("mainBgImage", &UIShareWindow::mainBgImage)
      .Field("m_name", &UIShareWindow::m_name)
      .Field("m_text", &UIShareWindow::m_text)
      .Method("OnCloseClick", &UIShareWindow::OnCloseClick);
  // The key "cirlcleImage" is spelled exactly as the member is; lookups have to use the same
  // letters.
  r.Add<CaptureScreenshotView, WWindow>("Client.CaptureScreenshotView")
      .Field("m_name", &CaptureScreenshotView::m_name)
      .Field("m_text", &CaptureScreenshotView::m_text)
      .Field("rawImage", &CaptureScreenshotView::rawImage)
      .Field("cirlcleImage", &CaptureScreenshotView::cirlcleImage)
      .Field("maskImage", &CaptureScreenshotView::maskImage)
      .Field("bgImage", &CaptureScreenshotView::bgImage)
      .Field("wxbtn", &CaptureScreenshotView::wxbtn)
      .Field("wxfbtn", &CaptureScreenshotView::wxfbtn)
      .Field("qqbtn", &CaptureScreenshotView::qqbtn)
      .Field("zonebtn", &CaptureScreenshotView::zonebtn)
      .Field("shareTitle", &CaptureScreenshotView::shareTitle)
      .Method("OnShareClick", &CaptureScreenshotView::OnShareClick);
}

}  // namespace Client::Share
