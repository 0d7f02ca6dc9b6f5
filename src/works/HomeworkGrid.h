#pragma once
// The entries of the class homework grid and the stars of a lesson row.
//
// The grid has three columns and each section begins a new row: a section's
// works in order (its title on the first one), then fillers to the end of
// the row; a section without a work list one "not done" cell and two
// fillers; a lesson without sections one cell that tells why (not begun, or
// the course not bought). The entries the grid makes itself are told by
// their workId.

#include <cstdint>
#include <memory>
#include <vector>

#include "net/messages/CourseMessages.h"
#include "net/messages/WorksMessages.h"

namespace Client::Works {

enum HomeworkEntry : int32_t {
  kFiller = -1,        // completes a row of three
  kNotDone = -2,       // a section without work yet
  kNotBegun = -3,      // a lesson of a bought course that has not begun
  kNotBought = -4,     // a lesson of a course not bought
};

// The cell template of an entry: "ItemBlueprint0" for a work, 1 filler, 3 not
// done, 2 not begun, 4 not bought.
const char* HomeworkCellTemplate(int32_t workId);

std::vector<std::shared_ptr<WorkListData>> BuildHomeworkEntries(const HomeworkWorkData& answer, bool courseBought);

// The star slots of a lesson row with `slots` places: which empty stars and
// which finished stars show. A challenge section has no star; a finished
// number n marks slot n - 1, clamped to the lesson's sections; a number that
// is not decimal, or any number on a lesson without sections, is skipped.
struct LessonStarSlots {
  std::vector<bool> empty;
  std::vector<bool> finished;
};
LessonStarSlots LessonStars(const LessonStruct& lesson, size_t slots);

}  // namespace Client::Works
