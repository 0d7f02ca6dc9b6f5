// The works routes: the community lists (banners, popular, newest and
// most-praised works, the longer lists), praise, the player's own works with
// their counts and pages, the work details, their editing and release
// settings, the publish / take-down / delete operation, the free-creation
// draft, the message box (praise and teacher reviews, new and old, paged) and
// the older works lists.
//
// Only the owner changes or deletes a work. A work is shown to others when it
// is finished, published and not deleted. The message box's new items are
// those not yet fetched: fetching a page of them marks them seen, so a later
// page never returns a row twice; the older items page by the last praise id
// shown ("praiseId") or by page number.
//
// Seed: "works": [{"studentNo", "name", "summary", "image", "worksType",
// "published", "finished", "lessonId", "sectionId", "createDate",
// "praisedBy": [studentNo...], "praiseCount" (praise counted beside the
// praise rows), "reviews": [{"teacher", "comment", "time"}]}],
// "banners": [{"id", "image", "title", "url"}] (an address beginning with "/"
// is answered under the peer's root). The community data of the tests
// (data/Peer/community.json, SeedCommunity) adds "workSeries": [{"studentNo",
// "count", "namePrefix", "praiseFrom", "createDate"}] (works with praise
// counts praiseFrom, praiseFrom + 1, ...) and "messages": [{"studentNo",
// "newPraise", "oldPraise", "newReviews", "oldReviews", "comments": [...]}]
// (praise by children without an account and teacher reviews, the old ones
// already seen, on a work of the account named "留言作品"). The own works of
// the tests (data/Peer/ownworks.json, SeedOwnWorks) add "workStates":
// [{"studentNo", "namePrefix", "perState", "homework"}] (see SeedWorkStates).

#include <algorithm>
#include <cstdio>

#include <fstream>

#include "peer/AccountStore.h"
#include "peer/Module.h"
#include "peer/WorksSeed.h"

