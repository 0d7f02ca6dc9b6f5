// The home hub's carousel of entries and the way into the adventure.

#include <algorithm>
#include <cmath>

#include "adventure/AdventureRequests.h"
#include "adventure/UIMainHudWindow.h"
#include "adventure/story/UIStoryAnimWindow.h"
#include "config/AudioType.h"
#include "config/Global.h"
#include "base/LogManager.h"
#include "config/data/DataManager.h"
#include "config/data/DataRecord.h"
#include "config/data/DotDataLogManger.h"
#include "config/data/GameSetting.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/ScrollRect.h"
#include "resource/AudioManager.h"
#include "resource/RBlueprint.h"
#include "ui/UIManager.h"

namespace Client {

namespace {
constexpr const char* kItemTemplate = "ItemBlueprint";
// Release speeds below this, in either direction, count as no swipe in ReleaseTarget.
constexpr float kSlowRelease = 50;

void PlayMusic(AUDIO_TYPE type) {
  if (AudioManager* audio = AudioManager::Singleton()) {
    audio->StopAllBgm(false);
    audio->Play(type, nullptr);
  }
}
}  // namespace

// Null when the list is not set, the entry is not among the shown items, or the item has no
// MainSkeletonItem.
MainSkeletonItem* UIMainHudWindow::ShownEntry(int index) const {
  if (!mLoopListView) return nullptr;
  engine::LoopListViewItem* item = mLoopListView->GetShownItemByItemIndex(index);
  return item ? item->sceneObject().GetComponent<MainSkeletonItem>() : nullptr;
}

// Runs once per list; later calls return at the first test. The handlers are attached before
// InitListView so that events raised during it are not lost, and each tests its reference to the
// window because the list may outlive it.
void UIMainHudWindow::ListViewInit() {
  if (!mLoopListView || mLoopListView->ListViewInited()) return;
  engine::LoopListViewInitParam param = engine::LoopListViewInitParam::CopyDefaultInitParam();
  param.mSnapVecThreshold = 99999;
  param.mSmoothDumpRate = 0.2f;
  engine::Ref<UIMainHudWindow> self(this);
  mLoopListView->mOnSnapTargetChanged = [self](engine::LoopListView& list, engine::LoopListViewItem* item) {
    if (self) self->OnSnapTargetChanged(list, item);
  };
  mLoopListView->mOnEndDragAction = [self] {
    if (self) self->OnEndDrag();
  };
  mLoopListView->mOnBeginDragAction = [self] {
    if (self) self->OnBeginDrag();
  };
  mLoopListView->InitListView(
      ITEMCOUNT,
      [self](engine::LoopListView& list, int index) -> engine::LoopListViewItem* {
        return self ? self->OnGetItemByIndex(list, index) : nullptr;
      },
      &param);
  // The carousel opens on entry 1, the courses.
  mLoopListView->MovePanelToItemIndex(1, 0);
}

engine::LoopListViewItem* UIMainHudWindow::OnGetItemByIndex(engine::LoopListView& list, int index) {
  if (index < 0 || index >= static_cast<int>(mTemplatesStr.size())) return nullptr;
  engine::LoopListViewItem* item = list.NewListViewItem(kItemTemplate);
  if (!item) return nullptr;
  item->sceneObject().set_name("Item" + std::to_string(index));
  // The list may hand back an item used before, so the component is looked up first and added only
  // when missing; otherwise one item could carry two.
  MainSkeletonItem* entry = item->sceneObject().GetComponent<MainSkeletonItem>();
  if (!entry) entry = &item->sceneObject().AddComponent<MainSkeletonItem>();
  item->set_IsInitHandlerCalled(true);
  engine::Ref<UIMainHudWindow> self(this);
  entry->SetInitTemplate(mTemplatesStr[index], index, [self](MainSkeletonItem& clicked) {
    if (self) self->OnObjBtnClick(clicked);
  });
  return item;
}

void UIMainHudWindow::OnSnapTargetChanged(engine::LoopListView& list, engine::LoopListViewItem* item) {
  if (!item) return;
  for (int i = 0; i < list.ShownItemCount(); ++i) {
    if (list.GetShownItemByIndex(i) != item) continue;
    // Takes the entry's own Index, since i is only its place among the items shown now.
    if (auto* entry = item->sceneObject().GetComponent<MainSkeletonItem>()) mCurSelected = entry->Index;
    return;
  }
}

// Picks the entry to settle on from the release speed s, the nearest entry n and the x of its left
// edge. A swipe to the right (s > 0) goes to an earlier entry, unless n already lies left of the
// view's edge. With n = 2 and s = 200, x = 10 gives 1 and x = -10 gives 2; with s = -200 they give
// 2 and 3. At s = 30 the result is 2 either way.
int UIMainHudWindow::ReleaseTarget(float s, int n, float x) {
  if (std::fabs(s) < kSlowRelease) return n;
  if (x > 0) return s > 0 ? n - 1 : n;
  if (x < 0) return s > 0 ? n : n + 1;
  return s > 0 ? n - 1 : n + 1;
}

void UIMainHudWindow::OnEndDrag() {
  if (!mLoopListView) return;
  engine::ScrollRect* scroll = mLoopListView->scrollRect();
  const float s = scroll ? scroll->velocity().x : 0;
  const int n = mLoopListView->CurSnapNearItemIndex();
  engine::LoopListViewItem* item = mLoopListView->GetShownItemByItemIndex(n);
  if (!item) {
    mLoopListView->ClearSnapData();
    return;
  }
  const float x = mLoopListView->GetItemCornerPosInViewPort(*item, engine::ItemCornerEnum::LeftTop).x;
  mLoopListView->SetSnapTargetItemIndex(ReleaseTarget(s, n, x));
}

// Snap data is refreshed first because the distances read below come from it. An entry shrinks as
// it leaves the centre: distance 0 gives 1, 100 gives 0.9, and from 220 on it stays at 0.78.
void UIMainHudWindow::OnLateFrame() {
  WWindow::OnLateFrame();
  if (!mLoopListView || !mLoopListView->ListViewInited()) return;
  mLoopListView->UpdateAllShownItemSnapData();
  for (int i = 0; i < mLoopListView->ShownItemCount(); ++i) {
    engine::LoopListViewItem* item = mLoopListView->GetShownItemByIndex(i);
    auto* entry = item ? item->sceneObject().GetComponent<MainSkeletonItem>() : nullptr;
    if (!entry) continue;
    const float d = std::fabs(item->DistanceWithViewPortSnapCenter());
    entry->SetAnimation(std::clamp(1 - d / 1000, 0.78f, 1.0f));
  }
}

void UIMainHudWindow::OnObjBtnClick(MainSkeletonItem& item) {
  // A click on an entry that is not selected only brings it to the centre; it takes a click on the
  // selected one to open its window.
  if (!item.IsSelected) {
    if (mLoopListView) mLoopListView->SetSnapTargetItemIndex(item.Index);
    return;
  }
  switch (item.Index) {
    case 0: MyWorkBtn(); break;
    case 1: OnCourseClick(); break;
    case 2: OnPlayeGameClick(); break;
    case 3: OnWorksCollectionClick(); break;
    default: break;
  }
}

void UIMainHudWindow::MyWorkBtn() { UIManager::ShowWindow(kMyWorksWindow); }

void UIMainHudWindow::OnWorksCollectionClick() { UIManager::ShowWindow(kWorksCollection); }

void UIMainHudWindow::OnCourseClick() {
  if (DotDataLogManger* log = DotDataLogManger::Singleton()) log->SendNetLog(DotDataConfig::ActionCodeType::qrvt002, "");
  PlayMusic(AUDIO_TYPE::WELCOM_TRAIN);
  UIManager::ShowWindow(kCourseEntrance);
  Hide();
}

// FirstEnterGame turns positive only in EndIntro, so an intro that was cut short plays again next
// time.
void UIMainHudWindow::OnPlayeGameClick() {
  PlayStartAnim(DataManager::Singleton().gameSetting()->FirstEnterGame <= 0);
}

// Loads the intro under the camera's aniRoot, or the camera itself if there is none, and starts
// its animation. Without a main camera it is created with no parent and the camera steps are
// skipped. The map request hangs on the animation's start, the cleanup on its end.
void UIMainHudWindow::PlayStartAnim(bool firstEnterGame) {
  if (!firstEnterGame) {
    StartShowMap();
    return;
  }
  if (mIntro) return;  // already playing
  engine::Camera* cam = engine::Camera::main();
  engine::Transform* root = nullptr;
  if (cam) {
    engine::Transform* aniRoot = cam->transform().Find("aniRoot");
    root = aniRoot ? aniRoot : &cam->transform();
  }
  engine::SceneObject* intro = RBlueprint::Instantiate(kIntroPath, root);
  engine::SkeletonComponent* skeleton = intro ? intro->GetComponentInChildren<engine::SkeletonComponent>(true) : nullptr;
  if (!skeleton) {
    // Checked before the camera changes, so that nothing on screen changes either.
    LogManager::LogWarning(std::string("the adventure intro cannot play: ") +
                           (intro ? "it has no skeletal animation" : "its template is missing"));
    if (intro) RBlueprint::Destroy(intro);
    return;
  }
  engine::AnimationState& state = skeleton->animationState();
  state.ClearTrack(0);
  auto entry = state.AddAnimation(0, Global::AnimationName, false, 0);
  if (!entry) {
    LogManager::LogWarning("the adventure intro has no animation \"" + Global::AnimationName + "\"");
    RBlueprint::Destroy(intro);
    return;
  }
  // Stored only after skeleton and animation are known to exist. From here until EndIntro it also
  // blocks a second start.
  mIntro = engine::Ref<engine::SceneObject>(intro);
  if (cam) {
    cam->set_depth(3);
    UIStoryAnimWindow::FitCamera(cam);
    cam->set_backgroundColor(kIntroBackground);
  }
  PlayMusic(AUDIO_TYPE::GAME_START_PLOT_BG);
  engine::Ref<UIMainHudWindow> self(this);
  entry->Start.push_back([self](engine::TrackEntry&) {
    if (self) self->StartShowMap();
  });
  entry->Complete.push_back([self](engine::TrackEntry&) {
    if (self) self->EndIntro();
  });
}

// Does nothing without a running intro, so a repeated call is harmless. It puts back the camera
// depth that PlayStartAnim raised to 3, and saves the mark that makes later visits go straight to
// the map.
void UIMainHudWindow::EndIntro() {
  if (!mIntro) return;
  RBlueprint::Destroy(mIntro.get());
  mIntro = {};
  if (engine::Camera* cam = engine::Camera::main()) cam->set_depth(-1);
  DataManager& data = DataManager::Singleton();
  data.gameSetting()->FirstEnterGame = 2;
  data.SaveData<GameSetting>(false);
  PlayMusic(AUDIO_TYPE::GAME_SCENES_INDEX_BG);
}

// Called directly on later visits and by the intro's Start handler on the first. The window hides
// only in the request's callback, so it stays up until then; REQOpenApp is sent even if the window
// is gone.
void UIMainHudWindow::StartShowMap() {
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_ADVENTURE_CLICK);
  engine::Ref<UIMainHudWindow> self(this);
  AdventureRequests::Current().RequestToMainMap(
      [self] {
        AdventureRequests::Current().REQOpenApp();
        if (self) self->Hide();
      },
      true);
}

}  // namespace Client
