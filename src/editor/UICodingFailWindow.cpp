/*
 * Reports a failed run to the server and shows the outcome once the reply is in. Show sends the
 * report, and the reply goes either to OnAnswer, which reveals the content and starts two delayed
 * routines, or to GiveUp, which leaves for the level list. m_Answered and endLifeCount tie the
 * steps together: OnRepair and OnHide read them to know which life count holds. The repair and
 * level list buttons close the window and post bus messages that UICodingWindow handles.
 */
#include "editor/UICodingFailWindow.h"

#include <any>

#include "config/AudioType.h"
#include "base/LogManager.h"
#include "config/TextConfig.h"
#include "config/TextType.h"
#include "config/data/DataRecord.h"
#include "config/data/GameData.h"
#include "editor/LevelReport.h"
#include "engine/anim/Tweens.h"
#include "engine/base/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "net/messages/CommonNetRequest.h"
#include "platform/ShareManeger.h"
#include "puzzle/code/ErrorCode.h"
#include "puzzle/map/MapMgr.h"
#include "resource/AudioManager.h"

namespace Client {

namespace {
// UICodingWindow.cpp defines the last two of these keys with the same text and subscribes with a
// fixed payload type: bool for coding_levelscene, int for coding_restore. Text and type have to
// stay equal on both sides.
constexpr const char* update_lifeCount = "update_lifeCount";
constexpr const char* coding_levelscene = "coding_levelscene";
constexpr const char* coding_restore = "coding_restore";
constexpr float kFadeSeconds = 0.3f;

std::string SectionAndLevel() {
  auto& map = Game::Map::MapMgr::Singleton();
  return std::to_string(map.section()) + "-" + std::to_string(map.level());
}

// Gives 0 when the level has no record; OnAnswer and OnRepair take 0 as "no level to record" and
// skip their DataRecord call.
int CurrentMapId() {
  auto& map = Game::Map::MapMgr::Singleton();
  std::shared_ptr<MapListData> level = GameData::mapData().GetLevelData(map.section(), map.level());
  return level ? level->Mapid : 0;
}

// A window shown again reuses the group it already has. Alpha goes back to 0 first, because the
// previous fade ended at 1.
void FadeIn(engine::SceneObject& object) {
  engine::CanvasGroup* group = object.GetComponent<engine::CanvasGroup>();
  if (!group) group = &object.AddComponent<engine::CanvasGroup>();
  group->set_alpha(0);
  engine::Tweens::Fade(*group, 1, kFadeSeconds);
}
}  // namespace

void UICodingFailWindow::RegisterType() {
  engine::TypeRegistry::Get()
      .Add<UICodingFailWindow, WWindow>(kTypeName)
      .Field("viewSceneObject", &UICodingFailWindow::viewSceneObject)
      .Field("message", &UICodingFailWindow::message)
      .Field("lifeSkeletonView", &UICodingFailWindow::lifeSkeletonView)
      .Field("textLifeCount", &UICodingFailWindow::textLifeCount)
      .Method("OnSelectLevel", &UICodingFailWindow::OnSelectLevel)
      .Method("OnRepair", &UICodingFailWindow::OnRepair)
      .Method("OnTutorailClick", &UICodingFailWindow::OnTutorailClick);
}

int UICodingFailWindow::ReasonTextId(int errorCode) {
  using Game::Code::ErrorCode;
  switch (static_cast<ErrorCode>(errorCode)) {
    case ErrorCode::NotArriveTarget: return static_cast<int>(TEXT_TYPE::CODING_EXECUTE_NOTARRIVETARGET);
    case ErrorCode::Break: return static_cast<int>(TEXT_TYPE::CODING_EXECUTE_BREAK);
    case ErrorCode::Error: return static_cast<int>(TEXT_TYPE::CODING_EXECUTE_ERROR);
    case ErrorCode::OutOfRange: return static_cast<int>(TEXT_TYPE::CODING_EXECUTE_OUTOFRANGE);
    case ErrorCode::Obstacles: return static_cast<int>(TEXT_TYPE::CODING_EXECUTE_OBSTACLES);
    case ErrorCode::PushError: return static_cast<int>(TEXT_TYPE::CODING_EXECUTE_PUSHERROR);
    case ErrorCode::AttackError: return static_cast<int>(TEXT_TYPE::CODING_EXECUTE_ATTACKERROR);
    case ErrorCode::UndefineVar: return static_cast<int>(TEXT_TYPE::CODING_EXECUTE_UNDEFINE_VAR);
    default: return static_cast<int>(TEXT_TYPE::CODING_EXECUTE_UNKNOW);
  }
}

// The pointer form of any_cast gives null on another type instead of throwing, and it matches the
// exact type, so the enum and a plain int need separate tries. An empty parameter ends as Unknow,
// which ReasonTextId maps to its default text.
int UICodingFailWindow::ErrorCodeParam() const {
  if (const auto* code = std::any_cast<Game::Code::ErrorCode>(&m_Param_)) return static_cast<int>(*code);
  if (const auto* code = std::any_cast<int>(&m_Param_)) return *code;
  return static_cast<int>(Game::Code::ErrorCode::Unknow);
}

void UICodingFailWindow::Init() {
  WWindow::Init();
  Subcribe<int>(update_lifeCount, MessageHandler<int>(this, &UICodingFailWindow::OnLifeCountMessage));
}

// Changes the text only. endLifeCount stays as the answer set it, so a later ApplyLives overwrites
// what is shown here.
void UICodingFailWindow::OnLifeCountMessage(const std::string&, const int& lives) {
  if (engine::Text* text = textLifeCount.get()) text->set_text(std::to_string(lives));
}

void UICodingFailWindow::Show() {
  WWindow::Show();
  // Both values are cleared before the report goes out; otherwise a window shown a second time and
  // left early would apply the previous run's lives in OnHide.
  m_Answered = false;
  endLifeCount = 0;
  if (engine::SceneObject* view = viewSceneObject.get()) view->SetActive(false);
  FadeIn(sceneObject());
  try {
    if (engine::Text* text = textLifeCount.get()) text->set_text(std::to_string(GameData::growthNumData().LifeCount()));
    m_MapId = CurrentMapId();
    // The callbacks hold a Ref instead of the bare pointer because the reply can come after the
    // window is gone; the first lambda lets the sender ask whether it still exists.
    engine::Ref<UICodingFailWindow> self(this);
    LevelReport::Send(
        LevelReport::Make(false), [self] { return static_cast<bool>(self); },
        [self](const AddThroughRsp& answer) { self->OnAnswer(answer); }, [self] { self->GiveUp(); });
  } catch (const std::exception& e) {
    LogManager::LogException(e);
  }
}

// The new life count is only remembered here. It reaches the text and the stored data through
// ApplyLives, after kLivesDelay or when the window hides, whichever comes first.
void UICodingFailWindow::OnAnswer(const AddThroughRsp& answer) {
  m_Answered = true;
  endLifeCount = answer.lifeCount;
  GameData::lifeData().MylifeResData()->lifeCountDown = answer.lifeCountDown;
  GameData::lifeData().StartLifeCountDown();
  ReqShow();
  // The two routines run side by side: the heart starts at 0.5 s and the number changes at 1.0 s,
  // so the animation leads the change.
  StartRoutine(LivesRoutine(), "Lives");
  StartRoutine(HeartRoutine(), "Heart");
  if (m_MapId) DataRecord::FailLevel(std::to_string(m_MapId));
}

void UICodingFailWindow::ReqShow() {
  if (engine::SceneObject* view = viewSceneObject.get()) view->SetActive(true);
  if (engine::Text* text = message.get()) text->set_text(TextConfig::GetString(ReasonTextId(ErrorCodeParam())));
  if (AudioManager* audio = AudioManager::Singleton()) audio->Play(AUDIO_TYPE::GAME_FAIL_BG, nullptr);
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_LEVEL_LOSE_LOAD, SectionAndLevel());
}

