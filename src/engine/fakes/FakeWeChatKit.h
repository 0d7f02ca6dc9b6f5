#pragma once
// A WeChat kit for tests: it records each authorisation and lets the test
// answer it with a token, union id and open id, fail or cancel it; the
// authorisation info is the table of the last answered authorisation (with a
// refresh token, a token secret and a "credential" table); user-info requests
// wait for the test's answer.

#include <string>
#include <vector>

#include "engine/kits/WeChatKit.h"

namespace engine {

class FakeWeChatKit final : public IWeChatKit {
 public:
  bool IsClientValid() override { return clientValid; }
  void Authorize(Done done) override;
  bool IsAuthorized() override { return authorized; }
  void CancelAuthorize() override { authorized = false; }

  // Answers the oldest waiting authorisation; false when none waits.
  bool Answer(const std::string& token, const std::string& unionID, const std::string& openID);
  bool Fail(const std::string& error);
  bool Cancel();
  size_t waiting() const { return m_waiting.size(); }

  std::string AuthorizationInfo() override { return m_info; }
  void GetUserInfo(Done done) override { m_userInfo.push_back(std::move(done)); }
  // Answers the oldest waiting user-info request with that state; false when none waits.
  bool AnswerUserInfo(WeChatState state);
  size_t userInfoWaiting() const { return m_userInfo.size(); }
  int authorizeCalls() const { return m_calls; }

  bool clientValid = true;
  bool authorized = false;

 private:
  bool Finish(WeChatAuthorization result);

  std::vector<Done> m_waiting;
  std::vector<Done> m_userInfo;
  std::string m_info = "{}";
  int m_calls = 0;
};

}  // namespace engine
