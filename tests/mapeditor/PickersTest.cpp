// The editor's pickers on the editor scene: the row holders, the command
// picker with its variables tab, the NPC and player pickers, the element
// palette and the map-file picker, driven by taps where a designer taps.

#include <algorithm>
#include <fstream>

#include "EditorFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "config/TextConfig.h"
#include "core/messaging/BusKeys.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtil.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "mapeditor/MEConfig.h"
#include "mapeditor/ModalHelper.h"
#include "mapeditor/ui/ActorPickers.h"
#include "mapeditor/ui/CmdPicker.h"
#include "mapeditor/ui/DataSources.h"
#include "mapeditor/ui/FilePicker.h"
#include "mapeditor/ui/MidPanel.h"
#include "mapeditor/ui/MsgBox.h"
#include "mapeditor/ui/ResPicker.h"
#include "mapeditor/ui/VarPicker.h"
#include "puzzle/map/TypeBaseData.h"

namespace mapeditor_test {
namespace {

using Client::Game::Map::CmdTypeInitData;
using Client::Messaging::Bus::MessageBusManager;

// Checks the pickers by tapping the buttons and cells a designer would tap, on a map made in the
// fixture's set-up. The helpers go from a scene path to a list, from a row number to the cell
// showing it, and from there to the parts inside. Lists reuse their cells for other rows, so the
// tests look at what a cell shows now and fetch it again after the list has changed. Ticks are
// compared with the map data, which holds the real choice; the cells merely mirror it. A second
// fixture adds a folder of known map files for the file picker.
const std::string kMid = "Canvas/MidUIRoot";
const std::string kCmd = kMid + "/CmdPicker";
const std::string kVars = kCmd + "/VarPicker";
const std::string kNpc = kMid + "/NpcPicker";
const std::string kPlayer = kMid + "/PlayerPicker";
const std::string kFiles = kMid + "/FilePicker";
const std::string kPalette = "Canvas/ResPickerRoot";

class PickersTest : public EditorTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, because NewMap works on the scene and manager that the fixture
    // provides.
    EditorTest::SetUp();
    NewMap(7, 7);
  }

  template <class T>
  T* On(const std::string& path) {
    engine::SceneObject* o = host().Find(path);
    return o ? o->GetComponent<T>() : nullptr;
  }
  // Takes the parents into account: the variables tab and the command list lie inside the command
  // picker and count as hidden when it is closed.
  bool Active(const std::string& path) {
    engine::SceneObject* o = host().Find(path);
    return o && o->activeInHierarchy();
  }
  engine::LoopListView* List(const std::string& picker) { return On<engine::LoopListView>(picker + "/List"); }
  // Counts the rows the list holds, including those scrolled out of view, so it can exceed the
  // number of cells that Cell can return.
  int Rows(const std::string& picker) { return List(picker)->ItemTotalCount(); }
  // The shown cell of a list row, or null.
  engine::SceneObject* Cell(const std::string& picker, int row) {
    // A row has a cell only while it is shown. The test with an empty variable name also relies on
    // null for a row that gets no cell.
    engine::LoopListViewItem* item = List(picker)->GetShownItemByItemIndex(row);
    return item ? &item->sceneObject() : nullptr;
  }
  // Passes null through, so calls can be nested: for a row that is not shown, Child(Cell(kCmd, 9),
  // "Item0") gives null instead of reading through it.
  static engine::SceneObject* Child(engine::SceneObject* o, const std::string& path) {
    engine::Transform* t = o ? o->transform().Find(path) : nullptr;
    return t ? &t->sceneObject() : nullptr;
  }
  // An empty path means the object itself; otherwise the component is looked for on the child at
  // that path.
  template <class T>
  static T* Part(engine::SceneObject* o, const std::string& path) {
    engine::SceneObject* c = path.empty() ? o : Child(o, path);
    return c ? c->GetComponent<T>() : nullptr;
  }
  // Taps the middle of the object's rectangle on the screen, so the tap goes the way a designer's
  // would. The ASSERTs end this helper but not the calling test, whose later checks then fail as
  // well.
  void TapObject(engine::SceneObject* o) {
    ASSERT_NE(o, nullptr);
    ASSERT_TRUE(o->activeInHierarchy()) << o->name();
    host().Tap(engine::RectUtil::CenterOnScreen(*dynamic_cast<engine::RectTransform*>(&o->transform())));
  }
  // The type buttons the command picker made, in order.
  std::vector<engine::SceneObject*> TypeButtons() {
    // In child order, which is the order of the types: index 0 is type 1, index 1 is type 2, index
    // 2 is the variables tab.
    std::vector<engine::SceneObject*> out;
    engine::Transform& panel = host().Find(kCmd + "/ButtonPanel")->transform();
    for (int i = 0; i < panel.childCount(); ++i) out.push_back(&panel.GetChild(i)->sceneObject());
    return out;
  }
  // The map's commands may hold entries of other classes, which the cast skips. The first entry of
  // the type is returned as a copy. An empty result means either no entry or an entry with no ids.
  std::vector<int> PaletteOf(int type) {
    for (const auto& entry : mgr().mapData()->commands)
      if (auto* ids = dynamic_cast<CmdTypeInitData*>(entry.get()); ids && ids->type == type) return ids->cmdList;
    return {};
  }
  static engine::Color ColorOf(engine::SceneObject* o) { return o->GetComponent<engine::Image>()->color(); }
  UI::MidPanel* mid() { return On<UI::MidPanel>(kMid); }
};

