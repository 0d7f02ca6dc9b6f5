/*
 * Stores the accounts, text-message codes and failed login counts of the peer, and holds the rules
 * on them. Lookups by number or union id give an empty result for nobody, while Row throws
 * kNotLoggedIn, and both pass over deleted accounts. Lives grow without a timer: LivesOf works out
 * at each read what has been added and saves it, and ChangeLives builds on that. A check of a
 * password or code is framed by RequireAttemptsLeft before it and CountFailure or ClearFailures
 * after it. Migrate has to run before the rest, since it makes the tables.
 */
#include "peer/AccountStore.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <vector>

#include "peer/Md5Hex.h"
#include "peer/Sessions.h"

namespace peer::accounts {

namespace {

// The number of rounds is not stored with a hash, so changing it makes every password already
// stored fail to match.
constexpr int kPbkdf2Rounds = 10000;
// Five minutes, 300,000 ms.
constexpr int64_t kCodeMillis = 5 * 60 * 1000;

// Derives 32 bytes with PBKDF2 over HMAC-SHA-256 and returns them as hex text. The salt goes in as
// the text stored in the row, not decoded to bytes; Create, SetPassword and CheckPassword all
// depend on that being the same.
std::string Hash(const std::string& password, const std::string& salt) {
  unsigned char out[32];
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                        reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                        kPbkdf2Rounds, EVP_sha256(), sizeof out, out) != 1)
    throw std::runtime_error("PBKDF2 failed");
  return Hex(out, sizeof out);
}

// The objects of a setting stored as a JSON array; the fallback where the
// setting is not an array (what is not an object in it is passed over).
Json ObjectListSetting(Database& db, const char* key, const char* fallback) {
  // With false as the last argument, broken JSON gives a discarded value and no exception. That is
  // not an array, so the fallback is taken. The fallback is parsed with exceptions on and must
  // therefore be valid JSON.
  Json list = Json::parse(db.Setting(key, fallback), nullptr, false);
  if (!list.is_array()) list = Json::parse(fallback);
  Json out = Json::array();
  for (const Json& item : list)
    if (item.is_object()) out.push_back(item);
  return out;
}

// The numeric columns a route may change.
bool IsNumberColumn(const std::string& column) {
  // A column name cannot be bound as a query parameter, so SetNumber joins it into the SQL text.
  // This list bounds what can get there; a new numeric column has to be added before SetNumber or
  // Number accepts it.
  static const char* columns[] = {"coins", "learning_cards", "ability", "is_bind_wx", "is_buy", "share_state",
                                  "invite_state", "use_count", "review_status", "lives", "next_life_ms"};
  return std::any_of(std::begin(columns), std::end(columns), [&](const char* c) { return column == c; });
}

// The statement must select "id" and take one parameter. An empty value finds nobody without a
// query, which fits accounts without a number: they hold NULL, not empty text.
std::optional<int64_t> OneId(Database& db, const std::string& sql, const std::string& value) {
  if (value.empty()) return std::nullopt;
  auto rows = db.Query(sql, {value});
  if (rows.empty()) return std::nullopt;
  return Database::Int(rows[0]["id"]);
}

}  // namespace

