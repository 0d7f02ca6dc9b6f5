#include "account/WeiXinUtl.h"

#include "config/LogManager.h"
#include "config/LogText.h"
#include "engine/kits/WeChatKit.h"

namespace Client {

void WeiXinUtl::Init() { wxResult = WXLOGINRESULT::NOSTART; }

void WeiXinUtl::WeiXinLogin(Action action) {
  try {
    auto kit = engine::WeChatKit::Get();
    if (!kit->IsClientValid()) {
      wxResult = WXLOGINRESULT::CLIENT_INVALID;
      AddMessage<int>("wx_login_result", static_cast<int>(WXLOGINRESULT::CLIENT_INVALID));
      return;
    }
    m_LoginAction = std::move(action);
    LogManager::Log("ssdk.Authorize");
    kit->Authorize([this](const engine::WeChatAuthorization& result) {
      if (!result.success) {
        wxResult = WXLOGINRESULT::AUTH_FAIL;
        m_LoginAction = nullptr;
        LogManager::LogWarning("WeChat authorisation failed: " + result.error);
        AddMessage<int>("wx_login_result", static_cast<int>(WXLOGINRESULT::AUTH_FAIL));
        return;
      }
      wxResult = WXLOGINRESULT::AUTH_SUCCESS;
      wxAuthorizeData.token = result.token;
      wxAuthorizeData.unionID = result.unionID;
      wxAuthorizeData.openID = result.openID;
      LogText::RegisterSecret(result.token);
      Action done = std::move(m_LoginAction);
      m_LoginAction = nullptr;
      if (done) done();
    });
  } catch (const std::exception& e) {
    LogManager::LogError(std::string("WeChat login: ") + e.what());
  }
}

void WeiXinUtl::WXCancelAuthorize() { engine::WeChatKit::Get()->CancelAuthorize(); }

bool WeiXinUtl::WXIsAuthorized() { return engine::WeChatKit::Get()->IsAuthorized(); }

}  // namespace Client
