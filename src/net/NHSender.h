#pragma once
// One call to the HTTP API: the path, the base-URL kind, the method, the body
// kind and the request's own fields; the answer object that will read the
// answer; and the callback that runs once when the call ends.
//
// A request class sets its path and kinds in its constructor, creates its
// answer object, and writes its own fields in two overrides:
//
//   class XReq : public NHSender {
//    public:
//     XReq(int id) : mId(id) { mApi = "/x/y"; mUrlType = 2; mReceiver = std::make_unique<XRsp>(); }
//     XRsp* receiver() { return GetReceiver<XRsp>(); }
//     std::string FormatToJson() override { mSendData = "{\"id\":" + std::to_string(mId) + "}"; return NHSender::FormatToJson(); }
//    protected:
//     void FormatOwnForm(HttpKitForm& form) override { form.AddField("id", std::to_string(mId)); }
//     int mId;
//   };
//
// Every FormatToForm builds the form anew: the request's own fields, then the
// default fields ("token" when the player has one, "source", "version",
// "systemInfo", "platform", "channel"), so a request sent twice sends the same
// body twice. JSON requests (content type 1) carry only their own object.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "net/answers/NHReceiver.h"
#include "net/http/HttpKit.h"

namespace Client::Framework {

class NHSender;
using RequestCallback = std::function<void(NHSender& request)>;

class NHSender : public NMessageKey {
 public:
  static constexpr int kFormContent = 0;
  static constexpr int kJsonContent = 1;

  NHSender() = default;
  ~NHSender() override = default;

  const std::string& api() const { return mApi; }
  int urlType() const { return mUrlType; }
  int httpMethods() const { return mHttpMethods; }
  int contentType() const { return mContentType; }
  const std::string& sendData() const { return mSendData; }
  const std::shared_ptr<HttpKitForm>& sendForm() const { return mForm; }
  NHReceiver* receiver() const { return mReceiver.get(); }
  const RequestCallback& callback() const { return mCallback; }
  void set_callback(RequestCallback cb) { mCallback = std::move(cb); }
  void SetCallBack(RequestCallback cb) { mCallback = std::move(cb); }

  // The answer object exists and its code is 99999.
  bool recevieSuccess() const { return mReceiver && mReceiver->success(); }
  // The answer object as T, or null when it is of another class.
  template <class T>
  T* GetReceiver() const {
    return dynamic_cast<T*>(mReceiver.get());
  }

  // The request's fields as one JSON object (kept in sendData).
  virtual std::string FormatToJson();
  // A new URL-encoded form: the own fields, then the default ones.
  virtual std::shared_ptr<HttpKitForm> FormatToForm();
  // A success-status answer: parse, callback, then a refusal toast. An
  // unreadable envelope throws (the worker ends the call).
  virtual void ParseRecvMessage(const std::string& json);
  void ParseRecvMessage(const std::vector<uint8_t>& bytes);

  void CallBack();
  // How many times the callback has run (the worker tells a failing answer from a failing callback).
  int callbackCount() const { return mCallbackCount; }
  // A call that failed before a usable answer: code -1, the state, the callback.
  void OnError(int state);

  // The integer app version: the version text without its dots (2.3.1 -> 231); 0 and an error line
  // when the rest is no number.
  static int32_t AppVersionNumber(const std::string& versionText);
  static int32_t AppVersionNumber();

  bool showIndicator = true;
  bool onErrorShowMessageBox = true;
  bool dealRecevieCode = true;
  bool fromatDefaultParam = true;

 protected:
  // The request's own form fields, in contract order.
  virtual void FormatOwnForm(HttpKitForm& form);
  static void FormatDefaultForm(HttpKitForm& form);
  static std::string userToken();

  std::string mApi;
  int mUrlType = 0;
  int mHttpMethods = static_cast<int>(HttpKitMethod::Post);
  int mContentType = kFormContent;
  std::string mSendData = "{}";
  std::shared_ptr<HttpKitForm> mForm;
  RequestCallback mCallback;
  std::unique_ptr<NHReceiver> mReceiver;

 private:
  int mCallbackCount = 0;
};

}  // namespace Client::Framework
