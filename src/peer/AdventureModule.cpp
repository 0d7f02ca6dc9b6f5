// The adventure routes: the sections of the chapter map and their levels
// (seeded from the shipped chapter maps), the player's progress, the report
// of a level run (stars from the program's lines against the level's best
// line count, the level's coins on its first three-star pass, the program of
// the last passing run kept; a failed run costs a life), unlocking, the best result, the
// ranks, the life record and the life and level offers.
//
// Seed: "adventure": {"bestRows": {"<mapId>": n}, "coins": {"<mapId>": n}, "videos": {"<mapId>": url},
// "paid": [mapId...], "needStars": {"<section>": n}, "openStars": {"<mapId>": n}}; levels are free unless
// listed under "paid", have no tutorial unless they have a video, and need no
// stars to open unless listed under "openStars".

#include <filesystem>
#include <fstream>
#include <sstream>

#include "peer/AccountStore.h"
#include "peer/Module.h"

namespace peer {

namespace {

using namespace accounts;

// Bounds the section rows and the map directories that SeedFromData walks. The routes read the
// section and level tables instead, so a changed count shows only in a database seeded with it.
constexpr int kSections = 6;
// Used for a level whose id has no integer under "bestRows" in the seed; with it a pass in 5 lines
// or fewer earns three stars.
constexpr int64_t kDefaultBestRows = 5;
constexpr int64_t kDefaultCoins = 10;
// The largest line and block counts a reported run may have, and its longest time.
constexpr int64_t kMaxFigure = 100000;
// 604800 seconds, and the bound itself is still accepted.
constexpr int64_t kMaxSpendSeconds = 7 * 24 * 3600;

// Grades a passing run. With a best of 5, up to 5 lines give 3 stars, 6 or 7 give 2, and 8 or more
// give 1. A pass never gives 0, which is why the queries and the level list can read star > 0 as
// "passed".
int64_t Stars(int64_t lines, int64_t best) {
  if (lines <= best) return 3;
  if (lines <= best + 2) return 2;
  return 1;
}

// Clamps the level to 1..5 before indexing, so callers may pass any level, including the "next"
// one past the end: levels 5, 6 and 40 all give the last name.
std::string AbilityName(int64_t level) {
  static const char* names[] = {"编程新手", "编程学徒", "编程能手", "编程达人", "编程大师"};
  return names[std::min<int64_t>(std::max<int64_t>(level, 1), 5) - 1];
}

// Keeps no state of its own: everything lives in the database, and the handlers work through the
// static helpers at the end of the class. A level_progress row exists only once a player reported
// or unlocked a level, so the reading queries join it with LEFT JOIN and treat a missing row as
// zeros.
class AdventureModule final : public PeerModule {
 public:
  std::string name() const override { return "adventure"; }

  // Each step builds on the tables of the one before. ALTER TABLE ADD COLUMN fails on a column
  // that is already there, so steps 2 and 3 count on running once per database; their NOT NULL
  // columns carry defaults because existing rows need a value.
  void Migrate(Database& db) override {
    // The keys matter to the code below: UNIQUE(section, map_no) lets addThrough find at most one
    // level for its pair, and the primary key (account_id, map_id) is what INSERT OR IGNORE in
    // Progress runs into.
    db.Migrate("adventure", 1,
               "CREATE TABLE section(id INTEGER PRIMARY KEY, name TEXT NOT NULL, need_stars INTEGER NOT NULL);"
               "CREATE TABLE level(map_id INTEGER PRIMARY KEY, section INTEGER NOT NULL, map_no INTEGER NOT NULL,"
               " title TEXT NOT NULL, best_rows INTEGER NOT NULL, video_url TEXT NOT NULL DEFAULT '', is_free INTEGER"
               " NOT NULL DEFAULT 1, video_price INTEGER NOT NULL DEFAULT 2, coin_price INTEGER NOT NULL DEFAULT 10,"
               " UNIQUE(section, map_no));"
               "CREATE TABLE level_progress(account_id INTEGER NOT NULL, map_id INTEGER NOT NULL, star INTEGER NOT NULL"
               " DEFAULT 0, best_rows INTEGER NOT NULL DEFAULT 0, spend_time INTEGER NOT NULL DEFAULT 0, pass_num"
               " INTEGER NOT NULL DEFAULT 0, unlocked INTEGER NOT NULL DEFAULT 0, is_buy INTEGER NOT NULL DEFAULT 0,"
               " ability INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(account_id, map_id))");
    // The coins of a level's first three-star pass, and the program of the player's last passing run.
    db.Migrate("adventure", 2,
               "ALTER TABLE level ADD COLUMN coins INTEGER NOT NULL DEFAULT 10;"
               "ALTER TABLE level_progress ADD COLUMN answer TEXT NOT NULL DEFAULT ''");
    // The stars a level needs before it opens (0: none), and each player's
    // last level result, so a result sent again after a time-out counts once.
    db.Migrate("adventure", 3,
               "ALTER TABLE level ADD COLUMN open_stars INTEGER NOT NULL DEFAULT 0;"
               "CREATE TABLE level_result_last(account_id INTEGER PRIMARY KEY, body TEXT NOT NULL, at_ms INTEGER NOT"
               " NULL, answer TEXT NOT NULL)");
  }

