// Blocks placed by the level are locked: they show the lock, keep their
// place and value, and are saved with their flags. Programs reuse panels by
// name; bad records are skipped and the rest loads.

#include "EditorFixture.h"
#include "config/TextConfig.h"
#include "core/utils/Tools.h"
#include "editor/DragCodeState.h"
#include "editor/DragItemButton.h"
#include "editor/DropNumber.h"
#include "editor/LockExpression.h"
#include "editor/UIBehaviors.h"
#include "editor/UIIntVal.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RectUtil.h"
#include "puzzle/map/MapMgr.h"
#include "ui/Toast.h"

namespace Client::test {
namespace {

engine::Vec2 Center(UIExpression* view) { return engine::RectUtil::CenterOnScreen(*view->rectTransform()); }

// Takes subs as records already joined by commas, without brackets; an empty string gives a
// function with no statements. Both arguments are inserted as they are, so the name must not need
// JSON escaping.
std::string Func(const std::string& name, const std::string& subs) {
  return R"({"id":0,"full_name":"Client.Game.Code.CodeFunc","param":{"func_name":")" + name + R"(","subs":[)" + subs + "]}}";
}
// A plain C string: joining it to another literal or to itself with + needs one side to be a
// std::string, as in the reuse test below.
const char* kAttack = R"({"id":104,"full_name":"Client.Game.Code.BehaviorAttack","param":{"player":10001}})";

class LockedBlockTest : public EditorTest {
 protected:
  UIEditFuncPanel* LoadMap4() {
    // EXPECT is used because gtest's ASSERT macros can't be used in a function that returns a
    // value.
    EXPECT_TRUE(LoadMap("Kelmarks/LevelMap/1/Level/map4"));
    UIEditFuncPanel* panel = NewPanel();
    // The name has to be set before the load, since a function record finds its panel by name;
    // this is how the level's program lands in this panel.
    panel->set_funcName("main");
    CodeDeserialize::Panels panels{engine::Ref<UIEditFuncPanel>(panel)};
    CodeDeserialize::Deserialize(Game::Map::MapMgr::Singleton().mapData()->commandInit, panels, blockArea_);
    host().Step(4);
    return panel;
  }
};

TEST_F(LockedBlockTest, TheStartingMoveOfMap4IsLocked) {
  UIEditFuncPanel* panel = LoadMap4();
  ASSERT_EQ(Statements(*panel).size(), 1u);
  auto* move = dynamic_cast<UIBehaviorMove*>(Statements(*panel)[0]);
  ASSERT_NE(move, nullptr);
  EXPECT_TRUE(move->locked());
  // The lock covers the value as well as the command, and the block offers no drop targets, so
  // nothing can be put in its place.
  EXPECT_TRUE(move->dropNumber()->number()->locked());
  EXPECT_TRUE(move->GetDropComponets().empty());
  // The row is padded for the lock, which takes the category's colour.
  EXPECT_EQ(move->sceneObject().GetComponent<engine::HorizontalLayoutGroup>()->padding().right, 10);
  auto* overlay = move->sceneObject().GetComponent<LockExpression>();
  ASSERT_NE(overlay, nullptr);
  ASSERT_NE(overlay->lockPicture(), nullptr);
  const engine::Color want = Tools::HexToColor("#2E5D9ECC").ToColor();
  const engine::Color got = overlay->lockPicture()->sceneObject().GetComponent<engine::Image>()->color();
  // The tolerance is finer than one step of an 8-bit channel (1/255, about 0.004), so a colour off
  // by a single step fails.
  EXPECT_NEAR(got.r, want.r, 1e-3);
  EXPECT_NEAR(got.a, want.a, 1e-3);
  EXPECT_EQ(move->sceneObject().GetComponent<DragCodeState>(), nullptr);
  EXPECT_TRUE(move->sceneObject().GetComponentsInChildren<DragItemButton>(true).empty());

  // A long press shows the lock toast and carries nothing.
  host().HoldDrag(Center(move), {200, 300}, 0.4, 0.2);
  host().Step(2);
  // Still being a direct child of the panel shows that the block was never lifted to the free
  // layer.
  EXPECT_EQ(move->transform().parent(), &panel->transform());
  Toast* toast = Toast::Singleton();
  ASSERT_NE(toast, nullptr);
  ASSERT_FALSE(toast->toastDatas.empty());
  EXPECT_EQ(toast->toastDatas[0]->m_sText, TextConfig::GetString(301));
  // A tap on its value opens no picker.
  host().log().Clear();
  host().Tap(Center(move->dropNumber()->number()));
  EXPECT_FALSE(host().log().Contains("UISelectCountWindow"));

  // Saved with both flags and the record's own value id.
  EXPECT_EQ(SaveProgram({panel}),
            R"([{"id":0,"full_name":"Client.Game.Code.CodeFunc","param":{"subs":[{"id":101,"full_name":"Client.Game.Code.BehaviorMove",)"
            R"("param":{"locked":true,"player":10001,"number":{"id":401,"full_name":"Client.Game.Code.IntVal","param":{"locked":true,"val":2}}}}],)"
            R"("func_name":"main"}}])");
}

TEST_F(LockedBlockTest, ProgramsReusePanelsByNameAndThenClearedOnes) {
  ASSERT_TRUE(LoadMap("Kelmarks/LevelMap/1/Level/map5"));
  UIEditFuncPanel* main = NewPanel();
  main->set_funcName("main");
  CodeDeserialize::Panels panels{engine::Ref<UIEditFuncPanel>(main)};
  const std::string program = "[" + Func("main", kAttack) + "," + Func("f1", std::string(kAttack) + "," + kAttack) + "]";
  CodeDeserialize::Deserialize(Records(program), panels, blockArea_);
  // The record for main uses the panel passed in, while f1 matches none and adds a new one to the
  // list.
  ASSERT_EQ(panels.size(), 2u);
  UIEditFuncPanel* second = panels[1].get();
  EXPECT_EQ(second->funcName(), "f1");
  EXPECT_EQ(Statements(*second).size(), 2u);
  CodeDeserialize::Deserialize(Records(program), panels, blockArea_);
  ASSERT_EQ(panels.size(), 2u);
  EXPECT_EQ(panels[0].get(), main);
  EXPECT_EQ(panels[1].get(), second);
  // Still two after the second load, not four: loading replaces a reused panel's statements
  // instead of adding to them.
  EXPECT_EQ(Statements(*second).size(), 2u);

  main->Clear();
  second->Clear();
  // Neither name matches a panel, so the cleared ones are taken in list order and renamed, and the
  // list stays at two.
  CodeDeserialize::Deserialize(Records("[" + Func("g1", kAttack) + "," + Func("g2", kAttack) + "]"), panels, blockArea_);
  ASSERT_EQ(panels.size(), 2u);
  EXPECT_EQ(main->funcName(), "g1");
  EXPECT_EQ(second->funcName(), "g2");
  EXPECT_FALSE(main->isEmpty());
}

TEST_F(LockedBlockTest, BadRecordsAreLoggedAndSkipped) {
  ASSERT_TRUE(LoadMap("Kelmarks/LevelMap/1/Level/map5"));
  struct Case {
    const char* name;
    std::string record;
    const char* logged;
  };
  // Each bad record is put in front of a good attack in the same function, so every case also
  // shows that loading goes on after it.
  const Case cases[] = {
      {"unknown id", R"({"id":999,"full_name":"Client.Game.Code.BehaviorMove","param":{}})", "no command row for id 999"},
      {"missing template", R"({"id":602,"full_name":"Client.Game.Code.CodeFunc","param":{}})", "InitCmd cmd instantiate is null"},
      {"a value where a statement belongs", R"({"id":401,"full_name":"Client.Game.Code.IntVal","param":{"val":3}})", "is not a statement"},
      {"no number", R"({"id":101,"full_name":"Client.Game.Code.BehaviorMove","param":{"player":10001}})", "the default value stays"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, a message logged by an earlier case could satisfy the check for this one.
    host().log().Clear();
    UIEditFuncPanel* panel = NewPanel();
    panel->set_funcName("main");
    CodeDeserialize::Panels panels{engine::Ref<UIEditFuncPanel>(panel)};
    CodeDeserialize::Deserialize(Records("[" + Func("main", c.record + "," + kAttack) + "]"), panels, blockArea_);
    EXPECT_TRUE(host().log().Contains(c.logged)) << host().log().Dump();
    const auto views = Statements(*panel);
    // Only the move without a number keeps its block, with the default value 1, which gives two
    // views; the others leave the attack alone. The choice goes by the case's name, so renaming
    // that row changes what is expected.
    const bool kept = std::string(c.name) == "no number";
    ASSERT_EQ(views.size(), kept ? 2u : 1u);
    EXPECT_NE(dynamic_cast<UIBehaviorAttack*>(views.back()), nullptr);
    if (kept) {
      EXPECT_EQ(dynamic_cast<UIBehaviorMove*>(views[0])->dropNumber()->number()->val()->val(), 1);
    }
    // The next case makes another panel named main, so this one is destroyed and a frame passes
    // first.
    panel->Destroy();
    host().Step();
  }
  // A function without a name makes nothing.
  CodeDeserialize::Panels none;
  host().log().Clear();
  // Written out by hand because Func() puts in a func_name key every time. The list starts empty,
  // so any panel made would show up in it.
  CodeDeserialize::Deserialize(Records(R"([{"id":0,"full_name":"Client.Game.Code.CodeFunc","param":{"subs":[]}}])"), none, blockArea_);
  EXPECT_TRUE(none.empty());
  EXPECT_TRUE(host().log().Contains("func_name"));
}

}  // namespace
}  // namespace Client::test
