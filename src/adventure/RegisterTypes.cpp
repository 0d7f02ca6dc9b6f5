/*
 * Ties the adventure's C++ classes to the text names under which the type registry knows them, and
 * installs the objects that act on server answers and level runs. RegisterTypes does both jobs; a
 * host may also call the two halves separately. Each Add chain gives a class, its base and its
 * full name, then pairs field and method names with member pointers. The compiler checks the
 * member pointers but not the strings, so a renamed member stops the build while a changed string
 * passes unnoticed. The four group helpers have no guard of their own and rely on
 * RegisterTypesOnly to run them once.
 */
#include "adventure/RegisterTypes.h"

#include "adventure/AdventureLevelStage.h"
#include "adventure/AdventureWindowsRoad.h"
#include "adventure/FriendHelpItem.h"
#include "adventure/guide/GuideRouteRect.h"
#include "adventure/guide/UIGuideWindow.h"
#include "adventure/LevelBtn.h"
#include "adventure/LevelPanel.h"
#include "adventure/LifeInfoPanel.h"
#include "adventure/MainSkeletonItem.h"
#include "adventure/RankItem.h"
#include "adventure/RewardPanel.h"
#include "adventure/RotationModel.h"
#include "adventure/RuleTipsPanel.h"
#include "adventure/StarTipsPanel.h"
#include "adventure/story/UIStoryAnimWindow.h"
#include "adventure/TaskListItem.h"
#include "adventure/UIAbilityPanel.h"
#include "adventure/UIFriendHelpPanel.h"
#include "adventure/UILevelListPanel.h"
#include "adventure/UILevelsStartPanel.h"
#include "adventure/UIMainHudWindow.h"
#include "adventure/UIMainMapPanel.h"
#include "adventure/UIMapTipWindow.h"
#include "adventure/UIRankLevelPanel.h"
#include "adventure/UIStarLackOfTipsPanel.h"
#include "adventure/UserPrizeItem.h"
#include "engine/base/TypeGroups.h"
#include "engine/base/TypeRegistry.h"
#include "net/messages/CommonNetRequest.h"

