/*
 * Queues the callbacks of authorisation and user-info requests until the test answers them, oldest
 * first. Answer, Fail and Cancel build a result and hand it to Finish, which runs the callback at
 * once, inside the test's call.
 */
#include "engine/fakes/FakeWeChatKit.h"

#include <nlohmann/json.hpp>

namespace engine {

void FakeWeChatKit::Authorize(Done done) {
  ++m_calls;
  m_waiting.push_back(std::move(done));
}

bool FakeWeChatKit::Finish(WeChatAuthorization result) {
  if (m_waiting.empty()) return false;
  // Taken off the queue before it runs, so a callback that calls Authorize again adds a new entry
  // without disturbing this one.
  Done done = std::move(m_waiting.front());
  m_waiting.erase(m_waiting.begin());
  if (done) done(result);
  return true;
}

bool FakeWeChatKit::Answer(const std::string& token, const std::string& unionID, const std::string& openID) {
  // Checked before anything is built, so an answer nobody waits for leaves m_info and authorized
  // as they were.
  if (m_waiting.empty()) return false;
  // The secrets derive from the token: "t1" gives "refresh-t1" and "secret-t1". ordered_json keeps
  // the keys in the order written here, where plain json would sort them.
  nlohmann::ordered_json info = {{"refresh_token", "refresh-" + token},
                                 {"openID", openID},
                                 {"expiresIn", 7200},
                                 {"tokenSecret", "secret-" + token},
                                 {"userID", openID},
                                 {"unionID", unionID},
                                 {"expiresTime", 1767225600000},
                                 {"userName", "wechat-user"},
                                 {"token", token},
                                 {"userIcon", ""}};
  info["credential"] = {{"token", token}, {"refresh_token", "refresh-" + token}, {"openid", openID}};
  m_info = info.dump();
  WeChatAuthorization result;
  result.success = true;
  result.state = WeChatState::Success;
  result.token = token;
  result.unionID = unionID;
  result.openID = openID;
  result.table = m_info;
  // Set before Finish, as m_info is, so the callback already sees the new state through
  // IsAuthorized and AuthorizationInfo.
  authorized = true;
  return Finish(std::move(result));
}

// Leaves authorized and m_info alone, as Cancel does, so an earlier successful authorisation stays
// in force.
bool FakeWeChatKit::Fail(const std::string& error) {
  WeChatAuthorization result;
  result.state = WeChatState::Fail;
  result.error = error;
  result.table = nlohmann::json{{"stack", "at fake"}, {"msg", error}}.dump();
  return Finish(std::move(result));
}

bool FakeWeChatKit::Cancel() {
  WeChatAuthorization result;
  result.state = WeChatState::Cancel;
  result.table = "{}";
  return Finish(std::move(result));
}

// Uses its own queue and touches neither m_info nor authorized. Every state except Fail gets the
// user table.
bool FakeWeChatKit::AnswerUserInfo(WeChatState state) {
  if (m_userInfo.empty()) return false;
  Done done = std::move(m_userInfo.front());
  m_userInfo.erase(m_userInfo.begin());
  WeChatAuthorization result;
  result.state = state;
  result.success = state == WeChatState::Success;
  result.table = state == WeChatState::Fail ? nlohmann::json{{"stack", "at fake"}, {"msg", "user info failed"}}.dump()
                                            : nlohmann::json{{"nickname", "wechat-user"}, {"sex", 1}}.dump();
  if (done) done(result);
  return true;
}

}  // namespace engine