  // Writes the section rows first, from constants and the seed, then one level row for each
  // readable map file. The seed only adjusts values; which levels exist is decided by the files.
  void SeedFromData(Database& db, const Json& seed, const std::string& dataDir) override {
    const Json adventure = seed.contains("adventure") && seed["adventure"].is_object() ? seed["adventure"] : Json::object();
    // Looks up one figure of the seed. A missing table, a table that is no object, a missing key
    // and a value that is not an integer (such as "3" or 3.5) all give the fallback, so a partial
    // seed is fine.
    auto number = [&](const char* table, const std::string& key, int64_t fallback) {
      if (!adventure.contains(table) || !adventure[table].is_object() || !adventure[table].contains(key)) return fallback;
      const Json& v = adventure[table][key];
      return v.is_number_integer() ? v.get<int64_t>() : fallback;
    };
    // Without "needStars" the sections need 0, 6, 12, 18, 24 and 30 stars.
    for (int s = 1; s <= kSections; ++s)
      db.Query("INSERT INTO section(id, name, need_stars) VALUES(?, ?, ?)",
               {int64_t{s}, "第" + std::to_string(s) + "章", number("needStars", std::to_string(s), (s - 1) * 6)});
    // With no data directory the sections are there but hold no levels.
    if (dataDir.empty()) return;
    // The maps lie beside the data directory, not in it:
    // <dataDir>/../Resources/Kelmarks/LevelMap/<section>/Level/map<n>.json.
    const std::filesystem::path maps = std::filesystem::path(dataDir) / ".." / "Resources" / "Kelmarks" / "LevelMap";
    for (int s = 1; s <= kSections; ++s) {
      // Files are numbered from 1 without gaps: the first one that does not open ends the section,
      // so with map1, map2 and map4 present only the first two are read.
      for (int n = 1;; ++n) {
        std::ifstream in(maps / std::to_string(s) / "Level" / ("map" + std::to_string(n) + ".json"));
        if (!in) break;
        std::stringstream text;
        text << in.rdbuf();
        // Parsing with exceptions off turns broken text into a value that is not an object, so the
        // check below skips the file. The number n still moves on: a broken map2 leaves the levels
        // numbered 1 and 3, and the list then goes from 1 straight to 3.
        Json map = Json::parse(text.str(), nullptr, false);
        if (!map.is_object() || !map.contains("mapId") || !map["mapId"].is_number_integer()) continue;
        const int64_t mapId = map["mapId"].get<int64_t>();
        const std::string key = std::to_string(mapId);
        std::string video;
        if (adventure.contains("videos") && adventure["videos"].is_object() && adventure["videos"].contains(key) &&
            adventure["videos"][key].is_string())
          video = adventure["videos"][key].get<std::string>();
        // "paid" lists ids as JSON integers; an id written as a string does not match and its
        // level stays free.
        bool paid = false;
        if (adventure.contains("paid") && adventure["paid"].is_array())
          for (const Json& p : adventure["paid"])
            if (p.is_number_integer() && p.get<int64_t>() == mapId) paid = true;
        // map_id is the primary key over all sections, so a mapId may occur in one file only.
        // video_price and coin_price are not seeded and keep the column defaults, 2 and 10.
        db.Query("INSERT INTO level(map_id, section, map_no, title, best_rows, video_url, is_free, coins, open_stars)"
                 " VALUES(?,?,?,?,?,?,?,?,?)",
                 {mapId, int64_t{s}, int64_t{n}, "第" + std::to_string(n) + "关", number("bestRows", key, kDefaultBestRows),
                  video, int64_t{paid ? 0 : 1}, number("coins", key, kDefaultCoins), number("openStars", key, 0)});
      }
    }
  }

