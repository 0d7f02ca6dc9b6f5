/*
 * Drives three waiting windows from broadcast messages, a delayed routine and a per-frame progress
 * bar. The scene window keeps one flag for the load and one for the network, and goes back when
 * both are true, whichever message comes last. The start-up window holds its finish action in a
 * static slot and runs it once its own bar has reached 1.
 */
#include "ui/LoadingWindows.h"

#include "core/utils/TextForm.h"
#include "engine/scene/Time.h"
#include "resource/ResourceLoader.h"

namespace Client {

namespace {
void RunAction(const std::any& param) {
  // The pointer form of any_cast gives null instead of throwing, so an empty or differently typed
  // parameter runs nothing.
  if (const auto* action = std::any_cast<std::function<void()>>(&param))
    if (*action) (*action)();
}
}  // namespace

// ---- UILoadingWindow ----

void UILoadingWindow::Init() {
  WWindow::Init();
  mskeleton = engine::Ref<engine::SkeletonComponent>(GetComponentInChildren<engine::SkeletonComponent>(true));
  Subcribe<int>("loading_end", MessageHandler<int>(this, &UILoadingWindow::OnIntMessage));
  Subcribe<bool>("loading_wait_net_end", MessageHandler<bool>(this, &UILoadingWindow::OnBoolMessage));
  Subcribe<float>("loading_progress", MessageHandler<float>(this, &UILoadingWindow::OnFloatMessage));
}

void UILoadingWindow::OnIntMessage(const std::string& key, const int&) {
  if (key != "loading_end") return;
  m_SceneLoadEnd = true;
  // Show sets m_WaitNetEnd to true, so a scene that never sends "loading_wait_net_end" closes
  // here; an earlier false leaves the closing to OnBoolMessage.
  if (m_WaitNetEnd) ToBack();
}

void UILoadingWindow::OnBoolMessage(const std::string& key, const bool& value) {
  if (key != "loading_wait_net_end") return;
  m_WaitNetEnd = value;
  if (m_SceneLoadEnd && value) ToBack();
}

void UILoadingWindow::OnFloatMessage(const std::string&, const float&) {}

void UILoadingWindow::OnLoadEnd() {
  if (m_SceneLoadEnd && m_WaitNetEnd) ToBack();
}

void UILoadingWindow::Show() {
  // Both flags are reset before the action runs, so messages the action causes are not wiped out.
  m_SceneLoadEnd = false;
  m_WaitNetEnd = true;
  if (mskeleton) mskeleton->animationState().SetAnimation(0, "animation", false);
  std::any param = m_Param_;
  WWindow::Show();
  RunAction(param);
}

void UILoadingWindow::ToBack() {
  if (mskeleton) mskeleton->animationState().ClearTracks();
  WWindow::ToBack();
}

void UILoadingWindow::OnDestroyed() {
  if (cachedSceneObject()) {
    Unsubscribe<int>("loading_end");
    Unsubscribe<float>("loading_progress");
  }
  WWindow::OnDestroyed();
}

// ---- UINetLoaderPanel ----

void UINetLoaderPanel::Init() {
  WWindow::Init();
  UIManager::FocusToWindowTop(this);
}

void UINetLoaderPanel::Show() {
  WWindow::Show();
  StartRoutine(ShowSpinnerLater(), "ShowSpinnerLater");
}

engine::Routine UINetLoaderPanel::ShowSpinnerLater() {
  // A wait that ends within this second never shows the spinner, because Hide stops the routine.
  co_await engine::Seconds(1);
  if (loading) loading->SetActive(true);
}

void UINetLoaderPanel::Hide() {
  if (loading) loading->SetActive(false);
  StopAllRoutines();
  WWindow::Hide();
}

// ---- UIResourceLoadWindow ----

void UIResourceLoadWindow::StartLoad(Action finish) {
  // The slot is static, so a second StartLoad before the bar is full replaces the first action.
  m_LoadEndEvent_ = std::move(finish);
  UIManager::ShowWindow(kPath);
}

void UIResourceLoadWindow::Init() {
  m_CalledIsDone_ = false;
  m_ProcessSpeed_ = 0.3f;
  m_Pre_Value = 0;
  WWindow::Init();
  Subcribe<float>("loading_start_progress", MessageHandler<float>(this, &UIResourceLoadWindow::OnProgress));
}

void UIResourceLoadWindow::OnProgress(const std::string& key, const float& value) {
  if (key != "loading_start_progress") return;
  // Only the widgets change here; m_Pre_Value keeps its value, and OnFrame draws that over this
  // one while the bar still moves.
  if (m_Progress_) m_Progress_->set_value(value);
  if (m_Pre_Text) m_Pre_Text->set_text(ToText(value * 100.0f) + "%");
}

void UIResourceLoadWindow::Show() {
  if (m_Progress_) m_Progress_->set_value(0);
  if (m_Pre_Text) m_Pre_Text->set_text("0%");
  std::any param = m_Param_;
  WWindow::Show();
  RunAction(param);
}

bool UIResourceLoadWindow::StartResourcesLoaded() {
  if (s_StartLoaded) return s_StartLoaded();
  ResourceLoader* loader = ResourceLoader::Singleton();
  return loader && loader->StartResourceLoadEnd();
}

void UIResourceLoadWindow::OnFrame() {
  // The exact comparison works because overshoot is clamped to 1.0f below; finish therefore runs a
  // frame after 100% is drawn.
  if (m_Pre_Value == 1.0f) {
    if (!m_CalledIsDone_) {
      m_CalledIsDone_ = true;
      // The slot is emptied before the call, so an action that finish itself stores through
      // StartLoad is kept.
      Action finish = std::move(m_LoadEndEvent_);
      m_LoadEndEvent_ = nullptr;
      if (finish) finish();
      ToBack();
    }
    return;
  }
  m_Pre_Value += engine::Time::deltaTime() * m_ProcessSpeed_;
  if (StartResourcesLoaded()) {
    m_ProcessSpeed_ = std::min(m_ProcessSpeed_ + 0.02f, m_cMaxProcessSpeed);
    if (m_Pre_Value > 1.0f) m_Pre_Value = 1.0f;
  } else if (m_Pre_Value >= 0.9f) {
    // Holding at 0.9 until the resources are in keeps the finish branch out of reach.
    m_Pre_Value = 0.9f;
  } else if (m_Pre_Value > 0.45f) {
    // Speed changes per frame, not per second: from 0.3 down to 0.02 takes about 56 frames.
    m_ProcessSpeed_ = std::max(m_ProcessSpeed_ - 0.005f, 0.02f);
  }
  if (m_Progress_ && m_Pre_Text) {
    m_Progress_->set_value(m_Pre_Value);
    const float percent = m_Pre_Value * 100.0f;
    m_Pre_Text->set_text(std::to_string(static_cast<int>(percent)) + "%");
  }
}

void UIResourceLoadWindow::OnDestroyed() {
  if (cachedSceneObject()) Unsubscribe<float>("loading_start_progress");
  WWindow::OnDestroyed();
}

}  // namespace Client
