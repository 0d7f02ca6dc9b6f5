/*
 * Draws a level button in one of four states and gives it the matching tap handler. ShowBtn stores
 * the level's data first, since the look, the animations and the taps read it later. A newly
 * opened level waits 0.8 seconds, plays its unlock animation through PlayOnce, then takes the open
 * look and after 0.2 seconds acts as if tapped. The lock object comes from the caller, and the
 * pause between locked-level tips is shared by all buttons through LevelPanel::canTouch.
 */
#include "adventure/LevelBtn.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "adventure/LevelPanel.h"
#include "config/AudioType.h"
#include "config/TextType.h"
#include "config/data/DataManager.h"
#include "config/data/DataRecord.h"
#include "config/data/GameData.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/Tweens.h"
#include "resource/AudioManager.h"
#include "resource/RTexture.h"
#include "ui/Toast.h"
#include "ui/UIButtonExtension.h"
#include "ui/UIManager.h"
#include "ui/UITools.h"

namespace Client {

namespace {
int SelectedSection() {
  const auto record = DataManager::Singleton().playerData();
  return record ? record->selectedSection : -1;
}

engine::SkeletonComponent* SkeletonOf(engine::SceneObject* go) {
  // The true argument includes inactive children, so a skeleton is found even while its object is
  // switched off.
  return go ? go->GetComponentInChildren<engine::SkeletonComponent>(true) : nullptr;
}

// Plays the animation once on the object's skeleton; `onEnd` replaces the end
// handler of whatever played on it before.
void PlayOnce(engine::SceneObject* go, const char* animation, std::function<void()> onEnd) {
  engine::SkeletonComponent* skeleton = SkeletonOf(go);
  engine::AnimationState* state = skeleton ? &skeleton->animationState() : nullptr;
  if (state) {
    state->ClearTracks();
    // Old end handlers go before the new animation starts; left in place, they would run again
    // when this one completes.
    state->Complete.clear();
    if (state->SetAnimation(0, animation, false)) {
      state->Complete.push_back([onEnd = std::move(onEnd)](engine::TrackEntry&) {
        if (onEnd) onEnd();
      });
      return;
    }
  }
  // Nothing to play: the animation counts as ended.
  if (onEnd) onEnd();
}
}  // namespace

void LevelBtn::ShowBtn(int index, const std::shared_ptr<MapListData>& data, bool unLock, bool needUnlock,
                       ShowAnim OnShowAnim, engine::SceneObject* unLockGo) {
  if (!m_bStart_) Init();
  isShow = false;
  m_level = index;
  m_levelData = data;
  m_starCount = data ? data->Star : 0;
  m_mapNo = data ? data->Mapno : 0;
  m_unLockGo = engine::Ref<engine::SceneObject>(unLockGo);
  m_OnShowAnim = std::move(OnShowAnim);

  if (mapNumber) {
    char digits[16];
    // Pads to two digits: 7 becomes 07, while 12 stays as it is.
    std::snprintf(digits, sizeof digits, "%02d", index);
    mapNumber->set_text(digits);
    mapNumber->set_color(engine::Color(134 / 255.0f, 75 / 255.0f, 31 / 255.0f, 1));
  }
  if (star) {
    // Three stars fill the image completely, so two give about 0.67.
    star->set_fillAmount(static_cast<float>(m_starCount) / 3.0f);
    PlaceStar();
  }

  if (unLock && needUnlock) {
    // The unlock is recorded at the map number less one, so map number 5 is stored at 4. This
    // happens before the animation and does not depend on it finishing.
    GameData::mapData().SetUnLock(SelectedSection(), m_mapNo - 1, 1);
    if (unLockGo) unLockGo->SetActive(true);
    // The normal picture stays hidden until the animation's end handler in PlayAnim brings it
    // back.
    if (bgImg) bgImg->sceneObject().SetActive(false);
    engine::Ref<LevelBtn> self(this);
    Invoke(0.8, [self] {
      if (self) self->PlayAnim();
    });
    ReplaceClick(&LevelBtn::OnBtnClick);
  } else if (unLock) {
    SetOpenLook("UI_map_unlock");
    // The callback takes a position counted from 0: button 5 reports 4, and the lower limit keeps
    // an index of 0 from becoming -1.
    CallShowAnim(std::max(0, index - 1));
    ReplaceClick(&LevelBtn::OnBtnClick);
  } else if (m_starCount <= 0) {
    // Reached only when the level is not unlocked and has no stars; a level with stars counts as
    // passed even without the unlock flag.
    SetOpenLook("UI_map_lock");
    ReplaceClick(&LevelBtn::OnBtnTipsClick);
  } else {
    SetLook("UI_map_foot", {0, 0, 0});
    // A passed level reports its position only once the whole section is unlocked; until then the
    // report comes from the branches for open levels.
    if (GameData::mapData().AllLevelUnLock(SelectedSection())) CallShowAnim(std::max(0, index - 1));
    ReplaceClick(&LevelBtn::OnBtnClick);
  }
}

void LevelBtn::SetLook(const char* sprite, engine::Vec3 localPosition) {
  if (!bgImg) return;
  bgImg->set_sprite(RTexture::LoadSprite("", sprite));
  bgImg->transform().set_localPosition(localPosition);
  // Has to follow set_sprite, because the size is taken from the sprite now in place.
  bgImg->SetNativeSize();
}

void LevelBtn::SetOpenLook(const char* plain) {
  if (m_levelData && m_levelData->Openstars != 0) {
    SetLook("UI_map_Special", {-1, 0, 0});
  } else {
    SetLook(plain, {0, 0, 0});
  }
}

void LevelBtn::PlaceStar() {
  if (!star) return;
  // The star goes to the outer side: above the button when the button's own y is positive, below
  // it when y is zero or negative.
  const float y = cachedTransform()->localPosition().y > 0 ? 70.3f : -70.3f;
  star->transform().set_localPosition({0, y, 0});
}

void LevelBtn::ReplaceClick(void (LevelBtn::*handler)()) {
  UITools::AddListenerAndVoice(GetComponent<UIButtonExtension>(), [this, handler] { (this->*handler)(); });
}

void LevelBtn::CallShowAnim(int index) const {
  if (m_OnShowAnim) m_OnShowAnim(index);
}

void LevelBtn::PlayAnim() {
  if (AudioManager* audio = AudioManager::Singleton()) audio->Play(AUDIO_TYPE::UNLOCK, nullptr);
  engine::Ref<LevelBtn> self(this);
  // If there is no skeleton or the animation cannot be set, PlayOnce runs this handler at once, so
  // the button still takes its open look and the level still opens.
  PlayOnce(m_unLockGo.get(), "kaisuo", [self] {
    if (!self) return;
    if (self->m_unLockGo) self->m_unLockGo->SetActive(false);
    if (self->bgImg) self->bgImg->sceneObject().SetActive(true);
    self->SetOpenLook("UI_map_unlock");
    self->CallShowAnim(std::max(0, self->m_level - 1));
    self->Invoke(0.2, [self] {
      if (self) self->OnBtnClick();
    });
  });
}

void LevelBtn::OnBtnClick() {
  // Without level data m_mapNo is 0, so this check rejects every tap. With data, a position
  // greater than the map number is rejected too.
  if (m_level < 1 || m_level > m_mapNo) return;
  const int section = SelectedSection();
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_ADVENTURE_LEVEL_CLICK,
                          std::to_string(section) + "_" + std::to_string(m_level));
  GameMapData& map = GameData::mapData();
  if (map.IsNeedHelpUnLockLevel(section, m_level)) {
    UIManager::ShowWindow(kStarLackPanel, map.GetLevelData(section, m_level));
    // Leaves before selectedLevel is written, so a level that still needs stars does not become
    // the selected one.
    return;
  }
  if (auto record = DataManager::Singleton().playerData()) record->selectedLevel = m_level;
  UIManager::ShowWindow(kStartPanel);
}

