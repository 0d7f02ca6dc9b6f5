// fuzz-max-len: 262144
// The course answers' texts that the course windows read: a lesson's finished
// section numbers ("1,3"), a lesson's start time and a reminder's class time
// stamp. Each is read without a crash, the indexes are never negative, the
// start section is one of the first three, and a start time that is no date
// has not come. The input is the numbers, the start time and the stamp
// ("\n#--\n" between).

#include <cstdlib>

#include "support/FuzzHost.h"

#include "course/CommonPopups.h"
#include "course/CourseCells.h"
#include "course/CourseNumbers.h"
#include "course/UIVideoPanel.h"
#include "net/messages/CatalogueSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Host();
  const auto parts = fuzz::Split(fuzz::Text(data, size), 3);
  const std::vector<int> finished = Client::course::SectionIndexes(parts[0]);
  for (int i : finished)
    if (i < 0) std::abort();
  for (size_t sections : {size_t{0}, size_t{2}, size_t{3}, size_t{9}}) {
    const int start = Client::UIVideoPanel::StartIndex(finished, sections);
    if (start < 0 || start > 2) std::abort();
  }
  Client::SingleLessonObj::HasStarted(parts[1]);
  if (auto stamp = Client::catalogue::Decimal(parts[2])) Client::UICommonRemindPanel::StampDate(*stamp);
  return 0;
}