  // The handlers capture the database and the sessions by reference, so both must outlive the
  // router's use of them.
  void AddRoutes(ApiRouter& router, PeerContext& ctx) override {
    Database& db = ctx.db;
    Sessions& sessions = ctx.sessions;

    // Reports each section with the player's progress in it. The lock compares the section's need
    // with the stars of all sections together, not with those of the section before.
    router.Add("/api/user/myScenes", [&](ApiRequest& req) {
      int64_t id = sessions.RequireLogin(req);
      const int64_t allStars = TotalStars(db, id);
      Json list = Json::array();
      for (auto& s : db.Query("SELECT * FROM section ORDER BY id")) {
        const int64_t section = Database::Int(s["id"]);
        // The account is tested in the ON clause so that levels without a progress row still
        // count; in WHERE they would drop out and Mapcount would shrink to the levels tried. Ten
        // levels, of which three were passed with 3, 2 and 1 stars, give maps 10, through 3, stars
        // 6.
        auto counts = db.Query(
            "SELECT COUNT(*) AS maps, COALESCE(SUM(CASE WHEN p.star > 0 THEN 1 ELSE 0 END), 0) AS through,"
            " COALESCE(SUM(p.star), 0) AS stars FROM level l LEFT JOIN level_progress p ON p.map_id = l.map_id AND"
            " p.account_id = ? WHERE l.section = ?",
            {id, section});
        Json info = Keys({{"ScenesId", section},
                          {"Secnesname", Database::Text(s["name"])},
                          {"Description", ""},
                          {"Ordernum", section},
                          {"Mapcount", Database::Int(counts[0]["maps"])},
                          {"Startanimation", ""},
                          {"Resourceurl", ""},
                          {"Addtime", "2026-01-01 00:00:00"}});
        const int64_t need = Database::Int(s["need_stars"]);
        // IsLock leaves section 1 open whatever its need is. Section 3 with the default need of 12
        // is locked at 11 stars and open at 12.
        list.push_back(Keys({{"Scenesid", section},
                             {"ScenesInfo", info},
                             {"Stars", Database::Int(counts[0]["stars"])},
                             {"ThroughMapCount", Database::Int(counts[0]["through"])},
                             {"IsLock", section > 1 && allStars < need},
                             {"Needstars", need},
                             {"Version", 1}}));
      }
      return Answer(Keys({{"data", list}, {"rule", db.Setting("adventure.rule", "通关获得星星\n星星解锁新章节")}}));
    });

    // Walks the section's levels in map_no order and carries from one to the next whether it was
    // passed, so the order of LevelsOf is part of the lock rule.
    router.Add("/api/user/myMapList", [&](ApiRequest& req) {
      int64_t id = sessions.RequireLogin(req);
      const int64_t section = req.RequireInt("scenesId");
      Json list = Json::array();
      // Starts true because the first level has none before it; only its own star need can then
      // keep it closed.
      bool previousPassed = true;
      const int64_t allStars = TotalStars(db, id);
      for (auto& l : LevelsOf(db, id, section)) {
        const int64_t star = Database::Int(l["star"]);
        // A level opens once the one before is passed and the player has the
        // stars it needs, or once it is unlocked.
        const int64_t openStars = Database::Int(l["open_stars"]);
        // The unlocked flag overrides both conditions, the star need included. If level 1 has 2
        // stars and level 2 has none, level 2 is open and level 3 is closed unless it was
        // unlocked.
        const bool open = (previousPassed && allStars >= openStars) || Database::Int(l["unlocked"]) != 0;
        // Islock is a number here, 1 for locked, while the IsLock of myScenes is a boolean.
        // Bestcoderows is the level's target line count, not the player's own best.
        list.push_back(Keys({{"Mapid", Database::Int(l["map_id"])},
                             {"Star", star},
                             {"Isbuy", Database::Int(l["is_buy"])},
                             {"Scenesid", section},
                             {"Maptitle", Database::Text(l["title"])},
                             {"Mapno", Database::Int(l["map_no"])},
                             {"Bestcoderows", Database::Int(l["best_rows"])},
                             {"Rightanswer", ""},
                             {"Videourl", Database::Text(l["video_url"])},
                             {"Openstars", openStars},
                             {"Passnum", Database::Int(l["pass_num"])},
                             {"Islock", open ? 0 : 1},
                             {"Videoprice", Database::Int(l["video_price"])},
                             {"Coinprice", Database::Int(l["coin_price"])},
                             {"Maptips", ""},
                             {"Coins", Database::Int(l["coins"])},
                             {"Difficulty", 1},
                             {"Isfree", Database::Int(l["is_free"])}}));
        // Looks at the stars, not at open: a level that was unlocked but not passed still keeps
        // the next one closed.
        previousPassed = star > 0;
      }
      return Answer(Keys({{"data", list}}));
    });

    // Opens one level against a price: 1 takes learning cards, 2 uses up a friend's invite, 3
    // takes coins. The price and the flag are written in one transaction, and each refusal throws
    // before the commit, so neither is committed without the other.
    router.Add("/api/user/unLockMap", [&](ApiRequest& req) {
      int64_t id = sessions.RequireLogin(req);
      const int64_t type = req.RequireInt("unLockType");
      const int64_t mapId = req.RequireInt("mapId");
      // Read for every unlock type, but an empty value is refused only for type 2, the one that
      // uses it.
      const std::string inviteId = req.RequireText("inviteId");
      Database::Transaction t(db);
      auto level = db.Query("SELECT * FROM level WHERE map_id = ?", {mapId});
      if (level.empty()) throw ApiError(30001, "关卡不存在");
      // Stays 0 for types 1 and 2. For type 3 it is the balance left: 25 coins at a price of 10
      // give 15.
      int64_t coinCount = 0;
      if (type == 1) {
        const int64_t cards = Number(db, id, "learning_cards");
        // One price for all levels, taken from the settings, while the coin price below belongs to
        // the level.
        const int64_t price = db.SettingInt("openMapLearningCardNum", 2);
        if (cards < price) throw ApiError(30002, "学习卡不足");
        SetNumber(db, id, "learning_cards", cards - price);
      } else if (type == 2) {
        // A friend's help: an invite of the player's own, each helping once.
        if (inviteId.empty()) throw ApiError(kBadField, "缺少参数 inviteId");
        // from_account keeps a player from using someone else's invite, and helped = 0 keeps one
        // from opening a second level. Comparing the id as text lets an inviteId that is no number
        // simply match nothing.
        auto invite = db.Query("SELECT id FROM invite WHERE CAST(id AS TEXT) = ? AND from_account = ? AND helped = 0",
                               {inviteId, id});
        if (invite.empty()) throw ApiError(30004, "好友助力无效");
        db.Query("UPDATE invite SET helped = 1 WHERE id = ?", {invite[0]["id"]});
      } else if (type == 3) {
        const int64_t coins = Number(db, id, "coins");
        const int64_t price = Database::Int(level[0]["coin_price"]);
        if (coins < price) throw ApiError(30003, "金币不足");
        coinCount = coins - price;
        SetNumber(db, id, "coins", coinCount);
      } else {
        throw ApiError(kBadField, "参数类型错误 unLockType");
      }
      // Makes the progress row first: for a level never played the UPDATE below would otherwise
      // match no row and the unlock would be lost.
      Progress(db, id, mapId);
      db.Query("UPDATE level_progress SET unlocked = 1 WHERE account_id = ? AND map_id = ?", {id, mapId});
      t.Commit();
      return Answer(Keys({{"mapId", mapId}, {"coinCount", coinCount}}));
    });

    // Takes the report of one run. The order counts: figures are checked before the database is
    // touched, a repeat is answered before anything is scored, the old progress is read before it
    // is updated, and the reply is built after all changes so that it shows the new balances.
    router.Add("/api/user/addThrough", [&](ApiRequest& req) {
      int64_t id = sessions.RequireLogin(req);
      const int64_t section = req.RequireInt("scenesId");
      const int64_t mapNo = req.RequireInt("mapNo");
      const std::string answer = req.RequireText("answer");
      const int64_t isPass = req.RequireInt("isPass");
      const int64_t lines = req.RequireInt("answerCount");
      const int64_t rightCount = req.RequireInt("rightCount");
      const int64_t spendTime = req.RequireInt("spendTime");
      // Figures a run cannot have: never believed.
      if (isPass != 0 && isPass != 1) throw ApiError(kBadField, "参数取值错误 isPass");
      // Both limits are inclusive, and 0 is accepted. The line count feeds the stars and the best
      // line count, so it is bounded before either sees it.
      if (lines < 0 || lines > kMaxFigure) throw ApiError(kBadField, "参数取值错误 answerCount");
      if (rightCount < 0 || rightCount > kMaxFigure) throw ApiError(kBadField, "参数取值错误 rightCount");
      if (spendTime < 0 || spendTime > kMaxSpendSeconds) throw ApiError(kBadField, "参数取值错误 spendTime");
      Database::Transaction t(db);
      // The same result sent again (a client's retry after a time-out sends
      // the same body) is answered as before and counts once.
      auto last = db.Query("SELECT body, at_ms, answer FROM level_result_last WHERE account_id = ?", {id});
      // The whole body must match, so one different figure makes it a new result. The default
      // window is 120 seconds, 120000 ms, its end included. Only the account's newest result is
      // kept: after A and then B, another A is scored afresh.
      if (!last.empty() && Database::Text(last[0]["body"]) == req.body &&
          NowMillis() - Database::Int(last[0]["at_ms"]) <= db.SettingInt("addThrough.repeatSeconds", 120) * 1000) {
        // Returns the stored reply as it was, with the life count of that time. The transaction
        // has only read so far, so leaving without a commit loses nothing. A stored text that does
        // not parse to an object falls through and the result is scored.
        Json again = Json::parse(Database::Text(last[0]["answer"]), nullptr, false);
        if (again.is_object()) return again;
      }
      auto level = db.Query("SELECT * FROM level WHERE section = ? AND map_no = ?", {section, mapNo});
      if (level.empty()) throw ApiError(30001, "关卡不存在");
      const int64_t mapId = Database::Int(level[0]["map_id"]);
      // Holds the values from before this run; the stars gained and the best line count below are
      // worked out against them, so it must be read before the UPDATE.
      DbRow progress = Progress(db, id, mapId);
      // A failed run keeps all three at 0, and the reply then shows no stars and no gains.
      int64_t star = 0, addCoin = 0, addAbility = 0;
      if (isPass == 1) {
        star = Stars(lines, Database::Int(level[0]["best_rows"]));
        const int64_t oldStar = Database::Int(progress["star"]);
        // The level's coins come with its first three-star pass only.
        if (star == 3 && oldStar < 3) addCoin = Database::Int(level[0]["coins"]);
        // Ten points for each star above the old best: going from 1 star to 3 adds 20, while a
        // later 2-star pass adds 0 and not -10. Repeating a level therefore earns nothing unless
        // it improves the stars.
        addAbility = std::max<int64_t>(0, star - oldStar) * 10;
        const int64_t oldRows = Database::Int(progress["best_rows"]);
        // The stars keep their maximum and best_rows its minimum, but spend_time and answer are
        // those of the latest pass. A stored 0 means no pass yet; taking the minimum with it would
        // hold best_rows at 0 forever. Passes in 8, 6 and 9 lines leave 8, 6 and 6.
        db.Query("UPDATE level_progress SET star = MAX(star, ?), best_rows = ?, spend_time = ?, pass_num = pass_num + 1,"
                 " ability = ability + ?, answer = ? WHERE account_id = ? AND map_id = ?",
                 {star, oldRows == 0 ? lines : std::min(oldRows, lines), spendTime, addAbility, answer, id, mapId});
        SetNumber(db, id, "coins", Number(db, id, "coins") + addCoin);
        SetNumber(db, id, "ability", Number(db, id, "ability") + addAbility);
      } else {
        ChangeLives(db, id, -1);
      }
      // Read after the failed run has taken its life, so the reply carries the lowered count and
      // its countdown.
      Lives lives = LivesOf(db, id);
      const int64_t ability = Number(db, id, "ability");
      // codeRows is the line count of this run, not the best one. BeatRate runs after the ability
      // was written and so includes the new points. The three scores are sent as strings: 3 stars
      // give "30", and a run of 45 seconds gives a timeScore of "15", one of 60 or more "0".
      Json reply = Answer(Keys({{"star", star},
                          {"lifeCount", lives.count},
                          {"lifeCountDown", lives.countDown},
                          {"codeRows", lines},
                          {"spendTime", spendTime},
                          {"abilityValue", ability},
                          {"addAbilityValue", addAbility},
                          {"addCoin", addCoin},
                          {"beatRate", BeatRate(db, id)},
                          {"currAbilityValue", ability},
                          {"starScore", std::to_string(star * 10)},
                          {"timeScore", std::to_string(std::max<int64_t>(0, 60 - spendTime))},
                          {"abilityScore", std::to_string(addAbility)}}));
      // Keeps one row per account, replaced by each scored result. It is saved in the same
      // transaction as the gains, so a retry finds either both or neither. A repeated answer
      // returns before this point and does not extend the window.
      db.Query("INSERT INTO level_result_last(account_id, body, at_ms, answer) VALUES(?, ?, ?, ?) ON CONFLICT(account_id)"
               " DO UPDATE SET body = excluded.body, at_ms = excluded.at_ms, answer = excluded.answer",
               {id, req.body, NowMillis(), reply.dump()});
      t.Commit();
      return reply;
    });

    // Only reads: a level never played is answered with zeros and gets no progress row. codeRows
    // is the player's lowest line count, spendTime that of the latest pass, so the two may come
    // from different runs.
    router.Add("/api/user/bestThroughResult", [&](ApiRequest& req) {
      int64_t id = sessions.RequireLogin(req);
      const int64_t mapId = req.RequireInt("mapId");
      auto rows = db.Query("SELECT * FROM level_progress WHERE account_id = ? AND map_id = ?", {id, mapId});
      DbRow p = rows.empty() ? DbRow{} : rows[0];
      // The count test covers the empty row of an unplayed level, where no column is present.
      auto num = [&](const char* k) { return p.count(k) ? Database::Int(p[k]) : 0; };
      return Answer(Keys({{"abilityValue", num("ability")},
                          {"beatRate", BeatRate(db, id)},
                          {"codeRows", num("best_rows")},
                          {"spendTime", num("spend_time")},
                          {"star", num("star")}}));
    });

    router.Add("/api/user/beatAllRate", [&](ApiRequest& req) {
      int64_t id = sessions.RequireLogin(req);
      return Answer(Keys({{"rate", BeatRate(db, id)}}));
    });

    // Builds the handler for both rank routes. They share the list, ordered by total ability, and
    // the weekly one adds the start and end dates.
    auto rank = [&](bool week) {
      // week is captured by value because it is a parameter of the outer lambda and is gone by the
      // time a request arrives.
      return [&, week](ApiRequest& req) {
        int64_t id = sessions.RequireLogin(req);
        Json list = Json::array();
        // Stays null when the player is not among the 50 listed; the answer then has an empty
        // object as myRank.
        Json mine = Json();
        int64_t position = 0;
        for (auto& a : db.Query("SELECT id, user_name, head_photo, ability FROM account WHERE deleted = 0"
                                " ORDER BY ability DESC, id LIMIT 50")) {
          // Equal abilities get successive places, the lower id first: 300, 200, 200 are ranked 1,
          // 2, 3 here, while myAlibityRank gives both tied players 2.
          ++position;
          const int64_t who = Database::Int(a["id"]);
          // Runs once for each listed account, so a request costs up to 50 of these counts.
          auto through = db.Query("SELECT COUNT(*) AS n FROM level_progress WHERE account_id = ? AND star > 0", {who});
          const int64_t ability = Database::Int(a["ability"]);
          Json row = Keys({{"Rank", position},
                           {"StudentId", who},
                           {"UserName", Database::Text(a["user_name"])},
                           {"HeadPhoto", Database::Text(a["head_photo"])},
                           {"ThroughCount", Database::Int(through[0]["n"])},
                           {"AbilityValue", ability},
                           {"AbilityLevel", ability / 100 + 1}});
          if (who == id) mine = row;
          list.push_back(row);
        }
        Json keys = Keys({{"data", list}, {"myRank", mine.is_null() ? Json::object() : mine}});
        if (week) {
          keys["startTime"] = db.Setting("rank.weekStart", "2026-12-21");
          keys["endTime"] = db.Setting("rank.weekEnd", "2026-12-27");
        }
        return Answer(keys);
      };
    };
    router.Add("/api/user/allRank", rank(false));
    router.Add("/api/user/weekRank", rank(true));

    // Every 100 points make a level, starting at 1: 250 points are level 3, and the next begins at
    // 300. The level number has no ceiling, but the names end at the fifth, so from level 5 on
    // abilityName and nextAbilityName are the same.
    router.Add("/api/user/myAlibityRank", [&](ApiRequest& req) {
      int64_t id = sessions.RequireLogin(req);
      const int64_t ability = Number(db, id, "ability");
      const int64_t level = ability / 100 + 1;
      // The rank is one more than the number of accounts strictly above, so it also works for
      // players beyond the 50 of the list.
      auto higher = db.Query("SELECT COUNT(*) AS n FROM account WHERE deleted = 0 AND ability > ?", {ability});
      return Answer(Keys({{"abilityLevel", level},
                          {"abilityName", AbilityName(level)},
                          {"nextAbilityValue", level * 100},
                          {"rank", Database::Int(higher[0]["n"]) + 1},
                          {"abilityValue", ability},
                          {"nextAbilityName", AbilityName(level + 1)},
                          {"abilityMemo", ""}}));
    });

    router.Add("/api/user/life", [&](ApiRequest& req) {
      int64_t id = sessions.RequireLogin(req);
      Lives lives = LivesOf(db, id);
      DbRow row = Row(db, id);
      Json buy = Json::array();
      // The packs come from a setting, so a missing member is replaced by 0 or an empty text.
      // value() throws on a member of the wrong type, however, so the numbers there must be JSON
      // numbers and not strings.
      for (const Json& p : accounts::CardPacks(db))
        buy.push_back(Keys({{"disCount", p.value("disCount", int64_t{0})},
                            {"card", p.value("card", int64_t{0})},
                            {"price", p.value("price", int64_t{0})},
                            {"productId", p.value("productId", int64_t{0})},
                            {"appleId", p.value("appleId", std::string())}}));
      // These four are passed on as the settings' text, so the client gets strings such as "5"
      // where the other counts are numbers.
      Json prize = Keys({{"sharePrizeLife", db.Setting("life.sharePrizeLife", "1")},
                         {"invitePrizeLife", db.Setting("life.invitePrizeLife", "5")},
                         {"bindPrizeLife", db.Setting("life.bindPrizeLife", "10")},
                         {"appReviewPrizeLife", db.Setting("life.appReviewPrizeLife", "2")}});
      // Counts all invites the player sent, whether or not they already helped to unlock a level.
      auto invites = db.Query("SELECT COUNT(*) AS n FROM invite WHERE from_account = ?", {id});
      return Answer(Keys({{"buy", buy},
                          {"prize", prize},
                          {"inviteCount", Database::Int(invites[0]["n"])},
                          {"inviteState", Database::Int(row["invite_state"])},
                          {"lifeCount", lives.count},
                          {"shareState", Database::Int(row["share_state"])},
                          {"useCount", Database::Int(row["use_count"])},
                          {"lifeCountDown", lives.countDown},
                          {"maxLifeCount", lives.max},
                          {"reviewStatus", Database::Int(row["review_status"])},
                          {"learningCard", Database::Int(row["learning_cards"])}}));
    });

    router.Add("/api/product/lifeProduct", [&](ApiRequest& req) {
      // Called for its check alone: the offers are the same for every player, so the id is not
      // needed.
      sessions.RequireLogin(req);
      Json list = Json::array();
      for (const Json& p : accounts::LifeProducts(db))
        list.push_back(Keys({{"cardCount", p.value("cardCount", int64_t{0})},
                             {"lifeCount", p.value("lifeCount", int64_t{0})},
                             {"productId", p.value("productId", int64_t{0})},
                             {"disCount", p.value("disCount", int64_t{0})}}));
      return Answer(Keys({{"lifeProduct", list}}));
    });

    // Prices the videos' levels still to buy: the levels not free, over all sections, that the
    // player has not bought. COALESCE counts those without a progress row as not bought.
    router.Add("/api/product/mapBuyProduct", [&](ApiRequest& req) {
      int64_t id = sessions.RequireLogin(req);
      auto left = db.Query("SELECT COUNT(*) AS n FROM level l LEFT JOIN level_progress p ON p.map_id = l.map_id AND"
                           " p.account_id = ? WHERE l.is_free = 0 AND COALESCE(p.is_buy, 0) = 0",
                           {id});
      const int64_t leftMaps = Database::Int(left[0]["n"]);
      // Two cards per level at 80 percent, rounded down: 10 levels cost 16 cards, 3 levels cost 48
      // / 10 = 4. Multiplying before dividing matters, as 8 / 10 alone would be 0 in integers.
      return Answer(Keys({{"allMap", Keys({{"discount", 80}, {"discountCard", leftMaps * 2 * 8 / 10},
                                           {"leftMaps", leftMaps}, {"productId", 3001}})},
                          {"oneMap", Keys({{"discountCard", 2}, {"productId", 3002}})}}));
    });
  }

