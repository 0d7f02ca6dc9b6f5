// The peer's works, course and order routes: what a server must check (only
// the owner changes a work, a bill is refunded only to its own account, a
// prize needs its stars), pages that never return a row twice, and the
// shipped class homework kept out of the course hub's lists.

#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <functional>
#include <set>

#include "peer/Peer.h"
#include "BuildPaths.h"

namespace peer {
namespace {

// Plays two sample accounts against one peer and checks what each may see, change, buy or claim.
// SetUp starts the peer on the shipped data and logs both in, so a test acts as either one by
// adding the token mine or theirs to a request. Sample works are looked up by name in the
// database, because their ids are given out on seeding, while courses, lessons and prizes are
// addressed by the fixed numbers of the shipped data. The last test starts a second peer with the
// sample works switched on and compares its counts with the fixture's.
class WorksRoutesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PeerOptions options;
    options.dataDir = std::string(MIRVEX_DATA_DIR) + "/Peer";
    p = std::make_unique<Peer>(options);
    p->Start();
    client = std::make_unique<httplib::Client>(p->root());
    mine = Login("202600001");
    theirs = Login("202600002");
  }
  Json Post(const std::string& path, const std::string& body) {
    auto r = client->Post(path.c_str(), body, "application/x-www-form-urlencoded");
    if (!r || r->status != 200) return Json();
    return Json::parse(r->body, nullptr, false);
  }
  std::string Login(const std::string& studentNo) {
    return Post("/api/user/studentNoLogin", "studentNo=" + studentNo + "&password=mirvex2026").value("token", "");
  }
  // The name must be in the seed: the first row is taken without a check.
  int64_t WorkId(const std::string& name) {
    return Database::Int(p->db().Query("SELECT id FROM work WHERE name = ?", {name})[0]["id"]);
  }
  // The values of one key over the list of an answer's "data".
  static std::vector<int64_t> Ids(const Json& answer, const char* key) {
    std::vector<int64_t> ids;
    // A refusal or an answer without a list gives no ids, which the paging loop takes as the end.
    if (answer.contains("data") && answer["data"].is_array())
      for (const Json& row : answer["data"]) ids.push_back(row[key].get<int64_t>());
    return ids;
  }
  std::unique_ptr<Peer> p;
  std::unique_ptr<httplib::Client> client;
  std::string mine, theirs;
};

