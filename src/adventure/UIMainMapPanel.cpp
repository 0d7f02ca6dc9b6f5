/*
 * Draws the chapter map from the stored section data and turns taps on it into level requests or
 * hints. Show first paints what is in memory through Refresh and, if that data is marked dirty,
 * requests it again and repaints when the answer arrives. Refresh sets clouds, locks, star labels
 * and click handlers, then calls UpdatePlayHead to place the bobbing marker. Array positions start
 * at 0 and section numbers at 1, so the handlers convert between the two. Tween and request
 * callbacks hold a reference to the panel and check it before use.
 */
#include "adventure/UIMainMapPanel.h"

#include <algorithm>
#include <string>

#include "adventure/AdventureRequests.h"
#include "config/AudioType.h"
#include "config/Global.h"
#include "config/TextType.h"
#include "config/ToolsFunctions.h"
#include "config/data/DataManager.h"
#include "config/data/DataRecord.h"
#include "config/data/GameData.h"
#include "config/data/GameSetting.h"
#include "core/utils/StringUtils.h"
#include "engine/anim/Tweens.h"
#include "resource/AudioManager.h"
#include "ui/Toast.h"
#include "ui/UIManager.h"
#include "ui/UITools.h"

namespace Client {

namespace {
// Shared by Init and OnDestroyed, so each key subscribed is also released.
const char* kCountKeys[] = {"update_learningCard", "update_lifeCount", "update_lifeCountDown"};

// Returns null for an index outside the list as well as for an empty entry, so a template with
// fewer clouds, locks or buttons than there are sections needs only a null check.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[i].get() : nullptr;
}
void ShowObject(engine::SceneObject* go, bool active) {
  if (go) go->SetActive(active);
}
}  // namespace

void UIMainMapPanel::Init() {
  WWindow::Init();
  if (engine::Transform* rank = FindControl("RBottGroup/HGroup/RankBtn"))
    mRanBtn = engine::Ref<UIButtonExtension>(rank->sceneObject().GetComponent<UIButtonExtension>());
  UITools::AddListenerAndVoice(mRanBtn.get(), [this] { OnRankClick(); });
  // One subscription item per payload type: the handler is added once for all three keys.
  SubscriberItem<int>* item = nullptr;
  for (const char* key : kCountKeys) item = Subcribe<int>(key);
  if (item) item->OnMessagesReceived.Add(MessageHandler<int>(this, &UIMainMapPanel::OnCountMessage));
  // Records where each marker rests before any bobbing has moved it; UpdatePlayHead starts from
  // these positions. An empty entry still adds a zero vector, which keeps both lists aligned by
  // index.
  localPosPlayList.clear();
  for (const auto& head : player)
    localPosPlayList.push_back(head ? head->transform().localPosition() : engine::Vec3{0, 0, 0});
}

void UIMainMapPanel::OnDestroyed() {
  for (const char* key : kCountKeys) Unsubscribe<int>(key);
  // The bob loops without end, so it has to be stopped explicitly before its target goes away.
  m_CurTweener.Kill();
  WWindow::OnDestroyed();
}

int UIMainMapPanel::StoredCountDown() {
  const auto life = GameData::lifeData().MylifeResData();
  return life ? life->lifeCountDown : -1;
}

void UIMainMapPanel::SetCountDownBox(bool shown) {
  if (!lifeCountDown) return;
  if (engine::Transform* box = lifeCountDown->transform().parent()) box->sceneObject().SetActive(shown);
}

void UIMainMapPanel::OnCountMessage(const std::string& key, const int& count) {
  if (key == "update_lifeCount") {
    if (lifeCount) lifeCount->set_text(std::to_string(count));
  } else if (key == "update_lifeCountDown") {
    // The countdown is read from the stored life record and not from the message's own value. The
    // box is hidden without a record, and also while the life panel is open.
    if (!lifeCountDown) return;
    const int seconds = StoredCountDown();
    SetCountDownBox(seconds >= 0 && !UIManager::Singleton().GetWindowActive(kLifeInfoPanel));
    lifeCountDown->set_text(ToolsFunctions::SecondToHour(static_cast<float>(seconds), true));
  }
}

void UIMainMapPanel::Show() {
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_ADVENTURE_LOAD);
  // The map music starts only at the value 2; at other values whatever is playing continues.
  if (DataManager::Singleton().gameSetting()->FirstEnterGame == 2) {
    if (AudioManager* audio = AudioManager::Singleton()) {
      audio->StopAllBgm(false);
      audio->Play(AUDIO_TYPE::GAME_SCENES_INDEX_BG, nullptr);
    }
  }
  if (UITitleBar) UITitleBar->Show(TitleBarParam(46, UIBACKTYPE::MAINMAP));
  WWindow::Show();
  UIManager::HideWindow(kLoadingWindow);
  // No tip has index -1, so this hides them all.
  ShowHideUnlockTips(-1, 0);
  AdventureRequests::Current().REQLifeTaskInfo(true);
  Refresh(GameData::mapData().myScenesRspData());
  SetCountDownBox(StoredCountDown() > 0);
  // The stored data has already been drawn above, so the map is not empty while the request runs;
  // the answer only repaints it.
  if (GameData::mapData().dirtySceneData()) {
    engine::Ref<UIMainMapPanel> self(this);
    AdventureRequests::Current().RequestToMainMap(
        [self] {
          if (self) self->Refresh(GameData::mapData().myScenesRspData());
        },
        false);
  }
}

