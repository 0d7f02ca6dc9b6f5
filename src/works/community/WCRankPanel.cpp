/*
 * Keeps a fixed row of rank cards and refills them in place. Init finds the controls and builds
 * the cards, so it has to run before SetData, which would otherwise find no card to fill. The
 * position in the list is passed on as the index, from which each card derives its rank.
 */
#include "works/community/WCRankPanel.h"

#include "resource/RBlueprint.h"
#include "ui/UITools.h"
#include "works/community/ControlLookup.h"
#include "works/community/MoreWorks.h"
#include "works/community/WCWorksRankItem.h"

namespace Client::Works {

void WCRankPanel::Init() {
  WObject::Init();
  engine::Transform* root = cachedTransform();
  uibuttonextension_ButtonEx = FindUnder<UIButtonExtension>(root, "ButtonEx");
  text_RankTitleText = FindUnder<engine::Text>(root, "RankTitleText");
  image_RankItemRoot = root->Find("RankItemRoot");
  InitGrid();
  engine::Ref<WCRankPanel> self(this);
  UITools::AddListenerAndVoice(uibuttonextension_ButtonEx.get(), [self] {
    if (self) self->OnMoreClick();
  });
}

void WCRankPanel::InitGrid() {
  // Cards of an earlier call are destroyed first, or a second Init would leave ten under the root.
  for (auto& card : rankItemsList)
    if (card) engine::Destroy(&card->sceneObject());
  rankItemsList.clear();
  for (int i = 0; i < kCardCount; ++i) {
    engine::SceneObject* obj = RBlueprint::Instantiate(kCardTemplate, image_RankItemRoot.get());
    if (auto* card = WObject::Create<WCWorksRankItem>(obj)) rankItemsList.emplace_back(card);
  }
}

void WCRankPanel::SetData(std::shared_ptr<RecordList<WorkInfoData>> list) {
  m_DataList = std::move(list);
  if (!m_DataList) return;
  // The shorter side ends the loop: three entries fill cards 0 to 2, and cards 3 and 4 keep what
  // they showed.
  for (size_t i = 0; i < rankItemsList.size() && i < m_DataList->size(); ++i)
    if (WCWorksRankItem* card = rankItemsList[i].get()) card->SetItemData((*m_DataList)[i], static_cast<int>(i));
}

void WCRankPanel::OnMoreClick() { OpenMoreWorks(WorkType::PRAISE, kDIYRankPanel); }

}  // namespace Client::Works
