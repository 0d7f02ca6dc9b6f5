/*
 * Turns the outcome of a share into log lines, analytics events and, on success, a server report
 * and the closing of the window. Handle picks the branch by state and takes its debug line from
 * ResultText or FailureText, while RecordClick separately maps a platform number to its click
 * event. No state is kept between calls.
 */
#include "platform/share/ShareResults.h"

#include <nlohmann/json.hpp>

#include "base/LogManager.h"
#include "config/data/DataRecord.h"
#include "engine/scene/Log.h"
#include "net/messages/CommonNetRequest.h"
#include "ui/WWindow.h"

namespace Client {

namespace {
// Uses find, so a missing key gives an empty string and the table is left as it was.
std::string ValueOf(const engine::ShareResultTable& table, const std::string& key) {
  auto it = table.find(key);
  return it == table.end() ? std::string() : it->second;
}
}  // namespace

// The platform arrives as a plain int, hence the casts; a number outside the four cases reaches
// default and records nothing.
void ShareResults::RecordClick(int platform) {
  switch (platform) {
    case static_cast<int>(engine::SharePlatformType::WeChat):
      DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_SHARE_WECHAT_CLICK);
      break;
    case static_cast<int>(engine::SharePlatformType::WeChatMoments):
      DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_SHARE_MOMENTS_CLICK);
      break;
    case static_cast<int>(engine::SharePlatformType::QQ):
      DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_SHARE_QQ_CLICK);
      break;
    case static_cast<int>(engine::SharePlatformType::QZone):
      DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_SHARE_QQZONE_CLICK);
      break;
    default:
      break;
  }
}

std::string ShareResults::ResultText(const engine::ShareResultTable& result) {
  // The kit's texts may hold broken UTF-8: replaced, never thrown on.
  return nlohmann::json(result).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A table with only msg = "denied" gives "fail! throwable stack = ; error msg = denied".
std::string ShareResults::FailureText(const engine::ShareResultTable& result) {
  return "fail! throwable stack = " + ValueOf(result, "stack") + "; error msg = " + ValueOf(result, "msg");
}

void ShareResults::Handle(WWindow& window, engine::ShareResponseState state, const engine::ShareResultTable& result) {
  switch (state) {
    case engine::ShareResponseState::Success:
      LogManager::Log(kSuccessLog);
      engine::Log::Debug(ResultText(result));
      CommonNetRequest::Singleton().REQShare();
      DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_SHARE_SUCCESS_CALLBACK);
      // Closing comes last, so the log, the request and the event do not depend on what it does to
      // the window.
      window.ToBack();
      break;
    case engine::ShareResponseState::Fail:
      DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_SHARE_FAIL_CALLBACK);
      LogManager::Log(kFailLog);
      engine::Log::Debug(FailureText(result));
      break;
    case engine::ShareResponseState::Cancel:
      engine::Log::Debug("cancel !");
      LogManager::Log(kCancelLog);
      break;
    default:
      break;
  }
}

}  // namespace Client
