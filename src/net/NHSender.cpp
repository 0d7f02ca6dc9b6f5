/*
 * Builds the body of a call and turns its end into one callback. FormatToForm joins the request's
 * own fields with the default ones; ParseRecvMessage fills the receiver, runs the callback and
 * then toasts a refusal, while OnError marks the receiver as failed and runs the same callback.
 */
#include "net/NHSender.h"

#include "base/LogManager.h"
#include "base/LogMask.h"
#include "config/Global.h"
#include "config/TextConfig.h"
#include "core/session/LoginSession.h"
#include "engine/device/Application.h"
#include "engine/device/SystemInfo.h"
#include "net/RequestFeedback.h"

namespace Client::Framework {

std::string NHSender::FormatToJson() { return mSendData; }

void NHSender::FormatOwnForm(HttpKitForm&) {}

std::shared_ptr<HttpKitForm> NHSender::FormatToForm() {
  mForm = std::make_shared<HttpKitUrlEncodedForm>();
  FormatOwnForm(*mForm);
  if (fromatDefaultParam) FormatDefaultForm(*mForm);
  return mForm;
}

std::string NHSender::userToken() { return LoginSession::Current().Token(); }

// Joins the digits and reads them as one number: "2.10.4" becomes "2104", built up as 2, 21, 210,
// 2104. The limit of nine digits keeps the result, at most 999999999, within int32_t.
int32_t NHSender::AppVersionNumber(const std::string& versionText) {
  std::string digits;
  for (char c : versionText)
    if (c != '.') digits += c;
  int64_t value = 0;
  bool ok = !digits.empty() && digits.size() <= 9;
  for (char c : digits) {
    if (c < '0' || c > '9') ok = false;
    value = value * 10 + (c - '0');
  }
  if (!ok) {
    LogManager::LogError("app version is not a number: " + versionText);
    return 0;
  }
  return static_cast<int32_t>(value);
}

int32_t NHSender::AppVersionNumber() { return AppVersionNumber(engine::Application::version()); }

void NHSender::FormatDefaultForm(HttpKitForm& form) {
  std::string token = userToken();
  // A player without a token sends no token field at all, not an empty one.
  if (!token.empty()) {
    LogMask::RegisterSecret(token);
    form.AddField(kTokenKey, token);
  }
  form.AddField("source", Global::AppSource);
  form.AddField("version", std::to_string(AppVersionNumber()));
  form.AddField("systemInfo", engine::SystemInfo::deviceModel() + "," + engine::SystemInfo::operatingSystem());
  form.AddField("platform", "android");
  form.AddField("channel", Global::Channel());
}

void NHSender::ParseRecvMessage(const std::string& json) {
  if (json.empty()) {
    LogManager::LogError("json = " + json);
    // Thrown before CallBack, so the worker sees an unchanged count and reports the failure
    // itself.
    throw JsonError("the answer body is empty");
  }
  if (!mReceiver) LogManager::LogError("json = " + LogMask::MaskedStart(json, LogMask::Kind::Answer, 200));
  else mReceiver->Parse(json);
  CallBack();
  // dealRecevieCode is read after the callback, so the callback can still turn the toast off.
  if (!mReceiver || mReceiver->success() || !dealRecevieCode) return;
  std::string text = mReceiver->msg;
  // The server's own text wins, then the configured text for the code, then the bare code: 1203
  // with neither is toasted as "1203".
  if (text.empty()) text = TextConfig::GetString(mReceiver->code);
  if (text.empty()) {
    text = std::to_string(mReceiver->code);
    LogManager::LogError(text);
  }
  RequestFeedback::Current().Toast(text);
}

void NHSender::ParseRecvMessage(const std::vector<uint8_t>& bytes) {
  ParseRecvMessage(std::string(bytes.begin(), bytes.end()));
}

void NHSender::CallBack() {
  // Raised before the call, so a callback that throws still counts as run.
  ++mCallbackCount;
  if (mCallback) mCallback(*this);
}

void NHSender::OnError(int state) {
  if (mReceiver) {
    mReceiver->code = -1;
    mReceiver->state = state;
  }
  CallBack();
}

}  // namespace Client::Framework
