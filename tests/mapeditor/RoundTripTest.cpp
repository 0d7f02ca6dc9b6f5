// Maps the game plays: every shipped level map goes through the editor and
// back unchanged and plays alike; a map made in the editor plays; attached
// objects are left to the game.

#include <array>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

#include "EditorFixture.h"
#include "core/messaging/BusKeys.h"
#include "engine/scene/SceneManager.h"
#include "mapeditor/MEConfig.h"
#include "base/UJson.h"
#include "puzzle/map/MapMgr.h"
#include "puzzle/map/MapHelper.h"
#include "puzzle/map/MapWriter.h"
#include "puzzle/role/NpcMgr.h"
#include "BuildPaths.h"

namespace mapeditor_test {
namespace {

using Client::Game::Map::MapData;
using Client::Game::Map::MapMgr;
using Client::Game::Map::MapWriter;

// Each child folder of this directory is a section, and its number is the folder's name.
const fs::path kLevels = fs::path(MIRVEX_DATA_DIR) / "Resources" / "Kelmarks" / "LevelMap";
const fs::path kTests = fs::path(MIRVEX_TEST_DIR).parent_path();

// Reads in binary mode so that comparing two files compares their exact bytes, line endings
// included. A file that can't be opened gives an empty string rather than an error.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The model the game's reader makes of a map file; without its starting
// program when withProgram is false.
std::string GameModel(const fs::path& file, bool withProgram = true) {
  // Parsing the file and formatting the result again puts two maps into one common text form, so a
  // comparison sees differences in what the game reads and not in how the file was laid out. A
  // parse error fails the test but the text is still returned.
  MapData map;
  auto node = Client::Framework::UJson::ToObject(ReadFile(file));
  map.Parse(Client::Framework::UJson::AsNode(node), file.string());
  EXPECT_TRUE(map.parseErrorKey().empty()) << file;
  if (!withProgram) map.commandInit.clear();
  return MapWriter::Format(map);
}

// The solution and failing programs of a level.
std::vector<fs::path> ProgramsOf(int section, int level) {
  // Section 1 takes its programs from the two folders with the "map" prefix, other sections from
  // the npc folder: section 1 level 3 looks for "map3.", section 2 level 3 for "2-3.". The closing
  // dot keeps level 1 from also matching "map10.".
  std::vector<fs::path> out;
  const std::vector<std::pair<fs::path, std::string>> places = {
      {kTests / "apps" / "programs", "map" + std::to_string(level) + "."},
      {kTests / "puzzle" / "traps" / "programs", "map" + std::to_string(level) + "."},
      {kTests / "puzzle" / "npc" / "programs", std::to_string(section) + "-" + std::to_string(level) + "."}};
  for (const auto& [folder, prefix] : places) {
    if ((section == 1) != (prefix.rfind("map", 0) == 0)) continue;
    for (const auto& e : fs::directory_iterator(folder))
      if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
  }
  // Directory iteration has no defined order; sorting makes the runs and their traces repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

struct Level {
  int section, level;
};

// Finds the levels on disk, so a new map file becomes a test case without a change here. The whole
// file name has to match: "map12.json" gives level 12, "map12.json.bak" gives nothing. A section
// without a "Level" folder is skipped.
std::vector<Level> ShippedLevels() {
  std::vector<Level> out;
  const std::regex name(R"(map(\d+)\.json)");
  for (const auto& s : fs::directory_iterator(kLevels)) {
    const fs::path folder = s.path() / "Level";
    if (!fs::is_directory(folder)) continue;
    for (const auto& f : fs::directory_iterator(folder)) {
      std::smatch m;
      const std::string file = f.path().filename().string();
      if (std::regex_match(file, m, name)) out.push_back({std::stoi(s.path().filename().string()), std::stoi(m[1])});
    }
  }
  std::sort(out.begin(), out.end(), [](Level a, Level b) { return std::tie(a.section, a.level) < std::tie(b.section, b.level); });
  return out;
}

class ShippedMapTest : public EditorTest, public ::testing::WithParamInterface<Level> {};

TEST_P(ShippedMapTest, GoesThroughTheEditorUnchangedAndPlaysAlike) {
  const Level l = GetParam();
  const fs::path original =
      kLevels / std::to_string(l.section) / "Level" / ("map" + std::to_string(l.level) + ".json");
  ASSERT_TRUE(mgr().LoadMap(original.string()));
  const fs::path saved = Folder("out") / original.filename();
  ASSERT_TRUE(mgr().File_SaveAs(saved.string())) << ui().lastMessage();
  EXPECT_EQ(GameModel(saved, false), GameModel(original, false));
  // The starting program is written as the coding window holds it (its own
  // key order, the values of a locked statement locked with it): the saved
  // file gives the window the same program again, and a map without one keeps none.
  EXPECT_EQ(mgr().mapData()->commandInit.empty(), GameModel(original).find("\"commandInit\":[]") != std::string::npos);
  // The second pass starts from the editor's own output and has to reproduce it byte for byte.
  // This also covers the starting program, which the model comparison above leaves out.
  ASSERT_TRUE(mgr().LoadMap(saved.string()));
  const fs::path again = Folder("again") / original.filename();
  ASSERT_TRUE(mgr().File_SaveAs(again.string())) << ui().lastMessage();
  EXPECT_EQ(ReadFile(again), ReadFile(saved));

  const auto programs = ProgramsOf(l.section, l.level);
  EXPECT_FALSE(programs.empty());
  for (const fs::path& program : programs) {
    SCOPED_TRACE(program.filename().string());
    // The same program runs on the shipped map and on the saved one, and both the result code and
    // the lines must agree.
    const LevelRun before = MirvexLevel(original, program);
    const LevelRun after = MirvexLevel(saved, program);
    // Two runs that yield no code would compare equal, so an empty one stops the test here.
    ASSERT_FALSE(before.code.empty());
    EXPECT_EQ(after.code, before.code);
    EXPECT_EQ(after.lines, before.lines);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedMapTest, ::testing::ValuesIn(ShippedLevels()),
                         [](const ::testing::TestParamInfo<Level>& i) {
                           // Section and level together keep the name unique, as the same level
                           // number can occur in several sections: section 2 level 3 becomes
                           // "map2_3".
                           return "map" + std::to_string(i.param.section) + "_" + std::to_string(i.param.level);
                         });

// A function "main" with one statement that moves player 10001 by 2. The test uses it twice, as
// the map's starting program and as the program that is run.
constexpr const char* kMoveTwo =
    R"([{"id":0,"full_name":"Client.Game.Code.CodeFunc","param":{"subs":[{"id":101,"full_name":"Client.Game.Code.BehaviorMove","param":{"player":10001,"number":{"id":401,"full_name":"Client.Game.Code.IntVal","param":{"val":2}}}}],"func_name":"main"}}])";

TEST_F(EditorTest, MapMadeInTheEditorPlays) {
  NewMap(7, 7);
  MapElement* player = Click(10001);
  MapElement* terminal = Click(MEConfig::ID_TERMINAL_POINT);
  ASSERT_NE(player, nullptr);
  ASSERT_NE(terminal, nullptr);
  // The player stands in front of the terminal point (drawn nearer); it is picked first.
  auto drag = [&](MapElement* e, engine::Vec3 to) {
    // The press point is taken from the element's position at the time of the call.
    host().MouseDown(0, ScreenOf(e->sceneObject().transform().position()));
    host().MouseMove(ScreenOf(to));
    host().MouseUp(0, ScreenOf(to));
  };
  // The drop points lie off the cell centres on purpose: the cell is the whole part of each
  // coordinate, so 1.6 gives x 1 and 2.3 gives y 2. The player at (1, 0) then stands two cells
  // from the terminal at (1, 2), which is the length of the move in kMoveTwo.
  drag(player, OnMap({1.4f, 0.6f, 0}));
  drag(terminal, OnMap({1.6f, 2.3f, 0}));
  ASSERT_EQ(player->mapGridData()->x, 1);
  ASSERT_EQ(player->mapGridData()->y, 0);
  ASSERT_EQ(terminal->mapGridData()->x, 1);
  ASSERT_EQ(terminal->mapGridData()->y, 2);

  // The program as the coding window gets it.
  Client::Game::Code::CmdSerializeData func;
  auto node = Client::Framework::UJson::ToObject(kMoveTwo);
  // The text is an array of statements, while Parse takes a single one, hence the first entry.
  func.Parse(Client::Framework::UJson::AsNode(node[0]));
  Client::Messaging::Bus::MessageBusManager::AddMessage<CmdSerializeDataList>(
      Client::Messaging::Bus::Keys::coding_initcmd,
      CmdSerializeDataList{std::make_shared<Client::Game::Code::CmdSerializeData>(func)});

  const fs::path saved = Folder("out") / "made.json";
  ASSERT_TRUE(mgr().File_SaveAs(saved.string()));
  auto back = mgr().LoadMapData(saved.string());
  ASSERT_TRUE(back);
  ASSERT_EQ(back->commandInit.size(), 1u);
  EXPECT_EQ(back->commandInit[0]->fullName, "Client.Game.Code.CodeFunc");

  const fs::path program = Folder("out") / "move2.json";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // level run reads it.
  std::ofstream(program) << kMoveTwo;
  const LevelRun run = MirvexLevel(saved, program);
  EXPECT_EQ(run.code, "ArriveTarget");
  EXPECT_EQ(run.lines, "1");
}

TEST_F(EditorTest, AttachedObjectsAreLeftToTheGame) {
  NewMap(7, 7);
  auto place = [&](int kind, int x, int y) {
    MapElement* e = Click(kind);
    EXPECT_NE(e, nullptr) << kind;
    if (!e) return e;
    // Half a cell is added to stand the element in the middle of its cell: cell (3, 3) becomes
    // (3.5, 3.5).
    e->sceneObject().transform().set_localPosition({x + 0.5f, y + 0.5f, 0});
    e->RestrictPos();
    return e;
  };
  place(10001, 0, 0);
  place(MEConfig::ID_TERMINAL_POINT, 0, 3);
  place(MEConfig::ID_PENGUIN, 3, 3)->SetDirect(3);
  MapElement* builder = place(MEConfig::ID_DECK_BUILDER, 5, 6);
  builder->SetTarget(20901);
  builder->SetFriend(1);
  builder->SetStatus(1);
  // The four route cells (5, 2) to (5, 5) run up to the builder at (5, 6) and carry the same
  // friend number, 1.
  for (int y = 2; y <= 5; ++y) place(MEConfig::ID_DECK_ROUTE, 5, y)->SetFriend(1);
  const fs::path saved = Folder("out") / "attached.json";
  ASSERT_TRUE(mgr().File_SaveAs(saved.string()));
  const std::string text = ReadFile(saved);
  EXPECT_EQ(text.find("\"friend\":-99"), std::string::npos);
  EXPECT_EQ(text.find("\"objectId\":21402"), std::string::npos);
  EXPECT_EQ(text.find("\"objectId\":20902"), std::string::npos);

  // The game, in a scene of its own, makes the snow ball and the decks.
  mgr().ClearMap();
  // The scene's build function is empty, so the objects counted below come from the game's own
  // loading.
  host().engine().scenes().RegisterScene("MapCheck", [] {});
  ASSERT_TRUE(host().LoadScene("MapCheck"));
  auto map = std::make_shared<MapData>();
  auto node = Client::Framework::UJson::ToObject(text);
  map->Parse(Client::Framework::UJson::AsNode(node), saved.string());
  auto& game = MapMgr::Singleton();
  // The map data has to be set before the three loading calls, which work on the manager's current
  // map.
  game.set_mapData(map);
  game.LoadMapBg();
  game.InitMapGrid();
  game.LoadMapObjects();
  int balls = 0, decks = 0;
  for (const auto& npc : Client::Game::Role::NpcMgr::Singleton().actors()) {
    if (npc->actorInfo()->id == MEConfig::ID_SNOW_BALL) ++balls;
    if (npc->actorInfo()->id == 20901) ++decks;
  }
  // Exactly one: a ball written to the file as well as made by the game would count as two.
  EXPECT_EQ(balls, 1);
  EXPECT_GE(decks, 1);
  // The game's managers are singletons that outlive this test, so the map is cleared before the
  // next one.
  Client::Game::Map::MapHelper::Clear();
}

}  // namespace
}  // namespace mapeditor_test