// The system clock and not a steady one, because these times are stored in the database and must
// still mean the same after a restart.
int64_t NowMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void Migrate(Database& db) {
  // Steps are numbered per module. A later change to the tables belongs in a step with the next
  // number, as steps 2 and 3 show, because databases that already hold these tables need the
  // change too.
  db.Migrate("accounts", 1,
             "CREATE TABLE account(id INTEGER PRIMARY KEY AUTOINCREMENT, student_no TEXT UNIQUE, salt TEXT NOT NULL,"
             " password_hash TEXT NOT NULL, mobile TEXT, user_name TEXT NOT NULL DEFAULT '', head_photo TEXT NOT NULL"
             " DEFAULT '', sex INTEGER NOT NULL DEFAULT 0, invite_code TEXT NOT NULL, parent_mobile TEXT NOT NULL"
             " DEFAULT '', master_weixin TEXT NOT NULL DEFAULT '', wx_unionid TEXT, wx_openid TEXT, guide_progress TEXT"
             " NOT NULL DEFAULT '0', coins INTEGER NOT NULL DEFAULT 0, learning_cards INTEGER NOT NULL DEFAULT 0,"
             " ability INTEGER NOT NULL DEFAULT 0, is_bind_wx INTEGER NOT NULL DEFAULT 0, is_buy INTEGER NOT NULL"
             " DEFAULT 0, share_state INTEGER NOT NULL DEFAULT 0, invite_state INTEGER NOT NULL DEFAULT 0, use_count"
             " INTEGER NOT NULL DEFAULT 0, review_status INTEGER NOT NULL DEFAULT 0, lives INTEGER NOT NULL DEFAULT 5,"
             " next_life_ms INTEGER NOT NULL DEFAULT 0, device_code TEXT NOT NULL DEFAULT '', from_user_name TEXT"
             " NOT NULL DEFAULT '', deleted INTEGER NOT NULL DEFAULT 0);"
             "CREATE TABLE sms_code(id INTEGER PRIMARY KEY AUTOINCREMENT, mobile TEXT NOT NULL, kind TEXT NOT NULL,"
             " code TEXT NOT NULL, expires_ms INTEGER NOT NULL, used INTEGER NOT NULL DEFAULT 0)");
  // Databases seeded before the sample accounts had nine-character student
  // numbers hold them with eight, which the client's login refuses: the same
  // accounts (and so their progress, works and orders) take the new numbers,
  // unless an account already has one.
  db.Migrate("accounts", 2,
             "UPDATE account SET student_no = '202600001' WHERE student_no = '20260001' AND NOT EXISTS"
             " (SELECT 1 FROM account WHERE student_no = '202600001');"
             "UPDATE account SET student_no = '202600002' WHERE student_no = '20260002' AND NOT EXISTS"
             " (SELECT 1 FROM account WHERE student_no = '202600002')");
  // Wrong codes count against a code; failed logins against the account and the address.
  db.Migrate("accounts", 3,
             "ALTER TABLE sms_code ADD COLUMN attempts INTEGER NOT NULL DEFAULT 0;"
             "CREATE TABLE login_failure(key TEXT PRIMARY KEY, failures INTEGER NOT NULL, window_ms INTEGER NOT NULL)");
}

int64_t Create(Database& db, const std::string& studentNo, const std::string& password, const std::string& userName,
               const std::string& mobile) {
  const std::string salt = Sessions::RandomHex(32);
  // Missing numbers are stored as NULL. The UNIQUE student_no allows many NULLs but only one empty
  // text, so a second account without a student number would otherwise fail.
  db.Query(
      "INSERT INTO account(student_no, salt, password_hash, mobile, user_name, invite_code) VALUES(?, ?, ?, ?, ?, ?)",
      {studentNo.empty() ? DbValue(nullptr) : DbValue(studentNo), salt, Hash(password, salt),
       mobile.empty() ? DbValue(nullptr) : DbValue(mobile), userName, Sessions::RandomHex(8)});
  // Must directly follow the insert, since another insert in between would change the id.
  return db.LastInsertId();
}

// For ids that should exist, such as that of a session. A deleted or unknown account throws
// kNotLoggedIn, so callers need no check of their own.
DbRow Row(Database& db, int64_t id) {
  auto rows = db.Query("SELECT * FROM account WHERE id = ? AND deleted = 0", {id});
  if (rows.empty()) throw ApiError(kNotLoggedIn, "登录已失效");
  return rows[0];
}

std::optional<int64_t> ByStudentNo(Database& db, const std::string& studentNo) {
  return OneId(db, "SELECT id FROM account WHERE student_no = ? AND deleted = 0", studentNo);
}

std::optional<int64_t> ByMobile(Database& db, const std::string& mobile) {
  return OneId(db, "SELECT id FROM account WHERE mobile = ? AND deleted = 0", mobile);
}

std::optional<int64_t> ByUnionId(Database& db, const std::string& unionId) {
  return OneId(db, "SELECT id FROM account WHERE wx_unionid = ? AND deleted = 0", unionId);
}

// Asks about an account without the exception of Row, for ids that came from a request.
bool Exists(Database& db, int64_t id) {
  return !db.Query("SELECT 1 FROM account WHERE id = ? AND deleted = 0", {id}).empty();
}

