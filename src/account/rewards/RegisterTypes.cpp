/*
 * Enters the reward windows and their row types into the shared type registry, each with its base
 * class, a name string and the members that can be reached by name. Code without a type's header
 * can then call into it through the registry, as the address form does with the gift window.
 */
#include "account/rewards/RegisterTypes.h"

#include "account/rewards/InviteFriendItem.h"
#include "account/rewards/InvitePanel.h"
#include "account/rewards/UIAddAdddressPanel.h"
#include "account/rewards/UIInviteFriendPanel.h"
#include "account/rewards/UITutorialExchangePanel.h"
#include "account/rewards/UIUserPrizePanel.h"
#include "account/rewards/UIWeekSignInPanel.h"
#include "engine/base/TypeGroups.h"
#include "engine/base/TypeRegistry.h"

namespace Client::Rewards {

void RegisterTypes() {
  // The address of this function is the key of the test, so a second call returns before it adds a
  // type twice.
  if (!engine::TypeGroups::FirstRegistration(&RegisterTypes)) return;  // registered once until the registry is cleared
  auto& r = engine::TypeRegistry::Get();
  // The strings are separate from the C++ names. Renaming a member in its class breaks the build
  // here, but a changed string compiles and is missed only when something looks it up, so
  // spellings such as invitaText and NohaveNameText have to stay as they are.
  r.Add<UIInviteFriendPanel, WWindow>("Client.UIInviteFriendPanel")
      .Field("introduceGo", &UIInviteFriendPanel::introduceGo)
      .Field("mLoopListView", &UIInviteFriendPanel::mLoopListView)
      .Field("bindText", &UIInviteFriendPanel::bindText)
      .Field("invitaText", &UIInviteFriendPanel::invitaText)
      .Field("bindText2", &UIInviteFriendPanel::bindText2)
      .Field("invitePersonText", &UIInviteFriendPanel::invitePersonText)
      .Field("rewardTipsImg", &UIInviteFriendPanel::rewardTipsImg)
      .Field("inviteBtn", &UIInviteFriendPanel::inviteBtn)
      .Field("rewardBtn", &UIInviteFriendPanel::rewardBtn)
      .Field("haveRewardText", &UIInviteFriendPanel::haveRewardText)
      .Field("NohaveNameText", &UIInviteFriendPanel::NohaveNameText)
      .Method("OnGetRewardClick", &UIInviteFriendPanel::OnGetRewardClick)
      .Method("OnBindInviteClick", &UIInviteFriendPanel::OnBindInviteClick)
      .Method("OnInviteFriendClick", &UIInviteFriendPanel::OnInviteFriendClick);
  // SetItemData has no entry because the invitation window calls it on the typed row; the claim
  // click is the one method reached by name.
  r.Add<InviteFriendItem, WObject>("Client.InviteFriendItem")
      .Field("nameText", &InviteFriendItem::nameText)
      .Field("desText", &InviteFriendItem::desText)
      .Field("rawImage", &InviteFriendItem::rawImage)
      .Field("numText", &InviteFriendItem::numText)
      .Field("getBtn", &InviteFriendItem::getBtn)
      .Method("OnGetInviteClick", &InviteFriendItem::OnGetInviteClick);
  // REQInvite needs no entry, as OnOkBindingClick calls it directly.
  r.Add<InvitePanel, WWindow>("Client.InvitePanel")
      .Field("m_input", &InvitePanel::m_input)
      .Method("OnOkBindingClick", &InvitePanel::OnOkBindingClick);
  r.Add<WeekSignInRewardItem, WObject>("Client.WeekSignInRewardItem")
      .Field("iconImg", &WeekSignInRewardItem::iconImg)
      .Field("countText", &WeekSignInRewardItem::countText);
  r.Add<WeekSignInItem, WObject>("Client.WeekSignInItem")
      .Field("rewardItems", &WeekSignInItem::rewardItems)
      .Field("seleteGo", &WeekSignInItem::seleteGo)
      .Field("haveGo", &WeekSignInItem::haveGo)
      .Field("dayText", &WeekSignInItem::dayText);
  r.Add<UIWeekSignInPanel, WWindow>("Client.UIWeekSignInPanel")
      .Field("parent", &UIWeekSignInPanel::parent)
      .Field("getBtn", &UIWeekSignInPanel::getBtn)
      .Field("timeText", &UIWeekSignInPanel::timeText);
  r.Add<UIUserPrizePanel, WWindow>("Client.UIUserPrizePanel")
      .Field("cachaItem", &UIUserPrizePanel::cachaItem)
      .Field("parent", &UIUserPrizePanel::parent)
      .Field("getBtn", &UIUserPrizePanel::getBtn)
      .Field("titleText", &UIUserPrizePanel::titleText)
      .Field("desText", &UIUserPrizePanel::desText);
  // This window exposes its click handler and no fields.
  r.Add<AppStoreEvaluation, WWindow>("Client.AppStoreEvaluation")
      .Method("OnEvaluationClick", &AppStoreEvaluation::OnEvaluationClick);
  // No members are listed because Init of this window finds its lists, inputs and submit button by
  // path and attaches the listeners itself. A new control there needs a lookup in Init rather than
  // an entry here.
  r.Add<UIAddAdddressPanel, WWindow>("Client.UIAddAdddressPanel");
  // ToBack is listed with the two buy clicks, so it too can be invoked by name on this window.
  r.Add<UITutorialExchangePanel, WWindow>("Client.UITutorialExchangePanel")
      .Field("title", &UITutorialExchangePanel::title)
      .Field("cardCountText", &UITutorialExchangePanel::cardCountText)
      .Field("coinCountText", &UITutorialExchangePanel::coinCountText)
      .Method("OnCoinBuyClick", &UITutorialExchangePanel::OnCoinBuyClick)
      .Method("OnCardBuyClick", &UITutorialExchangePanel::OnCardBuyClick)
      .Method("ToBack", &UITutorialExchangePanel::ToBack);
}

}  // namespace Client::Rewards
