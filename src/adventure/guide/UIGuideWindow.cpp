/*
 * Runs a level's tutorial as a queue of steps over the live UI. ShowNext takes the next row, finds
 * its target and sets up the looks and input rules of its type. A finished step ends in
 * HandleClickTargetCommon, which cleans up and asks for the next ShowNext one frame later, or
 * closes the window when the queue is empty. A wrong editor action clears the step and, once a
 * dialog is answered, starts the chain again from its first row. Timers, dialogs and messages can
 * arrive late, so their handlers test m_Ended before they act.
 */
#include "adventure/guide/UIGuideWindow.h"

#include <string>

#include "base/LogManager.h"
#include "config/TextConfig.h"
#include "config/TextType.h"
#include "config/data/DataRecord.h"
#include "core/TimerManager.h"
#include "editor/DragItemButton.h"
#include "editor/EditorKeys.h"
#include "engine/anim/TweenManager.h"
#include "engine/anim/Tweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Toggle.h"
#include "puzzle/map/MapMgr.h"
#include "ui/DialogBox.h"
#include "ui/UIButtonExtension.h"
#include "ui/UIManager.h"
#include "ui/WindowRoot.h"

namespace Client {

namespace {

constexpr const char* kTimerPause = "coding_timer_pause";
constexpr const char* kTimerResume = "coding_timer_reusme";
// About 0.7 opacity, used by the Click and Explain steps; the other step types that set the
// backdrop leave it fully transparent.
constexpr float kDimAlpha = 178.0f / 255.0f;

// The function is taken by value because a coroutine keeps its own copy of such a parameter; a
// reference could be dangling after the wait. Callers capture a Ref and test it, since the window
// may be gone a frame later.
engine::Routine AfterOneFrame(std::function<void()> fn) {
  co_await engine::NextFrame();
  fn();
}

// The component on the transform, or among its descendants when asked.
template <class T>
T* FindOn(engine::Transform* t, bool inChildren) {
  if (!t) return nullptr;
  if (!inChildren) return t->sceneObject().GetComponent<T>();
  return t->sceneObject().GetComponentInChildren<T>(true);
}

}  // namespace

void UIGuideWindow::ShowGuide() {
  const auto& map = Game::Map::MapMgr::Singleton();
  const int key = GuideConfig::GuideKey(map.section(), map.level());
  if (!GuideConfig::Singleton().HasGuide(key)) return;
  // The key must travel as a plain int: guideKey reads it back with any_cast<int>, which accepts
  // that exact type and nothing else.
  UIManager::ShowWindow(kPath, key);
}

int UIGuideWindow::guideKey() const {
  const int* key = std::any_cast<int>(&param());
  // With sections and levels counted from 1, GuideKey gives 1 or more, so 0 stands for "no key".
  return key ? *key : 0;
}

engine::Transform* UIGuideWindow::FindUI(const std::string& path) {
  if (path.empty()) return nullptr;
  WindowRoot* root = WindowRoot::Current();
  return root ? root->transform().Find(path) : nullptr;
}

void UIGuideWindow::Init() {
  // Init has to test m_ClickToBack before the first step runs, because ShowNext later rewrites
  // that flag as a rule of the current step.
  WWindow::Init();
  // Backdrop taps reach OnPointerClick whatever the step makes of them.
  if (!m_ClickToBack)
    ListenerEvent(*cachedSceneObject(), engine::EventTriggerType::PointerClick, [this](engine::BaseEventData& e) {
      if (auto* pointer = dynamic_cast<engine::PointerEventData*>(&e)) OnPointerClick(*pointer);
    });
}

void UIGuideWindow::Show() {
  WWindow::Show();
  // Show can run again on the same window; without this mark each opening would add another pair
  // of handlers and one editor message would count twice.
  if (!m_Subscribed) {
    m_Subscribed = true;
    Subcribe<GuideConfig::GuideDragMessage>(
        Editor::Keys::guide_dragcmd,
        MessageHandler<GuideConfig::GuideDragMessage>([this](const std::string&, const GuideConfig::GuideDragMessage& m) {
          OnDragCmd(m);
        }));
    Subcribe<int>(Editor::Keys::guide_presscmd,
                  MessageHandler<int>([this](const std::string&, const int& id) { OnPressCmd(id); }));
  }
  InitGuide();
}

void UIGuideWindow::InitGuide() {
  auto queue = GuideConfig::Singleton().GetGuideQueue(guideKey());
  if (!queue || queue->empty()) {
    m_Guidequeue.clear();
    ToBack();
    return;
  }
  m_Ended = false;
  // The window owns this copy and empties it row by row.
  m_Guidequeue = std::move(*queue);
  m_bCanClick = true;
  m_CAStaus = GuideConfig::Anim_None;
  m_RouteSpList.clear();
  m_RouteSpRefs.clear();
  HideStepLooks();
  // Sent once per run; ToBack sends the matching resume. Restore does not pass through here, so
  // the timer stays paused over a restart.
  AddMessage<int>(kTimerPause, 0);
  SyncShowNext();
  if (debugText) debugText->sceneObject().SetActive(false);
}

void UIGuideWindow::SyncShowNext() {
  engine::Ref<UIGuideWindow> self(this);
  StartRoutine(AfterOneFrame([self] {
    if (self) self->ShowNext(false);
  }));
}

void UIGuideWindow::SyncDialog() {
  engine::Ref<UIGuideWindow> self(this);
  StartRoutine(AfterOneFrame([self] {
    // The row is read when the routine runs, not when it was asked for, so it may have been
    // cleared in between.
    if (!self || !self->m_Info) return;
    UIGuideWindow& w = *self;
    if (w.dialog) {
      if (w.m_Info->content.empty()) {
        w.dialog->set_localScale({0, 0, 0});
      } else {
        w.dialog->set_localScale({1, 1, 1});
        if (engine::Transform* tip = w.dialog->Find("TipText"))
          if (auto* label = tip->sceneObject().GetComponent<engine::Text>()) label->set_text(w.m_Info->content);
        w.dialog->set_localPosition({w.m_Info->dialogX, w.m_Info->dialogY, 0});
      }
    }
    if (w.blinkText) {
      w.blinkText->set_text(TextConfig::GetString(w.m_Info->gtype == GuideConfig::Click ? TEXT_TYPE::GUIDE_BLINK_2
                                                                                        : TEXT_TYPE::GUIDE_BLINK_1));
      // A blink that was killed halfway leaves the label partly faded, so its alpha is put back to
      // full.
      engine::Color c = w.blinkText->color();
      c.a = 1;
      w.blinkText->set_color(c);
    }
  }));
}

void UIGuideWindow::ShowNext(bool isRestore) {
  (void)isRestore;
  // Cancels what the previous step still had waiting, such as a dialog update, before the new row
  // is taken.
  StopAllRoutines();
  m_CircleRingTime = 0;
  m_CircleLineTime = 0;
  m_DragBtnAction = engine::Ref<DragItemButton>();
  m_BtnAction = engine::Ref<UIButtonExtension>();
  // Everything tied to the old step is dropped first, so an early return below leaves no stale
  // button or target behind. The temporary target is merely forgotten here; DropTmpTarget must
  // have run before, while the old row was still known.
  m_Info.reset();
  m_Target = engine::Ref<engine::Transform>();
  m_TmpTarget = engine::Ref<engine::Transform>();

  if (!m_Guidequeue.empty()) {
    m_Info = m_Guidequeue.front();
    m_Guidequeue.pop_front();
  }
  m_bCanClick = true;
  if (!m_Info) {
    LogManager::LogWarning("Error: m_Info is null, there is a problem in m_Guidequeue!!!");
    return;
  }
  LogManager::Log("info.targetname ===>" + m_Info->targetname);
  if (m_Info->targetname.empty()) {
    LogManager::LogWarning("Error: info.targetname is empty");
    // A pause row: the next step comes when its second is over.
    if (!m_PauseLine) StartPauseLine();
    return;
  }
  m_Target = engine::Ref<engine::Transform>(FindUI(m_Info->targetname));
  if (!m_Target) {
    LogManager::LogWarning("Error: Can't find the m_Target!!!");
    return;
  }
  cachedTransform()->SetAsLastSibling();

  // With catchesTaps false the backdrop lets touches through to the editor beneath, which a Drag
  // step needs.
  auto backdrop = [this](float alpha, bool catchesTaps) {
    if (!bg) return;
    engine::Color c(0, 0, 0, alpha);
    bg->set_color(c);
    bg->set_raycastTarget(catchesTaps);
  };
  auto effects = [this](bool circleOn, bool turnFaceOff) {
    if (circle) circle->SetActive(circleOn);
    if (circle_ring) circle_ring->sceneObject().SetActive(false);
    if (circle_line) circle_line->sceneObject().SetActive(false);
    if (turnFaceOff) {
      if (turnEff) turnEff->SetActive(false);
      if (faceEff) faceEff->SetActive(false);
    }
  };
  auto explain = [this](bool shown) {
    if (explainArrow) explainArrow->set_localScale(shown ? engine::Vec3{1, 1, 1} : engine::Vec3{0, 0, 0});
  };

  switch (m_Info->gtype) {
    // A tap beside the target does nothing, as m_ClickToBack is false. AssignAction notes the real
    // control first; AddTmpListener must come after the call that makes the temporary target,
    // because it returns at once while there is none.
    case GuideConfig::Click:
      backdrop(kDimAlpha, true);
      m_ClickToBack = false;
      m_bCanClick = true;
      effects(false, true);
      explain(false);
      AssignAction();
      CreateTmpTarget_Click();
      AddTmpListener();
      CreateFinger();
      SyncDialog();
      break;
    // Ends through OnDragCmd and not through a tap, so neither the backdrop nor the window reacts
    // to one.
    case GuideConfig::Drag:
      backdrop(0, false);
      m_ClickToBack = false;
      m_bCanClick = true;
      effects(false, true);
      explain(false);
      CreateTmpTarget_Drag();
      CreateArrow();
      SyncDialog();
      break;
    // A tap on the window itself moves on; one on something else can start the blinking hint.
    case GuideConfig::Explain:
      backdrop(kDimAlpha, true);
      m_ClickToBack = true;
      m_bCanClick = true;
      effects(false, true);
      explain(true);
      CreateTmpTarget_Explain();
      SyncDialog();
      break;
    // With m_bCanClick false, a tap first goes to ForceComplete_CircleAnim and does not finish the
    // step. Game_Route does the same with ForceComplete_Route.
    case GuideConfig::Game_Static:
      backdrop(0, true);
      m_ClickToBack = true;
      m_bCanClick = false;
      effects(true, true);
      explain(false);
      CreateCircle();
      break;
    case GuideConfig::Game_Route:
      backdrop(0, true);
      m_ClickToBack = true;
      m_bCanClick = false;
      effects(false, true);
      explain(false);
      CreateRoute();
      break;
    // Turn and Face steps leave the turn and face effects as they are, while the types above
    // switch both off.
    case GuideConfig::Game_Turn:
      backdrop(0, true);
      m_ClickToBack = true;
      m_bCanClick = true;
      effects(true, false);
      explain(false);
      CreateTurn();
      SyncDialog();
      break;
    case GuideConfig::Game_Face:
      backdrop(0, true);
      m_ClickToBack = true;
      m_bCanClick = true;
      effects(true, false);
      explain(false);
      CreateFace();
      SyncDialog();
      break;
    default:  // Game_Repeat and unknown types show nothing
      m_bCanClick = true;
      break;
  }
}

void UIGuideWindow::KillStepTweens() {
  auto& tweens = engine::TweenManager::Instance();
  // The tweens are found by id, so no handles are kept. The blink sequence loops without end and
  // has to be stopped this way.
  for (const char* id : {GUIDE_TWEEN, BLINK_TWEEN, TURN_TWEEN, FACE_TWEEN, ROUTE_TWEEN}) tweens.Kill(id);
}

void UIGuideWindow::HideStepLooks() {
  const engine::Vec3 hidden{0, 0, 0};
  if (selectFrame) selectFrame->set_localScale(hidden);
  if (arrow) arrow->set_localScale(hidden);
  if (dialog) dialog->set_localScale(hidden);
  if (explainArrow) explainArrow->set_localScale(hidden);
  if (circle) circle->SetActive(false);
  if (turnEff) turnEff->SetActive(false);
  if (faceEff) faceEff->SetActive(false);
  HideRouteSp();
}

void UIGuideWindow::DropTmpTarget() {
  // A temporary target is destroyed just for rows without a drag type, and never when it is
  // tmpDrag, which the window goes on using. The test needs the finished row, so this must run
  // before m_Info changes.
  if (m_Info && m_Info->dragtype == GuideConfig::DragNone && m_TmpTarget &&
      (!tmpDrag || m_TmpTarget.get() != static_cast<engine::Transform*>(tmpDrag.get())))
    engine::Destroy(&m_TmpTarget->sceneObject());
  m_TmpTarget = engine::Ref<engine::Transform>();
}

void UIGuideWindow::HandleClickTargetCommon() {
  // Recorded first, while m_Info is still the step that was completed.
  if (m_Info) DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_GUIDE_ID, std::vector<std::string>{std::to_string(m_Info->id)});
  KillStepTweens();
  HideStepLooks();
  DropTmpTarget();
  if (m_Guidequeue.empty()) {
    ToBack();
    return;
  }
  // If a pause row comes next, its timer starts now and SyncShowNext still takes the row off the
  // queue. ShowNext then sees the running timer and starts no second one; when the time is over,
  // the callback shows the row after the pause or closes the guide.
  if (m_Guidequeue.front().targetname.empty()) StartPauseLine();
  SyncShowNext();
}

