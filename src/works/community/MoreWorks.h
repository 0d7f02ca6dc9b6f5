#pragma once
// The more buttons of the section panels: the whole list of a kind from the
// server, opened in its window with a WorkTypeData (nothing opens when the
// request fails).

#include "net/messages/WorksMessages.h"

namespace Client::Works {

inline constexpr const char* kDIYWorksPanel = "Kelmarks/UI/Main/DIYClass/DIYWorksPanel";
inline constexpr const char* kDIYRankPanel = "Kelmarks/UI/Main/DIYClass/DIYRankPanel";

void OpenMoreWorks(WorkType type, const char* windowPath);

}  // namespace Client::Works
