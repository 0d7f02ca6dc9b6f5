// The account routes: the logins (student number and password, token, WeChat
// with the test access token, mobile number with a text-message code, the
// older account service's password login), registration and password reset,
// the account and game record, the open-app numbers, profile, binding, the
// agreement texts, the push device, the course token, logout and deletion.
//
// Seed: "accounts": [{"studentNo", "password", "userName", "mobile", "coins",
// "learningCards", "lives", "inviteCode"?}] (a random invite code without
// one). The WeChat access token the logins accept is the setting
// "wechat.accessToken".

#include "peer/AccountStore.h"
#include "peer/Module.h"

namespace peer {

namespace {

using namespace accounts;

// The text with every "{root}" replaced by the peer's root.
std::string WithRoot(std::string text, const std::string& root) {
  // The search goes on behind the inserted root, not at its start, so a root that itself held
  // "{root}" would not be expanded again and the loop ends. With root "R1", "{root}/a{root}" first
  // becomes "R1/a{root}" and the next search starts at index 2.
  for (size_t at = text.find("{root}"); at != std::string::npos; at = text.find("{root}", at + root.size()))
    text.replace(at, 6, root);
  return text;
}

// The login answer with the keys of LoginRecord at its top level. Some routes send the same record
// under "data" instead, through DataAnswer; the two shapes are not interchangeable for a client.
Json WholeAccountAnswer(Database& db, int64_t id, const std::string& token) {
  Json keys = LoginRecord(db, id, token);
  return Answer(keys);
}

Json DataAnswer(const Json& data) {
  Json keys = Json::object();
  keys["data"] = data;
  return Answer(keys);
}

// An empty token is refused before it is compared, so a setting stored as empty text does not let
// an empty token pass. Without the setting the built-in test token is the one accepted.
void RequireWeChatToken(Database& db, const std::string& accessToken) {
  if (accessToken.empty() || accessToken != db.Setting("wechat.accessToken", "test-wechat-access-token"))
    throw ApiError(20001, "微信授权失败");
}

// The account of a WeChat authorisation: found by union id, else made.
int64_t WeChatAccount(Database& db, const std::string& unionId, const std::string& openId) {
  if (auto id = ByUnionId(db, unionId)) return *id;
  // No student number, no mobile number, and a random password that is returned to nobody: until a
  // number is bound, the account is reached through its WeChat ids alone.
  int64_t id = Create(db, "", Sessions::RandomHex(16), "微信用户", "");
  // The ids are written in a second statement after Create, so the callers hold a transaction
  // around this function. Otherwise a failure between the two would leave an account that
  // ByUnionId cannot find.
  db.Query("UPDATE account SET wx_unionid = ?, wx_openid = ?, is_bind_wx = 1 WHERE id = ?", {unionId, openId, id});
  return id;
}

// Builds a profile from the account row and the sums over its passed levels. The flag self only
// sets "isSelf"; second adds the keys that the coding profile route sends on top. Row throws
// kNotLoggedIn for a missing account, so a caller asking about someone else checks Exists first.
Json ProfileKeys(Database& db, int64_t id, bool self, bool second) {
  DbRow row = Row(db, id);
  // An aggregate without GROUP BY gives one row even when no level matches, so through[0] can be
  // read without a check. SUM over no rows is NULL, which COALESCE turns into 0. Only levels with
  // at least one star count.
  auto through = db.Query(
      "SELECT COUNT(*) AS n, COALESCE(SUM(star), 0) AS stars, COALESCE(SUM(best_rows), 0) AS rows,"
      " COALESCE(SUM(spend_time), 0) AS t FROM level_progress WHERE account_id = ? AND star > 0",
      {id});
  const int64_t count = Database::Int(through[0]["n"]);
  const int64_t stars = Database::Int(through[0]["stars"]);
  const int64_t ability = Database::Int(row["ability"]);
  Json k = Json::object();
  // A level spans 100 points, and integer division finds it: ability 250 gives level 3 with the
  // next one at 300. Ability 200 also gives level 3, because a full hundred already belongs to the
  // next level.
  k["abilityLevel"] = ability / 100 + 1;
  k["abilityName"] = "编程新手";
  k["avgLosetimes"] = 0.0;
  // The average is 0 without a passed level, which also avoids dividing by zero. Seven stars over
  // three levels give about 2.33; without the casts it would be 2.
  k["avgStar"] = count ? static_cast<double>(stars) / static_cast<double>(count) : 0.0;
  k["avgTimes"] = 0;
  k["isSelf"] = self ? 1 : 0;
  k["maxThroughTimes"] = 0;
  k["nextAbilityValue"] = (ability / 100 + 1) * 100;
  k["throughCount"] = count;
  k["throughTimes"] = count;
  k["totalCodeRows"] = Database::Int(through[0]["rows"]);
  k["totalCodeTime"] = Database::Int(through[0]["t"]) * 1000;
  k["totalStars"] = stars;
  k["sex"] = Database::Int(row["sex"]);
  k["abilityValue"] = ability;
  k["modifyInfoCoins"] = 0;
  // The query reads passed levels only, so the rate is 100 as soon as there is one and 0 before
  // that, with nothing between.
  k["passRate"] = count ? 100.0 : 0.0;
  if (second) {
    k["bindImage"] = "";
    k["createAbilityLevel"] = 1;
    k["createUpgradeProgress"] = 0.0;
    k["isBuyBind"] = Database::Int(row["is_bind_wx"]);
    k["totalPraiseCount"] = 0;
    k["workCount"] = 0;
    k["isPurchase"] = Database::Int(row["is_buy"]);
  }
  return Answer(k);
}

// Kept apart from kNotLoggedIn, which Row would throw for an unknown id and which speaks of the
// player's own session.
constexpr int kNoSuchStudent = 20011;

// The route's body under one transaction (for the routes that take their own).
template <typename F>
Json Locked(Database& db, F&& body) {
  // Commit is reached only when body returns. An exception from body passes it by, so what body
  // wrote is not kept.
  Database::Transaction t(db);
  Json answer = body();
  t.Commit();
  return answer;
}

// RequireAttemptsLeft knows an address by this "address:" prefix and gives it the higher limit, so
// the text must be the same in both places.
std::string AddressKey(const ApiRequest& req) { return "address:" + req.remoteAddress; }

// The account whose password this is, counting a wrong one against the
// account and the address (and refusing once either has too many).
std::optional<int64_t> PasswordAccount(Database& db, const ApiRequest& req, std::optional<int64_t> id,
                                       const std::string& password) {
  std::vector<std::string> keys = {AddressKey(req)};
  // The account's key is added last because the success path clears keys.back(). For an unknown
  // account the list holds the address alone, and a failure counts against that only.
  if (id) keys.push_back("account:" + std::to_string(*id));
  // This comes before the password is looked at, so once the limit is reached even the right
  // password is refused until the window has passed.
  RequireAttemptsLeft(db, keys);
  if (id && CheckPassword(db, *id, password)) {
    // Only the account's own count is cleared. The address keeps its count, so a good login on one
    // account does not wipe out the failures the same address ran up on others.
    ClearFailures(db, keys.back());
    return id;
  }
  // An unknown account and a wrong password both end here with the same empty result, so the
  // caller gives one error for both.
  CountFailure(db, keys);
  return std::nullopt;
}

// A text-message code checked as PasswordAccount checks a password.
bool CodeMatches(Database& db, const ApiRequest& req, const std::string& mobile, const std::string& kind,
                 const std::string& code, bool useUp) {
  // The mobile key does not name the kind of code, so wrong codes for login, binding, registration
  // and password reset add up in one count for a number.
  const std::vector<std::string> keys = {AddressKey(req), "mobile:" + mobile};
  RequireAttemptsLeft(db, keys);
  // With useUp the code is spent by a match. Without it the code stays valid, for flows that check
  // it in one request and use it in a later one.
  if (useUp ? UseCode(db, mobile, kind, code) : CheckCode(db, mobile, kind, code)) {
    ClearFailures(db, keys.back());
    return true;
  }
  CountFailure(db, keys);
  return false;
}

// Plugs the accounts into the peer: Migrate makes the tables, Seed fills them, and AddRoutes
// registers the handlers. The class has no fields of its own; the handlers work on the database
// and sessions of the context.
class AccountModule final : public PeerModule {
 public:
  std::string name() const override { return "accounts"; }