namespace peer {

namespace {

using namespace accounts;

// Rows per page in the message box lists and in /api/works/myWorks. The pageNum a client sends to
// the message routes does not change it.
constexpr int64_t kMessagePage = 10;
constexpr int64_t kMoreWorks = 50;
constexpr int64_t kOlderList = 20;
// The test for a work that others may see, shared by the public lists, Praise, getWorkInfo and
// PopularStar. It names its columns through the alias w, so a query that uses it has to call the
// work table w. A draft has a status other than 1 and stays hidden even while its show_state is 1.
constexpr const char* kShown = "w.deleted = 0 AND w.show_state = 1 AND w.status = 1";

// The works with their author, praise count and whether the viewer (the first
// parameter) praised each one; the caller adds the WHERE clause and order.
const char* kWorkSelect =
    "SELECT w.*, a.user_name, a.head_photo, w.praise_base + (SELECT COUNT(*) FROM praise p WHERE p.work_id = w.id) AS"
    " praise_count,"
    " EXISTS(SELECT 1 FROM praise p WHERE p.work_id = w.id AND p.account_id = ?) AS praised FROM work w JOIN"
    " account a ON a.id = w.account_id ";

// Puts the viewer in front of the caller's parameters, because the first ? of the statement stands
// in the praised column of kWorkSelect, ahead of those in rest. The caller therefore lists values
// for its own placeholders alone: viewer 7 with params {7, 20} binds 7, 7, 20. The account join is
// an inner one, so a work whose author has no account row is not returned.
std::vector<DbRow> Works(Database& db, int64_t viewer, const std::string& rest, std::vector<DbValue> params) {
  params.insert(params.begin(), viewer);
  return db.Query(kWorkSelect + rest, params);
}

// Needs a row from Works: a plain row of the work table has no user_name, head_photo, praise_count
// or praised column. The score is ten points per praise, so 7 praises give 70. The rank is a text
// here, and stays empty where a single work is shown outside a list.
Json WorkInfo(DbRow& w, const std::string& rank) {
  return Keys({{"workId", Database::Int(w["id"])},
               {"workName", Database::Text(w["name"])},
               {"workImage", Database::Text(w["image"])},
               {"headPhoto", Database::Text(w["head_photo"])},
               {"authorName", Database::Text(w["user_name"])},
               {"praiseScore", Database::Int(w["praise_count"]) * 10},
               {"praiseCount", Database::Int(w["praise_count"])},
               {"createDate", Database::Text(w["create_date"])},
               {"summary", Database::Text(w["summary"])},
               {"abilityLevel", 1},
               {"isPraised", Database::Int(w["praised"])},
               {"isPublish", Database::Int(w["show_state"])},
               {"workViewUrl", "/works/view/" + std::to_string(Database::Int(w["id"]))},
               {"modifyUrl", "/works/modify/" + std::to_string(Database::Int(w["id"]))},
               {"rank", rank},
               {"worksType", Database::Int(w["works_type"])},
               {"courseName", Database::Text(w["course_name"])}});
}

// The rows as WorkInfoData, ranked from firstRank on.
Json WorkList(std::vector<DbRow> rows, int64_t firstRank = 1) {
  // A paged caller passes its offset plus one, so that ranks run on from page to page: with
  // firstRank 21 the rows are ranked "21", "22" and so on.
  Json list = Json::array();
  for (auto& w : rows) list.push_back(WorkInfo(w, std::to_string(firstRank++)));
  return list;
}

// The older lists' form of the same Works row, with the rank as a number. Its Status carries
// show_state, not the status column that tells drafts from finished works. ClassId, CourseId,
// ReviewCount, WorksFile and CourseImage are constants, as the work table has no column for them.
Json RankRow(DbRow& w, int64_t rank) {
  return Keys({{"WorksId", Database::Int(w["id"])},
               {"StudentId", Database::Int(w["account_id"])},
               {"WorksType", Database::Int(w["works_type"])},
               {"WorksName", Database::Text(w["name"])},
               {"ClassId", 0},
               {"SectionId", Database::Int(w["section_id"])},
               {"CourseId", 0},
               {"WorksFile", ""},
               {"Comment", Database::Text(w["comment"])},
               {"PraiseCount", Database::Int(w["praise_count"])},
               {"ReviewCount", 0},
               {"Status", Database::Int(w["show_state"])},
               {"AddTime", Database::Text(w["create_date"])},
               {"IsPraise", Database::Int(w["praised"])},
               {"UserName", Database::Text(w["user_name"])},
               {"CourseImage", ""},
               {"CourseName", Database::Text(w["course_name"])},
               {"PreviewUrl", "/works/view/" + std::to_string(Database::Int(w["id"]))},
               {"Rank", rank}});
}

// Ranks start at 1 in each answer, so a later page of myWorks counts from 1 again.
Json RankList(std::vector<DbRow> rows) {
  Json list = Json::array();
  int64_t rank = 1;
  for (auto& w : rows) list.push_back(RankRow(w, rank++));
  return list;
}

// The work, when it exists and the account owns it; refused otherwise.
DbRow OwnWork(Database& db, int64_t workId, int64_t account) {
  // The query leaves deleted works out, so they are refused with 40010 just like an id that never
  // existed; someone else's work gets 40011. The routes that change a work call this inside their
  // transaction and before the UPDATE, because those UPDATE statements match on the id alone and
  // would otherwise change another child's work. The row comes without author or praise columns.
  auto rows = db.Query("SELECT * FROM work WHERE id = ? AND deleted = 0", {workId});
  if (rows.empty()) throw ApiError(40010, "作品不存在");
  if (Database::Int(rows[0]["account_id"]) != account) throw ApiError(40011, "不能修改别人的作品");
  return rows[0];
}

// Praises the work (or takes the praise back when toggle is set and it was
// praised); the new state.
bool Praise(Database& db, int64_t workId, int64_t account, bool toggle) {
  // One transaction spans the check and the write, so the decision below and the row it changes
  // belong together.
  Database::Transaction t(db);
  // kShown is a chain of ANDs, which bind tighter than OR, so the bracket reads "shown, or the
  // account's own". Authors can thus praise their own unpublished works. The deleted test after
  // the bracket is there for the owner's side of the OR, which has none.
  auto work = db.Query(std::string("SELECT w.account_id FROM work w WHERE w.id = ? AND (") + kShown +
                           " OR w.account_id = ?) AND w.deleted = 0",
                       {workId, account});
  if (work.empty()) throw ApiError(40010, "作品不存在");
  const bool praised = !db.Query("SELECT 1 FROM praise WHERE work_id = ? AND account_id = ?", {workId, account}).empty();
  bool now = true;
  // A praised work with toggle set loses its row and gives false. A praised work without toggle is
  // left as it is and gives true, so repeating praiseWorks has no further effect. An unpraised
  // work gets a row in both modes; looking first keeps that insert clear of the UNIQUE(work_id,
  // account_id) rule.
  if (praised && toggle) {
    db.Query("DELETE FROM praise WHERE work_id = ? AND account_id = ?", {workId, account});
    now = false;
  } else if (!praised) {
    // The time is stored in whole seconds: 1500 milliseconds become 1.
    db.Query("INSERT INTO praise(work_id, account_id, add_time) VALUES(?, ?, ?)", {workId, account, NowMillis() / 1000});
  }
  t.Commit();
  return now;
}

// A page of positive size, at most 100.
int64_t PageSize(const ApiRequest& req, const std::string& field) {
  // Both ends are refused rather than clamped: 1 and 100 pass, 0 and 101 raise kBadField with the
  // field's name. Besides page sizes it also checks the pageNum of the message routes, where the
  // result is a page number or is not used.
  const int64_t n = req.RequireInt(field);
  if (n <= 0 || n > 100) throw ApiError(kBadField, "参数类型错误 " + field);
  return n;
}

// Marks the rows' ids seen in the table.
void MarkSeen(Database& db, const char* table, const std::vector<DbRow>& rows) {
  // The table name is joined into the text because a placeholder cannot stand for a table, so it
  // must be a literal of this source, as it is in both callers. The id of a row has to be that
  // table's own id, which kPraiseSelect and kReviewSelect provide by selecting p.* and r.*.
  for (const DbRow& r : rows)
    db.Query(std::string("UPDATE ") + table + " SET seen = 1 WHERE id = ?", {Database::Int(r.at("id"))});
}

// Expects a row of kPraiseSelect. The name is the account's or, for praise from a child without an
// account, the student_name kept in the praise row; the head photo is then empty. PraiseId is what
// the client sends back as praiseId to get the next older page.
Json PraiseRow(DbRow& p) {
  return Keys({{"StudentName", Database::Text(p["user_name"])},
               {"StudentId", Database::Int(p["account_id"])},
               {"HeadPhoto", Database::Text(p["head_photo"])},
               {"WorkId", Database::Int(p["work_id"])},
               {"WorkName", Database::Text(p["work_name"])},
               {"WorkImg", Database::Text(p["work_image"])},
               {"AddTime", Database::Int(p["add_time"])},
               {"PraiseId", Database::Int(p["id"])}});
}

// Expects a row of kReviewSelect, where the work's name and picture come from the joined work and
// the rest from the review.
Json ReviewRow(DbRow& r) {
  return Keys({{"workId", Database::Int(r["work_id"])},
               {"teacherName", Database::Text(r["teacher_name"])},
               {"teacherHeadPhoto", Database::Text(r["teacher_head_photo"])},
               {"workName", Database::Text(r["work_name"])},
               {"correctTime", Database::Text(r["correct_time"])},
               {"comment", Database::Text(r["comment"])},
               {"workImg", Database::Text(r["work_image"])}});
}

// The praise of others on the account's works.
const char* kPraiseSelect =
    "SELECT p.*, COALESCE(a.user_name, p.student_name) AS user_name, COALESCE(a.head_photo, '') AS head_photo, w.name"
    " AS work_name, w.image AS work_image FROM praise p JOIN work w ON w.id = p.work_id LEFT JOIN account a ON a.id ="
    " p.account_id WHERE w.account_id = ? AND p.account_id <> w.account_id ";
// Like the praise query above, this ends inside its WHERE clause and with a space, so that callers
// can append "AND ..." directly. The one placeholder is the owner's account and has to be bound
// first. Neither query looks at w.deleted, so messages on a deleted work still appear.
const char* kReviewSelect =
    "SELECT r.*, w.name AS work_name, w.image AS work_image FROM review r JOIN work w ON w.id = r.work_id WHERE"
    " w.account_id = ? ";

// Adds one work with its praise and reviews. The owner's account must exist already: an entry with
// an unknown student number is passed over without an error. Keys left out take defaults, which
// make a finished but unpublished work of type 1. There is no test for an existing work, so
// seeding the same entry twice gives two works.
void SeedWork(Database& db, const Json& w) {
  auto owner = ByStudentNo(db, w.value("studentNo", ""));
  if (!owner) return;
  db.Query("INSERT INTO work(account_id, name, summary, image, works_type, show_state, status, lesson_id, section_id,"
           " create_date, update_time) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
           {*owner, w.value("name", ""), w.value("summary", ""), w.value("image", ""), w.value("worksType", int64_t{1}),
            int64_t{w.value("published", false) ? 1 : 0}, int64_t{w.value("finished", true) ? 1 : 0},
            w.value("lessonId", int64_t{0}), w.value("sectionId", int64_t{0}),
            w.value("createDate", "2026-12-01 08:00:00"), w.value("createDate", "2026-12-01 08:00:00")});
  // Read right after the insert, since the praise and review inserts below would change the last
  // id.
  const int64_t workId = db.LastInsertId();
  // The seeded count goes to praise_base, to which kWorkSelect adds the praise rows: a praiseCount
  // of 10 with two children in praisedBy shows as 12.
  if (w.contains("praiseCount") && w["praiseCount"].is_number_integer())
    db.Query("UPDATE work SET praise_base = ? WHERE id = ?", {w["praiseCount"].get<int64_t>(), workId});
  if (w.contains("praisedBy") && w["praisedBy"].is_array())
    for (const Json& by : w["praisedBy"]) {
      // An entry that is not a text, or names no account, adds nothing. OR IGNORE together with
      // the UNIQUE rule lets a child listed twice count once.
      auto fan = by.is_string() ? ByStudentNo(db, by.get<std::string>()) : std::nullopt;
      if (fan) db.Query("INSERT OR IGNORE INTO praise(work_id, account_id, add_time) VALUES(?, ?, ?)", {workId, *fan, 1798761600});
    }
  if (w.contains("reviews") && w["reviews"].is_array())
    for (const Json& r : w["reviews"])
      if (r.is_object())
        db.Query("INSERT INTO review(work_id, teacher_name, comment, correct_time) VALUES(?, ?, ?, ?)",
                 {workId, r.value("teacher", ""), r.value("comment", ""), r.value("time", "2026-12-02 10:00:00")});
}

// Gives the fallback for a key that is missing and also for one of another type, where the JSON
// library's own value() would throw. A number with a fraction, such as 2.5, is not an integer and
// gives the fallback as well. TextOr follows the same rule for texts.
int64_t IntOr(const Json& j, const char* key, int64_t fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_number_integer() ? it->get<int64_t>() : fallback;
}

std::string TextOr(const Json& j, const char* key, const std::string& fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

void SeedWorkSeries(Database& db, const Json& series) {
  const int64_t count = IntOr(series, "count", 0);
  const int64_t praiseFrom = IntOr(series, "praiseFrom", 0);
  // Each step builds the JSON of one work and hands it to SeedWork, so a series obeys the same
  // rules as single works. A count of 3 with praiseFrom 5 gives works numbered 1 to 3 with 5, 6
  // and 7 praises. They share one createDate, so lists by date fall back on the id. At most 1000
  // works are made, and a missing count makes none.
  for (int64_t i = 0; i < count && i < 1000; ++i) {
    Json w = {{"studentNo", TextOr(series, "studentNo", "")},
              {"name", TextOr(series, "namePrefix", "作品") + std::to_string(i + 1)},
              {"worksType", 1},
              {"published", true},
              {"finished", true},
              {"praiseCount", praiseFrom + i},
              {"createDate", TextOr(series, "createDate", "2026-11-01 08:00:00")}};
    SeedWork(db, w);
  }
}

// A child's own works in every state: `perState` free creations each
// unpublished, published and draft, then `homework` finished lesson homework,
// named "<namePrefix><state> <n>" and changed a minute apart.
void SeedWorkStates(Database& db, const Json& states) {
  const std::string owner = TextOr(states, "studentNo", "");
  const std::string prefix = TextOr(states, "namePrefix", "");
  // The clamp turns a negative count into 0 and holds each kind to 1000 works.
  const int64_t perState = std::clamp<int64_t>(IntOr(states, "perState", 0), 0, 1000);
  const int64_t homework = std::clamp<int64_t>(IntOr(states, "homework", 0), 0, 1000);
  struct State {
    const char* name;
    int64_t worksType;
    bool published, finished;
    int64_t count;
  };
  // In order: unpublished, published, draft, homework. The first three have works type 2 and the
  // last has type 1, so a list filtered by type can separate them. Only the draft is unfinished,
  // which SeedWork stores as status 0.
  const State kinds[] = {{"未发布", 2, false, true, perState},
                         {"已发布", 2, true, true, perState},
                         {"草稿", 2, false, false, perState},
                         {"作业", 1, false, true, homework}};
  // Counts on across the four kinds instead of starting again for each, so that no two works of
  // one call share a time and ordering by date is definite.
  int64_t minute = 0;
  for (const State& k : kinds)
    for (int64_t i = 1; i <= k.count; ++i, ++minute) {
      char date[32];
      // Splits the running minute into day, hour and minute: minute 1505 is one day, one hour and
      // five minutes, so it becomes 2026-11-02 01:05:00. The remainder by 28 keeps the day valid
      // for November.
      std::snprintf(date, sizeof date, "2026-11-%02d %02d:%02d:00", static_cast<int>(1 + minute / 1440 % 28),
                    static_cast<int>(minute / 60 % 24), static_cast<int>(minute % 60));
      SeedWork(db, Json{{"studentNo", owner},
                        {"name", prefix + k.name + " " + std::to_string(i)},
                        {"worksType", k.worksType},
                        {"published", k.published},
                        {"finished", k.finished},
                        {"createDate", date}});
    }
}

// Fills one child's message box. It adds a published, finished work for the messages to hang on,
// then praise and reviews with the older ones already marked seen. With an unknown student number
// nothing is added.
void SeedMessages(Database& db, const Json& m) {
  auto owner = ByStudentNo(db, TextOr(m, "studentNo", ""));
  if (!owner) return;
  db.Query("INSERT INTO work(account_id, name, works_type, show_state, status, create_date, update_time) VALUES(?, ?,"
           " 1, 1, 1, '2026-10-01 08:00:00', '2026-10-01 08:00:00')",
           {*owner, std::string("留言作品")});
  const int64_t workId = db.LastInsertId();
  // Old ones first, so that the new ones carry the higher ids.
  const int64_t oldPraise = IntOr(m, "oldPraise", 0), newPraise = IntOr(m, "newPraise", 0);
  // The loop runs over old and new together and compares i with oldPraise to set seen: with 2 old
  // and 3 new, rows 0 and 1 are seen and rows 2 to 4 are not. The account ids count up from 900000
  // because UNIQUE(work_id, account_id) allows each id once per work. At most 1000 rows are
  // written, old ones first.
  for (int64_t i = 0; i < oldPraise + newPraise && i < 1000; ++i)
    db.Query("INSERT INTO praise(work_id, account_id, add_time, seen, student_name) VALUES(?, ?, ?, ?, ?)",
             {workId, int64_t{900000} + i, int64_t{1798761600} + i * 60, int64_t{i < oldPraise ? 1 : 0},
              "小朋友" + std::to_string(i + 1)});
  std::vector<std::string> comments;
  if (m.contains("comments") && m["comments"].is_array())
    for (const Json& c : m["comments"])
      if (c.is_string()) comments.push_back(c.get<std::string>());
  // Makes sure there is at least one comment, because the loop below takes a remainder by the
  // list's size, which must not be 0.
  if (comments.empty()) comments.push_back("很好");
  const int64_t oldReviews = IntOr(m, "oldReviews", 0), newReviews = IntOr(m, "newReviews", 0);
  // The comments are used in turn, starting over when they run out: with three comments, review 4
  // gets the first one again. The day runs from 01 to 28 and then repeats, with a zero put in
  // front below 10: i = 8 gives 09, i = 9 gives 10 and i = 28 gives 01.
  for (int64_t i = 0; i < oldReviews + newReviews && i < 1000; ++i)
    db.Query("INSERT INTO review(work_id, teacher_name, comment, correct_time, seen) VALUES(?, ?, ?, ?, ?)",
             {workId, "老师" + std::to_string(i + 1), comments[static_cast<size_t>(i) % comments.size()],
              "2026-12-" + std::string(i % 28 < 9 ? "0" : "") + std::to_string(i % 28 + 1) + " 10:00:00",
              int64_t{i < oldReviews ? 1 : 0}});
}

}  // namespace

// The accounts have to be seeded before this runs, since the works and messages are attached by
// student number. The keys are handled in the order of the calls below, whatever their order in
// the JSON, and that order decides the ids of the works.
void SeedWorksData(Database& db, const Json& seed) {
  auto each = [&seed](const char* key, auto&& fn) {
    // The test for the key has to come first: the seed is const, and the JSON library's const
    // operator[] must not be given a missing key. A key that is no array, or an item that is no
    // object, is passed over.
    if (seed.contains(key) && seed[key].is_array())
      for (const Json& item : seed[key])
        if (item.is_object()) fn(item);
  };
  each("works", [&db](const Json& w) { SeedWork(db, w); });
  each("workSeries", [&db](const Json& w) { SeedWorkSeries(db, w); });
  each("workStates", [&db](const Json& w) { SeedWorkStates(db, w); });
  each("messages", [&db](const Json& m) { SeedMessages(db, m); });
  each("banners", [&db](const Json& b) {
    // OR REPLACE keys on the id, so seeding a banner again updates it in place, unlike works,
    // which would be added a second time. Banners without an id all take id 0 and replace one
    // another.
    db.Query("INSERT OR REPLACE INTO banner(id, image, title, url) VALUES(?, ?, ?, ?)",
             {IntOr(b, "id", 0), TextOr(b, "image", ""), TextOr(b, "title", ""), TextOr(b, "url", "")});
  });
}

namespace {
// Gives false when the file cannot be opened, does not parse or holds something other than an
// object. Parsing runs without exceptions, and its discarded result is not an object either, so
// one test covers both cases. Nothing is written to the database before these tests have passed.
bool SeedWorksFile(Database& db, const std::string& path) {
  std::ifstream in(path);
  if (!in) return false;
  const Json seed = Json::parse(in, nullptr, false);
  if (!seed.is_object()) return false;
  SeedWorksData(db, seed);
  return true;
}
}  // namespace

bool SeedCommunity(Database& db, const std::string& dataDir) { return SeedWorksFile(db, dataDir + "/community.json"); }

bool SeedOwnWorks(Database& db, const std::string& dataDir) { return SeedWorksFile(db, dataDir + "/ownworks.json"); }

namespace {

class WorksModule final : public PeerModule {
 public:
  std::string name() const override { return "works"; }

