// The level load through MapMgr, one step per frame as the coding scene calls
// it, on the fixture map; and the bad map files, which load without the bad
// object or are refused as a whole.

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "MapTestSupport.h"
#include "core/messaging/BusKeys.h"
#include "core/messaging/MessageBusManager.h"
#include "engine/render/SpriteRenderer.h"
#include "puzzle/role/GroupMgr.h"
#include "puzzle/role/NpcMgr.h"
#include "puzzle/role/NpcNormal.h"
#include "puzzle/role/PlayerMgr.h"

namespace {

using namespace Client::Game::Map;
using namespace Client::Game::Role;
using Client::Messaging::Bus::MessageBusManager;
namespace Keys = Client::Messaging::Bus::Keys;

// Loads a level the way the coding scene does: one step per frame.
void LoadStepwise(engine::TestHost& host, int section, int level) {
  auto& mgr = MapMgr::Singleton();
  // Section and level are stored first because LoadMapData is called here without arguments. The
  // data must be loaded before the grid is sized from it, and the cells must exist before objects
  // are listed in them.
  mgr.set_section(section);
  mgr.set_level(level);
  host.Step();
  mgr.LoadMapData();
  host.Step();
  mgr.LoadMapBg();
  host.Step();
  mgr.InitMapGrid();
  host.Step();
  mgr.LoadMapObjects();
  host.Step();
  mgr.OnMapLoadEnd();
  host.Step();
}

TEST(MapLoad, FixtureMapBuildsActorsCellsAndPostsTheLevelData) {
  maptest::World world;
  // All three subscribers append to this one list, so it shows the order across the keys and not
  // just that each message came. They must be subscribed before the load that posts the messages.
  std::vector<std::string> posts;
  TypeBaseDataList palette;
  CmdSerializeDataList program;
  auto onInit = MessageBusManager::Subscribe<int>(Keys::coding_init_game);
  onInit->OnMessageReceived += [&](const std::string& key, const int& v) { posts.push_back(key + "=" + std::to_string(v)); };
  auto onPalette = MessageBusManager::Subscribe<TypeBaseDataList>(Keys::coding_initcreatecmd);
  onPalette->OnMessageReceived += [&](const std::string& key, const TypeBaseDataList& v) {
    posts.push_back(key);
    palette = v;
  };
  auto onProgram = MessageBusManager::Subscribe<CmdSerializeDataList>(Keys::coding_initcmd);
  onProgram->OnMessageReceived += [&](const std::string& key, const CmdSerializeDataList& v) {
    posts.push_back(key);
    program = v;
  };

  LoadStepwise(world.host(), 9, 1);
  EXPECT_TRUE(world.Errors().empty()) << maptest::Join(world.Errors());

  auto& mgr = MapMgr::Singleton();
  ASSERT_TRUE(mgr.mapData());
  EXPECT_EQ(mgr.mapData()->mapId, 901);

  // The player is the first object: instance id 1, and the primary player.
  auto& players = PlayerMgr::Singleton();
  ASSERT_EQ(players.actors().size(), 1u);
  ASSERT_NE(players.primary(), nullptr);
  EXPECT_EQ(players.primary()->id(), 1);
  EXPECT_EQ(players.primary()->direction(), DirectionType::Right);
  // The player stands in cell (0, 0), and the view sits at the middle of its cell, hence 0.5 in
  // both directions.
  EXPECT_EQ(players.primary()->viewObject()->transform().position(), (engine::Vec3{0.5f, 0.5f, 0}));

  // Two walls, the target and the six cells of the tiled wall.
  auto& npcs = NpcMgr::Singleton();
  // 2 + 1 + 6 = 9. The tree is not counted, because grid objects are kept by the cells and not by
  // this registry.
  EXPECT_EQ(npcs.actors().size(), 9u);
  EXPECT_EQ(mgr.targets().size(), 1u);
  // Cells are gathered as a set because the order of the registry does not matter here. The count
  // of 9 above rules out a duplicate that the set would hide.
  std::set<std::pair<int, int>> iceCells;
  for (const auto& npc : npcs.actors())
    if (npc->actorInfo()->id == 20112) {
      EXPECT_EQ(npc->mapRectData().width, 1);
      EXPECT_EQ(npc->mapRectData().height, 1);
      ASSERT_NE(npc->sceneObject(), nullptr);
      auto* sprite = npc->sceneObject()->GetComponent<engine::SpriteRenderer>();
      ASSERT_NE(sprite, nullptr);
      EXPECT_EQ(sprite->size(), (engine::Vec2{1, 1}));
      EXPECT_EQ(sprite->sortingOrder(), 2);
      iceCells.insert({npc->mapRectData().x, npc->mapRectData().y});
    }
  // The record covers 3 x 2 cells from (2, 2), so x runs from 2 to 4 and y from 2 to 3, with a
  // separate actor of size 1 x 1 in each.
  EXPECT_EQ(iceCells, (std::set<std::pair<int, int>>{{2, 2}, {2, 3}, {3, 2}, {3, 3}, {4, 2}, {4, 3}}));
  // Only the first of them is in its group, and the map's record now reads 1 x 1.
  const auto* iceGroup = GroupMgr::Singleton().Get(5);
  ASSERT_NE(iceGroup, nullptr);
  ASSERT_EQ(iceGroup->size(), 1u);
  EXPECT_EQ((*iceGroup)[0]->mapRectData().x, 2);
  // Loading changes the map data itself, so code that runs after the load can no longer read the
  // original 3 x 2 size from this record.
  EXPECT_EQ(mgr.mapData()->objects[5]->width, 1);
  EXPECT_EQ(mgr.mapData()->objects[5]->height, 1);
  ASSERT_NE(GroupMgr::Singleton().Get(7), nullptr);
  EXPECT_EQ(GroupMgr::Singleton().Get(7)->size(), 2u);

  // The 2 x 2 tree is a grid object listed by its four cells.
  for (auto [x, y] : {std::pair{0, 3}, {1, 3}, {0, 4}, {1, 4}}) {
    // Each of the four cells must list exactly one actor, the same tree id, so a lookup from any
    // of its cells finds it.
    ASSERT_EQ(mgr.GetMapGrid(x, y)->actors().size(), 1u) << x << "," << y;
    EXPECT_EQ(mgr.GetMapGrid(x, y)->actors()[0]->actorInfo()->id, 20113);
  }

  // Flags per cell, rows from the top: P player, W wall/tree/ice (Normal), T target.
  const char* rows[5] = {
      "WW...",  // y = 4
      "WWWWW",  // y = 3
      ".WWWW",  // y = 2
      ".W...",  // y = 1
      "P...T",  // y = 0
  };
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) {
      // The picture has its top row first while y grows upwards: y = 4 reads rows[0] and y = 0
      // reads rows[4].
      const char c = rows[4 - y][x];
      const ObstaclesType want = c == 'P'   ? ObstaclesType::Player
                                 : c == 'W' ? ObstaclesType::Normal
                                 : c == 'T' ? ObstaclesType::Target
                                            : ObstaclesType::None;
      EXPECT_EQ(MapHelper::CheckObstacle(x, y), want) << x << "," << y;
      // The two checks cover different things: MapHelper answers for every actor, MapMgr only for
      // grid objects. Cell (2, 3) is Normal for the first and None for the second, while tree cell
      // (0, 3) is Normal for both.
      const bool tree = x < 2 && y >= 3;
      EXPECT_EQ(mgr.CheckObstacle(x, y), tree ? ObstaclesType::Normal : ObstaclesType::None) << x << "," << y;
    }