// ---- the row holders --------------------------------------------------------------------------

TEST_F(PickersTest, RowHolderRunsAPendingRefreshOnceAfterASecondAndALoadMoreOnlyAfterIt) {
  UI::FileDataSourceMgr* source = UI::FileDataSourceMgr::Get();
  ASSERT_NE(source, nullptr) << "found in the scene";
  EXPECT_EQ(UI::FileDataSourceMgr::Get(), source);
  EXPECT_EQ(source->totalDataCount(), 10000);
  std::vector<std::string> ran;
  // Requested before the refresh on purpose: "refresh" coming out first then shows a rule of the
  // holder and not the order of the requests.
  source->RequestLoadMoreDataList(20, [&] { ran.push_back("more"); });
  source->RequestRefreshDataList([&] { ran.push_back("refresh"); });
  // Half a second is too short for the refresh. With the 0.6 below, 1.1 seconds have passed, and
  // the extra step gives the load-more a frame after the refresh has run.
  host().Advance(0.5);
  EXPECT_TRUE(ran.empty());
  host().Advance(0.6);
  host().Step();
  // The refresh first; the load-more only once no refresh waits.
  EXPECT_EQ(ran, (std::vector<std::string>{"refresh", "more"}));
  host().Advance(2);
  EXPECT_EQ(ran.size(), 2u) << "each runs once";
  EXPECT_FALSE(source->refreshPending() || source->loadMorePending());
  // Rows by index, inside the rows only.
  source->m_ItemDataList = {FileData{"a.json", false}};
  // With one row, index 0 is the whole range: 1 is just past the end and -1 just before the start,
  // and both give null.
  EXPECT_NE(source->GetItemDataByIndex(0), nullptr);
  EXPECT_EQ(source->GetItemDataByIndex(1), nullptr);
  EXPECT_EQ(source->GetItemDataByIndex(-1), nullptr);
}

// ---- the command picker -----------------------------------------------------------------------