  // The account's progress row of a level, made when missing.
  static DbRow Progress(Database& db, int64_t account, int64_t mapId) {
    // An existing row stays untouched, and afterwards there is one for certain, which the [0]
    // below depends on. As this may write, callers hold a transaction; they also look the level up
    // first, since nothing here checks that mapId exists.
    db.Query("INSERT OR IGNORE INTO level_progress(account_id, map_id) VALUES(?, ?)", {account, mapId});
    return db.Query("SELECT * FROM level_progress WHERE account_id = ? AND map_id = ?", {account, mapId})[0];
  }

  // Gives every level of the section, played or not, with zeros for missing progress. Of the two
  // best_rows columns only the level's own is selected. MAX with two arguments is SQLite's scalar
  // function, not the aggregate, so the rows are not folded into one.
  static std::vector<DbRow> LevelsOf(Database& db, int64_t account, int64_t section) {
    return db.Query(
        "SELECT l.*, COALESCE(p.star, 0) AS star, COALESCE(p.pass_num, 0) AS pass_num, COALESCE(p.unlocked, 0) AS"
        " unlocked, MAX(COALESCE(p.is_buy, 0), 0) AS is_buy FROM level l LEFT JOIN level_progress p ON p.map_id ="
        " l.map_id AND p.account_id = ? WHERE l.section = ? ORDER BY l.map_no",
        {account, section});
  }

