// The course routes: the player's courses, the lessons of a course with
// their sections, stars and star prizes, one section (its video and
// homework), the acceptance of a star prize and its shipping address, the
// next course's prize, the holiday lesson with its sections, the class
// reminders and their confirmation, the homework of a lesson by section, the
// work factory and the creation courses.
//
// A section carrying a star gives it once the player's homework of that
// section is finished; a lesson's "starSectionNumList" names its finished
// sections (their numbers from 1) and it has started once its start time
// has come. A star prize is accepted once, when the course's stars reach its
// condition; a prize that needs an address takes one address.
//
// The courses of the course hub are formal or experience courses; an online
// class course (kind "class", data/Peer/classhomework.json) stands only in the
// full course list, which the class homework tab shows, first and with
// product type 3: the hub's lists, the creation courses and the works factory
// leave it out.
//
// Seed: "courses": [{"id", "kind", "name", "image", "stage", "formal", "price",
// "originalPrice", "productId", "lessons": [{"id", "name", "brief",
// "startTime", "sections": [{"id", "name", "star", "videoTime", "videoUrl" (a
// path from "/" names a file of the peer, see VideoAddress.h),
// "videoUrl2", "challenge"}]}], "prizes": [{"id", "index", "name", "detail",
// "image", "type", "prizeId", "stars", "needAddress", "num"}]}],
// "holiday": {"startTime", "endTime", "backgroundImage", "decorateImage",
// "lesson": {... as a course's lesson}}, "owned": [{"studentNo", "courseId"}],
// "reminders": [{"id", "title", "type", "image", "jumpType", "jumpUrl",
// "jumpId", "jumpPlat", "drift", "jumpPlatId", "littleAppUserName",
// "classStartTime", "classEndTime"}].

#include "peer/AccountStore.h"
#include "peer/Module.h"
#include "peer/VideoAddress.h"

namespace peer {

namespace {

using namespace accounts;

// Sections of a lesson whose homework the account has finished.
const char* kSectionSelect =
    "SELECT s.*, (SELECT w.id FROM work w WHERE w.account_id = ? AND w.section_id = s.id AND w.deleted = 0 ORDER BY"
    " w.id DESC LIMIT 1) AS work_id, EXISTS(SELECT 1 FROM work w WHERE w.account_id = ? AND w.section_id = s.id AND"
    " w.deleted = 0 AND w.status = 1) AS finished FROM lesson_section s ";

// Runs the shared select for one lesson. The account is bound twice because kSectionSelect holds
// two placeholders of its own, one for work_id and one for finished, ahead of the lesson id in the
// WHERE clause added here. Callers depend on the order by num: it decides which unfinished section
// comes first and the order of the numbers in "starSectionNumList".
std::vector<DbRow> SectionsOf(Database& db, int64_t account, int64_t lessonId) {
  return db.Query(std::string(kSectionSelect) + "WHERE s.lesson_id = ? ORDER BY s.num", {account, account, lessonId});
}

// The row must come from kSectionSelect: finished and work_id are computed there and are not
// columns of lesson_section. work_id is the newest work not deleted, whatever its status, so a
// section can carry a workId while isClockin is still 0. With no such work the subquery gives
// NULL, the variant's first alternative, which is sent as 0. "videoUrl" goes out as stored, while
// "videoUrl2" is worked out from both stored addresses.
Json SectionData(PeerContext& ctx, DbRow& s) {
  return Keys({{"isChallenge", Database::Int(s["is_challenge"])},
               {"isClockin", Database::Int(s["finished"])},
               {"sectionId", Database::Int(s["id"])},
               {"sectionImage", Database::Text(s["image"])},
               {"sectionName", Database::Text(s["name"])},
               {"sectionNum", Database::Int(s["num"])},
               {"videoTime", Database::Int(s["video_time"])},
               {"videoUrl", Database::Text(s["video_url"])},
               {"videoUrl2", SectionVideoAddress(ctx, Database::Text(s["video_url"]), Database::Text(s["video_url2"]))},
               {"workCover", ""},
               {"qcodeUrl", ""},
               {"workId", s["work_id"].index() == 0 ? int64_t{0} : Database::Int(s["work_id"])}});
}

// Stars won and possible in a course.
std::pair<int64_t, int64_t> Stars(Database& db, int64_t account, int64_t courseId) {
  // Counts the sections with star = 1 over all lessons of the course. EXISTS yields 0 or 1 for a
  // section, so a section with several finished works still gives one star, and the sum is the
  // number won. SUM over no rows is NULL, which COALESCE turns into 0. With 5 star sections of
  // which 2 have a work of status 1 the result is {2, 5}; a course without star sections gives {0,
  // 0}.
  auto r = db.Query(
      "SELECT COUNT(*) AS total, COALESCE(SUM(EXISTS(SELECT 1 FROM work w WHERE w.account_id = ? AND w.section_id ="
      " s.id AND w.deleted = 0 AND w.status = 1)), 0) AS won FROM lesson_section s JOIN lesson l ON l.id = s.lesson_id"
      " WHERE l.course_id = ? AND s.star = 1",
      {account, courseId});
  // An aggregate without GROUP BY returns exactly one row, so r[0] exists even for an unknown
  // course. Won comes first in the pair and total second; acceptCoursePrize reads .first and other
  // callers unpack in this order.
  return {Database::Int(r[0]["won"]), Database::Int(r[0]["total"])};
}

// Acceptance belongs to the account and not to the prize row, so it is looked up separately in
// prize_accept for the prize being built. The row has to be a full star_prize row. "coursePrizeId"
// is that row's own id, the one the accept and address routes take back; "prizeId" is a separate
// column that nothing here looks up.
Json PrizeData(Database& db, DbRow& p, int64_t account) {
  const bool accepted =
      !db.Query("SELECT 1 FROM prize_accept WHERE account_id = ? AND prize_id = ?", {account, Database::Int(p["id"])})
           .empty();
  return Keys({{"coursePrizeId", Database::Int(p["id"])},
               {"prizeName", Database::Text(p["name"])},
               {"index", Database::Int(p["idx"])},
               {"prizeNum", Database::Int(p["num"])},
               {"prizeDetail", Database::Text(p["detail"])},
               {"prizeImage", Database::Text(p["image"])},
               {"prizeType", Database::Int(p["prize_type"])},
               {"prizeId", Database::Int(p["prize_id"])},
               {"starCondition", Database::Int(p["star_condition"])},
               {"isAccept", accepted},
               {"needAddress", Database::Int(p["need_address"]) != 0}});
}

// Reads a number held either as a floating value or as an integer, so a price keeps its fraction
// where Database::Int would be asked for a whole number.
double Real(const DbValue& v) {
  if (const double* d = std::get_if<double>(&v)) return *d;
  return static_cast<double>(Database::Int(v));
}

// The value of course.kind for an online class course. The queries write the hub's value as a
// literal 0, and getCourseList sorts by kind descending to put class courses first, so this must
// stay above 0.
constexpr int64_t kClassCourse = 1;

// Tests for the pair only and does not look at the course table, so it works for hub and class
// courses alike. The pair is the primary key of course_owned, so there is at most one row to find.
bool Owns(Database& db, int64_t account, int64_t courseId) {
  return !db.Query("SELECT 1 FROM course_owned WHERE account_id = ? AND course_id = ?", {account, courseId}).empty();
}

// The class has no fields: everything it knows is in the database. Whether a section is finished
// is not stored in its own tables either but derived from the work table on each request, so
// deleting a finished work can take back a star, reopen a lesson and change the current lesson,
// while a prize already accepted stays accepted.
class CourseModule final : public PeerModule {
 public:
  std::string name() const override { return "courses"; }

