/*
 * Issues session tokens and finds the account behind one. Issue hands out the raw token and stores
 * its hash, so AccountOf and End hash what they are given before they look; a changed TokenHash
 * would make the stored sessions unreachable. Migrate must have run before the other methods use
 * the table. Age is judged on reading, and rows past it are deleted when the next session is
 * issued.
 */
#include "peer/Sessions.h"

#include <openssl/rand.h>
#include <openssl/sha.h>

#include <chrono>
#include <stdexcept>
#include <vector>

#include "peer/Md5Hex.h"

namespace peer {

namespace {

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

void Sessions::Migrate(Database& db) {
  db.Migrate("sessions", 1,
             "CREATE TABLE session(token TEXT PRIMARY KEY, account_id INTEGER NOT NULL, created_ms INTEGER NOT NULL)");
  // The hash is computed in C++, so step 2 cannot be SQL alone: the rows are copied first, then
  // the tables swapped. On a new database the loop finds none.
  if (db.SchemaVersion("sessions") >= 2) return;
  // The tokens of earlier runs stay valid: each is kept as its hash from now on.
  Database::Transaction t(db);
  db.Exec("CREATE TABLE session_hashed(token_hash TEXT PRIMARY KEY, account_id INTEGER NOT NULL, created_ms INTEGER"
          " NOT NULL)");
  for (DbRow& row : db.Query("SELECT token, account_id, created_ms FROM session"))
    db.Query("INSERT OR IGNORE INTO session_hashed(token_hash, account_id, created_ms) VALUES(?, ?, ?)",
             {TokenHash(Database::Text(row["token"])), row["account_id"], row["created_ms"]});
  db.Migrate("sessions", 2,
             "DROP TABLE session; ALTER TABLE session_hashed RENAME TO session;"
             "CREATE INDEX session_account ON session(account_id, created_ms)");
  t.Commit();
}

std::string Sessions::TokenHash(const std::string& token) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(token.data()), token.size(), digest);
  return Hex(digest, sizeof digest);
}

std::string Sessions::RandomHex(size_t digits) {
  // Rounded up for an odd count: 5 digits take 3 bytes, whose 6 hex digits are then cut to 5.
  std::vector<unsigned char> bytes((digits + 1) / 2);
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
    throw std::runtime_error("no random bytes from OpenSSL");
  std::string out = Hex(bytes.data(), bytes.size());
  out.resize(digits);
  return out;
}

std::string Sessions::Issue(int64_t accountId) {
  std::string token = RandomHex(32);
  const int64_t now = NowMs();
  Database::Transaction t(db_);
  db_.Query("INSERT INTO session(token_hash, account_id, created_ms) VALUES(?, ?, ?)", {TokenHash(token), accountId, now});
  db_.Query("DELETE FROM session WHERE created_ms < ?", {now - TtlMs()});
  // With fewer than kMaxVisitors visitor rows the subquery gives NULL, so nothing is deleted. The
  // account branch breaks ties in created_ms by rowid, which ranks the later insert of the same
  // millisecond as newer.
  if (accountId == 0)
    db_.Query("DELETE FROM session WHERE account_id = 0 AND created_ms < (SELECT created_ms FROM session WHERE"
              " account_id = 0 ORDER BY created_ms DESC LIMIT 1 OFFSET ?)",
              {kMaxVisitors - 1});
  else
    db_.Query("DELETE FROM session WHERE account_id = ? AND token_hash NOT IN (SELECT token_hash FROM session WHERE"
              " account_id = ? ORDER BY created_ms DESC, rowid DESC LIMIT ?)",
              {accountId, accountId, kMaxPerAccount});
  t.Commit();
  return token;
}

void Sessions::End(const std::string& token) { db_.Query("DELETE FROM session WHERE token_hash = ?", {TokenHash(token)}); }

void Sessions::EndAll(int64_t accountId) { db_.Query("DELETE FROM session WHERE account_id = ?", {accountId}); }

// Computed at each use, so a changed setting also applies to sessions already issued.
int64_t Sessions::TtlMs() { return db_.SettingInt("session.ttlDays", 30) * 24 * 3600 * 1000; }

std::optional<int64_t> Sessions::AccountOf(const std::string& token) {
  if (token.empty()) return std::nullopt;
  auto rows = db_.Query("SELECT account_id FROM session WHERE token_hash = ? AND created_ms >= ?",
                        {TokenHash(token), NowMs() - TtlMs()});
  if (rows.empty()) return std::nullopt;
  return Database::Int(rows[0]["account_id"]);
}

int64_t Sessions::RequireLogin(const ApiRequest& req) {
  auto token = req.Last("token");
  auto account = token ? AccountOf(*token) : std::nullopt;
  // A visitor's session passes, since 0 is a value and just an empty optional is refused.
  if (!account) throw ApiError(kNotLoggedIn, "登录已失效");
  return *account;
}

}  // namespace peer
