// The editor's panels on the editor scene, driven by taps, typing and the
// mouse: the modal protocol, the message box, the new-map panel, the main
// panel's file dialogs and labels, the code mask, the save-file and
// add-variable panels.

#include <fstream>
#include <sstream>

#include "EditorFixture.h"
#include "engine/fakes/FakeFileDialogs.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "mapeditor/MEConfig.h"
#include "mapeditor/ModalHelper.h"
#include "mapeditor/ui/AddVarPanel.h"
#include "mapeditor/ui/InitMapPanel.h"
#include "mapeditor/ui/MECodeMask.h"
#include "mapeditor/ui/MidPanel.h"
#include "mapeditor/ui/MsgBox.h"
#include "mapeditor/ui/SaveFilePanel.h"

namespace mapeditor_test {
namespace {

// Drives the editor's panels on a scene through a host that taps, types and clicks, then reads the
// result from the scene, the map manager and the recorded messages. The scene starts with the
// new-map panel open, so the counts of open backdrops usually include the one that belongs to it.
// The fixture's helpers turn names under one root into components, active states and label texts.
// The file dialogs are a fake that has to be given its answer before the step that opens it, and
// that records how it was called. Tests that import first save a map of a different size, so the
// grid width tells which map is loaded.
constexpr const char* kMid = "Canvas/MidUIRoot";
const std::string kInit = std::string(kMid) + "/InitMapPanel";

class PanelsTest : public EditorTest {
 protected:
  // An empty name gives the root itself without a trailing slash: "" looks up Canvas/MidUIRoot,
  // "MsgBox" looks up Canvas/MidUIRoot/MsgBox. The result is null when the object or the component
  // is not there.
  template <class T>
  T* Panel(const std::string& name) {
    engine::SceneObject* o = host().Find(std::string(kMid) + (name.empty() ? "" : "/" + name));
    return o ? o->GetComponent<T>() : nullptr;
  }
  UI::MidPanel* mid() { return Panel<UI::MidPanel>(""); }
  // Reads the panel's own switch and not that of its parents. An object that is not found counts
  // as inactive, so a mistyped name would satisfy an EXPECT_FALSE on this.
  bool Active(const std::string& name) {
    engine::SceneObject* o = host().Find(std::string(kMid) + "/" + name);
    return o && o->activeSelf();
  }
  // Types into a field of the panel and ends the edit.
  void Fill(const std::string& field, const std::string& text) {
    // The tap gives the field the focus that Type writes to, so typing must not go on without it.
    // A failed ASSERT returns from this helper alone; the calling test continues.
    ASSERT_TRUE(host().Tap(field)) << field;
    host().Type(text);
    host().EndEdit();
  }
  // An empty argument skips its field and leaves the text that is in it, which is how the refusal
  // test leaves a field blank.
  void FillNewMap(const std::string& id, const std::string& version, const std::string& w, const std::string& h) {
    if (!id.empty()) Fill(kInit + "/Id", id);
    if (!version.empty()) Fill(kInit + "/Version", version);
    if (!w.empty()) Fill(kInit + "/Width", w);
    if (!h.empty()) Fill(kInit + "/Height", h);
  }
  // Counts backdrops by the name ModalHelper gives its clones, among the direct children of the
  // root. Hidden ones do not count, so a closed panel lowers the number whether its backdrop is
  // destroyed or just switched off.
  int OpenBlockers() {
    int n = 0;
    engine::Transform& root = host().Find(kMid)->transform();
    for (int i = 0; i < root.childCount(); ++i) {
      engine::SceneObject& o = root.GetChild(i)->sceneObject();
      if (o.name() == ModalHelper::kCloneName && o.activeSelf()) ++n;
    }
    return n;
  }
  std::string MapLabel() { return host().TextOf(std::string(kMid) + "/Bar/MapLabel"); }
  std::string FileLabel() { return host().TextOf(std::string(kMid) + "/Bar/FileLabel"); }
  engine::FakeFileDialogs& dialogs() { return host().dialogs(); }
  // A screen point at the canvas's lower left, beside every centred panel.
  engine::Vec2 Beside() { return {20, 20}; }
};

TEST_F(PanelsTest, NewMapPanelOpensAtStartAndAClickBesideItKeepsIt) {
  EXPECT_TRUE(Active("InitMapPanel"));
  EXPECT_EQ(OpenBlockers(), 1);
  // Press and release at one point make a left click on the backdrop. The same click closes the
  // message box in a later test, but the new-map panel has to stay, since no map exists yet.
  host().MouseDown(0, Beside());
  host().MouseUp(0, Beside());
  EXPECT_TRUE(Active("InitMapPanel"));
}

TEST_F(PanelsTest, OkBuildsTheTypedMapAndShowsItsSize) {
  FillNewMap("901", "2", "7", "7");
  // Both values are in the map data before OK is tapped: ending the edit of a field is enough to
  // store it.
  EXPECT_EQ(mgr().mapData()->mapId, 901);
  EXPECT_EQ(mgr().mapData()->version, 2);
  ASSERT_TRUE(host().Tap(kInit + "/Ok"));
  EXPECT_FALSE(Active("InitMapPanel"));
  EXPECT_EQ(mgr().gridWidth(), 7);
  EXPECT_EQ(MapLabel(), "7x7");
  // No player yet: the mask lies over the coding window.
  EXPECT_TRUE(Active("MECodeMask"));
  // Still one, but a different one: the new-map panel's backdrop has gone and the mask's has come.
  EXPECT_EQ(OpenBlockers(), 1);
  // The background is the first background kind unless the designer picks one.
  const auto* bgs = mgr().GetActorInfoList(10);
  // Checked before front() is read, which is undefined on an empty list.
  ASSERT_TRUE(bgs && !bgs->empty());
  EXPECT_EQ(mgr().mapData()->backgroud, bgs->front()->id);
}

TEST_F(PanelsTest, OkRefusesMissingFieldsAndUnreadableSizes) {
  // Each row spoils one field and leaves the other three good, so the refusal can be put down to
  // that field. The first four leave it blank; the last three type a width of 0, a height of -1
  // and a width of 257.
  struct Case {
    const char *id, *version, *width, *height;
  } cases[] = {{"", "1", "7", "7"}, {"1", "", "7", "7"}, {"1", "1", "", "7"}, {"1", "1", "7", ""},
               {"1", "1", "0", "7"}, {"1", "1", "7", "-1"}, {"1", "1", "257", "7"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + "/" + c.version + "/" + c.width + "/" + c.height);
    auto* panel = Panel<UI::InitMapPanel>("InitMapPanel");
    // FillNewMap skips blank entries, so without this a row would inherit the text typed for the
    // row before it and would no longer lack a field.
    for (auto* f : {panel->input_id.get(), panel->input_version.get(), panel->input_width.get(),
                    panel->input_height.get()})
      f->set_text("");
    // The data holds a usable 5x5 before the typing. In the rows with a blank width or height, a
    // check of the data alone would let OK pass; the refusal has to come from the field.
    mgr().mapData()->width = 5;
    mgr().mapData()->height = 5;
    FillNewMap(c.id, c.version, c.width, c.height);
    // Cleared after the typing, so the message found below was sent by OK and not left by an
    // earlier row.
    ui().ClearRecords();
    panel->Callbck_OnClickOk();
    host().Step();
    EXPECT_EQ(ui().lastMessage(), MEConfig::MSG_MAP_INFO_NOT_ENOUGH);
    EXPECT_TRUE(Active("InitMapPanel"));
    EXPECT_EQ(mgr().gridWidth(), 0) << "no map is built";
    EXPECT_EQ(host().TextOf(std::string(kMid) + "/MsgBox/Label"), MEConfig::MSG_MAP_INFO_NOT_ENOUGH);
    // Closed before the next row, whose Fill has to tap the fields that lie under the box.
    Panel<UI::MsgBox>("MsgBox")->HidePanel();
  }
}

TEST_F(PanelsTest, MessageBoxClosesOnALeftClickOnItsBackdropOnly) {
  ui().ShowMsgBox("地图 ok");
  host().Step();
  ASSERT_TRUE(Active("MsgBox"));
  EXPECT_EQ(host().TextOf(std::string(kMid) + "/MsgBox/Label"), "地图 ok");
  // The other buttons go first, at the very point that button 0 uses below. The box outlasts them,
  // so its closing depends on the button and not on the place.
  for (int button : {1, 2}) {
    host().MouseDown(button, Beside());
    host().MouseUp(button, Beside());
    EXPECT_TRUE(Active("MsgBox")) << "button " << button;
  }
  host().MouseDown(0, Beside());
  host().MouseUp(0, Beside());
  EXPECT_FALSE(Active("MsgBox"));
  EXPECT_TRUE(Active("InitMapPanel")) << "the new-map panel under it stays";
  EXPECT_EQ(OpenBlockers(), 1);
}

TEST_F(PanelsTest, AMessageShownTwiceKeepsOneBackdropThatOneClickCloses) {
  // Shown twice with no close between. A backdrop per showing would make the count 3 instead of 2,
  // and one click would leave a backdrop behind.
  ui().ShowMsgBox("first");
  ui().ShowMsgBox("second");
  host().Step();
  EXPECT_EQ(OpenBlockers(), 2) << "the new-map panel's and the message box's";
  EXPECT_EQ(host().TextOf(std::string(kMid) + "/MsgBox/Label"), "second");
  host().MouseDown(0, Beside());
  host().MouseUp(0, Beside());
  EXPECT_FALSE(Active("MsgBox"));
  EXPECT_EQ(OpenBlockers(), 1);
}

TEST_F(PanelsTest, HidePanelAndPositions) {
  auto* box = Panel<UI::MsgBox>("MsgBox");
  box->HidePanel();  // hidden, without a backdrop: nothing changes
  EXPECT_FALSE(Active("MsgBox"));
  EXPECT_EQ(OpenBlockers(), 1);
  // With both flags false the panel opens at the given point without a backdrop: ModalKey stays
  // empty and the count stays at 1, the new-map panel's own.
  box->ShowPanel(false, false, engine::Vec2(30, 40));
  EXPECT_TRUE(Active("MsgBox"));
  EXPECT_FALSE(box->ModalKey.has_value());
  EXPECT_EQ(box->cachedTransform()->localPosition().x, 30);
  EXPECT_EQ(OpenBlockers(), 1);
  box->HidePanel();
  EXPECT_FALSE(Active("MsgBox"));
  // usePosition false keeps the position that the panel has.
  box->cachedTransform()->set_localPosition(engine::Vec3(-12, 9, 0));
  // The passed (100, 100) is ignored because the last argument is false, so x still reads -12 and
  // y 9. This showing does open a backdrop, which takes the count from 1 to 2 until the panel is
  // hidden.
  box->ShowPanel(true, true, engine::Vec2(100, 100), false);
  EXPECT_EQ(box->cachedTransform()->localPosition().x, -12);
  EXPECT_EQ(box->cachedTransform()->localPosition().y, 9);
  EXPECT_EQ(OpenBlockers(), 2);
  box->HidePanel();
  EXPECT_EQ(OpenBlockers(), 1);
}

TEST_F(PanelsTest, CodeMaskShownTwiceHasOneBackdropOverTheCodingWindowOnly) {
  auto* panel = Panel<UI::InitMapPanel>("InitMapPanel");
  // Takes the new-map panel's backdrop away, so that the counts below start at 0 and speak of the
  // mask alone.
  panel->HidePanel();
  ASSERT_EQ(OpenBlockers(), 0);
  mid()->ShowCodeMask(true);
  mid()->ShowCodeMask(true);
  EXPECT_EQ(OpenBlockers(), 1);
  auto* mask = Panel<UI::MECodeMask>("MECodeMask");
  // ModalKey is what ModalHelper finds the open backdrop by. It is checked first because reading
  // an empty optional is undefined.
  ASSERT_TRUE(mask->ModalKey.has_value());
  auto* blocker = ModalHelper::Opened(*mask->ModalKey);
  ASSERT_NE(blocker, nullptr);
  auto* maskRect = dynamic_cast<engine::RectTransform*>(mask->cachedTransform());
  auto* blockRect = dynamic_cast<engine::RectTransform*>(&blocker->sceneObject().transform());
  // The backdrop takes its width from the mask, which keeps the rest of the editor open to clicks.
  EXPECT_EQ(blockRect->rect().width, maskRect->rect().width);
  mid()->ShowCodeMask(false);
  EXPECT_FALSE(Active("MECodeMask"));
  EXPECT_EQ(OpenBlockers(), 0);
}

TEST_F(PanelsTest, SaveAsAsksTheDesktopDialogAndSavesWhereItAnswers) {
  NewMap(7, 7);
  Click(30003);
  // Empties the record of what the set-up sent, so the check for no messages below concerns the
  // cancelled dialog.
  ui().ClearRecords();
  // Cancelled: nothing changes.
  mid()->FileSaveAs();
  // The fake has been given no answer yet, which stands for a cancelled dialog. It records the
  // call all the same, so the title, default name and filter can be checked.
  ASSERT_EQ(dialogs().calls().size(), 1u);
  const auto& call = dialogs().calls()[0];
  EXPECT_TRUE(call.save);
  EXPECT_EQ(call.title, "保存文件");
  EXPECT_EQ(call.directory, "");
  EXPECT_EQ(call.defaultName, "map.json");
  ASSERT_EQ(call.filters.size(), 1u);
  EXPECT_EQ(call.filters[0].name, "Json Files");
  EXPECT_EQ(call.filters[0].extensions, std::vector<std::string>{"Json"});
  EXPECT_TRUE(ui().messages().empty());
  EXPECT_EQ(mgr().FilePath(), "");

  const fs::path target = Folder("dialog") / "level.json";
  dialogs().AnswerSave(target.string());
  ASSERT_TRUE(host().Tap(std::string(kMid) + "/Bar/SaveAs"));
  EXPECT_TRUE(fs::exists(target));
  EXPECT_EQ(mgr().FilePath(), target.string());
  // The label shows the bare file name, while FilePath keeps the full path.
  EXPECT_EQ(FileLabel(), "level.json");
}

TEST_F(PanelsTest, SaveWithoutAPathOpensTheSaveDialog) {
  NewMap(7, 7);
  MapElement* goal = Click(30003);
  goal->SetTarget(10001);
  const fs::path target = Folder("save") / "first.json";
  // The new map has no path, so Save has to ask for one. The answer is set beforehand because the
  // dialog opens within the tap.
  dialogs().AnswerSave(target.string());
  ASSERT_TRUE(host().Tap(std::string(kMid) + "/Bar/Save"));
  EXPECT_EQ(ui().lastMessage(), MEConfig::MSG_SAVE_SUCCESS);
  EXPECT_TRUE(fs::exists(target));
  EXPECT_EQ(FileLabel(), "first.json");
}

TEST_F(PanelsTest, ImportTakesTheFirstPathWithoutItsFileScheme) {
  // Saves a 7x7 map and then replaces it with a 5x5 one, so a grid width of 7 later proves that
  // the file was loaded and 5 that nothing happened.
  NewMap(7, 7);
  Click(30003)->SetTarget(10001);
  const fs::path saved = Folder("import") / "a.json";
  ASSERT_TRUE(mgr().File_SaveAs(saved.string()));
  Panel<UI::MsgBox>("MsgBox")->HidePanel();
  NewMap(5, 5);
  // Posted by hand to announce the 5x5 map. The last check of this test relies on the size label
  // still reading 5x5 after the import.
  Client::Messaging::Bus::MessageBusManager::AddMessage<int>(MEMsgKey::ME_INIT_MAP, -1);
  ui().ClearRecords();

  dialogs().AnswerOpen({});
  mid()->FileImport();
  EXPECT_EQ(mgr().gridWidth(), 5) << "a cancelled dialog changes nothing";
  EXPECT_TRUE(ui().messages().empty());

  // The first path carries the scheme and the second names no existing file. Reaching width 7
  // therefore needs both the prefix cut off and the first entry taken.
  dialogs().AnswerOpen({"file://" + saved.string(), "/no/such/second.json"});
  ASSERT_TRUE(host().Tap(std::string(kMid) + "/Bar/Import"));
  // The last call, since the cancelled dialog before it was recorded too.
  const auto& call = dialogs().calls().back();
  EXPECT_FALSE(call.save);
  EXPECT_EQ(call.title, "加载文件");
  EXPECT_FALSE(call.multiselect);
  EXPECT_EQ(mgr().gridWidth(), 7);
  EXPECT_EQ(mgr().FilePath(), saved.string());
  EXPECT_EQ(ui().lastMessage(), MEConfig::MSG_IMPORT_SUCCESS);
  EXPECT_EQ(FileLabel(), "a.json");
  EXPECT_EQ(MapLabel(), "5x5") << "an import leaves the size label";
}

TEST_F(PanelsTest, DialogAnswersAsPaths) {
  struct Case {
    const char *answer, *path;
  } cases[] = {{"file:///home/user/maps/a.json", "/home/user/maps/a.json"},
               {"/home/user/maps/a.json", "/home/user/maps/a.json"},
               {"/maps/file://a.json", "/maps/file://a.json"},
               {"file://", ""}};
  for (const Case& c : cases) EXPECT_EQ(UI::MidPanel::PathFromDialog(c.answer), c.path) << c.answer;
}

TEST_F(PanelsTest, ImportFromTheNewMapPanelThatLoadsNoMapBringsThePanelBack) {
  const fs::path broken = Folder("import") / "broken.json";
  // The JSON breaks off after its first entry, so it cannot be parsed. The temporary stream is
  // destroyed at the end of the statement, which writes and closes the file before the import
  // reads it.
  std::ofstream(broken) << "{\"width\": 7,";
  // A cancelled dialog, then a file that does not read.
  const std::vector<std::vector<std::string>> answers = {{}, {broken.string()}};
  // The empty answer is the cancelled dialog. Both answers run on the same scene, so the second
  // also shows that the panel still works after the first.
  for (const auto& answer : answers) {
    SCOPED_TRACE(answer.empty() ? "cancelled" : answer[0]);
    dialogs().AnswerOpen(answer);
    ASSERT_TRUE(host().Tap(kInit + "/Import"));
    EXPECT_FALSE(dialogs().calls().back().save);
    EXPECT_EQ(mgr().gridWidth(), 0) << "no map was built";
    EXPECT_TRUE(Active("InitMapPanel"));
    // Bringing the panel back must not leave a second backdrop behind from the first showing.
    EXPECT_EQ(OpenBlockers(), 1);
  }
  // The panel still makes a new map.
  FillNewMap("1", "1", "6", "4");
  ASSERT_TRUE(host().Tap(kInit + "/Ok"));
  EXPECT_FALSE(Active("InitMapPanel"));
  EXPECT_EQ(mgr().gridWidth(), 6);
  EXPECT_EQ(MapLabel(), "6x4");
}

TEST_F(PanelsTest, ImportFromTheNewMapPanelBuildsTheChosenMap) {
  NewMap(7, 7);
  Click(30003)->SetTarget(10001);
  const fs::path saved = Folder("import") / "seven.json";
  ASSERT_TRUE(mgr().File_SaveAs(saved.string()));
  // Goes back to an editor without a map: the old map cleared, fresh map data made, then the panel
  // shown. No size is typed afterwards, so the width of 7 comes from the file.
  mgr().ClearMap();
  mgr().InitMapData();
  ui().ShowInitMap();
  host().Step();
  dialogs().AnswerOpen({saved.string()});
  ASSERT_TRUE(host().Tap(kInit + "/Import"));
  EXPECT_FALSE(Active("InitMapPanel"));
  EXPECT_EQ(mgr().gridWidth(), 7);
  EXPECT_EQ(ui().lastMessage(), MEConfig::MSG_IMPORT_SUCCESS);
}

TEST_F(PanelsTest, SaveFilePanelSavesOnlyATypedPath) {
  NewMap(7, 7);
  Click(30003)->SetTarget(10001);
  auto* panel = Panel<UI::SaveFilePanel>("SaveFilePanel");
  // Prepared before it is shown. The path field is left empty for the first tap on Save, which
  // must neither close the panel nor set a path.
  panel->InitPanel();
  panel->ShowPanel(true, false, engine::Vec2(0, 0));
  host().Step();
  ASSERT_TRUE(host().Tap(std::string(kMid) + "/SaveFilePanel/Save"));
  EXPECT_TRUE(Active("SaveFilePanel")) << "an empty path does nothing";
  EXPECT_EQ(mgr().FilePath(), "");
  const fs::path target = Folder("typed") / "t.json";
  Fill(std::string(kMid) + "/SaveFilePanel/Path", target.string());
  ASSERT_TRUE(host().Tap(std::string(kMid) + "/SaveFilePanel/Save"));
  EXPECT_FALSE(Active("SaveFilePanel"));
  EXPECT_TRUE(fs::exists(target));
}

TEST_F(PanelsTest, AddVariablePanelRefusesANameTheMapHas) {
  NewMap(7, 7);
  // Subscribed before the variable is added, so that the message announcing its name arrives in
  // this queue.
  auto update = Client::Messaging::Bus::MessageBusManager::Subscribe<std::string>(MEMsgKey::ME_UPDATE_VAR);
  const std::string panel = std::string(kMid) + "/AddVarPanel";
  ui().ShowAddVarPanel();
  host().Step();
  ASSERT_TRUE(Active("AddVarPanel"));
  Fill(panel + "/Name", "score");
  ASSERT_TRUE(host().Tap(panel + "/Ok"));
  EXPECT_FALSE(Active("AddVarPanel"));
  EXPECT_TRUE(mgr().IsContainCmdVar("score"));
  ASSERT_TRUE(update->HasMessages());
  EXPECT_EQ(update->GetNextMessage().MessageObject, "score");

  ui().ShowAddVarPanel();
  host().Step();
  EXPECT_EQ(host().TextOf(panel + "/Name"), "") << "emptied at each showing";
  Fill(panel + "/Name", "score");
  // The second "score" is refused. The panel stays open with the name still in its field, so the
  // designer can change it instead of typing it anew.
  ASSERT_TRUE(host().Tap(panel + "/Ok"));
  EXPECT_EQ(ui().lastMessage(), MEConfig::MSG_ADD_VAR_INVALID);
  EXPECT_TRUE(Active("AddVarPanel"));
  EXPECT_EQ(host().TextOf(panel + "/Name"), "score");
}

}  // namespace
}  // namespace mapeditor_test
