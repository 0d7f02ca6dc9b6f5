/*
 * Forwards web view operations to the adapter set on the facade, and reaches the shared facade
 * through an installed function.
 */
#include "platform/NativeWebView.h"

#include <utility>

namespace {
// Null until set_provider runs. Singleton asks the function at each call and keeps no result, so a
// facade that appears later is found; setting null makes Singleton answer null again.
NativeWebView* (*g_webViewProvider)() = nullptr;
}

NativeWebView* NativeWebView::Singleton() { return g_webViewProvider ? g_webViewProvider() : nullptr; }
void NativeWebView::set_provider(NativeWebView* (*provider)()) { g_webViewProvider = provider; }

// Each operation holds the adapter for its call: the adapter may replace itself.
void NativeWebView::Init(engine::SceneObject* object, engine::Vec2 size) {
  if (auto w = mWebView) w->Init(object, size);
}

void NativeWebView::Load(const std::string& url, INativeWebViewAdapter::Callback complete,
                         INativeWebViewAdapter::Callback error) {
  // Without an adapter neither callback runs, so a caller must not wait for complete or error.
  if (auto w = mWebView) w->Load(url, std::move(complete), std::move(error));
}

void NativeWebView::LoadHtml(const std::string& html, const std::string& baseUrl) {
  if (auto w = mWebView) w->LoadHtml(html, baseUrl);
}

void NativeWebView::RegisterFunction(const std::string& functionName,
                                     INativeWebViewAdapter::FunctionCallback callback) {
  if (auto w = mWebView) w->RegisterFunction(functionName, std::move(callback));
}

void NativeWebView::Hide() {
  if (auto w = mWebView) w->Hide();
}

void NativeWebView::Destory() {
  if (auto w = mWebView) w->Destory();
}
