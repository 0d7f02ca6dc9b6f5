#pragma once
// What the catalogue's operations share: sending a request with an answer
// handler that runs only for a successful answer, keeping an answer object
// beyond its request, and strict reading of decimal texts.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "net/NLoader.h"
#include "net/NHSender.h"

namespace Client::catalogue {

// A success. An answer whose reading a value of the wrong kind ended is
// logged and still used: the keys read before that value count.
bool Usable(const Framework::NHSender& sent);

// Sends the request; onSuccess runs with its answer when the answer is usable.
template <class Req, class Handler>
void SendRequest(const std::shared_ptr<Req>& request, Handler onSuccess) {
  request->SetCallBack([onSuccess = std::move(onSuccess)](Framework::NHSender& sent) mutable {
    if (!Usable(sent)) return;
    using Answer = std::remove_pointer_t<decltype(std::declval<const Req&>().receiver())>;
    auto* answer = sent.GetReceiver<Answer>();
    if (answer) onSuccess(*answer);
  });
  Framework::NLoader::Send(request);
}

// Sends the request; onSuccess runs with its usable answer, onFailure (no
// arguments) for every other end: a refusal, a transport failure, an
// unreadable answer.
template <class Req, class Handler, class FailureHandler>
void SendRequest(const std::shared_ptr<Req>& request, Handler onSuccess, FailureHandler onFailure) {
  request->SetCallBack([onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](
                           Framework::NHSender& sent) mutable {
    using Answer = std::remove_pointer_t<decltype(std::declval<const Req&>().receiver())>;
    auto* answer = Usable(sent) ? sent.GetReceiver<Answer>() : nullptr;
    if (answer) {
      onSuccess(*answer);
    } else {
      onFailure();
    }
  });
  Framework::NLoader::Send(request);
}

// Builds Req from the arguments and sends it as above.
template <class Req, class Handler, class... Args>
void Send(Handler onSuccess, Args&&... args) {
  SendRequest(std::make_shared<Req>(std::forward<Args>(args)...), std::move(onSuccess));
}

// A copy of the answer that holders and windows keep.
template <class Rsp>
std::shared_ptr<Rsp> Keep(const Rsp& answer) {
  return std::make_shared<Rsp>(answer);
}

// The text as a decimal integer (an optional sign, digits, nothing else, in
// the 32-bit range); none otherwise.
std::optional<int32_t> Decimal(const std::string& text);
inline int32_t DecimalOr(const std::string& text, int32_t fallback) { return Decimal(text).value_or(fallback); }

}  // namespace Client::catalogue
