#pragma once
// The editor camera: the designer pans over the map with a finger or the
// mouse, within limits fitted to the map. It keeps still while an element is
// held or no map is built, and for fingers over the user interface.

#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneBehaviour.h"

namespace Client::MapEditor {

class MECameraControl : public engine::SceneBehaviour {
 public:
  static constexpr const char* kTypeName = "Client.MapEditor.MECameraControl";

  // Limits and position for a map of that size in cells.
  void InitCamera(engine::Vec2 mapSize);
  engine::Vec2 GetLimitWidth(float mapW) const { return {0, mapW - showMapWidth}; }
  engine::Vec2 GetLimitHeight(float mapH) const { return {0, mapH - 2 * m_CameraSize + 1}; }
  // x and y inside the limits (a value below the lower limit takes it, else one
  // above the upper limit takes that); z the camera's own.
  engine::Vec3 FitCameraPosition(engine::Vec3 pos) const;

  // The pan, after the frame's other work.
  void OnLateFrame() override;

  engine::Vec2 hLimit() const { return m_hLimit; }
  engine::Vec2 vLimit() const { return m_vLimit; }

  engine::Ref<engine::Camera> mainCamera;
  float showMapWidth = 9;

 private:
  engine::Vec2 m_hLimit;
  engine::Vec2 m_vLimit;
  float m_CameraSize = 0;
};

}  // namespace Client::MapEditor