  void Migrate(Database& db) override {
    // Other code here leans on three of these rules. UNIQUE(work_id, account_id) allows one praise
    // per child and work. The primary key of draft allows one draft per child and works type. The
    // defaults let an insert name a few columns: a work starts as finished, unpublished and not
    // deleted.
    db.Migrate("works", 1,
               "CREATE TABLE work(id INTEGER PRIMARY KEY AUTOINCREMENT, account_id INTEGER NOT NULL, name TEXT NOT"
               " NULL DEFAULT '', summary TEXT NOT NULL DEFAULT '', image TEXT NOT NULL DEFAULT '', works_type INTEGER"
               " NOT NULL DEFAULT 1, course_name TEXT NOT NULL DEFAULT '', show_state INTEGER NOT NULL DEFAULT 0,"
               " status INTEGER NOT NULL DEFAULT 1, deleted INTEGER NOT NULL DEFAULT 0, lesson_id INTEGER NOT NULL"
               " DEFAULT 0, section_id INTEGER NOT NULL DEFAULT 0, works_brief TEXT NOT NULL DEFAULT '',"
               " operation_brief TEXT NOT NULL DEFAULT '', comment TEXT NOT NULL DEFAULT '', keyboard_type INTEGER"
               " NOT NULL DEFAULT -1, works_category INTEGER NOT NULL DEFAULT -1, create_date TEXT NOT NULL DEFAULT"
               " (datetime('now')), update_time TEXT NOT NULL DEFAULT (datetime('now')));"
               "CREATE TABLE praise(id INTEGER PRIMARY KEY AUTOINCREMENT, work_id INTEGER NOT NULL, account_id INTEGER"
               " NOT NULL, add_time INTEGER NOT NULL, seen INTEGER NOT NULL DEFAULT 0, UNIQUE(work_id, account_id));"
               "CREATE TABLE review(id INTEGER PRIMARY KEY AUTOINCREMENT, work_id INTEGER NOT NULL, teacher_name TEXT"
               " NOT NULL, teacher_head_photo TEXT NOT NULL DEFAULT '', comment TEXT NOT NULL, correct_time TEXT NOT"
               " NULL, seen INTEGER NOT NULL DEFAULT 0);"
               "CREATE TABLE banner(id INTEGER PRIMARY KEY, image TEXT NOT NULL, title TEXT NOT NULL, url TEXT NOT NULL);"
               "CREATE TABLE draft(account_id INTEGER NOT NULL, works_type INTEGER NOT NULL, work_id INTEGER NOT NULL,"
               " PRIMARY KEY(account_id, works_type))");
    // SQLite adds a NOT NULL column to an existing table only with a default other than NULL, and
    // rows already there take that default. Older works thus start with no extra praise, and older
    // praise rows with an empty name.
    db.Migrate("works", 2,
               "ALTER TABLE work ADD COLUMN praise_base INTEGER NOT NULL DEFAULT 0;"
               "ALTER TABLE praise ADD COLUMN student_name TEXT NOT NULL DEFAULT ''");
  }

