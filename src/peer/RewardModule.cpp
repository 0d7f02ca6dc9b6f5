// The reward routes: system prizes, the taking of a prize of any kind (the
// answer carries the new totals), the weekly sign-in, invitations and their
// rewards, the share reward, the regions of the shipping address, the
// exchange of learning cards or coins for lives or level tutorials, the
// course purchase offer and its report, orders. The two store-purchase calls
// are the pay module's.
//
// Seed: "prizes": [{"studentNo", "title", "detail": [{"type","count"}]}],
// "weekSign": {"id", "days": [[{"type","count"}] x7]}, "regions": [{"id",
// "name", "parentId"}].

#include <algorithm>

#include "peer/AccountStore.h"
#include "peer/Module.h"

namespace peer {

namespace {

using namespace accounts;

// The prizeType values that getPrize switches on. They arrive in the request, so renumbering one
// changes what clients must send.
constexpr int kSystem = 1, kInvite = 2, kBind = 3, kShare = 4, kReview = 5, kWeekSign = 6;

// Adds the prize items (REWARDITEMTYPE: 1 coins, 2 lives, 3 learning cards) to the account.
void Grant(Database& db, int64_t id, const Json& items) {
  // A prize text that failed to parse arrives as a discarded value, which is no array, so it
  // grants nothing and raises no error.
  if (!items.is_array()) return;
  for (const Json& item : items) {
    if (!item.is_object()) continue;
    const int64_t type = item.value("type", int64_t{0});
    const int64_t count = item.value("count", int64_t{0});
    // A negative count would take from the account, so it is skipped like zero. A type other than
    // 1, 2 or 3 matches none of the lines below and is ignored.
    if (count <= 0) continue;
    if (type == 1) SetNumber(db, id, "coins", Number(db, id, "coins") + count);
    if (type == 2) ChangeLives(db, id, count);
    if (type == 3) SetNumber(db, id, "learning_cards", Number(db, id, "learning_cards") + count);
  }
}

// Keeps prizes, sign-in weeks, invitations, regions and course orders in its own tables, and
// changes balances through the account helpers. A route that pays out or charges does its checks
// and writes inside one transaction, and a refusal is thrown as an ApiError before the commit is
// reached. invite_state, share_state and review_status go from 1 (open) to 2 (taken), which is
// what stops a second payout.
class RewardModule final : public PeerModule {
 public:
  std::string name() const override { return "rewards"; }

  void Migrate(Database& db) override {
    // In prize, status 0 is open and 1 is taken; detail and days hold JSON as text. The key of
    // week_sign_taken allows one sign-in per account, week and day, and the UNIQUE to_account
    // gives an account at most one inviter.
    db.Migrate("rewards", 1,
               "CREATE TABLE prize(id INTEGER PRIMARY KEY AUTOINCREMENT, account_id INTEGER NOT NULL, title TEXT NOT"
               " NULL, detail TEXT NOT NULL, status INTEGER NOT NULL DEFAULT 0, add_time TEXT NOT NULL DEFAULT"
               " '2026-12-01 08:00:00', get_time TEXT NOT NULL DEFAULT '', reason TEXT NOT NULL DEFAULT '');"
               "CREATE TABLE week_sign(id INTEGER PRIMARY KEY, start_time TEXT NOT NULL, end_time TEXT NOT NULL,"
               " days TEXT NOT NULL);"
               "CREATE TABLE week_sign_taken(account_id INTEGER NOT NULL, week_id INTEGER NOT NULL, day INTEGER NOT"
               " NULL, PRIMARY KEY(account_id, week_id, day));"
               "CREATE TABLE invite(id INTEGER PRIMARY KEY AUTOINCREMENT, from_account INTEGER NOT NULL, to_account"
               " INTEGER NOT NULL UNIQUE, rewarded INTEGER NOT NULL DEFAULT 0, helped INTEGER NOT NULL DEFAULT 0);"
               "CREATE TABLE region(id INTEGER PRIMARY KEY, name TEXT NOT NULL, parent_id INTEGER NOT NULL);"
               "CREATE TABLE course_order(id INTEGER PRIMARY KEY AUTOINCREMENT, account_id INTEGER NOT NULL,"
               " product_ids TEXT NOT NULL, bill_id INTEGER NOT NULL, mobile TEXT NOT NULL DEFAULT '')");
    // A later column gets a step of its own, because a database already past step 1 would not pick
    // it up from an edited step 1. Existing orders count as not refunded.
    db.Migrate("rewards", 2, "ALTER TABLE course_order ADD COLUMN refunded INTEGER NOT NULL DEFAULT 0");
  }