void UIMainMapPanel::Refresh(const std::shared_ptr<MyScenesRsp>& data) {
  if (!data || !data->data) return;
  const RecordList<MySceneData>& sections = *data->data;
  int total = 0;
  // Bounded by the shorter of the two lists. With 6 sections and 5 star labels, 5 sections are
  // drawn and the total counts the stars of those 5.
  const int count = std::min(static_cast<int>(sections.size()), static_cast<int>(starCount.size()));
  for (int i = 0; i < count; ++i) {
    const std::shared_ptr<MySceneData>& section = sections[i];
    if (!section) continue;
    const bool locked = section->IsLock;
    // The first section has no cloud or lock, so section position 1 uses entry 0 of both lists.
    if (i > 0) {
      ShowObject(At(yunImage, i - 1), locked);
      ShowObject(At(levelLock, i - 1), locked);
    }
    if (UIButtonExtension* open = At(levelUnLock, i)) {
      open->sceneObject().SetActive(!locked);
      UITools::AddListenerAndVoice(open, [this, i] { OnMapClick(i); });
    }
    // The same button serves both states: a locked section leads to the hint and the cloud's
    // wobble, an open one to its level list.
    if (UIButtonExtension* button = At(levelBtn, i)) {
      if (locked) {
        UITools::AddListenerAndVoice(button, [this, i] { OnLockCloudClick(i); });
      } else {
        UITools::AddListenerAndVoice(button, [this, i] { OnMapClick(i); });
      }
    }
    const int mapCount = section->ScenesInfo ? section->ScenesInfo->Mapcount : 0;
    // Each map is worth up to 3 stars: a section with 10 maps and 17 stars won passes 17 and 30.
    // Without scene info the maximum is 0.
    if (engine::Text* stars = At(starCount, i)) stars->set_text(StringUtils::GetDivideText(section->Stars, mapCount * 3));
    total += section->Stars;
  }
  if (tottleCount) tottleCount->set_text(std::to_string(total));
  UpdatePlayHead();
}

void UIMainMapPanel::UpdatePlayHead() {
  m_setting = DataManager::Singleton().GetData<PlayerSetting>();
  if (!m_setting || !m_setting->playerData) return;
  PlayerData& record = *m_setting->playerData;
  // A negative value means no selection yet and is replaced by 1 in the shared player record
  // itself, not just for this drawing.
  if (record.selectedSection < 0) record.selectedSection = 1;
  for (int i = 0; i < static_cast<int>(player.size()); ++i) {
    engine::Image* head = player[i].get();
    if (!head) continue;
    // selectedSection counts from 1, so section 2 lights the marker at position 1. A value of 0
    // matches no marker and leaves them all hidden.
    if (i == record.selectedSection - 1) {
      head->sceneObject().SetActive(true);
      // Refresh can run while the marker is in mid-bob. The old tween is stopped and the marker
      // put back at its recorded place first; starting from the current position would let it
      // creep upwards with each refresh.
      m_CurTweener.Kill();
      engine::Transform& tr = head->transform();
      const engine::Vec3 home = i < static_cast<int>(localPosPlayList.size()) ? localPosPlayList[i] : tr.localPosition();
      tr.set_localPosition(home);
      // Rises 13 units in half a second and returns in the next; -1 repeats this until the tween
      // is killed.
      m_CurTweener = engine::Tweens::LocalMove(tr, home + engine::Vec3{0, 13, 0}, 0.5f)
                         .SetLoops(-1, engine::LoopType::Yoyo);
    } else {
      head->sceneObject().SetActive(false);
    }
  }
  // The fourth section's marker is never shown.
  if (engine::Image* fourth = At(player, 3)) fourth->sceneObject().SetActive(false);
}

void UIMainMapPanel::OnMapClick(int index) {
  // Guests may open only the first section; other taps end with a message before anything is
  // recorded or requested.
  if (Global::IsTourist() && index != 0) {
    Toast::ShowWith(TEXT_TYPE::TEXT_INFO_TOURIST);
    return;
  }
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_ADVENTURE_CHAPTER_CLICK, index + 1);
  engine::Ref<UIMainMapPanel> self(this);
  AdventureRequests::Current().RequestToLevel(
      index + 1,
      [self] {
        // Runs once the level request has answered, so the map stays visible until then. The
        // second request is sent even if the panel has gone; only hiding needs the panel.
        AdventureRequests::Current().REQOpenApp();
        if (self) self->Hide();
      },
      true);
}