  void Seed(Database& db, const Json& seed) override { SeedWorksData(db, seed); }

  void AddRoutes(ApiRouter& router, PeerContext& ctx) override {
    Database& db = ctx.db;
    Sessions& sessions = ctx.sessions;
    // The handlers run after this function has returned. The names db, sessions and ctx are
    // references to objects outside it, so capturing them with & still reaches those objects
    // later, as long as the context lives. This string is a local of the function, so a handler
    // that uses it must list it by name and take a copy.
    const std::string shown = std::string("WHERE ") + kShown;

    // ---- community lists ----

    router.Add("/api3/advertPut/getRecommendList", [&](ApiRequest&) {
      Json list = Json::array();
      // A path such as /img/a.png gets the peer's root in front; an address that starts otherwise,
      // or is empty, is answered unchanged.
      auto rooted = [&ctx](const std::string& address) {
        return !address.empty() && address.front() == '/' ? ctx.root + address : address;
      };
      for (auto& b : db.Query("SELECT * FROM banner ORDER BY id"))
        list.push_back(Keys({{"id", Database::Int(b["id"])},
                             {"image", rooted(Database::Text(b["image"]))},
                             {"title", Database::Text(b["title"])},
                             {"url", rooted(Database::Text(b["url"]))}}));
      return Answer(Keys({{"data", list}}));
    });

    router.Add("/api3/display/getPopWork", [&, shown](ApiRequest& req) {
      const int64_t id = sessions.RequireLogin(req);
      const int64_t num = PageSize(req, "num");
      const bool random = req.RequireInt("isRandom") == 1;
      // A random request drops the ranking altogether and draws num works from the shown ones.
      // Otherwise the order is by praise, and among equals the lower id comes first. The ranks in
      // the answer number the rows from 1 in both cases.
      const std::string order = random ? " ORDER BY RANDOM()" : " ORDER BY praise_count DESC, w.id";
      return Answer(Keys({{"data", WorkList(Works(db, id, shown + order + " LIMIT ?", {num}))}}));
    });

    // Newest and most praised, from row lastRow on.
    auto ranked = [&, shown](const std::string& order) {
      // Makes one handler per order, so that both lists share their checks and paging. The order
      // is copied into the handler, because the parameter is gone once the route is registered.
      return [&, shown, order](ApiRequest& req) {
        const int64_t id = sessions.RequireLogin(req);
        const int64_t num = PageSize(req, "num");
        const int64_t lastRow = req.RequireInt("lastRow");
        if (lastRow < 0) throw ApiError(kBadField, "参数类型错误 lastRow");
        // lastRow is the number of rows the client already has. With lastRow 20 and num 10 the
        // query skips 20 rows, and the answer carries the ranks 21 to 30.
        return Answer(
            Keys({{"data", WorkList(Works(db, id, shown + order + " LIMIT ? OFFSET ?", {num, lastRow}), lastRow + 1)}}));
      };
    };
    // Both orders end with the id, which makes them definite among works of equal date or praise.
    // Without it, rows could change places between two requests and appear on two pages or on
    // none.
    router.Add("/api3/display/getNewRank", ranked(" ORDER BY w.create_date DESC, w.id DESC"));
    router.Add("/api3/display/getPraiseRank", ranked(" ORDER BY praise_count DESC, w.id DESC"));

    router.Add("/api/coding/getWorksMore", [&, shown](ApiRequest& req) {
      const int64_t id = sessions.RequireLogin(req);
      const int64_t type = req.RequireInt("workType");
      // Types 1 and 3 both sort by praise and differ among equals: type 1 puts the lower id first,
      // type 3 the higher. An unknown type leaves a null pointer, which has to be caught before
      // the text is joined to the query.
      const char* order = type == 1   ? " ORDER BY praise_count DESC, w.id"
                          : type == 2 ? " ORDER BY w.create_date DESC, w.id DESC"
                          : type == 3 ? " ORDER BY praise_count DESC, w.id DESC"
                                      : nullptr;
      if (!order) throw ApiError(kBadField, "参数类型错误 workType");
      return Answer(Keys({{"data", WorkList(Works(db, id, shown + order + " LIMIT ?", {kMoreWorks}))}}));
    });

    // ---- praise ----

    router.Add("/api/coding/workPraise", [&](ApiRequest& req) {
      const int64_t id = sessions.RequireLogin(req);
      // Toggles: a first call praises the work and answers 1, a second takes the praise back and
      // answers 0.
      const bool now = Praise(db, req.RequireInt("workId"), id, true);
      return Answer(Keys({{"data", Keys({{"isPraised", now ? 1 : 0}})}}));
    });

    router.Add("/api/works/praiseWorks", [&](ApiRequest& req) {
      const int64_t id = sessions.RequireLogin(req);
      Praise(db, req.RequireInt("worksId"), id, false);
      return Answer(Keys({{"nouse", 0}}));
    });

    // ---- own works ----

    router.Add("/api/coding/getMyWork", [&, shown](ApiRequest& req) {
      const int64_t id = sessions.RequireLogin(req);
      const bool self = req.RequireInt("isSelf") == 1;
      const int64_t size = PageSize(req, "pageNum");
      const int64_t lastId = req.RequireInt("lastId");
      const int64_t type = req.RequireInt("worksType");
      // The two lists filter differently. One's own works include drafts and unpublished ones,
      // while the works of others have to pass the shown test. Both texts leave one placeholder
      // for the account, so the same parameters fit either.
      const std::string where = self ? "WHERE w.deleted = 0 AND w.account_id = ?" : shown + " AND w.account_id <> ?";
      // Pages by id instead of by offset: lastId 0 starts at the newest work, and lastId 40 goes
      // on with ids below 40, so works added meanwhile do not shift the page. lastId is listed
      // twice because the condition has two placeholders for it. Here pageNum is the number of
      // rows, not a page number.
      return Answer(Keys({{"data", WorkList(Works(db, id,
                                                  where + " AND w.works_type = ? AND (? = 0 OR w.id < ?) ORDER BY"
                                                          " w.id DESC LIMIT ?",
                                                  {id, type, lastId, lastId, size}))}}));
    });

    router.Add("/api3/display/getCreateWorkList", [&](ApiRequest& req) {
      const int64_t id = sessions.RequireLogin(req);
      const int64_t num = PageSize(req, "num");
      const int64_t lastId = req.RequireInt("lastId");
      const int64_t state = req.RequireInt("showState");
      // 2 asks for the works in any state, 0 for finished but unpublished ones, 1 for published
      // ones and 3 for drafts. The empty text for 2 is a valid filter, unlike the null pointer for
      // an unknown state, which is refused below.
      const char* filter = state == 2   ? ""
                           : state == 0 ? " AND w.status = 1 AND w.show_state = 0"
                           : state == 1 ? " AND w.status = 1 AND w.show_state = 1"
                           : state == 3 ? " AND w.status <> 1"
                                        : nullptr;
      if (!filter) throw ApiError(kBadField, "参数类型错误 showState");
      auto rows = Works(db, id,
                        std::string("WHERE w.deleted = 0 AND w.account_id = ?") + filter +
                            " AND (? = 0 OR w.id < ?) ORDER BY w.id DESC LIMIT ?",
                        {id, lastId, lastId, num});
      Json list = Json::array();
      // Numbers the rows within this answer and starts at 1 on each page. The client pages on with
      // the workId of the last row.
      int64_t row = 1;
      for (auto& w : rows)
        list.push_back(Keys({{"rownum", row++},
                             {"workId", Database::Int(w["id"])},
                             {"workName", Database::Text(w["name"])},
                             {"updateTime", Database::Text(w["update_time"])},
                             {"praiseCount", Database::Int(w["praise_count"])},
                             {"showState", Database::Int(w["show_state"])},
                             {"status", Database::Int(w["status"])},
                             {"workImage", Database::Text(w["image"])}}));
      return Answer(Keys({{"data", list}}));
    });

    router.Add("/api3/display/getWorkStateCount", [&](ApiRequest& req) {
      const int64_t id = sessions.RequireLogin(req);
      // A comparison counts as 1 or 0 in SQLite, so each SUM counts the rows that meet it. Over no
      // rows SUM gives NULL, which COALESCE turns into 0 for a child without works. The groups
      // match the filters of getCreateWorkList: 2 drafts, 3 published and 4 unpublished works make
      // a total of 9.
      auto c = db.Query(
          "SELECT COUNT(*) AS total, COALESCE(SUM(status <> 1), 0) AS drafts, COALESCE(SUM(status = 1 AND show_state ="
          " 1), 0) AS published, COALESCE(SUM(status = 1 AND show_state = 0), 0) AS unpublished FROM work WHERE"
          " account_id = ? AND deleted = 0",
          {id});
      return Answer(Keys({{"data", Keys({{"draftCount", Database::Int(c[0]["drafts"])},
                                         {"publishCount", Database::Int(c[0]["published"])},
                                         {"totalCount", Database::Int(c[0]["total"])},
                                         {"unPublishCount", Database::Int(c[0]["unpublished"])}})}}));
    });

    router.Add("/api/coding/getWorkInfo", [&, shown](ApiRequest& req) {
      const int64_t id = sessions.RequireLogin(req);
      const int64_t workId = req.RequireInt("workId");
      // Owners see their work in any state short of deleted, others only when it is shown. A
      // hidden work is answered like a missing one, with 40010.
      auto rows = Works(db, id, "WHERE w.id = ? AND w.deleted = 0 AND (w.account_id = ? OR (" + std::string(kShown) + "))",
                        {workId, id});
      if (rows.empty()) throw ApiError(40010, "作品不存在");
      return Answer(Keys({{"data", WorkInfo(rows[0], "")}}));
    });

    router.Add("/api/coding/editMyWork", [&](ApiRequest& req) {
      const int64_t id = sessions.RequireLogin(req);
      const int64_t workId = req.RequireInt("workId");
      const std::string name = req.RequireText("workName");
      const std::string summary = req.RequireText("summary");
      Database::Transaction t(db);
      OwnWork(db, workId, id);
      // Name and summary are both written as sent, so an empty one clears the old value;
      // updateWork, in contrast, keeps an old name when it gets an empty one.
      db.Query("UPDATE work SET name = ?, summary = ?, update_time = datetime('now') WHERE id = ?", {name, summary, workId});
      t.Commit();
      return Answer(Keys({{"data", "修改成功"}}));
    });

    router.Add("/api/coding/operateMyWork", [&](ApiRequest& req) {
      const int64_t id = sessions.RequireLogin(req);
      const int64_t workId = req.RequireInt("workId");
      const int64_t operation = req.RequireInt("operation");
      Database::Transaction t(db);
      // Checks existence and ownership before the operation is looked at; the row is kept for the
      // draft test under operation 1.
      DbRow work = OwnWork(db, workId, id);
      std::string done;
      switch (operation) {
        case 0:
          db.Query("UPDATE work SET show_state = 0 WHERE id = ?", {workId});
          done = "已下架";
          break;
        case 1:
          // Status 1 marks a finished work. A draft gets it through updateWork, after which it can
          // be published here.
          if (Database::Int(work["status"]) != 1) throw ApiError(40012, "草稿不能发布");
          db.Query("UPDATE work SET show_state = 1 WHERE id = ?", {workId});
          done = "已发布";
          break;
        case 2:
          // The row stays in the table and is only marked. The queries for works test this mark,
          // so the work disappears from the lists and can no longer be changed through OwnWork.
          db.Query("UPDATE work SET deleted = 1 WHERE id = ?", {workId});
          done = "已删除";
          break;
        default:
          throw ApiError(kBadField, "参数类型错误 operation");
      }
      t.Commit();
      return Answer(Keys({{"data", done}}));
    });

    router.Add("/api3/homework/getHomework", [&](ApiRequest& req) {
      const int64_t id = sessions.RequireLogin(req);
      // Homework details are for the owner alone; OwnWork refuses others even when the work is
      // published.
      DbRow w = OwnWork(db, req.RequireInt("workId"), id);
      return Answer(Keys({{"data", Keys({{"workId", Database::Int(w["id"])},
                                         {"workName", Database::Text(w["name"])},
                                         {"worksImage", Database::Text(w["image"])},
                                         {"worksBrief", Database::Text(w["works_brief"])},
                                         {"operationBrief", Database::Text(w["operation_brief"])},
                                         {"comment", Database::Text(w["comment"])},
                                         {"worksType", Database::Int(w["works_type"])},
                                         {"homeworkUrl", "/works/view/" + std::to_string(Database::Int(w["id"]))},
                                         {"keyboardType", Database::Int(w["keyboard_type"])},
                                         {"worksCategory", Database::Int(w["works_category"])}})}}));
    });

    // The release settings: an empty name, description or picture keeps the old one
    // (the release window sends the fields the child left untouched empty).
    router.Add("/api3/homework/updateWork", [&](ApiRequest& req) {
      const int64_t id = sessions.RequireLogin(req);
      const int64_t workId = req.RequireInt("workId");
      const std::string operationBrief = req.RequireText("operationBrief");
      const std::string worksBrief = req.RequireText("worksBrief");
      const std::string comment = req.RequireText("comment");
      const std::string name = req.RequireText("workName");
      const std::string image = req.RequireText("worksImage");
      const int64_t showState = req.RequireInt("showState");
      const int64_t keyboard = req.RequireInt("keyboardType");
      const int64_t category = req.RequireInt("worksCategory");
      Database::Transaction t(db);
      DbRow w = OwnWork(db, workId, id);
      // Also sets status to 1, which is how a draft becomes a finished work. The showState sent is
      // reduced to 0 or 1, so 5 is stored as 1. The comment and operationBrief are stored as they
      // come, empty or not. The old values come from the row read in the same transaction.
      db.Query("UPDATE work SET operation_brief = ?, works_brief = ?, comment = ?, name = ?, image = ?, show_state = ?,"
               " keyboard_type = ?, works_category = ?, status = 1, update_time = datetime('now') WHERE id = ?",
               {operationBrief, worksBrief.empty() ? Database::Text(w["works_brief"]) : worksBrief, comment,
                name.empty() ? Database::Text(w["name"]) : name,
                image.empty() ? Database::Text(w["image"]) : image, int64_t{showState != 0 ? 1 : 0}, keyboard, category,
                workId});
      t.Commit();
      return Answer(Keys({{"nouse", 0}}));
    });

    router.Add("/api3/homework/getFreeWorkDraft", [&](ApiRequest& req) {
      const int64_t id = sessions.RequireLogin(req);
      const int64_t type = req.RequireInt("worksType");
      Database::Transaction t(db);
      // Looks for the draft kept for this child and works type. The join drops an entry whose work
      // has been deleted, so a deleted draft leads to a new one.
      auto draft = db.Query(
          "SELECT d.work_id FROM draft d JOIN work w ON w.id = d.work_id WHERE d.account_id = ? AND d.works_type = ? AND"
          " w.deleted = 0",
          {id, type});
      int64_t workId = 0;
      if (draft.empty()) {
        // Status 0 overrides the column's default of 1 and makes the new work a draft.
        db.Query("INSERT INTO work(account_id, name, works_type, status) VALUES(?, '自由创作', ?, 0)", {id, type});
        workId = db.LastInsertId();
        // The entry of a deleted work may still hold this account and type, which form the primary
        // key, so a plain INSERT could fail; OR REPLACE points the entry to the new work. Later
        // requests then get the same workId.
        db.Query("INSERT OR REPLACE INTO draft(account_id, works_type, work_id) VALUES(?, ?, ?)", {id, type, workId});
      } else {
        workId = Database::Int(draft[0]["work_id"]);
      }
      t.Commit();
      return Answer(Keys({{"data", Keys({{"workId", workId}})}}));
    });

    router.Add("/api/coding/getFreeCreateUrl", [&](ApiRequest& req) {
      sessions.RequireLogin(req);
      return Answer(Keys({{"data", Keys({{"freeCreationUrl", db.Setting("works.freeCreationUrl", ctx.root +
                                                                                                     "/files/ide/index.html")}})}}));
    });

    // ---- message box ----

    router.Add("/api3/display/getNewMsgNum", [&](ApiRequest& req) {
      const int64_t id = sessions.RequireLogin(req);
      // Wraps the query that getNewPraiseList uses, with the same seen = 0 test, so the number
      // agrees with what that list would give. Fetching the lists brings it down: with 12 new
      // praises, one fetched page leaves 2.
      auto praise = db.Query(std::string("SELECT COUNT(*) AS n FROM (") + kPraiseSelect + "AND p.seen = 0)", {id});
      auto reviews = db.Query(std::string("SELECT COUNT(*) AS n FROM (") + kReviewSelect + "AND r.seen = 0)", {id});
      return Answer(Keys({{"data", Keys({{"praiseNum", Database::Int(praise[0]["n"])},
                                         {"commentNum", Database::Int(reviews[0]["n"])}})}}));
    });

    router.Add("/api3/littleApp/getNewPraiseList", [&](ApiRequest& req) {
      const int64_t id = sessions.RequireLogin(req);
      // The field has to be present and in range, but it selects nothing: the page is the newest
      // kMessagePage unseen rows.
      PageSize(req, "pageNum");
      Database::Transaction t(db);
      auto rows = db.Query(std::string(kPraiseSelect) + "AND p.seen = 0 ORDER BY p.id DESC LIMIT ?", {id, kMessagePage});
      // Marks just the rows read above, in the same transaction, so that a row cannot be answered
      // as new twice. With 12 unseen rows the first call returns 10 and the next one the other 2.
      // The rows already read keep their contents for the answer.
      MarkSeen(db, "praise", rows);
      t.Commit();
      Json list = Json::array();
      for (auto& p : rows) list.push_back(PraiseRow(p));
      return Answer(Keys({{"data", list}}));
    });

    router.Add("/api3/littleApp/getPraiseList", [&](ApiRequest& req) {
      const int64_t id = sessions.RequireLogin(req);
      PageSize(req, "pageNum");
      const int64_t before = req.RequireInt("praiseId");
      // praiseId 0 starts with the newest seen praise; another value goes on below that id. Rows
      // turn up here once getNewPraiseList has marked them, and an unseen row is left out until
      // then.
      auto rows = db.Query(std::string(kPraiseSelect) + "AND p.seen = 1 AND (? = 0 OR p.id < ?) ORDER BY p.id DESC LIMIT ?",
                           {id, before, before, kMessagePage});
      Json list = Json::array();
      for (auto& p : rows) list.push_back(PraiseRow(p));
      return Answer(Keys({{"data", list}}));
    });

    router.Add("/api3/display/getNewCommentMsgList", [&](ApiRequest& req) {
      const int64_t id = sessions.RequireLogin(req);
      PageSize(req, "pageNum");
      Database::Transaction t(db);
      auto rows = db.Query(std::string(kReviewSelect) + "AND r.seen = 0 ORDER BY r.id DESC LIMIT ?", {id, kMessagePage});
      // Works as in getNewPraiseList: the reviews answered here are marked seen before the commit
      // and move over to getCommentMsgList.
      MarkSeen(db, "review", rows);
      t.Commit();
      Json list = Json::array();
      for (auto& r : rows) list.push_back(ReviewRow(r));
      return Answer(Keys({{"data", list}}));
    });

    router.Add("/api3/display/getCommentMsgList", [&](ApiRequest& req) {
      const int64_t id = sessions.RequireLogin(req);
      const int64_t page = PageSize(req, "pageNum");
      // Here pageNum is a page number counted from 1: page 1 skips nothing and page 3 skips 20
      // rows. PageSize has refused 0, so the offset cannot be negative.
      auto rows = db.Query(std::string(kReviewSelect) + "AND r.seen = 1 ORDER BY r.id DESC LIMIT ? OFFSET ?",
                           {id, kMessagePage, (page - 1) * kMessagePage});
      Json list = Json::array();
      for (auto& r : rows) list.push_back(ReviewRow(r));
      return Answer(Keys({{"data", list}}));
    });

    // ---- the older works lists ----

    router.Add("/api/works/myWorks", [&](ApiRequest& req) {
      const int64_t id = sessions.RequireLogin(req);
      const int64_t before = req.RequireInt("worksId");
      // Lists finished works, published or not, and leaves drafts out. A worksId of 0 or below
      // starts at the newest; any other value gives the works with lower ids.
      return Answer(Keys({{"data", RankList(Works(db, id,
                                                  "WHERE w.deleted = 0 AND w.status = 1 AND w.account_id = ? AND (? <= 0"
                                                  " OR w.id < ?) ORDER BY w.id DESC LIMIT ?",
                                                  {id, before, before, kMessagePage}))}}));
    });

    router.Add("/api/works/newWorks", [&, shown](ApiRequest& req) {
      const int64_t id = sessions.RequireLogin(req);
      return Answer(Keys(
          {{"data", RankList(Works(db, id, shown + " ORDER BY w.create_date DESC, w.id DESC LIMIT ?", {kOlderList}))}}));
    });

    router.Add("/api/works/popularRank", [&, shown](ApiRequest& req) {
      const int64_t id = sessions.RequireLogin(req);
      return Answer(
          Keys({{"data", RankList(Works(db, id, shown + " ORDER BY praise_count DESC, w.id LIMIT ?", {kOlderList}))}}));
    });

    router.Add("/api/works/PopularStar", [&](ApiRequest& req) {
      sessions.RequireLogin(req);
      // Finds the author with the most praise rows on shown works. The LEFT JOIN keeps works
      // without praise, and COUNT(p.id) counts 0 for them, so an author is found even before
      // anyone has praised. Among equals the lower account id wins.
      auto star = db.Query(std::string("SELECT a.id, a.user_name, a.head_photo, COUNT(p.id) AS n FROM work w JOIN account"
                                       " a ON a.id = w.account_id LEFT JOIN praise p ON p.work_id = w.id WHERE ") +
                           kShown + " GROUP BY a.id ORDER BY n DESC, a.id LIMIT 1");
      // Without a single shown work there is no author to name, and the answer goes out without
      // data.
      if (star.empty()) return Answer();
      return Answer(Keys({{"data", Keys({{"StudentId", Database::Int(star[0]["id"])},
                                         {"HeahPhoto", Database::Text(star[0]["head_photo"])},
                                         {"UserName", Database::Text(star[0]["user_name"])},
                                         {"PraiseCount", Database::Int(star[0]["n"])}})}}));
    });

    router.Add("/api/works/worksModify", [&](ApiRequest& req) {
      const int64_t id = sessions.RequireLogin(req);
      const int64_t workId = req.RequireInt("worksId");
      const std::string name = req.RequireText("worksName");
      const std::string comment = req.RequireText("comment");
      Database::Transaction t(db);
      OwnWork(db, workId, id);
      // The older counterpart of editMyWork: it writes the comment column where the other route
      // writes the summary.
      db.Query("UPDATE work SET name = ?, comment = ?, update_time = datetime('now') WHERE id = ?", {name, comment, workId});
      t.Commit();
      return Answer(Keys({{"nouse", ""}}));
    });

    router.Add("/api/works/worksStatus", [&](ApiRequest& req) {
      const int64_t id = sessions.RequireLogin(req);
      const int64_t workId = req.RequireInt("worksId");
      const int64_t status = req.RequireInt("status");
      // Refused before the database is touched, so this route stores nothing but 0 or 1 in
      // show_state, the values the lists and counts test for.
      if (status != 0 && status != 1) throw ApiError(kBadField, "参数类型错误 status");
      Database::Transaction t(db);
      OwnWork(db, workId, id);
      db.Query("UPDATE work SET show_state = ? WHERE id = ?", {status, workId});
      t.Commit();
      return Answer(Keys({{"status", status}}));
    });
  }

 private:
};

}  // namespace

// The class is local to this source file, so the rest of the program gets the module through this
// function and owns it from then on.
std::unique_ptr<PeerModule> MakeWorksModule() { return std::make_unique<WorksModule>(); }

}  // namespace peer
