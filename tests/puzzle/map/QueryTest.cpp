// Direction, rotation and forward-cell helpers of the grid, as tables.

#include <gtest/gtest.h>

#include "MapTestSupport.h"
#include "BuildPaths.h"

namespace {

using namespace Client::Game::Map;
using D = DirectionType;

// Fixture for the cell helpers. It works on an empty 5 by 5 map, so valid indices run from 0 to 4
// on both axes and a test sees just the records it adds itself.
class MapQuery : public ::testing::Test {
 protected:
  // The world member is built before SetUp runs, and its constructor clears the managers, so the
  // map has to be installed here. InitMapGrid takes no map, which is why set_mapData comes first.
  void SetUp() override {
    auto map = std::make_shared<MapData>();
    map->width = 5;
    map->height = 5;
    MapMgr::Singleton().set_mapData(map);
    MapMgr::Singleton().InitMapGrid();
  }
  maptest::World world_{std::filesystem::path(MIRVEX_DATA_DIR)};
};

// A forward rectangle is the strip of cells that touches the given side, one cell deep and as wide
// as that side. For {1, 1, 2, 3} facing Up it starts at y 1 + 3 = 4 and is 2 wide and 1 high. A
// strip off the grid yields no value; None returns the rectangle itself. The row with the largest
// int checks that x + 1 does not wrap into a valid cell.
TEST_F(MapQuery, ForwardRectsAndPoints) {
  struct Case {
    MapRectData rect;
    D dir;
    bool some;
    MapRectData want;
  } cases[] = {
      {{4, 2, 1, 1}, D::Right, false, {}},
      {{3, 2, 1, 1}, D::Right, true, {4, 2, 1, 1}},
      {{1, 1, 2, 3}, D::Up, true, {1, 4, 2, 1}},
      {{1, 1, 2, 3}, D::Right, true, {3, 1, 1, 3}},
      {{1, 1, 2, 3}, D::Down, true, {1, 0, 2, 1}},
      {{0, 1, 1, 1}, D::Left, false, {}},
      {{2, 2, 1, 1}, D::None, true, {2, 2, 1, 1}},
      {{2, 0, 1, 1}, D::Down, false, {}},
      {{2147483647, 0, 1, 1}, D::Right, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rect.ToString() + " dir " + std::to_string(static_cast<int>(c.dir)));
    auto got = MapHelper::GetForwardRect(&c.rect, c.dir);
    ASSERT_EQ(got.has_value(), c.some);
    if (c.some) {
      EXPECT_EQ(got->ToVector4(), c.want.ToVector4());
    }
  }
  EXPECT_FALSE(MapHelper::GetForwardRect(nullptr, D::Up));
  MapRectData wide(1, 1, 2, 3);
  auto p = MapHelper::GetForwardPoint(&wide, D::Up);
  ASSERT_TRUE(p);
  // The point moves one step from the rectangle's own corner, (1, 1) to (1, 2), and does not clear
  // its height of 3 as the strip at y 4 does.
  EXPECT_EQ(p->ToString(), "1,2,0");
}

TEST_F(MapQuery, TurningAndRotation) {
  struct Turn {
    D cur, rel, want;
  } turns[] = {
      {D::Left, D::Right, D::Up}, {D::Up, D::Left, D::Left},   {D::Up, D::Down, D::Down},
      {D::Right, D::Down, D::Left}, {D::None, D::Up, D::Left}, {D::Down, D::Right, D::Left},
      {D::Left, D::None, D::Left}, {D::Up, static_cast<D>(9), D::Up},
  };
  // A relative direction of None, or one outside the enum such as 9, leaves the current heading
  // unchanged.
  for (const auto& t : turns)
    EXPECT_EQ(MapHelper::GetRelativeDirect(t.cur, t.rel), t.want)
        << static_cast<int>(t.cur) << " turned by " << static_cast<int>(t.rel);

  struct Rot {
    int direct, degrees;
  } rots[] = {{-1, 0}, {0, 0}, {1, 0}, {2, 90}, {3, 180}, {4, -90}, {5, 0}};
  for (const auto& r : rots) {
    EXPECT_EQ(MapHelper::GetDegreeForDircet(r.direct), r.degrees) << r.direct;
    const engine::Quat q = MapHelper::RotateObject(r.direct);
    const engine::Quat want = engine::Quat::Euler(0, static_cast<float>(r.degrees), 0);
    // A quaternion and its negation are the same rotation, so only the size of the dot product
    // counts.
    EXPECT_NEAR(std::abs(engine::Quat::Dot(q, want)), 1.0f, 1e-5f) << r.direct;
  }
  EXPECT_EQ(MapHelper::RotateObject(0), engine::Quat::identity());
}

TEST_F(MapQuery, CellBoundsAndGroupRecords) {
  auto& mgr = MapMgr::Singleton();
  EXPECT_TRUE(mgr.SubscriptInvalid(5, 0));
  EXPECT_FALSE(mgr.SubscriptInvalid(4, 4));
  EXPECT_FALSE(mgr.SubscriptInvalid(MapRectData(3, 3, 2, 2)));  // ends at the edge
  EXPECT_TRUE(mgr.SubscriptInvalid(MapRectData(3, 3, 3, 2)));
  EXPECT_TRUE(mgr.SubscriptInvalid(MapRectData(1, 1, 0, 1)));
  EXPECT_EQ(mgr.GetMapGrid(-1, 0), nullptr);
  EXPECT_EQ(mgr.CheckObstacle(7, 7), ObstaclesType::None);

  // Writes records straight into the map data and creates no actors, so the queries below are
  // answered from the record lists alone.
  auto add = [&](int x, int y, int friendId, int objectId, bool ex = false) {
    if (ex) {
      auto g = std::make_shared<MapGridDataEx>();
      g->x = x, g->y = y, g->friend_ = friendId, g->objectId = objectId;
      mgr.mapData()->objectExs.push_back(g);
    } else {
      auto g = std::make_shared<MapGridData>();
      g->x = x, g->y = y, g->friend_ = friendId, g->objectId = objectId;
      mgr.mapData()->objects.push_back(g);
    }
  };
  add(2, 3, 4, 20111, true);
  add(2, 3, 4, 20301);
  add(2, 3, 5, 20302);
  add(9, 9, 4, 20302);  // outside the grid
  MapRectData from(2, 2, 1, 1);
  auto ahead = MapHelper::GetForwardGridByFriend(&from, D::Up, 4);
  ASSERT_TRUE(ahead);
  ASSERT_EQ(ahead->size(), 2u);
  EXPECT_EQ((*ahead)[0]->objectId, 20301);  // objects before objectExs
  EXPECT_EQ((*ahead)[1]->objectId, 20111);
  // Group 4 has three records. The second argument leaves out 20301 and the one at (9, 9) lies off
  // the grid, so 20111 remains.
  auto group = MapHelper::GetGridByFriend(4, 20301);
  ASSERT_EQ(group.size(), 1u);
  EXPECT_EQ(group[0]->objectId, 20111);
}

}  // namespace
