#pragma once
// A WeChat kit for tests: it records each authorisation and lets the test
// answer it with a token, union id and open id, or fail it.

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
  size_t waiting() const { return m_waiting.size(); }
  int authorizeCalls() const { return m_calls; }

  bool clientValid = true;
  bool authorized = false;

 private:
  std::vector<Done> m_waiting;
  int m_calls = 0;
};

}  // namespace engine
