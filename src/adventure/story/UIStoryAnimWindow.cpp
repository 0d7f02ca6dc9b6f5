/*
 * Turns a story row of the current level into a timed run that borrows the map's camera.
 * StartStoryAnim stores the continuation and hands the row to the window, Show unpacks it and
 * ShowAnimation takes the camera. LoadSkeletonView and DelayLoadNextSkeletonView then call each
 * other along the rows until none is left and FinishAni closes the run. InitCamera and ResetCamera
 * work as a pair through the saved camera fields.
 */
#include "adventure/story/UIStoryAnimWindow.h"

#include <string>

#include "base/LogManager.h"
#include "config/data/GameData.h"
#include "engine/device/Screen.h"
#include "engine/scene/Engine.h"
#include "puzzle/map/CodingCameraControl.h"
#include "puzzle/map/MapMgr.h"
#include "puzzle/map/MapMgrCamera.h"
#include "resource/AudioManager.h"
#include "resource/RBlueprint.h"
#include "ui/UIManager.h"

namespace Client {

namespace {
// Uses the section and level MapMgr holds at the moment of the call, so both must be set before
// asking; null means no such story.
const StoryAnimData* HeadRow(StoryAnimType type) {
  const auto& map = Game::Map::MapMgr::Singleton();
  return StoryAnimConfig::Singleton().GetDataBySectionAndLevel(map.section(), map.level(), static_cast<int>(type));
}
}  // namespace

bool UIStoryAnimWindow::HasStory(StoryAnimType type) { return HeadRow(type) != nullptr; }

void UIStoryAnimWindow::StartStoryAnim(StoryAnimType type, Action finish) {
  const StoryAnimData* head = HeadRow(type);
  if (!head) {
    if (finish) finish();
    return;
  }
  // Stored before the window opens, because a Show that finds no row goes straight to FinishAni,
  // which takes the continuation from here.
  m_Finish = std::move(finish);
  UIManager::ShowWindow(kPath, head);
}

void UIStoryAnimWindow::Show() {
  WWindow::Show();
  // The cast matches only the exact pointer type StartStoryAnim passes; any other content gives
  // null instead of throwing, and the continuation still runs through FinishAni.
  const StoryAnimData* const* row = std::any_cast<const StoryAnimData*>(&param());
  if (row && *row) {
    ShowAnimation(**row);
    return;
  }
  LogManager::LogError("UIStoryAnimWindow: shown without a story row");
  FinishAni();
}

void UIStoryAnimWindow::ShowAnimation(const StoryAnimData& data) {
  const int section = Game::Map::MapMgr::Singleton().section();
  bool skippable = true;
  if (data.type == static_cast<int>(StoryAnimType::start)) skippable = GameData::mapData().GetFirstLevelStar(section) > 0;
  else if (data.type == static_cast<int>(StoryAnimType::end)) skippable = GameData::mapData().GetLastLevelStar(section) > 0;
  if (skipBtn) skipBtn->SetActive(skippable);

  if (Game::Map::CodingCameraControl* control = Game::Map::MapMgrCamera::mapCameraControl()) {
    control->set_enabled(false);
    m_MainCamera = engine::Ref<engine::Camera>(control->camera());
  }
  m_CameraTaken = m_MainCamera != nullptr;
  if (m_CameraTaken) {
    // InitCamera has to come first: it saves the size and position that FitCamera then overwrites.
    InitCamera(m_MainCamera.get());
    FitCamera(m_MainCamera.get());
  } else {
    LogManager::LogWarning("UIStoryAnimWindow: no map camera; the story plays without taking a camera over");
  }
  if (AudioManager* audio = AudioManager::Singleton()) audio->StopAllBgm(false);
  LoadSkeletonView(data);
}

void UIStoryAnimWindow::DestroyView() {
  if (m_skeletonView) engine::DestroyImmediate(m_skeletonView.get());
  m_skeletonView = {};
}

void UIStoryAnimWindow::LoadSkeletonView(const StoryAnimData& data) {
  DestroyView();
  if (!data.audio.empty()) {
    if (AudioManager* audio = AudioManager::Singleton()) audio->Play(data.audio, false, false);
  }
  m_skeletonView = engine::Ref<engine::SceneObject>(RBlueprint::Instantiate(data.path, nullptr));
  if (!m_skeletonView) LogManager::LogWarning("UIStoryAnimWindow: no story view at " + data.path);
  const StoryAnimData* next = StoryAnimConfig::Singleton().GetData(data.next);
  // The wait starts even when no view was made, so a missing template does not stall the chain.
  // Rows of 3 and 2 seconds reach FinishAni after about 5.
  StartRoutine(DelayLoadNextSkeletonView(data.duration, next), "DelayLoadNextSkeletonView");
}

engine::Routine UIStoryAnimWindow::DelayLoadNextSkeletonView(float duration, const StoryAnimData* next) {
  co_await engine::Seconds(duration);
  if (next) LoadSkeletonView(*next);
  else FinishAni();
}

void UIStoryAnimWindow::InitCamera(engine::Camera* cam) {
  if (!cam) return;
  m_OldSize = cam->orthographicSize();
  m_OldPosition = cam->transform().position();
  m_CullingMask = cam->cullingMask();
  cam->set_cullingMask(kStoryCullingMask);
}

void UIStoryAnimWindow::ResetCamera(engine::Camera* cam) {
  if (!cam) return;
  cam->set_cullingMask(m_CullingMask);
  cam->set_orthographicSize(m_OldSize);
  cam->transform().set_position(m_OldPosition);
}

void UIStoryAnimWindow::FinishAni() {
  // Comes first so that, after a skip, a pending wait cannot load the next view into a finished
  // story.
  StopAllRoutines();
  if (AudioManager* audio = AudioManager::Singleton()) audio->StopAll(false);
  DestroyView();
  if (m_CameraTaken) ResetCamera(m_MainCamera.get());
  m_CameraTaken = false;
  if (Game::Map::CodingCameraControl* control = Game::Map::MapMgrCamera::mapCameraControl()) control->set_enabled(true);
  ToBack();
  // Moved out and emptied before the call, so the continuation can start another story without its
  // newly stored action being cleared here.
  Action finish = std::move(m_Finish);
  m_Finish = nullptr;
  if (finish) finish();
}

void UIStoryAnimWindow::FitCamera(engine::Camera* cam) {
  if (!cam) return;
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  // At 2400 x 1080 the ratio is 2.22 and the size 1080 x 9.6 / 2400 = 4.32, which keeps the view
  // 19.2 units wide and puts y at 0.54. A height of 0 takes 5.4 without dividing.
  const float size = (h > 0 && w / h > 1.7777778f) ? h * 9.6f / w : 5.4f;
  cam->set_orthographicSize(size);
  engine::Transform& t = cam->transform();
  const engine::Vec3 p = t.position();
  t.set_position(engine::Vec3(0, (5.4f - size) * 0.5f, p.z));
}

}  // namespace Client
