#pragma once
// Requests for the request-layer tests and a recorder of how a call ended.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "net/NHSender.h"
#include "support/PeerFixture.h"

namespace Client::test {

using Framework::HttpKitForm;
using Framework::NHReceiver;
using Framework::NHSender;

// A form request with own fields; its answer is the plain envelope.
class FieldsReq : public NHSender {
 public:
  explicit FieldsReq(std::string api, std::vector<std::pair<std::string, std::string>> fields = {},
                     int contentType = kFormContent)
      : mFields(std::move(fields)) {
    mApi = std::move(api);
    mUrlType = 2;
    mContentType = contentType;
    mReceiver = std::make_unique<NHReceiver>();
  }
  std::string FormatToJson() override {
    peer::Json j = peer::Json::object();
    for (auto& [k, v] : mFields) j[k] = v;
    mSendData = j.dump();
    return NHSender::FormatToJson();
  }

 protected:
  void FormatOwnForm(HttpKitForm& form) override {
    for (auto& [k, v] : mFields) form.AddField(k, v);
  }
  std::vector<std::pair<std::string, std::string>> mFields;
};

// How one call ended: each callback with its code and state, and how many
// toasts were up when it ran.
struct CallRecord {
  int callbacks = 0;
  int code = 0;
  int state = 0;
  size_t toastsAtCallback = 0;
};

inline std::shared_ptr<FieldsReq> Recorded(std::shared_ptr<FieldsReq> req, CallRecord& rec) {
  req->SetCallBack([&rec](NHSender& r) {
    ++rec.callbacks;
    rec.code = r.receiver()->code;
    rec.state = r.receiver()->state;
    rec.toastsAtCallback = PeerFixture::ToastTexts().size();
  });
  return req;
}

}  // namespace Client::test