namespace Client::Adventure {

namespace {
// The member pointers are taken from a free function, so a member has to be public to be listed
// here. A new window or row of the chapter map belongs in this group, with its base as the second
// template argument.
void RegisterMapTypes(engine::TypeRegistry& r) {
  // The spelling of a name is part of the contract: "tottleCount" and "yunImage" repeat the member
  // names exactly, and whatever looks them up has to use the same letters. Correcting one here
  // alone would break that match.
  r.Add<UIMainMapPanel, WWindow>("Client.UIMainMapPanel")
      .Field("levelBtn", &UIMainMapPanel::levelBtn)
      .Field("levelUnLock", &UIMainMapPanel::levelUnLock)
      .Field("starCount", &UIMainMapPanel::starCount)
      .Field("player", &UIMainMapPanel::player)
      .Field("levelLock", &UIMainMapPanel::levelLock)
      .Field("yunImage", &UIMainMapPanel::yunImage)
      .Field("tottleCount", &UIMainMapPanel::tottleCount)
      .Field("lifeCount", &UIMainMapPanel::lifeCount)
      .Field("lifeCountDown", &UIMainMapPanel::lifeCountDown)
      .Field("UnLockTips", &UIMainMapPanel::UnLockTips)
      .Field("UITitleBar", &UIMainMapPanel::UITitleBar)
      .Method("OnRuleClick", &UIMainMapPanel::OnRuleClick)
      .Method("OnStarsClick", &UIMainMapPanel::OnStarsClick)
      .Method("OnLifeClick", &UIMainMapPanel::OnLifeClick)
      .Method("OnCardClick", &UIMainMapPanel::OnCardClick)
      .Method("ShowUnlockTips", &UIMainMapPanel::ShowUnlockTips);
  // lifeCount, lifeCountDown, UITitleBar and OnLifeClick also occur in the chain above. Each chain
  // binds the name to its own class's member, so a change to one window has to be made here
  // separately if both should follow.
  r.Add<UILevelListPanel, WWindow>("Client.UILevelListPanel")
      .Field("panelParent", &UILevelListPanel::panelParent)
      .Field("lifeCount", &UILevelListPanel::lifeCount)
      .Field("scroll", &UILevelListPanel::scroll)
      .Field("lifeCountDown", &UILevelListPanel::lifeCountDown)
      .Field("mbookerCamera", &UILevelListPanel::mbookerCamera)
      .Field("bookerImage", &UILevelListPanel::bookerImage)
      .Field("UITitleBar", &UILevelListPanel::UITitleBar)
      .Method("OnLifeClick", &UILevelListPanel::OnLifeClick);
  // The base is WPanel here, not WWindow as for the two windows above. It has fields only; no
  // method of it can be reached by name.
  r.Add<LevelPanel, WPanel>("Client.LevelPanel")
      .Field("mapIndex", &LevelPanel::mapIndex)
      .Field("ReferenceResolutionx", &LevelPanel::ReferenceResolutionx)
      .Field("ReferenceResolutiony", &LevelPanel::ReferenceResolutiony);
  // A level button is a WObject, the base used in this file for parts that sit inside a window.
  // Its three methods are listed so that they can be found by name as well as called from code.
  r.Add<LevelBtn, WObject>("Client.LevelBtn")
      .Field("mapNumber", &LevelBtn::mapNumber)
      .Field("bgImg", &LevelBtn::bgImg)
      .Field("star", &LevelBtn::star)
      .Method("OnBtnClick", &LevelBtn::OnBtnClick)
      .Method("OnBtnTipsClick", &LevelBtn::OnBtnTipsClick)
      .Method("ExplodeNow", &LevelBtn::ExplodeNow);
}

// Covers the home hub and what belongs with it: the carousel entry, the leaderboard with its row,
// and the ability window.
void RegisterHubTypes(engine::TypeRegistry& r) {
  r.Add<UIMainHudWindow, WWindow>("Client.UIMainHudWindow")
      .Field("rawImage", &UIMainHudWindow::rawImage)
      .Field("nameText", &UIMainHudWindow::nameText)
      .Field("abilityText", &UIMainHudWindow::abilityText)
      .Field("cardCountText", &UIMainHudWindow::cardCountText)
      .Field("lifeCountText", &UIMainHudWindow::lifeCountText)
      .Field("lifeCountDown", &UIMainHudWindow::lifeCountDown)
      .Field("goldCoinText", &UIMainHudWindow::goldCoinText)
      .Field("abilityImages", &UIMainHudWindow::abilityImages)
      .Field("UITitleBar", &UIMainHudWindow::UITitleBar)
      .Field("mLoopListView", &UIMainHudWindow::mLoopListView)
      .Method("OnSettingClick", &UIMainHudWindow::OnSettingClick)
      .Method("OnRankClick", &UIMainHudWindow::OnRankClick)
      .Method("OnPlayerInfoClick", &UIMainHudWindow::OnPlayerInfoClick)
      .Method("OnAbilityClick", &UIMainHudWindow::OnAbilityClick)
      .Method("OnAddLifeClick", &UIMainHudWindow::OnAddLifeClick)
      .Method("OnGoldCoinClick", &UIMainHudWindow::OnGoldCoinClick)
      .Method("OnBuyCardClick", &UIMainHudWindow::OnBuyCardClick);
  // Only the title background and the fade time are listed. The button, skeleton and pictures are
  // private members that SetInitTemplate builds from a template, so they have no name here. mTime
  // starts at 0.2 in the class, which holds unless something sets the field.
  r.Add<MainSkeletonItem, WObject>("Client.MainSkeletonItem")
      .Field("mTitleBg", &MainSkeletonItem::mTitleBg)
      .Field("mTime", &MainSkeletonItem::mTime);
  // myRankItem is a row placed directly in the window, apart from the list in mLoopListView. The
  // row class has its own chain below, so a widget added to a row is registered there and not
  // here.
  r.Add<UIRankLevelPanel, WWindow>("Client.UIRankLevelPanel")
      .Field("mLoopListView", &UIRankLevelPanel::mLoopListView)
      .Field("toggle1", &UIRankLevelPanel::toggle1)
      .Field("toggle2", &UIRankLevelPanel::toggle2)
      .Field("myRankItem", &UIRankLevelPanel::myRankItem)
      .Field("allText", &UIRankLevelPanel::allText)
      .Field("weekText", &UIRankLevelPanel::weekText)
      .Method("OnPlayerJumpClick", &UIRankLevelPanel::OnPlayerJumpClick)
      .Method("ToBack", &UIRankLevelPanel::ToBack);
  // These are the widgets that SetItemData writes to, plus cirlcleImage, which the row only
  // releases when destroyed. The order inside rankImgArr matters: element 0 is the medal for place
  // 1, element 1 for place 2 and element 2 for place 3. The record, the index and the rank type
  // are private state and stay out.
  r.Add<RankItem, WObject>("Client.RankItem")
      .Field("indexText", &RankItem::indexText)
      .Field("nameText", &RankItem::nameText)
      .Field("desText", &RankItem::desText)
      .Field("abilityText", &RankItem::abilityText)
      .Field("rawImage", &RankItem::rawImage)
      .Field("cirlcleImage", &RankItem::cirlcleImage)
      .Field("defaultImg", &RankItem::defaultImg)
      .Field("rankImgArr", &RankItem::rankImgArr)
      .Field("abilityImages", &RankItem::abilityImages)
      .Method("OnPlayerClick", &RankItem::OnPlayerClick);
  // The fields come in pairs, one for the current level and one for the next, such as abilityText
  // and abilityNextText. "currenModelImage" keeps the member's spelling.
  r.Add<UIAbilityPanel, WWindow>("Client.UIAbilityPanel")
      .Field("abilityText", &UIAbilityPanel::abilityText)
      .Field("abilityNextText", &UIAbilityPanel::abilityNextText)
      .Field("abilityDesText", &UIAbilityPanel::abilityDesText)
      .Field("abilityDesNextText", &UIAbilityPanel::abilityDesNextText)
      .Field("RankText", &UIAbilityPanel::RankText)
      .Field("DesText", &UIAbilityPanel::DesText)
      .Field("currenModelImage", &UIAbilityPanel::currenModelImage)
      .Field("nextModelImage", &UIAbilityPanel::nextModelImage)
      .Field("abilitySlider", &UIAbilityPanel::abilitySlider)
      .Method("OnRankClick", &UIAbilityPanel::OnRankClick)
      .Method("ToBack", &UIAbilityPanel::ToBack);
}

// Covers the popups around starting, unlocking and finishing a level, together with the row
// classes that two of them use.
void RegisterPanelTypes(engine::TypeRegistry& r) {
  // The names child, parents and starArr are as general as the members they mirror; the class name
  // in the Add call is what tells them apart from similar names elsewhere. "palyText" is spelled
  // as in the class.
  r.Add<UILevelsStartPanel, WWindow>("Client.UILevelsStartPanel")
      .Field("child", &UILevelsStartPanel::child)
      .Field("parents", &UILevelsStartPanel::parents)
      .Field("starArr", &UILevelsStartPanel::starArr)
      .Field("titleText", &UILevelsStartPanel::titleText)
      .Field("passNumText", &UILevelsStartPanel::passNumText)
      .Field("coinText", &UILevelsStartPanel::coinText)
      .Field("slider", &UILevelsStartPanel::slider)
      .Field("tipsText", &UILevelsStartPanel::tipsText)
      .Field("bestText", &UILevelsStartPanel::bestText)
      .Field("rowText", &UILevelsStartPanel::rowText)
      .Field("timeText", &UILevelsStartPanel::timeText)
      .Field("scoreText", &UILevelsStartPanel::scoreText)
      .Field("palyText", &UILevelsStartPanel::palyText)
      .Method("OnStartClick", &UILevelsStartPanel::OnStartClick)
      .Method("ToBack", &UILevelsStartPanel::ToBack);
  r.Add<UIStarLackOfTipsPanel, WWindow>("Client.UIStarLackOfTipsPanel")
      .Field("starText", &UIStarLackOfTipsPanel::starText)
      .Field("CardText", &UIStarLackOfTipsPanel::CardText)
      .Method("OnHelpFriendClick", &UIStarLackOfTipsPanel::OnHelpFriendClick)
      .Method("OnCardBuyLevelClick", &UIStarLackOfTipsPanel::OnCardBuyLevelClick);
  // cachaItem and parent recur in RewardPanel below, where they are the row template and the
  // transform that receives its copies.
  r.Add<UIFriendHelpPanel, WWindow>("Client.UIFriendHelpPanel")
      .Field("friendCountText", &UIFriendHelpPanel::friendCountText)
      .Field("cachaItem", &UIFriendHelpPanel::cachaItem)
      .Field("parent", &UIFriendHelpPanel::parent)
      .Method("OnUnLevelClick", &UIFriendHelpPanel::OnUnLevelClick)
      .Method("OnInviteFriendClick", &UIFriendHelpPanel::OnInviteFriendClick);
  r.Add<FriendHelpItem, WObject>("Client.FriendHelpItem")
      .Field("nameText", &FriendHelpItem::nameText)
      .Field("desText", &FriendHelpItem::desText)
      .Field("rawImage", &FriendHelpItem::rawImage)
      .Field("toggle", &FriendHelpItem::toggle)
      .Method("OnGetInviteClick", &FriendHelpItem::OnGetInviteClick);
  // OnCloseClick just calls ToBack, so closing by name takes the same path as any other way back
  // out of the window.
  r.Add<RuleTipsPanel, WWindow>("Client.RuleTipsPanel")
      .Field("text", &RuleTipsPanel::text)
      .Method("OnCloseClick", &RuleTipsPanel::OnCloseClick);
  // It has the same two names as RuleTipsPanel, each bound to this class's own member. The two
  // classes share no base beyond WWindow, so neither chain can stand in for the other.
  r.Add<StarTipsPanel, WWindow>("Client.StarTipsPanel")
      .Field("text", &StarTipsPanel::text)
      .Method("OnCloseClick", &StarTipsPanel::OnCloseClick);
  // cachaItem is the template that AddItem copies under parent, once per prize, so both have to be
  // set for rows to appear. OnMaskClick is the named way to dismiss the popup; it goes through
  // ToBack, which also lets the prompt queue move on and runs the continuation.
  r.Add<RewardPanel, WWindow>("Client.RewardPanel")
      .Field("m_textTitle", &RewardPanel::m_textTitle)
      .Field("cachaItem", &RewardPanel::cachaItem)
      .Field("parent", &RewardPanel::parent)
      .Field("abilityParent", &RewardPanel::abilityParent)
      .Field("mask", &RewardPanel::mask)
      .Field("abilityName", &RewardPanel::abilityName)
      .Field("abilityIcon", &RewardPanel::abilityIcon)
      .Method("OnMaskClick", &RewardPanel::OnMaskClick);
  // The row that RewardPanel binds to a prize. It has no method entry, as the row offers nothing
  // to call by name.
  r.Add<UserPrizeItem, WObject>("Client.UserPrizeItem")
      .Field("images", &UserPrizeItem::images)
      .Field("count", &UserPrizeItem::count);
}

// Covers the window about lives and the task rows shown in it.
void RegisterLifeTypes(engine::TypeRegistry& r) {
  // There are fields only. The clicks on a task are registered with the row class below, which is
  // handed this window through SetItemData.
  r.Add<LifeInfoPanel, WWindow>("Client.LifeInfoPanel")
      .Field("m_timeText", &LifeInfoPanel::m_timeText)
      .Field("taskDesText", &LifeInfoPanel::taskDesText)
      .Field("DesText", &LifeInfoPanel::DesText)
      .Field("getBtn", &LifeInfoPanel::getBtn)
      .Field("shareVeBtn", &LifeInfoPanel::shareVeBtn)
      .Field("lifeCountText", &LifeInfoPanel::lifeCountText)
      .Field("nouseText", &LifeInfoPanel::nouseText)
      .Field("exchangeListView", &LifeInfoPanel::exchangeListView)
      .Field("taskListView", &LifeInfoPanel::taskListView);
  // The buttons, hearts and the two state labels are the parts that UpdateUI switches on and off
  // by task type, so a new button needs an entry here as well as a line there. REQGetShare is not
  // listed and can be called from code only. "m_BtnShre" and "m_haveedText" keep the spelling of
  // the members.
  r.Add<TaskListItem, WObject>("Client.TaskListItem")
      .Field("m_taskName", &TaskListItem::m_taskName)
      .Field("m_progress", &TaskListItem::m_progress)
      .Field("m_rewardHeart", &TaskListItem::m_rewardHeart)
      .Field("m_haveedText", &TaskListItem::m_haveedText)
      .Field("m_noText", &TaskListItem::m_noText)
      .Field("m_taskDes", &TaskListItem::m_taskDes)
      .Field("m_isProgress", &TaskListItem::m_isProgress)
      .Field("m_Btn0", &TaskListItem::m_Btn0)
      .Field("m_Btn1", &TaskListItem::m_Btn1)
      .Field("m_Btn2", &TaskListItem::m_Btn2)
      .Field("m_Btn3", &TaskListItem::m_Btn3)
      .Field("m_Btn4", &TaskListItem::m_Btn4)
      .Field("m_Btn5", &TaskListItem::m_Btn5)
      .Field("m_BtnShre", &TaskListItem::m_BtnShre)
      .Field("m_BtnEvaluation", &TaskListItem::m_BtnEvaluation)
      .Field("m_BtnGetEvaluationReward", &TaskListItem::m_BtnGetEvaluationReward)
      .Field("m_oneHeart", &TaskListItem::m_oneHeart)
      .Field("m_moreHeart", &TaskListItem::m_moreHeart)
      .Method("OnBuyClick", &TaskListItem::OnBuyClick)
      .Method("OnBindClick", &TaskListItem::OnBindClick)
      .Method("OnShareClick", &TaskListItem::OnShareClick)
      .Method("OnGetClick", &TaskListItem::OnGetClick)
      .Method("OnEvaluationClick", &TaskListItem::OnEvaluationClick)
      .Method("OnGetEvaluationRewardClick", &TaskListItem::OnGetEvaluationRewardClick)
      .Method("OnExchangeClick", &TaskListItem::OnExchangeClick)
      .Method("OnBindingGetClick", &TaskListItem::OnBindingGetClick);
}
}  // namespace

// A second call installs a new road and runs the stage's install again, but adds no types, because
// the guard sits in RegisterTypesOnly alone.
void RegisterTypes() {
  InstallRoadAndStage();
  RegisterTypesOnly();
}

void InstallRoadAndStage() {
  // Ownership of the road goes over with the unique_ptr; nothing here keeps a pointer to it.
  CommonNetRequest::Singleton().Install(std::make_unique<AdventureWindowsRoad>());
  InstallLevelStage();
}

// The group helpers and the chains below share one registry reference. New types should be added
// after the guard, either here or in one of the helpers.
void RegisterTypesOnly() {
  // The function's own address is the key that marks this group as registered. Without the early
  // return a repeated call would add each type again.
  if (!engine::TypeGroups::FirstRegistration(&RegisterTypesOnly)) return;
  auto& r = engine::TypeRegistry::Get();
  // The name comes from the class's own constant, so the registry and code that uses kTypeName
  // cannot drift apart. RotationModel has several bases, and SceneBehaviour is the one named to
  // the registry. Camera is public but left out, since the model camera hands it over through
  // SetModelCamera.
  r.Add<RotationModel, engine::SceneBehaviour>(RotationModel::kTypeName).Field("Interval", &RotationModel::Interval);
  r.Add<UIStoryAnimWindow, WWindow>("Client.UIStoryAnimWindow")
      .Field("skipBtn", &UIStoryAnimWindow::skipBtn)
      .Method("FinishAni", &UIStoryAnimWindow::FinishAni);
  r.Add<UIMapTipWindow, WWindow>("Client.UIMapTipWindow")
      .Field("playerImage", &UIMapTipWindow::playerImage)
      .Field("textView", &UIMapTipWindow::textView);
  // Registered with a name and a base alone: the type can be looked up, but it has no field or
  // method to bind.
  r.Add<GuideRouteRect, engine::SceneBehaviour>(GuideRouteRect::kTypeName);
  // The names mix styles, such as finger_rotate beside circlePos, because they follow the members
  // letter for letter. The three methods are the named ways to drive the guide from outside.
  r.Add<UIGuideWindow, WWindow>("Client.UIGuideWindow")
      .Field("bg", &UIGuideWindow::bg)
      .Field("targetParent", &UIGuideWindow::targetParent)
      .Field("arrow", &UIGuideWindow::arrow)
      .Field("finger", &UIGuideWindow::finger)
      .Field("finger_rotate", &UIGuideWindow::finger_rotate)
      .Field("selectFrame", &UIGuideWindow::selectFrame)
      .Field("dialog", &UIGuideWindow::dialog)
      .Field("tmpDrag", &UIGuideWindow::tmpDrag)
      .Field("trash", &UIGuideWindow::trash)
      .Field("circle", &UIGuideWindow::circle)
      .Field("circlePos", &UIGuideWindow::circlePos)
      .Field("circle_ring", &UIGuideWindow::circle_ring)
      .Field("circle_line", &UIGuideWindow::circle_line)
      .Field("debugText", &UIGuideWindow::debugText)
      .Field("blinkText", &UIGuideWindow::blinkText)
      .Field("turnEff", &UIGuideWindow::turnEff)
      .Field("faceEff", &UIGuideWindow::faceEff)
      .Field("explainArrow", &UIGuideWindow::explainArrow)
      .Method("Callback_Skip", &UIGuideWindow::Callback_Skip)
      .Method("OnShowNext", &UIGuideWindow::OnShowNext)
      .Method("OnDialog", &UIGuideWindow::OnDialog);
  // These run only after the guard has let the call through, so each helper can add its types
  // without checking for an earlier run.
  RegisterMapTypes(r);
  RegisterHubTypes(r);
  RegisterPanelTypes(r);
  RegisterLifeTypes(r);
}

}  // namespace Client::Adventure