  void Seed(Database& db, const Json& seed) override {
    if (seed.contains("prizes") && seed["prizes"].is_array())
      for (const Json& p : seed["prizes"]) {
        auto id = ByStudentNo(db, p.value("studentNo", ""));
        // The account must exist by now; a prize for an unknown student number is dropped.
        if (!id) continue;
        db.Query("INSERT INTO prize(account_id, title, detail) VALUES(?, ?, ?)",
                 {*id, p.value("title", ""), p.contains("detail") ? p["detail"].dump() : "[]"});
      }
    if (seed.contains("weekSign") && seed["weekSign"].is_object()) {
      const Json& w = seed["weekSign"];
      db.Query("INSERT INTO week_sign(id, start_time, end_time, days) VALUES(?, ?, ?, ?)",
               {w.value("id", int64_t{1}), w.value("start", "2026-12-28"), w.value("end", "2027-01-03"),
                w.contains("days") ? w["days"].dump() : "[]"});
    }
    if (seed.contains("regions") && seed["regions"].is_array())
      for (const Json& r : seed["regions"])
        db.Query("INSERT INTO region(id, name, parent_id) VALUES(?, ?, ?)",
                 {r.value("id", int64_t{0}), r.value("name", ""), r.value("parentId", int64_t{0})});
  }