  // The background covers the whole grid.
  ASSERT_NE(mgr.mapSceneObject(), nullptr);
  EXPECT_EQ(mgr.mapSceneObject()->name(), "MapLoader");
  auto* bg = mgr.mapSceneObject()->children().front()->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->drawMode(), engine::SpriteDrawMode::Tiled);
  EXPECT_EQ(bg->size(), (engine::Vec2{5, 5}));

  // Palette and starting program, in this order, the map's own records.
  EXPECT_EQ(posts, (std::vector<std::string>{"coding_init_game=0", "coding_initcreatecmd", "coding_initcmd"}));
  ASSERT_EQ(palette.size(), 4u);
  // Compares addresses, not contents: subscribers receive the map's own record, so a change made
  // through the palette would show in the map data.
  EXPECT_EQ(palette[0].get(), mgr.mapData()->commands[0].get());
  // any_cast throws when the stored type differs, so these lines check the type as well as the
  // value: an int in the first entry, a string in the third.
  EXPECT_EQ(std::any_cast<int>(palette[0]->GetList()->at(1)), 102);
  EXPECT_EQ(std::any_cast<std::string>(palette[2]->GetList()->at(1)), "3");
  auto func = std::any_cast<std::shared_ptr<FuncInitData>>(palette[3]->GetList()->at(0));
  EXPECT_EQ(func->funcName, "walk");
  ASSERT_EQ(program.size(), 1u);
  EXPECT_EQ(program[0]->fullName, "Client.Game.Code.BehaviorMove");
  // The parameters are still unparsed JSON text at this point, and the comparison includes their
  // member order.
  EXPECT_EQ(program[0]->param, "{\"player\":10001,\"locked\":true}");

  // After the unload, the next level's first actor again has id 1.
  MapHelper::Clear();
  EXPECT_EQ(PlayerMgr::Singleton().primary(), nullptr);
  EXPECT_TRUE(NpcMgr::Singleton().actors().empty());
  // Loads the same level into the same World. Instance ids must start over, or the player would
  // continue from the ids of the first load.
  LoadStepwise(world.host(), 9, 1);
  ASSERT_NE(PlayerMgr::Singleton().primary(), nullptr);
  EXPECT_EQ(PlayerMgr::Singleton().primary()->id(), 1);
}

