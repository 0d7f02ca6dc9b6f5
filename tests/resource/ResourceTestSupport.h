#pragma once
// Shared set-up of the resource tests: a test host on a given data folder, the
// singletons as at process start, and the sprite renderer known to templates.

#include <filesystem>

#include "core/SingletonComponentBase.h"
#include "engine/assets/RegisterTypes.h"
#include "engine/assets/Resources.h"
#include "engine/base/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/TestHost.h"
#include "config/data/GameData.h"
#include "resource/RAssetMap.h"
#include "resource/RBundle.h"
#include "BuildPaths.h"

namespace restest {

inline void RegisterSpriteRenderer() {
  auto& r = engine::TypeRegistry::Get();
  if (r.Find("SpriteRenderer")) return;
  r.Add<engine::SpriteRenderer, engine::Component>("SpriteRenderer")
      .Property(
          "sprite",
          [](const engine::SpriteRenderer& s) { return engine::Ref<engine::Sprite>(const_cast<engine::Sprite*>(s.sprite())); },
          [](engine::SpriteRenderer& s, engine::Ref<engine::Sprite> v) { s.set_sprite(v.get()); });
}

inline engine::TestHostOptions FixtureData() {
  engine::TestHostOptions o;
  o.dataDir = std::filesystem::path(MIRVEX_TEST_DIR) / "data";
  return o;
}

// Forgets what earlier tests left in the process-wide singletons.
inline void FreshSingletons() {
  engine::assets::RegisterTypes();
  RegisterSpriteRenderer();
  SingletonComponentBase::ResetAllSingletons();
  Client::RBundle::Singleton().Reset();
  RAssetMap::Singleton().Clear();
  Client::GameData::playerInfoData().ClearHeadImages();
  engine::Resources::Clear();
}

}  // namespace restest
