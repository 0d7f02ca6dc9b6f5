#pragma once
// The tutorial guide window: opened on top of the coding window when a level
// with guide steps starts its game, it pauses the level timer and shows the
// level's steps one after another. A step dims the screen, copies the element
// it is about onto the guide's own layer, points at it, shows a speech bubble
// and waits for the action that ends it: a tap on the highlighted copy (click
// steps), a tap on the backdrop (explain, circle, route, turn and face steps),
// or the right block action in the block editor (drag steps, from the bus). A
// wrong block action shows dialog 1005 and starts the guide over. A row
// without a target is a one-second pause. At the end (the queue empty, the
// skip control, the back key) the window closes, the level timer resumes and
// the moving NPCs leave their tutorial manner.
//
// The drawing of each step (copy and frame, finger, drag arrow, explain
// arrow, lit circle, route reveal, turn and face pointers) is in
// UIGuideWindowEffects.cpp. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "adventure/guide/GuideConfig.h"
#include "core/TimeLine.h"
#include "engine/anim/Tween.h"
#include "engine/base/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/WWindow.h"

namespace engine {
class SpriteRenderer;
class Toggle;
}  // namespace engine

namespace Client {

class UIButtonExtension;
class DragItemButton;

class UIGuideWindow : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Game/UIGuideWindow";
  // The empty slot after the last block of the main function.
  static constexpr const char* kCmdEmptyPath =
      "UICodingWindow/CodingPanel/CanvasGroup/EditFuncPanel(Clone)/ScrollView/ExecuteScrollContentView/CmdEmpty";
  static constexpr const char* kFuncPanelName = "EditFuncPanel(Clone)";

  static constexpr float FINGER_JUMP = 10;
  static constexpr float CIRCLE_CIRCLE_TIME = 1;
  static constexpr float CIRCLE_LINE_TIME = 1;
  static constexpr float CIRCLE_INNER_RATIO = 0.7647f;
  static constexpr float CIRCLE_OUTER_RATIO = 0.90196f;
  static constexpr float FRAME_PADDING = 80;
  static constexpr float FUNC_PANEL_PADDING = 30;
  static constexpr float PAUSE_SECONDS = 1;
  static constexpr const char* GUIDE_TWEEN = "guide_tween";
  static constexpr const char* BLINK_TWEEN = "blink_tween";
  static constexpr const char* TURN_TWEEN = "turn_tween";
  static constexpr const char* FACE_TWEEN = "face_tween";
  static constexpr const char* ROUTE_TWEEN = "route_tween";

  using GuideInfo = GuideConfig::GuideInfo;

  // Opens the window with the level's guide key when its queue has steps.
  static void ShowGuide();

  void Init() override;
  using WWindow::Show;
  void Show() override;
  void OnDestroyed() override;
  void ToBack() override;
  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnFrame() override;

  // ---- the runner
  void InitGuide();
  void ShowNext(bool isRestore);
  // ShowNext(false) one frame later.
  void SyncShowNext();
  void OnShowNext() { SyncShowNext(); }
  // The bubble and the hint line one frame later.
  void SyncDialog();
  void OnDialog() { SyncDialog(); }
  void HandleClickTargetCommon();
  void OnClickTarget();
  void OnClickTarget_DragItemBtn();
  void OnClickTarget_Toggle(bool value);
  void OnClickTarget_NoForce();
  void AssignAction();
  void AddTmpListener();
  void ClearCurrentGuide();
  void Restore();
  void Callback_Skip();
  void OnDragCmd(const GuideConfig::GuideDragMessage& message);
  void OnPressCmd(int cmdId);

