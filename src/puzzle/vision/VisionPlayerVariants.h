#pragma once
// The player characters' own views: the book character that counts targets,
// the bird, the mushroom and the book character of the home screen. They add
// sounds for status changes, a changing face texture, a sword shown while
// attacking and the turn towards the viewer at the end of a level.

#include <memory>
#include <string>

#include "engine/assets/AssetKinds.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "puzzle/vision/VisionPlayer.h"

namespace Client::Game::Vision {

// The material of a renderer found by path, owned by the view so that face
// changes touch this character only.
class ViewMaterial {
 public:
  // Finds the renderer at `path` below `root` and gives it a material of its own.
  void Attach(engine::Transform& root, const std::string& path);
  void Detach();
  engine::Material* get() const { return m_Material.get(); }
  // The main texture becomes `name` of the texture folder `folder`; looked up only
  // when it is not the one this set last and still shows.
  void SetMainTexture(const std::string& folder, const std::string& name);

 private:
  std::unique_ptr<engine::Material> m_Material;
  engine::Ref<engine::Object> m_Renderer;
  std::string m_MainFolder;
  std::string m_MainName;
  engine::Ref<engine::Texture2D> m_MainTexture;
};

// Shared by the views with a walking sound: stops the stored sound and starts the new one.
class WalkSound {
 public:
  void Stop();
  void Store(engine::AudioSource* source) { m_Source = engine::Ref<engine::AudioSource>(source); }
  engine::AudioSource* get() const { return m_Source.get(); }

 private:
  engine::Ref<engine::AudioSource> m_Source;
};

class VisionPlayerBooker : public VisionPlayer {
 public:
  static constexpr const char* FACE_PATH = "Kelmarks/CommonModel/Textures/BookerPlayer";

  void UpdateToStatus(PlayerStatus status) override;
  using VisionPlayer::UpdateToStatus;
  void PlayerStatusSound(PlayerStatus status) override;
  void RotateBack();
  void OnDestroyed() override;

  engine::SceneObject* jianObj() const { return m_JianObj.get(); }
  engine::Material* material() const { return m_Material.get(); }
  engine::AudioSource* moveSource() const { return m_MoveSource.get(); }

 protected:
  void OnStartView() override;
  engine::Routine DelayFinishStatus(PlayerStatus status);

  engine::Ref<engine::SceneObject> m_JianObj;
  ViewMaterial m_Material;
  WalkSound m_MoveSource;
  bool m_Subscribed = false;
};

class VisionPlayerBrid : public VisionPlayer {
 public:
  void PlayerStatusSound(PlayerStatus status) override;
  engine::AudioSource* moveSource() const { return m_MoveSource.get(); }

 private:
  WalkSound m_MoveSource;
};

class VisionPlayerMushroom : public VisionPlayer {
 public:
  static constexpr const char* TEXTURE_PATH = "Kelmarks/Model/Textures/MoguPlayer";

  void UpdateToStatus(PlayerStatus status) override;
  using VisionPlayer::UpdateToStatus;
  void PlayerStatusSound(PlayerStatus status) override;
  engine::Material* material() const { return m_Material.get(); }
  engine::AudioSource* moveSource() const { return m_MoveSource.get(); }

 protected:
  void OnStartView() override;

 private:
  ViewMaterial m_Material;
  WalkSound m_MoveSource;
};

class VisionPlayerHomeBooker : public VisionPlayer {
 public:
  void UpdatePlayerStatus(PlayerStatus status);
  void UpdateToStatus(PlayerStatus status) override;
  using VisionPlayer::UpdateToStatus;
  void PlayerStatusSound(PlayerStatus status) override;
  void OnSayHelloAction(float time, Action action);
  void OnClickBackAction(float time, Action action);
  void RotateBack();

  engine::SceneObject* jianObj() const { return m_JianObj.get(); }

 protected:
  void OnStartView() override;
  engine::Routine DelayFinishStatus(PlayerStatus status);

 private:
  engine::Ref<engine::SceneObject> m_JianObj;
  ViewMaterial m_Material;
  WalkSound m_MoveSource;
};

}  // namespace Client::Game::Vision