TEST(MapLoad, MapNumbersAndMissingMaps) {
  maptest::World world;
  auto& mgr = MapMgr::Singleton();
  EXPECT_EQ(MapMgr::MapResourcePath(2, 7), "Kelmarks/LevelMap/2/Level/map7");
  // Level 0 is reported but not refused: map 901 is loaded, the same one that level 1 of this
  // section gives.
  mgr.LoadMapData(9, 0);
  EXPECT_TRUE(world.Logged("LoadMapData  mapId err!   + 0"));
  ASSERT_TRUE(mgr.mapData());
  EXPECT_EQ(mgr.mapData()->mapId, 901);

  MapHelper::Clear();
  // The Clear before this call matters, because map 901 is still loaded. Afterwards the map data
  // must be null and not the previous map.
  mgr.LoadMapData(2, 7);
  EXPECT_TRUE(world.Logged("map data textAsset is not found! + Kelmarks/LevelMap/2/Level/map7"));
  EXPECT_FALSE(mgr.mapData());
  // Without a map the later steps leave an empty level.
  mgr.LoadMapBg();
  mgr.InitMapGrid();
  mgr.LoadMapObjects();
  mgr.OnMapLoadEnd();
  EXPECT_NE(mgr.mapSceneObject(), nullptr);
  EXPECT_TRUE(mgr.mapGrids().empty());
  EXPECT_EQ(MapHelper::CheckObstacle(0, 0), ObstaclesType::None);

  // A map handed over directly with a size no grid can have makes no cells.
  auto huge = std::make_shared<MapData>();
  // 2^30 x 2^30 is 2^60 cells, far beyond what a 32-bit product can hold. Setting the map directly
  // skips the checks made on a file, so InitMapGrid has to refuse the size by itself.
  huge->width = 1 << 30;
  huge->height = 1 << 30;
  mgr.set_mapData(huge);
  mgr.InitMapGrid();
  EXPECT_TRUE(mgr.mapGrids().empty());
  EXPECT_TRUE(world.Logged("InitMapGrid err! the map size"));
}

