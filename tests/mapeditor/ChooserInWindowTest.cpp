// The editor in a window on the private X server with the desktop's file
// chooser: a chooser program the test controls (the chooser setting) answers
// the editor's import and save dialogs, clicked with the mouse; the saved map
// plays in "mirvex level".

#include <gtest/gtest.h>

#include <fstream>

#include "EditorFixture.h"
#include "support/DesktopWindow.h"
#include "support/VirtualDisplay.h"

namespace mapeditor_test {
namespace {

const std::string kBar = "Canvas/MidUIRoot/Bar/";

// A level of five cells: the player at the left end, the target four cells on.
const fs::path kLevel = fs::path(MIRVEX_DATA_DIR) / "Resources/Kelmarks/LevelMap/1/Level/map1.json";

class ChooserInWindowTest : public EditorTest {
 protected:
  void SetUp() override {
    auto& display = mirvex::test::VirtualDisplay::Get();
    if (!display.ready()) GTEST_SKIP() << display.reason();
    EditorTest::SetUp();
    dir_ = Folder("chooser");
    desk = std::make_unique<mirvex::test::DesktopWindow>(host().engine(), dir_, false);
    NewMap(5, 3);
    desk->Frames(5);
  }
  void TearDown() override {
    desk.reset();
    if (!IsSkipped()) EditorTest::TearDown();
  }

  // A mouse click on the editor's bar button.
  void ClickBar(const std::string& button) {
    engine::SceneObject* o = engine::SceneObject::Find(kBar + button);
    ASSERT_NE(o, nullptr) << button;
    ASSERT_TRUE(desk->Click(&o->transform())) << button;
    desk->Frames(2);
  }

  fs::path dir_;
  std::unique_ptr<mirvex::test::DesktopWindow> desk;
};

TEST_F(ChooserInWindowTest, TheChooserOpensAndSavesTheMapAndTheSavedMapPlays) {
  const fs::path level = dir_ / "level.json", saved = dir_ / "saved.json";
  fs::copy_file(kLevel, level);

  // Cancelled: nothing imported, nothing saved.
  ClickBar("Import");
  ClickBar("SaveAs");
  EXPECT_EQ(mgr().gridWidth(), 5);
  EXPECT_FALSE(fs::exists(saved));

  desk->AnswerChooser(level.string());
  ClickBar("Import");
  EXPECT_EQ(ui().lastMessage(), "导入成功！");
  EXPECT_EQ(mgr().FilePath(), level.string());
  desk->Click(engine::Vec2(20, 20));  // the message box goes with a click elsewhere

  desk->AnswerChooser(saved.string());
  ClickBar("SaveAs");
  EXPECT_EQ(ui().lastMessage(), "保存成功！");
  ASSERT_TRUE(fs::exists(saved));

  const std::string calls = desk->ChooserCalls();
  EXPECT_NE(calls.find("open|加载文件|||*.Json *.json|"), std::string::npos) << calls;
  EXPECT_NE(calls.find("save|保存文件||map.json|*.Json *.json|"), std::string::npos) << calls;

  const fs::path program = fs::path(MIRVEX_SOURCE_DIR) / "tests/apps/programs/map1.solution.json";
  EXPECT_EQ(MirvexLevel(saved, program).code, "ArriveTarget");
}

}  // namespace
}  // namespace mapeditor_test
