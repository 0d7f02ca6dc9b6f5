#pragma once
// The launch layer's facade for a host-side web view. The client never drives
// it; the script package may set an adapter, to which every operation passes
// its arguments unchanged. Without one the operations do nothing.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/base/Math.h"

namespace engine {
class SceneObject;
}

class INativeWebViewAdapter {
 public:
  using Callback = std::function<void(const std::string&, const std::string&)>;
  using FunctionCallback = std::function<void(const std::map<std::string, std::string>&)>;
  virtual ~INativeWebViewAdapter() = default;
  virtual void Init(engine::SceneObject* object, engine::Vec2 size) = 0;
  virtual void Load(const std::string& url, Callback complete, Callback error) = 0;
  virtual void LoadHtml(const std::string& html, const std::string& baseUrl) = 0;
  virtual void RegisterFunction(const std::string& functionName, FunctionCallback callback) = 0;
  virtual void Hide() = 0;
  virtual void Destory() = 0;
};

class NativeWebView {
 public:
  NativeWebView() = default;
  // The registry's facade (null before its first Init): the launch-layer
  // registry installs the provider that answers it.
  static NativeWebView* Singleton();
  static void set_provider(NativeWebView* (*provider)());

  void SetAdapter(std::shared_ptr<INativeWebViewAdapter> webView) { mWebView = std::move(webView); }
  INativeWebViewAdapter* Adapter() const { return mWebView.get(); }

  void Init(engine::SceneObject* object, engine::Vec2 size);
  void Load(const std::string& url, INativeWebViewAdapter::Callback complete, INativeWebViewAdapter::Callback error);
  void LoadHtml(const std::string& html, const std::string& baseUrl);
  void RegisterFunction(const std::string& functionName, INativeWebViewAdapter::FunctionCallback callback);
  void Hide();
  void Destory();

 private:
  std::shared_ptr<INativeWebViewAdapter> mWebView;
};