void UIGuideWindow::StartPauseLine() {
  // At most one pause runs at a time; a second would advance the guide twice.
  DropPauseLine();
  engine::Ref<UIGuideWindow> self(this);
  m_PauseLine = TimerManager::Register(
      static_cast<int64_t>(PAUSE_SECONDS),
      [self](TimeLine& line) {
        // The timer is taken off before the window is tested, so it also ends when the window no
        // longer exists.
        TimerManager::UnRegister(&line);
        if (!self) return;
        // ShowNext starts a pause when this is empty, so it must be reset before the next row;
        // otherwise a second pause row in succession would never get its timer.
        self->m_PauseLine.reset();
        if (self->m_Ended) return;
        // A pause that was the last row leaves nothing to show: the guide ends.
        if (self->m_Guidequeue.empty())
          self->ToBack();
        else
          self->SyncShowNext();
      },
      false);
}

void UIGuideWindow::DropPauseLine() {
  if (!m_PauseLine) return;
  TimerManager::UnRegister(m_PauseLine);
  m_PauseLine.reset();
}

// Remembers which real control a Click step stands for, a button before an editor block. A toggle
// is not noted here, because OnClickTarget_Toggle reaches it through m_Target.
void UIGuideWindow::AssignAction() {
  if (!m_Target || !m_Info) return;
  if (auto* button = FindOn<UIButtonExtension>(m_Target.get(), m_Info->isUseChild)) {
    m_BtnAction = engine::Ref<UIButtonExtension>(button);
    return;
  }
  if (auto* block = FindOn<DragItemButton>(m_Target.get(), m_Info->isUseChild))
    m_DragBtnAction = engine::Ref<DragItemButton>(block);
}

