/*
 * Sends requests for the workers and brings each completion back to the virtual Response. Req and
 * Get mark the worker BUSY, Make ties the request to it weakly, and the base Response reports a
 * transport failure and marks it FREE. An override has to end in the base Response, or the pool
 * never gets the worker back.
 */
#include "net/NHttp.h"

#include "base/LogManager.h"
#include "base/LogMask.h"
#include "engine/device/Reachability.h"
#include "net/RequestFeedback.h"

namespace Client::Framework {

namespace {
std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
  // The search resumes behind the inserted text; otherwise turning "http" into "https" would find
  // its own result forever. The searched text must not be empty, since an empty one matches at
  // every position.
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
  return s;
}
}  // namespace

std::shared_ptr<HttpKitRequest> NHttp::Make(const std::string& uri, HttpKitMethod method) {
  // The request does not keep its worker alive: once the worker is gone, the completion does
  // nothing. The worker must be owned by a shared_ptr, or the lock finds nothing and Response
  // never runs.
  std::weak_ptr<NHttp> self = weak_from_this();
  return HttpKitRequest::Create(uri, method, [self](HttpKitRequest& request, HttpKitResponse* response) {
    if (auto worker = self.lock()) worker->Response(request, response);
  });
}

std::shared_ptr<HttpKitRequest> NHttp::Req(const std::string& uri, int method, const std::string& json) {
  // Both flags change before Send, so the completion, whenever it comes, writes them last.
  mResponse = false;
  mState = REQUEST_STATE::BUSY;
  if (!IsHttpKitMethod(method)) {
    LogManager::LogError("httpMethods is err! uri=" + LogMask::Mask(uri, LogMask::Kind::Request));
    // No completion will follow, so the flags are put back here.
    mResponse = true;
    mState = REQUEST_STATE::FREE;
    return nullptr;
  }
  auto request = Make(uri, static_cast<HttpKitMethod>(method));
  request->SetHeader("Content-Type", "application/json");
  request->set_RawData(std::vector<uint8_t>(json.begin(), json.end()));
  request->Send();
  return request;
}

std::shared_ptr<HttpKitRequest> NHttp::Req(const std::string& uri, int method, std::shared_ptr<HttpKitForm> form) {
  mResponse = false;
  mState = REQUEST_STATE::BUSY;
  if (!IsHttpKitMethod(method)) {
    LogManager::LogError("httpMethods is err! uri=" + LogMask::Mask(uri, LogMask::Kind::Request));
    mResponse = true;
    mState = REQUEST_STATE::FREE;
    return nullptr;
  }
  auto request = Make(uri, static_cast<HttpKitMethod>(method));
  if (form && !form->empty()) request->set_Form(std::move(form));
  request->Send();
  return request;
}

// The caller has to send the returned request: the worker is BUSY from here on, and it is the
// completion that frees it.
std::shared_ptr<HttpKitRequest> NHttp::Get(const std::string& url) {
  mResponse = false;
  mState = REQUEST_STATE::BUSY;
  return Make(url, HttpKitMethod::Get);
}

void NHttp::Response(HttpKitRequest& request, HttpKitResponse*) {
  // Stays 0 for a state outside the four failures, Finished included, and then nothing is toasted.
  // A bad status is left to the overrides.
  int textId = 0;
  switch (request.state()) {
    case HttpKitRequestState::Error:
      if (logMessage) {
        const std::string& e = request.exceptionMessage();
        LogManager::LogError("Request Finished with Error! " +
                             (e.empty() ? std::string("No Exception") : LogMask::Mask(e, LogMask::Kind::Answer)));
      }
      textId = 102;
      break;
    case HttpKitRequestState::Aborted:
      if (logMessage) LogManager::LogWarning("Request Aborted!");
      textId = 103;
      break;
    case HttpKitRequestState::ConnectionTimedOut:
      if (logMessage) LogManager::LogError("Connection Timed Out!");
      textId = 104;
      break;
    case HttpKitRequestState::TimedOut:
      if (logMessage) LogManager::LogError("Processing the request Timed Out!");
      textId = 105;
      break;
    default:
      break;
  }
  // The log lines depend on logMessage and the toast on mErrorShowMessageBox, so either can be off
  // alone.
  if (textId && mErrorShowMessageBox) OnErrorMessage(textId);
  // Ends the frame loop of SyncRequest, which waits on this flag.
  mResponse = true;
  mState = REQUEST_STATE::FREE;
}

void NHttp::OnErrorMessage(int textId) { RequestFeedback::Current().ToastWith(textId); }

bool NHttp::HasNetwork() { return engine::Reachability::isReachable(); }

bool NHttp::IsWiFi() {
  return engine::Reachability::internetReachability() == engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

bool NHttp::IsCellular() {
  return engine::Reachability::internetReachability() == engine::NetworkReachability::ReachableViaCarrierDataNetwork;
}

void NHttp::SetProxy(const std::string& url) { engine::Http::Get().SetProxy(url); }

std::string NHttp::ReplaceHttps(const std::string& url) {
  // The prefix test keeps a URL that is already https from becoming "httpss". Only the start is
  // tested, but the replacement runs over the whole text.
  if (useHttps && url.rfind("https", 0) != 0) return ReplaceAll(url, "http", "https");
  if (!useHttps && url.rfind("https", 0) == 0) return ReplaceAll(url, "https", "http");
  return url;
}

}  // namespace Client::Framework
