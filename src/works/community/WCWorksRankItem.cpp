/*
 * Extends the base card with a rank number and medals. SetItemData replaces the base version: it
 * lets UpdateUI draw the common parts, then writes its own name and author lines over them and
 * sets the rank.
 */
#include "works/community/WCWorksRankItem.h"

#include "config/TextConfig.h"
#include "ui/UITools.h"
#include "works/community/ControlLookup.h"
#include "works/community/WorkCardTexts.h"

namespace Client::Works {

void WCWorksRankItem::Init() {
  WCWorksBaseItem::Init();
  // Without this a repeated Init would leave six entries, the first three from the earlier run.
  m_stars.clear();
  for (const char* star : {"star1", "star2", "star3"}) m_stars.emplace_back(FindObjectUnder(cachedTransform(), star));
  indexText = FindUnder<engine::Text>(cachedTransform(), "indexText");
}

void WCWorksRankItem::SetItemData(std::shared_ptr<WorkInfoData> data, int index) {
  m_worksInfoData = std::move(data);
  m_index = index;
  if (!m_worksInfoData) return;
  UpdateUI();
  if (courseNameText) courseNameText->set_text(UITools::CutUotStr(m_worksInfoData->workName, 6) + " ");
  if (autherText)
    autherText->set_text(TextConfig::GetString(TEXT_TYPE::TEXT_CONFIG_DIYAHTHOR) +
                         UITools::CutUotStr(m_worksInfoData->authorName, 6) + " ");
  // Both rows were laid out in UpdateUI for the earlier texts, so they are rebuilt for the new
  // ones.
  Rebuild("TNameHor");
  Rebuild("AnameHor");
  UpdateStar(index + 1);
}

void WCWorksRankItem::UpdateStar(int rank) {
  // Entry k stands for rank k + 1: rank 2 shows star2 alone, and rank 4 hides all three.
  for (size_t k = 0; k < m_stars.size(); ++k)
    if (engine::SceneObject* star = m_stars[k].get()) star->SetActive(static_cast<int>(k) + 1 == rank);
  if (indexText) indexText->set_text(std::to_string(rank));
}

}  // namespace Client::Works