TEST_F(PickersTest, CommandPickerHasOneButtonPerTypeAndListsTwoCommandsToARow) {
  ASSERT_TRUE(host().Tap(kMid + "/Bar/Cmd"));
  ASSERT_TRUE(Active(kCmd));
  EXPECT_TRUE(On<UI::CmdPicker>(kCmd)->ModalKey.has_value());
  // The table's eight rows: the all-commands row (type 0) gets no button.
  std::vector<engine::SceneObject*> buttons = TypeButtons();
  ASSERT_EQ(buttons.size(), 7u);
  // The captions are consecutive text ids from 2001: button 0 shows text 2001 and button 6 shows
  // 2007.
  for (size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_TRUE(buttons[i]->activeSelf());
    EXPECT_EQ(Part<engine::Text>(buttons[i], "Text")->text(), Client::TextConfig::GetString(static_cast<int>(2001 + i)));
  }
  // Type 1 first: eight commands give four rows.
  EXPECT_EQ(Rows(kCmd), 4);
  EXPECT_EQ(Part<UI::CmdSubItem>(Cell(kCmd, 0), "Item0")->m_Id, 101);
  EXPECT_EQ(Part<UI::CmdSubItem>(Cell(kCmd, 0), "Item1")->m_Id, 102);

  // Five commands of type 2 give three rows; the last row's second column is hidden.
  TapObject(buttons[1]);
  // Five commands at two to a row need three rows. The third holds 205 alone, so its second column
  // has to be switched off or it would show a command that is not there.
  ASSERT_EQ(Rows(kCmd), 3);
  EXPECT_EQ(Part<UI::CmdSubItem>(Cell(kCmd, 0), "Item0")->m_Id, 201);
  EXPECT_TRUE(Child(Cell(kCmd, 2), "Item0")->activeSelf());
  EXPECT_EQ(Part<UI::CmdSubItem>(Cell(kCmd, 2), "Item0")->m_Id, 205);
  EXPECT_FALSE(Child(Cell(kCmd, 2), "Item1")->activeSelf());

  // A type outside the table changes nothing.
  for (int type : {-1, 8, 100}) {
    // Called directly, since no button exists for these numbers. Type 8 is the first one past the
    // table's 0 to 7. The three rows of type 2 have to stay in the list.
    On<UI::CmdPicker>(kCmd)->ChangeCmdType(type);
    host().Step();
    EXPECT_EQ(Rows(kCmd), 3) << type;
  }

  // Shown again, the picker is not built again and keeps the type last chosen.
  ASSERT_TRUE(host().Tap(kCmd + "/Ok"));
  EXPECT_FALSE(Active(kCmd));
  ASSERT_TRUE(host().Tap(kMid + "/Bar/Cmd"));
  // Still seven: building the buttons again at the second showing would have doubled them to 14.
  EXPECT_EQ(TypeButtons().size(), 7u);
  EXPECT_EQ(Rows(kCmd), 3);
}

TEST_F(PickersTest, CommandTicksGoToTheMapAndOkHandsThePaletteToTheCodingView) {
  // Subscribed before the picker is used, so that what OK sends is caught.
  auto palette = MessageBusManager::Subscribe<Client::Game::Map::TypeBaseDataList>(
      Client::Messaging::Bus::Keys::coding_initcreatecmd);
  ASSERT_TRUE(host().Tap(kMid + "/Bar/Cmd"));
  engine::SceneObject* move = Child(Cell(kCmd, 0), "Item0");
  engine::SceneObject* turn = Child(Cell(kCmd, 0), "Item1");
  // A copy of the cell's two colours: index 0 is for an unticked command, index 1 for a ticked
  // one.
  const auto colors = move->GetComponent<UI::CmdSubItem>()->colors;
  ASSERT_EQ(colors.size(), 2u);
  EXPECT_EQ(ColorOf(move), colors[0]);
  TapObject(Child(move, "Tick"));
  TapObject(Child(turn, "Tick"));
  EXPECT_EQ(PaletteOf(1), (std::vector<int>{101, 102}));
  EXPECT_EQ(ColorOf(move), colors[1]);
  // Unticked it leaves its type's entry; ticked again it comes last.
  TapObject(Child(move, "Tick"));
  // The order of the ids follows the ticks. From 101, 102 the untick leaves 102, and the new tick
  // appends, which gives 102, 101 and not the table's order.
  EXPECT_EQ(PaletteOf(1), (std::vector<int>{102}));
  EXPECT_EQ(ColorOf(move), colors[0]);
  TapObject(Child(move, "Tick"));
  EXPECT_EQ(PaletteOf(1), (std::vector<int>{102, 101}));

  while (palette->HasMessages()) palette->GetNextMessage();
  ASSERT_TRUE(host().Tap(kCmd + "/Ok"));
  EXPECT_FALSE(Active(kCmd));
  ASSERT_TRUE(palette->HasMessages()) << "OK sends the palette to the coding view";
  std::vector<int> offered;
  // Entries of other types are passed over. The type 1 ids must arrive in the order the map holds
  // them.
  for (const auto& entry : palette->GetNextMessage().MessageObject)
    if (auto* ids = dynamic_cast<CmdTypeInitData*>(entry.get()); ids && ids->type == 1) offered = ids->cmdList;
  EXPECT_EQ(offered, (std::vector<int>{102, 101}));
}