TEST(MapLoad, ObjectsMadeDuringPlayAndLookups) {
  maptest::World world;
  LoadStepwise(world.host(), 9, 1);
  auto& mgr = MapMgr::Singleton();
  // Config id 0 gives null and a log entry even though a record is supplied.
  EXPECT_EQ(mgr.CreateMapObject<Npc>(0, std::make_shared<MapGridData>()), nullptr);
  EXPECT_TRUE(world.Logged("CreateMapObject configId 无效!!!"));

  // The lookup below goes by the address of this record, so it has to be the very object handed to
  // CreateMapObject; an equal copy would not be found.
  auto record = std::make_shared<MapGridData>();
  record->x = 3;
  record->y = 1;
  auto wall = mgr.CreateMapObject<NpcNormal>(20111, record);
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(NpcMgr::Singleton().GetActorByInstanceId(wall->id()), wall);
  EXPECT_EQ(NpcMgr::Singleton().NpcByGridData(record.get()), wall);
  // The new wall blocks its cell at once, without another load step or frame. Cell (3, 1) is free
  // in the fixture map.
  EXPECT_EQ(MapHelper::CheckObstacle(3, 1), ObstaclesType::Normal);

  // A grid object is found through the cells when no registry has it.
  const int treeId = mgr.GetMapGrid(0, 3)->actors()[0]->id();
  ASSERT_NE(mgr.GetNpcByInstanceId(treeId), nullptr);
  EXPECT_EQ(mgr.GetNpcByInstanceId(treeId)->actorInfo()->id, 20113);
  // An id that neither the registry nor a cell knows gives null.
  EXPECT_EQ(mgr.GetNpcByInstanceId(999), nullptr);
}

// ---- bad map files ------------------------------------------------------------

struct BadMap {
  const char* name;
  std::string text;
  bool loads;        // false: refused as a whole
  size_t npcs;       // NPCs registered when it loads (the wall of the base map)
  // A piece of the expected log text. An empty string means that the load must log no error at
  // all.
  const char* logged;
};

// `head` is placed directly before "objects", so it must be empty or end with a comma. The base
// objects are a player at index 0 and a wall at index 1, which is why errors about the extra
// object name objects[2].
std::string Map(const std::string& head, const std::string& extraObject = "") {
  return "{" + head + R"("objects": [{"objectId": 10001, "x": 0, "y": 0}, {"objectId": 20111, "x": 2, "y": 2})" +
         (extraObject.empty() ? "" : ", " + extraObject) + "]}";
}
const std::string kSize = R"("backgroud": 1, "width": 5, "height": 5, )";

