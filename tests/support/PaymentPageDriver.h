#pragma once
// Plays the payment page through the fake web view, as the page of the
// payment service would: it sends the page commands ("hybird://method/..."),
// reads the script calls the payment window answers with, posts the
// envelopes to the peer's store-purchase routes ("<root>/pay" + the path the
// page was given) and hands the peer's answers back to the window, then
// reports "method/payFinish".
//
// The window's view is the latest live view that was asked to load a page.

#include <httplib.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/pay/PayPageText.h"
#include "engine/base/Utf8Codec.h"
#include "engine/fakes/FakeWebView.h"
#include "engine/testing/TestHost.h"

namespace Client::test {

class PaymentPageDriver {
 public:
  using Json = nlohmann::ordered_json;

  struct Call {
    std::string function;
    std::vector<std::string> args;
  };

  // What one whole payment gave.
  struct Outcome {
    Json bill;     // the peer's answer to the bill request
    Json verify;   // the peer's answer to the verification
    std::string chargeId;
    int finish = -1;  // the result reported with payFinish, -1 for none
    std::string stoppedAt;  // the step that got no answer, "" when all went through
  };

  PaymentPageDriver(engine::TestHost& host, std::string peerRoot) : host_(host), root_(std::move(peerRoot)) {}

  engine::FakeWebView& web() { return host_.webview(); }

  std::string View() {
    const auto live = web().LiveViews();
    for (auto it = live.rbegin(); it != live.rend(); ++it)
      if (const auto* v = web().Find(*it); v && !v->loads.empty()) return *it;
    return {};
  }
  const engine::FakeWebView::View* Record() { return web().Find(View()); }
  std::string LastLoad() {
    const auto* v = Record();
    return v && !v->loads.empty() ? v->loads.back() : std::string();
  }
  // An argument of the page address ("" when absent); the query follows the
  // base address directly, so the first argument has no "&" before it.
  std::string AddressArg(const std::string& name) {
    const std::string address = LastLoad();
    size_t at = address.find("&" + name + "=");
    at = at != std::string::npos ? at + 1 : address.find(name + "=");
    if (at == std::string::npos) return {};
    const size_t begin = at + name.size() + 1;
    return address.substr(begin, address.find('&', begin) - begin);
  }

  // The page came at the last load (or at `url`, a redirect elsewhere), with that status.
  void Loaded(int status = 200, const std::string& url = {}) {
    web().StartPage(View(), url);
    web().FinishPage(View(), status, url);
    host_.Step(2);
  }
  void Failed(const std::string& error = "net::ERR_CONNECTION_REFUSED") {
    web().FailLoad(View(), error);
    host_.Step(2);
  }
  // A page command: "method/encrypt?productId=7&channel=wx_wap".
  void Command(const std::string& pathAndQuery) {
    web().SendPageMessage(View(), "hybird://" + pathAndQuery);
    host_.Step(2);
  }
  // The scripts the window ran since the last call.
  std::vector<std::string> NewScripts() {
    std::vector<std::string> out;
    if (const auto* v = Record()) {
      if (seen_ > v->scripts.size()) seen_ = 0;
      out.assign(v->scripts.begin() + static_cast<long>(seen_), v->scripts.end());
      seen_ = v->scripts.size();
    }
    return out;
  }
  // The one script call of the window since the last look, parsed; nothing
  // when there was none, more than one, or it is no call of quoted strings.
  std::optional<Call> NextCall() {
    auto scripts = NewScripts();
    if (scripts.size() != 1) return std::nullopt;
    return ParseCall(scripts[0]);
  }

  // "f('a','b')" → {f, [a, b]} with the script-string escapes undone.
  static std::optional<Call> ParseCall(const std::string& script) {
    Call call;
    const size_t open = script.find('(');
    if (open == std::string::npos || script.empty() || script.back() != ')') return std::nullopt;
    call.function = script.substr(0, open);
    size_t i = open + 1;
    const size_t end = script.size() - 1;
    while (i < end) {
      if (script[i] != '\'') return std::nullopt;
      std::string arg;
      for (++i;; ++i) {
        if (i >= end) return std::nullopt;
        const char c = script[i];
        if (c == '\'') break;
        if (c < 0x20) return std::nullopt;  // a raw line break or control would end the script string
        if (c != '\\') {
          arg.push_back(c);
          continue;
        }
        if (++i >= end) return std::nullopt;
        switch (script[i]) {
          case 'n': arg.push_back('\n'); break;
          case 'r': arg.push_back('\r'); break;
          case 'u': {
            if (i + 4 >= end) return std::nullopt;
            engine::utf8::Append(arg, static_cast<char32_t>(std::stoul(script.substr(i + 1, 4), nullptr, 16)));
            i += 4;
            break;
          }
          default: arg.push_back(script[i]);
        }
      }
      call.args.push_back(arg);
      ++i;
      if (i < end && script[i] == ',') ++i;
    }
    return call;
  }

  // An envelope posted to the peer as the page posts it; the answer (null when none).
  Json Post(const std::string& payPath, const std::string& envelope) {
    httplib::Client client(root_);
    auto r = client.Post(("/pay" + payPath).c_str(), envelope, "application/json");
    return r ? Json::parse(r->body, nullptr, false) : Json();
  }

  // The whole page: loaded, encrypt, the bill posted, decrypt, verify, the
  // verification posted, then payFinish with 1 when the peer took both, else 0.
  Outcome Pay(const std::string& channel = "wx_wap") {
    Outcome o;
    Loaded();
    NewScripts();
    Command("method/encrypt?productId=" + AddressArg("productId") + "&channel=" + channel);
    std::optional<Call> encrypted = NextCall();
    if (!encrypted || encrypted->function != "encryptCallback" || encrypted->args.size() != 1) {
      o.stoppedAt = "encrypt";
      return o;
    }
    o.bill = Post(AddressArg("payPath"), encrypted->args[0]);
    if (!o.bill.is_object() || o.bill.value("code", 0) != 99999 || !o.bill["data"].is_string()) {
      o.stoppedAt = "create-bill";
      Finish(o, 0);
      return o;
    }
    Command("method/decrypt?encryptString=" + PayPageText::PercentEncode(o.bill["data"].get<std::string>()));
    std::optional<Call> decrypted = NextCall();
    if (!decrypted || decrypted->function != "decryptCallback" || decrypted->args.size() != 1) {
      o.stoppedAt = "decrypt";
      return o;
    }
    Json charge = Json::parse(decrypted->args[0], nullptr, false);
    if (charge.is_object() && charge["id"].is_string()) o.chargeId = charge["id"].get<std::string>();
    Command("method/verify");
    std::optional<Call> verified = NextCall();
    if (!verified || verified->function != "verifyCallback" || verified->args.size() != 2) {
      o.stoppedAt = "verify";
      return o;
    }
    o.verify = Post(verified->args[0], verified->args[1]);
    const bool paid = o.verify.is_object() && o.verify.value("code", 0) == 99999;
    if (!paid) o.stoppedAt = "pay-verify";
    Finish(o, paid ? 1 : 0);
    return o;
  }
  void Finish(Outcome& o, int result) {
    o.finish = result;
    Command("method/payFinish?result=" + std::to_string(result));
  }

 private:
  engine::TestHost& host_;
  std::string root_;
  size_t seen_ = 0;
};

}  // namespace Client::test