TEST_F(PickersTest, AReusedCommandCellShowsItsOwnRowsTickAndPreview) {
  // The tick is put into the map before the picker is opened, so the cell can know it from the map
  // data alone.
  mgr().AddCmdInitParam(1, 101);
  ASSERT_TRUE(host().Tap(kMid + "/Bar/Cmd"));
  engine::SceneObject* first = Child(Cell(kCmd, 0), "Item0");
  // Gives the name of the preview when there is exactly one, and otherwise their number as text. A
  // reused cell that kept its old preview beside the new one would thus read "2", and a command
  // without a view reads "0".
  auto preview = [&](engine::SceneObject* sub) {
    engine::Transform* box = sub->transform().Find("container");
    return box->childCount() == 1 ? box->GetChild(0)->sceneObject().name() : std::to_string(box->childCount());
  };
  EXPECT_TRUE(Part<engine::Toggle>(first, "Tick")->isOn());
  EXPECT_EQ(preview(first), "UIIntValView(Clone)");

  // The same cells now show the control commands: none is ticked.
  TapObject(TypeButtons()[1]);
  ASSERT_EQ(Part<UI::CmdSubItem>(Cell(kCmd, 0), "Item0")->m_Id, 201);
  engine::SceneObject* again = Child(Cell(kCmd, 0), "Item0");
  EXPECT_FALSE(Part<engine::Toggle>(again, "Tick")->isOn());
  EXPECT_EQ(ColorOf(again), again->GetComponent<UI::CmdSubItem>()->colors[0]);
  EXPECT_EQ(preview(again), "UIConditionView(Clone)");
  EXPECT_EQ(preview(Child(Cell(kCmd, 2), "Item0")), "0") << "command 205 has no view";
  // Filling a cell sets its toggle. If that counted as a designer's tick, 101 would be dropped
  // from the type 1 entry when its cell is reused, or ids of type 2 would appear in the map.
  EXPECT_EQ(PaletteOf(1), (std::vector<int>{101})) << "filling the cells writes nothing";
  EXPECT_TRUE(PaletteOf(2).empty());

  // Back on type 1, the tick and the preview return from the map and the table, although the same
  // cells showed other commands in between.
  TapObject(TypeButtons()[0]);
  EXPECT_TRUE(Part<engine::Toggle>(Child(Cell(kCmd, 0), "Item0"), "Tick")->isOn());
  EXPECT_EQ(preview(Child(Cell(kCmd, 0), "Item0")), "UIIntValView(Clone)");
}

TEST_F(PickersTest, VariablesTabListsTheNamesAndReloadsFromTheStartAfterAnAddOrADelete) {
  ASSERT_TRUE(mgr().AddCmdVar("a"));
  ASSERT_TRUE(mgr().AddCmdVar("b"));
  ASSERT_TRUE(host().Tap(kMid + "/Bar/Cmd"));
  EXPECT_FALSE(Active(kVars)) << "hidden until its tab is chosen";
  // Index 2 is the variables tab. Choosing it swaps the command list for the variable list inside
  // the same picker.
  TapObject(TypeButtons()[2]);
  ASSERT_TRUE(Active(kVars));
  EXPECT_FALSE(Active(kCmd + "/List"));
  EXPECT_FALSE(On<UI::VarPicker>(kVars)->ModalKey.has_value()) << "no backdrop of its own";
  ASSERT_EQ(Rows(kVars), 2);
  EXPECT_EQ(Part<engine::Text>(Cell(kVars, 0), "Name")->text(), "a");
  EXPECT_EQ(Part<engine::Text>(Cell(kVars, 1), "Name")->text(), "b");

  // Added through the add-variable panel, above the picker.
  ASSERT_TRUE(host().Tap(kVars + "/Add"));
  ASSERT_TRUE(Active(kMid + "/AddVarPanel"));
  ASSERT_TRUE(host().Tap(kMid + "/AddVarPanel/Name"));
  host().Type("c");
  host().EndEdit();
  ASSERT_TRUE(host().Tap(kMid + "/AddVarPanel/Ok"));
  EXPECT_FALSE(Active(kMid + "/AddVarPanel"));
  ASSERT_EQ(Rows(kVars), 3);
  EXPECT_EQ(Part<engine::Text>(Cell(kVars, 2), "Name")->text(), "c");

  // Deleting row 0 moves the rest up, so "b" is now the first row and two remain. The new first
  // cell is read again for this reason.
  TapObject(Child(Cell(kVars, 0), "Del"));
  EXPECT_FALSE(mgr().IsContainCmdVar("a"));
  ASSERT_EQ(Rows(kVars), 2);
  EXPECT_EQ(Part<engine::Text>(Cell(kVars, 0), "Name")->text(), "b");

  // A name the map does not hold as a variable.
  auto* cell = Cell(kVars, 0)->GetComponent<UI::VarListItem>();
  // Overwrites the shown name with one that the map lacks and calls the delete handler directly.
  // The handler goes by this text, so it reports the failure and leaves "b" and "c" alone.
  cell->var_name->set_text("zz");
  cell->Callback_OnBtnDelClicked();
  host().Step();
  EXPECT_EQ(ui().lastMessage(), MEConfig::MSG_DEL_VAR_INVALID);
  EXPECT_EQ(host().TextOf(kMid + "/MsgBox/Label"), MEConfig::MSG_DEL_VAR_INVALID);
  EXPECT_EQ(mgr().GetVarList(), (std::vector<std::string>{"b", "c"}));

  // Any other tab hides the variables again.
  On<UI::MidPanel>(kMid)->m_MsgBox->HidePanel();
  TapObject(TypeButtons()[0]);
  EXPECT_FALSE(Active(kVars));
  EXPECT_TRUE(Active(kCmd + "/List"));
}

