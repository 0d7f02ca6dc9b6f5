/*
 * Sends single requests outside the worker pool and switches the global proxy. Both SendMessage
 * forms go through CreateMessage, which wraps the two callbacks in one completion handler, then
 * attach their form and send. For each completion the handler takes either the success callback or
 * the failure action, never both. The proxy setters all end in the one engine::Http object, so the
 * last call decides for everyone.
 */
#include "net/NetWorkManager.h"

#include "base/LogMask.h"
#include "base/LogUtils.h"
#include "engine/device/IHttpTransport.h"

using Client::Framework::HttpKitMethod;
using Client::Framework::HttpKitRequest;
using Client::Framework::HttpKitRequestState;
using Client::Framework::HttpKitResponse;
using Client::Framework::LogMask;

// The second argument is not used. Nothing but the presence of the domain is tested; the pointer
// is not followed.
void NetWorkManager::Init(const void* appDomain, const std::string&) {
  if (appDomain) engine::Http::Get().SetProxy("");
  else LogUtils::LogError("Init MessageFactory Error! appDomain is null!");
}

void NetWorkManager::Clear() { engine::Http::Get().SetProxy(""); }

void NetWorkManager::SetProxy(const std::string& url) { engine::Http::Get().SetProxy(url); }

namespace {
NetWorkManager::ProxySource& InstalledProxySource() {
  // A function-local static is built on first use, so a source can be installed at any point of
  // start-up.
  static NetWorkManager::ProxySource source;
  return source;
}
}  // namespace

// A later source replaces the earlier one, and an empty function counts as none installed.
void NetWorkManager::InstallSystemProxySource(ProxySource source) { InstalledProxySource() = std::move(source); }

void NetWorkManager::SetSystemProxy() {
  const ProxySource& source = InstalledProxySource();
  if (!source) LogUtils::LogWarning("no system proxy source installed: no proxy");
  // Without a source the proxy text is empty, the same value Clear sets.
  SetProxy(source ? source() : std::string());
}

std::shared_ptr<HttpKitRequest> NetWorkManager::CreateMessage(HttpKitMethod methods, const std::string& url,
                                                              Callback callback, FailedAction failedaction) {
  auto request = HttpKitRequest::Create(
      url, methods,
      [callback = std::move(callback), failedaction = std::move(failedaction)](HttpKitRequest& req,
                                                                              HttpKitResponse* res) {
        // The handler owns both callbacks and does not refer to the manager, so the request may
        // outlive it. Only status 200 counts as success: a 204 takes the failure path below, as
        // does a missing response.
        if (res && req.state() == HttpKitRequestState::Finished && res->statusCode == 200) {
          if (callback) callback(res->dataAsText());
          return;
        }
        const std::string where = " req is " + LogMask::Mask(req.url(), LogMask::Kind::Request);
        LogUtils::LogError("Req Error, StatusCode : " + (res ? std::to_string(res->statusCode) : std::string("res is nil")) +
                           where);
        // Runs after the status line but before the line for the state. A finished request with
        // status 404 logs "StatusCode : 404", runs this action and adds no further line, because
        // Finished falls to the default case.
        if (failedaction) failedaction();
        switch (req.state()) {
          case HttpKitRequestState::Error: {
            const std::string& e = req.exceptionMessage();
            LogUtils::LogError("Request Finished with Error! " +
                               (e.empty() ? std::string("No Exception") : LogMask::Mask(e, LogMask::Kind::Answer) + "\n") +
                               where);
            break;
          }
          case HttpKitRequestState::Aborted: LogUtils::LogWarning("Request Aborted!" + where); break;
          case HttpKitRequestState::ConnectionTimedOut: LogUtils::LogError("Connection Timed Out!" + where); break;
          case HttpKitRequestState::TimedOut: LogUtils::LogError("Processing the request Timed Out!" + where); break;
          default: break;
        }
      });
  request->set_KeepAlive(false);
  request->set_DisableCache(true);
  return request;
}

void NetWorkManager::SendMessage(HttpKitMethod methods, const std::string& url, const Params& param, Callback callback,
                                 FailedAction failedaction) {
  auto request = CreateMessage(methods, url, std::move(callback), std::move(failedaction));
  auto form = std::make_shared<Client::Framework::HttpKitUrlEncodedForm>();
  // Fields are added in the order of the list, and a name listed twice is added twice. The form is
  // attached even when the list is empty, unlike in NHttp::Req.
  for (auto& [k, v] : param) form->AddField(k, v);
  request->set_Form(std::move(form));
  request->Send();
}

void NetWorkManager::SendMessage(HttpKitMethod methods, const std::string& url, const Params& param,
                                 const BinaryParams& binaryParam, Callback callback, FailedAction failedaction) {
  auto request = CreateMessage(methods, url, std::move(callback), std::move(failedaction));
  auto form = std::make_shared<Client::Framework::HttpKitMultipartForm>();
  for (auto& [k, v] : param) form->AddField(k, v);
  // The pair holds the content first and the file name second.
  for (auto& [k, file] : binaryParam) form->AddBinaryData(k, file.first, file.second);
  request->set_Form(std::move(form));
  request->Send();
}
