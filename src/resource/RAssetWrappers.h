/*
 * Declares typed wrappers that turn a resource path into an asset of one kind. Each passes itself
 * to RResource as the template argument and keeps its constructor private, leaving creation to the
 * befriended TSingleton.
 */
#pragma once
// The small typed wrappers: tuning data assets, text assets, materials and shaders.

#include <string>

#include "engine/assets/AssetKinds.h"
#include "resource/RResource.h"

namespace Client {

class RDataAsset : public RResource<RDataAsset> {
 public:
  static constexpr const char* kBasePath = "DataAsset/";
  // These are bare names for Load, which adds the folder: this one is looked up as
  // "DataAsset/VisionPlayerDataAsset".
  static constexpr const char* kVisionPlayerDataAsset = "VisionPlayerDataAsset";
  static constexpr const char* kNpcDeckBuilderDataAsset = "NpcDeckBuilderDataAsset";
  static constexpr const char* kNpcSnowMonsterDataAsset = "NpcSnowMonsterDataAsset";
  static constexpr const char* kNpcPenguinDataAsset = "NpcPenguinDataAsset";
  static constexpr const char* kNpcSnowballDataAsset = "NpcSnowballDataAsset";
  static constexpr const char* kNpcSpiderDataAsset = "NpcSpiderDataAsset";

  // The data asset (or derived) at "DataAsset/" + name.
  static engine::DataAsset* Load(const std::string& name);

 private:
  friend class TSingleton<RDataAsset>;
  RDataAsset() = default;
};

class RTextAssets : public RResource<RTextAssets> {
 public:
  // The name is the whole resource path; no folder is added.
  static engine::TextAsset* Load(const std::string& name);

 private:
  friend class TSingleton<RTextAssets>;
  RTextAssets() = default;
};

class RMaterial : public RResource<RMaterial> {
 public:
  // Load does not add this folder, so callers join it themselves; it has no slash at its end.
  static constexpr const char* kMaterialsPath = "Kelmarks/Materials";
  static engine::Material* Load(const std::string& name);

 private:
  friend class TSingleton<RMaterial>;
  RMaterial() = default;
};

class RShader : public RResource<RShader> {
 public:
  // Exactly a shader.
  static engine::Shader* Load(const std::string& name);

 private:
  friend class TSingleton<RShader>;
  RShader() = default;
};

}  // namespace Client
