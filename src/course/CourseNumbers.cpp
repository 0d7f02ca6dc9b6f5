/*
 * Turns the section numbers of a course answer into list indexes, keeping their order and any
 * duplicates.
 */
#include "course/CourseNumbers.h"

#include "base/LogManager.h"
#include "core/utils/StringUtils.h"
#include "net/messages/CatalogueSupport.h"

namespace Client::course {

std::vector<int> SectionIndexes(const std::string& numbers) {
  std::vector<int> out;
  if (numbers.empty()) return out;
  for (const std::string& part : StringUtils::StringSplit(numbers, ",")) {
    std::optional<int32_t> n = catalogue::Decimal(part);
    // "0" is refused as well: it would become -1, which a caller casting to size_t turns into a
    // huge index.
    if (!n || *n < 1) {
      LogManager::LogWarning("section number \"" + part + "\" is no section number; skipped");
      continue;
    }
    out.push_back(*n - 1);
  }
  return out;
}

}  // namespace Client::course
