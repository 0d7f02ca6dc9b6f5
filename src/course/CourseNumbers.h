#pragma once
// Reading the texts of the course answers: a list of section numbers joined
// by "," (from 1) as 0-based indexes, and the lesson start time.

#include <optional>
#include <string>
#include <vector>

namespace Client::course {

// Each part that is a decimal number, less 1; a part that is none is skipped
// (logged). The empty text gives none.
std::vector<int> SectionIndexes(const std::string& numbers);

}  // namespace Client::course
