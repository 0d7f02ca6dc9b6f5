#include "config/data/DotDataLogManger.h"

#include <nlohmann/json.hpp>

#include "base/LogManager.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "base/LogManager.h"
#include "config/data/DataManager.h"
#include "core/session/LoginSession.h"
#include "core/utils/LocalDateTime.h"
#include "core/utils/MD5Util.h"
#include "engine/device/Application.h"
#include "engine/device/IHttpTransport.h"
#include "engine/device/SystemInfo.h"
#include "net/http/HttpKit.h"

namespace Client {

std::string DotDataConfig::Name(ActionCodeType code) {
  // Enumerators count from 0 and names from 1, padded to three digits: value 8 gives "qrvt009" and
  // value 9 gives "qrvt010".
  const int n = static_cast<int>(code) + 1;
  return std::string("qrvt0") + (n < 10 ? "0" : "") + std::to_string(n);
}

// Empty before any login.
std::string DotDataLogManger::getUserId() { return LoginSession::Current().UserId(); }
std::string DotDataLogManger::getToken() { return LoginSession::Current().Token(); }
std::string DotDataLogManger::getAppSource() { return Global::AppSource; }
std::string DotDataLogManger::getAppChannel() { return Global::Channel(); }
std::string DotDataLogManger::getRecordLogUrl() { return GameConfig::Singleton().DotLogUrl(); }

std::string DotDataLogManger::DeviceType() {
  return engine::Application::isMobilePlatform() ? "Handheld" : "Desktop";
}

std::string DotDataLogManger::getLogCommons(const std::string& actionCode, const std::string& extensionJson,
                                            const std::string& pageCode, const std::string& pageFrom) {
  std::string line = LocalTime::Format(LocalTime::Now(), "yyyy-MM-dd HH:mm:ss");
  // Fields are known by position alone, so the order is fixed and an empty field still adds its
  // separator.
  for (const std::string& field :
       {getUserId(), getProductId(), std::to_string(Global::Version()), getAppSource(), getAppChannel(), pageCode,
        pageFrom, DeviceType(), engine::SystemInfo::operatingSystem(), engine::SystemInfo::deviceUniqueIdentifier(),
        extensionJson, actionCode})
    line += "|" + field;
  return line;
}

std::string DotDataLogManger::Extension(DotDataConfig::ActionCodeType actionCode, const std::string& value) {
  std::string key;
  switch (actionCode) {
    case DotDataConfig::ActionCodeType::qrvt002: key = "Device"; break;
    case DotDataConfig::ActionCodeType::qrvt004: key = "Source"; break;
    case DotDataConfig::ActionCodeType::qrvt011: key = "User"; break;
    case DotDataConfig::ActionCodeType::qrvt013: key = "device"; break;
    // Other actions are still sent after the warning, with an empty key in the extension.
    default: LogManager::LogWarning("ActionCodeType  = " + DotDataConfig::Name(actionCode) + "  is no "); break;
  }
  // In this raw string the backslashes are real characters. Body puts the line inside a quoted
  // JSON string, where the inner quotes must already be escaped.
  std::string text = R"({\"K\":\"V\"})";
  text.replace(text.find('K'), 1, key);
  // The search for V starts behind the inserted key, so a V within a key could not be replaced by
  // mistake. Key "Device" and value "x" give {\"Device\":\"x\"}.
  text.replace(text.find('V', text.find(key) + key.size()), 1, value);
  return text;
}

void DotDataLogManger::SendNetLog(DotDataConfig::ActionCodeType actionCode, const std::string& extensionValue) {
  try {
    SendNetLog(DotDataConfig::Name(actionCode), Extension(actionCode, extensionValue), "", "");
  } catch (const std::exception& e) {
    LogManager::LogError(std::string("e = ") + e.what());
  }
}

void DotDataLogManger::SendNetLog(DotDataConfig::ActionCodeType actionCode) {
  SendNetLog(DotDataConfig::Name(actionCode), "", "", "");
}

void DotDataLogManger::SendNetLog(const std::string& actionCode, const std::string& extensionJson,
                                  const std::string& pageCode, const std::string& pageFrom) {
  SendNetLog(getLogCommons(actionCode, extensionJson, pageCode, pageFrom));
}

// The line is complete before the routine starts, so its time and user id are those of the action,
// while the token is read a frame later.
void DotDataLogManger::SendNetLog(const std::string& log) { StartRoutine(Send(log)); }

std::string DotDataLogManger::Code(const std::string& data, const std::string& timestamp, const std::string& signKey) {
  // The order of the three parts is part of the signature; another order gives a different hash.
  return MD5Util::encode(data + timestamp + signKey);
}

std::string DotDataLogManger::Body(const std::string& line, int64_t timestamp, const std::string& signKey) {
  // A JSON array with one string, kept as text because the signature covers exactly these
  // characters.
  const std::string data = "[\"" + line + "\"]";
  // The same text goes into the hash and the body, so the two cannot differ in form.
  const std::string stamp = std::to_string(timestamp);
  // The ordered variant keeps the keys as inserted: data, timestamp, code. The plain json type
  // would sort them.
  nlohmann::ordered_json body = nlohmann::ordered_json::object();
  body["data"] = data;
  body["timestamp"] = stamp;
  body["code"] = Code(data, stamp, signKey);
  // Compact output; invalid UTF-8 is replaced, where the default handler would throw.
  return body.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

engine::Routine DotDataLogManger::Send(std::string line) {
  // The routine outlives its caller from here on, which is why the line is taken by value.
  co_await engine::NextFrame();
  try {
    const std::string endpoint = getRecordLogUrl();
    const std::string signKey = GameConfig::Singleton().DotLogSignKey();
    if (endpoint.empty() || signKey.empty()) {
      LogManager::Log("dot log not sent: no dot-log endpoint or signing constant configured");
      co_return;
    }
    const std::string token = getToken();
    const int64_t timestamp = LocalTime::NowUtcMillis();
    const std::string body = Body(line, timestamp, signKey);
    // Logged without the query, because the query carries the token.
    LogManager::Log("url = " + endpoint);
    LogManager::Log("code = " + nlohmann::json::parse(body)["code"].get<std::string>());
    LogManager::Log(body);
    // Escaping keeps characters such as "&" or "+" in the token from changing the query.
    auto request = Framework::HttpKitRequest::Create(endpoint + "?token=" + engine::UrlEscape(token),
                                                     Framework::HttpKitMethod::Post, nullptr);
    request->SetHeader("Content-Type", "application/json");
    request->set_RawData(std::vector<uint8_t>(body.begin(), body.end()));
    request->Send();
  } catch (const std::exception& e) {
    LogManager::LogError(std::string("e = ") + e.what());
  }
}

void DotDataLogManger::Test() {
  SendNetLog(DotDataConfig::ActionCodeType::qrvt011);
  // Values 0 to 7 send qrvt001 to qrvt008, and those without an extension key are no problem
  // because no value is passed.
  for (int i = 0; i < 8; ++i) SendNetLog(static_cast<DotDataConfig::ActionCodeType>(i));
}

}  // namespace Client