TEST_F(WorksRoutesTest, OnlyTheOwnerChangesOrDeletesAWork) {
  const std::string garden = std::to_string(WorkId("花园"));  // the second account's
  struct Case {
    const char* path;
    std::string body;
  };
  // Every route that can change a work is tried with a body its owner could send, so only the
  // ownership can cause the refusal.
  const std::vector<Case> cases = {
      {"/api/coding/operateMyWork", "workId=" + garden + "&operation=2"},
      {"/api/coding/operateMyWork", "workId=" + garden + "&operation=0"},
      {"/api3/homework/updateWork", "workId=" + garden +
                                        "&operationBrief=&worksBrief=x&comment=&workName=mine&worksImage=&showState=1"
                                        "&keyboardType=-1&worksCategory=-1"},
      {"/api/coding/editMyWork", "workId=" + garden + "&workName=mine&summary=x"},
      {"/api/works/worksModify", "worksId=" + garden + "&worksName=mine&comment=x"},
      {"/api/works/worksStatus", "worksId=" + garden + "&status=0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Json refused = Post(c.path, c.body + "&token=" + mine);
    EXPECT_EQ(refused["code"], 40011);
    EXPECT_EQ(refused["msg"], "不能修改别人的作品");
  }
  // Reads the row itself, since a route could answer with a refusal and still have changed
  // something.
  auto row = p->db().Query("SELECT name, deleted, show_state FROM work WHERE id = ?", {std::stoll(garden)})[0];
  EXPECT_EQ(Database::Text(row["name"]), "花园");
  EXPECT_EQ(Database::Int(row["deleted"]), 0);
  EXPECT_EQ(Database::Int(row["show_state"]), 1);
  // The owner may; a deleted work is gone for everyone.
  Json deleted = Post("/api/coding/operateMyWork", "workId=" + garden + "&operation=2&token=" + theirs);
  EXPECT_EQ(deleted["data"], "已删除");
  // After the deletion even the owner is told the work does not exist, and publishing it again
  // gives the same code.
  EXPECT_EQ(Post("/api/coding/getWorkInfo", "workId=" + garden + "&token=" + theirs)["code"], 40010);
  EXPECT_EQ(Post("/api/coding/operateMyWork", "workId=" + garden + "&operation=1&token=" + theirs)["code"], 40010);
  // A draft is not published; an unknown operation is a bad field.
  const std::string draft = std::to_string(WorkId("草稿"));
  EXPECT_EQ(Post("/api/coding/operateMyWork", "workId=" + draft + "&operation=1&token=" + mine)["code"], 40012);
  EXPECT_EQ(Post("/api/coding/operateMyWork", "workId=" + draft + "&operation=7&token=" + mine)["code"], kBadField);
  // Another's unpublished work cannot be seen or praised.
  const std::string maze = std::to_string(WorkId("迷宫探险"));
  // The code is the one a deleted work gets, so the answer does not give away that the work
  // exists.
  EXPECT_EQ(Post("/api/coding/getWorkInfo", "workId=" + maze + "&token=" + theirs)["code"], 40010);
  EXPECT_EQ(Post("/api/coding/workPraise", "workId=" + maze + "&token=" + theirs)["code"], 40010);
}

TEST_F(WorksRoutesTest, PagesNeverReturnARowTwice) {
  // More works and praise than one page holds.
  Database& db = p->db();
  const int64_t second = Database::Int(db.Query("SELECT id FROM account WHERE student_no = '202600002'")[0]["id"]);
  const int64_t first = Database::Int(db.Query("SELECT id FROM account WHERE student_no = '202600001'")[0]["id"]);
  for (int i = 0; i < 23; ++i) {
    // The minutes run from 10 to 32, always two digits, so the dates sort as text in the order of
    // time.
    db.Query("INSERT INTO work(account_id, name, show_state, status, create_date) VALUES(?, ?, 1, 1, ?)",
             {first, "作品" + std::to_string(i), "2026-12-10 08:" + std::to_string(10 + i) + ":00"});
    // LastInsertId is read before this insert runs, so it still names the work just added. The
    // praise is stored as already seen, which keeps it out of the count of new praise checked at
    // the end.
    db.Query("INSERT INTO praise(work_id, account_id, add_time, seen) VALUES(?, ?, 1, 1)", {db.LastInsertId(), second});
  }
  // Fetches pages until one is empty. The next request starts either after the number of rows read
  // so far or after the last id received. With 27 rows in tens, by row, the calls pass 0, 10, 20
  // and 27, and the last one comes back empty.
  auto pages = [&](const std::function<Json(int64_t last)>& page, const char* key, bool byRow) {
    std::vector<int64_t> all;
    int64_t last = 0;
    // The cap ends the loop even if a route ignores its start value and keeps returning the same
    // page.
    for (int n = 0; n < 10; ++n) {
      std::vector<int64_t> ids = Ids(page(last), key);
      if (ids.empty()) break;
      all.insert(all.end(), ids.begin(), ids.end());
      last = byRow ? static_cast<int64_t>(all.size()) : ids.back();
    }
    return all;
  };
  struct Case {
    const char* name;
    std::function<Json(int64_t)> page;
    const char* key;
    bool byRow;
    size_t rows;
  };
  // The 23 works added above are more than two pages of ten. The lists of works are longer than 23
  // because the seed has published works of its own.
  const std::vector<Case> cases = {
      {"own works by lastId",
       [&](int64_t last) {
         return Post("/api3/display/getCreateWorkList", "num=10&lastId=" + std::to_string(last) + "&showState=2&token=" + mine);
       },
       "workId", false, 26},
      {"newest by lastRow",
       [&](int64_t last) { return Post("/api3/display/getNewRank", "num=10&lastRow=" + std::to_string(last) + "&token=" + mine); },
       "workId", true, 27},
      {"most praised by lastRow",
       [&](int64_t last) {
         return Post("/api3/display/getPraiseRank", "num=10&lastRow=" + std::to_string(last) + "&token=" + mine);
       },
       "workId", true, 27},
      {"praise by praiseId",
       [&](int64_t last) {
         return Post("/api3/littleApp/getPraiseList", "pageNum=1&praiseId=" + std::to_string(last) + "&token=" + mine);
       },
       "PraiseId", false, 23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int64_t> all = pages(c.page, c.key, c.byRow);
    // A set drops repeats, so equal sizes mean that no id came twice. The row count below is
    // needed as well, since it catches rows that were skipped.
    EXPECT_EQ(std::set<int64_t>(all.begin(), all.end()).size(), all.size()) << "a row came twice";
    EXPECT_EQ(all.size(), c.rows);
  }
  // The new praise: each page marks its rows seen, so the next page holds others.
  Json firstPage = Post("/api3/display/getNewMsgNum", "token=" + mine);
  // Asking for the numbers marks nothing as seen: the list below still returns the praise counted
  // here.
  EXPECT_EQ(firstPage["data"]["praiseNum"], 1) << "the seeded praise of the first work";
  EXPECT_EQ(firstPage["data"]["commentNum"], 1);
  EXPECT_EQ(Ids(Post("/api3/littleApp/getNewPraiseList", "pageNum=1&token=" + mine), "PraiseId").size(), 1u);
  // Fetching page 1 has marked the only new praise as seen, so nothing is left for page 2, and the
  // count afterwards is 0.
  EXPECT_TRUE(Ids(Post("/api3/littleApp/getNewPraiseList", "pageNum=2&token=" + mine), "PraiseId").empty());
  EXPECT_EQ(Post("/api3/display/getNewMsgNum", "token=" + mine)["data"]["praiseNum"], 0);
}

TEST_F(WorksRoutesTest, ABillIsRefundedOnlyToItsOwnAccount) {
  const std::string theirId =
      std::to_string(Database::Int(p->db().Query("SELECT id FROM account WHERE student_no = '202600002'")[0]["id"]));
  // Bill 9 now holds products 4001 and 4002 and belongs to the second account, whose token placed
  // the order.
  ASSERT_EQ(Post("/api/order/addOrder", "user_id=" + theirId + "&product_ids=4001,4002&bill_id=9&token=" + theirs)["code"],
            kSuccess);
  const std::string refund = "/api/refundOrder";
  const std::string bill = "studentId=" + theirId + "&userId=" + theirId + "&productId=4002&billId=9";
  // The body names the true owner, but the token belongs to the other account, and the token
  // decides.
  EXPECT_EQ(Post(refund, bill + "&token=" + mine)["code"], 40008) << "the ids the request names do not count";
  // The right account this time, but product 4003 was never on bill 9. The code is the same as for
  // someone else's bill.
  EXPECT_EQ(Post(refund, "studentId=1&userId=1&productId=4003&billId=9&token=" + theirs)["code"], 40008);
  EXPECT_EQ(Post(refund, bill)["code"], kNotLoggedIn);
  EXPECT_EQ(Post(refund, bill + "&token=" + theirs)["code"], kSuccess);
  // The refund is remembered, so repeating it gets a code of its own and cannot pay out twice.
  EXPECT_EQ(Post(refund, bill + "&token=" + theirs)["code"], 40009);
}

TEST_F(WorksRoutesTest, StarPrizesNeedTheirStarsAndOneAddress) {
  // Course 57: the first account finished section 1011 (a star); prize 1 needs 1 star, prize 2 four.
  const std::string accept = "/api3/course/acceptCoursePrize";
  // The index is right here, and only the stars fall short: one held, four needed.
  EXPECT_EQ(Post(accept, "courseId=57&coursePrizeId=2&terminalType=2&index=2&token=" + mine)["code"], 40033);
  EXPECT_EQ(Post(accept, "courseId=57&coursePrizeId=1&terminalType=2&index=2&token=" + mine)["code"], 40032)
      << "the index must be the prize's";
  // Comes after the two refusals, so it also shows that neither of them used up the prize.
  EXPECT_EQ(Post(accept, "courseId=57&coursePrizeId=1&terminalType=2&index=1&token=" + mine)["code"], kSuccess);
  EXPECT_EQ(Post(accept, "courseId=57&coursePrizeId=1&terminalType=2&index=1&token=" + mine)["code"], 40034);
  Json lessons = Post("/api3/course/getLessonList", "courseId=57&terminalType=2&needStarInfo=1&needPrizeInfo=1&token=" + mine);
  ASSERT_EQ(lessons["code"], kSuccess);
  // The acceptance above did not spend the star: one is still held out of the four the course can
  // give.
  EXPECT_EQ(lessons["data"]["havenStarNum"], 1);
  EXPECT_EQ(lessons["data"]["totalStarNum"], 4);
  EXPECT_EQ(lessons["data"]["lessons"].size(), 2u);
  EXPECT_EQ(lessons["data"]["lessons"][0]["sections"].size(), 3u);
  EXPECT_EQ(lessons["data"]["lessons"][0]["starSectionNumList"], "1,2") << "the finished sections";
  EXPECT_EQ(lessons["data"]["starPrizeList"][0]["isAccept"], true);
  // A course id that is not a number is reported as a bad field, not as an unknown course.
  EXPECT_EQ(Post("/api3/course/getLessonList", "courseId=x&terminalType=2&needStarInfo=1&needPrizeInfo=1&token=" + mine)["code"],
            kBadField);
  // Prize 1 needs no address; an address for a prize not yet accepted is refused.
  const std::string address = "&cityId=11&address=路1号&mobile=13800000001&username=家长&studentName=小明&token=" + mine;
  EXPECT_EQ(Post("/api3/prize/submitAddress", "courseId=57&coursePrizeId=1" + address)["code"], 40035);
  EXPECT_EQ(Post("/api3/prize/submitCoursePrizeAddress", "courseId=58&prizeIndex=1&coursePrizeId=3" + address)["code"],
            40036);
}

TEST_F(WorksRoutesTest, TheClassCoursesStandOnlyInTheFullCourseList) {
  // Collects one field of each row in list order, so the comparisons below check the order as well
  // as the contents. The key must match the route's spelling (courseId or CourseId), because a
  // missing one makes get throw.
  auto ids = [](const Json& list, const char* key) {
    std::vector<int64_t> out;
    for (const Json& c : list) out.push_back(c[key].get<int64_t>());
    return out;
  };
  using Ids = std::vector<int64_t>;
  // 202600002 bought the class course 790 and no course of the hub.
  Json courses = Post("/api3/course/getCourseList", "terminalId=2&token=" + theirs)["data"];
  EXPECT_EQ(ids(courses["courseList"], "courseId"), (Ids{790, 791, 57, 58, 59, 60})) << "the class courses first";
  // Read side by side with the ids above: 790 and 791 are of type 3, 58 is of type 2, and the rest
  // are of type 1. The formal list below holds the courses of type 1 and the experience list the
  // one of type 2, so the class courses are in neither.
  EXPECT_EQ(ids(courses["courseList"], "productType"), (Ids{3, 3, 1, 2, 1, 1}));
  EXPECT_EQ(ids(courses["courseList"], "isBuy"), (Ids{1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(ids(courses["formalCourseList"], "courseId"), (Ids{57, 59, 60}));
  EXPECT_EQ(ids(courses["experienceCourseList"], "courseId"), (Ids{58}));
  // The current course comes from the hub, although the only course this account bought is 790.
  EXPECT_EQ(courses["currentCourseId"], 57);
  EXPECT_EQ(ids(Post("/api/course/courseList", "token=" + theirs)["data"], "CourseId"), (Ids{57, 59, 60}));
  EXPECT_EQ(ids(Post("/api/course/creationList", "token=" + theirs)["data"], "CourseId"), (Ids{57, 58, 59, 60}));
  // The same request for both accounts: the list of courses must be equal, and only the flag for
  // having joined may differ.
  for (const auto& [token, joined] : {std::pair{theirs, 0}, std::pair{mine, 1}}) {
    Json factory = Post("/api/coding/getWorkFactory", "token=" + token)["data"];
    EXPECT_EQ(ids(factory["CourseVoList"], "courseId"), (Ids{57, 58, 59, 60}));
    EXPECT_EQ(ids(factory["CourseVoList"], "isSpecial"), (Ids{0, 1, 0, 0}));
    EXPECT_EQ(factory["isJoinCodeWeb"], joined) << "a class course does not join the paid course";
  }

  // The first lesson's sections hold 0, 3 and 4 works, and one has no work list; a lesson for
  // a child without the course has none.
  Json lesson = Post("/api3/display/getHomeworkList", "lessonId=7901&token=" + theirs)["data"];
  // Keeps an empty work list ("0") apart from a section that has no such key at all ("none"), a
  // difference a plain count would hide.
  std::vector<std::string> shape;
  for (const Json& section : lesson["sectionList"])
    shape.push_back(section.contains("workList") ? std::to_string(section["workList"].size()) : "none");
  EXPECT_EQ(shape, (std::vector<std::string>{"0", "3", "4", "none"}));
  EXPECT_EQ(lesson["sectionList"][1]["workList"][0]["workStatus"], 0) << "the first work of three is unfinished";
  EXPECT_EQ(Post("/api3/display/getHomeworkList", "lessonId=7902&token=" + theirs)["data"]["isStart"], 0);
  // The first account has not got this course, so the key must be missing altogether, not present
  // with an empty list.
  EXPECT_FALSE(Post("/api3/display/getHomeworkList", "lessonId=7901&token=" + mine)["data"].contains("sectionList"));
}


// The client's own peers also carry the sample works (the community and the
// children's own works in every state) on top of the lean seed the tests use.
TEST_F(WorksRoutesTest, TheSampleWorksComeOnlyWhenAsked) {
  PeerOptions options;
  options.dataDir = std::string(MIRVEX_DATA_DIR) + "/Peer";
  options.sampleWorks = true;
  Peer sample(options);
  sample.Start();
  httplib::Client other(sample.root());
  // Logs in anew on the server it is given, because each peer has its own sessions and a token
  // from one means nothing to the other.
  auto counts = [](httplib::Client& c, const std::string& studentNo) {
    auto login = c.Post("/api/user/studentNoLogin", "studentNo=" + studentNo + "&password=mirvex2026",
                        "application/x-www-form-urlencoded");
    const std::string token = Json::parse(login->body).value("token", "");
    auto r = c.Post("/api3/display/getWorkStateCount", "token=" + token, "application/x-www-form-urlencoded");
    return Json::parse(r->body)["data"];
  };
  // The expected numbers are read from the shipped file itself, so the test still holds when the
  // sample data grows.
  std::ifstream file(options.dataDir + "/ownworks.json");
  const Json states = Json::parse(file)["workStates"];
  // Without this, an empty list would let the loop below pass without checking anything.
  ASSERT_GE(states.size(), 2u);
  for (const Json& child : states) {
    const std::string no = child["studentNo"];
    const int64_t perState = child["perState"], homework = child["homework"];
    ASSERT_GT(perState, 10) << "more than a page of each state";
    // Both peers load the same folder and differ only in the sampleWorks option, so the difference
    // between their counts is what that option adds.
    const Json lean = counts(*client, no), full = counts(other, no);
    EXPECT_EQ(full["draftCount"].get<int64_t>() - lean["draftCount"].get<int64_t>(), perState) << no;
    // The community's work series are published works of these children too.
    EXPECT_GE(full["publishCount"].get<int64_t>() - lean["publishCount"].get<int64_t>(), perState) << no;
    // Homework counts as unpublished work. With 12 works per state and 5 pieces of homework, this
    // count would be 17 higher and the drafts 12 higher.
    EXPECT_EQ(full["unPublishCount"].get<int64_t>() - lean["unPublishCount"].get<int64_t>(), perState + homework) << no;
  }
}
}  // namespace
}  // namespace peer
