#pragma once
// The root of a UI tree. A screen-space canvas at the root of the hierarchy
// covers the screen (or its camera's part of it): its rectangle is that size in
// pixels divided by the scale factor.
//  - Overlay, or camera mode without a usable camera: the content lives in
//    screen-pixel space (world x, y = screen pixels, (0, 0) at the lower left).
//  - Camera mode naming a usable camera: the canvas stands planeDistance in
//    front of the camera, turned with it and scaled so that it just fills the
//    camera's view; its content lives in the camera's world, drawn and hit
//    through the camera like the world objects it shows.
// A nested canvas may override the sorting order of its part of the tree.

#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/SceneBehaviour.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class UiCamera;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public SceneBehaviour {
 public:
  RenderMode renderMode() const { return m_RenderMode; }
  void set_renderMode(RenderMode m);
  // The camera a screen-space-camera canvas stands in front of (the render
  // layer's Camera, seen through what the UI needs of it).
  UiCamera* worldCamera() const;
  void set_worldCamera(UiCamera* cam);
  // The same for a camera component named by a template (anything else clears it).
  void set_worldCameraComponent(Component* cam);
  float planeDistance() const { return m_PlaneDistance; }
  void set_planeDistance(float d) { m_PlaneDistance = d; }
  int sortingOrder() const { return m_SortingOrder; }
  void set_sortingOrder(int o) { m_SortingOrder = o; }
  bool overrideSorting() const { return m_OverrideSorting; }
  void set_overrideSorting(bool o) { m_OverrideSorting = o; }
  float scaleFactor() const { return m_ScaleFactor; }
  void set_scaleFactor(float f);
  float referencePixelsPerUnit() const { return m_ReferencePixelsPerUnit; }
  void set_referencePixelsPerUnit(float v) { m_ReferencePixelsPerUnit = v; }
  bool pixelPerfect() const { return m_PixelPerfect; }
  void set_pixelPerfect(bool v) { m_PixelPerfect = v; }

  // The camera this canvas's content is drawn and hit through: its root
  // canvas's camera while that one is in camera mode with a usable camera;
  // null while the content lives in screen pixels.
  UiCamera* eventCamera() const;
  // The same for the canvas an object belongs to (null outside canvases).
  static UiCamera* EventCameraOf(const SceneObject& o);
  static const UiCamera* ProjectionOf(const SceneObject& o);
  static const UiCamera* ProjectionOf(const UiCamera* cam) { return cam; }

  // A canvas with no canvas above it.
  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // The sorting order that applies to this canvas's content.
  int renderOrder() const;
  RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

  void OnEnabled() override;
  void OnDisabled() override;
  void OnParentChanged() override { UpdateRoot(); }

  // Fits a root screen-space canvas to the screen (size, position, scale).
  void UpdateRoot();
  // Every enabled canvas, in switch-on order.
  static const std::vector<Canvas*>& allCanvases();
  // The per-frame UI pass of the layout stage: screen fitting of the root
  // canvases and their scalers, then the layout rebuild of dirty rectangles.
  static void UpdateCanvases();
  // Draw-order key of a graphic: the canvas that sorts it.
  static Canvas* SortingCanvasOf(const SceneObject& o);

  RenderMode m_RenderMode = RenderMode::ScreenSpaceCamera;
  float m_PlaneDistance = 100;
  int m_SortingOrder = 0;
  bool m_OverrideSorting = false;
  float m_ScaleFactor = 1;
  float m_ReferencePixelsPerUnit = 100;
  bool m_PixelPerfect = false;

 private:
  // The camera's component, for its lifetime, and the camera itself.
  Ref<Component> cameraComponent_;
  UiCamera* camera_ = nullptr;
  int hookId_ = 0;
};

}  // namespace engine
