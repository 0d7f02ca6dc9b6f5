/*
 * Fills the profile window from two sources: the parameter it was opened with and the profile
 * answer stored in GameData. Show keeps the parameter and sends the request; its callback runs
 * InitAchievementDes, which fills the player fields and then the achievement lines that Init
 * collected. Between showings, messages subscribed in Init refresh name, gender and picture until
 * OnDestroyed removes them. Two toggles switch between the ability panel and the data panel.
 */
#include "account/UIPlayerInfoPanel.h"

#include <cmath>

#include "config/TextConfig.h"
#include "config/ToolsFunctions.h"
#include "config/data/DataManager.h"
#include "config/data/DataRecord.h"
#include "config/data/GameData.h"
#include "core/utils/TextForm.h"
#include "engine/assets/AssetKinds.h"
#include "engine/scene/Transform.h"
#include "net/messages/CommonNetRequest.h"
#include "net/messages/AccountMessages.h"
#include "ui/UIManager.h"
#include "ui/UITools.h"

namespace Client {

namespace {

void SetShown(const engine::Ref<engine::SceneObject>& obj, bool shown) {
  if (obj) obj->SetActive(shown);
}

std::shared_ptr<UserProfile2Rsp> StoredProfile() { return GameData::playerInfoData().userProfileRsp(); }

}  // namespace

// ---- achievement line ----

void AchievementDesItem::Init() {
  WObject::Init();
  engine::Transform* t = cachedTransform()->Find("TextDes");
  // A text that is already set is kept; the child is only the fallback.
  if (t && !abilityText) abilityText = engine::Ref<engine::Text>(t->sceneObject().GetComponent<engine::Text>());
}

void AchievementDesItem::SetAbulityText(const std::string& ability, int index) {
  // Should the start flag not be set yet, the lookup runs first, as the figure is dropped while
  // abilityText is empty.
  if (!m_bStart_) Init();
  if (abilityText) abilityText->set_text(ability);
  // Labels are consecutive text ids: index 0 takes text 1201, index 9 takes 1210.
  if (abilityDesText) abilityDesText->set_text(TextConfig::GetString(1201 + index));
}

// ---- profile window ----

float UIPlayerInfoPanel::AbilityFill(int abilityValue, int nextAbilityValue) {
  // Leaves before the division, so the minimum fill applies to positive values only. For example
  // 30 of 400 is 0.075 and is raised to 0.165, while 200 of 400 stays 0.5.
  if (abilityValue <= 0) return 0.0f;
  const float fill = static_cast<float>(abilityValue) / static_cast<float>(nextAbilityValue);
  return std::max(fill, kMinAbilityFill);
}

void UIPlayerInfoPanel::Init() {
  WWindow::Init();
  // Emptied first so that a repeated Init does not list the lines twice. Children without the
  // component are skipped, and the position in this list later picks both the figure and its
  // label.
  dataDes.clear();
  if (dataGroup)
    for (int i = 0; i < dataGroup->transform().childCount(); ++i)
      if (auto* item = dataGroup->transform().GetChild(i)->sceneObject().GetComponent<AchievementDesItem>())
        dataDes.emplace_back(item);
  Subcribe<int>("update_userName", MessageHandler<int>(this, &UIPlayerInfoPanel::OnIntMessage));
  Subcribe<int>("update_lifeCount", MessageHandler<int>(this, &UIPlayerInfoPanel::OnIntMessage));
  Subcribe<std::string>("update_userIcon", MessageHandler<std::string>(this, &UIPlayerInfoPanel::OnIconMessage));
  engine::Ref<UIPlayerInfoPanel> self(this);
  if (toggle1) toggle1->onValueChanged().AddListener([self](bool on) {
      if (self) self->OnChangedTog1(on);
    });
  if (toggle2) toggle2->onValueChanged().AddListener([self](bool on) {
      if (self) self->OnChangedTog2(on);
    });
}

void UIPlayerInfoPanel::OnDestroyed() {
  Unsubscribe<int>("update_userName");
  Unsubscribe<int>("update_lifeCount");
  Unsubscribe<std::string>("update_userIcon");
  WWindow::OnDestroyed();
}

void UIPlayerInfoPanel::ShowGender(int sex) {
  // The gender counts from 1 and the images from 0: a gender of 2 shows sixImages[1] and hides the
  // others, and 0 hides them all.
  for (size_t i = 0; i < sixImages.size(); ++i)
    if (sixImages[i]) sixImages[i]->sceneObject().SetActive(sex == static_cast<int>(i) + 1);
}

void UIPlayerInfoPanel::OnIntMessage(const std::string& key, const int& value) {
  // Init subscribes this handler to "update_lifeCount" as well; that message is dropped here
  // because ShowGender would read its number as a gender.
  if (key != "update_userName") return;
  auto player = DataManager::Singleton().playerData();
  if (nameText && player) nameText->set_text(player->UserName);
  ShowGender(value);
}

void UIPlayerInfoPanel::OnIconMessage(const std::string&, const std::string&) {
  engine::Ref<UIPlayerInfoPanel> self(this);
  // The reference is passed as a parameter, not captured: a coroutine copies its parameters into
  // its frame, while captures would die with this temporary lambda at the first co_await.
  StartRoutine([](engine::Ref<UIPlayerInfoPanel> panel) -> engine::Routine {
    co_await engine::NextFrame();
    // The address is read from the player record after the wait; the message's own value is not
    // used.
    auto player = DataManager::Singleton().playerData();
    if (panel && player)
      UITools::SetHeadImgByURL(player->HeadPhoto, panel->rawImage.get(), panel.get(), nullptr, "ui_head_icon");
  }(self));
}

void UIPlayerInfoPanel::Show(std::any param) {
  // Must come before the move below. A showing without a PlayerInfoParam keeps the one from the
  // showing before.
  if (auto* p = std::any_cast<PlayerInfoParam>(&param)) mInfoParam = *p;
  REQUserProfile();
  WPanel::Show(std::move(param));
  if (rawImage)
    if (auto* material = dynamic_cast<engine::Material*>(rawImage->material())) material->SetFloat("_RADIUSBUCE", 0.5f);
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_INFO_LOAD);
  // The window opens on the ability tab. OnChangedTog1 does not touch the second tab's marks, so
  // the next two lines set them to unselected.
  if (toggle1) toggle1->set_isOn(true);
  SetShown(toogle2_1, true);
  SetShown(toogle2_2, false);
}