  void AddRoutes(ApiRouter& router, PeerContext& ctx) override {
    // The handlers run after AddRoutes has returned. Capturing db and sessions by reference works
    // because both refer to objects outside this function; a plain local captured the same way
    // would dangle.
    Database& db = ctx.db;
    Sessions& sessions = ctx.sessions;

    router.Add("/api/user/userPrize", [&](ApiRequest& req) {
      int64_t id = sessions.RequireLogin(req);
      Json list = Json::array();
      for (auto& p : db.Query("SELECT * FROM prize WHERE account_id = ? AND status = 0 ORDER BY id", {id}))
        list.push_back(Keys({{"Id", Database::Int(p["id"])},
                             {"Userid", id},
                             {"Title", Database::Text(p["title"])},
                             {"Prizedetail", Database::Text(p["detail"])},
                             {"Status", Database::Int(p["status"])},
                             {"Addtime", Database::Text(p["add_time"])},
                             {"Gettime", Database::Text(p["get_time"])},
                             {"Reason", Database::Text(p["reason"])}}));
      return Answer(Keys({{"data", list}}));
    });

    // The week's sign-in offered until today's prizes are taken; then refused,
    // so that the next login of the day prompts nothing.
    router.Add("/api/user/userSign", [&](ApiRequest& req) {
      const int64_t id = sessions.RequireLogin(req);
      // The week with the highest id is the current one, whatever its start and end times say. The
      // day comes from the setting "weekSign.day", not from the clock, so changing the setting
      // moves to another day.
      auto weeks = db.Query("SELECT * FROM week_sign ORDER BY id DESC LIMIT 1");
      if (weeks.empty()) throw ApiError(40001, "本周没有签到活动");
      if (!db.Query("SELECT 1 FROM week_sign_taken WHERE account_id = ? AND week_id = ? AND day = ?",
                    {id, Database::Int(weeks[0]["id"]), db.SettingInt("weekSign.day", 1)})
               .empty())
        throw ApiError(40003, "今天已签到");
      const Json days = Json::parse(Database::Text(weeks[0]["days"]), nullptr, false);
      Json week = Keys({{"Id", Database::Int(weeks[0]["id"])},
                        {"Starttime", Database::Text(weeks[0]["start_time"])},
                        {"Endtime", Database::Text(weeks[0]["end_time"])}});
      // The answer has seven day fields, each an array written as text, even when fewer days are
      // stored. With two stored days, Day1prize and Day2prize are filled and Day3prize to
      // Day7prize are "[]".
      for (int d = 1; d <= 7; ++d) {
        const Json day = days.is_array() && days.size() >= static_cast<size_t>(d) ? days[d - 1] : Json::array();
        week["Day" + std::to_string(d) + "prize"] = day.dump();
      }
      return Answer(Keys({{"days", db.SettingInt("weekSign.day", 1)}, {"weekSign", week}}));
    });

    router.Add("/api/user/getPrize", [&](ApiRequest& req) {
      int64_t id = sessions.RequireLogin(req);
      const int64_t type = req.RequireInt("prizeType");
      const int64_t itemId = req.RequireInt("id");
      const int64_t inviteId = req.RequireInt("inviteId");
      // The check that a prize is open, the payout and the mark that it is taken belong together,
      // so they share one transaction that is committed after the totals are read.
      Database::Transaction t(db);
      switch (type) {
        case kSystem: {
          auto p = db.Query("SELECT * FROM prize WHERE id = ? AND account_id = ? AND status = 0", {itemId, id});
          if (p.empty()) throw ApiError(40003, "奖品不存在或已领取");
          Grant(db, id, Json::parse(Database::Text(p[0]["detail"]), nullptr, false));
          db.Query("UPDATE prize SET status = 1, get_time = datetime('now') WHERE id = ?", {itemId});
          break;
        }
        case kInvite: {
          // Here the inviter collects: the caller must be the from_account, and the rewarded flag
          // makes each invitation pay once. The lives come from a setting, 5 by default.
          auto i = db.Query("SELECT * FROM invite WHERE id = ? AND from_account = ? AND rewarded = 0", {inviteId, id});
          if (i.empty()) throw ApiError(40003, "奖品不存在或已领取");
          db.Query("UPDATE invite SET rewarded = 1 WHERE id = ?", {inviteId});
          ChangeLives(db, id, db.SettingInt("life.invitePrizeLifeCount", 5));
          SetNumber(db, id, "use_count", Number(db, id, "use_count") + 1);
          break;
        }
        case kBind:
          // The bonus of the invited account: addInvite sets invite_state to 1, and taking the 10
          // lives moves it to 2, so a second request is refused.
          if (Number(db, id, "invite_state") != 1) throw ApiError(40003, "奖品不存在或已领取");
          SetNumber(db, id, "invite_state", 2);
          ChangeLives(db, id, 10);
          break;
        case kShare:
          // getShare makes the same move from 1 to 2 for the same single life, so whichever of the
          // two calls comes first, the other is refused.
          if (Number(db, id, "share_state") != 1) throw ApiError(40003, "请先分享");
          SetNumber(db, id, "share_state", 2);
          ChangeLives(db, id, 1);
          break;
        case kReview:
          if (Number(db, id, "review_status") != 1) throw ApiError(40003, "请先评价");
          SetNumber(db, id, "review_status", 2);
          ChangeLives(db, id, 2);
          break;
        case kWeekSign: {
          // The client names the week, while the day is the setting that userSign also reads, so
          // both routes agree on what today is.
          auto w = db.Query("SELECT * FROM week_sign WHERE id = ?", {itemId});
          if (w.empty()) throw ApiError(40003, "奖品不存在或已领取");
          const int64_t day = db.SettingInt("weekSign.day", 1);
          auto taken = db.Query("SELECT 1 FROM week_sign_taken WHERE account_id = ? AND week_id = ? AND day = ?",
                                {id, itemId, day});
          if (!taken.empty()) throw ApiError(40003, "今天已签到");
          const Json days = Json::parse(Database::Text(w[0]["days"]), nullptr, false);
          // Days count from 1 and the array from 0, so day 3 pays days[2]. A day outside the
          // stored array pays nothing, yet it is recorded as taken below.
          if (days.is_array() && day >= 1 && static_cast<size_t>(day) <= days.size()) Grant(db, id, days[day - 1]);
          db.Query("INSERT INTO week_sign_taken(account_id, week_id, day) VALUES(?, ?, ?)", {id, itemId, day});
          break;
        }
        default:
          throw ApiError(kBadField, "参数类型错误 prizeType");
      }
      // Read after the switch so that the totals include the payout, and before the commit so that
      // they belong to the same transaction.
      DbRow row = Row(db, id);
      Json answer = Answer(Keys({{"coin", Database::Int(row["coins"])},
                                 {"lifeCount", LivesOf(db, id).count},
                                 {"learningCard", Database::Int(row["learning_cards"])}}));
      t.Commit();
      return answer;
    });

    router.Add("/api/user/addInvite", [&](ApiRequest& req) {
      int64_t id = sessions.RequireLogin(req);
      const std::string code = req.RequireText("code");
      Database::Transaction t(db);
      auto from = db.Query("SELECT id, user_name FROM account WHERE invite_code = ? AND deleted = 0", {code});
      if (from.empty() || Database::Int(from[0]["id"]) == id) throw ApiError(40004, "邀请码无效");
      // The first inviter stays. This check gives the client a proper error before the UNIQUE
      // column could reject the insert.
      if (!db.Query("SELECT 1 FROM invite WHERE to_account = ?", {id}).empty()) throw ApiError(40005, "已绑定邀请人");
      db.Query("INSERT INTO invite(from_account, to_account) VALUES(?, ?)", {Database::Int(from[0]["id"]), id});
      const std::string name = Database::Text(from[0]["user_name"]);
      db.Query("UPDATE account SET from_user_name = ? WHERE id = ?", {name, id});
      // Opens the kBind prize of getPrize for this account; the invite row inserted above opens
      // kInvite for the inviter.
      SetNumber(db, id, "invite_state", 1);
      t.Commit();
      return Answer(Keys({{"fromUserName", name}}));
    });

    router.Add("/api/user/inviteLog", [&](ApiRequest& req) {
      int64_t id = sessions.RequireLogin(req);
      Json list = Json::array();
      // Fromusestate is the rewarded flag that getPrize sets, so 0 marks an invitation whose prize
      // the caller can still take.
      for (auto& i : db.Query("SELECT i.*, a.user_name, a.head_photo FROM invite i JOIN account a ON a.id ="
                              " i.to_account WHERE i.from_account = ? ORDER BY i.id",
                              {id}))
        list.push_back(Keys({{"InviteId", Database::Int(i["id"])},
                             {"StudentId", Database::Int(i["to_account"])},
                             {"UserName", Database::Text(i["user_name"])},
                             {"HeadPhoto", Database::Text(i["head_photo"])},
                             {"IsHelp", Database::Int(i["helped"])},
                             {"Fromusestate", Database::Int(i["rewarded"])},
                             {"Tousestate", 0}}));
      return Answer(Keys({{"data", list}, {"fromUserName", Database::Text(Row(db, id)["from_user_name"])}}));
    });

    router.Add("/api/user/getInvite", [&](ApiRequest& req) {
      int64_t id = sessions.RequireLogin(req);
      req.RequireInt("inviteType");
      return Answer(Keys({{"lifeCount", LivesOf(db, id).count}}));
    });

    router.Add("/api/user/getShare", [&](ApiRequest& req) {
      int64_t id = sessions.RequireLogin(req);
      Database::Transaction t(db);
      if (Number(db, id, "share_state") != 1) throw ApiError(40003, "请先分享");
      SetNumber(db, id, "share_state", 2);
      ChangeLives(db, id, 1);
      t.Commit();
      return Answer(Keys({{"lifeCount", LivesOf(db, id).count}}));
    });

    router.Add("/api3/prize/getCityInfo", [&](ApiRequest& req) {
      // Needs no login. Each call gives one level of the tree, the regions directly under the
      // given id; their own ids lead to the next level.
      const int64_t parent = req.RequireInt("id");
      Json list = Json::array();
      for (auto& r : db.Query("SELECT * FROM region WHERE parent_id = ? ORDER BY id", {parent}))
        list.push_back(Keys({{"id", std::to_string(Database::Int(r["id"]))},
                             {"name", Database::Text(r["name"])},
                             {"parentId", std::to_string(Database::Int(r["parent_id"]))}}));
      return Answer(Keys({{"data", list}}));
    });

    // Learning cards or coins for lives (exchangeType 2 with a life product) or a level's tutorial
    // (exchangeType 1 cards, 2 coins, with a map id).
    router.Add("/api/order/exchangeProduct", [&](ApiRequest& req) {
      int64_t id = sessions.RequireLogin(req);
      const int64_t productId = req.RequireInt("productId");
      const int64_t mapId = req.RequireInt("mapId");
      const int64_t exchangeType = req.RequireInt("exchangeType");
      Database::Transaction t(db);
      std::string video;
      const Json* product = nullptr;
      // product will point into this array, so the array needs a name of its own that outlives the
      // loop and stays unchanged.
      const Json products = LifeProducts(db);
      for (const Json& p : products)
        if (p.value("productId", int64_t{0}) == productId) product = &p;
      // The product id picks the branch, not exchangeType: a life product is paid in cards
      // whatever type was sent. Another id means the tutorial of level mapId.
      if (product) {
        const int64_t cards = product->value("cardCount", int64_t{0});
        const int64_t lives = product->value("lifeCount", int64_t{0});
        if (Number(db, id, "learning_cards") < cards) throw ApiError(30002, "学习卡不足");
        SetNumber(db, id, "learning_cards", Number(db, id, "learning_cards") - cards);
        ChangeLives(db, id, lives);
      } else {
        auto level = db.Query("SELECT * FROM level WHERE map_id = ?", {mapId});
        if (level.empty()) throw ApiError(30001, "关卡不存在");
        // Type 1 pays video_price in cards, another type pays coin_price in coins. Column, price
        // and error must follow the same flag, or one balance would be checked against the other's
        // price.
        const bool byCards = exchangeType == 1;
        const std::string column = byCards ? "learning_cards" : "coins";
        const int64_t price = Database::Int(level[0][byCards ? "video_price" : "coin_price"]);
        if (Number(db, id, column) < price) throw ApiError(byCards ? 30002 : 30003, byCards ? "学习卡不足" : "金币不足");
        SetNumber(db, id, column, Number(db, id, column) - price);
        // The insert creates the row for a level the account has no progress on and leaves an
        // existing row alone, so the update finds one either way.
        db.Query("INSERT OR IGNORE INTO level_progress(account_id, map_id) VALUES(?, ?)", {id, mapId});
        db.Query("UPDATE level_progress SET is_buy = 1 WHERE account_id = ? AND map_id = ?", {id, mapId});
        video = Database::Text(level[0]["video_url"]);
      }
      DbRow row = Row(db, id);
      Json answer = Answer(Keys({{"lifeCount", LivesOf(db, id).count},
                                 {"learningCard", Database::Int(row["learning_cards"])},
                                 {"rightAnswer", ""},
                                 {"videoUrl", video},
                                 {"coin", Database::Int(row["coins"])},
                                 {"coinCount", Database::Int(row["coins"])}}));
      t.Commit();
      return answer;
    });

    router.Add("/api/course/buyCourse", [&](ApiRequest& req) {
      int64_t id = sessions.RequireLogin(req);
      const bool bought = Number(db, id, "is_buy") != 0;
      return Answer(Keys({{"needPop", bought ? 0 : 1}, {"status", bought ? 1 : 0}, {"remindMsg", ""},
                          {"payStatus", bought ? 1 : 0}, {"data", CourseOffer(db)}}));
    });

    router.Add("/api/course/buySuccess", [&](ApiRequest& req) {
      int64_t id = sessions.RequireLogin(req);
      req.RequireInt("courseId");
      const std::string mobile = RequireMobile(req, "mobile");
      // This route does not mark the course as bought: is_buy must be set already, and the report
      // just stores the parent's number.
      if (Number(db, id, "is_buy") == 0) throw ApiError(40006, "订单未支付");
      db.Query("UPDATE account SET parent_mobile = ? WHERE id = ?", {mobile, id});
      return Answer();
    });

    router.Add("/api/order/addOrder", [&](ApiRequest& req) {
      int64_t id = sessions.RequireLogin(req);
      const int64_t userId = req.RequireInt("user_id");
      if (userId != id) throw ApiError(40007, "订单不属于当前账号");
      // The list is stored as sent; refundOrder later splits it at the commas.
      db.Query("INSERT INTO course_order(account_id, product_ids, bill_id) VALUES(?, ?, ?)",
               {id, req.RequireText("product_ids"), req.RequireInt("bill_id")});
      return Answer();
    });

    // Only a bill of the session's account is refunded, whatever ids the request names.
    router.Add("/api/refundOrder", [&](ApiRequest& req) {
      int64_t id = sessions.RequireLogin(req);
      req.RequireInt("studentId");
      req.RequireInt("userId");
      const int64_t productId = req.RequireInt("productId");
      const int64_t billId = req.RequireInt("billId");
      Database::Transaction t(db);
      // If several orders carry the same bill id, the oldest decides; a later order of the caller
      // under that bill is not considered.
      auto order = db.Query("SELECT * FROM course_order WHERE bill_id = ? ORDER BY id LIMIT 1", {billId});
      if (order.empty() || Database::Int(order[0]["account_id"]) != id) throw ApiError(40008, "订单不存在");
      bool hasProduct = false;
      const std::string ids = Database::Text(order[0]["product_ids"]);
      // Compares whole entries, so product 1 does not match "12". For "12,34" the first pass ends
      // at the comma at 2 and reads "12"; the second starts at 3, finds no comma, takes the size 5
      // as its end and reads "34". start is then 6 and the loop ends.
      for (size_t start = 0; start <= ids.size();) {
        const size_t comma = std::min(ids.find(',', start), ids.size());
        if (ids.substr(start, comma - start) == std::to_string(productId)) hasProduct = true;
        start = comma + 1;
      }
      if (!hasProduct) throw ApiError(40008, "订单不存在");
      if (Database::Int(order[0]["refunded"]) != 0) throw ApiError(40009, "订单已退款");
      // The flag covers the whole order: once one of its products is refunded, a request for
      // another one is refused with 40009.
      db.Query("UPDATE course_order SET refunded = 1 WHERE id = ?", {Database::Int(order[0]["id"])});
      t.Commit();
      return Answer();
    });
  }
};

}  // namespace

std::unique_ptr<PeerModule> MakeRewardModule() { return std::make_unique<RewardModule>(); }

}  // namespace peer