  // The qualified name is needed: a plain Migrate would find this member function and not the one
  // in the namespace accounts.
  void Migrate(Database& db) override { accounts::Migrate(db); }

  void Seed(Database& db, const Json& seed) override {
    if (!seed.contains("accounts") || !seed["accounts"].is_array()) return;
    for (const Json& a : seed["accounts"]) {
      // A missing text becomes empty here, and Create stores an empty student number or mobile
      // number as NULL. Create also draws a random invite code, which the last update below
      // replaces when the seed names one.
      int64_t id = Create(db, a.value("studentNo", ""), a.value("password", ""), a.value("userName", ""),
                          a.value("mobile", ""));
      // Create does not take these numbers, so they follow in an update. The int64_t defaults make
      // value() read 64-bit numbers. An entry without "lives" gets 5, the same as the column's
      // default.
      db.Query("UPDATE account SET coins = ?, learning_cards = ?, lives = ? WHERE id = ?",
               {a.value("coins", int64_t{0}), a.value("learningCards", int64_t{0}), a.value("lives", int64_t{5}), id});
      if (a.contains("inviteCode") && a["inviteCode"].is_string())
        db.Query("UPDATE account SET invite_code = ? WHERE id = ?", {a["inviteCode"].get<std::string>(), id});
    }
  }