void UIPlayerInfoPanel::REQUserProfile() {
  if (!mInfoParam) return;
  engine::Ref<UIPlayerInfoPanel> self(this);
  CommonNetRequest::Singleton().REQUserProfile(mInfoParam->UserId, [self] {
    if (self) self->InitAchievementDes();
  });
}

void UIPlayerInfoPanel::InitAchievementDes() {
  InitPlayerUI();
  const std::vector<std::string>& figures = GameData::playerInfoData().AchievementDesList;
  // Stops at the shorter list: ten figures with eight lines fill eight.
  for (size_t i = 0; i < figures.size() && i < dataDes.size(); ++i)
    if (dataDes[i]) dataDes[i]->SetAbulityText(figures[i], static_cast<int>(i));
}

void UIPlayerInfoPanel::InitPlayerUI() {
  if (!mInfoParam) return;
  const PlayerInfoParam& param = *mInfoParam;
  auto player = DataManager::Singleton().playerData();
  SetShown(editorBtn, param.IsSelf);
  // The own name comes from the player record, so a name changed after the window was opened is
  // shown; for others the parameter is the source.
  const std::string name = param.IsSelf && player ? player->UserName : param.UserName;
  ToolsFunctions::SetUserName(name, nameText.get(), 6);
  if (rawImage) {
    rawImage->sceneObject().SetActive(false);
    UITools::SetHeadImgByURL(param.HeadPhoto, rawImage.get(), this, nullptr, "ui_head_icon");
  }
  std::shared_ptr<UserProfile2Rsp> p = StoredProfile();
  // The fields above need only the parameter and are filled regardless; everything below needs the
  // stored profile.
  if (!p) return;
  if (abilityImages) {
    abilityImages->set_sprite(UITools::GetAbilityIconSpriteByLevel(p->abilityLevel));
    abilityImages->SetNativeSize();
  }
  ShowGender(p->sex);
  if (abilitySlider) abilitySlider->set_normalizedValue(AbilityFill(p->abilityValue, p->nextAbilityValue));
  if (abilityText) abilityText->set_text(std::to_string(p->abilityValue) + "/" + std::to_string(p->nextAbilityValue));
  if (abilityLevelTex) abilityLevelTex->set_text(p->abilityName);
  if (worksLevelText) worksLevelText->set_text("编程" + std::to_string(p->createAbilityLevel) + "级");
  // The progress is a fraction: 0.5 goes to the slider as it is and is multiplied by 100 for the
  // percentage text.
  if (worksSlider) worksSlider->set_value(static_cast<float>(p->createUpgradeProgress));
  if (worksText) worksText->set_text(ToText(p->createUpgradeProgress * 100) + "%");
}

// Both toggle handlers set both panels. When the selection moves to the second tab, this one
// called with false and OnChangedTog2 called with true give the same result, so their order does
// not matter.
void UIPlayerInfoPanel::OnChangedTog1(bool on) {
  SetShown(toogle1_2, on);
  SetShown(toogle1_1, !on);
  SetShown(abilityPanelGo, on);
  SetShown(dataPanelGo, !on);
}

void UIPlayerInfoPanel::OnChangedTog2(bool on) {
  SetShown(toogle2_2, on);
  SetShown(toogle2_1, !on);
  SetShown(abilityPanelGo, !on);
  SetShown(dataPanelGo, on);
}

void UIPlayerInfoPanel::OnEditorClick() {
  UIManager::ShowWindow(kEditorPath);
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_INFO_EDIT_CLICK);
}

void UIPlayerInfoPanel::OnAbilityClick() {
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_INFO_ABILITY_CLICK);
  // The click is recorded for every profile, but the rank is asked for only on the own one.
  if (mInfoParam && mInfoParam->IsSelf) CommonNetRequest::Singleton().REQMyAlibityRank(true);
}

void UIPlayerInfoPanel::OnTipsClick() { UIManager::ShowWindow(kNoticePath); }

void UIPlayerInfoPanel::ToBack() {
  if (rawImage) rawImage->sceneObject().SetActive(false);
  WWindow::ToBack();
}

}  // namespace Client
