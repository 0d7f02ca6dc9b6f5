/*
 * Runs the WeChat sign-in as two kit calls, each answered in a callback: authorise, then user
 * info. WeiXinLogin parks the caller's action in m_LoginAction, and GetWeiXinAuthInfo fills
 * wxAuthorizeData before it takes the action out and runs it, since the action may need the
 * record. That action is the signal of success; the message bus carries only failures, with
 * wxResult set to the same value.
 */
#include "account/WeiXinUtl.h"

#include <exception>

#include "base/LogManager.h"
#include "base/LogMask.h"
#include "base/UJson.h"
#include "config/TextConfig.h"
#include "core/messaging/MessageBusManager.h"
#include "engine/kits/WeChatKit.h"

namespace Client {

namespace {

void Post(WXLOGINRESULT result) {
  Messaging::Bus::MessageBusManager::AddMessage<int>("wx_login_result", static_cast<int>(result));
}

// The cast goes by number, so the kit's states must stay 1, 2 and 3 as in ShareResponseState;
// another value would match no case in the handlers.
ShareResponseState ShareStateOf(const engine::WeChatAuthorization& result) {
  return static_cast<ShareResponseState>(static_cast<int>(engine::StateOf(result)));
}

// The value under key of the table's object, as JSON text; "" when absent.
std::string Member(const std::string& table, const char* key) {
  try {
    Framework::JsonNode node = Framework::UJson::ToObject(table);
    if (node.is_object() && node.contains(key)) {
      // A string comes back without its quotes, other values as their JSON text: an object stays
      // readable as an object, and the number 7 gives "7".
      const auto& v = node[key];
      return v.is_string() ? v.get<std::string>() : v.dump();
    }
  } catch (const std::exception&) {
  }
  return {};
}

}  // namespace

std::string WeiXinUtl::MaskedTable(const std::string& table) {
  return Framework::LogMask::Mask(table, Framework::LogMask::Kind::Answer);
}

void WeiXinUtl::Init() { wxResult = WXLOGINRESULT::NOSTART; }

void WeiXinUtl::WeiXinLogin(Action action) {
  try {
    auto kit = engine::WeChatKit::Get();
    if (!kit->IsClientValid()) {
      // This path returns before the action is stored, so the new action is dropped and one still
      // waiting is kept.
      wxResult = WXLOGINRESULT::CLIENT_INVALID;
      Post(WXLOGINRESULT::CLIENT_INVALID);
      return;
    }
    m_LoginAction = std::move(action);
    const int reqID = m_NextReqId++;
    kit->Authorize([this, reqID](const engine::WeChatAuthorization& result) {
      OnAuthResultHandler(reqID, ShareStateOf(result), kSharePlatformWeChat, result.table);
    });
    LogManager::Log("ssdk.Authorize");
  } catch (const std::exception& e) {
    LogManager::LogError(TextConfig::GetString(1033) + " " + e.what());
  }
}

void WeiXinUtl::LogFail(const std::string& table) {
  LogManager::Log("fail! throwable stack = " + Member(table, "stack") + "; error msg = " + Member(table, "msg"));
}

void WeiXinUtl::OnAuthResultHandler(int reqID, ShareResponseState state, int platform, const std::string& table) {
  (void)reqID;
  (void)platform;
  switch (state) {
    case ShareResponseState::Success: {
      // The login action runs inside this call, before the user info is asked for, so it must not
      // count on that second answer.
      GetWeiXinAuthInfo(engine::WeChatKit::Get()->AuthorizationInfo());
      const int userReq = m_NextReqId++;
      engine::WeChatKit::Get()->GetUserInfo([this, userReq](const engine::WeChatAuthorization& result) {
        OnGetUserInfoResultHandler(userReq, ShareStateOf(result), kSharePlatformWeChat, result.table);
      });
      break;
    }
    case ShareResponseState::Fail:
      LogFail(table);
      break;
    case ShareResponseState::Cancel:
      LogManager::Log("cancel !");
      break;
  }
}

void WeiXinUtl::GetWeiXinAuthInfo(const std::string& table) {
  const std::string info = table.empty() ? engine::WeChatKit::Get()->AuthorizationInfo() : table;
  LogManager::Log("GetWeiXinAuthInfo 1");
  LogManager::Log("json = " + MaskedTable(Member(info, "credential")));
  LogManager::Log("GetWeiXinAuthInfo 2");
  // Masking remembers the record's secret values, so later lines mask them too.
  (void)MaskedTable(info);
  wxAuthorizeData.Parse(info);
  Action done = std::move(m_LoginAction);
  // A moved-from std::function has no guaranteed state, hence the explicit null. Emptying the
  // member before the call also lets the action start another WeiXinLogin without its new action
  // being wiped.
  m_LoginAction = nullptr;
  if (done) done();
}

void WeiXinUtl::OnGetUserInfoResultHandler(int reqID, ShareResponseState state, int platform,
                                           const std::string& table) {
  (void)reqID;
  switch (state) {
    case ShareResponseState::Cancel:
      LogManager::Log("cancel !");
      // Set ahead of the post, so a receiver that reads wxResult at once finds the new value.
      wxResult = WXLOGINRESULT::AUTH_FAIL;
      Post(WXLOGINRESULT::AUTH_FAIL);
      break;
    case ShareResponseState::Fail:
      wxResult = WXLOGINRESULT::AUTH_FAIL;
      Post(WXLOGINRESULT::AUTH_FAIL);
      LogFail(table);
      break;
    case ShareResponseState::Success:
      LogManager::Log("get user info result :");
      LogManager::Log(MaskedTable(table));
      LogManager::Log("AuthInfo:" + MaskedTable(engine::WeChatKit::Get()->AuthorizationInfo()));
      LogManager::Log("Get userInfo success !Platform :" + std::to_string(platform));
      break;
  }
}

void WeiXinUtl::WXCancelAuthorize() {
  auto kit = engine::WeChatKit::Get();
  if (kit && kit->IsAuthorized()) kit->CancelAuthorize();
}

bool WeiXinUtl::WXIsAuthorized() { return engine::WeChatKit::Get()->IsAuthorized(); }

}  // namespace Client
