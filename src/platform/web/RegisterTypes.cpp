#include "platform/web/RegisterTypes.h"

#include "engine/base/TypeRegistry.h"
#include "engine/kits/RegisterTypes.h"
#include "platform/web/PluginWebView.h"
#include "platform/web/PluginWebViewEventQueue.h"
#include "platform/web/UIWebLoadingWindow.h"

namespace Client::Web {

void RegisterTypes() {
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
  registry.Add<UIWebLoadingWindow, WWindow>("Client.UIWebLoadingWindow");
}

}  // namespace Client::Web