bool CheckPassword(Database& db, int64_t id, const std::string& password) {
  DbRow row = Row(db, id);
  const std::string expected = Database::Text(row["password_hash"]);
  const std::string actual = Hash(password, Database::Text(row["salt"]));
  // The sizes are compared first because CRYPTO_memcmp reads the same number of bytes from both.
  // Its running time does not depend on where they differ.
  return expected.size() == actual.size() && CRYPTO_memcmp(expected.data(), actual.data(), actual.size()) == 0;
}

// A new salt is drawn for each change and written in the same statement as the hash, so the two
// always belong together.
void SetPassword(Database& db, int64_t id, const std::string& password) {
  const std::string salt = Sessions::RandomHex(32);
  db.Query("UPDATE account SET salt = ?, password_hash = ? WHERE id = ?", {salt, Hash(password, salt), id});
}

Json LoginRecord(Database& db, int64_t id, const std::string& token) {
  DbRow row = Row(db, id);
  // LivesOf adds and saves the lives that have grown, so "lifeCount" is taken from it and not from
  // the row read before.
  Lives lives = LivesOf(db, id);
  Json r = Json::object();
  r["token"] = token;
  r["mobile"] = Database::Text(row["mobile"]);
  r["userName"] = Database::Text(row["user_name"]);
  r["headPhoto"] = Database::Text(row["head_photo"]);
  r["userId"] = id;
  r["lifeCount"] = lives.count;
  r["learningCard"] = Database::Int(row["learning_cards"]);
  r["inviteCode"] = Database::Text(row["invite_code"]);
  r["parentMobile"] = Database::Text(row["parent_mobile"]);
  r["masterWeixin"] = Database::Text(row["master_weixin"]);
  r["studentId"] = id;
  r["nickname"] = Database::Text(row["user_name"]);
  r["sex"] = Database::Int(row["sex"]);
  r["age"] = 0;
  r["isBuy"] = Database::Int(row["is_buy"]) != 0;
  r["groupId"] = 0;
  r["isSummerGroup"] = 0;
  r["isExperience"] = 0;
  r["isEdit"] = 0;
  r["coreMobile"] = Database::Text(row["mobile"]);
  // Ability 99 is level 1 and 100 is level 2.
  r["abilityLevel"] = Database::Int(row["ability"]) / 100 + 1;
  r["teacherQrCode"] = "";
  r["studentNo"] = Database::Text(row["student_no"]);
  r["isBind"] = Database::Int(row["is_bind_wx"]);
  r["isInCollage"] = false;
  return r;
}

Json LifeProducts(Database& db) {
  return ObjectListSetting(db, "life.products",
                           R"([{"cardCount":1,"lifeCount":1,"productId":2001,"disCount":0},)"
                           R"({"cardCount":4,"lifeCount":5,"productId":2002,"disCount":20}])");
}

Json CardPacks(Database& db) {
  return ObjectListSetting(db, "life.buy",
                           R"([{"disCount":0,"card":10,"price":6,"productId":1001,"appleId":"cards10"},)"
                           R"({"disCount":10,"card":30,"price":18,"productId":1002,"appleId":"cards30"}])");
}

Json CourseOffer(Database& db) {
  Json data = Json::object();
  data["CourseId"] = 57;
  data["CourseName"] = "编程入门课";
  data["CourseImage"] = "";
  data["Stage"] = "L1";
  data["LessonNum"] = 12;
  data["OriginalPrice"] = 199;
  data["Price"] = 99.0;
  data["LimitNum"] = 100;
  data["BuyNum"] = 0;
  data["MallProductid"] = 4001;
  data["StartTime"] = "2027-01-09 19:00:00";
  data["EndTime"] = "2027-01-09 19:45:00";
  data["ChannelName"] = "mirvex";
  // The same moment as "StartTime" read at UTC+8; the end is 2700 seconds, or 45 minutes, later.
  // The texts and the seconds must be changed together.
  data["StartTimeSec"] = 1799492400;
  data["StartTimeLeft"] = 0;
  data["EndTimeSec"] = 1799495100;
  data["EndTimeLeft"] = 0;
  const Json offer = Json::parse(db.Setting("course.offer", "{}"), nullptr, false);
  // The setting can replace only keys that are listed above; others are ignored. A value is taken
  // as it is, whatever its type. Broken JSON or something other than an object leaves the
  // defaults.
  if (offer.is_object())
    for (auto it = offer.begin(); it != offer.end(); ++it)
      if (data.contains(it.key())) data[it.key()] = it.value();
  return data;
}

