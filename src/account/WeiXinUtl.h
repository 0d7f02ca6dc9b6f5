#pragma once
// The client's side of the WeChat authorisation: it drives the WeChat kit and
// keeps the authorisation record (token, union id, open id) that the login
// and binding requests send. The last authorisation is kept until the next
// one overwrites it.

#include <cstdint>
#include <functional>
#include <string>

#include "core/TSingleton.h"

namespace Client {

enum class WXLOGINRESULT : int { NOSTART = 0, AUTH_SUCCESS = 1, AUTH_FAIL = 2, USER_SUCCESS = 3, CLIENT_INVALID = 4 };

// The authorisation record.
struct WXAuthorizeData {
  std::string openID;
  std::string unionID;
  std::string token;
};

class WeiXinUtl : public TSingleton<WeiXinUtl> {
 public:
  using Action = std::function<void()>;

  // Prepares the kit for one authorisation and resets the result.
  void Init();
  // Starts an authorisation; action runs once the record has been read. Without
  // a usable WeChat app "wx_login_result" is posted with CLIENT_INVALID and
  // nothing else happens; a refused authorisation posts AUTH_FAIL.
  void WeiXinLogin(Action action);
  void WXCancelAuthorize();
  bool WXIsAuthorized();

  WXLOGINRESULT wxResult = WXLOGINRESULT::NOSTART;
  WXAuthorizeData wxAuthorizeData;

 private:
  friend class TSingleton<WeiXinUtl>;
  WeiXinUtl() = default;

  Action m_LoginAction;
};

}  // namespace Client