void UIGuideWindow::AddTmpListener() {
  if (!m_TmpTarget || !m_Info) return;
  const bool inChildren = m_Info->isUseChild;
  if (auto* button = FindOn<UIButtonExtension>(m_TmpTarget.get(), inChildren)) {
    // The temporary control must not run handlers of its own: a tap reports to the guide, which
    // then triggers the real control once.
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener([this] { OnClickTarget(); }, this);
    return;
  }
  if (auto* block = FindOn<DragItemButton>(m_TmpTarget.get(), inChildren)) {
    block->onClick.Clear();
    block->onClick.Add(Delegate<>(this, &UIGuideWindow::OnClickTarget_DragItemBtn));
    return;
  }
  if (auto* toggle = FindOn<engine::Toggle>(m_TmpTarget.get(), inChildren)) {
    // Starting from off makes the player's tap a change of value, which is what the listener below
    // waits for; the reset itself must not call it.
    toggle->SetIsOnWithoutNotify(false);
    toggle->onValueChanged().RemoveAllListeners();
    toggle->onValueChanged().AddListener([this](bool v) { OnClickTarget_Toggle(v); }, this);
    return;
  }
  // Targets that are neither button, block nor toggle get a button, so any target can be tapped.
  auto& added = m_TmpTarget->sceneObject().AddComponent<UIButtonExtension>();
  added.onClick().AddListener([this] { OnClickTarget(); }, this);
}

