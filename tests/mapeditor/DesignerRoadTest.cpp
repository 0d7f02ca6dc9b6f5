// A designer's whole road through the editor, by taps, typing and the mouse:
// a new map, elements from the palette, the pop-up, the pickers, a save
// through the save dialog, the game playing the saved map, and the import of
// that file through the open dialog.

#include <fstream>

#include "EditorFixture.h"
#include "core/messaging/BusKeys.h"
#include "editor/UICmdSelectPanel.h"
#include "editor/UICmdTypePanel.h"
#include "editor/UICodingWindow.h"
#include "editor/UIEditFuncPanel.h"
#include "editor/UIExpression.h"
#include "engine/fakes/FakeFileDialogs.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtil.h"
#include "engine/ui/Text.h"
#include "mapeditor/MEConfig.h"
#include "mapeditor/MEWindowHelper.h"
#include "mapeditor/ui/InitMapPanel.h"
#include "mapeditor/ui/ShortCutPanel.h"
#include "base/UJson.h"
#include "puzzle/map/MapWriter.h"
#include "puzzle/map/TypeBaseData.h"

namespace mapeditor_test {
namespace {

using Client::Messaging::Bus::MessageBusManager;

// Paths in the scene hierarchy, resolved by name. The palette hangs under its own root beside
// MidUIRoot, so its path cannot be built from kMid.
const std::string kMid = "Canvas/MidUIRoot";
const std::string kInit = kMid + "/InitMapPanel";
const std::string kPop = kMid + "/ShortCutPanel";
const std::string kPalette = "Canvas/ResPickerRoot";

// A "main" function holding one move of player 10001 by 2. In the first test the player stands at
// cell (1, 0) and the terminal point at (1, 2), so val must stay equal to that distance of two
// cells for the level to end in ArriveTarget. The outer array is the list of functions.
constexpr const char* kMoveTwo =
    R"([{"id":0,"full_name":"Client.Game.Code.CodeFunc","param":{"subs":[{"id":101,"full_name":"Client.Game.Code.BehaviorMove","param":{"player":10001,"number":{"id":401,"full_name":"Client.Game.Code.IntVal","param":{"val":2}}}}],"func_name":"main"}}])";

class DesignerRoadTest : public EditorTest {
 protected:
  // A missing object counts as inactive, so a false result does not tell a closed panel from a
  // wrong path.
  bool Active(const std::string& path) {
    engine::SceneObject* o = host().Find(path);
    return o && o->activeInHierarchy();
  }
  // The tap focuses the field, twelve backspaces empty it and EndEdit finishes the edit. A field
  // holding more than twelve characters would keep its beginning. The assertion leaves only this
  // helper when it fails; the test itself runs on.
  void Fill(const std::string& field, const std::string& text) {
    ASSERT_TRUE(host().Tap(field)) << field;
    host().Type(std::string(12, '\b') + text);
    host().EndEdit();
  }
  // For objects that are found through a list row and not by a path. A null from Cell or Child
  // ends up here as a test failure. The object must have a RectTransform, since the cast is
  // dereferenced unchecked.
  void TapObject(engine::SceneObject* o) {
    ASSERT_NE(o, nullptr);
    host().Tap(engine::RectUtil::CenterOnScreen(*dynamic_cast<engine::RectTransform*>(&o->transform())));
  }
  // Null when the list has no shown item for that row. The picker itself must exist, as the result
  // of Find is used directly.
  engine::SceneObject* Cell(const std::string& picker, int row) {
    auto* list = host().Find(picker + "/List")->GetComponent<engine::LoopListView>();
    engine::LoopListViewItem* item = list->GetShownItemByItemIndex(row);
    return item ? &item->sceneObject() : nullptr;
  }
  // Takes null and passes it on, so Child(Cell(...), path) can be chained without checks in
  // between.
  static engine::SceneObject* Child(engine::SceneObject* o, const std::string& path) {
    engine::Transform* t = o ? o->transform().Find(path) : nullptr;
    return t ? &t->sceneObject() : nullptr;
  }
  // Taps the palette row that shows the kind.
  void Place(int kind) {
    auto* list = host().Find(kPalette + "/List")->GetComponent<engine::LoopListView>();
    // Rows that are not shown give no cell and are skipped, so the kind has to be in view under
    // the category tapped beforehand. The match is on the text of the row's Id label, not on its
    // position.
    for (int i = 0; i < list->ItemTotalCount(); ++i)
      if (engine::SceneObject* c = Cell(kPalette, i))
        if (Child(c, "Id")->GetComponent<engine::Text>()->text() == std::to_string(kind)) return TapObject(c);
    // This records a failure without ending the test, which is why the first test asserts that the
    // element exists after each placement.
    ADD_FAILURE() << "no palette row of " << kind;
  }
  // The target is a world point; callers turn map coordinates into one with OnMap. The press lands
  // on the element's own position, which picks it up.
  void DragTo(MapElement* e, engine::Vec3 to) {
    host().MouseDown(0, ScreenOf(e->sceneObject().transform().position()));
    host().MouseMove(ScreenOf(to));
    host().MouseUp(0, ScreenOf(to));
  }
  // Dropdowns are set by index, so a visible text has to be turned into its place in the list
  // first; -1 when no option has exactly that text.
  int OptionOf(engine::Dropdown* d, const std::string& text) {
    for (size_t i = 0; i < d->options().size(); ++i)
      if (d->options()[i].text == text) return static_cast<int>(i);
    return -1;
  }
  // Reads the file with the game's own parser and writes the model out again. Two maps can then be
  // compared as text whatever the layout of the file was.
  static std::string GameModel(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Client::Game::Map::MapData map;
    auto node = Client::Framework::UJson::ToObject(text);
    map.Parse(Client::Framework::UJson::AsNode(node), file.string());
    return Client::Game::Map::MapWriter::Format(map);
  }
};

// Each stage works on what the one before left behind: the placed elements take the clicks, the
// picked commands and the posted program belong to the map that is saved, and the import reads
// that saved file. Steps cannot be moved freely.
TEST_F(DesignerRoadTest, NewMapElementsPickersSavePlayAndImport) {
  // The new-map panel opens at start; a click beside it keeps it.
  ASSERT_TRUE(Active(kInit));
  host().MouseDown(0, {20, 20});
  host().MouseUp(0, {20, 20});
  ASSERT_TRUE(Active(kInit));
  Fill(kInit + "/Id", "901");
  Fill(kInit + "/Version", "3");
  Fill(kInit + "/Width", "7");
  Fill(kInit + "/Height", "7");
  auto* init = host().Find(kInit)->GetComponent<UI::InitMapPanel>();
  init->dp_bg->set_value(0);
  // Option 1 is used below, both as the choice and for its text, so there must be at least two.
  ASSERT_GT(init->dp_audio->options().size(), 1u);
  init->dp_audio->set_value(1);
  // The option's text is the track number itself; the map must store that number and not the index
  // 1.
  const int track = std::stoi(init->dp_audio->options()[1].text);
  ASSERT_TRUE(host().Tap(kInit + "/Ok"));
  EXPECT_FALSE(Active(kInit));
  EXPECT_EQ(host().TextOf(kMid + "/Bar/MapLabel"), "7x7");
  // The mask covers the coding window while the map has no player, and a new map has none.
  EXPECT_TRUE(Active(kMid + "/MECodeMask"));
  EXPECT_EQ(mgr().mapData()->audio, track);

  // The palette: the primary player (the mask goes), then the terminal point.
  ASSERT_TRUE(host().Tap(kPalette + "/Categories/Category1"));
  Place(MEConfig::ID_PRIMARY_PLAYER);
  MapElement* player = ElementOf(MEConfig::ID_PRIMARY_PLAYER);
  ASSERT_NE(player, nullptr);
  EXPECT_FALSE(Active(kMid + "/MECodeMask"));
  ASSERT_TRUE(host().Tap(kPalette + "/Categories/Category3"));
  Place(MEConfig::ID_TERMINAL_POINT);
  MapElement* terminal = ElementOf(MEConfig::ID_TERMINAL_POINT);
  ASSERT_NE(terminal, nullptr);
  // A cell is the whole part of the coordinates: (1.4, 0.6) lies in cell (1, 0) and (1.6, 2.3) in
  // cell (1, 2). Rounding to the nearest would give (1, 1) and (2, 2), so these points tell the
  // two apart.
  DragTo(player, OnMap({1.4f, 0.6f, 0}));
  DragTo(terminal, OnMap({1.6f, 2.3f, 0}));
  ASSERT_EQ(player->mapGridData()->x, 1);
  ASSERT_EQ(player->mapGridData()->y, 0);
  ASSERT_EQ(terminal->mapGridData()->x, 1);
  ASSERT_EQ(terminal->mapGridData()->y, 2);

  // The pop-up by a right click beside the terminal point.
  const engine::Vec2 at = ScreenOf(terminal->sceneObject().transform().position());
  host().MouseDown(1, at);
  host().MouseUp(1, at);
  ASSERT_TRUE(Active(kPop));
  // 99 is wider than the map and comes back as 7, the map's width. The 1 typed next puts the
  // terminal point back to a single cell.
  Fill(kPop + "/Width", "99");
  EXPECT_EQ(host().TextOf(kPop + "/Width"), "7");
  Fill(kPop + "/Width", "1");
  // 14 is not kept as a status; the field shows -1 afterwards.
  Fill(kPop + "/Status", "14");
  EXPECT_EQ(host().TextOf(kPop + "/Status"), "-1");
  auto* pop = host().Find(kPop)->GetComponent<UI::ShortCutPanel>();
  // The index and the stored value differ: option 1 is written to the record as direction 2.
  pop->dp_direction->set_value(1);
  const int target = OptionOf(pop->dp_target.get(), "10001");
  // Fails for a missing option (-1) and also for index 0, so the player has to be listed after the
  // first entry.
  ASSERT_GT(target, 0);
  pop->dp_target->set_value(target);
  EXPECT_EQ(terminal->mapGridData()->direct, 2);
  EXPECT_EQ(terminal->mapGridData()->target, 10001);
  ASSERT_TRUE(host().Tap(kPop + "/Close"));

  // The command picker: move and turn, which the coding palette offers after OK.
  auto palette = MessageBusManager::Subscribe<Client::Game::Map::TypeBaseDataList>(
      Client::Messaging::Bus::Keys::coding_initcreatecmd);
  ASSERT_TRUE(host().Tap(kMid + "/Bar/Cmd"));
  const std::string cmd = kMid + "/CmdPicker";
  TapObject(Child(Cell(cmd, 0), "Item0/Tick"));
  TapObject(Child(Cell(cmd, 0), "Item1/Tick"));
  // The variables tab: a name added and deleted.
  TapObject(&host().Find(cmd + "/ButtonPanel")->transform().GetChild(2)->sceneObject());
  ASSERT_TRUE(host().Tap(cmd + "/VarPicker/Add"));
  Fill(kMid + "/AddVarPanel/Name", "n");
  ASSERT_TRUE(host().Tap(kMid + "/AddVarPanel/Ok"));
  EXPECT_TRUE(mgr().IsContainCmdVar("n"));
  TapObject(Child(Cell(cmd + "/VarPicker", 0), "Del"));
  EXPECT_FALSE(mgr().IsContainCmdVar("n"));
  while (palette->HasMessages()) palette->GetNextMessage();
  // The queue was emptied just before, so what is read next was posted from this tap on and not by
  // the earlier ticks.
  ASSERT_TRUE(host().Tap(cmd + "/Ok"));
  ASSERT_TRUE(palette->HasMessages());
  // Stays empty if the message holds no command entry of type 1, and the comparison below then
  // fails. That comparison also fixes the order, 101 before 102.
  std::vector<int> offered;
  for (const auto& entry : palette->GetNextMessage().MessageObject)
    if (auto* ids = dynamic_cast<Client::Game::Map::CmdTypeInitData*>(entry.get()); ids && ids->type == 1)
      offered = ids->cmdList;
  EXPECT_EQ(offered, (std::vector<int>{101, 102}));

  // The player picker ticks the primary player's kind.
  ASSERT_TRUE(host().Tap(kMid + "/Bar/Player"));
  TapObject(Child(Cell(kMid + "/PlayerPicker", 0), "Item0/Tick"));
  ASSERT_TRUE(host().Tap(kMid + "/PlayerPicker/Close"));
  EXPECT_TRUE(mgr().IsContainPlayerInitParm(MEConfig::ID_PRIMARY_PLAYER));

  // The program as the coding window hands it on.
  Client::Game::Code::CmdSerializeData func;
  // The text is an array, while Parse takes a single function, hence node[0].
  auto node = Client::Framework::UJson::ToObject(kMoveTwo);
  func.Parse(Client::Framework::UJson::AsNode(node[0]));
  MessageBusManager::AddMessage<CmdSerializeDataList>(
      Client::Messaging::Bus::Keys::coding_initcmd,
      CmdSerializeDataList{std::make_shared<Client::Game::Code::CmdSerializeData>(func)});
  // Bus messages wait in a queue until they are fetched, so the editor gets a frame to take the
  // program up before the save.
  host().Step();

  // Save without a path: the save dialog answers one.
  const fs::path saved = Folder("road") / "road.json";
  // The answer has to be set before the tap, because the dialog opens and the save finishes within
  // it; the message is checked right after.
  host().dialogs().AnswerSave(saved.string());
  ASSERT_TRUE(host().Tap(kMid + "/Bar/Save"));
  EXPECT_EQ(ui().lastMessage(), "保存成功！");
  EXPECT_EQ(host().TextOf(kMid + "/MsgBox/Label"), "保存成功！");
  EXPECT_EQ(host().TextOf(kMid + "/Bar/FileLabel"), "road.json");
  // The same click beside the panel that left the new-map panel open closes the message box.
  host().MouseDown(0, {20, 20});
  host().MouseUp(0, {20, 20});
  EXPECT_FALSE(Active(kMid + "/MsgBox"));

  // The game plays the saved map with the program.
  const fs::path program = Folder("road") / "move2.json";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the other process reads it.
  std::ofstream(program) << kMoveTwo;
  const LevelRun run = MirvexLevel(saved, program);
  // The code is empty when the program cannot be run or prints no result, so that shows up here as
  // a mismatch too.
  EXPECT_EQ(run.code, "ArriveTarget");

  // The same file through the open dialog, as a file URL.
  const std::string before = GameModel(saved);
  host().dialogs().AnswerOpen({"file://" + saved.string()});
  ASSERT_TRUE(host().Tap(kMid + "/Bar/Import"));
  EXPECT_EQ(ui().lastMessage(), "导入成功！");
  EXPECT_EQ(mgr().FilePath(), saved.string());
  EXPECT_EQ(mgr().gridWidth(), 7);
  ASSERT_NE(ElementOf(MEConfig::ID_TERMINAL_POINT), nullptr);
  EXPECT_EQ(ElementOf(MEConfig::ID_TERMINAL_POINT)->mapGridData()->target, 10001);
  EXPECT_EQ(Client::Game::Map::MapWriter::Format(*mgr().mapData()), before);
}

}  // namespace
}  // namespace mapeditor_test