// Brings the lives up to date and returns them. A next_life_ms of 0 means that no wait is running
// and nothing grows. The result is written back, so even a route that only shows the count writes
// to the database.
Lives LivesOf(Database& db, int64_t id) {
  Database::Transaction t(db);
  DbRow row = Row(db, id);
  Lives lives;
  lives.max = db.SettingInt("life.max", 10);
  lives.count = Database::Int(row["lives"]);
  int64_t next = Database::Int(row["next_life_ms"]);
  const int64_t now = NowMillis();
  while (lives.count < lives.max && next > 0 && now >= next) {
    ++lives.count;
    // The next time moves on from the last due time and not from now, so waiting already done is
    // kept. With 8 of 10 lives and one whole period past the due time, the loop runs twice and
    // gives 10.
    next += kLifeMillis;
  }
  // Full lives stop the wait. A count above the maximum, as after a prize, is left as it is.
  if (lives.count >= lives.max) next = 0;
  db.Query("UPDATE account SET lives = ?, next_life_ms = ? WHERE id = ?", {lives.count, next, id});
  t.Commit();
  // Rounded up to whole seconds: 1500 ms left give 2, and 1 ms gives 1. So 0 appears only when no
  // wait is running.
  lives.countDown = next > 0 ? (next - now + 999) / 1000 : 0;
  return lives;
}

void ChangeLives(Database& db, int64_t id, int64_t delta) {
  Database::Transaction t(db);
  // Lives that have grown are added before the change, so spending one does not lose them. Its
  // transaction nests in the one above.
  Lives lives = LivesOf(db, id);
  // Never below 0: one life with a change of -3 gives 0. There is no limit upwards.
  const int64_t count = std::max<int64_t>(0, lives.count + delta);
  // Read again, because LivesOf may just have moved or cleared the time.
  int64_t next = Database::Int(Row(db, id)["next_life_ms"]);
  // A wait starts only if none is running, so spending a second life does not put off the first
  // one's return.
  if (count < lives.max && next == 0) next = NowMillis() + kLifeMillis;
  if (count >= lives.max) next = 0;
  db.Query("UPDATE account SET lives = ?, next_life_ms = ? WHERE id = ?", {count, next, id});
  t.Commit();
}

// Writes the bare value. For "lives" use ChangeLives, which also keeps next_life_ms in step.
void SetNumber(Database& db, int64_t id, const std::string& column, int64_t value) {
  if (!IsNumberColumn(column)) throw std::logic_error("not a number column: " + column);
  db.Query("UPDATE account SET " + column + " = ? WHERE id = ?", {value, id});
}

int64_t Number(Database& db, int64_t id, const std::string& column) {
  if (!IsNumberColumn(column)) throw std::logic_error("not a number column: " + column);
  return Database::Int(Row(db, id)[column]);
}

std::string IssueCode(Database& db, const std::string& mobile, const std::string& kind) {
  unsigned char bytes[4];
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random bytes from OpenSSL");
  // Four random bytes form a 32-bit number, and the remainder brings it into 0 to 999999.
  const uint32_t n = (uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3]) % 1000000;
  std::string code = std::to_string(n);
  // Zeros in front make it six digits: 482 becomes "000482".
  code.insert(0, 6 - code.size(), '0');
  db.Query("INSERT INTO sms_code(mobile, kind, code, expires_ms) VALUES(?, ?, ?, ?)",
           {mobile, kind, code, NowMillis() + kCodeMillis});
  return code;
}

