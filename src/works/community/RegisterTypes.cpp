/*
 * Enters the community's cards, section panels, windows and the load-more row in the engine's type
 * registry, each under a "Client." name and with the base type it extends. One function does it
 * all in a single pass, guarded so that a repeated call adds nothing. A few entries also expose
 * methods or fields by name, so those strings must stay in step with whatever looks them up.
 */
#include "works/community/RegisterTypes.h"

#include "engine/base/TypeGroups.h"
#include "engine/base/TypeRegistry.h"
#include "works/community/DIYRankPanel.h"
#include "works/community/DIYSharePanel.h"
#include "works/community/DIYWorksCollectionWindow.h"
#include "works/community/DIYWorksCollectionWindowMore.h"
#include "works/community/DIYWorksInfoPanel.h"
#include "works/community/DIYWorksPanel.h"
#include "works/community/WCBannerItem.h"
#include "works/community/WCBannerPanel.h"
#include "works/community/WCNewProPanel.h"
#include "works/community/WCNewWorksBaseItem.h"
#include "works/community/WCRankPanel.h"
#include "works/community/WCRecommendedPanel.h"
#include "works/community/WCWorksBaseItem.h"
#include "works/community/WCWorksLoadItem.h"
#include "works/community/WCWorksRankItem.h"

namespace Client::Works {

void RegisterCommunityTypes() {
  // The function's own address is the key of this group, so it is told apart from other
  // registration functions that use the same guard.
  if (!engine::TypeGroups::FirstRegistration(&RegisterCommunityTypes)) return;  // once until the registry is cleared
  engine::TypeRegistry& r = engine::TypeRegistry::Get();
  // Added ahead of the cards that name it as their base; the tap method is registered here once
  // and not repeated on them.
  r.Add<WorkCard, WObject>("Client.WorkCard").Method("OnItemClickListener", &WorkCard::OnItemClickListener);
  r.Add<WCNewWorksBaseItem, WorkCard>("Client.WCNewWorksBaseItem");
  // Also the base of WCWorksRankItem, which follows it and registers no method of its own.
  r.Add<WCWorksBaseItem, WorkCard>("Client.WCWorksBaseItem").Method("OnPraiseClick", &WCWorksBaseItem::OnPraiseClick);
  r.Add<WCWorksRankItem, WCWorksBaseItem>("Client.WCWorksRankItem");
  r.Add<WCBannerItem, WObject>("Client.WCBannerItem");
  r.Add<WCBannerPanel, WObject>("Client.WCBannerPanel");
  r.Add<DIYWorksCollectionWindow, WWindow>("Client.DIYWorksCollectionWindow");
  r.Add<DIYWorksCollectionWindowMore, WWindow>("Client.DIYWorksCollectionWindowMore");
  r.Add<WCRecommendedPanel, WObject>("Client.WCRecommendedPanel");
  r.Add<WCNewProPanel, WObject>("Client.WCNewProPanel");
  r.Add<WCRankPanel, WObject>("Client.WCRankPanel");
  r.Add<DIYWorksPanel, WWindow>("Client.DIYWorksPanel");
  r.Add<DIYRankPanel, WWindow>("Client.DIYRankPanel");
  // Extends SceneBehaviour directly, unlike the other types here, and its references are
  // registered by member pointer, which needs them to be public.
  r.Add<WCWorksLoadItem, engine::SceneBehaviour>("Client.WCWorksLoadItem")
      .Field("mRoot", &WCWorksLoadItem::mRoot)
      .Field("mText", &WCWorksLoadItem::mText)
      .Field("mArrow", &WCWorksLoadItem::mArrow)
      .Field("mWaitingIcon", &WCWorksLoadItem::mWaitingIcon);
  r.Add<DIYWorksInfoPanel, WWindow>("Client.DIYWorksInfoPanel");
  r.Add<DIYSharePanel, WWindow>("Client.DIYSharePanel");
}

}  // namespace Client::Works
