/*
 * Carries one NHSender at a time from the network check to its callback. Request picks the URL and
 * body kind and hands them to Req; the completion comes back through Response, which settles the
 * message and then lets NHttp::Response free the worker. The message's callback count is what
 * tells an answer that could not be parsed from a callback that threw.
 */
#include "net/NHRequest.h"

#include "base/LogManager.h"
#include "base/LogMask.h"
#include "config/GameConfig.h"
#include "core/utils/StringUtils.h"
#include "net/RequestFeedback.h"

namespace Client::Framework {

namespace {
constexpr size_t kLoggedBodyStart = 200;
}

// Kind 0, the default of NHSender, and kind 2 both fall to the last case.
const std::string& NHRequest::RootOf(int urlType) {
  const GameConfig& config = GameConfig::Singleton();
  switch (urlType) {
    case 1: return config.ServerInterFaceBaseURL();
    case 99: return config.AppleInnerBaseUrl();
    case 3: return config.Mirvex2InterfaceBaseUrl();
    default: return config.MirvexInterfaceBaseUrl();
  }
}

void NHRequest::Request(std::shared_ptr<NHSender> message) {
  if (!message) return;
  mMessage = message;
  mErrorShowMessageBox = message->onErrorShowMessageBox;
  // Req is not reached on this path, so a FREE worker stays FREE.
  if (!HasNetwork()) {
    RequestFeedback::Current().ToastWith(101);
    message->OnError(-1);
    return;
  }
  // Shown only after the network check, because the early return above has no matching hide.
  if (message->showIndicator) RequestFeedback::Current().ShowIndicator(kIndicatorWindow);
  const std::string uri = IsNetUri(message->api()) ? message->api() : ToURL(message->api(), RootOf(message->urlType()));
  if (logMessage)
    LogManager::Log("api=" + LogMask::Mask(uri, LogMask::Kind::Request) + ", " +
                    LogMask::Mask(message->FormatToJson(), LogMask::Kind::Request));
  if (message->contentType() == NHSender::kJsonContent) Req(uri, message->httpMethods(), message->FormatToJson());
  else Req(uri, message->httpMethods(), message->FormatToForm());
}

engine::Routine NHRequest::SyncRequest(std::shared_ptr<NHSender> message) {
  // On a FREE worker without network mResponse is still true, so the loop ends at once, with the
  // callback already run.
  Request(std::move(message));
  while (!mResponse) co_await engine::NextFrame();
}

void NHRequest::OnUnreadableAnswer(const std::exception& e, const std::string& body, int callbacksBefore) {
  LogManager::LogException(std::string(e.what()) + "; api=" + mMessage->api() +
                           ", body=" + LogMask::MaskedStart(body, LogMask::Kind::Answer, kLoggedBodyStart));
  // An exception thrown by the caller's own callback is only logged: the callback already ran.
  if (mMessage->callbackCount() != callbacksBefore) return;
  // Reached only when parsing threw ahead of CallBack: the count was 0 before and is still 0. Had
  // the callback thrown, it would be 1, and a second run is prevented above.
  mMessage->OnError(static_cast<int>(HttpKitRequestState::Finished));
  if (mErrorShowMessageBox) OnErrorMessage(102);
}

void NHRequest::Response(HttpKitRequest& request, HttpKitResponse* response) {
  std::shared_ptr<NHSender> message = mMessage;  // kept alive through the callback
  if (message) {
    if (message->showIndicator) RequestFeedback::Current().HideIndicator(kIndicatorWindow);
    if (request.state() != HttpKitRequestState::Finished || !response) {
      message->OnError(static_cast<int>(request.state()));
    } else if (response->isSuccess()) {
      const std::string body = response->dataAsText();
      if (logMessage)
        LogManager::Log("api=" + message->api() + ", resp=" + LogMask::Mask(body, LogMask::Kind::Answer));
      // Taken before parsing, since ParseRecvMessage raises the count itself.
      const int callbacksBefore = message->callbackCount();
      try {
        message->ParseRecvMessage(body);
      } catch (const std::exception& e) {
        OnUnreadableAnswer(e, body, callbacksBefore);
      }
    } else {
      const std::string text = "Request finished Successfully, but the server sent an error. Status Code: " +
                               std::to_string(response->statusCode) + "-" + response->message +
                               " Message: " + LogMask::MaskedStart(response->dataAsText(), LogMask::Kind::Answer, 1000);
      message->OnError(static_cast<int>(HttpKitRequestState::Finished));
      if (logMessage) LogManager::LogWarning(text);
      // The base reports nothing for the Finished state, so this toast is not doubled.
      if (mErrorShowMessageBox) OnErrorMessage(102);
    }
  }
  // The worker is still BUSY while the callback runs, so a call sent from there through NLoader
  // gets another worker. The message is dropped before the base marks this one FREE.
  mMessage.reset();
  NHttp::Response(request, response);
}

}  // namespace Client::Framework
