// Map files: the checks that refuse a save, what a save writes, the safe
// replacement of the old file, reading bad files, imports and the file list.

#include <fstream>
#include <sstream>

#include "EditorFixture.h"
#include "mapeditor/MEConfig.h"
#include "base/UJson.h"
#include "puzzle/map/MapWriter.h"

namespace mapeditor_test {
namespace {

using Client::Game::Map::MapGridData;
using Client::Game::Map::MapGridDataEx;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces existing content, and the file is closed when the function returns. The folder must
// already exist; a failed write is not reported.
void WriteFile(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary);
  out << text;
}

// A record for the map's "objects" list, put into the model directly with no element on the map.
std::shared_ptr<MapGridData> Terminal(int target) {
  auto g = std::make_shared<MapGridData>();
  g->objectId = MEConfig::ID_TERMINAL_POINT;
  g->target = target;
  return g;
}
// The same record in the type that the "objectExs" list takes, the one with offsets.
std::shared_ptr<MapGridDataEx> TerminalEx(int target) {
  auto g = std::make_shared<MapGridDataEx>();
  g->objectId = MEConfig::ID_TERMINAL_POINT;
  g->target = target;
  return g;
}

// The records go straight into the model, so CheckTerminalPoint is tested without a map or a save.
TEST_F(EditorTest, TerminalPointChecks) {
  struct Case {
    const char* name;
    int inObjects;    // target of a terminal in "objects"; 0: none there
    int inObjectExs;  // the same for "objectExs"
    const char* message;  // null: the save may go on
  };
  // A terminal point in "objectExs" decides over one in "objects". With targets -1 and 10001 the
  // save may go on, with 10001 and -1 it is refused, although both maps hold one good target.
  const Case cases[] = {
      {"none", 0, 0, MEConfig::MSG_NO_TERMINAL_POINT},
      {"target -1", -1, 0, MEConfig::MSG_TERMINAL_NO_TARGET},
      {"only in objectExs", 0, 10001, nullptr},
      {"one in each, the one with offsets counts", -1, 10001, nullptr},
      {"one in each, the one with offsets has none", 10001, -1, MEConfig::MSG_TERMINAL_NO_TARGET},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& map = *mgr().mapData();
    // The model outlives each round of the loop, so records of the previous case would otherwise
    // count in this one.
    map.objects.clear();
    map.objectExs.clear();
    // 0 adds no record at all, while -1 adds a terminal point that has no target; the two lead to
    // different messages.
    if (c.inObjects) map.objects.push_back(Terminal(c.inObjects));
    if (c.inObjectExs) map.objectExs.push_back(TerminalEx(c.inObjectExs));
    // Without this, a case that expects no message would still see the one from the case before.
    ui().ClearRecords();
    EXPECT_EQ(mgr().CheckTerminalPoint(), c.message == nullptr);
    EXPECT_EQ(ui().lastMessage(), c.message ? c.message : "");
  }
}

TEST_F(EditorTest, RefusedSaveWritesNothing) {
  NewMap(7, 7);
  // Folder creates the directory, so the missing file below is due to the refusal and not to a
  // missing folder.
  const fs::path file = Folder("out") / "a.json";
  EXPECT_FALSE(mgr().File_SaveAs(file.string()));
  EXPECT_FALSE(fs::exists(file));
  EXPECT_TRUE(mgr().FilePath().empty());
  EXPECT_EQ(ui().lastMessage(), MEConfig::MSG_NO_TERMINAL_POINT);
}

TEST_F(EditorTest, SaveWritesTheMapAndPostsTheFileName) {
  NewMap(7, 7);
  Click(10001);
  Click(MEConfig::ID_TERMINAL_POINT);
  Click(MEConfig::ID_PENGUIN);
  // Only the terminal point gets offsets. Its y is set and its x left alone, so the text must hold
  // both 0.25 and 0.0, the latter with its decimal.
  MapElement* offsetElement = ElementOf(MEConfig::ID_TERMINAL_POINT);
  offsetElement->SetEx(true);
  offsetElement->SetOffsetY(0.25);
  const fs::path file = Folder("out/sub") / "map.json";
  // A leftover companion of the target file; the save is expected to remove it.
  WriteFile(file.string() + ".meta", "x");
  ASSERT_TRUE(mgr().File_SaveAs(file.string()));
  EXPECT_EQ(ui().lastMessage(), MEConfig::MSG_SAVE_SUCCESS);
  EXPECT_EQ(LastFileName(), "map.json");
  EXPECT_EQ(mgr().FilePath(), file.string());
  EXPECT_FALSE(fs::exists(file.string() + ".meta"));
  EXPECT_FALSE(fs::exists(file.string() + ".saving"));

  const std::string text = ReadFile(file);
  EXPECT_EQ(text.find('\n'), std::string::npos) << "written without white space";
  EXPECT_NE(text.find("\"offset_x\":0.0,"), std::string::npos) << text;
  EXPECT_NE(text.find("\"offset_y\":0.25,"), std::string::npos) << text;
  // The penguin is written with its snow ball as target, the snow ball itself not.
  auto saved = mgr().LoadMapData(file.string());
  ASSERT_TRUE(saved);
  int penguins = 0;
  for (const auto& g : saved->objects) {
    // The snow ball came with the penguin and is not a record of its own in the file. It survives
    // as the penguin's target and in paramNpcInit.
    EXPECT_NE(g->objectId, MEConfig::ID_SNOW_BALL);
    EXPECT_NE(g->friend_, MEConfig::FRIEND_DELETE_ATTACHED);
    if (g->objectId == MEConfig::ID_PENGUIN) {
      ++penguins;
      EXPECT_EQ(g->target, MEConfig::ID_SNOW_BALL);
    }
  }
  EXPECT_EQ(penguins, 1);
  EXPECT_EQ(saved->paramNpcInit, std::vector<int>{MEConfig::ID_SNOW_BALL});
  // The model in memory must equal the file after the save, so whatever the save leaves out or
  // changes is changed in both.
  EXPECT_EQ(Client::Game::Map::MapWriter::Format(*saved), Client::Game::Map::MapWriter::Format(*mgr().mapData()));
}

TEST_F(EditorTest, FileNameWithoutFolderIsPostedWhole) {
  NewMap(7, 7);
  // A terminal point is enough for the save to go through; the map needs no player for it.
  Click(MEConfig::ID_TERMINAL_POINT);
  const fs::path before = fs::current_path();
  fs::current_path(Folder("cwd"));
  const bool saved = mgr().File_SaveAs("plain.json");
  // Restored before the assertion, since a failed one returns at once and would leave the tests
  // that follow in the wrong folder.
  fs::current_path(before);
  ASSERT_TRUE(saved);
  EXPECT_EQ(LastFileName(), "plain.json");
}

TEST_F(EditorTest, RecordMarkedAttachedIsDroppedAtTheNextSave) {
  NewMap(7, 7);
  Click(MEConfig::ID_TERMINAL_POINT);
  // A record with no element behind it, added to the model by hand and carrying the mark of an
  // attached object.
  auto stray = std::make_shared<MapGridData>();
  stray->objectId = 20101;
  stray->friend_ = MEConfig::FRIEND_DELETE_ATTACHED;
  mgr().mapData()->objects.push_back(stray);
  ASSERT_TRUE(mgr().File_SaveAs((Folder("out") / "a.json").string()));
  // The record is dropped from the model too and not just from the file; the one left is the
  // terminal point.
  EXPECT_EQ(mgr().mapData()->objects.size(), 1u);
}

TEST_F(EditorTest, FailedWriteKeepsTheOldFileAndRemembersNothing) {
  NewMap(7, 7);
  Click(MEConfig::ID_TERMINAL_POINT);
  const fs::path folder = Folder("out");
  // The temporary file cannot be made; then the target is a folder that the new file cannot replace.
  const fs::path blocked = folder / "blocked.json";
  WriteFile(blocked, "old map");
  // A folder takes the name of the temporary file, so the save fails before it gets to the old
  // map.
  fs::create_directories(blocked.string() + ".saving");
  const fs::path occupied = folder / "occupied.json";
  // A folder with something in it cannot be replaced by a file, so here the temporary file is
  // written and the last step fails.
  fs::create_directories(occupied / "inside");
  for (const fs::path& target : {blocked, occupied}) {
    SCOPED_TRACE(target.string());
    ui().ClearRecords();
    EXPECT_FALSE(mgr().File_SaveAs(target.string()));
    EXPECT_TRUE(mgr().FilePath().empty());
    EXPECT_FALSE(LastFileName());
    ASSERT_EQ(ui().messages().size(), 1u);
    // Finding the text at position 0 is a test for a prefix; what follows it may differ between
    // the two failures.
    EXPECT_EQ(ui().lastMessage().rfind(MEConfig::MSG_SAVE_FAILED, 0), 0u) << ui().lastMessage();
  }
  EXPECT_EQ(ReadFile(blocked), "old map");
  EXPECT_TRUE(fs::is_directory(occupied / "inside"));
  // Checked for this target alone: the other one's ".saving" is the folder the test made itself.
  EXPECT_FALSE(fs::exists(occupied.string() + ".saving"));
}

TEST_F(EditorTest, SaveWithoutPathAsksForTheSaveDialog) {
  NewMap(7, 7);
  Click(MEConfig::ID_TERMINAL_POINT);
  mgr().File_Save();
  // With no remembered path the save turns into a request for the dialog, and the counter goes to
  // 1.
  EXPECT_EQ(ui().saveFileRequests(), 1);
  const fs::path file = Folder("out") / "a.json";
  ASSERT_TRUE(mgr().File_SaveAs(file.string()));
  // With the file gone, its return proves that the next save wrote it, and the unchanged counter
  // proves that no dialog was asked for.
  fs::remove(file);
  mgr().File_Save();
  EXPECT_TRUE(fs::exists(file)) << "saved to the remembered path";
  EXPECT_EQ(ui().saveFileRequests(), 1);
}

TEST_F(EditorTest, ReadingMapFiles) {
  const fs::path folder = Folder("in");
  WriteFile(folder / "id.json", R"({"mapId":7})");
  WriteFile(folder / "noobjects.json", R"({"mapId":7,"width":3,"height":2})");
  WriteFile(folder / "empty.json", "");
  WriteFile(folder / "text.json", "not json");
  WriteFile(folder / "array.json", "[1,2]");
  fs::create_directories(folder / "folder.json");

  // Fields missing from the file are no error: width and height are 0 and the lists are empty.
  auto onlyId = mgr().LoadMapData((folder / "id.json").string());
  ASSERT_TRUE(onlyId);
  EXPECT_EQ(onlyId->mapId, 7);
  EXPECT_EQ(onlyId->width, 0);
  EXPECT_EQ(onlyId->height, 0);
  auto noObjects = mgr().LoadMapData((folder / "noobjects.json").string());
  ASSERT_TRUE(noObjects);
  EXPECT_TRUE(noObjects->objects.empty());
  EXPECT_TRUE(noObjects->objectExs.empty());
  // Covers a file with no content, text that is no JSON, JSON that is no object, a folder, and a
  // name that was never written.
  for (const char* bad : {"empty.json", "text.json", "array.json", "folder.json", "missing.json"})
    EXPECT_FALSE(mgr().LoadMapData((folder / bad).string())) << bad;
  EXPECT_TRUE(host().log().Contains("MapLoader.LoadMap err! map data json is not found!"));
  EXPECT_TRUE(host().log().Contains("MapLoader.LoadMap err! map data to json err!"));
}

TEST_F(EditorTest, MapOfAnUnplayableSizeLoadsWithoutCells) {
  const fs::path file = Folder("in") / "huge.json";
  // Both sides are out of range in opposite directions, and the record lies at a cell that will
  // not exist.
  WriteFile(file, R"({"width":100000,"height":-3,"objects":[{"objectId":10001,"x":1,"y":1}]})");
  // Loading still succeeds; it is the grid that is refused, with a line in the log.
  ASSERT_TRUE(mgr().LoadMap(file.string()));
  EXPECT_TRUE(mgr().mapGrids().empty());
  EXPECT_TRUE(mgr().elements().empty());
  EXPECT_TRUE(host().log().Contains("InitMapGrid err! the map size 100000x-3"));
  EXPECT_EQ(mgr().mapData()->objects.size(), 1u) << "the record stays in the model";
}

TEST_F(EditorTest, FailedImportKeepsTheCurrentMap) {
  NewMap(7, 7);
  Click(10001);
  Click(MEConfig::ID_TERMINAL_POINT);
  const fs::path good = Folder("in") / "good.json";
  ASSERT_TRUE(mgr().File_SaveAs(good.string()));
  ASSERT_TRUE(mgr().File_Import(good.string()));
  EXPECT_EQ(ui().lastMessage(), MEConfig::MSG_IMPORT_SUCCESS);
  // Reading the name also empties the queue, so the check at the end sees only what the failed
  // import posts.
  EXPECT_EQ(LastFileName(), "good.json");
  const auto map = mgr().mapData();
  const size_t elements = mgr().elements().size();

  const fs::path bad = Folder("in") / "bad.json";
  WriteFile(bad, "{broken");
  ui().ClearRecords();
  EXPECT_FALSE(mgr().File_Import(bad.string()));
  // Compares the pointers, so the editor must still hold the same map object and not an equal
  // copy.
  EXPECT_EQ(mgr().mapData(), map);
  EXPECT_EQ(mgr().elements().size(), elements);
  EXPECT_EQ(mgr().FilePath(), good.string());
  EXPECT_TRUE(ui().messages().empty());
  EXPECT_FALSE(LastFileName());
}

TEST_F(EditorTest, FileListTakesJsonNamesInAnyCaseFromEverySubfolder) {
  // A missing folder gives an empty list and no failure.
  EXPECT_TRUE(mgr().GetFileList().empty()) << "no output folder yet";
  const fs::path out = MEDataMgr::OutputFolder();
  fs::create_directories(fs::path(out) / "sub");
  WriteFile(fs::path(out) / "map.json", "{}");
  WriteFile(fs::path(out) / "Level.Json", "{}");
  WriteFile(fs::path(out) / "sub" / "deep.JSON", "{}");
  WriteFile(fs::path(out) / "notes.txt", "");
  auto names = mgr().GetFileList();
  // Folders are read in no fixed order, so the names are sorted first. The comparison is by bytes,
  // which puts the capital L before d and m.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Level.Json", "deep.JSON", "map.json"}));
  // Files are known by their bare name, even those from a subfolder.
  EXPECT_TRUE(mgr().IsContainFile("deep.JSON"));
  EXPECT_FALSE(mgr().IsContainFile("notes.txt"));
  const auto rows = mgr().GetFileDataList();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_FALSE(rows[0].isChosen);
}

}  // namespace
}  // namespace mapeditor_test
