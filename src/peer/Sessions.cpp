#include "peer/Sessions.h"

#include <openssl/rand.h>

#include <chrono>
#include <stdexcept>
#include <vector>

#include "peer/Md5Hex.h"

namespace peer {

void Sessions::Migrate(Database& db) {
  db.Migrate("sessions", 1,
             "CREATE TABLE session(token TEXT PRIMARY KEY, account_id INTEGER NOT NULL, created_ms INTEGER NOT NULL)");
}

std::string Sessions::RandomHex(size_t digits) {
  std::vector<unsigned char> bytes((digits + 1) / 2);
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
    throw std::runtime_error("no random bytes from OpenSSL");
  std::string out = Hex(bytes.data(), bytes.size());
  out.resize(digits);
  return out;
}

std::string Sessions::Issue(int64_t accountId) {
  std::string token = RandomHex(32);
  auto now = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
  db_.Query("INSERT INTO session(token, account_id, created_ms) VALUES(?, ?, ?)",
            {token, accountId, static_cast<int64_t>(now.count())});
  return token;
}

std::optional<int64_t> Sessions::AccountOf(const std::string& token) {
  if (token.empty()) return std::nullopt;
  auto rows = db_.Query("SELECT account_id FROM session WHERE token = ?", {token});
  if (rows.empty()) return std::nullopt;
  return Database::Int(rows[0]["account_id"]);
}

int64_t Sessions::RequireLogin(const ApiRequest& req) {
  auto token = req.Last("token");
  auto account = token ? AccountOf(*token) : std::nullopt;
  if (!account) throw ApiError(kNotLoggedIn, "登录已失效");
  return *account;
}

}  // namespace peer
