/*
 * Gives an image its own material and sets colour effects on it. CloneSelfMaterial comes first:
 * the setters write to whatever material the image has, so without it a material shared with other
 * images would change for them too. The copies belong to an OwnMaterials component on the image's
 * object and live as long as it does.
 */
#include "ui/UIExtend.h"

#include <memory>
#include <vector>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace Client {

namespace {

// Keeps the materials copied for the images of one object.
class OwnMaterials : public engine::Component {
 public:
  // Each material is allocated separately, so the references handed out stay valid when the vector
  // grows.
  engine::Material& Make() { return *materials_.emplace_back(std::make_unique<engine::Material>()); }
  static OwnMaterials& Of(engine::SceneObject& obj) {
    auto* keeper = obj.GetComponent<OwnMaterials>();
    return keeper ? *keeper : obj.AddComponent<OwnMaterials>();
  }

 private:
  std::vector<std::unique_ptr<engine::Material>> materials_;
};

}  // namespace

engine::Material* UIExtend::MaterialOf(engine::Image* image) {
  // Null for a missing image and for a material of another type; the setters then do nothing.
  return image ? dynamic_cast<engine::Material*>(image->material()) : nullptr;
}

void UIExtend::CloneSelfMaterial(engine::Image* image) {
  if (!image) return;
  // The name prefix marks a material made here, so repeated calls keep the first copy and its
  // settings.
  if (engine::Material* current = MaterialOf(image); current && current->name().starts_with(kClonePrefix)) return;
  engine::Material& copy = OwnMaterials::Of(image->sceneObject()).Make();
  // Only the shader is set; property values of the image's former material are not carried over.
  copy.shader = engine::Ref<engine::Shader>(engine::Resources::Load<engine::Shader>(kShader));
  copy.set_name(kClonePrefix + image->sceneObject().name());
  image->set_material(&copy);
}

void UIExtend::SetToneIntensity(engine::Image* image, float v) {
  // Limited to -1 to 1, so 1.5 is stored as 1.
  if (engine::Material* m = MaterialOf(image)) m->SetFloat("_ToneIntensity", engine::Mathf::Clamp(v, -1, 1));
}

void UIExtend::SetSaturation(engine::Image* image, float v) {
  if (engine::Material* m = MaterialOf(image)) m->SetFloat("_Saturation", engine::Mathf::Clamp01(v));
}

void UIExtend::setContrast(engine::Image* image, float v) {
  // Stored as given, without the limits that tone intensity and saturation have.
  if (engine::Material* m = MaterialOf(image)) m->SetFloat("_Contrast", v);
}

void UIExtend::SetToneColor(engine::Image* image, engine::Color toneColor) {
  if (engine::Material* m = MaterialOf(image)) m->SetColor("_ToneColor", toneColor);
}

// Writes the neutral values but keeps the image's own material in place.
void UIExtend::ResetDefaultImageEffect(engine::Image* image) {
  SetToneIntensity(image, 0);
  setContrast(image, 1);
  SetSaturation(image, 1);
  SetToneColor(image, engine::Color::white());
}

}  // namespace Client