  // The steps build on one another: 2 and 3 alter tables that step 1 creates. Their defaults
  // decide what existing rows become, namely sections with homework set and courses of the hub, so
  // a new column needs a default that is right for old rows too.
  void Migrate(Database& db) override {
    // Ids of courses, lessons, sections, prizes and reminders are given by the seed; only
    // prize_address numbers its own rows. A lesson or section id must therefore be unique over all
    // courses, not just within one. The paired keys on course_owned, prize_accept, prize_address
    // and remind_received hold the once-per-account rules in the database itself, beneath the
    // checks made by the handlers. No foreign keys are declared, so a row can name a course that
    // is not there.
    db.Migrate("courses", 1,
               "CREATE TABLE course(id INTEGER PRIMARY KEY, name TEXT NOT NULL, image TEXT NOT NULL DEFAULT '', stage"
               " TEXT NOT NULL DEFAULT '', formal INTEGER NOT NULL DEFAULT 1, price REAL NOT NULL DEFAULT 0,"
               " original_price INTEGER NOT NULL DEFAULT 0, product_id INTEGER NOT NULL DEFAULT 0);"
               "CREATE TABLE course_owned(account_id INTEGER NOT NULL, course_id INTEGER NOT NULL, PRIMARY"
               " KEY(account_id, course_id));"
               "CREATE TABLE lesson(id INTEGER PRIMARY KEY, course_id INTEGER NOT NULL, num INTEGER NOT NULL, name TEXT"
               " NOT NULL, brief TEXT NOT NULL DEFAULT '', start_time TEXT NOT NULL DEFAULT '');"
               "CREATE TABLE lesson_section(id INTEGER PRIMARY KEY, lesson_id INTEGER NOT NULL, num INTEGER NOT NULL,"
               " name TEXT NOT NULL, image TEXT NOT NULL DEFAULT '', star INTEGER NOT NULL DEFAULT 0, is_challenge"
               " INTEGER NOT NULL DEFAULT 0, video_time INTEGER NOT NULL DEFAULT 0, video_url TEXT NOT NULL DEFAULT '',"
               " video_url2 TEXT NOT NULL DEFAULT '');"
               "CREATE TABLE star_prize(id INTEGER PRIMARY KEY, course_id INTEGER NOT NULL, idx INTEGER NOT NULL, name"
               " TEXT NOT NULL, detail TEXT NOT NULL DEFAULT '', image TEXT NOT NULL DEFAULT '', prize_type INTEGER NOT"
               " NULL DEFAULT 1, prize_id INTEGER NOT NULL DEFAULT 0, star_condition INTEGER NOT NULL, need_address"
               " INTEGER NOT NULL DEFAULT 0, num INTEGER NOT NULL DEFAULT 1);"
               "CREATE TABLE prize_accept(account_id INTEGER NOT NULL, prize_id INTEGER NOT NULL, PRIMARY"
               " KEY(account_id, prize_id));"
               "CREATE TABLE prize_address(id INTEGER PRIMARY KEY AUTOINCREMENT, account_id INTEGER NOT NULL, prize_id"
               " INTEGER NOT NULL, prize_index INTEGER NOT NULL, city_id INTEGER NOT NULL, address TEXT NOT NULL, mobile"
               " TEXT NOT NULL, username TEXT NOT NULL, student_name TEXT NOT NULL, UNIQUE(account_id, prize_id));"
               "CREATE TABLE holiday(lesson_id INTEGER PRIMARY KEY, start_time TEXT NOT NULL, end_time TEXT NOT NULL,"
               " background_image TEXT NOT NULL DEFAULT '', decorate_image TEXT NOT NULL DEFAULT '');"
               "CREATE TABLE remind(id INTEGER PRIMARY KEY, title TEXT NOT NULL, remind_type INTEGER NOT NULL DEFAULT 1,"
               " image TEXT NOT NULL DEFAULT '', jump_type INTEGER NOT NULL DEFAULT 0, jump_url TEXT NOT NULL DEFAULT '',"
               " jump_id INTEGER NOT NULL DEFAULT 0, jump_plat INTEGER NOT NULL DEFAULT 3, drift TEXT NOT NULL DEFAULT"
               " '', jump_plat_id INTEGER NOT NULL DEFAULT 0, little_app_user_name TEXT NOT NULL DEFAULT '',"
               " class_start INTEGER NOT NULL DEFAULT 0, class_end INTEGER NOT NULL DEFAULT 0);"
               "CREATE TABLE remind_received(account_id INTEGER NOT NULL, course_id INTEGER NOT NULL, PRIMARY"
               " KEY(account_id, course_id))");
    // A section whose homework is not set yet has no work list in the homework answer.
    db.Migrate("courses", 2, "ALTER TABLE lesson_section ADD COLUMN homework INTEGER NOT NULL DEFAULT 1");
    // 0: a course of the course hub; 1 (kClassCourse): an online class course.
    db.Migrate("courses", 3, "ALTER TABLE course ADD COLUMN kind INTEGER NOT NULL DEFAULT 0");
  }

