#pragma once
// Tone, saturation and contrast of a UI image through the properties of the
// image-effect material. The setters write into whatever material the image
// has; CloneSelfMaterial first gives the image a copy of its own so that its
// settings do not reach the other images sharing the material. Each does
// nothing for a null image (or an image on the default material).

#include "engine/base/Math.h"

namespace engine {
class Image;
class Material;
}  // namespace engine

namespace Client {

class UIExtend {
 public:
  static constexpr const char* kShader = "Custom/UI/QvImageEffect";
  static constexpr const char* kClonePrefix = "cloneMat";

  static void CloneSelfMaterial(engine::Image* image);
  // Clamped to [-1, 1].
  static void SetToneIntensity(engine::Image* image, float v);
  // Clamped to [0, 1].
  static void SetSaturation(engine::Image* image, float v);
  static void setContrast(engine::Image* image, float v);
  static void SetToneColor(engine::Image* image, engine::Color toneColor);
  // Tone 0, contrast 1, saturation 1, tone colour white.
  static void ResetDefaultImageEffect(engine::Image* image);

 private:
  static engine::Material* MaterialOf(engine::Image* image);
};

}  // namespace Client
