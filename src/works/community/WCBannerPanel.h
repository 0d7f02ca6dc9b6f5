#pragma once
// The community banner: a horizontally paged recycling list of the server's
// banners with one dot per banner (the dots and the page count are fixed by
// the first list). It turns to the next page every 2 s of game time (the last
// page wraps to the first without animation), snaps to a page after a swipe,
// walks one page towards a tapped dot (showing the toast "onclick"), and
// marks the shown page's dot. The
// list offers three pages; with fewer banners the missing pages are empty.
// The turn timer is cancelled when the panel is destroyed.

#include <memory>
#include <vector>

#include "core/TimeLine.h"
#include "engine/base/Object.h"
#include "engine/ui/LoopListView.h"
#include "net/messages/WorksMessages.h"
#include "ui/WObject.h"

namespace Client::Works {

struct DotElem {
  engine::Ref<engine::SceneObject> mDotElemRoot;
  engine::Ref<engine::SceneObject> mDotSmall;
  engine::Ref<engine::SceneObject> mDotBig;
};

class WCBannerPanel : public WObject {
 public:
  static constexpr int TIMECOUNT = 2;
  static constexpr const char* kDotTemplate = "Kelmarks/UI/Main/Item/WCBannerDotsItem";
  static constexpr const char* kPageTemplate = "ItemBlueprint0";
  // A swipe slower than this (pixels a second) snaps back to its page.
  static constexpr float kSwipeSpeed = 180;

  void Init() override;
  void OnDestroyed() override;
  void SetData(std::shared_ptr<RecordList<WCBannerListData>> datas);
  void InitDots();
  void AutoMove(TimeLine& line);
  void OnDotClicked(int index);
  void UpdateAllDots();
  void OnSnapNearestChanged(engine::LoopListView& listView, engine::LoopListViewItem* item);
  engine::LoopListViewItem* OnGetItemByIndex(engine::LoopListView& listView, int pageIndex);
  void OnEndDrag();

  engine::LoopListView* listView() const { return mLoopListView.get(); }
  const std::vector<DotElem>& dots() const { return mDotElemList; }
  int pageCount() const { return mPageCount; }
  const std::shared_ptr<TimeLine>& timer() const { return timeLine; }

 private:
  engine::Ref<engine::LoopListView> mLoopListView;
  engine::Ref<engine::Transform> mDotsRootObj;
  std::shared_ptr<TimeLine> timeLine;
  bool isInit = false;
  std::vector<DotElem> mDotElemList;
  std::shared_ptr<RecordList<WCBannerListData>> m_ListData;
  int mPageCount = -1;
};

}  // namespace Client::Works
