#pragma once
// The parameter of the longer works windows: a list of works and its kind.

#include <memory>

#include "net/messages/WorksMessages.h"

namespace Client::Works {

struct WorkTypeData {
  std::shared_ptr<RecordList<WorkInfoData>> WorkInfoDatas;
  WorkType workType = WorkType::POPULAR;
};

}  // namespace Client::Works
