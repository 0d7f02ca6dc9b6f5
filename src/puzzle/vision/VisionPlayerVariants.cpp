/*
 * Gives the player characters their own sounds, face textures, sword and end-of-level turn on top
 * of the shared player view. In the views that override UpdateToStatus, a status change first goes
 * through the common status update and then gets the character's own effects. PlayerStatusSound
 * compares the new status with curStatus, so it has to run while curStatus still holds the old
 * one. Model parts are found by path in OnStartView, and a missing part leaves out its own effect
 * without stopping the others.
 */
#include "puzzle/vision/VisionPlayerVariants.h"

#include "config/AudioType.h"
#include "core/messaging/Delegate.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "puzzle/code/ExecutionMgr.h"
#include "resource/AudioManager.h"
#include "resource/RTexture.h"

namespace Client::Game::Vision {

namespace {
// The result is null when there is no audio manager or nothing could be played; WalkSound accepts
// that null and then has nothing to stop.
engine::AudioSource* Play(AUDIO_TYPE type) {
  AudioManager* audio = AudioManager::Singleton();
  return audio ? audio->Play(type, nullptr) : nullptr;
}

engine::SceneObject* FindChild(engine::Transform& root, const std::string& path) {
  engine::Transform* t = root.Find(path);
  return t ? &t->sceneObject() : nullptr;
}
}  // namespace

// ---- shared parts

void ViewMaterial::Attach(engine::Transform& root, const std::string& path) {
  engine::SceneObject* part = FindChild(root, path);
  auto* renderer = part ? part->GetComponent<engine::Renderer>() : nullptr;
  if (!renderer) return;
  auto own = std::make_unique<engine::Material>();
  // Copies the shared material's shader and values, because writing a texture into the shared one
  // would change other renderers that use it.
  if (engine::Material* shared = renderer->material()) {
    own->shader = shared->shader;
    own->floats = shared->floats;
    own->vectors = shared->vectors;
    own->vectorArrays = shared->vectorArrays;
    own->colors = shared->colors;
    own->textures = shared->textures;
    own->set_name(shared->name());
  }
  // The renderer gets the new material before m_Material takes ownership, since that assignment
  // frees any material from an earlier Attach, which the renderer may still be showing.
  renderer->set_material(own.get());
  m_Renderer = engine::Ref<engine::Object>(renderer);
  m_Material = std::move(own);
}

void ViewMaterial::Detach() {
  // Clears the renderer's material only if it is still the view's own, so one set by other code
  // stays. This comes before m_Material is freed, or the renderer would keep a dangling pointer.
  if (auto* renderer = dynamic_cast<engine::Renderer*>(m_Renderer.get()))
    if (renderer->material() == m_Material.get()) renderer->set_material(nullptr);
  m_Renderer.reset();
  m_Material.reset();
  m_MainTexture.reset();
}

void ViewMaterial::SetMainTexture(const std::string& folder, const std::string& name) {
  if (!m_Material) return;
  engine::Texture2D* shown = m_MainTexture.get();
  // Skips the lookup only if folder, name and the texture now in the material all match the last
  // call. A failed lookup leaves shown null, so the next call tries again even with the same name.
  if (shown && name == m_MainName && folder == m_MainFolder && m_Material->mainTexture() == shown) return;
  engine::Texture2D* texture = RTexture::LoadTexture2DFullName(folder, name);
  m_Material->set_mainTexture(texture);
  m_MainTexture = engine::Ref<engine::Texture2D>(texture);
  m_MainFolder = folder;
  m_MainName = name;
}

void WalkSound::Stop() {
  if (engine::AudioSource* source = m_Source.get())
    if (AudioManager* audio = AudioManager::Singleton()) audio->Stop(source);
  m_Source.reset();
}

// ---- the book character

void VisionPlayerBooker::OnStartView() {
  VisionPlayer::OnStartView();
  if (!m_Subscribed) {
    ExecutionMgr::Singleton().onNotArriveTarget +=
        Delegate<>(static_cast<VisionPlayer*>(this), &VisionPlayer::OnNotArriveTarget);
    m_Subscribed = true;
  }
  m_Material.Attach(transform(), "book/head");
  m_JianObj = engine::Ref<engine::SceneObject>(FindChild(transform(), "book/jian"));
}

void VisionPlayerBooker::OnDestroyed() {
  // Removes the subscription with the same pointer type and method used to add it; left in place,
  // it would call into a destroyed view.
  if (m_Subscribed)
    ExecutionMgr::Singleton().onNotArriveTarget -=
        Delegate<>(static_cast<VisionPlayer*>(this), &VisionPlayer::OnNotArriveTarget);
  m_Subscribed = false;
  m_MoveSource.Stop();
  m_Material.Detach();
}

void VisionPlayerBooker::UpdateToStatus(PlayerStatus status) {
  VisionPlayer::UpdateToStatus(status);
  // The face starts from normal on each call, so a status without a case, such as Moving after a
  // Crash, puts the plain face back.
  const char* face = "head_normal";
  switch (status) {
    case PlayerStatus::Win:
      Play(AUDIO_TYPE::GAME_SUCC);
      RotateBack();
      face = "head_smile";
      break;
    case PlayerStatus::Lose:
      Play(AUDIO_TYPE::GAME_LOSE);
      RotateBack();
      face = "head_sad";
      break;
    case PlayerStatus::Crash:
      // A crash shows the dizzy face at once, while the losing sound and the turn follow one
      // second later.
      StartRoutine(DelayFinishStatus(status));
      face = "head_dizzy";
      break;
    default:
      break;
  }
  m_Material.SetMainTexture(FACE_PATH, face);
  if (engine::SceneObject* jian = m_JianObj.get()) jian->SetActive(status == PlayerStatus::Attack);
}

void VisionPlayerBooker::PlayerStatusSound(PlayerStatus status) {
  m_MoveSource.Stop();
  switch (status) {
    case PlayerStatus::Moving:
      if (curStatus != PlayerStatus::Moving) m_MoveSource.Store(Play(AUDIO_TYPE::BOOKER_WALK));
      break;
    case PlayerStatus::Push:
      Play(AUDIO_TYPE::PLAYER_PUSH_BOX);
      break;
    case PlayerStatus::Attack:
      Play(AUDIO_TYPE::BOOKER_ATTACK);
      break;
    case PlayerStatus::Rotation:
      Play(AUDIO_TYPE::PLAYER_ROTATE);
      break;
    default:
      break;
  }
}

// Sets an absolute rotation instead of adding to the current one, so calling it twice does not
// turn the character away again.
void VisionPlayerBooker::RotateBack() { transform().set_rotation(engine::Quat::AngleAxis(180.0f, rotateAxis)); }

engine::Routine VisionPlayerBooker::DelayFinishStatus(PlayerStatus) {
  co_await engine::Seconds(1.0);
  Play(AUDIO_TYPE::GAME_LOSE);
  RotateBack();
}

// ---- the bird

void VisionPlayerBrid::PlayerStatusSound(PlayerStatus status) {
  m_MoveSource.Stop();
  if (status == PlayerStatus::Moving && curStatus != PlayerStatus::Moving)
    m_MoveSource.Store(Play(AUDIO_TYPE::BIRD_MOVE));
  else if (status == PlayerStatus::Rotation)
    Play(AUDIO_TYPE::PLAYER_ROTATE);
}

// ---- the mushroom

void VisionPlayerMushroom::OnStartView() {
  m_Material.Attach(transform(), "MoguPlayer/mogu");
  VisionPlayer::OnStartView();
}

void VisionPlayerMushroom::UpdateToStatus(PlayerStatus status) {
  VisionPlayer::UpdateToStatus(status);
  m_Material.SetMainTexture(TEXTURE_PATH, status == PlayerStatus::IdleSad ? "mogu_sad" : "mogu_col");
}

void VisionPlayerMushroom::PlayerStatusSound(PlayerStatus status) {
  m_MoveSource.Stop();
  if (status == PlayerStatus::Moving && curStatus != PlayerStatus::Moving)
    m_MoveSource.Store(Play(AUDIO_TYPE::MOGU_MOVE));
  else if (status == PlayerStatus::Rotation)
    Play(AUDIO_TYPE::PLAYER_ROTATE);
}

// ---- the home screen's book character

void VisionPlayerHomeBooker::OnStartView() {
  VisionPlayer::OnStartView();
  m_Material.Attach(transform(), "book/head");
  m_JianObj = engine::Ref<engine::SceneObject>(FindChild(transform(), "book/jian"));
}

void VisionPlayerHomeBooker::UpdatePlayerStatus(PlayerStatus status) {
  // Runs before the early return and before curStatus changes, because PlayerStatusSound needs the
  // old status to tell the start of a walk.
  PlayerStatusSound(status);
  if (status == curStatus) return;
  engine::Animator* anim = animator();
  // Between two statuses other than HomeIdle the reset trigger is fired ahead of the new number:
  // Moving to Attack resets, then sets the status. Leaving HomeIdle for HomeHello sets the number
  // alone, and entering HomeIdle sets the number first and the trigger after it.
  if (status != PlayerStatus::HomeIdle && curStatus != PlayerStatus::HomeIdle && anim) {
    anim->ResetTrigger(PARAM_RESET);
    anim->SetTrigger(PARAM_RESET);
  }
  curStatus = status;
  if (anim) {
    anim->SetInteger(PARAM_STATUS, static_cast<int>(status));
    if (status == PlayerStatus::HomeIdle) anim->SetTrigger(PARAM_RESET);
  }
}

void VisionPlayerHomeBooker::UpdateToStatus(PlayerStatus status) {
  UpdatePlayerStatus(status);
  // Runs even if UpdatePlayerStatus returned early for an unchanged status, so a second HomeHello
  // plays the greeting again.
  switch (status) {
    case PlayerStatus::Win:
      Play(AUDIO_TYPE::GAME_SUCC);
      RotateBack();
      break;
    case PlayerStatus::Lose:
      Play(AUDIO_TYPE::GAME_LOSE);
      break;
    case PlayerStatus::Crash:
      StartRoutine(DelayFinishStatus(status));
      break;
    case PlayerStatus::HomeHello:
      Play(AUDIO_TYPE::SAYHELLO);
      break;
    case PlayerStatus::HomeTouch:
      Play(AUDIO_TYPE::HOMNEBACK);
      break;
    default:
      break;
  }
  if (engine::SceneObject* jian = m_JianObj.get()) jian->SetActive(status == PlayerStatus::Attack);
}

void VisionPlayerHomeBooker::PlayerStatusSound(PlayerStatus status) {
  m_MoveSource.Stop();
  switch (status) {
    case PlayerStatus::Moving:
      if (curStatus != PlayerStatus::Moving) m_MoveSource.Store(Play(AUDIO_TYPE::BOOKER_WALK));
      break;
    case PlayerStatus::Attack:
      Play(AUDIO_TYPE::BOOKER_ATTACK);
      break;
    case PlayerStatus::Rotation:
      Play(AUDIO_TYPE::PLAYER_ROTATE);
      break;
    default:
      break;
  }
}

// The status changes at once and the action runs when the timer ends; the false argument keeps the
// timer off real time.
void VisionPlayerHomeBooker::OnSayHelloAction(float time, Action action) {
  UpdateToStatus(PlayerStatus::HomeHello);
  StartWaitTimer(time, false, std::move(action));
}

void VisionPlayerHomeBooker::OnClickBackAction(float time, Action action) {
  UpdateToStatus(PlayerStatus::HomeTouch);
  StartWaitTimer(time, false, std::move(action));
}

void VisionPlayerHomeBooker::RotateBack() { transform().set_rotation(engine::Quat::AngleAxis(180.0f, rotateAxis)); }

engine::Routine VisionPlayerHomeBooker::DelayFinishStatus(PlayerStatus) {
  co_await engine::Seconds(1.0);
  Play(AUDIO_TYPE::GAME_LOSE);
  RotateBack();
}

}  // namespace Client::Game::Vision
