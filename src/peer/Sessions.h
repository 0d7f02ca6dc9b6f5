#pragma once
// Session tokens: 32 random hex digits from OpenSSL's random source, kept in
// the "session" table with the account they belong to (0 for a visitor).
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

  std::string Issue(int64_t accountId);
  std::string IssueVisitor() { return Issue(0); }
  // The account of a known token (0 for a visitor), none for an unknown one.
  std::optional<int64_t> AccountOf(const std::string& token);
  // The account of the request's session token (the last "token" field);
  // 10001 "登录已失效" when it is missing or unknown.
  int64_t RequireLogin(const ApiRequest& req);

  static std::string RandomHex(size_t digits);

 private:
  Database& db_;
};

}  // namespace peer
