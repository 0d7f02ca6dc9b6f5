/*
 * Collects the four cards of a list row once in Init, which must run before SetContent, and then
 * hands each card the work at its own position.
 */
#include "works/DIYCreateWorksManageAllItem.h"

#include "works/DIYCreateWorksManageItem.h"

namespace Client::Works {

void DIYCreateWorksManageAllItem::Init() {
  WObject::Init();
  mItemList.clear();
  for (int i = 0; i < kCards; ++i) {
    engine::Transform* t = cachedTransform()->Find("ItemBlueprint" + std::to_string(i));
    // A card that is not found still takes a slot, as null, so slot numbers match card names:
    // without "ItemBlueprint1", card(2) is still "ItemBlueprint2".
    mItemList.emplace_back(t ? WObject::Create<DIYCreateWorksManageItem>(&t->sceneObject()) : nullptr);
  }
}

DIYCreateWorksManageItem* DIYCreateWorksManageAllItem::card(int i) const {
  return i >= 0 && i < static_cast<int>(mItemList.size()) ? mItemList[static_cast<size_t>(i)].get() : nullptr;
}

void DIYCreateWorksManageAllItem::SetContent(DIYCreateWorksPanel* parent, std::shared_ptr<CreateWorkListData> firstWork,
                                             std::shared_ptr<CreateWorkListData> secondWork,
                                             std::shared_ptr<CreateWorkListData> thirdWork,
                                             std::shared_ptr<CreateWorkListData> thudWork) {
  const std::shared_ptr<CreateWorkListData> works[kCards] = {std::move(firstWork), std::move(secondWork),
                                                             std::move(thirdWork), std::move(thudWork)};
  for (int i = 0; i < kCards; ++i) {
    DIYCreateWorksManageItem* item = card(i);
    if (!item) continue;
    // The card is activated first because its SetContent returns at once while it is inactive. For
    // a null work the card is hidden here and the call below does nothing.
    item->SetActive(works[i] != nullptr);
    item->SetContent(parent, works[i]);
  }
}

}  // namespace Client::Works