  // The handlers run after this method has returned. They may hold references to what ctx refers
  // to, which must outlive the router, but local helpers such as mobileAccount have to be captured
  // by value.
  void AddRoutes(ApiRouter& router, PeerContext& ctx) override {
    Database& db = ctx.db;
    Sessions& sessions = ctx.sessions;

    // ---- logins ----
    router.AddUnlocked("/api/user/studentNoLogin", [&](ApiRequest& req) {
      const std::string studentNo = req.RequireText("studentNo");
      const std::string password = req.RequireText("password");
      // ByStudentNo may find nobody; the empty id is handed on so that PasswordAccount still
      // counts the try against the address. This runs outside the transaction below, so the
      // counted failure is not undone by the throw that follows it.
      auto id = PasswordAccount(db, req, ByStudentNo(db, studentNo), password);
      if (!id) throw ApiError(20002, "学号或密码错误");
      // The session is issued first, as the argument, and then the record is read with it, both in
      // one transaction.
      return Locked(db, [&] { return WholeAccountAnswer(db, *id, sessions.Issue(*id)); });
    });
    router.Add("/api/user/tokenLogin", [&](ApiRequest& req) {
      auto id = sessions.AccountOf(req.RequireText("token"));
      // Id 0 is a visitor's session. It is a valid token but belongs to no account, so there is
      // nothing to log in to.
      if (!id || *id == 0) throw ApiError(kNotLoggedIn, "登录已失效");
      return WholeAccountAnswer(db, *id, sessions.Issue(*id));
    });
    router.Add("/api/user/weixinLogin", [&](ApiRequest& req) {
      RequireWeChatToken(db, req.RequireText("access_token"));
      const std::string openId = req.RequireText("openid");
      const std::string unionId = req.RequireText("unionid");
      Database::Transaction t(db);
      int64_t id = WeChatAccount(db, unionId, openId);
      // With the setting "wechat.requireMobile" 1 an account without a mobile
      // number is asked to bind one first.
      if (db.Setting("wechat.requireMobile", "0") == "1" && Database::Text(Row(db, id)["mobile"]).empty()) {
        // The commit must come before the throw: WeChatAccount may just have made the account, and
        // without the commit it would be dropped and made anew at the next try.
        t.Commit();
        throw ApiError(30002, "请绑定手机号");
      }
      Json answer = WholeAccountAnswer(db, id, sessions.Issue(id));
      t.Commit();
      return answer;
    });
    router.Add("/api/user/sendMobileCode", [&](ApiRequest& req) {
      const std::string mobile = RequireMobile(req, "mobile");
      const int64_t smsType = req.RequireInt("smsType");
      if (smsType != 1 && smsType != 2) throw ApiError(kBadField, "参数类型错误 smsType");
      // The kind ties a code to its route: type 1 makes a "login" code, taken by checkLoginCode,
      // and type 2 a "bind" code, taken by checkBindCode. MatchCode filters by kind, so one does
      // not work for the other.
      IssueCode(db, mobile, smsType == 1 ? "login" : "bind");
      return Answer();
    });
    router.Add("/api3/sms/getVerificationCode", [&](ApiRequest& req) {
      // Codes of the kind "mobile" are the ones loginByMobile takes. The answer does not carry the
      // code.
      IssueCode(db, RequireMobile(req, "phoneNum"), "mobile");
      return Answer(Json{{"nouse", 0}});
    });
    // Finds the account of a number or makes one, so the first login by code also registers. The
    // new account's password is random; the owner can set one through the forget routes. Callers
    // first check the code and then hold a transaction. Being a local object, it is captured by
    // value in the routes below.
    auto mobileAccount = [&](const std::string& mobile) {
      if (auto id = ByMobile(db, mobile)) return *id;
      return Create(db, "", Sessions::RandomHex(16), "", mobile);
    };
    router.AddUnlocked("/api/user/checkLoginCode", [&, mobileAccount](ApiRequest& req) {
      const std::string mobile = RequireMobile(req, "mobile");
      // The last argument uses up the code, so sending the same request twice fails the second
      // time. The check stands before the transaction, so a counted wrong code is kept although
      // the route then throws.
      if (!CodeMatches(db, req, mobile, "login", req.RequireText("code"), true)) throw ApiError(20003, "验证码错误");
      Database::Transaction t(db);
      int64_t id = mobileAccount(mobile);
      Json answer = WholeAccountAnswer(db, id, sessions.Issue(id));
      t.Commit();
      return answer;
    });
    router.AddUnlocked("/api/user/checkBindCode", [&, mobileAccount](ApiRequest& req) {
      const std::string mobile = RequireMobile(req, "mobile");
      const std::string code = req.RequireText("code");
      // The token and both ids are checked before CodeMatches, because a match spends the code. A
      // request that lacks a field or has a wrong token leaves the code usable.
      RequireWeChatToken(db, req.RequireText("access_token"));
      const std::string openId = req.RequireText("openid");
      const std::string unionId = req.RequireText("unionid");
      if (!CodeMatches(db, req, mobile, "bind", code, true)) throw ApiError(20003, "验证码错误");
      Database::Transaction t(db);
      int64_t id = mobileAccount(mobile);
      db.Query("UPDATE account SET wx_unionid = ?, wx_openid = ?, is_bind_wx = 1 WHERE id = ?", {unionId, openId, id});
      Json answer = WholeAccountAnswer(db, id, sessions.Issue(id));
      t.Commit();
      return answer;
    });
    // Logs in with WeChat and makes the account if needed, like weixinLogin, but does not look at
    // "wechat.requireMobile". It unbinds nothing.
    router.Add("/api/user/unWeixinBind", [&](ApiRequest& req) {
      RequireWeChatToken(db, req.RequireText("access_token"));
      const std::string openId = req.RequireText("openid");
      const std::string unionId = req.RequireText("unionid");
      Database::Transaction t(db);
      int64_t id = WeChatAccount(db, unionId, openId);
      Json answer = WholeAccountAnswer(db, id, sessions.Issue(id));
      t.Commit();
      return answer;
    });
    router.AddUnlocked("/api3/student/loginByMobile", [&, mobileAccount](ApiRequest& req) {
      const std::string mobile = RequireMobile(req, "mobile");
      if (!CodeMatches(db, req, mobile, "mobile", req.RequireText("checkCode"), true)) throw ApiError(20003, "验证码错误");
      Database::Transaction t(db);
      int64_t id = mobileAccount(mobile);
      // The same login as checkLoginCode, but with the record under "data" and with codes of the
      // kind "mobile".
      Json answer = DataAnswer(LoginRecord(db, id, sessions.Issue(id)));
      t.Commit();
      return answer;
    });
    router.Add("/api3/student/bindMobileToWx", [&](ApiRequest& req) {
      auto wx = sessions.AccountOf(req.RequireText("wxToken"));
      auto mobile = sessions.AccountOf(req.RequireText("mobileToken"));
      Json status = Json::object();
      // A missing session or a visitor's (id 0) is no error here: the answer is a normal one with
      // bindStatus 2 and an empty token.
      if (!wx || !mobile || *wx == 0 || *mobile == 0) {
        status["bindStatus"] = 2;
        status["token"] = "";
        return DataAnswer(status);
      }
      Database::Transaction t(db);
      // The WeChat ids must be read before the next statement clears them. They then move to the
      // mobile account, so ByUnionId finds that one from now on. If both tokens belong to the same
      // account, the saved row puts its ids back.
      DbRow wxRow = Row(db, *wx);
      db.Query("UPDATE account SET wx_unionid = NULL, wx_openid = NULL WHERE id = ?", {*wx});
      db.Query("UPDATE account SET wx_unionid = ?, wx_openid = ?, is_bind_wx = 1 WHERE id = ?",
               {wxRow["wx_unionid"], wxRow["wx_openid"], *mobile});
      DbRow row = Row(db, *mobile);
      status["bindStatus"] = 1;
      status["token"] = sessions.Issue(*mobile);
      status["wxUserInfo"] = Json{{"studentId", *mobile},
                                  {"mobile", Database::Text(row["mobile"])},
                                  {"learningCard", Database::Int(row["learning_cards"])},
                                  {"coin", Database::Int(row["coins"])},
                                  {"throughCount", 0},
                                  {"freeWorkCount", 0},
                                  {"homeworkCount", 0}};
      t.Commit();
      return DataAnswer(status);
    });
    router.Add("/api3/student/getLoginTicket", [&](ApiRequest&) {
      const std::string ticket = Sessions::RandomHex(32);
      // The empty text registers the ticket as known but not yet scanned. Until the setting holds
      // a token, subscribeLogin answers with an empty one.
      db.SetSetting("ticket." + ticket, "");
      return DataAnswer(Json{{"ticket", ticket}});
    });
    router.Add("/api3/student/subscribeLogin", [&](ApiRequest& req) {
      // A ticket is answered with a token once a test has "scanned" it
      // (the setting "ticket.<ticket>" holds a session token).
      auto token = db.Setting("ticket." + req.RequireText("ticket"));
      // Only a ticket without any setting is refused; one still waiting for its scan passes this
      // check.
      if (!token) throw ApiError(20004, "二维码已失效");
      return DataAnswer(Json{{"token", *token}});
    });
    auto ownTokenRecord = [&](ApiRequest& req) {
      // The request's own "token" (the first one); the stored login's comes last.
      const std::string token = req.RequireText("token");
      // Unlike tokenLogin this issues no new session: the record carries the same token that was
      // sent.
      auto id = sessions.AccountOf(token);
      if (!id || *id == 0) throw ApiError(kNotLoggedIn, "登录已失效");
      return DataAnswer(LoginRecord(db, *id, token));
    };
    router.Add("/api3/student/getStudentAndGameInfo", ownTokenRecord);
    router.Add("/api3/student/getStudentInfo", ownTokenRecord);

    // ---- the older account service ----
    router.AddUnlocked("/api/velnor/student/login", [&](ApiRequest& req) {
      const std::string name = req.RequireText("loginName");
      auto id = ByStudentNo(db, name);
      // The login name is tried as a student number first and as a mobile number second, so a
      // student number wins if both would match. If neither matches, the empty id goes on to
      // PasswordAccount, which counts the failure against the address.
      if (!id) id = ByMobile(db, name);
      id = PasswordAccount(db, req, id, req.RequireText("password"));
      if (!id) throw ApiError(20002, "账号或密码错误");
      DbRow row = Row(db, *id);
      // "loginName" repeats what was typed, whichever of the two it was. "sex" is text in this
      // answer, while LoginRecord and ProfileKeys send it as a number.
      Json user = {{"studentID", *id},
                   {"gradeId", 0},
                   {"userID", *id},
                   {"userName", Database::Text(row["user_name"])},
                   {"loginName", name},
                   {"birthday", ""},
                   {"schoolID", 0},
                   {"school", ""},
                   {"sex", std::to_string(Database::Int(row["sex"]))},
                   {"integral", 0},
                   {"isSound", "1"},
                   {"headPhoto", Database::Text(row["head_photo"])},
                   {"addTime", ""},
                   {"token", sessions.Issue(*id)}};
      return DataAnswer(user);
    });
    router.Add("/api/velnor/student/register-mobile-exists", [&](ApiRequest& req) {
      // A plain answer means the number is free; a registered one is reported as an error.
      if (ByMobile(db, RequireMobile(req, "mobile"))) throw ApiError(20005, "手机号已注册");
      return Answer();
    });
    router.Add("/api/velnor/student/register-verify-code", [&](ApiRequest& req) {
      const std::string mobile = RequireMobile(req, "mobile");
      // The field has to be there, but its value is not used.
      req.RequireText("sendCnt");
      // The older service returns the code itself (its design).
      return DataAnswer(Json{{"mobileCode", IssueCode(db, mobile, "register")}});
    });
    router.AddUnlocked("/api/velnor/student/register-check-verify-code", [&](ApiRequest& req) {
      const std::string mobile = RequireMobile(req, "mobile");
      // The false leaves the code unspent, because register-create asks for it again and uses it
      // up there.
      if (!CodeMatches(db, req, mobile, "register", req.RequireText("passwordCode"), false))
        throw ApiError(20003, "验证码错误");
      return Answer();
    });
    router.AddUnlocked("/api/velnor/student/register-create", [&](ApiRequest& req) {
      const std::string mobile = RequireMobile(req, "mobile");
      const std::string username = req.RequireText("username");
      const std::string password = req.RequireText("password");
      // The length is checked before the code, so a password that is too short does not cost the
      // user the code. The size is in bytes, so a character outside ASCII counts as more than one.
      if (password.size() < 6) throw ApiError(kBadField, "密码至少6位");
      if (!CodeMatches(db, req, mobile, "register", req.RequireText("code"), true)) throw ApiError(20003, "验证码错误");
      // The table has no unique rule on mobile, so the database itself would accept a second
      // account with the number; this check turns it away.
      if (ByMobile(db, mobile)) throw ApiError(20005, "手机号已注册");
      Database::Transaction t(db);
      int64_t id = Create(db, "", password, username, mobile);
      Json user = {{"studentID", id}, {"userID", id}, {"userName", username}, {"loginName", mobile},
                   {"token", sessions.Issue(id)}};
      t.Commit();
      return DataAnswer(user);
    });
    router.Add("/api/velnor/student/forget-verify-code", [&](ApiRequest& req) {
      const std::string mobile = RequireMobile(req, "mobile");
      req.RequireText("sendCnt");
      // An unregistered number is turned away before a code is made, so no code of the kind
      // "forget" is written for it here.
      if (!ByMobile(db, mobile)) throw ApiError(20006, "手机号未注册");
      IssueCode(db, mobile, "forget");
      return Answer();
    });
    router.AddUnlocked("/api/velnor/student/forget-check-verify-code", [&](ApiRequest& req) {
      const std::string mobile = RequireMobile(req, "mobile");
      if (!CodeMatches(db, req, mobile, "forget", req.RequireText("passwordCode"), false))
        throw ApiError(20003, "验证码错误");
      return Answer();
    });
    router.AddUnlocked("/api/velnor/student/forget-modify-password", [&](ApiRequest& req) {
      const std::string mobile = RequireMobile(req, "mobile");
      const std::string code = req.RequireText("passwordCode");
      const std::string password = req.RequireText("newPassword");
      if (password.size() < 6) throw ApiError(kBadField, "密码至少6位");
      auto id = ByMobile(db, mobile);
      // An unknown number gets the same error as a wrong code. The || stops there, so in that case
      // the code is not looked at and no failure is counted.
      if (!id || !CodeMatches(db, req, mobile, "forget", code, true)) throw ApiError(20003, "验证码错误");
      SetPassword(db, *id, password);
      return Answer();
    });
    router.Add("/api/user/addStudent", [&](ApiRequest& req) {
      int64_t id = sessions.RequireLogin(req);
      req.RequireText("mobile");
      req.RequireText("studentId");
      // A visitor passes RequireLogin with id 0. No row has that id, since the automatic ids start
      // at 1, so Row throws kNotLoggedIn. Other routes that read the row directly rely on this
      // too.
      DbRow row = Row(db, id);
      return Answer(Json{{"inviteCode", Database::Text(row["invite_code"])}, {"lifeCount", LivesOf(db, id).count}});
    });

    // ---- the session's account ----
    router.Add("/api/user/openApp", [&](ApiRequest& req) {
      int64_t id = sessions.RequireLogin(req);
      Json k = Json::object();
      // Visitors are answered before Row is called, which would throw for id 0.
      if (id == 0) {
        // A visitor (the version answer's token): the numbers of a new player with full lives.
        for (const char* key : {"learningCard", "coin", "abilityValue"}) k[key] = 0;
        k["lifeCount"] = 10;
        k["nextAbilityValue"] = 100;
        k["guideProgress"] = "";
        k["openMapLearningCardNum"] = db.SettingInt("openMapLearningCardNum", 2);
        k["applePayType"] = db.Setting("applePayType", "0");
        // Both lists are sent as JSON text inside a string, not as arrays; the branch for accounts
        // below does the same.
        k["shareImageList"] = "[]";
        k["updateFileList"] = "[]";
        return Answer(k);
      }
      DbRow row = Row(db, id);
      const int64_t ability = Database::Int(row["ability"]);
      // The count comes from LivesOf and not from the row read above, because LivesOf first adds
      // the lives that have grown since the last look and saves them.
      k["lifeCount"] = LivesOf(db, id).count;
      k["learningCard"] = Database::Int(row["learning_cards"]);
      k["coin"] = Database::Int(row["coins"]);
      k["abilityValue"] = ability;
      k["nextAbilityValue"] = (ability / 100 + 1) * 100;
      k["guideProgress"] = Database::Text(row["guide_progress"]);
      k["openMapLearningCardNum"] = db.SettingInt("openMapLearningCardNum", 2);
      k["applePayType"] = db.Setting("applePayType", "0");
      // The seed's share pictures name the peer's own files as "{root}/files/...".
      k["shareImageList"] = WithRoot(db.Setting("openApp.shareImageList", "[]"), ctx.root);
      k["updateFileList"] = db.Setting("updateFileList", "[]");
      return Answer(k);
    });
    router.Add("/api/user/share", [&](ApiRequest& req) {
      int64_t id = sessions.RequireLogin(req);
      SetNumber(db, id, "share_state", 1);
      return Answer();
    });
    router.Add("/api/user/addDevice", [&](ApiRequest& req) {
      int64_t id = sessions.RequireLogin(req);
      db.Query("UPDATE account SET device_code = ? WHERE id = ?", {req.RequireText("deviceCode"), id});
      return Answer(Json{{"useless", 0}});
    });
    router.Add("/api/course/generateToken", [&](ApiRequest& req) {
      sessions.RequireLogin(req);
      // The token holds for two hours: 2 * 3600 * 1000 is 7,200,000 ms from now. It is only handed
      // out; this route does not store it.
      return Answer(Json{{"expiredTime", NowMillis() + 2 * 3600 * 1000}, {"token", Sessions::RandomHex(32)}});
    });
    router.Add("/api/user/modifyInfo", [&](ApiRequest& req) {
      int64_t id = sessions.RequireLogin(req);
      // All five fields must be present, even if empty. They are read before the transaction
      // starts, so a request that lacks one changes nothing.
      const std::string userName = req.RequireText("userName");
      const std::string headPhoto = req.RequireText("headPhoto");
      const std::string sex = req.RequireText("sex");
      const std::string guide = req.RequireText("guideProgress");
      const std::string parentMobile = req.RequireText("parentMobile");
      Database::Transaction t(db);
      // An empty field leaves its value as it was.
      if (!userName.empty()) db.Query("UPDATE account SET user_name = ? WHERE id = ?", {userName, id});
      if (!headPhoto.empty()) db.Query("UPDATE account SET head_photo = ? WHERE id = ?", {headPhoto, id});
      if (!sex.empty()) {
        // The throw skips the commit, so a name or picture already written above is not kept when
        // the sex is wrong.
        if (sex != "0" && sex != "1" && sex != "2") throw ApiError(kBadField, "参数类型错误 sex");
        // One digit is certain here, so subtracting '0' gives the number: "2" becomes 2.
        db.Query("UPDATE account SET sex = ? WHERE id = ?", {static_cast<int64_t>(sex[0] - '0'), id});
      }
      if (!guide.empty()) db.Query("UPDATE account SET guide_progress = ? WHERE id = ?", {guide, id});
      if (!parentMobile.empty()) db.Query("UPDATE account SET parent_mobile = ? WHERE id = ?", {parentMobile, id});
      t.Commit();
      return Answer(Json{{"modifyInfoCoins", 0}});
    });
    // Makes the handler for both profile routes. The flag second is captured by value, since the
    // parameter is gone by the time a request arrives.
    auto profile = [&](bool second) {
      return [&, second](ApiRequest& req) {
        int64_t self = sessions.RequireLogin(req);
        int64_t asked = req.RequireInt("studentId");
        // Id 0 asks for the player's own profile.
        if (asked == 0) asked = self;
        // Another child's profile is never the player's own; an unknown child is
        // no expired session of the player's.
        if (asked != self && !Exists(db, asked)) throw ApiError(kNoSuchStudent, "用户不存在");
        return ProfileKeys(db, asked, asked == self, second);
      };
    };
    router.Add("/api/coding/userProfile2", profile(true));
    router.Add("/api/user/userProfile", profile(false));
    router.Add("/api/coding/getUserInfo", [&](ApiRequest& req) {
      int64_t id = sessions.RequireLogin(req);
      DbRow row = Row(db, id);
      Json data = {{"studentId", id},
                   {"studentName", Database::Text(row["user_name"])},
                   {"headPhoto", Database::Text(row["head_photo"])},
                   {"score", 0},
                   {"isPurchase", Database::Int(row["is_buy"])},
                   {"isBindWeChat", Database::Int(row["is_bind_wx"])},
                   {"designation", ""},
                   {"abilityLevel", Database::Int(row["ability"]) / 100 + 1},
                   {"workCount", 0},
                   {"totalPraiseCount", 0},
                   {"totalPraiseScore", 0},
                   {"nextLevelScore", 0},
                   {"upgradeProgress", 0.0}};
      return DataAnswer(data);
    });
    router.Add("/api3/student/isBindWx", [&](ApiRequest& req) {
      int64_t id = sessions.RequireLogin(req);
      // A true or false here, where LoginRecord sends the same column as a number in "isBind".
      return DataAnswer(Json{{"isBind", Database::Int(Row(db, id)["is_bind_wx"]) != 0}});
    });
    router.Add("/api/coding/bindWechat", [&](ApiRequest& req) {
      int64_t id = sessions.RequireLogin(req);
      const std::string accessToken = req.RequireText("access_token");
      const std::string unionId = req.RequireText("unionid");
      const std::string openId = req.RequireText("openid");
      Database::Transaction t(db);
      DbRow row = Row(db, id);
      if (accessToken.empty()) {
        // A WeChat player sends three empty texts: its account is bound already.
        if (Database::Text(row["wx_unionid"]).empty()) throw ApiError(20007, "请先授权微信");
      } else {
        RequireWeChatToken(db, accessToken);
        auto other = ByUnionId(db, unionId);
        // Binding the same WeChat identity to the same account again is let through; only one held
        // by another account is refused.
        if (other && *other != id) throw ApiError(20008, "该微信已绑定其他账号");
        db.Query("UPDATE account SET wx_unionid = ?, wx_openid = ? WHERE id = ?", {unionId, openId, id});
      }
      // Both branches end here. In the case of empty texts the ids stay as they are and only the
      // flag is set.
      SetNumber(db, id, "is_bind_wx", 1);
      t.Commit();
      return Answer(Json{{"data", ""}});
    });
    router.Add("/api/user/logout", [&](ApiRequest& req) {
      sessions.RequireLogin(req);
      // A request can carry an earlier "token" field of its own; the stored login's is the last
      // one, and that session is the one to end.
      sessions.End(*req.Last("token"));
      return Answer(Json{{"useless", 0}});
    });
    router.Add("/api/v1/user/delAccount", [&](ApiRequest& req) {
      int64_t id = sessions.RequireLogin(req);
      Database::Transaction t(db);
      // The row stays, marked as deleted, and the lookups skip it. Setting the student number,
      // mobile number and union id to NULL frees them: student_no is UNIQUE and would otherwise
      // stay taken. Several NULLs do not clash.
      db.Query("UPDATE account SET deleted = 1, student_no = NULL, mobile = NULL, wx_unionid = NULL WHERE id = ?", {id});
      sessions.EndAll(id);
      t.Commit();
      return Answer();
    });
    router.Add("/api/user/confirmPrivacy", [&](ApiRequest& req) {
      sessions.RequireLogin(req);
      return Answer(Json{{"nouse", 0}});
    });
    router.Add("/api/user/getPrivacy", [&](ApiRequest&) {
      return Answer(Json{{"userPrivate", db.Setting("privacy.userPrivate", "隐私政策")},
                         {"userService", db.Setting("privacy.userService", "用户协议")}});
    });
    router.Add("/api/user/appReview", [&](ApiRequest& req) {
      int64_t id = sessions.RequireLogin(req);
      // The status goes from 0 (no review) to 1 (reviewed) to 2 (prize taken). Only 0 is raised
      // here, so reviewing again after the prize does not open it a second time.
      if (Number(db, id, "review_status") == 0) SetNumber(db, id, "review_status", 1);
      return Answer();
    });
    router.Add("/api/user/getReviewPrize", [&](ApiRequest& req) {
      int64_t id = sessions.RequireLogin(req);
      Database::Transaction t(db);
      // Only status 1 earns the prize. It becomes 2 in the same transaction as the lives, so the
      // two are kept or dropped together and a later request gets this error.
      if (Number(db, id, "review_status") != 1) throw ApiError(20009, "请先评价");
      SetNumber(db, id, "review_status", 2);
      // ChangeLives has no upper bound, so the prize also counts for a player with full lives: 10
      // become 12.
      ChangeLives(db, id, 2);
      t.Commit();
      return Answer(Json{{"lifeCount", LivesOf(db, id).count}});
    });
  }
};

}  // namespace

// AccountModule sits in the unnamed namespace, so other source files get it through this function
// alone.
std::unique_ptr<PeerModule> MakeAccountModule() { return std::make_unique<AccountModule>(); }

}  // namespace peer
