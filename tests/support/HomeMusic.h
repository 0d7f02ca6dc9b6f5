#pragma once
// The resource packages started afresh with the package of the home music
// ("loginaudio") loaded, so that a test can ask the audio manager whether the
// home music plays. Tests that use it reset RBundle and RAssetMap when they end.

#include <gtest/gtest.h>

#include "engine/testing/TestHost.h"
#include "resource/BundleType.h"
#include "resource/RAssetMap.h"
#include "resource/RBundle.h"
#include "resource/ResourceLoader.h"

namespace Client::test {

inline void LoadHomeMusic(engine::TestHost& host) {
  RBundle::Singleton().Reset();
  RAssetMap::Singleton().Clear();
  RBundle::Singleton().Init();
  bool loaded = false;
  ResourceLoader::Singleton()->LoadDynamicBundles({BundleType::loginaudio}, [&] { loaded = true; });
  ASSERT_TRUE(host.RunUntil([&] { return loaded; })) << host.log().Dump();
}

}  // namespace Client::test