void UIGuideWindow::OnClickTarget() {
  // The listener goes first, so a second tap cannot finish the step twice.
  if (m_TmpTarget && m_Info)
    if (auto* button = FindOn<UIButtonExtension>(m_TmpTarget.get(), m_Info->isUseChild)) button->onClick().RemoveListeners(this);
  engine::Ref<UIButtonExtension> real = m_BtnAction;
  // Cleared before the real action runs, so nothing that action sets off can invoke it again
  // through this member. The step is closed afterwards, and the next target is looked up a frame
  // later, when what the action opened can be there.
  m_BtnAction = engine::Ref<UIButtonExtension>();
  if (real) real->onClick().Invoke();
  HandleClickTargetCommon();
}

void UIGuideWindow::OnClickTarget_DragItemBtn() {
  if (m_TmpTarget && m_Info)
    if (auto* block = FindOn<DragItemButton>(m_TmpTarget.get(), m_Info->isUseChild))
      block->onClick.Remove(Delegate<>(this, &UIGuideWindow::OnClickTarget_DragItemBtn));
  engine::Ref<DragItemButton> real = m_DragBtnAction;
  m_DragBtnAction = engine::Ref<DragItemButton>();
  if (real) real->onClick.Raise();
  HandleClickTargetCommon();
}

