// The class homework grid's entries, the lesson rows' stars and the cover
// address, worked out without a window.

#include <gtest/gtest.h>

#include "works/DIYClassinItem.h"
#include "works/HomeworkGrid.h"
#include "works/community/WorkCardTexts.h"

namespace Client::test {
namespace {

using namespace Works;

// isStart is set to 0 so that a 1 found in the built entries can only have come from the answer.
std::shared_ptr<WorkListData> Work(int id, int status, const std::string& sectionName = "") {
  auto w = std::make_shared<WorkListData>();
  w->workId = id;
  w->workStatus = status;
  w->sectionName = sectionName;
  w->isStart = 0;
  return w;
}

// Without a number the work list stays null, while 0 makes an empty list; the grid treats the two
// differently. Work ids are ten times the section id plus the position, so section 2 holds 20, 21,
// 22. Each work gets a name unlike its section's, which shows where the grid replaces it.
std::shared_ptr<SectionListListData> Section(int id, const std::string& name, std::optional<int> works) {
  auto s = std::make_shared<SectionListListData>();
  s->sectionId = id;
  s->sectionName = name;
  if (works) {
    s->workList = std::make_shared<RecordList<WorkListData>>();
    for (int i = 0; i < *works; ++i) s->workList->push_back(Work(id * 10 + i, i % 2, "服务器的名字"));
  }
  return s;
}

// The entries as "id:section" (section only where it is set), fillers as "-".
std::string Shape(const std::vector<std::shared_ptr<WorkListData>>& entries) {
  std::string out;
  for (auto& e : entries) {
    if (!out.empty()) out += " ";
    // Fillers print as a bare dash, so the row breaks can be read straight from the string.
    out += e->workId == kFiller ? "-" : std::to_string(e->workId) + ":" + e->sectionName;
  }
  return out;
}

TEST(HomeworkGridTest, EachSectionStartsARowOfThree) {
  HomeworkWorkData answer;
  answer.lessonId = 7;
  answer.isStart = 1;
  answer.startTime = "2021-09-01 18:00:00";
  answer.sectionList = std::make_shared<RecordList<SectionListListData>>();
  for (auto s : {Section(1, "四个", 4), Section(2, "三个", 3), Section(3, "空的", 0), Section(4, "没有", std::nullopt)})
    answer.sectionList->push_back(s);
  const auto entries = BuildHomeworkEntries(answer, true);
  // Four works are filled up to 6 cells, three need no filler, the empty list gives no cell at
  // all, and the missing list gives one cell and two fillers: 6 + 3 + 0 + 3 = 12.
  ASSERT_EQ(entries.size(), 12u);
  // The first work of a section takes over the section's name and the others keep their own.
  EXPECT_EQ(Shape(entries),
            "10:四个 11:服务器的名字 12:服务器的名字 13:服务器的名字 - - "
            "20:三个 21:服务器的名字 22:服务器的名字 "
            "-2:没有 - -");
  for (auto& e : entries) {
    // Negative ids are cells that stand for no work, so the checks of real works pass over them.
    if (e->workId < 0) continue;
    EXPECT_EQ(e->isStart, 1) << e->workId << ": from the answer";
    // Whole division undoes the numbering of Section: 21 / 10 = 2.
    EXPECT_EQ(e->sectionId, e->workId / 10) << e->workId;
  }
  // The first two sections take cells 0 to 8, so index 9 is the cell of the section without a
  // list.
  EXPECT_EQ(entries[9]->workStatus, -1);
  EXPECT_EQ(entries[9]->sectionId, 4);
  EXPECT_STREQ(HomeworkCellTemplate(entries[0]->workId), "ItemBlueprint0");
  EXPECT_STREQ(HomeworkCellTemplate(entries[4]->workId), "ItemBlueprint1");
  EXPECT_STREQ(HomeworkCellTemplate(entries[9]->workId), "ItemBlueprint3");

  // Without sections: one cell that tells why, for a bought and a not bought course.
  answer.sectionList = nullptr;
  // Both cases differ only in the bought flag, which picks the id and with it the cell template.
  // With no section to name, the cell carries the lesson id and the start time.
  for (auto [bought, id, cell] : {std::tuple{true, kNotBegun, "ItemBlueprint2"}, std::tuple{false, kNotBought, "ItemBlueprint4"}}) {
    const auto one = BuildHomeworkEntries(answer, bought);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0]->workId, id);
    EXPECT_EQ(one[0]->workStatus, -1);
    EXPECT_EQ(one[0]->sectionId, 7) << "the lesson id";
    EXPECT_EQ(one[0]->updateTime, "2021-09-01 18:00:00");
    EXPECT_STREQ(HomeworkCellTemplate(one[0]->workId), cell);
  }
}

TEST(HomeworkGridTest, StarsMarkSectionsThatAreNoChallenge) {
  auto lessonOf = [](std::vector<int> challenges, const std::string& stars) {
    LessonStruct lesson;
    lesson.starSectionNumList = stars;
    lesson.sections = std::make_shared<RecordList<LessonSection>>();
    for (int c : challenges) {
      auto s = std::make_shared<LessonSection>();
      s->isChallenge = c;
      lesson.sections->push_back(s);
    }
    return lesson;
  };
  auto slots = [](const std::vector<bool>& v) {
    std::string out;
    for (bool b : v) out += b ? "*" : ".";
    return out;
  };
  // `empty` marks the slots of sections that can earn a star, `finished` those whose star is
  // earned. Both are drawn slot by slot, "*" for set and "." for not.
  struct Case {
    std::vector<int> challenges;
    std::string stars;
    std::string empty, finished;
  };
  // The star numbers count from 1. With three sections, 9 becomes 3 and marks the third slot. With
  // seven sections, 7 is a real section but lies beyond the five slots, so no finished star is
  // drawn.
  const std::vector<Case> cases = {
      {{0, 1, 0}, "1,3", "*.*..", "*.*.."},
      {{0, 1, 0}, "9", "*.*..", "..*.."},      // clamped to the last section
      {{0, 1, 0}, "2", "*.*..", "....."},      // a challenge section has no star
      {{0, 1, 0}, "x,,3", "*.*..", "..*.."},   // what is not a number is skipped
      {{0, 0, 0, 0, 0, 0, 0}, "7", "*****", "....."},  // more sections than slots
      {{}, "1,3", ".....", "....."},           // no sections: the numbers are skipped
  };
  for (const Case& c : cases) {
    // Five slots are asked for each time, so both strings are five long however many sections the
    // lesson has.
    const LessonStarSlots s = LessonStars(lessonOf(c.challenges, c.stars), 5);
    EXPECT_EQ(slots(s.empty), c.empty) << c.stars;
    EXPECT_EQ(slots(s.finished), c.finished) << c.stars;
  }
}

TEST(HomeworkGridTest, TheThumbnailSuffixIsRemovedEverywhere) {
  EXPECT_EQ(WithoutThumbnailSuffix("https://cdn.example/a.jpg!img160"), "https://cdn.example/a.jpg");
  // The suffix stands in the host, before the extension and at the end; all three go, not just the
  // last.
  EXPECT_EQ(WithoutThumbnailSuffix("https://cdn!img160.example/a!img160.jpg!img160"), "https://cdn.example/a.jpg");
  EXPECT_EQ(WithoutThumbnailSuffix("https://cdn.example/a.jpg"), "https://cdn.example/a.jpg");
}

}  // namespace
}  // namespace Client::test
