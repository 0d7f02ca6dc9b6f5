#pragma once
// The client's side of the WeChat authorisation: it drives the WeChat kit and
// keeps the authorisation record (token, union id, open id) that the login
// and binding requests send. The last authorisation is kept until the next
// one overwrites it.
//
// WeiXinLogin asks the kit to authorise; the kit's answer comes later to
// OnAuthResultHandler. A successful one reads the authorisation info into
// the record, runs the login action once (the last WeiXinLogin's: an earlier
// one is replaced) and asks for the user info, whose failure or cancel posts
// "wx_login_result" AUTH_FAIL. Without a usable WeChat app
// "wx_login_result" is posted with CLIENT_INVALID and nothing else happens;
// a failed or cancelled authorisation is only logged. Log lines that carry a
// result table mask its tokens, open id and union id.

#include <functional>
#include <string>

#include "account/WXLoginData.h"
#include "core/utils/TSingleton.h"

namespace Client {

enum class WXLOGINRESULT : int { NOSTART = 0, AUTH_SUCCESS = 1, AUTH_FAIL = 2, USER_SUCCESS = 3, CLIENT_INVALID = 4 };

// The social kit's platform number of WeChat and its answer states.
inline constexpr int kSharePlatformWeChat = 22;
enum class ShareResponseState : int { Success = 1, Fail = 2, Cancel = 3 };

using WXAuthorizeData = WXLoginData::AuthorizeData;

class WeiXinUtl : public TSingleton<WeiXinUtl> {
 public:
  using Action = std::function<void()>;

  // Prepares the kit for one authorisation and resets the result.
  void Init();
  void WeiXinLogin(Action action);
  // Drops the kit's WeChat authorisation, when it has one.
  void WXCancelAuthorize();
  bool WXIsAuthorized();

  // The kit's answers; table is the result table as JSON text.
  void OnAuthResultHandler(int reqID, ShareResponseState state, int platform, const std::string& table);
  void OnGetUserInfoResultHandler(int reqID, ShareResponseState state, int platform, const std::string& table);
  // Reads the authorisation record from the table (the kit's authorisation
  // info when empty), then runs the login action once.
  void GetWeiXinAuthInfo(const std::string& table);
  void GetWeiXinUserInfo(const std::string&) {}
  void ShowTip(int) {}

  // The text with its tokens, open id and union id masked (those values are
  // masked in every later log line as well).
  static std::string MaskedTable(const std::string& table);

  WXLOGINRESULT wxResult = WXLOGINRESULT::NOSTART;
  WXAuthorizeData wxAuthorizeData;
  WXLoginData::UserInfoData wxUserInfoData;  // never filled

 private:
  friend class TSingleton<WeiXinUtl>;
  WeiXinUtl() = default;

  static void LogFail(const std::string& table);

  Action m_LoginAction;
  int m_NextReqId = 1;
};

}  // namespace Client