void UIGuideWindow::OnClickTarget_Toggle(bool value) {
  (void)value;
  if (m_TmpTarget && m_Info)
    if (auto* toggle = FindOn<engine::Toggle>(m_TmpTarget.get(), m_Info->isUseChild)) toggle->onValueChanged().RemoveListeners(this);
  // The player tapped the temporary toggle, so the real one is switched on here, whatever value
  // the event carried.
  if (m_Target)
    if (auto* real = m_Target->sceneObject().GetComponent<engine::Toggle>()) real->set_isOn(true);
  HandleClickTargetCommon();
}

void UIGuideWindow::OnClickTarget_NoForce() {
  // The player has already carried out the real action in the editor, so the noted controls are
  // forgotten without being invoked.
  m_BtnAction = engine::Ref<UIButtonExtension>();
  m_DragBtnAction = engine::Ref<DragItemButton>();
  HandleClickTargetCommon();
}

void UIGuideWindow::OnPointerClick(engine::PointerEventData& eventData) {
  if (m_Ended || !m_Info) return;
  // While an animation plays, a tap asks for its end and goes no further; moving on takes a later
  // tap.
  if (!m_bCanClick) {
    if (m_Info->gtype == GuideConfig::Game_Static)
      ForceComplete_CircleAnim();
    else if (m_Info->gtype == GuideConfig::Game_Route)
      ForceComplete_Route();
    return;
  }
  if (!m_ClickToBack) return;
  // True when the pointer is over the window's own object; over any other object the tap leads to
  // the blinking hint instead.
  if (eventData.pointerEnter() == cachedSceneObject()) {
    HandleClickTargetCommon();
    return;
  }
  // One sequence at a time: repeated taps would otherwise stack fades on the same label. A cycle
  // takes 0.5 s out and 0.5 s in.
  if (m_Info->isBlinkText && blinkText && !engine::TweenManager::Instance().IsTweening(BLINK_TWEEN)) {
    engine::Text& label = *blinkText;
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Fade(label, 0, 0.5f))
        .Append(engine::Tweens::Fade(label, 1, 0.5f))
        .SetLoops(-1)
        .SetId(BLINK_TWEEN);
  }
}

void UIGuideWindow::WrongAction() {
  ClearCurrentGuide();
  engine::Ref<UIGuideWindow> self(this);
  // Which button was pressed does not matter: any answer restarts the guide. The window may be
  // gone by then, hence the Ref.
  DialogBox::ShowWith(DIALOG_TYPE::GUIDE_RESTORE, [self](DIALOG_BOTTON_TYPE, const ToastData::Values&) {
    if (self) self->Restore();
  });
}

void UIGuideWindow::OnDragCmd(const GuideConfig::GuideDragMessage& message) {
  if (m_Ended || !m_Info) return;
  // The kind of action is compared before the command. Taking the wrong kind of action restarts
  // the guide even if the command id would fit.
  if (message.dragType != m_Info->dragtype) {
    LogManager::LogWarning("MessageKey.GUIDE_DRAGCMD uncorrect dragtype!");
    WrongAction();
    return;
  }
  // A matching type outside the range from AddCmd to AddVar neither finishes the step nor counts
  // as a mistake.
  if (message.dragType < GuideConfig::AddCmd || message.dragType > GuideConfig::AddVar) return;
  if (message.cmdId == m_Info->cmdid) {
    LogManager::Log("guide drag step done: dragtype " + std::to_string(message.dragType));
    OnClickTarget_NoForce();
    return;
  }
  LogManager::Log("GuideDragEnum.AddCmd --- N = " + std::to_string(message.cmdId));
  WrongAction();
}

