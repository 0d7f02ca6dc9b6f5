#pragma once
// The worker of server calls. Request: without network, toast 101 and the
// callback (code -1, state -1) before it returns; otherwise the busy indicator
// (when asked), the URL from the base-URL kind, and the form or JSON body.
// Response: the indicator hidden, then by outcome:
//
//   transport failure       callback (code -1, state 4..7), log line, toast 102..105
//   non-success status      callback (code -1, state 3), warning line, toast 102
//   success status          answer line, parse, callback, refusal toast
//   empty or unreadable     callback (code -1, state 3), exception line with the
//   envelope                masked start of the body, toast 102
//
// and the worker is FREE again. Logged texts are masked (LogMask).

#include <memory>

#include "engine/scene/Routine.h"
#include "net/NHSender.h"
#include "net/NHttp.h"

namespace Client::Framework {

class NHRequest : public NHttp {
 public:
  static constexpr const char* kIndicatorWindow = "Kelmarks/UI/Common/UINetLoaderPanel";

  void Request(std::shared_ptr<NHSender> message);
  // Request, then one frame at a time until the answer was handled.
  engine::Routine SyncRequest(std::shared_ptr<NHSender> message);
  void Response(HttpKitRequest& request, HttpKitResponse* response) override;

  const std::shared_ptr<NHSender>& message() const { return mMessage; }

  // The root of a base-URL kind: 1 server, 99 store, 3 second product service, any other the product service.
  static const std::string& RootOf(int urlType);

 private:
  void OnUnreadableAnswer(const std::exception& e, const std::string& body, int callbacksBefore);

  std::shared_ptr<NHSender> mMessage;
};

}  // namespace Client::Framework