  // Lists that are absent or of another JSON type are passed over, so a seed may carry any subset
  // of them. Missing fields take the default given to value().
  void Seed(Database& db, const Json& seed) override {
    // Courses and their lessons go in with plain INSERTs, so an id used twice conflicts with the
    // primary key instead of being merged.
    if (seed.contains("courses") && seed["courses"].is_array())
      for (const Json& c : seed["courses"]) SeedCourse(db, c);
    // There is a single holiday object, and without a lesson in it nothing is stored, because the
    // holiday row is keyed by the lesson's id.
    if (seed.contains("holiday") && seed["holiday"].is_object()) {
      const Json& h = seed["holiday"];
      if (h.contains("lesson") && h["lesson"].is_object()) {
        // The holiday lesson shares the lesson table but is filed under course id 0 with number 1.
        // Lesson lists, star counts and lesson totals filter by course id, so it stays out of
        // every course that has a nonzero id, and is reached by its lesson id instead.
        SeedLesson(db, 0, h["lesson"], 1);
        db.Query("INSERT INTO holiday(lesson_id, start_time, end_time, background_image, decorate_image) VALUES(?, ?, ?,"
                 " ?, ?)",
                 {h["lesson"].value("id", int64_t{0}), h.value("startTime", ""), h.value("endTime", ""),
                  h.value("backgroundImage", ""), h.value("decorateImage", "")});
      }
    }
    // Ownership is seeded by student number but stored by account id.
    if (seed.contains("owned") && seed["owned"].is_array())
      for (const Json& o : seed["owned"]) {
        // A student number without an account is skipped silently, so the accounts have to be in
        // the database before this runs or their courses are lost. A pair listed twice is stored
        // once thanks to OR IGNORE.
        auto id = ByStudentNo(db, o.value("studentNo", ""));
        if (id) db.Query("INSERT OR IGNORE INTO course_owned VALUES(?, ?)", {*id, o.value("courseId", int64_t{0})});
      }
    // The defaults for type (1) and jumpPlat (3) repeat those of the columns; as every column is
    // named in the INSERT, the ones here are what take effect. The class times are integers,
    // unlike the text times of lessons and the holiday.
    if (seed.contains("reminders") && seed["reminders"].is_array())
      for (const Json& r : seed["reminders"])
        db.Query("INSERT INTO remind(id, title, remind_type, image, jump_type, jump_url, jump_id, jump_plat, drift,"
                 " jump_plat_id, little_app_user_name, class_start, class_end) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {r.value("id", int64_t{0}), r.value("title", ""), r.value("type", int64_t{1}), r.value("image", ""),
                  r.value("jumpType", int64_t{0}), r.value("jumpUrl", ""), r.value("jumpId", int64_t{0}),
                  r.value("jumpPlat", int64_t{3}), r.value("drift", ""), r.value("jumpPlatId", int64_t{0}),
                  r.value("littleAppUserName", ""), r.value("classStartTime", int64_t{0}),
                  r.value("classEndTime", int64_t{0})});
  }