  // ---- the step effects
  void CreateTmpTarget_Click();
  void CreateFinger();
  void CreateTmpTarget_Drag();
  void CreateArrow();
  void HideArrow();
  void CreateTmpTarget_Explain();
  void CreateCircle();
  void CircleAnim_Ring();
  void CircleAnim_Line();
  // One frame of a circle part filling over `duration`: filled at the end, then the phase `next`.
  void CircleAnimStep(float& elapsed, float duration, engine::Image* image, GuideConfig::GuideCircleAnimEnum next);
  void CircleAnim_Complete();
  void ForceComplete_CircleAnim();
  void CreateRoute();
  void HideRouteSp();
  void ForceComplete_Route();
  void CreateTurn();
  void CreateFace();
  void Turn90(float angleZ, bool isLeft);
  void Turn180();
  // A turn pointer's effect stands on Booker (its position is returned) and its pointer turns in a loop.
  engine::Vec2 PlaceOnBooker(engine::SceneObject& effect);
  void LoopPointer(engine::SceneObject& effect, const std::function<engine::TweenHandle(engine::Transform&)>& turn);
  bool IsNeedRotateFinger() const { return m_Info && m_Info->isStartBtn; }

  // ---- read-outs
  const std::optional<GuideInfo>& currentStep() const { return m_Info; }
  const GuideConfig::GuideQueue& remainingSteps() const { return m_Guidequeue; }
  engine::Transform* tmpTarget() const { return m_TmpTarget.get(); }
  engine::Transform* target() const { return m_Target.get(); }
  bool canClick() const { return m_bCanClick; }
  GuideConfig::GuideCircleAnimEnum circlePhase() const { return m_CAStaus; }
  const std::vector<engine::SpriteRenderer*>& routeSprites() const { return m_RouteSpList; }
  bool pausePending() const { return m_PauseLine != nullptr; }
  int guideKey() const;

  // ---- template elements
  engine::Ref<engine::Image> bg;
  engine::Ref<engine::RectTransform> targetParent;
  engine::Ref<engine::RectTransform> arrow;
  engine::Ref<engine::RectTransform> finger;
  engine::Ref<engine::RectTransform> finger_rotate;
  engine::Ref<engine::RectTransform> selectFrame;
  engine::Ref<engine::RectTransform> dialog;
  engine::Ref<engine::RectTransform> tmpDrag;
  engine::Ref<engine::Transform> trash;
  engine::Ref<engine::SceneObject> circle;
  engine::Ref<engine::Transform> circlePos;
  engine::Ref<engine::Image> circle_ring;
  engine::Ref<engine::Image> circle_line;
  engine::Ref<engine::Text> debugText;
  engine::Ref<engine::Text> blinkText;
  engine::Ref<engine::SceneObject> turnEff;
  engine::Ref<engine::SceneObject> faceEff;
  engine::Ref<engine::Transform> explainArrow;

 private:
  void KillStepTweens();
  // Frame, arrow, bubble and explain arrow hidden; circle, turn and face off; route sprites clear.
  void HideStepLooks();
  // The copy (when made for this step) destroyed; the drag overlay is kept.
  void DropTmpTarget();
  void DropPauseLine();
  void StartPauseLine();
  void WrongAction();
  void CenterFrameOn(const engine::RectTransform& rect);
  // The copy made under targetParent with the target's name, size and world position; null logged.
  engine::RectTransform* CopyTarget();
  // Where a world point lands in a rectangle, through the main camera and the root canvas's camera.
  engine::Vec2 WorldToLocal(engine::Vec3 world, const engine::RectTransform& rect) const;
  void SetCircleMaterial(engine::Vec2 center, float radius);
  // The element at a path below the UI root; null when there is none.
  static engine::Transform* FindUI(const std::string& path);

  GuideConfig::GuideQueue m_Guidequeue;
  std::optional<GuideInfo> m_Info;
  engine::Ref<engine::Transform> m_Target;
  engine::Ref<engine::Transform> m_TmpTarget;
  engine::Ref<UIButtonExtension> m_BtnAction;
  engine::Ref<DragItemButton> m_DragBtnAction;
  bool m_bCanClick = true;
  GuideConfig::GuideCircleAnimEnum m_CAStaus = GuideConfig::Anim_None;
  float m_CircleRingTime = 0;
  float m_CircleLineTime = 0;
  std::vector<engine::SpriteRenderer*> m_RouteSpList;
  std::vector<engine::Ref<engine::SpriteRenderer>> m_RouteSpRefs;
  std::shared_ptr<TimeLine> m_PauseLine;
  bool m_Subscribed = false;
  bool m_Ended = true;
};

}  // namespace Client
