// Press plates and the traps of their group, and the level reset that closes them.

#include <gtest/gtest.h>

#include "CellWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "puzzle/role/NpcTraps.h"
#include "resource/RTexture.h"

namespace celltest {
namespace {

using Role::NpcTrap;
using Role::NpcTrapTrigger;

// Presses a plate by grid messages and follows the traps of its group: their obstacle state, their
// pictures, the shrinking of their parts over time, and the reset that closes them again. The
// fixture loads one plate, three traps of its group and one of another group, and Press sends the
// full message sequence. Opening takes effect at once with the release, while the shrinking needs
// the host to advance. Sprites are compared by pointer, so the checks rely on LoadSprite returning
// the same sprite for the same path.
const engine::Sprite* SpriteAt(const std::string& path) { return Client::RTexture::LoadSprite(path); }

// Returns null when the NPC, its scene object or the named child is missing, so callers assert the
// result before reading its scale.
engine::Transform* Child(const std::shared_ptr<Role::Npc>& npc, const std::string& name) {
  return npc && npc->sceneObject() ? npc->sceneObject()->transform().Find(name) : nullptr;
}

class TrapsTest : public ::testing::Test {
 protected:
  // Declared first and so destroyed last: the NPC pointers below are released before the world
  // resets the map.
  World world;
  std::shared_ptr<NpcTrapTrigger> plate;
  std::shared_ptr<NpcTrap> near, far, gate, other;

  void SetUp() override {
    // The fifth value is the group. The plate, the traps at x = 2 and x = 4 and the gate share 3;
    // the trap at x = 5 has 4 and must not react.
    world.Load(7, 3, {{BOOKER, 0, 1, 2}, {PLATE, 1, 1, -1, 3}, {TRAP, 2, 1, -1, 3}, {TRAP, 4, 1, -1, 3},
                      {GATE, 3, 2, -1, 3}, {TRAP, 5, 1, -1, 4}, {TARGET, 6, 1, -1, -1, BOOKER}});
    plate = world.NpcAt<NpcTrapTrigger>(1, 1);
    near = world.NpcAt<NpcTrap>(2, 1);
    far = world.NpcAt<NpcTrap>(4, 1);
    gate = world.NpcAt<NpcTrap>(3, 2);
    other = world.NpcAt<NpcTrap>(5, 1);
    // A fatal failure in SetUp makes the framework skip the test body, so the tests can use these
    // pointers unchecked.
    ASSERT_TRUE(plate && near && far && gate && other);
  }

