#pragma once
// Rounded corners for a picture: gives the object's UI graphic a material of
// the rounded-corner shader that knows the picture's size and corner radius.
// Refreshed when created, each time it is enabled and when the application
// gains or loses focus.

#include <memory>

#include "engine/assets/AssetKinds.h"
#include "engine/scene/SceneBehaviour.h"

namespace Client {

class Rounded : public engine::SceneBehaviour {
 public:
  static constexpr const char* kSizeProperty = "pic_size";

  // Nothing without a shader; else a new material with "pic_size" =
  // (width, height, isHideLeft ? 1 : 0, radius).
  void Refresh();

  void OnCreate() override { Refresh(); }
  void OnEnabled() override { Refresh(); }
  void OnApplicationFocus(bool) override { Refresh(); }

  float radius = 25;
  bool isHideLeft = true;
  engine::Ref<engine::Shader> roundedShader;

 private:
  std::unique_ptr<engine::Material> material_;
};

}  // namespace Client
