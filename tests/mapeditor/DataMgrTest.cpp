// The editor's model holder: palette categories, command and variable
// entries, parameter lists, targets, the code mask and the camera control.

#include <algorithm>

#include "EditorFixture.h"
#include "core/messaging/BusKeys.h"
#include "engine/render/Camera.h"
#include "mapeditor/MECameraControl.h"
#include "mapeditor/MEConfig.h"
#include "mapeditor/ResType.h"
#include "puzzle/map/MapMgr.h"
#include "puzzle/map/TypeBaseData.h"

namespace mapeditor_test {
namespace {

using Client::Game::Map::CmdTypeInitData;
using Client::Game::Map::CmdVariateInitData;

// Drives the editor's model holder directly and checks the model it leaves behind or the messages
// it posts. The kind-id test needs no scene; the others run on the EditorTest fixture, which
// clears the old map and loads the editor scene, so they start from the scene's default model.
// Calls through mgr() change mapData(), and the tests read that model back or drain a bus
// subscription. A subscription has to exist before the call under test, which is why the fixture
// opens its own before the scene loads.
TEST(ResTypeTest, KindIdsFallIntoTheirCategoryOrNone) {
  struct Case {
    int id;
    int category;  // 0: none
  };
  // The rows sit at the edges of the ranges and in the gaps between them: 39999 is still category
  // 3, 40500 belongs to none, and 41001 starts category 4.
  const Case cases[] = {{10001, 1}, {19999, 1}, {20001, 2}, {29999, 2}, {30001, 3}, {39999, 3}, {40500, 0},
                        {41001, 4}, {41999, 4}, {46001, 9}, {46999, 9}, {47500, 0}, {50001, 10}, {59999, 10},
                        {60001, 0}, {1, 0}};
  for (const Case& c : cases) {
    auto type = ResTypeOf(c.id);
    // An empty result is folded to 0 so that one column covers both outcomes: 46001 gives 9, while
    // 47500 gives no type and compares as 0.
    EXPECT_EQ(type ? static_cast<int>(*type) : 0, c.category) << c.id;
  }
}

TEST_F(EditorTest, PaletteListsTheShippedKindsByCategoryInIdOrder) {
  for (int t = 1; t <= 10; ++t) {
    const auto* list = mgr().GetActorInfoList(t);
    // The lambda below dereferences the list unchecked, so this assertion has to stop the test
    // first if a category has no list.
    ASSERT_NE(list, nullptr) << t;
    // The comparison is strict, so an empty list and equal neighbouring ids pass too; only a
    // falling id fails.
    EXPECT_TRUE(std::is_sorted(list->begin(), list->end(), [](auto* a, auto* b) { return a->id < b->id; }));
  }
  EXPECT_EQ(mgr().GetActorInfoList(0), nullptr);
  EXPECT_EQ(mgr().GetActorInfoList(11), nullptr);
  auto has = [&](int type, int id) {
    const auto* list = mgr().GetActorInfoList(type);
    return std::any_of(list->begin(), list->end(), [id](auto* a) { return a->id == id; });
  };
  EXPECT_TRUE(has(1, 10001));
  EXPECT_TRUE(has(3, MEConfig::ID_TERMINAL_POINT));
  EXPECT_TRUE(has(10, 51000));
  // The scenery rows below 10000 are offered by no category.
  for (int t = 1; t <= 10; ++t) EXPECT_FALSE(has(t, 1)) << t;
}

// NewMap is not called here: these values are what loading the scene alone leaves in the model.
TEST_F(EditorTest, NewMapDefaultsAreTheModelAndTheMapManagersMap) {
  const auto& map = mgr().mapData();
  ASSERT_TRUE(map);
  EXPECT_EQ(map->mapId, 1);
  EXPECT_EQ(map->version, 1);
  EXPECT_EQ(map->backgroud, 51000);
  EXPECT_EQ(map->audio, 10001);
  EXPECT_EQ(map->width, 11);
  EXPECT_EQ(map->height, 13);
  // This compares the pointers, not the contents: both managers must hold the same map object, so
  // an edit through one is seen through the other.
  EXPECT_EQ(Client::Game::Map::MapMgr::Singleton().mapData(), map);
}

TEST_F(EditorTest, CommandRemovedFromOneCategoryLeavesEveryCategory) {
  // The repeated add must change nothing. After these four calls category 1 holds {5} and category
  // 2 holds {5, 7}.
  mgr().AddCmdInitParam(1, 5);
  mgr().AddCmdInitParam(1, 5);
  mgr().AddCmdInitParam(2, 5);
  mgr().AddCmdInitParam(2, 7);
  // A reference to the live vector, so the later size checks see each removal without fetching it
  // again.
  auto& commands = mgr().mapData()->commands;
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(std::dynamic_pointer_cast<CmdTypeInitData>(commands[0])->cmdList, std::vector<int>{5});

  // Removing 5 by way of category 1 also takes it out of category 2. Category 1 is then empty and
  // dropped, which moves category 2, now {7}, to index 0.
  mgr().RemoveCmdInitParam(1, 5);
  ASSERT_EQ(commands.size(), 1u) << "the emptied category-1 entry is dropped";
  EXPECT_EQ(commands[0]->type, 2);
  EXPECT_EQ(std::dynamic_pointer_cast<CmdTypeInitData>(commands[0])->cmdList, std::vector<int>{7});
  EXPECT_FALSE(mgr().IsContainCmdInitParm(2, 5));

  // Category 1 holds nothing now; the command still leaves category 2.
  mgr().RemoveCmdInitParam(1, 7);
  EXPECT_TRUE(commands.empty());
}

TEST_F(EditorTest, VariablesAreAddedOnceAndAnEmptyEntryGoesWithTheNextCodingSetUp) {
  // Reading the list has a side effect: it puts an empty variable entry into the commands, which
  // the next line counts.
  EXPECT_TRUE(mgr().GetVarList().empty());
  ASSERT_EQ(mgr().mapData()->commands.size(), 1u) << "GetVarList adds an empty variable entry";
  mgr().InitComdingUI(false);
  EXPECT_TRUE(mgr().mapData()->commands.empty());

  // The result tells whether the list changed: the second "a" is refused and leaves a single "a"
  // in the list.
  EXPECT_TRUE(mgr().AddCmdVar("a"));
  EXPECT_FALSE(mgr().AddCmdVar("a"));
  EXPECT_TRUE(mgr().AddCmdVar("b"));
  EXPECT_EQ(mgr().GetVarList(), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(mgr().IsContainCmdVar("b"));
  EXPECT_TRUE(mgr().RemoveCmdVar("a"));
  EXPECT_FALSE(mgr().RemoveCmdVar("a"));
  EXPECT_TRUE(mgr().RemoveCmdVar("b"));
  EXPECT_TRUE(mgr().mapData()->commands.empty()) << "the emptied entry is dropped";
  // With the entry itself gone, a removal still answers false and creates nothing.
  EXPECT_FALSE(mgr().RemoveCmdVar("b"));
}

TEST_F(EditorTest, ParameterListsHoldEachKindOnce) {
  mgr().AddNpcInitParam(21401);
  mgr().AddNpcInitParam(21401);
  mgr().AddPlayerInitParam(10001);
  EXPECT_EQ(mgr().mapData()->paramNpcInit, std::vector<int>{21401});
  EXPECT_TRUE(mgr().IsContainPlayerInitParm(10001));
  mgr().RemoveNpcInitParam(21401);
  // Removing a kind that is no longer listed is harmless.
  mgr().RemoveNpcInitParam(21401);
  mgr().RemovePlayerInitParam(10001);
  EXPECT_TRUE(mgr().mapData()->paramNpcInit.empty());
  EXPECT_FALSE(mgr().IsContainPlayerInitParm(10001));
}

TEST_F(EditorTest, OperationsWithoutAModelDoNothing) {
  // From here there is no map data, so each call must return without touching it; those with a
  // result answer false, empty or null.
  mgr().ClearMap();
  mgr().AddCmdInitParam(1, 5);
  mgr().RemoveCmdInitParam(1, 5);
  EXPECT_FALSE(mgr().AddCmdVar("a"));
  EXPECT_TRUE(mgr().GetVarList().empty());
  mgr().AddNpcInitParam(1);
  mgr().InitComdingUI(true);
  EXPECT_FALSE(mgr().CheckTerminalPoint());
  EXPECT_EQ(Click(10001), nullptr);
}

TEST_F(EditorTest, TargetsListEveryPlacedActorButTheExceptedKindSortedById) {
  NewMap(11, 13);
  Click(10001);
  Click(MEConfig::ID_PENGUIN);
  Click(MEConfig::ID_PENGUIN);
  std::vector<int> ids;
  for (const ActorInfo* info : mgr().CurTargets(10001)) ids.push_back(info->id);
  // The two penguin clicks account for two 21401 and two 21402. The player's kind 10001 is the
  // excepted one and is absent, and the deck entries' 20901 is not listed as a target either.
  EXPECT_EQ(ids, (std::vector<int>{21401, 21401, 21402, 21402}));
  EXPECT_EQ(mgr().CurrentNpcs().size(), 4u);
  ASSERT_EQ(mgr().GetDeckInfoList().size(), 2u);
  EXPECT_EQ(mgr().GetDeckInfoList()[0]->id, 20901);
}

TEST_F(EditorTest, CodeMaskFollowsThePrimaryPlayers) {
  NewMap(11, 13);
  // LastMask empties the queue and returns the newest value, or none. Each check therefore needs a
  // fresh post since the one before; silence would compare unequal to true and to false.
  EXPECT_EQ(LastMask(), true);
  MapElement* first = Click(10001);
  MapElement* second = Click(10001);
  EXPECT_EQ(LastMask(), false);
  // Deleting one of two players must post the mask state again, still false; only the second
  // deletion turns it to true.
  mgr().DeleteMapElement(first);
  EXPECT_EQ(LastMask(), false) << "one primary player is left";
  mgr().DeleteMapElement(second);
  EXPECT_EQ(LastMask(), true);
}

TEST_F(EditorTest, CodingSetUpPostsCopiesOfThePaletteAndTheProgram) {
  namespace Keys = Client::Messaging::Bus::Keys;
  using Bus = Client::Messaging::Bus::MessageBusManager;
  // All three subscriptions are opened before the set-up call so that they receive what it posts.
  auto palette = Bus::Subscribe<Client::Game::Map::TypeBaseDataList>(Keys::coding_initcreatecmd);
  auto program = Bus::Subscribe<CmdSerializeDataList>(Keys::coding_initcmd);
  auto game = Bus::Subscribe<int>(Keys::coding_init_game);
  mgr().AddCmdInitParam(1, 101);
  mgr().mapData()->commandInit.push_back(std::make_shared<Client::Game::Code::CmdSerializeData>(1, "X", "{}"));
  mgr().InitComdingUI(false);
  ASSERT_TRUE(game->HasMessages());
  ASSERT_TRUE(palette->HasMessages());
  auto sent = palette->GetNextMessage().MessageObject;
  ASSERT_EQ(sent.size(), 1u);
  // Pointers are compared: separate entries keep changes to the posted ones out of the map being
  // edited.
  EXPECT_NE(sent[0], mgr().mapData()->commands[0]) << "the window gets a copy";
  EXPECT_EQ(std::dynamic_pointer_cast<CmdTypeInitData>(sent[0])->cmdList, std::vector<int>{101});
  auto cmds = program->GetNextMessage().MessageObject;
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_NE(cmds[0], mgr().mapData()->commandInit[0]);
  EXPECT_EQ(cmds[0]->fullName, "X");
}

TEST_F(EditorTest, SecondLoadLeavesOneCameraControl) {
  NewMap(7, 7);
  Click(10001);
  Click(MEConfig::ID_TERMINAL_POINT);
  const fs::path file = Folder("maps") / "a.json";
  ASSERT_TRUE(mgr().File_SaveAs(file.string()));
  ASSERT_TRUE(mgr().LoadMap(file.string()));
  // The second load is the point of the test: the camera must not end up with one control for each
  // load.
  ASSERT_TRUE(mgr().LoadMap(file.string()));
  host().Step();
  auto* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->sceneObject().GetComponents<MECameraControl>().size(), 1u);
  EXPECT_EQ(mgr().FileCreateMode(), FileCreateModeEnum::Load);
  EXPECT_TRUE(mgr().FilePath().empty()) << "LoadMap alone remembers no path";
}

}  // namespace
}  // namespace mapeditor_test
