#pragma once
// The launch layer's small HTTP service, shared by the start-up code and the
// script package: one request for a full URL whose body reaches the callback
// when, and only when, the server answered 200; anything else runs the failure
// action and is logged (launch-layer log, the URL masked). No envelope, no
// base URLs, no toasts, no retries. It also switches the global proxy.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "net/http/HttpKit.h"

class NetWorkManager {
 public:
  using Callback = std::function<void(const std::string& body)>;
  using FailedAction = std::function<void()>;
  using Params = std::vector<std::pair<std::string, std::string>>;
  // Field name -> (content bytes, file name).
  using BinaryParams = std::vector<std::pair<std::string, std::pair<std::vector<uint8_t>, std::string>>>;

  // After the script package was loaded: clears the proxy when the script
  // domain is present, else logs "Init MessageFactory Error! appDomain is null!".
  void Init(const void* appDomain, const std::string& methodName);
  void Clear();
  void SetProxy(const std::string& url);
  // The device's proxy setting as the platform reports it, through the source
  // the application installs at start (none installed: no proxy, logged).
  void SetSystemProxy();
  using ProxySource = std::function<std::string()>;
  static void InstallSystemProxySource(ProxySource source);

  // Built with keep-alive and caching off, not sent; the caller may add headers and a form.
  static std::shared_ptr<Client::Framework::HttpKitRequest> CreateMessage(Client::Framework::HttpKitMethod methods,
                                                                          const std::string& url, Callback callback,
                                                                          FailedAction failedaction);
  // A URL-encoded form of the fields, sent.
  void SendMessage(Client::Framework::HttpKitMethod methods, const std::string& url, const Params& param,
                   Callback callback, FailedAction failedaction);
  // A multi-part form: the fields, then the file parts, sent.
  void SendMessage(Client::Framework::HttpKitMethod methods, const std::string& url, const Params& param,
                   const BinaryParams& binaryParam, Callback callback, FailedAction failedaction);
};