  // Sends the messages in the order of a real press. The traps open on the last one, so leaving it
  // out keeps them shut.
  void Press() {
    world.Send(1, 1, GameMsg::PRESS_OBJECT_START);
    world.Send(1, 1, GameMsg::PRESS_OBJECT);
    world.Send(1, 1, GameMsg::PRESS_OBJECT_END);
  }
};

TEST_F(TrapsTest, APressOpensEveryTrapOfTheGroupAtOnce) {
  for (int x : {2, 4, 5})
    EXPECT_TRUE(Role::Actor::HasType(MapHelper::CheckObstacle(x, 1), ObstaclesType::BeTrigger)) << x;

  world.Send(1, 1, GameMsg::PRESS_OBJECT_START);
  world.Send(1, 1, GameMsg::PRESS_OBJECT);
  ASSERT_NE(plate->spriteRenderer(), nullptr);
  EXPECT_EQ(plate->spriteRenderer()->sprite(), SpriteAt("Kelmarks/Npc/Textures/TrapTriggerPressed"));
  EXPECT_TRUE(near->isObstacle());  // the traps wait for the release

  world.Send(1, 1, GameMsg::PRESS_OBJECT_END);
  for (const auto& trap : {near, far, gate}) EXPECT_FALSE(trap->isObstacle());
  EXPECT_FALSE(Role::Actor::HasType(MapHelper::CheckObstacle(2, 1), ObstaclesType::BeTrigger));
  EXPECT_TRUE(other->isObstacle());  // another group stays shut
  ASSERT_NE(near->spriteRenderer(), nullptr);
  EXPECT_EQ(near->spriteRenderer()->sprite(), SpriteAt("Kelmarks/Npc/Textures/TrapOpen"));
}

TEST_F(TrapsTest, ATrapWithoutTextureShrinksAwayAndAResetBringsItBackClosed) {
  Press();
  engine::Transform* body = Child(near, "body");
  ASSERT_NE(body, nullptr);
  // The shrink is under way after 0.3 s and must be over after 0.7 s in total, so the two advances
  // look at it from both sides.
  world.host.Advance(0.3);
  EXPECT_GT(body->localScale().x, 0.0f);
  EXPECT_LT(body->localScale().x, 1.0f);
  EXPECT_TRUE(near->sceneObject()->activeSelf());
  world.host.Advance(0.4);
  EXPECT_FALSE(near->sceneObject()->activeSelf());
  // A trap without a texture part is hidden as a whole once it has shrunk, unlike the gate, which
  // stays active.
  EXPECT_FALSE(near->hasTexture());

  MapHelper::Restore();
  EXPECT_TRUE(near->sceneObject()->activeSelf());
  EXPECT_EQ(body->localScale(), engine::Vec3(1, 1, 1));
  EXPECT_TRUE(near->isObstacle());
  EXPECT_TRUE(Role::Actor::HasType(MapHelper::CheckObstacle(2, 1), ObstaclesType::BeTrigger));
  EXPECT_EQ(near->spriteRenderer()->sprite(), SpriteAt("Kelmarks/Npc/Textures/TrapClose"));
  EXPECT_EQ(plate->spriteRenderer()->sprite(), SpriteAt("Kelmarks/Npc/Textures/TrapTrigger"));
  // Nothing left of the shrink runs on after the reset.
  world.host.Advance(1.0);
  // The extra second is longer than the whole shrink, so a leftover animation would have scaled or
  // hidden the trap again by now.
  EXPECT_TRUE(near->sceneObject()->activeSelf());
  EXPECT_EQ(body->localScale(), engine::Vec3(1, 1, 1));
}

TEST_F(TrapsTest, AGateKeepsItsTextureOpenedWhileItsBarsShrink) {
  Press();
  world.host.Advance(1.0);
  EXPECT_TRUE(gate->hasTexture());
  EXPECT_TRUE(gate->sceneObject()->activeSelf());
  engine::Transform* texture = Child(gate, "texture");
  engine::Transform* bars = Child(gate, "bars");
  ASSERT_TRUE(texture && bars);
  EXPECT_EQ(texture->localScale(), engine::Vec3(1, 1, 1));
  EXPECT_EQ(bars->localScale(), engine::Vec3(0, 0, 0));
  // The picture is drawn by the texture child, which is why it can show the open state while the
  // bars are scaled to zero.
  EXPECT_EQ(gate->spriteRenderer(), texture->sceneObject().GetComponent<engine::SpriteRenderer>());
  EXPECT_EQ(gate->spriteRenderer()->sprite(), SpriteAt("Kelmarks/Npc/Textures/TrapOpen"));

  MapHelper::Restore();
  EXPECT_EQ(bars->localScale(), engine::Vec3(1, 1, 1));
  EXPECT_EQ(gate->spriteRenderer()->sprite(), SpriteAt("Kelmarks/Npc/Textures/TrapClose"));
  EXPECT_TRUE(gate->isObstacle());
}

TEST_F(TrapsTest, APlateWithoutASecondaryPictureKeepsItsPicture) {
  // A local copy, so that clearing the link leaves the row in the actor table, which other NPCs
  // may use, as it was.
  Client::ActorConfig::ActorInfo bare = *plate->actorInfo();
  bare.secResLink.clear();
  plate->set_actorInfo(&bare);
  auto* renderer = plate->sceneObject()->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(renderer, nullptr);
  const engine::Sprite* before = renderer->sprite();
  world.Send(1, 1, GameMsg::PRESS_OBJECT);
  EXPECT_EQ(plate->spriteRenderer(), renderer);
  EXPECT_EQ(renderer->sprite(), before);
  // The missing picture affects only the plate's look; the release still opens the group.
  world.Send(1, 1, GameMsg::PRESS_OBJECT_END);
  EXPECT_FALSE(near->isObstacle());
  // The plate was given the address of a local, which ends before the fixture does, so it is taken
  // away here.
  plate->set_actorInfo(nullptr);
}

TEST_F(TrapsTest, AnUnloadWhileATrapShrinksEndsQuietly) {
  Press();
  // At 0.2 s the shrink is still running, as it is at 0.3 s in the test above.
  world.host.Advance(0.2);
  // The fixture still holds the traps, so the objects outlive the unload. The destructor of World
  // calls Reset once more, which must work on an empty map.
  World::Reset();
  world.host.Advance(1.0);
  EXPECT_TRUE(Role::NpcMgr::Singleton().actors().empty());
}

}  // namespace
}  // namespace celltest