// Ends the pause that OnBtnTipsClick starts.
void LevelBtn::CanTouch() { LevelPanel::canTouch = false; }

void LevelBtn::OnBtnTipsClick() {
  // Here true means that a tip was shown within the last 1.5 seconds, and further taps on locked
  // levels are ignored until CanTouch resets it.
  if (LevelPanel::canTouch) return;
  LevelPanel::canTouch = true;
  engine::Tweens::DelayedCall(1.5f, [] { CanTouch(); });
  Toast::ShowWith(TEXT_TYPE::TEXT_INFO_LOCK_TIPS);
  // A level with a star condition gets the message but no shaking lock, so its special picture
  // stays visible.
  if (m_levelData && m_levelData->Openstars != 0) return;
  engine::SceneObject* unlock = m_unLockGo.get();
  if (!unlock) return;
  if (bgImg) bgImg->sceneObject().SetActive(false);
  // The lock object belongs to the caller and may be elsewhere, so it is moved onto this button
  // before it is shown.
  unlock->transform().set_position(CenterPosition());
  unlock->SetActive(true);
  engine::Ref<LevelBtn> self(this);
  PlayOnce(unlock, "huangdong", [self] {
    if (!self) return;
    if (self->m_unLockGo) self->m_unLockGo->SetActive(false);
    if (self->bgImg) self->bgImg->sceneObject().SetActive(true);
  });
}

void LevelBtn::ExplodeNow() {
  const std::string& name = cachedSceneObject()->name();
  const size_t open = name.find('(');
  // The search for the closing bracket starts at the opening one, so an earlier stray bracket is
  // ignored. The name "Level (12)" has them at 6 and 9, which gives the text 12.
  const size_t close = name.find(')', open == std::string::npos ? 0 : open);
  if (mapNumber && open != std::string::npos && close != std::string::npos)
    mapNumber->set_text(name.substr(open + 1, close - open - 1));
  PlaceStar();
}

}  // namespace Client
