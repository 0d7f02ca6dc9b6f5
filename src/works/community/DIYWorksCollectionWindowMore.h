#pragma once
// The more-list of a community section: up to 50 newest or most praised works
// in a four-column grid under the title "<section>更多". A Recommended section
// asks for nothing; a parameter that is no TypeData shows nothing.

#include <memory>

#include "engine/base/Object.h"
#include "engine/ui/StaggeredGridView.h"
#include "engine/ui/Text.h"
#include "net/messages/WorksMessages.h"
#include "ui/UIButtonExtension.h"
#include "ui/WWindow.h"

namespace Client::Works {

class WCBannerPanel;
class WCRecommendedPanel;
class WCNewProPanel;
class WCRankPanel;

class DIYWorksCollectionWindowMore : public WWindow {
 public:
  static constexpr const char* kItemTemplate = "ItemBlueprint0";

  void Init() override;
  using WWindow::Show;
  void Show() override;
  void ReqTopNewList();
  void ReqRankList();
  engine::StaggeredGridViewItem* OnGetItemByIndex(engine::StaggeredGridView& grid, int index);
  void OnCloseClick();
  bool OnEscPress() override;

  // Panels made on first use from their objects; nothing sets those objects.
  WCBannerPanel* wCBannerPanel();
  WCRecommendedPanel* wCRecommendedPanel();
  WCNewProPanel* wCNewProPanel();
  WCRankPanel* wCRankPanel();

  engine::StaggeredGridView* grid() const { return mLoopListView.get(); }

  engine::Ref<engine::SceneObject> m_WCBannerPanel, m_WCRecommendedPanel, m_WCNewProPanel, m_WCRankPanel;

 private:
  void ShowList(std::shared_ptr<RecordList<WorkInfoData>> list);

  engine::Ref<engine::Text> text_TitleText;
  engine::Ref<engine::StaggeredGridView> mLoopListView;
  std::shared_ptr<RecordList<WorkInfoData>> m_RecommendedListData = std::make_shared<RecordList<WorkInfoData>>();
  engine::Ref<UIButtonExtension> returnBtn;
  engine::Ref<WCBannerPanel> _wCBannerPanel;
  engine::Ref<WCRecommendedPanel> _wCRecommendedPanel;
  engine::Ref<WCNewProPanel> _wCNewProPanel;
  engine::Ref<WCRankPanel> _wCRankPanel;
};

}  // namespace Client::Works
