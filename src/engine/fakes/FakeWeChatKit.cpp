#include "engine/fakes/FakeWeChatKit.h"

namespace engine {

void FakeWeChatKit::Authorize(Done done) {
  ++m_calls;
  m_waiting.push_back(std::move(done));
}

bool FakeWeChatKit::Answer(const std::string& token, const std::string& unionID, const std::string& openID) {
  if (m_waiting.empty()) return false;
  Done done = std::move(m_waiting.front());
  m_waiting.erase(m_waiting.begin());
  WeChatAuthorization result;
  result.success = true;
  result.token = token;
  result.unionID = unionID;
  result.openID = openID;
  authorized = true;
  if (done) done(result);
  return true;
}

bool FakeWeChatKit::Fail(const std::string& error) {
  if (m_waiting.empty()) return false;
  Done done = std::move(m_waiting.front());
  m_waiting.erase(m_waiting.begin());
  WeChatAuthorization result;
  result.error = error;
  if (done) done(result);
  return true;
}

}  // namespace engine
