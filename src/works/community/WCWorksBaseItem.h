#pragma once
// A work card of the longer lists and grids: name, author, head photo, the
// picture, the praise count up to 10000, and praise: the server switches the
// player's praise of the work and the card shows the new count (never below
// 0) with a toast. The count lives in the works store's entry, so later
// cards of the same list show it too.

#include <memory>

#include "works/community/WorkCard.h"

namespace Client::Works {

class WCWorksBaseItem : public WorkCard {
 public:
  virtual void SetItemData(std::shared_ptr<WorkInfoData> data, int index);
  void OnPraiseClick();

  int index() const { return m_index; }

 protected:
  virtual void UpdateUI();

  int m_index = 0;
};

}  // namespace Client::Works