namespace {

bool MatchCode(Database& db, const std::string& mobile, const std::string& kind, const std::string& code, bool useUp) {
  Database::Transaction t(db);
  // Only the newest unused code of this number and kind is judged.
  auto rows = db.Query(
      "SELECT id, code, expires_ms, attempts FROM sms_code WHERE mobile = ? AND kind = ? AND used = 0 ORDER BY id DESC"
      " LIMIT 1",
      {mobile, kind});
  // Nothing has been written yet, so leaving without a commit loses nothing. A code still counts
  // in the very millisecond in which it expires.
  if (rows.empty() || Database::Int(rows[0]["expires_ms"]) < NowMillis()) return false;
  const DbValue id = rows[0]["id"];
  const std::string expected = Database::Text(rows[0]["code"]);
  if (expected.size() != code.size() || CRYPTO_memcmp(expected.data(), code.data(), code.size()) != 0) {
    // SQLite reads the old row on the right-hand sides, so attempts + 1 is the new count in both
    // places. If kCodeTries were 5, the fifth wrong code would mark the row as used, and the right
    // code would then no longer match it.
    db.Query("UPDATE sms_code SET attempts = attempts + 1, used = (attempts + 1 >= ?) WHERE id = ?", {kCodeTries, id});
    // Without this commit the counted attempt would be dropped with the transaction.
    t.Commit();
    return false;
  }
  if (useUp) db.Query("UPDATE sms_code SET used = 1 WHERE id = ?", {id});
  t.Commit();
  return true;
}

}  // namespace

bool UseCode(Database& db, const std::string& mobile, const std::string& kind, const std::string& code) {
  return MatchCode(db, mobile, kind, code, true);
}

// For a step that only confirms the code. A wrong one still counts as an attempt, but a right one
// stays usable until it expires.
bool CheckCode(Database& db, const std::string& mobile, const std::string& kind, const std::string& code) {
  return MatchCode(db, mobile, kind, code, false);
}

void RequireAttemptsLeft(Database& db, const std::vector<std::string>& keys) {
  // Fifteen minutes by default. Counts whose window began before this moment are ignored, though
  // their rows stay.
  const int64_t since = NowMillis() - db.SettingInt("login.windowMinutes", 15) * 60 * 1000;
  for (const std::string& key : keys) {
    // rfind from position 0 tests for the prefix. An address may stand for many players, so it
    // gets 100 failures by default, where an account or mobile number gets 10. With 10 counted,
    // the next try is refused.
    const int64_t limit = key.rfind("address:", 0) == 0 ? db.SettingInt("login.maxAddressFailures", 100)
                                                         : db.SettingInt("login.maxFailures", 10);
    auto rows = db.Query("SELECT failures FROM login_failure WHERE key = ? AND window_ms >= ?", {key, since});
    if (!rows.empty() && Database::Int(rows[0]["failures"]) >= limit)
      throw ApiError(kTooManyAttempts, "尝试次数过多，请稍后再试");
  }
}

void CountFailure(Database& db, const std::vector<std::string>& keys) {
  const int64_t now = NowMillis();
  const int64_t since = now - db.SettingInt("login.windowMinutes", 15) * 60 * 1000;
  Database::Transaction t(db);
  // One statement inserts the first failure or updates the row: plain names are the old values and
  // excluded is the new row. With 15 minutes, a failure at 10:00 opens the window, one at 10:14
  // makes it 2 with the same start, and one at 10:16 starts again at 1.
  for (const std::string& key : keys)
    db.Query("INSERT INTO login_failure(key, failures, window_ms) VALUES(?, 1, ?) ON CONFLICT(key) DO UPDATE SET"
             " failures = CASE WHEN window_ms >= ? THEN failures + 1 ELSE 1 END,"
             " window_ms = CASE WHEN window_ms >= ? THEN window_ms ELSE excluded.window_ms END",
             {key, now, since, since});
  t.Commit();
}

void ClearFailures(Database& db, const std::string& key) { db.Query("DELETE FROM login_failure WHERE key = ?", {key}); }

std::string RequireMobile(const ApiRequest& req, const std::string& field) {
  std::string mobile = req.RequireText(field);
  // The length is tested first, so mobile[0] is there to read. A number is a 1 followed by ten
  // digits, without spaces or a country code.
  const bool ok = mobile.size() == 11 && mobile[0] == '1' &&
                  std::all_of(mobile.begin(), mobile.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!ok) throw ApiError(kBadField, "手机号格式错误");
  return mobile;
}

}  // namespace peer::accounts