  // SUM over no rows is NULL, hence the COALESCE; an aggregate without GROUP BY always returns one
  // row, so [0] holds for a new player too.
  static int64_t TotalStars(Database& db, int64_t account) {
    return Database::Int(
        db.Query("SELECT COALESCE(SUM(star), 0) AS n FROM level_progress WHERE account_id = ?", {account})[0]["n"]);
  }

  // The share of other players with less ability, in percent.
  static int64_t BeatRate(Database& db, int64_t account) {
    // Players with equal ability do not count as beaten. With 3 of 7 others below, the rate is 300
    // / 7 = 42, rounded down; a player with no others to compare with gets 100, which also avoids
    // dividing by zero.
    const int64_t ability = Number(db, account, "ability");
    auto all = db.Query("SELECT COUNT(*) AS n, COALESCE(SUM(CASE WHEN ability < ? THEN 1 ELSE 0 END), 0) AS lower"
                        " FROM account WHERE deleted = 0 AND id != ?",
                        {ability, account});
    const int64_t others = Database::Int(all[0]["n"]);
    return others ? Database::Int(all[0]["lower"]) * 100 / others : 100;
  }
};

}  // namespace

// The class sits in the unnamed namespace, so other sources can create the module only through
// this function.
std::unique_ptr<PeerModule> MakeAdventureModule() { return std::make_unique<AdventureModule>(); }

}  // namespace peer