void UIMainMapPanel::OnLockCloudClick(int index) {
  // Position 0 has no cloud, and taps are ignored while a cloud is moving; a second tween would
  // otherwise start from a shifted position and leave the cloud displaced.
  if (index < 1 || m_IsCloudMoveIng) return;
  const std::shared_ptr<MySceneData> section = GameData::mapData().GetSceneData(index + 1);
  const int mapCount = section && section->ScenesInfo ? section->ScenesInfo->Mapcount : 0;
  // A missing section record also gives 0 here, so this return is what makes it valid to
  // dereference section in the version check below.
  if (mapCount == 0) {
    Toast::Show(kBuildingToast);
    return;
  }
  if (Global::Version() < section->Version) {
    Toast::Show(kUpdateToast);
    return;
  }
  Toast::ShowWith(TEXT_TYPE::TEXT_INFO_CHAP_LOCK_TIPS);
  engine::SceneObject* cloud = At(yunImage, index - 1);
  if (!cloud) return;
  m_IsCloudMoveIng = true;
  engine::Transform& tr = cloud->transform();
  engine::Ref<UIMainMapPanel> self(this);
  // Six passes of 0.3 s take 1.8 s. The number must stay even: each pair goes up 15 units and
  // comes back, so the cloud ends where it began.
  engine::Tweens::LocalMove(tr, tr.localPosition() + engine::Vec3{0, 15, 0}, 0.3f)
      .SetLoops(6, engine::LoopType::Yoyo)
      .OnComplete([self] {
        if (self) self->m_IsCloudMoveIng = false;
      })
      .OnKill([self] {
        if (self) self->m_IsCloudMoveIng = false;
      });
}

void UIMainMapPanel::OnTipsLockClick(int index) {
  // Despite its name, cantouch is true while taps are blocked. The 1.5 s timer that releases it
  // starts before the section lookup, so an early return below cannot leave the tips blocked.
  if (index < 0 || cantouch) return;
  cantouch = true;
  engine::Ref<UIMainMapPanel> self(this);
  engine::Tweens::DelayedCall(1.5f, [self] {
    if (self) self->ChangeTouch();
  });
  const std::shared_ptr<MySceneData> section = GameData::mapData().GetSceneData(index);
  if (!section) return;
  const int mapCount = section->ScenesInfo ? section->ScenesInfo->Mapcount : 0;
  if (mapCount == 0) {
    Toast::Show(kBuildingToast);
  } else if (section->Version > Global::Version()) {
    Toast::Show(kUpdateToast);
  } else {
    Toast::ShowWith(TEXT_TYPE::TEXT_INFO_CHAP_LOCK_TIPS);
  }
}

// Shows the tip at index with the stars needed and hides the others, so at most one tip is
// visible. A negative index hides them all.
void UIMainMapPanel::ShowHideUnlockTips(int index, int needStarCount) {
  for (int i = 0; i < static_cast<int>(UnLockTips.size()); ++i) {
    engine::Text* tip = UnLockTips[i].get();
    if (!tip) continue;
    engine::Transform* box = tip->transform().parent();
    const bool shown = i == index;
    if (box) box->sceneObject().SetActive(shown);
    if (shown) tip->set_text(std::to_string(needStarCount));
  }
}

void UIMainMapPanel::ShowUnlockTips() {
  GameMapData& map = GameData::mapData();
  for (int section = 1; section <= map.sectionCount(); ++section) {
    // Picks sections that are open, have all levels unlocked and still lack the stars for the next
    // one. Each match hides the tip before it, so the last match stays: if sections 1 and 2 both
    // qualify, only the tip at position 1 remains.
    if (!map.GetMapIsLock(section) && map.AllLevelUnLock(section) && !map.CanUnlockNextSection(section))
      ShowHideUnlockTips(section - 1, map.GetSectionNeedStars(section));
  }
}

void UIMainMapPanel::OnRankClick() {
  UIManager::ShowWindow(kRankPanel);
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_RANKING_CLICK);
}

void UIMainMapPanel::OnRuleClick() { UIManager::ShowWindow("Kelmarks/UI/Main/RuleTipsPanel"); }

void UIMainMapPanel::OnStarsClick() {
  if (Global::IsTourist()) {
    Toast::ShowWith(TEXT_TYPE::TEXT_INFO_TOURIST);
    return;
  }
  // The panel opens only when the rate has arrived, and receives it as text.
  AdventureRequests::Current().BeatAllRate(
      [](int rate) { UIManager::ShowWindow("Kelmarks/UI/Main/StarTipsPanel", std::to_string(rate)); });
}

void UIMainMapPanel::OnLifeClick() {
  if (Global::IsTourist()) {
    Toast::ShowWith(TEXT_TYPE::TEXT_INFO_TOURIST);
    return;
  }
  AdventureRequests::Current().REQLifeTaskInfo(false);
}

// Leaves the marker wherever the bob stopped; the next UpdatePlayHead returns it to its recorded
// place. The handle is then replaced by an empty one, so nothing here refers to the finished
// tween.
void UIMainMapPanel::OnHide() {
  WWindow::OnHide();
  m_CurTweener.Kill();
  m_CurTweener = engine::TweenHandle();
}

// Going back from the map brings up the home hub after the base class has done its own part.
void UIMainMapPanel::ToBack() {
  WWindow::ToBack();
  UIManager::ShowWindow(kHudWindow);
}

}  // namespace Client