TEST_F(PickersTest, AnEmptyVariableNameGetsNoCellAndTheOthersStillShow) {
  ASSERT_TRUE(mgr().AddCmdVar("a"));
  ASSERT_TRUE(mgr().AddCmdVar(""));
  // Comes after the empty name, so a list that stopped filling at the empty one would lose "b".
  ASSERT_TRUE(mgr().AddCmdVar("b"));
  ASSERT_TRUE(host().Tap(kMid + "/Bar/Cmd"));
  TapObject(TypeButtons()[2]);
  host().Step(2);
  // The empty name still counts as a row. It leaves row 1 without a cell, while "b" keeps its
  // place at index 2 instead of moving up.
  ASSERT_EQ(Rows(kVars), 3);
  EXPECT_EQ(Part<engine::Text>(Cell(kVars, 0), "Name")->text(), "a");
  EXPECT_EQ(Cell(kVars, 1), nullptr);
  ASSERT_NE(Cell(kVars, 2), nullptr);
  EXPECT_EQ(Part<engine::Text>(Cell(kVars, 2), "Name")->text(), "b");
}

// ---- the NPC and player pickers ----------------------------------------------------------------

TEST_F(PickersTest, NpcPickerTicksKindsAndItsToggleListsTheNpcsOnTheMap) {
  // Three NPCs of two kinds, and then a player, whose kind must not turn up in the list of NPCs on
  // the map.
  Click(20111);
  Click(20111);
  Click(20602);
  Click(10001);
  const auto* npcs = mgr().GetActorInfoList(2);
  // With more than six kinds the full list has at least three rows, so it cannot be mistaken for
  // the single row of the on-map list below.
  ASSERT_TRUE(npcs && npcs->size() > 6u);
  const int all = static_cast<int>(npcs->size());
  ASSERT_TRUE(host().Tap(kMid + "/Bar/Npc"));
  ASSERT_TRUE(Active(kNpc));
  // Three kinds to a row, rounded up: 7 kinds would give 7 / 3 = 2 full rows and one more for the
  // remainder.
  EXPECT_EQ(Rows(kNpc), all / 3 + (all % 3 ? 1 : 0));
  engine::SceneObject* first = Child(Cell(kNpc, 0), "Item0");
  EXPECT_EQ(first->GetComponent<UI::NpcSubItem>()->m_Id, npcs->front()->id);
  EXPECT_EQ(Part<engine::Text>(first, "Id")->text(), std::to_string(npcs->front()->id));
  TapObject(Child(first, "Tick"));
  EXPECT_TRUE(mgr().IsContainNpcInitParm(npcs->front()->id));
  EXPECT_EQ(ColorOf(first), first->GetComponent<UI::NpcSubItem>()->colors[1]);

  // On the map: one entry per placed NPC, the kind placed twice listed twice.
  ASSERT_TRUE(host().Tap(kNpc + "/OnMap"));
  ASSERT_EQ(Rows(kNpc), 1);
  std::vector<int> shown;
  for (int c = 0; c < 3; ++c) shown.push_back(Part<UI::NpcSubItem>(Cell(kNpc, 0), "Item" + std::to_string(c))->m_Id);
  // Sorted before comparing, since the test does not fix the order in which placed NPCs are
  // listed. The duplicate 20111 survives the sort and is checked too.
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<int>{20111, 20111, 20602}));
  ASSERT_TRUE(host().Tap(kNpc + "/OnMap"));
  EXPECT_EQ(Rows(kNpc), all / 3 + (all % 3 ? 1 : 0));
  EXPECT_TRUE(Part<engine::Toggle>(Child(Cell(kNpc, 0), "Item0"), "Tick")->isOn()) << "the tick is the map's";

  ASSERT_TRUE(host().Tap(kNpc + "/Close"));
  EXPECT_FALSE(Active(kNpc));
  // Closing clears the key, so the picker no longer refers to the backdrop it had opened.
  EXPECT_FALSE(On<UI::NpcPicker>(kNpc)->ModalKey.has_value());
}

