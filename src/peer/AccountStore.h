#pragma once
// The accounts of the peer, shared by the account, adventure and reward
// routes: the "account" table (login names, password hash and salt, profile,
// the player's numbers, lives), password hashing (PBKDF2-HMAC-SHA256 with a
// random salt per account), text-message codes (6 random digits, valid 5
// minutes) and the lives that come back one an hour.
//
// Every function takes the database; callers hold a transaction when they write.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "peer/Api.h"
#include "peer/Database.h"

namespace peer::accounts {

inline constexpr int64_t kLifeMillis = 3600 * 1000;

void Migrate(Database& db);
// A new account; returns its id.
int64_t Create(Database& db, const std::string& studentNo, const std::string& password, const std::string& userName,
               const std::string& mobile);
// The account's row; throws ApiError 10001 when it does not exist (deleted).
DbRow Row(Database& db, int64_t id);
std::optional<int64_t> ByStudentNo(Database& db, const std::string& studentNo);
std::optional<int64_t> ByMobile(Database& db, const std::string& mobile);
std::optional<int64_t> ByUnionId(Database& db, const std::string& unionId);
// Whether an account of that id exists (and is not deleted).
bool Exists(Database& db, int64_t id);
// Reads the salt and hash under the database's lock, hashes without it.
bool CheckPassword(Database& db, int64_t id, const std::string& password);
// A fresh salt and the new password's hash.
void SetPassword(Database& db, int64_t id, const std::string& password);

// The account and game record of the logins (the keys of WeixinLoginData), with its token.
Json LoginRecord(Database& db, int64_t id, const std::string& token);

// Lives after the ones that came back meanwhile; countdown seconds to the next one (0 at the ceiling).
struct Lives {
  int64_t count = 0;
  int64_t countDown = 0;
  int64_t max = 10;
};
Lives LivesOf(Database& db, int64_t id);
// Adds (or with a negative delta takes) lives; a life taken below the
// ceiling starts its hour when none is running.
void ChangeLives(Database& db, int64_t id, int64_t delta);
void SetNumber(Database& db, int64_t id, const std::string& column, int64_t value);
// The offers of lives for learning cards: the setting "life.products", a JSON
// array of {"cardCount", "lifeCount", "productId", "disCount"}; the two
// offers 2001 (1 card, 1 life) and 2002 (4 cards, 5 lives) without it.
Json LifeProducts(Database& db);
// The learning-card packs for money (the life answer's "buy", what the store
// purchase bills): the setting "life.buy", a JSON array of {"disCount",
// "card", "price", "productId", "appleId"}; the packs 1001 (10 cards for 6)
// and 1002 (30 cards for 18) without it.
Json CardPacks(Database& db);
// The course on sale (the course purchase answer's "data"): a default offer
// whose members the setting "course.offer" (a JSON object) replaces. Its
// "MallProductid" is billed by the store purchase and marks the account bought.
Json CourseOffer(Database& db);
int64_t Number(Database& db, int64_t id, const std::string& column);

// Text-message codes of one kind ("login", "bind", "register", "forget").
std::string IssueCode(Database& db, const std::string& mobile, const std::string& kind);
// True when the code is the newest unexpired one of that mobile and kind; it
// is used up. A wrong code counts against the newest one, which is used up
// after kCodeTries wrong ones. Takes its own transaction.
inline constexpr int64_t kCodeTries = 5;
bool UseCode(Database& db, const std::string& mobile, const std::string& kind, const std::string& code);
// The same check, leaving a right code unused (a step before the one that uses it).
bool CheckCode(Database& db, const std::string& mobile, const std::string& kind, const std::string& code);

// Failed logins (wrong passwords or codes), counted per key ("account:<id>",
// "mobile:<number>", "address:<ip>") within a window of the setting
// "login.windowMinutes" (15): a key with the setting "login.maxFailures" (10)
// failures, or an address with "login.maxAddressFailures" (100), is refused
// 20010 "尝试次数过多，请稍后再试" until its window has passed. Each call takes
// its own transaction.
inline constexpr int kTooManyAttempts = 20010;
void RequireAttemptsLeft(Database& db, const std::vector<std::string>& keys);
void CountFailure(Database& db, const std::vector<std::string>& keys);
void ClearFailures(Database& db, const std::string& key);
// Requires a mobile number of 11 digits beginning with 1; 40002 otherwise.
std::string RequireMobile(const ApiRequest& req, const std::string& field);

int64_t NowMillis();

}  // namespace peer::accounts