std::vector<BadMap> BadMaps() {
  std::string deep(2000, '[');
  deep += std::string(2000, ']');
  return {
      {"width of the wrong kind", Map(R"("backgroud": 1, "height": 5, "width": true, )"), false, 0, "key=width"},
      {"height missing", Map(R"("backgroud": 1, "width": 5, )"), false, 0, "key=height: 0 is outside"},
      {"negative width", Map(R"("backgroud": 1, "height": 5, "width": -3, )"), false, 0, "key=width: -3"},
      {"enormous width", Map(R"("backgroud": 1, "height": 5, "width": 2147483647, )"), false, 0, "key=width"},
      {"width beyond 32 bits", Map(R"("backgroud": 1, "height": 5, "width": 4294967296, )"), false, 0, "key=width"},
      {"width as a non-number text", Map(R"("backgroud": 1, "height": 5, "width": "five", )"), false, 0, "key=width"},
      {"width as a number text", Map(R"("backgroud": 1, "height": 5, "width": "5", )"), true, 1, ""},
      {"objects not a list", "{" + kSize + R"("objects": 5})", false, 0, "key=objects"},
      {"palette of the wrong kind", "{" + kSize + R"("commands": {"type": 1}, "objects": []})", false, 0,
       "key=commands"},
      {"object outside the grid", Map(kSize, R"({"objectId": 20111, "x": 9, "y": 1})"), true, 1, "key=objects[2]"},
      {"object of no size", Map(kSize, R"({"objectId": 20111, "x": 1, "y": 1, "width": 0})"), true, 1,
       "key=objects[2].width/height"},
      {"object of enormous size", Map(kSize, R"({"objectId": 20112, "x": 1, "y": 1, "width": 2147483647})"), true, 1,
       "key=objects[2]"},
      {"unknown actor id", Map(kSize, R"({"objectId": 99999, "x": 1, "y": 1})"), true, 1, "key=objects[2].objectId"},
      {"real in an integer field", Map(kSize, R"({"objectId": 20111, "x": 2.5, "y": 1})"), true, 1,
       "key=objects[2].x"},
      {"null object", Map(kSize, "null"), true, 1, "MapGridData parse error. jd is null."},
      {"row without an actor class", Map(kSize, R"({"objectId": 1, "x": 1, "y": 1})"), true, 1,
       "CreateActor err! no actor class"},
      {"palette type without a row", "{" + kSize + R"("commands": [{"type": 1}, {"type": 77}], "objects": []})", true,
       0, "key=commands[1]: no command type 77"},
      {"not JSON", "{\"width\": 5, ", false, 0, "map data to json err!"},
      {"empty text", "", false, 0, "map data json is not found!"},
      {"a list instead of an object", "[1, 2]", false, 0, "key=height: 0 is outside"},
      {"deep nesting", deep, false, 0, "map data to json err!"},
      // The reader's quirks stay as they were: the first value is the map, an empty
      // one before it gives way to the next, and a lone value is not a map.
      {"text after the map", Map(kSize) + " and more", true, 1, ""},
      {"an empty object before the map", "{} " + Map(kSize), true, 1, ""},
      {"a key given twice (the last wins)", Map(R"("backgroud": 1, "width": 0, "height": 5, "width": 5, )"), true, 1,
       ""},
      {"a lone text", "\"map\"", false, 0, "map data to json err!"},
  };
}

TEST(MapLoad, BadMapFilesLoadWithoutTheObjectOrAreRefused) {
  // The cases are written into the fixture tree as section 8, because the loader finds maps by
  // section and level and not by a free path.
  const auto dir = maptest::FixtureDataDir() / "Resources/Kelmarks/LevelMap/8/Level";
  std::filesystem::create_directories(dir);
  const auto cases = BadMaps();
  for (size_t i = 0; i < cases.size(); ++i) {
    const BadMap& c = cases[i];
    SCOPED_TRACE(c.name);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the load opens it. Numbering starts at 1 because level 0 would be replaced by another
    // map.
    std::ofstream(dir / ("map" + std::to_string(i + 1) + ".json"), std::ios::binary) << c.text;
    // Made anew for each case, so that errors and actors are judged per case and not carried over
    // from the one before.
    maptest::World world;
    LoadStepwise(world.host(), 8, static_cast<int>(i) + 1);
    auto& mgr = MapMgr::Singleton();
    EXPECT_EQ(static_cast<bool>(mgr.mapData()), c.loads);
    if (*c.logged) {
      EXPECT_TRUE(world.Logged(c.logged)) << maptest::Join(world.Errors());
      // A failure found by the map checks names the file and the key on one line.
      if (std::string(c.logged).find("key=") != std::string::npos) {
        // Asks for both pieces on the same line, which is stricter than the check above: a key
        // without its file would not tell which map to correct.
        EXPECT_TRUE(world.LoggedLine(c.logged, "Kelmarks/LevelMap/8/Level/map" + std::to_string(i + 1)));
      }
    } else {
      EXPECT_TRUE(world.Errors().empty()) << maptest::Join(world.Errors());
    }
    EXPECT_EQ(NpcMgr::Singleton().actors().size(), c.npcs);
    // A player is expected only if the map loads and its text names actor 10001. The palette case
    // loads with an empty object list and so has none.
    EXPECT_EQ(PlayerMgr::Singleton().actors().size(), c.loads && c.text.find("10001") != std::string::npos ? 1u : 0u);
  }
}

}  // namespace
