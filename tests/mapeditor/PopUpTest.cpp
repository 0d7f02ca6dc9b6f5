// The element pop-up: opened by a right click beside the element, every
// field applied to the element as the designer ends its edit, the friend and
// target choices, the offsets behind their toggle, and an opening whose
// filled choices go back to the element.

#include <string>

#include "EditorFixture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtil.h"
#include "engine/ui/Toggle.h"
#include "mapeditor/MEConfig.h"
#include "mapeditor/ui/ShortCutPanel.h"

namespace mapeditor_test {
namespace {

const std::string kPop = "Canvas/MidUIRoot/ShortCutPanel";

class PopUpTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    NewMap(11, 13);
    DetachCodeMask();
  }
  UI::ShortCutPanel* pop() { return host().Find(kPop)->GetComponent<UI::ShortCutPanel>(); }
  bool Shown() { return host().Find(kPop)->activeSelf(); }
  // Opens the pop-up for the element at a point of the canvas (centre (0, 0)).
  void Open(MapElement* e, engine::Vec2 at = {120, 60}) {
    ASSERT_NE(e, nullptr);
    pop()->ShowPanel(at, e);
    host().Step();
  }
  // Replaces a field's text by typing and ends the edit.
  void Retype(const std::string& field, const std::string& text) {
    ASSERT_TRUE(host().Tap(kPop + "/" + field)) << field;
    host().Type(std::string(12, '\b') + text);
    host().EndEdit();
  }
  std::string Field(const std::string& field) { return host().TextOf(kPop + "/" + field); }
  std::vector<std::string> Options(engine::Dropdown* d) {
    std::vector<std::string> out;
    for (const auto& o : d->options()) out.push_back(o.text);
    return out;
  }
};

TEST_F(PopUpTest, ARightClickOpensItBesideTheElementAndALeftClickOutsideClosesIt) {
  MapElement* wall = Click(20111);
  ASSERT_NE(wall, nullptr);
  const engine::Vec2 at = ScreenOf(wall->sceneObject().transform().position());
  host().MouseDown(1, at);
  host().MouseUp(1, at);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(pop()->element(), wall);
  EXPECT_EQ(Field("Width"), std::to_string(wall->mapGridData()->width));
  // Its corner is at the click point.
  auto* rect = dynamic_cast<engine::RectTransform*>(&host().Find(kPop)->transform());
  const engine::Rect r = engine::RectUtil::ScreenRectOf(*rect);
  EXPECT_NEAR(rect->pivot().x == 1 ? r.xMax() : r.xMin(), at.x, 1.5f);
  EXPECT_NEAR(rect->pivot().y == 1 ? r.yMax() : r.yMin(), at.y, 1.5f);

  host().MouseDown(0, {5, 5});
  host().MouseUp(0, {5, 5});
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(pop()->ModalKey.has_value());
}

TEST_F(PopUpTest, PivotHangsThePopUpTowardsTheCanvasCentre) {
  MapElement* wall = Click(20111);
  struct Case {
    engine::Vec2 at, pivot;
  } cases[] = {{{120, 60}, {1, 1}}, {{-120, 60}, {0, 1}}, {{-120, -60}, {0, 0}}, {{120, -60}, {1, 0}}, {{0, 0}, {1, 1}}};
  for (const Case& c : cases) {
    Open(wall, c.at);
    auto* rect = dynamic_cast<engine::RectTransform*>(&host().Find(kPop)->transform());
    EXPECT_EQ(rect->pivot().x, c.pivot.x) << c.at.x << "," << c.at.y;
    EXPECT_EQ(rect->pivot().y, c.pivot.y) << c.at.x << "," << c.at.y;
    EXPECT_EQ(rect->localPosition().x, c.at.x);
    pop()->HidePanel();
  }
}

TEST_F(PopUpTest, FieldsApplyWhatTheElementTakes) {
  MapElement* wall = Click(20111);
  Open(wall);
  struct Case {
    const char *field, *typed, *shown;
    int MapGridData::*member;
    int value;
  } cases[] = {
      {"Width", "4", "4", &MapGridData::width, 4},       {"Width", "99", "11", &MapGridData::width, 11},
      {"Width", "0", "1", &MapGridData::width, 1},       {"Width", "-3", "1", &MapGridData::width, 1},
      {"Height", "99", "13", &MapGridData::height, 13},  {"Status", "13", "13", &MapGridData::status, 13},
      {"Status", "-1", "-1", &MapGridData::status, -1},  {"Status", "14", "-1", &MapGridData::status, -1},
      {"Status", "5", "5", &MapGridData::status, 5},     {"Status", "100", "-1", &MapGridData::status, -1},
      {"Status", "-2", "-1", &MapGridData::status, -1},  {"Layer", "7", "7", &MapGridData::orderLayer, 7},
      {"Z", "3", "3", &MapGridData::z, 3},
      // Not a number: the element keeps its value and the field the typed text.
      {"Status", "abc", "abc", &MapGridData::status, -1}, {"Width", "2x", "2x", &MapGridData::width, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.typed);
    Retype(c.field, c.typed);
    EXPECT_EQ(Field(c.field), c.shown);
    EXPECT_EQ(wall->mapGridData().get()->*c.member, c.value);
  }
}