TEST_F(PickersTest, PlayerPickerShowsFourKindsInTwoRowsAndTicksThem) {
  ASSERT_TRUE(host().Tap(kMid + "/Bar/Player"));
  ASSERT_TRUE(Active(kPlayer));
  // Four kinds at three to a row: one full row, and a second whose last two columns are switched
  // off.
  ASSERT_EQ(Rows(kPlayer), 2);
  engine::SceneObject* last = Cell(kPlayer, 1);
  EXPECT_TRUE(Child(last, "Item0")->activeSelf());
  EXPECT_FALSE(Child(last, "Item1")->activeSelf());
  EXPECT_FALSE(Child(last, "Item2")->activeSelf());
  // A kind with a head picture shows it and no name.
  engine::SceneObject* booker = Child(Cell(kPlayer, 0), "Item0");
  EXPECT_EQ(Part<engine::Text>(booker, "Id")->text(), "10001");
  EXPECT_EQ(Part<engine::Text>(booker, "Name")->text(), "");
  // The name is hidden by a scale of 0; the object itself can still be found and read.
  EXPECT_EQ(Part<engine::Text>(booker, "Name")->transform().localScale().x, 0);
  // Without one, the picture of its resource, or its resource's name when that has none.
  engine::SceneObject* book = Child(last, "Item0");
  EXPECT_EQ(Part<engine::Text>(book, "Id")->text(), "10004");
  // Whether this kind has a picture depends on its resource, so the test accepts both outcomes but
  // ties them together: a picture goes with an empty name at scale 0, no picture with the name at
  // scale 1.
  const bool pictured = Part<engine::Image>(book, "Icon")->sprite() != nullptr;
  EXPECT_EQ(Part<engine::Text>(book, "Name")->text(), pictured ? "" : "homeBook");
  EXPECT_EQ(Part<engine::Text>(book, "Name")->transform().localScale().x, pictured ? 0 : 1);

  engine::SceneObject* bird = Child(Cell(kPlayer, 0), "Item1");
  TapObject(Child(bird, "Tick"));
  EXPECT_TRUE(mgr().IsContainPlayerInitParm(10002));
  TapObject(Child(bird, "Tick"));
  EXPECT_FALSE(mgr().IsContainPlayerInitParm(10002));
  ASSERT_TRUE(host().Tap(kPlayer + "/Close"));
  EXPECT_FALSE(Active(kPlayer));
}

// ---- the element palette ------------------------------------------------------------------------

TEST_F(PickersTest, PaletteListsOneCategoryAndEachClickPlacesANewElement) {
  ASSERT_TRUE(Active(kPalette));
  ASSERT_EQ(Rows(kPalette), 4) << "the players first";
  EXPECT_EQ(Part<engine::Text>(Cell(kPalette, 0), "Id")->text(), "10001");
  EXPECT_EQ(Part<engine::Text>(Cell(kPalette, 0), "Name")->text(), "书本小子");
  auto* palette = On<UI::ResPicker>(kPalette);
  // Numbers outside the categories, 11 being the first one past Category10. The four player rows
  // have to stay.
  for (int type : {0, 11, -1}) {
    palette->ChangeResType(type);
    host().Step();
    EXPECT_EQ(Rows(kPalette), 4) << type;
  }
  ASSERT_TRUE(host().Tap(kPalette + "/Categories/Category10"));
  ASSERT_EQ(Rows(kPalette), 1);
  EXPECT_EQ(Part<engine::Text>(Cell(kPalette, 0), "Id")->text(), "51000");
  ASSERT_TRUE(host().Tap(kPalette + "/Categories/Category4"));
  // A category without kinds empties the list; the row of the category before it must not linger.
  EXPECT_EQ(Rows(kPalette), 0);

  ASSERT_TRUE(host().Tap(kPalette + "/Categories/Category3"));
  ASSERT_GT(Rows(kPalette), 0);
  // The kind is read from the cell itself, so the test does not depend on which kind the table
  // lists first.
  const int kind = std::stoi(Part<engine::Text>(Cell(kPalette, 0), "Id")->text());
  const int rows = Rows(kPalette);
  TapObject(Cell(kPalette, 0));
  // The same cell again: it must place a second element of the kind, not pick up the one just
  // placed. The palette's own rows are unaffected by placing.
  TapObject(Cell(kPalette, 0));
  EXPECT_EQ(CountOf(kind), 2);
  EXPECT_EQ(Rows(kPalette), rows);
}

