#pragma once
// A work card of the community window's sections: name, author and head
// photo, the praise count (in ten thousands from 10001 on), the picture
// without its thumbnail suffix. Its preview page stops the music before it
// opens and starts the home music when it closes.

#include <memory>

#include "works/community/WorkCard.h"

namespace Client::Works {

class WCNewWorksBaseItem : public WorkCard {
 public:
  virtual void SetItemData(std::shared_ptr<WorkInfoData> data);
  void OnItemClickCallBack();

 protected:
  virtual void UpdateUI();
  void BeforeOpen(WebUrlParam& page) override;
};

}  // namespace Client::Works
