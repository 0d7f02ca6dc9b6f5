#pragma once
// Session tokens: 32 random hex digits from OpenSSL's random source. The
// "session" table keeps only their SHA-256 (the database holds no token a
// reader could use), with the account they belong to (0 for a visitor) and
// when they were issued. A session ends after the setting "session.ttlDays"
// (30 by default); an account keeps its newest kMaxPerAccount sessions, the
// visitors together their newest kMaxVisitors.
// Routes that need a login look the request's token up here.

#include <cstdint>
#include <optional>
#include <string>

#include "peer/Api.h"
#include "peer/Database.h"

namespace peer {

class Sessions {
 public:
  explicit Sessions(Database& db) : db_(db) {}
  static void Migrate(Database& db);

  static constexpr int64_t kMaxPerAccount = 50;
  static constexpr int64_t kMaxVisitors = 10000;

  std::string Issue(int64_t accountId);
  // Ends the session of a token (logout); nothing for an unknown one.
  void End(const std::string& token);
  void EndAll(int64_t accountId);
  std::string IssueVisitor() { return Issue(0); }
  // The account of a known token (0 for a visitor), none for an unknown one.
  std::optional<int64_t> AccountOf(const std::string& token);
  // The account of the request's session token (the last "token" field);
  // 10001 "登录已失效" when it is missing or unknown.
  int64_t RequireLogin(const ApiRequest& req);

  static std::string RandomHex(size_t digits);
  // What the table keeps of a token.
  static std::string TokenHash(const std::string& token);

 private:
  int64_t TtlMs();
  Database& db_;
};

}  // namespace peer
