/*
 * Asks the server for one kind of works and opens a window when the reply comes.
 */
#include "works/community/MoreWorks.h"

#include <string>

#include "net/messages/CommonNetRequest.h"
#include "ui/UIManager.h"
#include "works/community/WorkTypeData.h"

namespace Client::Works {

void OpenMoreWorks(WorkType type, const char* windowPath) {
  // Copied because the reply may arrive after the caller's pointer has gone.
  const std::string path = windowPath;
  CommonNetRequest::Singleton().ReqMoreWorksDataByType(type, [type, path](const CommonNetRequest::WorkList& list) {
    WorkTypeData data;
    // A null list becomes an empty one, so WorkInfoDatas is never null here.
    data.WorkInfoDatas = list ? list : std::make_shared<RecordList<WorkInfoData>>();
    data.workType = type;
    UIManager::ShowWindow(path, data);
  });
}

}  // namespace Client::Works
