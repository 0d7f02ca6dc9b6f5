#pragma once
// The signed-in user of this run: the login token, the user id and how the
// user signed in. There is one per process; the login windows set it, the
// requests and web pages read it, and the stored player record
// ("playerSetting") keeps it between runs. The token is a secret: nothing here
// logs it, and no caller should.

#include <string>
#include <utility>

namespace Client {

enum class PLAYERLOGINTYPE : int { NONE = 0, MP_LOGIN = 1, WX_LOGIN = 2, AC_LOGIN = 3 };
// "NONE", "MP_LOGIN", "WX_LOGIN" or "AC_LOGIN".
const char* PlayerLoginTypeName(PLAYERLOGINTYPE type);

class LoginSession {
 public:
  // The session of this run. Main thread.
  static LoginSession& Current();

  LoginSession(const LoginSession&) = delete;
  LoginSession& operator=(const LoginSession&) = delete;

  // Empty when nobody is signed in.
  const std::string& Token() const { return m_token; }
  bool HasToken() const { return !m_token.empty(); }
  // The user id in decimal, empty when unknown.
  const std::string& UserId() const { return m_userId; }
  PLAYERLOGINTYPE Kind() const { return m_kind; }

  void SetToken(std::string token) { m_token = std::move(token); }
  void SetUserId(std::string userId) { m_userId = std::move(userId); }
  void SetKind(PLAYERLOGINTYPE kind) { m_kind = kind; }
  // Signed out: no token, no user id, kind NONE.
  void Clear();

 private:
  LoginSession() = default;

  std::string m_token;
  std::string m_userId;
  PLAYERLOGINTYPE m_kind = PLAYERLOGINTYPE::NONE;
};

}  // namespace Client
