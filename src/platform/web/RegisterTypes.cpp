/*
 * Fills the engine's type registry with the web windows, the plug-in web view and its event queue,
 * so that they can be made and wired by name. Each Add ties a C++ type and its base to a string,
 * and the chained Field and Method calls expose members under strings of their own. The call into
 * the kits comes first, then bases before the types that derive from them. The strings are the
 * persistent side of the table: a member can be renamed in C++ as long as its string stays as it
 * is.
 */
#include "platform/web/RegisterTypes.h"

#include "engine/base/TypeGroups.h"
#include "engine/base/TypeRegistry.h"
#include "engine/kits/RegisterTypes.h"
#include "platform/web/PluginWebView.h"
#include "platform/web/PluginWebViewEventQueue.h"
#include "platform/web/UIWebLoadingWindow.h"
#include "platform/web/WebPCMacPanels.h"
#include "platform/web/WebTutorialPanel.h"
#include "platform/web/WebUrlNoNavPanel.h"
#include "platform/web/WebUrlPanel.h"

namespace Client::Web {

void RegisterTypes() {
  // The address of this function stands for the group. The test has to come before the first Add,
  // so that a repeated call returns without adding a type twice.
  if (!engine::TypeGroups::FirstRegistration(&RegisterTypes)) return;  // registered once until the registry is cleared
  engine::kits::RegisterTypes();
  engine::TypeRegistry& registry = engine::TypeRegistry::Get();
  registry.Add<PluginWebView, engine::SceneBehaviour>(PluginWebView::kTypeName)
      .Field("url", &PluginWebView::url)
      .Field("loadOnStart", &PluginWebView::loadOnStart)
      .Field("autoShowWhenLoadComplete", &PluginWebView::autoShowWhenLoadComplete)
      .Method("LoadComplete", &PluginWebView::LoadComplete)
      .Method("LoadBegin", &PluginWebView::LoadBegin)
      .Method("ReceivedMessage", &PluginWebView::ReceivedMessage)
      .Method("WebViewDone", &PluginWebView::WebViewDone)
      .Method("WebViewKeyDown", &PluginWebView::WebViewKeyDown)
      .Method("EvalJavaScriptFinished", &PluginWebView::EvalJavaScriptFinished)
      .Method("AnimationFinished", &PluginWebView::AnimationFinished)
      .Method("ShowTransitionFinished", &PluginWebView::ShowTransitionFinished)
      .Method("HideTransitionFinished", &PluginWebView::HideTransitionFinished);
  registry.Add<PluginWebViewEventQueue, engine::SceneBehaviour>(PluginWebViewEventQueue::kTypeName);
  // This name is written out because the class declares no kTypeName; WebPageWindow below is the
  // same.
  registry.Add<UIWebLoadingWindow, WWindow>("Client.UIWebLoadingWindow");
  registry.Add<WebPCMacUrlPanel, WWindow>(WebPCMacUrlPanel::kTypeName);
  registry.Add<WebPCMacNoNavlPanel, WWindow>(WebPCMacNoNavlPanel::kTypeName);

  // The name leaves out the inner namespace: Client::Web::WebPageWindow is registered as
  // "Client.WebPageWindow". The fields shared by both web windows are listed here once, and the
  // two derived entries add only their own methods. OnWebViewHide is pure virtual in this class,
  // so a call through this pointer reaches the override of the actual window.
  registry.Add<WebPageWindow, WWindow>("Client.WebPageWindow")
      .Field("m_webView", &WebPageWindow::m_webView)
      .Field("m_Go", &WebPageWindow::m_Go)
      .Field("m_Back", &WebPageWindow::m_Back)
      .Field("m_Home", &WebPageWindow::m_Home)
      .Field("m_Exit", &WebPageWindow::m_Exit)
      .Field("m_Refresh", &WebPageWindow::m_Refresh)
      .Field("m_Control", &WebPageWindow::m_Control)
      .Field("isProtrait", &WebPageWindow::isProtrait)
      .Method("OnWebViewHide", &WebPageWindow::OnWebViewHide);
  registry.Add<WebUrlPanel, WebPageWindow>(WebUrlPanel::kTypeName)
      .Method("OnExitClick", &WebUrlPanel::OnExitClick)
      .Method("OnBackClick", &WebUrlPanel::OnBackClick)
      .Method("OnGoClick", &WebUrlPanel::OnGoClick)
      .Method("OnRefreshClick", &WebUrlPanel::OnRefreshClick)
      .Method("OnHomeClick", &WebUrlPanel::OnHomeClick);
  registry.Add<WebUrlNoNavPanel, WebPageWindow>(WebUrlNoNavPanel::kTypeName)
      .Method("OnExitClick", &WebUrlNoNavPanel::OnExitClick)
      .Method("OnBackClick", &WebUrlNoNavPanel::OnBackClick)
      .Method("OnGoClick", &WebUrlNoNavPanel::OnGoClick)
      .Method("OnRefreshClick", &WebUrlNoNavPanel::OnRefreshClick)
      .Method("OnHomeClick", &WebUrlNoNavPanel::OnHomeClick)
      .Method("SetControlBtnStatus", &WebUrlNoNavPanel::SetControlBtnStatus);
  // This window derives from WWindow directly and shares none of the WebPageWindow entries. The
  // two fields are inputs of CreateUrl: `url` is the pattern with numbered places, `videoUrl` the
  // value for place 1.
  registry.Add<WebTutorialPanel, WWindow>(WebTutorialPanel::kTypeName)
      .Field("url", &WebTutorialPanel::url)
      .Field("videoUrl", &WebTutorialPanel::videoUrl)
      .Method("OnButtonCloseClicked", &WebTutorialPanel::OnButtonCloseClicked)
      .Method("Result", &WebTutorialPanel::Result)
      .Method("Back", &WebTutorialPanel::Back)
      .Method("Close", &WebTutorialPanel::Close)
      .Method("Refresh", &WebTutorialPanel::Refresh);
}

}  // namespace Client::Web
