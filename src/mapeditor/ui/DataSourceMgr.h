#pragma once
// The row holder of a picker, placed in the scene beside it: the rows the
// list shows, and a pending refresh or load-more whose action runs once, a
// second after it was asked (a refresh first; a load-more only while no
// refresh waits). Get finds the scene's one holder of the type and keeps it.

#include <functional>
#include <vector>

#include "engine/base/Object.h"
#include "engine/scene/SceneBehaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace Client::MapEditor::UI {

template <class Row, class Self>
class DataSourceMgr : public engine::SceneBehaviour {
 public:
  static Self* Get() {
    if (!instance().get()) instance() = engine::Ref<Self>(engine::SceneObject::FindObjectOfType<Self>(true));
    return instance().get();
  }

  // The row at the index, or null outside the rows.
  const Row* GetItemDataByIndex(int index) const {
    if (index < 0 || index >= TotalItemCount()) return nullptr;
    return &m_ItemDataList[static_cast<size_t>(index)];
  }
  Row* GetItemDataByIndex(int index) {
    if (index < 0 || index >= TotalItemCount()) return nullptr;
    return &m_ItemDataList[static_cast<size_t>(index)];
  }
  int TotalItemCount() const { return static_cast<int>(m_ItemDataList.size()); }

  void RequestRefreshDataList(std::function<void()> onReflushFinished) {
    mDataLoadLeftTime = 1;
    mOnRefreshFinished = std::move(onReflushFinished);
    mIsWaittingRefreshData = true;
  }
  void RequestLoadMoreDataList(int /*loadCount*/, std::function<void()> onLoadMoreFinished) {
    mDataLoadLeftTime = 1;
    mOnLoadMoreFinished = std::move(onLoadMoreFinished);
    mIsWaitLoadingMoreData = true;
  }

  void OnFrame() override {
    if (mIsWaittingRefreshData) {
      mDataLoadLeftTime -= engine::Time::deltaTime();
      if (mDataLoadLeftTime <= 0) {
        mIsWaittingRefreshData = false;
        DoRefreshDataSource();
        if (auto action = std::move(mOnRefreshFinished)) action();
      }
    } else if (mIsWaitLoadingMoreData) {
      mDataLoadLeftTime -= engine::Time::deltaTime();
      if (mDataLoadLeftTime <= 0) {
        mIsWaitLoadingMoreData = false;
        DoLoadMoreDataSource();
        if (auto action = std::move(mOnLoadMoreFinished)) action();
      }
    }
  }
  void DoRefreshDataSource() {}
  void DoLoadMoreDataSource() {}

  bool refreshPending() const { return mIsWaittingRefreshData; }
  bool loadMorePending() const { return mIsWaitLoadingMoreData; }
  int totalDataCount() const { return mTotalDataCount; }

  std::vector<Row> m_ItemDataList;

 protected:
  std::function<void()> mOnRefreshFinished;
  std::function<void()> mOnLoadMoreFinished;
  float mDataLoadLeftTime = 0;
  bool mIsWaittingRefreshData = false;
  bool mIsWaitLoadingMoreData = false;
  int mTotalDataCount = 10000;

  static engine::Ref<Self>& instance() {
    static engine::Ref<Self> found;
    return found;
  }
};

}  // namespace Client::MapEditor::UI