  // Handlers run after this method has returned and keep references into ctx, so ctx has to
  // outlive the router. Each one asks for the login before it reads any field, and the account id
  // it gets is what limits works, stars, prizes and ownership to the caller. Refusals are thrown
  // as ApiError with a code of their own.
  void AddRoutes(ApiRouter& router, PeerContext& ctx) override {
    Database& db = ctx.db;
    Sessions& sessions = ctx.sessions;

    router.Add("/api3/course/getCourseList", [&](ApiRequest& req) {
      const int64_t id = sessions.RequireLogin(req);
      // The field is required although its value has no influence on the answer.
      req.RequireInt("terminalId");
      // Class courses have kind 1 and hub courses kind 0, so the descending order lists class
      // courses first and then goes by id within each kind.
      auto courses = db.Query("SELECT c.*, (SELECT COUNT(*) FROM lesson l WHERE l.course_id = c.id) AS lessons FROM"
                              " course c ORDER BY c.kind DESC, c.id");
      // The join drops class courses and owned ids that have no course row, so neither can become
      // the current course.
      auto owned = db.Query("SELECT o.course_id FROM course_owned o JOIN course c ON c.id = o.course_id WHERE"
                            " o.account_id = ? AND c.kind = 0 ORDER BY o.course_id LIMIT 1",
                            {id});
      auto first = db.Query("SELECT id FROM course WHERE kind = 0 ORDER BY id LIMIT 1");
      // The current course is the owned hub course with the lowest id, else the first hub course,
      // else 0. With hub courses 3, 5 and 8, an account owning 8 and 5 gets 5 and one owning none
      // gets 3.
      const int64_t current = !owned.empty()  ? Database::Int(owned[0]["course_id"])
                              : first.empty() ? 0
                                              : Database::Int(first[0]["id"]);
      Json formal = Json::array(), experience = Json::array(), all = Json::array();
      for (auto& c : courses) {
        const int64_t courseId = Database::Int(c["id"]);
        const bool bought = Owns(db, id, courseId);
        const bool classCourse = Database::Int(c["kind"]) == kClassCourse;
        // productType tests the kind before the formal flag: a class course is seeded as formal
        // unless told otherwise and would come out as 1 if the order were turned round. Hub
        // courses give 1 when formal and 2 when experience. "status" and "isBuy" both carry the
        // ownership.
        Json course = Keys({{"courseId", courseId},
                            {"courseName", Database::Text(c["name"])},
                            {"courseImage", Database::Text(c["image"])},
                            {"stage", Database::Text(c["stage"])},
                            {"lessonNum", Database::Int(c["lessons"])},
                            {"status", bought ? 1 : 0},
                            {"isBuy", bought ? 1 : 0},
                            {"productType", classCourse ? 3 : Database::Int(c["formal"]) != 0 ? 1 : 2},
                            {"isSelect", courseId == current}});
        // A hub course is added twice, to the list of its type and to the full list; a class
        // course goes to the full list alone.
        if (!classCourse) (Database::Int(c["formal"]) != 0 ? formal : experience).push_back(course);
        all.push_back(course);
      }
      return Answer(Keys({{"data", Keys({{"currentCourseId", current},
                                         {"formalCourseList", formal},
                                         {"experienceCourseList", experience},
                                         {"courseList", all}})}}));
    });

    router.Add("/api3/course/getLessonList", [&](ApiRequest& req) {
      const int64_t id = sessions.RequireLogin(req);
      const int64_t courseId = req.RequireInt("courseId");
      req.RequireInt("terminalType");
      // Both flags must be sent, and only the value 1 turns them on; any other integer counts as
      // no.
      const bool stars = req.RequireInt("needStarInfo") == 1;
      const bool prizes = req.RequireInt("needPrizeInfo") == 1;
      // Without this an unknown course would look like one with no lessons. Class courses and
      // courses not owned pass, since only existence is tested.
      if (db.Query("SELECT 1 FROM course WHERE id = ?", {courseId}).empty()) throw ApiError(40030, "课程不存在");
      Json lessons = Json::array();
      int64_t current = 0;
      // A lesson has started once its start time ("yyyy-MM-dd[ HH:mm:ss]", local) has come.
      const std::string now = Database::Text(db.Query("SELECT datetime('now', 'localtime') AS now")[0]["now"]);
      // Going by num matters here: the first unfinished lesson met in the loop becomes the current
      // one.
      for (auto& l : db.Query("SELECT * FROM lesson WHERE course_id = ? ORDER BY num", {courseId})) {
        const int64_t lessonId = Database::Int(l["id"]);
        Json sections = Json::array();
        std::string starNums;
        // Starts true and is lowered by the first unfinished section, so a lesson without sections
        // counts as finished and is not picked as the current one.
        bool allFinished = true;
        for (auto& s : SectionsOf(db, id, lessonId)) {
          const bool finished = Database::Int(s["finished"]) != 0;
          allFinished = allFinished && finished;
          // Joins the numbers with commas, with none before the first: sections 1 and 3 finished
          // out of three give "1,3". Every finished section is named, whether or not it carries a
          // star, so the count of numbers here may exceed the lesson's share of havenStarNum.
          if (finished) starNums += (starNums.empty() ? "" : ",") + std::to_string(Database::Int(s["num"]));
          sections.push_back(Keys({{"sectionId", Database::Int(s["id"])},
                                   {"sectionNum", Database::Int(s["num"])},
                                   {"sectionStatus", finished ? 2 : 0},
                                   {"isChallenge", Database::Int(s["is_challenge"])}}));
        }
        // The value 0 means that no lesson has been chosen yet, which keeps the first match. The
        // start time plays no part, so the current lesson may be one that has not started. With
        // all lessons finished it stays 0.
        if (current == 0 && !allFinished) current = lessonId;
        const std::string startTime = Database::Text(l["start_time"]);
        // isStart compares text, which works because both sides run from year to second in
        // fixed-width fields. A date without a time is a prefix of that day's midnight and sorts
        // before it, so such a lesson starts as the day begins. isSelect is only a placeholder
        // until the loop is over.
        lessons.push_back(Keys({{"lessonId", lessonId},
                                {"lessonName", Database::Text(l["name"])},
                                {"brief", Database::Text(l["brief"])},
                                {"lessonNum", Database::Int(l["num"])},
                                {"startTime", startTime},
                                {"isStart", startTime <= now ? 1 : 0},
                                {"isAllFinish", allFinished ? 1 : 0},
                                {"sections", sections},
                                {"starSectionNumList", starNums},
                                {"isSelect", false}}));
      }
      // Marks the lesson chosen above. When all lessons are finished current is 0, so no lesson
      // with a nonzero id is selected.
      for (Json& l : lessons) l["isSelect"] = l["lessonId"].get<int64_t>() == current;
      Json data = Keys({{"currentLessonId", current}});
      const auto [won, total] = Stars(db, id, courseId);
      // Both star counts are sent in any case and are 0 when not asked for, so a 0 does not by
      // itself mean that no stars were won. The prize list differs: its key is left out
      // altogether.
      data["havenStarNum"] = stars ? won : 0;
      data["totalStarNum"] = stars ? total : 0;
      data["lessons"] = lessons;
      // When asked for, the list is present even if the course has no prizes, and is then empty.
      if (prizes) {
        Json list = Json::array();
        for (auto& p : db.Query("SELECT * FROM star_prize WHERE course_id = ? ORDER BY idx", {courseId}))
          list.push_back(PrizeData(db, p, id));
        data["starPrizeList"] = list;
      }
      return Answer(Keys({{"data", data}}));
    });

    router.Add("/api3/course/getSection", [&](ApiRequest& req) {
      const int64_t id = sessions.RequireLogin(req);
      // The account fills the select's two own placeholders and the section id the one added here.
      // The id is the primary key, so at most one row comes back and rows[0] is the section.
      auto rows = db.Query(std::string(kSectionSelect) + "WHERE s.id = ?", {id, id, req.RequireInt("sectionId")});
      if (rows.empty()) throw ApiError(40031, "小节不存在");
      return Answer(Keys({{"data", SectionData(ctx, rows[0])}}));
    });

    router.Add("/api3/course/acceptCoursePrize", [&](ApiRequest& req) {
      const int64_t id = sessions.RequireLogin(req);
      const int64_t courseId = req.RequireInt("courseId");
      const int64_t prizeId = req.RequireInt("coursePrizeId");
      req.RequireInt("terminalType");
      const int64_t index = req.RequireInt("index");
      // Opened once the fields have been read, so that the checks and the insert form one unit. A
      // refusal throws before Commit and before anything has been written.
      Database::Transaction t(db);
      // Id, course and index must all fit the same prize. This ties the prize to the course whose
      // stars are counted next; otherwise stars of one course could pay for a prize of another.
      auto p = db.Query("SELECT * FROM star_prize WHERE id = ? AND course_id = ? AND idx = ?", {prizeId, courseId, index});
      if (p.empty()) throw ApiError(40032, "奖品不存在");
      // Reaching the condition is enough: with a condition of 3, two stars are refused and three
      // accepted. Stars are not used up, so the same three also satisfy another prize of the
      // course that asks for 3 or fewer.
      if (Stars(db, id, courseId).first < Database::Int(p[0]["star_condition"])) throw ApiError(40033, "星星数量不足");
      // Gives a repeated request its own error code; the primary key of prize_accept would refuse
      // the second row in any case.
      if (!db.Query("SELECT 1 FROM prize_accept WHERE account_id = ? AND prize_id = ?", {id, prizeId}).empty())
        throw ApiError(40034, "奖品已领取");
      db.Query("INSERT INTO prize_accept(account_id, prize_id) VALUES(?, ?)", {id, prizeId});
      t.Commit();
      return Answer(Keys({{"nouse", 0}}));
    });

    // The prize of the course with the highest star condition.
    router.Add("/api3/course/getLastCoursePrize", [&](ApiRequest& req) {
      const int64_t id = sessions.RequireLogin(req);
      // If two prizes share the highest condition, the one with the larger index wins.
      auto p = db.Query("SELECT * FROM star_prize WHERE course_id = ? ORDER BY star_condition DESC, idx DESC LIMIT 1",
                        {req.RequireInt("courseId")});
      // A course without prizes, and likewise an unknown course, gets a plain answer without
      // "data" and not an error.
      if (p.empty()) return Answer();
      return Answer(Keys({{"data", PrizeData(db, p[0], id)}}));
    });

    // The address of an accepted prize that needs one; given once.
    auto submitAddress = [&](ApiRequest& req, bool withIndex) {
      const int64_t id = sessions.RequireLogin(req);
      const int64_t courseId = req.RequireInt("courseId");
      // Only one of the two routes sends the index. The 0 used for the other is never compared or
      // stored, as the check below looks at withIndex first and the insert takes the index from
      // the prize row.
      const int64_t index = withIndex ? req.RequireInt("prizeIndex") : 0;
      const int64_t prizeId = req.RequireInt("coursePrizeId");
      const int64_t cityId = req.RequireInt("cityId");
      const std::string address = req.RequireText("address");
      const std::string mobile = RequireMobile(req, "mobile");
      const std::string username = req.RequireText("username");
      const std::string student = req.RequireText("studentName");
      // Address and username may not be empty. The student's name must be sent but is not held to
      // this check.
      if (address.empty() || username.empty()) throw ApiError(kBadField, "请填写完整的收货信息");
      Database::Transaction t(db);
      // The order of the checks from here on decides which error a request gets: unknown prize, no
      // address needed, not accepted yet, address already given.
      auto p = db.Query("SELECT * FROM star_prize WHERE id = ? AND course_id = ?", {prizeId, courseId});
      if (p.empty() || (withIndex && Database::Int(p[0]["idx"]) != index)) throw ApiError(40032, "奖品不存在");
      if (Database::Int(p[0]["need_address"]) == 0) throw ApiError(40035, "该奖品无需收货地址");
      // acceptCoursePrize has to have succeeded for this account first, since it writes the row
      // looked for here. The star count is not tested again, so a star lost after acceptance does
      // not block the address.
      if (db.Query("SELECT 1 FROM prize_accept WHERE account_id = ? AND prize_id = ?", {id, prizeId}).empty())
        throw ApiError(40036, "请先领取奖品");
      if (!db.Query("SELECT 1 FROM prize_address WHERE account_id = ? AND prize_id = ?", {id, prizeId}).empty())
        throw ApiError(40037, "收货地址已提交");
      // The index is stored from the prize row, so addresses from both routes carry the prize's
      // real index even when the request named none.
      db.Query("INSERT INTO prize_address(account_id, prize_id, prize_index, city_id, address, mobile, username,"
               " student_name) VALUES(?, ?, ?, ?, ?, ?, ?, ?)",
               {id, prizeId, Database::Int(p[0]["idx"]), cityId, address, mobile, username, student});
      t.Commit();
      return Answer(Keys({{"nouse", 0}}));
    };
    // The wrappers take a copy of submitAddress because it is a local that is gone once AddRoutes
    // returns. The two routes differ only in whether "prizeIndex" is required and compared.
    router.Add("/api3/prize/submitAddress", [submitAddress](ApiRequest& req) { return submitAddress(req, false); });
    router.Add("/api3/prize/submitCoursePrizeAddress",
               [submitAddress](ApiRequest& req) { return submitAddress(req, true); });

    router.Add("/api3/featurette/getConf", [&](ApiRequest& req) {
      sessions.RequireLogin(req);
      // Should there be several holidays, the one with the lowest lesson id is shown. With none
      // the answer has no "data", which is not treated as an error. The lesson id sent here is
      // what getSectionList expects.
      auto h = db.Query("SELECT * FROM holiday ORDER BY lesson_id LIMIT 1");
      if (h.empty()) return Answer();
      return Answer(Keys({{"data", Keys({{"backgroundImage", Database::Text(h[0]["background_image"])},
                                         {"decorateImage", Database::Text(h[0]["decorate_image"])},
                                         {"endTime", Database::Text(h[0]["end_time"])},
                                         {"lessonId", Database::Int(h[0]["lesson_id"])},
                                         {"startTime", Database::Text(h[0]["start_time"])}})}}));
    });

    router.Add("/api3/featurette/getSectionList", [&](ApiRequest& req) {
      const int64_t id = sessions.RequireLogin(req);
      const int64_t lessonId = req.RequireInt("lessonId");
      // Looks in the whole lesson table, so a lesson of an ordinary course is answered as well as
      // the holiday lesson.
      auto l = db.Query("SELECT * FROM lesson WHERE id = ?", {lessonId});
      if (l.empty()) throw ApiError(40030, "课程不存在");
      Json sections = Json::array();
      int64_t current = 0;
      for (auto& s : SectionsOf(db, id, lessonId)) {
        // Takes the first unfinished section by number. With sections 11, 12 and 13 in that order
        // and 11 finished, the current one is 12; when all are finished it stays 0.
        if (current == 0 && Database::Int(s["finished"]) == 0) current = Database::Int(s["id"]);
        sections.push_back(SectionData(ctx, s));
      }
      // isStart is fixed at 1 and not derived from the start time, unlike the flag of the same
      // name in getLessonList.
      return Answer(Keys({{"data", Keys({{"sections", sections},
                                         {"lessonId", lessonId},
                                         {"lessonName", Database::Text(l[0]["name"])},
                                         {"lessonNum", Database::Int(l[0]["num"])},
                                         {"lessonStartTime", Database::Text(l[0]["start_time"])},
                                         {"currentSectionId", current},
                                         {"isStart", 1}})}}));
    });

    router.Add("/api3/advertPut/getRemindList", [&](ApiRequest& req) {
      // The login is required but its account id is not used: every account gets the same
      // reminders.
      sessions.RequireLogin(req);
      Json list = Json::array();
      for (auto& r : db.Query("SELECT * FROM remind ORDER BY id"))
        list.push_back(Keys({{"id", Database::Int(r["id"])},
                             {"title", Database::Text(r["title"])},
                             {"remindType", Database::Int(r["remind_type"])},
                             {"image", Database::Text(r["image"])},
                             {"jumpType", Database::Int(r["jump_type"])},
                             {"jumpUrl", Database::Text(r["jump_url"])},
                             {"jumpId", Database::Int(r["jump_id"])},
                             {"jumpPlat", Database::Int(r["jump_plat"])},
                             {"drift", Database::Text(r["drift"])},
                             {"jumpPlatId", Database::Int(r["jump_plat_id"])},
                             {"littleAppUserName", Database::Text(r["little_app_user_name"])},
                             {"classEndTime", Database::Int(r["class_end"])},
                             {"classStarTime", Database::Int(r["class_start"])}}));
      return Answer(Keys({{"data", list}}));
    });

    router.Add("/api/course/reciveRemind", [&](ApiRequest& req) {
      const int64_t id = sessions.RequireLogin(req);
      const int64_t courseId = req.RequireInt("courseId");
      // The course is checked first because remind_received has no foreign key and would accept
      // any id.
      if (db.Query("SELECT 1 FROM course WHERE id = ?", {courseId}).empty()) throw ApiError(40030, "课程不存在");
      // Confirming again changes nothing and is answered like the first time, as OR IGNORE drops
      // the repeated pair.
      db.Query("INSERT OR IGNORE INTO remind_received(account_id, course_id) VALUES(?, ?)", {id, courseId});
      return Answer();
    });

    router.Add("/api/course/courseList", [&](ApiRequest& req) {
      const int64_t id = sessions.RequireLogin(req);
      Json list = Json::array();
      // Lists formal hub courses alone, while creationList and getWorkFactory include the
      // experience courses. BuyNum is 1 or 0 by ownership and not a count of purchases; LimitNum
      // and the time fields are constants.
      for (auto& c : db.Query("SELECT c.*, (SELECT COUNT(*) FROM lesson l WHERE l.course_id = c.id) AS lessons FROM"
                              " course c WHERE c.formal = 1 AND c.kind = 0 ORDER BY c.id"))
        list.push_back(Keys({{"CourseId", Database::Int(c["id"])}, {"CourseName", Database::Text(c["name"])},
                             {"CourseImage", Database::Text(c["image"])}, {"Stage", Database::Text(c["stage"])},
                             {"LessonNum", Database::Int(c["lessons"])},
                             {"OriginalPrice", Database::Int(c["original_price"])},
                             {"Price", Real(c["price"])}, {"LimitNum", 100},
                             {"BuyNum", Owns(db, id, Database::Int(c["id"])) ? 1 : 0},
                             {"MallProductid", Database::Int(c["product_id"])}, {"StartTime", ""}, {"EndTime", ""},
                             {"ChannelName", "mirvex"}, {"StartTimeSec", 0}, {"StartTimeLeft", 0}, {"EndTimeSec", 0},
                             {"EndTimeLeft", 0}}));
      return Answer(Keys({{"data", list}}));
    });

    router.Add("/api/course/creationList", [&](ApiRequest& req) {
      const int64_t id = sessions.RequireLogin(req);
      Json list = Json::array();
      // Courses not owned are listed too and told apart by IsBuy. The course image serves as both
      // CourseImage and ListImage, and the two addresses are paths built from the course id.
      for (auto& c : db.Query("SELECT * FROM course WHERE kind = 0 ORDER BY id")) {
        const int64_t courseId = Database::Int(c["id"]);
        list.push_back(Keys({{"CourseId", courseId}, {"CourseName", Database::Text(c["name"])},
                             {"CourseImage", Database::Text(c["image"])},
                             {"OriginalPrice", Database::Int(c["original_price"])},
                             {"Price", Real(c["price"])}, {"MallProductid", Database::Int(c["product_id"])},
                             {"ListImage", Database::Text(c["image"])}, {"ScratchFile", ""},
                             {"IsBuy", Owns(db, id, courseId) ? 1 : 0},
                             {"PreviewUrl", "/course/preview/" + std::to_string(courseId)},
                             {"CreationUrl", "/course/create/" + std::to_string(courseId)}}));
      }
      return Answer(Keys({{"data", list}}));
    });

    router.Add("/api/coding/getWorkFactory", [&](ApiRequest& req) {
      const int64_t id = sessions.RequireLogin(req);
      Json list = Json::array();
      // Becomes true as soon as one hub course has all its stars, and stays true for the rest of
      // the loop.
      bool finished = false;
      for (auto& c : db.Query("SELECT * FROM course WHERE kind = 0 ORDER BY id")) {
        const int64_t courseId = Database::Int(c["id"]);
        const auto [won, total] = Stars(db, id, courseId);
        // The test for total > 0 keeps a course without star sections from counting as finished,
        // since its 0 won equals its 0 possible. A course at 4 of 4 sets the flag, one at 3 of 4
        // does not. Ownership is not asked for.
        finished = finished || (total > 0 && won == total);
        // isSpecial is the formal flag turned round: 1 marks an experience course.
        list.push_back(Keys({{"courseId", courseId},
                             {"courseName", Database::Text(c["name"])},
                             {"courseImage", Database::Text(c["image"])},
                             {"isSpecial", Database::Int(c["formal"]) != 0 ? 0 : 1},
                             {"coursePreviewUrl", "/course/preview/" + std::to_string(courseId)},
                             {"courseCreateUrl", "/course/create/" + std::to_string(courseId)}}));
      }
      // The child has joined the paid programming course once it owns a formal course.
      const bool joined = !db.Query("SELECT 1 FROM course_owned o JOIN course c ON c.id = o.course_id WHERE"
                                    " o.account_id = ? AND c.formal != 0 AND c.kind = 0 LIMIT 1",
                                    {id})
                               .empty();
      return Answer(Keys({{"data", Keys({{"isJoinCodeWeb", joined ? 1 : 0},
                                         {"isFinishCourse", finished ? 1 : 0},
                                         {"CourseVoList", list}})}}));
    });

    router.Add("/api3/display/getHomeworkList", [&](ApiRequest& req) {
      const int64_t id = sessions.RequireLogin(req);
      const int64_t lessonId = req.RequireInt("lessonId");
      auto l = db.Query("SELECT * FROM lesson WHERE id = ?", {lessonId});
      if (l.empty()) throw ApiError(40030, "课程不存在");
      // A lesson of a course not bought, or one not begun, answers without its sections.
      const std::string now = Database::Text(db.Query("SELECT datetime('now', 'localtime') AS now")[0]["now"]);
      const std::string startTime = Database::Text(l[0]["start_time"]);
      const bool begun = startTime <= now;
      Json data = Keys({{"lessonId", lessonId}, {"isStart", begun ? 1 : 0}, {"startTime", startTime}});
      // The short answer has no "sectionList" key at all. isStart tells the two cases apart: 0
      // means not begun, while 1 without sections means the course is not owned. The holiday
      // lesson is filed under course 0, so the ownership test asks for that id.
      if (!begun || !Owns(db, id, Database::Int(l[0]["course_id"]))) return Answer(Keys({{"data", data}}));
      Json sections = Json::array();
      // Reads the sections directly and not through SectionsOf, because every work of a section is
      // listed below and not just the newest.
      for (auto& s : db.Query("SELECT * FROM lesson_section WHERE lesson_id = ? ORDER BY num", {lessonId})) {
        // A section without homework set is still listed but lacks the "workList" key. That
        // differs from an empty list, which means that homework is set and the account has no work
        // for it yet.
        if (Database::Int(s["homework"]) == 0) {
          sections.push_back(Keys({{"sectionId", Database::Int(s["id"])},
                                   {"sectionName", Database::Text(s["name"])},
                                   {"sectionNum", Database::Int(s["num"])}}));
          continue;
        }
        Json works = Json::array();
        // Works of any status are included, oldest id first; deleted ones are left out. workStatus
        // lets the reader tell finished works (1) from the others.
        for (auto& w : db.Query("SELECT * FROM work WHERE account_id = ? AND section_id = ? AND deleted = 0 ORDER BY id",
                                {id, Database::Int(s["id"])}))
          works.push_back(Keys({{"workId", Database::Int(w["id"])},
                                {"workStatus", Database::Int(w["status"])},
                                {"updateTime", Database::Text(w["update_time"])},
                                {"workImage", Database::Text(w["image"])},
                                {"sectionName", Database::Text(s["name"])},
                                {"sectionId", Database::Int(s["id"])},
                                {"isStart", 1}}));
        sections.push_back(Keys({{"sectionId", Database::Int(s["id"])},
                                 {"sectionName", Database::Text(s["name"])},
                                 {"sectionNum", Database::Int(s["num"])},
                                 {"workList", works}}));
      }
      data["sectionList"] = sections;
      return Answer(Keys({{"data", data}}));
    });
  }

