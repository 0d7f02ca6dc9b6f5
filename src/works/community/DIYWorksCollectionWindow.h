#pragma once
// The works community's home window: the banner carousel and three short
// sections (three random popular works with a refresh, the four newest and
// the four most praised with a "more" each). Every opening asks for the
// banners and the popular works at once and, one frame later, for the most
// praised and then the newest works; each answer fills its section's slots
// one frame after it came. A shorter answer leaves the slots after it as they
// were. Closing (or the back key) goes back and starts the home music.

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Object.h"
#include "net/messages/WorksMessages.h"
#include "ui/UIButtonExtension.h"
#include "ui/WWindow.h"

namespace Client::Works {

class WCBannerPanel;

class DIYWorksCollectionWindow : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/DIYClass/DIYWorksCollectionWindow";
  static constexpr const char* kMorePath = "Kelmarks/UI/Main/DIYClass/DIYWorksCollectionWindowMore";

  void Init() override;
  using WWindow::Show;
  void Show() override;
  bool OnEscPress() override;

  void ReqConfigData();
  void ReqPopularList(int number, int isRandom);
  void ReqTopNewList(int num, int lastRow);
  void ReqRankList(int num, int lastRow);
  // One frame later, once.
  void SetSubstepLoad(std::function<void()> action);

  void OnCloseClick();
  void OnUpdateRecommandClick();
  void OnUpdateNewProClick();
  void OnUpdateRankClick();

  WCBannerPanel* wCBannerPanel();
  const std::vector<engine::Ref<engine::SceneObject>>& recommendedSlots() const { return m_WCRecommendedGos; }

 private:
  // Each entry's slot filled one frame after the answer.
  void FillSlots(const std::shared_ptr<RecordList<WorkInfoData>>& list, std::vector<engine::SceneObject*> slots);
  std::vector<engine::SceneObject*> NamedSlots(engine::Transform* parent, size_t count) const;

  engine::Ref<engine::SceneObject> m_WCBannerPanel;
  engine::Ref<WCBannerPanel> _wCBannerPanel;
  engine::Ref<engine::Transform> m_WCRecommendedPanel;
  engine::Ref<engine::Transform> m_WCNewProPanel;
  engine::Ref<engine::Transform> m_WCRankPanel;
  engine::Ref<UIButtonExtension> m_UpdateRecommendedPanel;
  engine::Ref<UIButtonExtension> m_UpdateNewProPanel;
  engine::Ref<UIButtonExtension> m_UpdateRankPanel;
  std::shared_ptr<RecordList<WorkInfoData>> m_RecommendedListData, m_RankListData, m_NewProListData;
  std::vector<engine::Ref<engine::SceneObject>> m_WCRecommendedGos;
  engine::Ref<UIButtonExtension> returnBtn;
};

}  // namespace Client::Works