// Sets the server's count outright instead of subtracting, so running twice does no harm: with 4
// lives stored and 3 answered, both LivesRoutine and OnHide write 3.
void UICodingFailWindow::ApplyLives() {
  if (engine::Text* text = textLifeCount.get()) text->set_text(std::to_string(endLifeCount));
  GameData::growthNumData().set_LifeCount(endLifeCount);
}

engine::Routine UICodingFailWindow::LivesRoutine() {
  co_await engine::Seconds(kLivesDelay);
  ApplyLives();
}

engine::Routine UICodingFailWindow::HeartRoutine() {
  co_await engine::Seconds(kHeartDelay);
  if (engine::SkeletonGraphic* heart = lifeSkeletonView.get()) {
    heart->animationState().ClearTracks();
    heart->animationState().SetAnimation(0, "xin", false);
  }
}

// Runs when the report brings no usable answer. The content was never revealed, so the window
// closes itself; false asks for the level list, not the main map.
void UICodingFailWindow::GiveUp() {
  ToBack();
  AddMessage<bool>(coding_levelscene, false);
}

void UICodingFailWindow::OnSelectLevel() {
  ToBack();
  AddMessage<bool>(coding_levelscene, false);
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_LEVEL_LOSE_CHOSELEVEL_CLICK);
}

void UICodingFailWindow::OnRepair() {
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_LEVEL_LOSE_RECTIFY_CLICK);
  // Once the answer has come its count decides, also before it shows (1 s later).
  const int lives = m_Answered ? endLifeCount : GameData::growthNumData().LifeCount();
  // If the answer took the last life, the stored count may still be 1 for a second, but lives is
  // already 0 here. The early return leaves the window open, and no restore is posted.
  if (lives <= 0) {
    DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_LEVEL_LOSE_RECTIFY_FAIL_CALLBACK);
    CommonNetRequest::Singleton().REQLifeTaskInfo(false);
    return;
  }
  ToBack();
  if (m_MapId) DataRecord::StartLevel(std::to_string(m_MapId));
  AddMessage<int>(coding_restore, 0);
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_LEVEL_LOSE_RECTIFY_LOAD, SectionAndLevel());
}

void UICodingFailWindow::OnTutorailClick() {
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_LEVEL_LOSE_LEARN_CLICK);
  CommonNetRequest::Singleton().ReqConfigData([] { ShareManeger::OpenMiniProgram(ShareManeger::MiniProgram::OLD); });
}

void UICodingFailWindow::OnHide() {
  // A window left before the answer keeps the lives as they are.
  if (m_Answered) ApplyLives();
  WWindow::OnHide();
  if (AudioManager* audio = AudioManager::Singleton()) audio->StopAll(false);
}

// Undoes the subscription made in Init, before the base tears the window down.
void UICodingFailWindow::OnDestroyed() {
  Unsubscribe<int>(update_lifeCount);
  WWindow::OnDestroyed();
}

}  // namespace Client
