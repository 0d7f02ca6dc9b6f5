#pragma once
// The home hub a signed-in player sees: the player bar (head picture, name,
// ability with its medal, learning cards, lives with their countdown, coins),
// a carousel of four animated entries (my works, courses, the adventure, the
// works collection) and the buttons for messages, the activity page,
// invitations, settings, the leaderboard and the profile.
//
// While the hub is active it polls the new-message count every 60 s and, 1 s
// after each activation, runs the next queued pop-up. The adventure entry
// plays the intro the first time (the chapter map opens under it as it
// starts) and goes straight to the chapter map afterwards. The back key asks
// whether to quit and never takes the hub away.

#include <memory>
#include <string>
#include <vector>

#include "adventure/MainSkeletonItem.h"
#include "config/data/PlayerData.h"
#include "engine/base/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UIButtonExtension.h"
#include "ui/UITitleBarPanel.h"
#include "ui/WWindow.h"

namespace Client {

class UIMainHudWindow : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/UIMainHudWindow";
  static constexpr const char* kEntryFolder = "Kelmarks/Animation/HomeAnim/";
  static constexpr const char* kIntroPath = "Kelmarks/Animation/StartAnim/StartAnim";
  static constexpr const char* kMyWorksWindow = "Kelmarks/UI/Main/DIYClass/DIYClassinCreateWorksWindow";
  static constexpr const char* kCourseEntrance = "Kelmarks/UI/Main/UICodeEntrancePanel";
  static constexpr const char* kWorksCollection = "Kelmarks/UI/Main/DIYClass/DIYWorksCollectionWindow";
  static constexpr const char* kMainMapWindow = "Kelmarks/UI/Main/UIMainMapWindow";
  static constexpr const char* kMessagePanel = "Kelmarks/UI/Main/UIMessageNoticePanel";
  static constexpr const char* kInvitePanel = "Kelmarks/UI/Main/UIInviteFriendPanel";
  static constexpr const char* kSettingPanel = "Kelmarks/UI/Main/UISettingPanel";
  static constexpr const char* kRankPanel = "Kelmarks/UI/Main/UIRankLevelPanel";
  static constexpr const char* kPlayerInfoPanel = "Kelmarks/UI/Main/PlayerInfo/UIPlayerInfoPanel";
  static constexpr const char* kLifeInfoPanel = "Kelmarks/UI/Main/LifeInfoPanel";
  static constexpr int ITEMCOUNT = 4;
  static constexpr float kMessagePollSeconds = 60;
  static constexpr float kPromptDelaySeconds = 1;
  // The intro's camera background, (123, 243, 246).
  static constexpr engine::Color kIntroBackground{123 / 255.0f, 243 / 255.0f, 246 / 255.0f, 1};

  void Init() override;
  using WWindow::Show;
  void Show() override;
  void Hide() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnLateFrame() override;
  void OnDestroyed() override;
  bool OnEscPress() override;

  void InitPlayerUI();
  void ListViewInit();
  // The release of a drag: chooses the entry to snap to.
  void OnEndDrag();
  void OnBeginDrag() {}
  void OnObjBtnClick(MainSkeletonItem& item);
  void MyWorkBtn();
  void OnCourseClick();
  void OnPlayeGameClick();
  void OnWorksCollectionClick();
  void PlayStartAnim(bool firstEnterGame);
  void StartShowMap();
  void ShowPrompt();
  void REQGetNewMsgNum();
  void UpdateAbilityText();
  void UpdateAbilityIcon(int abilityLevel);
  void DotDevice();

  // Template bindings.
  void OnMessageClick();
  void OnActivityClick();
  void OnInvitationClick();
  void OnSettingClick();
  void OnRankClick();
  void OnPlayerInfoClick();
  void OnAbilityClick();
  void OnAddLifeClick();
  void OnGoldCoinClick();
  void OnBuyCardClick();

  // The entry chosen by a release: speed s of the scroll view, nearest entry n,
  // x of its top-left corner in the view (speeds under 50 keep n).
  static int ReleaseTarget(float s, int n, float x);

  int currentSelected() const { return mCurSelected; }
  engine::LoopListView* listView() const { return mLoopListView.get(); }
  // The entry of the carousel item, when it is shown.
  MainSkeletonItem* ShownEntry(int index) const;
  bool quitDialogOpen() const { return m_PressedEsc; }
  engine::SceneObject* intro() const { return mIntro.get(); }

  engine::Ref<engine::Image> rawImage;
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Text> abilityText;
  engine::Ref<engine::Text> cardCountText;
  engine::Ref<engine::Text> lifeCountText;
  engine::Ref<engine::Text> lifeCountDown;
  engine::Ref<engine::Text> goldCoinText;
  engine::Ref<engine::Image> abilityImages;
  engine::Ref<UITitleBarPanel> UITitleBar;
  engine::Ref<engine::LoopListView> mLoopListView;

 private:
  void OnCountMessage(const std::string& key, const int& value);
  void OnIconMessage(const std::string& key, const std::string& url);
  void SetName(bool withSpaces);
  void SetHeadPicture();
  void UpdateCountDown();
  engine::LoopListViewItem* OnGetItemByIndex(engine::LoopListView& list, int index);
  void OnSnapTargetChanged(engine::LoopListView& list, engine::LoopListViewItem* item);
  void EndIntro();
  void StartTimedCalls();
  void CancelTimedCalls();

  bool m_PressedEsc = false;
  engine::Ref<engine::SceneObject> m_home;
  engine::Ref<engine::SceneObject> m_homeCamera;
  std::shared_ptr<PlayerData> m_playerData;
  std::vector<std::string> mTemplatesStr;
  int mCurSelected = -1;
  engine::Ref<engine::RectTransform> mLTRect, mRTRect, mRBRect;
  engine::Ref<UIButtonExtension> mMessageBtn, mActivityBtn, mInvitationBtn;
  engine::Ref<engine::SceneObject> mNumImageGo;
  engine::Ref<engine::Text> mNumImageText;
  engine::Ref<engine::SceneObject> mIntro;
  bool m_homeSearched = false;
};

}  // namespace Client
