/*
 * Turns a homework answer into one flat list for a three-column grid, and works out which stars a
 * lesson row shows. Cells that stand for no work carry a reserved negative workId, which
 * HomeworkCellTemplate maps to a cell template. Both builders only read the answer they are given.
 */
#include "works/HomeworkGrid.h"

#include <algorithm>

#include "core/utils/StringUtils.h"
#include "net/messages/CatalogueSupport.h"

namespace Client::Works {

namespace {

std::shared_ptr<WorkListData> Placeholder(int32_t workId) {
  auto entry = std::make_shared<WorkListData>();
  entry->workId = workId;
  entry->workStatus = -1;
  return entry;
}

void AppendFillers(std::vector<std::shared_ptr<WorkListData>>& out, size_t n) {
  for (size_t i = 0; i < n; ++i) out.push_back(Placeholder(kFiller));
}

}  // namespace

const char* HomeworkCellTemplate(int32_t workId) {
  switch (workId) {
    case kFiller:
      return "ItemBlueprint1";
    case kNotDone:
      return "ItemBlueprint3";
    case kNotBegun:
      return "ItemBlueprint2";
    case kNotBought:
      return "ItemBlueprint4";
    default:
      return "ItemBlueprint0";
  }
}

std::vector<std::shared_ptr<WorkListData>> BuildHomeworkEntries(const HomeworkWorkData& answer, bool courseBought) {
  std::vector<std::shared_ptr<WorkListData>> out;
  // A null section list gives one explaining cell, while a list that is present but empty gives no
  // entries at all.
  if (!answer.sectionList) {
    auto entry = Placeholder(courseBought ? kNotBegun : kNotBought);
    entry->sectionId = answer.lessonId;
    entry->updateTime = answer.startTime;
    out.push_back(entry);
    return out;
  }
  for (const auto& section : *answer.sectionList) {
    if (!section) continue;
    // The same difference holds here: a null work list gives a full "not done" row, an empty one
    // adds nothing.
    if (!section->workList) {
      auto entry = Placeholder(kNotDone);
      entry->sectionName = section->sectionName;
      entry->sectionId = section->sectionId;
      entry->isStart = answer.isStart;
      out.push_back(entry);
      AppendFillers(out, 2);
      continue;
    }
    size_t n = 0;
    for (const auto& work : *section->workList) {
      if (!work) continue;
      // A copy, so that the section fields written below do not change the answer's own record.
      auto entry = std::make_shared<WorkListData>(*work);
      // n counts only the works that are kept, so the title lands on the first real one even after
      // null entries.
      if (n == 0) entry->sectionName = section->sectionName;
      entry->isStart = answer.isStart;
      entry->sectionId = section->sectionId;
      out.push_back(entry);
      ++n;
    }
    // Four works need (3 - 1) % 3 = 2 fillers; six need (3 - 0) % 3 = 0, which the outer remainder
    // ensures.
    AppendFillers(out, (3 - n % 3) % 3);
  }
  return out;
}

LessonStarSlots LessonStars(const LessonStruct& lesson, size_t slots) {
  LessonStarSlots stars{std::vector<bool>(slots, false), std::vector<bool>(slots, false)};
  const auto& sections = Items(lesson.sections);
  auto starred = [&](size_t i) { return i < sections.size() && sections[i] && sections[i]->isChallenge == 0; };
  for (size_t i = 0; i < sections.size() && i < slots; ++i) stars.empty[i] = starred(i);
  // The clamp below needs at least one section: with none, its upper bound would be -1, below the
  // lower one.
  if (lesson.starSectionNumList.empty() || sections.empty()) return stars;
  for (const std::string& number : StringUtils::StringSplit(lesson.starSectionNumList, ",")) {
    const std::optional<int32_t> n = catalogue::Decimal(number);
    if (!n) continue;
    const int64_t last = static_cast<int64_t>(sections.size()) - 1;
    // With three sections, "0" gives slot 0, "2" slot 1 and "9" slot 2. The 64-bit subtraction
    // cannot overflow, even for the smallest int32.
    const auto slot = static_cast<size_t>(std::clamp<int64_t>(int64_t{*n} - 1, 0, last));
    // The clamp is to the sections, not to the places of the row, so the slot is still checked
    // against both.
    if (slot < slots && starred(slot)) stars.finished[slot] = true;
  }
  return stars;
}

}  // namespace Client::Works
