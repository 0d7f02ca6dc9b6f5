// The one registration every host calls knows every kind the shipped data names.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ActorConfig.h"
#include "app/ClientTypes.h"
#include "app/CodingScene.h"
#include "app/SceneTypes.h"
#include "editor/RegisterTypes.h"
#include "engine/base/TypeGroups.h"
#include "engine/base/TypeRegistry.h"
#include "engine/testing/TestHost.h"
#include "engine/ui/RegisterTypes.h"
#include "puzzle/role/CellNpcTypes.h"
#include "puzzle/role/Npc.h"
#include "puzzle/role/RegisterTypes.h"
#include "works/RegisterTypes.h"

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

// The feature libraries register late, on the first lookup that misses, and only types of
// their own: a description they gave again of another library's type would be dropped,
// and which one a lookup finds would hang on what was looked up first.
TEST(ClientTypes, LateLibrariesRegisterNoOtherLibrarysType) {
  auto& registry = engine::TypeRegistry::Get();
  engine::TestHost host;
  // As a level run's host starts: nothing registered, the engine's UI types kept for later.
  registry.Clear();
  engine::TypeGroups::Defer(&engine::ui::RegisterTypes);
  Client::RegisterClientTypes();
  EXPECT_FALSE(registry.Names().empty());  // listing the names runs every late registration
  EXPECT_EQ(engine::TypeGroups::DroppedLateDescriptions(), std::vector<std::string>{});
  for (const char* name : {"Client.UICodingWindow", "Client.UIUserLoginWindow", "Client.UICommonRemindPanel",
                           "Client.UIShareDesPanel", "Client.WebPageWindow", "Client.UIMessageNoticePanel",
                           "Client.WWindow", "Client.UIGuideWindow", "Canvas", "RectTransform"})
    EXPECT_NE(registry.Find(name), nullptr) << name;
}

// A miss registers the late libraries in turn only up to the one that has the name: the
// feature libraries still wait after the window framework's first lookup.
TEST(ClientTypes, AMissRegistersTheLateLibrariesUpToTheOneWithTheName) {
  auto& registry = engine::TypeRegistry::Get();
  engine::TestHost host;
  registry.Clear();
  engine::TypeGroups::Defer(&engine::ui::RegisterTypes);
  Client::RegisterClientTypes();
  EXPECT_NE(registry.Find("Client.UIIDELoading"), nullptr);
  EXPECT_NE(registry.Find("Client.TextToTexture"), nullptr);
  EXPECT_NE(registry.Find("Canvas"), nullptr);
  // Asked for now, a feature library registers for the first time.
  EXPECT_TRUE(engine::TypeGroups::FirstRegistration(&Client::Works::RegisterWorksTypes));
  EXPECT_TRUE(engine::TypeGroups::FirstRegistration(&Client::Editor::RegisterTypes));
  registry.Clear();  // the next test registers what it needs again
}

// The coding scene and the cell NPC kinds stand on bases that another registration
// may have made already. Registering them alone makes the bases without a lookup,
// which on a miss would register every late library; a later whole registration
// keeps the bases and what stands on them.
TEST(ClientTypes, TheSceneAndNpcBasesAreMadeWithoutWakingTheLateLibraries) {
  auto& registry = engine::TypeRegistry::Get();
  engine::TestHost host;
  registry.Clear();
  engine::TypeGroups::Defer(&Client::Works::RegisterWorksTypes);
  Client::CodingScene::RegisterType();
  Client::Game::Role::RegisterCellNpcTypes();
  // Still waiting: asked for now, the works library registers for the first time.
  EXPECT_TRUE(engine::TypeGroups::FirstRegistration(&Client::Works::RegisterWorksTypes));
  Client::RegisterSceneTypes();
  Client::Game::Role::RegisterTypes();
  for (const char* name : {"Client.CodingScene", "Client.BeginScene"}) {
    const engine::TypeInfo* info = registry.Find(name);
    ASSERT_NE(info, nullptr) << name;
    EXPECT_TRUE(info->IsA(typeid(Client::SceneInterface))) << name;
  }
  for (const char* name : {"Client.Game.Role.NpcTrap", "Client.Game.Role.NpcTarget"}) {
    const engine::TypeInfo* info = registry.Find(name);
    ASSERT_NE(info, nullptr) << name;
    EXPECT_TRUE(info->IsA(typeid(Client::Game::Role::Npc))) << name;
    EXPECT_TRUE(info->IsA(typeid(Client::Game::Role::Actor))) << name;
  }
  registry.Clear();  // the next test registers what it needs again
}

}  // namespace
