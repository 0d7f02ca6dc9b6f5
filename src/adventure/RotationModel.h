#pragma once
// A player's model shown through the interface picture "bookerImage": it faces
// the viewer at start, turns about an axis leaning 15 degrees back, and raises
// a double-tap event for two presses less than Interval apart (measured from
// the first press of the pair, which a quick third press extends). A moving
// touch is tested against the picture each frame; it does not turn the model.

#include "core/messaging/Event.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneBehaviour.h"
#include "engine/ui/EventHandlers.h"
#include "puzzle/map/ModelCameraUser.h"

namespace Client {

class UIMainHudWindow;

class RotationModel : public engine::SceneBehaviour,
                      public engine::IPointerDownHandler,
                      public Game::Map::IModelCameraUser {
 public:
  static constexpr const char* kTypeName = "Client.RotationModel";
  static constexpr const char* kModelPicture = "bookerImage";

  RotationModel();

  void OnStart() override;
  void OnFrame() override;
  void OnPointerDown(engine::PointerEventData& e) override;
  // A press at t seconds of real time since start-up.
  void PressAt(float t);
  void OnDoubuleClick() {}
  void Rotate(float twistDegrees);
  // Whether the pointer is over the model picture.
  bool IsSelectModel() const;
  void Init(UIMainHudWindow* uIMainHudWindow) { m_uIMainHudWindow = uIMainHudWindow; }
  // The model camera sets Camera when it makes the model.
  void SetModelCamera(const engine::Ref<engine::Camera>& camera) override { Camera = camera; }

  Event<> doubleClick;
  float Interval = 0.5f;
  float firstClicked = -1000;
  float secondClicked = -1000;
  engine::Ref<engine::Camera> Camera;
  engine::Vec3 rotateAxis;
  float currenMove = 0;
  float endMove = 0;
  static constexpr float EPSILON = 0.01f;

 private:
  UIMainHudWindow* m_uIMainHudWindow = nullptr;
};

}  // namespace Client
