// The one registration every host calls knows every kind the shipped data names.

#include <gtest/gtest.h>

#include <string>

#include "config/ActorConfig.h"
#include "app/ClientTypes.h"
#include "engine/base/TypeRegistry.h"
#include "engine/testing/TestHost.h"

namespace {

TEST(ClientTypes, EveryActorRowWindowSceneAndViewKindIsRegistered) {
  engine::TestHost host;
  Client::RegisterClientTypes();
  Client::RegisterClientTypes();  // a second host's call changes nothing
  const auto& registry = engine::TypeRegistry::Get();
  for (const auto& row : Client::ActorConfig::Singleton().Table()) {
    if (row->className.empty()) continue;  // ground tiles have no class
    EXPECT_NE(registry.Find(row->className), nullptr) << row->id << " " << row->className;
  }
  for (const char* name : {"Client.WindowRoot", "Client.UICodingWindow", "Client.BeginScene", "Client.CodingScene",
                           "Client.Game.Role.PlayerBooker", "Client.Game.Vision.VisionNpcDeck", "Canvas",
                           "TweenAnimation", "ClientMessageDisPatcher", "Client.UIIDELoading"})
    EXPECT_NE(registry.Find(name), nullptr) << name;
}

}  // namespace