TEST_F(PopUpTest, FriendRowHiddenForPlayersAndGroupTwentyMarked) {
  MapElement* player = Click(MEConfig::ID_PRIMARY_PLAYER);
  Open(player);
  EXPECT_FALSE(host().Find(kPop + "/FriendRow")->activeSelf());
  pop()->HidePanel();

  MapElement* wall = Click(20111);
  ASSERT_EQ(wall->mapGridData()->friend_, -1);
  Open(wall);
  EXPECT_TRUE(host().Find(kPop + "/FriendRow")->activeSelf());
  engine::Dropdown* friends = pop()->dp_friend.get();
  std::vector<std::string> options = Options(friends);
  ASSERT_EQ(options.size(), 21u);
  EXPECT_EQ(options[1], "1");
  EXPECT_EQ(options[19], "19");
  EXPECT_EQ(options[20], "20(GR)");
  EXPECT_EQ(friends->value(), 0);
  friends->set_value(20);
  EXPECT_EQ(wall->mapGridData()->friend_, 20);
  pop()->HidePanel();
  Open(wall);
  EXPECT_EQ(friends->value(), 20);
  EXPECT_EQ(Options(friends).size(), 21u) << "built once";
  pop()->dp_direction->set_value(2);
  EXPECT_EQ(wall->mapGridData()->direct, 3);
}

TEST_F(PopUpTest, TargetsAreThePlacedKindsButTheElementsOwnOrTheDecksOfABuilder) {
  Click(MEConfig::ID_PRIMARY_PLAYER);
  MapElement* wall = Click(20111);
  Click(20111);
  Click(20602);
  Open(wall);
  std::vector<std::string> options = Options(pop()->dp_target.get());
  ASSERT_FALSE(options.empty());
  EXPECT_EQ(std::vector<std::string>(options.begin() + 1, options.end()),
            (std::vector<std::string>{"10001", "20602"}));
  pop()->dp_target->set_value(2);
  EXPECT_EQ(wall->mapGridData()->target, 20602);
  pop()->HidePanel();

  MapElement* builder = Click(MEConfig::ID_DECK_BUILDER);
  ASSERT_NE(builder, nullptr);
  Open(builder);
  options = Options(pop()->dp_target.get());
  EXPECT_EQ(std::vector<std::string>(options.begin() + 1, options.end()),
            (std::vector<std::string>{"20901", "20902"}));
}

TEST_F(PopUpTest, OffsetsReadZeroAndAreLockedUntilTheToggleIsOn) {
  MapElement* wall = Click(20111);
  ASSERT_FALSE(wall->IsEx());
  Open(wall);
  EXPECT_FALSE(pop()->toggle_ex->isOn());
  EXPECT_FALSE(host().IsShown(kPop + "/GroupEx/OffsetX"));
  EXPECT_EQ(wall->SetOffsetX(0.5), 0) << "a record without offsets keeps none";

  ASSERT_TRUE(host().Tap(kPop + "/Ex"));
  EXPECT_TRUE(wall->IsEx());
  ASSERT_TRUE(host().IsShown(kPop + "/GroupEx/OffsetX"));
  EXPECT_EQ(Field("GroupEx/OffsetX"), "0");
  Retype("GroupEx/OffsetX", "0.5");
  EXPECT_DOUBLE_EQ(wall->GetOffsetX(), 0.5);
  Retype("GroupEx/OffsetY", "-1.25");
  EXPECT_DOUBLE_EQ(wall->GetOffsetY(), -1.25);

  ASSERT_TRUE(host().Tap(kPop + "/Ex"));
  EXPECT_FALSE(wall->IsEx());
  EXPECT_FALSE(host().IsShown(kPop + "/GroupEx/OffsetX"));
}

// Filling the pop-up raises the drop-downs' and the toggle's change handlers
// where the shown choice changes: they write back what the element has, and
// for a target that is no candidate the first option's value.
TEST_F(PopUpTest, FillingWritesTheShownChoicesBack) {
  Click(MEConfig::ID_PRIMARY_PLAYER);
  MapElement* terminal = Click(MEConfig::ID_TERMINAL_POINT);
  terminal->SetTarget(10001);
  MapElement* wall = Click(20111);
  wall->SetTarget(777);
  wall->SetFriend(20);
  wall->SetDirect(4);
  wall->SetEx(true);
  wall->SetOffsetY(0.25);
  // New elements share their cell: each is opened at the canvas point as its right click would.
  // The terminal's target is a candidate (the player): its option is shown and the target stays.
  Open(terminal);
  ASSERT_TRUE(Shown());
  EXPECT_NE(pop()->dp_target->value(), 0);
  EXPECT_EQ(terminal->mapGridData()->target, 10001);
  ASSERT_TRUE(host().Tap(kPop + "/Close"));
  ASSERT_FALSE(Shown());

  Open(wall);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(pop()->dp_target->value(), 0);
  const std::vector<std::string> options = Options(pop()->dp_target.get());
  ASSERT_FALSE(options.empty());
  EXPECT_EQ(wall->mapGridData()->target, std::stoi(options[0])) << "the shown first option was written";
  EXPECT_EQ(wall->mapGridData()->friend_, 20);
  EXPECT_EQ(wall->mapGridData()->direct, 4);
  EXPECT_TRUE(wall->IsEx());
  EXPECT_DOUBLE_EQ(wall->GetOffsetY(), 0.25);
  EXPECT_TRUE(pop()->toggle_ex->isOn());
  ASSERT_TRUE(host().Tap(kPop + "/Close"));
  EXPECT_FALSE(Shown());
}

TEST_F(PopUpTest, DeleteTakesTheElementOffTheMapAndCloses) {
  MapElement* wall = Click(20111);
  Open(wall);
  ASSERT_TRUE(host().Tap(kPop + "/Delete"));
  EXPECT_FALSE(Shown());
  EXPECT_EQ(CountOf(20111), 0);
}

}  // namespace
}  // namespace mapeditor_test
