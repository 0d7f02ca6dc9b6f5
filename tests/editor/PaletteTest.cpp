// The command palette of the coding window: its tabs and lists from a level's
// palette entries, shared variables, the long press that makes a block, the
// touches that close the list, the slide during a run, and the delete zone.

#include "CodingWindowFixture.h"
#include "editor/DragCodeState.h"
#include "editor/UIIntVal.h"
#include "editor/UISentenceVars.h"
#include "engine/ui/RectUtil.h"
#include "puzzle/map/TypeBaseData.h"

namespace Client::test {
namespace {

namespace Map = Game::Map;

engine::Vec2 Center(engine::SceneObject& o) {
  return engine::RectUtil::CenterOnScreen(*dynamic_cast<engine::RectTransform*>(&o.transform()));
}

// An entry that lists its commands by id. The type is free: the table below also passes 9, which
// has no tab of its own.
std::shared_ptr<Map::TypeBaseData> Ids(int type, std::vector<int> ids) {
  auto e = std::make_shared<Map::CmdTypeInitData>(type);
  e->cmdList = std::move(ids);
  return e;
}
// A type 3 entry carries variable names instead of command ids. Each name is expected to give
// three items, 301, 302 and 303, so two names make a list of six.
std::shared_ptr<Map::TypeBaseData> Names(std::vector<std::string> names) {
  auto e = std::make_shared<Map::CmdVariateInitData>(3);
  e->cmdList = std::move(names);
  return e;
}
// A type 6 entry with one function in its default state. The tests expect its tab to appear while
// its list stays empty.
std::shared_ptr<Map::TypeBaseData> Funcs() {
  auto e = std::make_shared<Map::CmdFuncInitData>(6);
  e->cmdList.push_back(std::make_shared<Map::FuncInitData>());
  return e;
}

class PaletteTest : public CodingWindowTest {
 protected:
  // The level is entered after the base set-up. A fatal failure here keeps the test body from
  // running, so the tests use the palette without checking for the level again.
  void SetUp() override {
    CodingWindowTest::SetUp();
    ASSERT_NE(EnterLevel(1, 4), nullptr);
  }
  // Sends the entries as the message the palette listens to, then steps so that tabs and lists are
  // rebuilt before they are read. The entries replace the earlier ones: the table runs its cases
  // on one palette and expects only the tabs of the current case.
  void Fill(Map::TypeBaseDataList entries) {
    WObject::AddMessage<Map::TypeBaseDataList>("coding_initcreatecmd", entries);
    host().Step(2);
  }
  std::vector<int> TabTypes() {
    std::vector<int> out;
    for (UICmdTypeContent* tab : Palette()->tabs()) out.push_back(tab->data()->type);
    return out;
  }
  // Opens the tab and gives the ids of its list's items.
  std::vector<int> ListOf(int type) {
    // A tab that is not there gives an empty vector, just as a tab with an empty list does. The
    // table test therefore compares the tabs before it looks at the lists.
    UICmdTypeContent* tab = Tab(type);
    if (!tab) return {};
    host().Tap(Center(tab->sceneObject()));
    std::vector<int> out;
    for (engine::SceneObject* item : Palette()->selectPanel->items())
      if (auto* view = item->GetComponent<UIExpression>()) out.push_back(view->id());
    return out;
  }
  // The list counts as open as long as some tab is the palette's current toggle.
  bool ListOpen() { return Palette()->curToggle() != nullptr; }
};

TEST_F(PaletteTest, TabsAndListsFollowTheLevelsEntries) {
  struct Case {
    const char* name;
    Map::TypeBaseDataList entries;
    std::vector<int> tabs;
    std::vector<std::pair<int, std::vector<int>>> lists;
  };
  // Type 0, the all-commands tab, is expected in each case although no entry names it: the palette
  // adds it by itself. Type 9 is expected nowhere among the tabs, but its command 104 has to show
  // up under type 0.
  const Case cases[] = {
      {"actions and two variables, sorted by order",
       {Names({"a", "b"}), Ids(1, {101, 102})},
       {0, 3, 1},
       {{3, {301, 302, 303, 301, 302, 303}}, {1, {101, 102}}}},
      {"the all-commands tab in entry order; functions nowhere",
       {Ids(1, {101, 102}), Names({"a"}), Funcs()},
       {0, 1, 3, 6},
       {{0, {101, 102, 301, 302, 303}}, {6, {}}}},
      {"an entry without a type row: no tab, its commands in the all tab",
       {Ids(9, {104}), Ids(2, {203})},
       {0, 2},
       {{0, {104, 203}}, {2, {203}}}},
      {"an unknown command id gives no item",
       {Ids(1, {101, 999})},
       {0, 1},
       {{1, {101}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fill(c.entries);
    // Sorted by order (the all-commands entry first in the palette's data).
    std::vector<int> expectedTabs = c.tabs;
    // The first case is written as {0, 3, 1} and compared as {0, 1, 3}: its variables come before
    // its actions in the entries, but not in the tabs.
    std::sort(expectedTabs.begin(), expectedTabs.end());
    EXPECT_EQ(TabTypes(), expectedTabs);
    EXPECT_EQ(Palette()->initData().front()->type, 0);
    // Each tab is tapped in turn, so this also goes from one open list to the next. Unlike the
    // tabs, the all-commands list keeps the order of the entries, as in {104, 203} for types 9 and
    // 2.
    for (const auto& [type, ids] : c.lists) EXPECT_EQ(ListOf(type), ids) << "tab " << type;
  }
  // Logged by the last case, whose list holds only 101. The log is not cleared between the cases,
  // so one look after the loop is enough.
  EXPECT_TRUE(host().log().Contains(engine::LogType::Error, "command id 999"));

  // A tab's row without an entry of its type lists every command of that type.
  UICmdSelectPanel* list = Palette()->selectPanel.get();
  // Shown directly rather than through a tab, because a null entry cannot be had by tapping one.
  list->Show(CmdTypeConfig::Singleton().GetDataByType(2), nullptr, window_->mainFunc());
  std::vector<int> ids;
  for (engine::SceneObject* item : list->items()) ids.push_back(item->GetComponent<UIExpression>()->id());
  EXPECT_EQ(ids, (std::vector<int>{201, 202, 203, 204, 205}));
}

// Sharing means the very same object: the shared_ptr comparisons below compare addresses, so a
// copy with the same name and id would fail.
TEST_F(PaletteTest, TheItemsOfOneNameShareOneVariable) {
  Fill({Names({"a"})});
  ListOf(3);
  std::shared_ptr<Game::Code::IntValVariable> shared;
  for (engine::SceneObject* item : Palette()->selectPanel->items()) {
    std::shared_ptr<Game::Code::IntValVariable> v;
    // Items keep the variable in two ways: the value view as its value, the statements as their
    // variable. An item of neither kind leaves v null and stops the test.
    if (auto* value = item->GetComponent<UIIntValVariable>())
      v = std::dynamic_pointer_cast<Game::Code::IntValVariable>(value->val());
    else if (auto* statement = item->GetComponent<UISentenceVariable>())
      v = statement->variable();
    ASSERT_NE(v, nullptr);
    if (!shared) shared = v;
    EXPECT_EQ(v, shared);
  }
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->valName(), "a");
  EXPECT_EQ(shared->id(), UICmdSelectPanel::kVariateId);
  // A block made from an item takes the same variable.
  engine::SceneObject* item = Item(301);
  ASSERT_NE(item, nullptr);
  // Dropped on the middle of the main function. The new statement is then expected at the end of
  // the list, which is why views.back() is taken for it.
  host().HoldDrag(Center(*item), engine::RectUtil::CenterOnScreen(*window_->mainFunc()->rectTransform()), 0.1, 0.4);
  host().Step(3);
  auto views = Statements(*window_->mainFunc());
  auto* made = dynamic_cast<UISentenceInitVar*>(views.back());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->variable(), shared);
  EXPECT_EQ(made->variableText()->text(), "a");
}

TEST_F(PaletteTest, ALongPressClosesTheListAndTheBlockKeepsTheGrip) {
  ListOf(1);
  engine::SceneObject* item = Item(101);
  ASSERT_NE(item, nullptr);
  auto* itemRect = dynamic_cast<engine::RectTransform*>(&item->transform());
  const engine::Vec2 corner = engine::RectUtil::WorldToScreenPoint(nullptr, itemRect->position());
  // The grip lies 30 to the right of the item's corner and 20 below it. The block has to keep this
  // distance from the pointer for the whole drag.
  const engine::Vec2 grip = corner + engine::Vec2(30, -20);
  host().Press(grip);
  // This short hold is enough for the long press: the list closes and the block exists before the
  // pointer has moved.
  host().Advance(0.05);
  EXPECT_FALSE(ListOpen());
  auto* handler = item->GetComponent<DragCodeState>();
  UIExpression* made = handler->curExpression();
  ASSERT_NE(made, nullptr);
  // The block hangs under another parent than the item it was made from, so it is no part of the
  // list that has just closed.
  EXPECT_NE(made->sceneObject().transform().parent(), itemRect->parent());
  host().MoveTo(grip + engine::Vec2(-200, -40), 0.3);
  const engine::Vec2 madeCorner = engine::RectUtil::WorldToScreenPoint(nullptr, made->transform().position());
  // Both sides are the way from the pointer to the corner, after the move and before it. The
  // expected values are -30 across and 20 up, within two pixels.
  EXPECT_NEAR(madeCorner.x - (grip.x - 200), corner.x - grip.x, 2.0f);
  EXPECT_NEAR(madeCorner.y - (grip.y - 40), corner.y - grip.y, 2.0f);
  host().Release();
  host().Step(2);
}

TEST_F(PaletteTest, ATouchOutsideTheListAndTheTabsClosesIt) {
  ListOf(1);
  ASSERT_TRUE(ListOpen());
  // On the list's own background (below its items).
  auto* list = dynamic_cast<engine::RectTransform*>(&Palette()->selectPanel->transform());
  // Local y runs down from the list's top edge, so -height + 20 is a point 20 units above its
  // bottom edge.
  const engine::Vec2 bottom = engine::RectUtil::WorldToScreenPoint(nullptr, list->TransformPoint({150, -list->rect().height + 20, 0}));
  host().Tap(bottom);
  EXPECT_TRUE(ListOpen());
  // A touch beginning on another tab leaves it open until that tab takes over.
  UICmdTypeContent* all = Tab(0);
  ASSERT_NE(all, nullptr);
  host().Press(Center(all->sceneObject()));
  EXPECT_TRUE(ListOpen());
  // Pressing changes nothing yet: type 1 stays current until the release, which makes type 0
  // current.
  EXPECT_EQ(Palette()->curData()->type, 1);
  host().Release();
  EXPECT_EQ(Palette()->curData()->type, 0);
  // Over the map.
  host().Tap(engine::Vec2(150, 300));
  EXPECT_FALSE(ListOpen());
}

// The slide is sampled at 0.1 s, when the palette must be between its two places, and at 0.25 s,
// when it must have arrived. The toggle is on while the palette is out.
TEST_F(PaletteTest, ARunSlidesThePaletteOutByItsWidthAndBack) {
  ListOf(1);
  auto* rt = dynamic_cast<engine::RectTransform*>(&Palette()->transform());
  const float rest = Palette()->dragZoneX();
  const float width = rt->rect().width;
  EXPECT_FLOAT_EQ(rt->localPosition().x, rest);
  TapRun();
  EXPECT_FALSE(ListOpen());
  EXPECT_TRUE(Palette()->expandToggle->isOn());
  host().Advance(0.1);
  EXPECT_GT(rt->localPosition().x, rest);
  EXPECT_LT(rt->localPosition().x, rest + width);
  host().Advance(0.15);
  EXPECT_FLOAT_EQ(rt->localPosition().x, rest + width);
  // The second tap ends the run, and the palette needs the same time to come back.
  TapRun();
  host().Advance(0.25);
  EXPECT_FLOAT_EQ(rt->localPosition().x, rest);
  EXPECT_FALSE(Palette()->expandToggle->isOn());
}

// The zone as a whole shows only while a block is carried. Within it exactly one of two pictures
// is active: the closed one over a statement list, the open one elsewhere.
TEST_F(PaletteTest, TheBinIsOpenExactlyWhileNoListIsUnderACarriedStatement) {
  ListOf(1);
  engine::SceneObject* item = Item(101);
  ASSERT_NE(item, nullptr);
  EXPECT_FALSE(Palette()->cmdDestroy->activeSelf());
  host().Press(Center(*item));
  host().Advance(0.05);
  EXPECT_TRUE(Palette()->cmdDestroy->activeSelf());
  host().MoveTo(engine::RectUtil::CenterOnScreen(*window_->mainFunc()->rectTransform()), 0.3);
  EXPECT_FALSE(Palette()->imageDestroy_open->activeSelf());
  EXPECT_TRUE(Palette()->imageDestroy->activeSelf());
  host().MoveTo({150, 300}, 0.3);
  EXPECT_TRUE(Palette()->imageDestroy_open->activeSelf());
  EXPECT_FALSE(Palette()->imageDestroy->activeSelf());
  // Counted while the block hangs over the map, so an equal count after the release shows that the
  // drop added no statement.
  const size_t before = Statements(*window_->mainFunc()).size();
  host().Release();
  host().Step(2);
  EXPECT_FALSE(Palette()->cmdDestroy->activeSelf());
  EXPECT_EQ(Statements(*window_->mainFunc()).size(), before);
}

}  // namespace
}  // namespace Client::test