namespace mapeditor_test {
namespace {

// The starting program is built in the editor's coding window the way a child
// builds one in a level: a block dragged from the palette into the program.
TEST_F(DesignerRoadTest, AStartingProgramBuiltInTheCodingWindowIsSaved) {
  Fill(kInit + "/Id", "902");
  Fill(kInit + "/Version", "1");
  Fill(kInit + "/Width", "7");
  Fill(kInit + "/Height", "7");
  ASSERT_TRUE(host().Tap(kInit + "/Ok"));
  ASSERT_TRUE(host().Tap(kPalette + "/Categories/Category1"));
  Place(MEConfig::ID_PRIMARY_PLAYER);
  ASSERT_TRUE(host().Tap(kPalette + "/Categories/Category3"));
  Place(MEConfig::ID_TERMINAL_POINT);
  // The mask would lie over the coding window and catch the drag below, so it must be gone by now.
  ASSERT_FALSE(Active(kMid + "/MECodeMask"));

  // The command picker offers "move" (101); its OK fills the coding window's palette.
  ASSERT_TRUE(host().Tap(kMid + "/Bar/Cmd"));
  TapObject(Child(Cell(kMid + "/CmdPicker", 0), "Item0/Tick"));
  ASSERT_TRUE(host().Tap(kMid + "/CmdPicker/Ok"));
  // The window fills its palette from the message that OK posts, so frames pass before the palette
  // is read.
  host().Step(2);

  Client::UICodingWindow* window = MEWindowHelper::Instance()->window();
  ASSERT_NE(window, nullptr);
  Client::UICmdTypePanel* palette = window->cmdTypePanel.get();
  ASSERT_NE(palette, nullptr);
  Client::UICmdTypeContent* tab = nullptr;
  // Tabs without data are passed over. Type 1 is the type whose command list the first test reads.
  for (Client::UICmdTypeContent* t : palette->tabs())
    if (t->data() && t->data()->type == 1) tab = t;
  ASSERT_NE(tab, nullptr) << "the palette shows the picked type";
  // The tab is opened before the items are searched, so that the select panel holds this type's
  // blocks.
  TapObject(&tab->sceneObject());
  engine::SceneObject* move = nullptr;
  for (engine::SceneObject* item : palette->selectPanel->items())
    if (auto* view = item->GetComponent<Client::UIExpression>(); view && view->id() == 101) move = item;
  ASSERT_NE(move, nullptr);
  auto* program = window->mainFunc();
  ASSERT_NE(program, nullptr);
  // Carries the block from its centre in the palette to the centre of the main function, which is
  // the drop target.
  host().HoldDrag(engine::RectUtil::CenterOnScreen(*dynamic_cast<engine::RectTransform*>(&move->transform())),
                  engine::RectUtil::CenterOnScreen(*program->rectTransform()), 0.1, 0.4);
  host().Step(3);

  // Saved through the save dialog: "commandInit" holds the block in "main".
  const fs::path saved = Folder("program") / "program.json";
  host().dialogs().AnswerSave(saved.string());
  ASSERT_TRUE(host().Tap(kMid + "/Bar/Save"));
  ASSERT_EQ(ui().lastMessage(), "保存成功！");
  std::ifstream in(saved, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Read as bare JSON and not through the map model, so the key names in the file are checked as
  // well.
  auto file = Client::Framework::UJson::ToObject(text);
  ASSERT_TRUE(file["commandInit"].is_array());
  // These are assertions that stop the test, because the lines after them index element 0.
  ASSERT_EQ(file["commandInit"].size(), 1u) << text;
  const auto& main = file["commandInit"][0];
  EXPECT_EQ(main["full_name"], "Client.Game.Code.CodeFunc");
  const auto& param = main["param"];
  EXPECT_EQ(param["func_name"], "main");
  ASSERT_EQ(param["subs"].size(), 1u) << text;
  EXPECT_EQ(param["subs"][0]["id"], 101);
  EXPECT_EQ(param["subs"][0]["full_name"], "Client.Game.Code.BehaviorMove");

  // Imported again, the coding window shows the program.
  host().dialogs().AnswerOpen({saved.string()});
  ASSERT_TRUE(host().Tap(kMid + "/Bar/Import"));
  ASSERT_EQ(mgr().mapData()->commandInit.size(), 1u);
  // Here param is JSON text inside the serialized function and has to be parsed, whereas in the
  // saved file it is a nested object. One entry in "subs" means the dragged move came back.
  EXPECT_EQ(Client::Framework::UJson::ToObject(window->Serialize()[0]->param)["subs"].size(), 1u);
}

}  // namespace
}  // namespace mapeditor_test