 private:
  // Shared by the courses and the holiday. The number comes from the caller and is not read from
  // the JSON, so the order in the seed is the order in which lessons are shown and in which the
  // current one is sought.
  static void SeedLesson(Database& db, int64_t courseId, const Json& l, int64_t num) {
    const int64_t lessonId = l.value("id", int64_t{0});
    db.Query("INSERT INTO lesson(id, course_id, num, name, brief, start_time) VALUES(?, ?, ?, ?, ?, ?)",
             {lessonId, courseId, num, l.value("name", ""), l.value("brief", ""), l.value("startTime", "")});
    // The lesson row is already stored here, so a lesson without sections exists and is listed,
    // only empty.
    if (!l.contains("sections") || !l["sections"].is_array()) return;
    // Sections are numbered from 1 within their lesson by position: the third one in the seed gets
    // 3 whatever its id. Moving a section in the seed thus changes the numbers that clients see.
    int64_t n = 1;
    for (const Json& s : l["sections"])
      db.Query("INSERT INTO lesson_section(id, lesson_id, num, name, star, is_challenge, video_time, video_url,"
               " video_url2, homework) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {s.value("id", int64_t{0}), lessonId, n++, s.value("name", ""), int64_t{s.value("star", false) ? 1 : 0},
                int64_t{s.value("challenge", false) ? 1 : 0}, s.value("videoTime", int64_t{0}), s.value("videoUrl", ""),
                s.value("videoUrl2", ""), int64_t{s.value("homework", true) ? 1 : 0}});
  }