// ---- the map-file picker ------------------------------------------------------------------------

class FilePickerTest : public PickersTest {
 protected:
  // Leaves three files, a 7x7 map at the top, a 6x6 map in a subfolder and a text file, and then
  // opens a 3x3 map. The grid width therefore tells which map is loaded: 7, 6 or still 3.
  void SetUp() override {
    PickersTest::SetUp();
    const fs::path out = MEDataMgr::OutputFolder();
    // Files left by an earlier test would change the row counts and the names found, so the folder
    // starts empty. The next line creates the folder itself along with "sub".
    fs::remove_all(out);
    fs::create_directories(out / "sub");
    Click(MEConfig::ID_TERMINAL_POINT)->SetTarget(10001);
    ASSERT_TRUE(mgr().File_SaveAs((out / "seven.json").string()));
    // Cleared and given fresh data before the next NewMap, so the second file does not carry over
    // the elements of the first map.
    mgr().ClearMap();
    mgr().InitMapData();
    NewMap(6, 6);
    Click(MEConfig::ID_TERMINAL_POINT)->SetTarget(10001);
    ASSERT_TRUE(mgr().File_SaveAs((out / "sub" / "six.json").string()));
    std::ofstream(out / "notes.txt") << "not a map";
    mgr().ClearMap();
    mgr().InitMapData();
    NewMap(3, 3);
    // Closes the message box left by the saves and empties the record, so the tests start with the
    // bar free to tap and no messages.
    mid()->m_MsgBox->HidePanel();
    ui().ClearRecords();
  }
  // The list row that shows a file.
  engine::SceneObject* RowOf(const std::string& name) {
    // Sees the rows that have a cell at the moment; a file whose row is scrolled out of view gives
    // null. The folder here is small enough for its two rows to show.
    for (int i = 0; i < Rows(kFiles); ++i)
      if (engine::SceneObject* c = Cell(kFiles, i); c && Part<engine::Text>(c, "Name")->text() == name) return c;
    return nullptr;
  }
  // Reads the mark in the data behind the row, which the tests compare separately with the colour
  // of the cell.
  bool Chosen(engine::SceneObject* row) { return row->GetComponent<UI::FileListItem>()->m_ItemData->isChosen; }
};

TEST_F(FilePickerTest, AClickChoosesOneFileAndOkLoadsItFromItsFolder) {
  ASSERT_TRUE(host().Tap(kMid + "/Bar/Files"));
  ASSERT_TRUE(Active(kFiles));
  // Two and not three: notes.txt is left out, while six.json from the subfolder is included.
  EXPECT_EQ(Rows(kFiles), 2) << "the map files of the folder and below it";
  EXPECT_EQ(host().TextOf(kFiles + "/FileName"), "");
  engine::SceneObject* seven = RowOf("seven.json");
  engine::SceneObject* six = RowOf("six.json");
  ASSERT_TRUE(seven && six);
  const auto colors = six->GetComponent<UI::FileListItem>()->colors;

  TapObject(seven);
  TapObject(six);
  EXPECT_TRUE(Chosen(six));
  EXPECT_FALSE(Chosen(seven)) << "the second click unmarks the first";
  EXPECT_EQ(ColorOf(six), colors[1]);
  EXPECT_EQ(ColorOf(seven), colors[0]);
  EXPECT_EQ(host().TextOf(kFiles + "/FileName"), "six.json");

  // Taken before OK, so that the comparison below shows that loading through the picker leaves the
  // path as it was.
  const std::string path = mgr().FilePath();
  ASSERT_TRUE(host().Tap(kFiles + "/Ok"));
  EXPECT_FALSE(Active(kFiles));
  EXPECT_EQ(mgr().gridWidth(), 6) << "found in its subfolder";
  EXPECT_EQ(mgr().FilePath(), path) << "the picker does not remember the path";
  EXPECT_TRUE(ui().messages().empty());

  // Opened again: the folder is read anew and nothing is chosen.
  ASSERT_TRUE(host().Tap(kMid + "/Bar/Files"));
  EXPECT_EQ(host().TextOf(kFiles + "/FileName"), "");
  // The row is looked up anew, because the list has been filled again since the earlier pointer
  // was taken.
  EXPECT_FALSE(Chosen(RowOf("six.json")));
  ASSERT_TRUE(host().Tap(kFiles + "/Ok"));
  EXPECT_EQ(mgr().gridWidth(), 6) << "with nothing chosen OK loads nothing";
}