void UIGuideWindow::OnPressCmd(int cmdId) {
  if (m_Ended || !m_Info) return;
  if (cmdId == m_Info->cmdid) {
    // Picking up the right block just removes the hint; the step stays open until OnDragCmd
    // reports the matching action.
    HideArrow();
    return;
  }
  LogManager::Log("GuideDragEnum.AddCmd --- N = " + std::to_string(cmdId) + "/" + std::to_string(m_Info->cmdid));
  WrongAction();
}

// Undoes a step without completing it: no event is recorded and no next row is scheduled, which is
// left to the caller.
void UIGuideWindow::ClearCurrentGuide() {
  if (m_TmpTarget && m_Info) {
    const bool inChildren = m_Info->isUseChild;
    // All three kinds are tried, because the kind AddTmpListener chose is not stored. This has to
    // precede DropTmpTarget, which forgets the target.
    if (auto* button = FindOn<UIButtonExtension>(m_TmpTarget.get(), inChildren)) button->onClick().RemoveListeners(this);
    if (auto* block = FindOn<DragItemButton>(m_TmpTarget.get(), inChildren))
      block->onClick.Remove(Delegate<>(this, &UIGuideWindow::OnClickTarget_DragItemBtn));
    if (auto* toggle = FindOn<engine::Toggle>(m_TmpTarget.get(), inChildren)) toggle->onValueChanged().RemoveListeners(this);
  }
  m_BtnAction = engine::Ref<UIButtonExtension>();
  m_DragBtnAction = engine::Ref<DragItemButton>();
  KillStepTweens();
  HideStepLooks();
  DropTmpTarget();
}

void UIGuideWindow::Restore() {
  // The guide may have been closed while the dialog was open.
  if (m_Ended) return;
  m_Guidequeue.clear();
  // A pause left from the old run would otherwise push the new one a step ahead.
  DropPauseLine();
  // The old queue was used up row by row, so a fresh copy is needed: a mistake at the third of
  // five rows brings back all five.
  auto queue = GuideConfig::Singleton().GetGuideQueue(guideKey());
  if (queue && !queue->empty()) {
    m_Guidequeue = std::move(*queue);
    ShowNext(true);
    return;
  }
  ToBack();
}

void UIGuideWindow::Callback_Skip() {
  ClearCurrentGuide();
  ToBack();
}

void UIGuideWindow::ToBack() {
  // Keeps the resume message to one per run, even if ToBack is called again after the guide has
  // ended.
  const bool wasRunning = !m_Ended;
  m_Ended = true;
  DropPauseLine();
  if (wasRunning) AddMessage<int>(kTimerResume, 0);
  m_TmpTarget = engine::Ref<engine::Transform>();
  // The real target is made active again, in whatever state the step left it.
  if (m_Target) m_Target->sceneObject().SetActive(true);
  StopAllRoutines();
  KillStepTweens();
  GuideConfig::Singleton().FinishGuide();
  WWindow::ToBack();
}

void UIGuideWindow::OnDestroyed() {
  m_Ended = true;
  DropPauseLine();
  // Unsubscribing is tied to the scene object, so it is left out when that no longer exists.
  if (m_Subscribed && cachedSceneObject()) {
    Unsubscribe<GuideConfig::GuideDragMessage>(Editor::Keys::guide_dragcmd);
    Unsubscribe<int>(Editor::Keys::guide_presscmd);
  }
  m_Subscribed = false;
  WWindow::OnDestroyed();
}

void UIGuideWindow::OnFrame() {
  // The ring, line and complete phases belong to the Game_Static step; m_CAStaus selects which one
  // advances in this frame, and Anim_None advances nothing.
  if (!m_Info || m_Info->gtype != GuideConfig::Game_Static) return;
  switch (m_CAStaus) {
    case GuideConfig::Anim_Ring: CircleAnim_Ring(); break;
    case GuideConfig::Anim_Line: CircleAnim_Line(); break;
    case GuideConfig::Anim_Complete: CircleAnim_Complete(); break;
    default: break;
  }
}

}  // namespace Client