  // The course row goes in first, then its lessons and prizes, which carry its id. Only the kind
  // "class" makes a class course; a missing or different text makes a hub course. Unless the seed
  // says otherwise a course is formal and costs 0.
  static void SeedCourse(Database& db, const Json& c) {
    const int64_t courseId = c.value("id", int64_t{0});
    db.Query("INSERT INTO course(id, kind, name, image, stage, formal, price, original_price, product_id) VALUES(?, ?, ?,"
             " ?, ?, ?, ?, ?, ?)",
             {courseId, int64_t{c.value("kind", "") == "class" ? kClassCourse : 0}, c.value("name", ""), c.value("image", ""),
              c.value("stage", ""),
              int64_t{c.value("formal", true) ? 1 : 0}, c.value("price", 0.0), c.value("originalPrice", int64_t{0}),
              c.value("productId", int64_t{0})});
    // Lesson numbers start again at 1 for each course and follow the order in the seed.
    if (c.contains("lessons") && c["lessons"].is_array()) {
      int64_t num = 1;
      for (const Json& l : c["lessons"]) SeedLesson(db, courseId, l, num++);
    }
    // A prize's index is taken from the seed and not from its position, and clients must send it
    // back when accepting, so it should be given for each prize; left out, it is 0. A missing
    // "stars" gives a condition of 0, which an account without any stars meets.
    if (c.contains("prizes") && c["prizes"].is_array())
      for (const Json& p : c["prizes"])
        db.Query("INSERT INTO star_prize(id, course_id, idx, name, detail, image, prize_type, prize_id, star_condition,"
                 " need_address, num) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {p.value("id", int64_t{0}), courseId, p.value("index", int64_t{0}), p.value("name", ""),
                  p.value("detail", ""), p.value("image", ""), p.value("type", int64_t{1}), p.value("prizeId", int64_t{0}),
                  p.value("stars", int64_t{0}), int64_t{p.value("needAddress", false) ? 1 : 0},
                  p.value("num", int64_t{1})});
  }
};

}  // namespace

// The class is local to its translation unit, so this function is how other code obtains the
// module, seen only through the PeerModule interface and owned by the caller.
std::unique_ptr<PeerModule> MakeCourseModule() { return std::make_unique<CourseModule>(); }

}  // namespace peer