TEST_F(FilePickerTest, OkInSaveAsModeOnlyCloses) {
  auto* picker = On<UI::FilePicker>(kFiles);
  // The mode is set before the picker is shown. The choice of seven.json then has no effect on OK:
  // the width stays at the fixture's 3, where a load would make it 7.
  picker->Init(UI::FilePickEnum::SaveAs);
  picker->ShowPanel(true, false, engine::Vec2(0, 0));
  host().Step();
  TapObject(RowOf("seven.json"));
  ASSERT_TRUE(host().Tap(kFiles + "/Ok"));
  EXPECT_FALSE(Active(kFiles));
  EXPECT_EQ(mgr().gridWidth(), 3);
}

TEST_F(FilePickerTest, ANameFoundTwiceLoadsTheFirstOfASortedWalk) {
  const fs::path out = MEDataMgr::OutputFolder();
  fs::create_directories(out / "a");
  fs::copy_file(out / "sub" / "six.json", out / "a" / "seven.json");
  // Both "a/seven.json" and "seven.json" exist now. In sorted order "a" comes before "seven.json",
  // so the copy in the subfolder is found first, although the other lies nearer the top.
  EXPECT_EQ(UI::FilePicker::FindMapFile("seven.json"), (out / "a" / "seven.json").string());
  // A name that is not found and an empty name both give an empty path.
  EXPECT_EQ(UI::FilePicker::FindMapFile("none.json"), "");
  EXPECT_EQ(UI::FilePicker::FindMapFile(""), "");
}

}  // namespace
}  // namespace mapeditor_test

namespace mapeditor_test {
namespace {

TEST_F(PickersTest, TheIceWallCellOfThePalettePlacesAnIceWall) {
  ASSERT_TRUE(host().Tap(kPalette + "/Categories/Category2"));
  // The designer scrolls the list until the ice wall's cell shows.
  auto cellOf = [&](int kind) -> engine::SceneObject* {
    // Looks through the rows that have an active cell, so the result stays null until the wanted
    // kind has been scrolled into view.
    for (int i = 0; i < Rows(kPalette); ++i)
      if (engine::SceneObject* c = Cell(kPalette, i); c && c->activeInHierarchy())
        if (Part<engine::Text>(c, "Id")->text() == std::to_string(kind)) return c;
    return nullptr;
  };
  const engine::Vec2 list = host().ScreenPointOf(kPalette + "/List");
  // Each drag moves 150 units up the screen and the search runs again after it. The limit of ten
  // makes a missing kind end at the ASSERT below instead of scrolling without end.
  for (int i = 0; i < 10 && !cellOf(20102); ++i) host().Drag(list, {list.x, list.y + 150}, 0.3);
  engine::SceneObject* cell = cellOf(20102);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(Part<engine::Text>(cell, "Name")->text(), "冰墙");
  host().Step(20);  // the list comes to rest
  // Looked up again after the list has come to rest: it may have moved on since, and a reused cell
  // could by now show another kind.
  TapObject(cellOf(20102));
  MapElement* wall = ElementOf(20102);
  ASSERT_NE(wall, nullptr);
  EXPECT_TRUE(wall->sceneObject().GetComponent<engine::SpriteRenderer>());
  // The wall must lie inside the visible part of the map, where the designer can see it and take
  // hold of it.
  EXPECT_TRUE(MapViewOnScreen().Contains(ScreenOf(wall->sceneObject().transform().position())));
  EXPECT_FALSE(host().log().Contains("cellObj is null"));
}

}  // namespace
}  // namespace mapeditor_test
