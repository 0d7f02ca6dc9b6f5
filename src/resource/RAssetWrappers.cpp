#include "resource/RAssetWrappers.h"

#include "core/utils/PathUtils.h"

namespace Client {

engine::DataAsset* RDataAsset::Load(const std::string& name) {
  return Derived<engine::DataAsset>(
      RResource::Load(PathUtils::CombinePath(kBasePath, name), typeid(engine::DataAsset)));
}

engine::TextAsset* RTextAssets::Load(const std::string& name) {
  return Derived<engine::TextAsset>(RResource::Load(name, typeid(engine::TextAsset)));
}

engine::Material* RMaterial::Load(const std::string& name) {
  return Derived<engine::Material>(RResource::Load(name, typeid(engine::Material)));
}

engine::Shader* RShader::Load(const std::string& name) {
  return Exact<engine::Shader>(RResource::Load(name, typeid(engine::Shader)));
}

}  // namespace Client
