#include "core/session/LoginSession.h"

namespace Client {

const char* PlayerLoginTypeName(PLAYERLOGINTYPE type) {
  switch (type) {
    case PLAYERLOGINTYPE::MP_LOGIN:
      return "MP_LOGIN";
    case PLAYERLOGINTYPE::WX_LOGIN:
      return "WX_LOGIN";
    case PLAYERLOGINTYPE::AC_LOGIN:
      return "AC_LOGIN";
    default:
      return "NONE";
  }
}

LoginSession& LoginSession::Current() {
  static LoginSession session;
  return session;
}

void LoginSession::Clear() {
  m_token.clear();
  m_userId.clear();
  m_kind = PLAYERLOGINTYPE::NONE;
}

}  // namespace Client
