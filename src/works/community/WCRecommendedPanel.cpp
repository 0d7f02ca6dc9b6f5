/*
 * Builds a fixed set of cards under one root and refills them whenever a list arrives. Init finds
 * the controls, creates the cards and binds both buttons; SetData then writes entries into the
 * existing cards without creating or removing any. The more button does not use the stored list
 * but starts a request of its own through OpenMoreWorks.
 */
#include "works/community/WCRecommendedPanel.h"

#include "resource/RBlueprint.h"
#include "ui/UITools.h"
#include "works/community/ControlLookup.h"
#include "works/community/MoreWorks.h"
#include "works/community/WCWorksBaseItem.h"

namespace Client::Works {

void WCRecommendedPanel::Init() {
  WObject::Init();
  engine::Transform* root = cachedTransform();
  uibuttonextension_ButtonEx = FindUnder<UIButtonExtension>(root, "ButtonEx");
  text_recommenTitleText = FindUnder<engine::Text>(root, "recommenTitleText");
  uibuttonextension_exchangButtonEx = FindUnder<UIButtonExtension>(root, "exchangButtonEx");
  ItemtTranPrarent = root->Find("WCRecommendedRoot");
  InitGrid();
  engine::Ref<WCRecommendedPanel> self(this);
  UITools::AddListenerAndVoice(uibuttonextension_ButtonEx.get(), [self] {
    if (self) self->OnMoreClick();
  });
  UITools::AddListenerAndVoice(uibuttonextension_exchangButtonEx.get(), [self] {
    if (self) self->OnExchangeClick();
  });
}

void WCRecommendedPanel::InitGrid() {
  // The old objects go before their references are cleared, since afterwards nothing here could
  // reach them.
  for (auto& card : recommendedItemsList)
    if (card) engine::Destroy(&card->sceneObject());
  recommendedItemsList.clear();
  for (int i = 0; i < kCardCount; ++i) {
    engine::SceneObject* obj = RBlueprint::Instantiate(kCardTemplate, ItemtTranPrarent.get());
    // A card that could not be created is left out, so the vector can be shorter than kCardCount
    // and the following cards move up one entry.
    if (auto* card = WObject::Create<WCWorksBaseItem>(obj)) recommendedItemsList.emplace_back(card);
  }
}

void WCRecommendedPanel::SetData(std::shared_ptr<RecordList<WorkInfoData>> list) {
  m_DataList = std::move(list);
  // A null list is stored, but the cards stay as they are.
  if (!m_DataList) return;
  for (size_t i = 0; i < recommendedItemsList.size() && i < m_DataList->size(); ++i)
    if (WCWorksBaseItem* card = recommendedItemsList[i].get()) card->SetItemData((*m_DataList)[i], static_cast<int>(i));
}

void WCRecommendedPanel::OnMoreClick() { OpenMoreWorks(WorkType::POPULAR, kDIYWorksPanel); }

}  // namespace Client::Works
