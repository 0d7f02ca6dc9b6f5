// The parameter pickers: which values each offers for its block, how the
// current one is marked, what a choice writes back, where the frame and its
// arrow go, and the ways a picker closes or does not open.

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "EditorFixture.h"
#include "config/TextConfig.h"
#include "config/TextType.h"
#include "core/utils/Tools.h"
#include "editor/DropNumber.h"
#include "editor/UIBehaviors.h"
#include "editor/UIConditions.h"
#include "editor/UIIntVal.h"
#include "editor/UIIntValOperation.h"
#include "editor/UISelectCountIconWindow.h"
#include "editor/UISelectCountWindow.h"
#include "editor/UISelectDirectWindow.h"
#include "editor/UISelectNpcWindow.h"
#include "editor/UISelectOperatorWindow.h"
#include "editor/UISelectPlayerWindow.h"
#include "editor/UISentenceVars.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectUtil.h"
#include "engine/ui/Text.h"
#include "base/UJson.h"
#include "puzzle/role/NpcMgr.h"
#include "puzzle/role/Player.h"
#include "puzzle/role/PlayerMgr.h"
#include "BuildPaths.h"

namespace Client::test {
namespace {

namespace Code = Game::Code;

engine::Vec2 Center(UIExpression* view) { return engine::RectUtil::CenterOnScreen(*view->rectTransform()); }
// The object has to be a UI object: the cast result is dereferenced without a check.
engine::Vec2 Center(engine::SceneObject& o) {
  return engine::RectUtil::CenterOnScreen(*dynamic_cast<engine::RectTransform*>(&o.transform()));
}
// Expected words are looked up by id instead of being written out, so a change of wording in the
// text table does not break the tests.
std::string Text(TEXT_TYPE id) { return TextConfig::GetString(static_cast<int>(id)); }
// Alpha is left out. The tolerance is finer than one step of an 8-bit channel (1/255, about
// 0.004), so colours that differ by a single step still count as different.
bool Near(engine::Color a, engine::Color b) {
  return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f;
}
// The fill expected on the marked item when a behaviour block has opened the picker. It is
// computed before main runs, without a fixture.
const engine::Color kActivity = Tools::HexToColor("#4C97FFFF").ToColor();

class PickerTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    ASSERT_TRUE(LoadMap("Kelmarks/LevelMap/1/Level/map5"));
    // The map is loaded first because the blocks name its player 10001. The tests reach these
    // blocks by position: 0 is the move with 1, 1 the turn with -1 and 2 the face with 3.
    Build(R"({"id":101,"full_name":"Client.Game.Code.BehaviorMove","param":{"player":10001,"number":1}},)"
          R"({"id":102,"full_name":"Client.Game.Code.BehaviorTurn","param":{"player":10001,"number":-1}},)"
          R"({"id":103,"full_name":"Client.Game.Code.BehaviorFace","param":{"player":10001,"number":3}})");
  }
  // Takes statements separated by commas and wraps them into one main function. The list of panels
  // already holds the new panel, so the statements are read into that one. A second call makes
  // another panel and only moves panel_ on to it; a test that wants the old blocks gone clears
  // them first.
  void Build(const std::string& statements) {
    panel_ = NewPanel();
    panel_->set_funcName("main");
    CodeDeserialize::Panels panels{engine::Ref<UIEditFuncPanel>(panel_)};
    CodeDeserialize::Deserialize(
        Records(R"([{"id":0,"full_name":"Client.Game.Code.CodeFunc","param":{"func_name":"main","subs":[)" + statements + "]}}]"),
        panels, blockArea_);
    // Lets the views be laid out, since the tests tap at positions read from them.
    host().Step(4);
  }
  // Gives null both for an index past the end and for a statement of another type, so callers
  // assert on the result before they use it.
  template <class T>
  T* Statement(size_t i) {
    auto views = Statements(*panel_);
    return i < views.size() ? dynamic_cast<T*>(views[i]) : nullptr;
  }
  static UISelectWindowCommon* Picker(const char* path) {
    return dynamic_cast<UISelectWindowCommon*>(UIManager::GetWWindow(path));
  }
  // Asks whether the window is showing, which is not the same as having its pointer: the tests go
  // on reading a picker after it has closed.
  static bool Open(const char* path) { return UIManager::Singleton().GetWindowActive(path); }
  // Without a picker the result is empty, so a window that failed to appear shows up as a wrong
  // count and not as a crash. Empty references among the children are skipped.
  static std::vector<engine::SceneObject*> Items(UISelectWindowCommon* picker) {
    std::vector<engine::SceneObject*> out;
    if (picker)
      for (auto& item : picker->childs())
        if (item) out.push_back(item.get());
    return out;
  }
  static std::string Label(engine::SceneObject* item) {
    auto* text = item->GetComponentInChildren<engine::Text>(true);
    return text ? text->text() : "";
  }
  // A value view of the command row on the free layer at a screen point.
  template <class T>
  T* NewValue(int row, engine::Vec2 at) {
    UIExpression* view = CodeDeserialize::CreateCmdBase(CmdConfig::Singleton().GetData(row), panel_, freeLayer_);
    auto* typed = dynamic_cast<T*>(view);
    if (typed) typed->transform().set_localPosition(freeLayer_->InverseTransformPoint({at.x, at.y, 0}));
    return typed;
  }
  UIEditFuncPanel* panel_ = nullptr;
};

TEST_F(PickerTest, CountAndIconPickersOfferTheirValuesMarkTheCurrentAndWriteTheChoice) {
  // `statement` is the block's position in the panel, `selected` and `chosen` are positions in the
  // picker, and `written` is the number the block holds afterwards. An empty `names` leaves the
  // names unchecked, an empty `iconTurns` means there are no icons to check.
  const struct {
    size_t statement;
    const char* path;
    std::vector<std::string> names;
    std::vector<std::string> labels;
    std::vector<float> iconTurns;  // about the view axis (face) or the vertical axis (turn)
    bool mirrored;
    size_t selected;
    size_t chosen;
    int written;
  } cases[] = {
      {0, UISelectCountWindow::kPath, {"Item_1", "Item_2", "Item_3", "Item_4", "Item_5", "Item_6"},
       {"1", "2", "3", "4", "5", "6"}, {}, false, 0, 3, 4},
      {1, UISelectCountIconWindow::kPath, {"Item_" + Text(TEXT_TYPE::DIRECT_LEFT), "Item_" + Text(TEXT_TYPE::DIRECT_RIGHT)},
       {Text(TEXT_TYPE::DIRECT_LEFT), Text(TEXT_TYPE::DIRECT_RIGHT)}, {0, 180}, true, 0, 1, 1},
      {2, UISelectCountIconWindow::kPath, {},
       {Text(TEXT_TYPE::DIRECT_UP), Text(TEXT_TYPE::DIRECT_DOWN), Text(TEXT_TYPE::DIRECT_LEFT), Text(TEXT_TYPE::DIRECT_RIGHT)},
       {270, 90, 0, 180}, false, 1, 3, 2},
  };
  // Position and value are different things. The face block starts with 3, which is item 1 (down);
  // tapping item 3 (right) must write 2. For the turn block -1 is item 0 and 1 is item 1, while
  // the count picker simply offers position + 1.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.statement);
    auto* block = Statement<UICodeBehavior>(c.statement);
    ASSERT_NE(block, nullptr);
    auto* holder = dynamic_cast<IParamNumber*>(block);
    // The move block keeps its number in a drop slot, so the slot is the holder there. The other
    // two blocks hold the number themselves, hence the cast to the interface.
    if (auto* move = dynamic_cast<UIBehaviorMove*>(block)) {
      holder = move->dropNumber();
    }
    ASSERT_NE(holder, nullptr);
    UIIntVal* number = holder->number();
    ASSERT_NE(number, nullptr);
    host().Tap(Center(number));
    host().Step(2);
    ASSERT_TRUE(Open(c.path));
    UISelectWindowCommon* picker = Picker(c.path);
    std::vector<engine::SceneObject*> items = Items(picker);
    // Fatal on a mismatch, because the loop indexes the expected labels with the item's position.
    ASSERT_EQ(items.size(), c.labels.size());
    for (size_t i = 0; i < items.size(); ++i) {
      SCOPED_TRACE(i);
      if (!c.names.empty()) {
        EXPECT_EQ(items[i]->name(), c.names[i]);
      }
      EXPECT_EQ(Label(items[i]), c.labels[i]);
      const bool selected = i == c.selected;
      // The marked item swaps its colours: block colour behind white text, against white behind
      // the unselected text colour for the rest.
      EXPECT_TRUE(Near(items[i]->GetComponent<engine::Image>()->color(), selected ? kActivity : engine::Color::white()));
      const engine::Color textColour = items[i]->GetComponentInChildren<engine::Text>(true)->color();
      EXPECT_TRUE(Near(textColour, selected ? engine::Color::white() : UISelectWindowCommon::kUnselectedText));
      if (c.iconTurns.empty()) continue;
      engine::Transform* icon = items[i]->transform().Find("Icon");
      ASSERT_NE(icon, nullptr);
      // Turning left and right uses one picture, mirrored by half a turn about the vertical axis.
      // The four facings rotate it in the plane instead. The angle between the rotations is
      // compared, so 270 degrees and -90 would count as equal.
      const engine::Vec3 axisTurn = c.mirrored ? engine::Vec3{0, c.iconTurns[i], 0} : engine::Vec3{0, 0, c.iconTurns[i]};
      EXPECT_LT(engine::Quat::Angle(icon->localRotation(), engine::Quat::Euler(axisTurn)), 0.01f);
      EXPECT_TRUE(Near(icon->sceneObject().GetComponent<engine::Image>()->color(), textColour));
    }
    host().Tap(Center(*items[c.chosen]));
    host().Step(2);
    EXPECT_FALSE(Open(c.path));
    // Closing also empties the picker, although the window object is still there to be asked.
    EXPECT_TRUE(Items(picker).empty());
    // Read again through the holder and not through `number`: what counts is the value the block
    // has after the choice.
    ASSERT_NE(holder->number(), nullptr);
    EXPECT_EQ(holder->number()->val()->val(), c.written);
  }
}

TEST_F(PickerTest, DirectionAndOperatorPickersUseTheirBlocksWords) {
  auto* test = NewValue<UIConditionEqualDirect>(501, {300, 300});
  ASSERT_NE(test, nullptr);
  // Direction 4 is the third item, left, so position 2 must be marked below. Tapping position 1,
  // down, must give direction 3.
  test->set_direct(4);
  host().Step(2);
  // std::any matches only the exact type put into it. The pointer is therefore cast to the
  // interface first; stored as UIConditionEqualDirect* it could not be taken out as IParamDirect*.
  UIManager::ShowWindow(UISelectDirectWindow::kPath, std::any(static_cast<IParamDirect*>(test)));
  host().Step(2);
  std::vector<engine::SceneObject*> items = Items(Picker(UISelectDirectWindow::kPath));
  const std::vector<std::string> directions{Text(TEXT_TYPE::CONDITION_DIRECT_UP), Text(TEXT_TYPE::CONDITION_DIRECT_DOWN),
                                            Text(TEXT_TYPE::CONDITION_DIRECT_LEFT), Text(TEXT_TYPE::CONDITION_DIRECT_RIGHT)};
  ASSERT_EQ(items.size(), 4u);
  const engine::Color condition = Tools::HexToColor("#5CB1D6FF").ToColor();
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(Label(items[i]), directions[i]);
    EXPECT_EQ(items[i]->name(), "Item_" + directions[i]);
    EXPECT_TRUE(Near(items[i]->GetComponent<engine::Image>()->color(), i == 2 ? condition : engine::Color::white())) << i;
  }
  host().Tap(Center(*items[1]));
  host().Step(2);
  // The choice has to arrive in three places: the view, the condition behind it and the word shown
  // on the block.
  EXPECT_EQ(test->direct(), 3);
  EXPECT_EQ(test->condition()->direct(), 3);
  EXPECT_EQ(test->directText()->text(), directions[1]);

  // The signs for an arithmetic value, the wording for the change sentence.
  auto* op = NewValue<UIIntValOperation>(701, {400, 400});
  ASSERT_NE(op, nullptr);
  host().Step(2);
  auto* change = dynamic_cast<UISentenceChgVar*>(CodeDeserialize::CreateCmdBase(CmdConfig::Singleton().GetData(302), panel_, freeLayer_));
  ASSERT_NE(change, nullptr);
  host().Step(2);
  // Both blocks are asked through the same interface and the same window; only the words differ.
  // The member's type is already IParamOperator*, so it can go into std::any without a cast.
  const struct {
    IParamOperator* asker;
    std::string add, sub;
  } askers[] = {{op, Text(TEXT_TYPE::OPERATOR_ADD), Text(TEXT_TYPE::OPERATOR_SUB)},
                {change, Text(TEXT_TYPE::OPERATOR_ADD_EQ), Text(TEXT_TYPE::OPERATOR_SUB_EQ)}};
  for (const auto& a : askers) {
    // Starting from ADD makes the first item the marked one, and tapping the second a real change.
    a.asker->set_operatorType(Code::OperatorType::ADD);
    UIManager::ShowWindow(UISelectOperatorWindow::kPath, std::any(a.asker));
    host().Step(2);
    items = Items(Picker(UISelectOperatorWindow::kPath));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(Label(items[0]), a.add);
    EXPECT_EQ(Label(items[1]), a.sub);
    // The two askers are different kinds of block, so the check is only that the marked item is
    // coloured, not which colour it has.
    EXPECT_FALSE(Near(items[0]->GetComponent<engine::Image>()->color(), engine::Color::white()));
    host().Tap(Center(*items[1]));
    host().Step(2);
    EXPECT_EQ(a.asker->operatorType(), Code::OperatorType::SUB);
    EXPECT_FALSE(Open(UISelectOperatorWindow::kPath));
  }
}

TEST_F(PickerTest, TheFrameGoesBelowWhenItDoesNotFitAboveAndShiftsLeftAtTheRightEdge) {
  auto* root = dynamic_cast<engine::RectTransform*>(UIManager::Singleton().rootTransform());
  ASSERT_NE(root, nullptr);
  const engine::Rect screen = root->rect();
  // Distances are taken from the window's real size, so each button lands near the same edge
  // whatever the resolution. 30 units under the top leave no room above the button, and 20 units
  // from the right leave too little for half the frame.
  const struct {
    const char* name;
    engine::Vec2 at;  // the asking button, in canvas units from the lower left
    bool below;
    bool shifted;
  } cases[] = {
      {"middle", {screen.width / 2, screen.height / 2}, false, false},
      {"top", {screen.width / 2, screen.height - 30}, true, false},
      {"right edge", {screen.width - 20, screen.height / 2}, false, true},
      {"top right", {screen.width - 20, screen.height - 30}, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Placed again right after creation, because NewValue takes a screen point while `at` is in
    // canvas units. The middle case becomes (0, 0), the top one (0, height / 2 - 30).
    auto* op = NewValue<UIIntValOperation>(701, {0, 0});
    ASSERT_NE(op, nullptr);
    // The free layer covers the canvas with its origin in the middle.
    op->transform().set_localPosition({c.at.x - screen.width / 2, c.at.y - screen.height / 2, 0});
    host().Step(2);
    UIManager::ShowWindow(UISelectOperatorWindow::kPath, std::any(static_cast<IParamOperator*>(op)));
    host().Step(2);
    UISelectWindowCommon* picker = Picker(UISelectOperatorWindow::kPath);
    ASSERT_NE(picker, nullptr);
    UIPopFrameControl* control = picker->popFrameControl.get();
    ASSERT_NE(control, nullptr);
    engine::RectTransform& frame = *control->frame;
    engine::RectTransform& arrow = *control->arrow;
    engine::RectTransform& button = *op->GetOperatorButtonRect();
    auto& space = *dynamic_cast<engine::RectTransform*>(&picker->transform());
    // Button and arrow are brought into the window's space, so that they can be compared with the
    // frame's local position.
    const engine::Vec3 b = space.InverseTransformPoint(button.position());
    const engine::Vec3 a = space.InverseTransformPoint(arrow.position());
    const engine::Vec3 f = frame.localPosition();
    const engine::Rect fr = frame.rect();

    // One row: exactly the buttons, their spacing and the padding.
    std::vector<engine::SceneObject*> items = Items(picker);
    ASSERT_EQ(items.size(), 2u);
    auto& grid = *control->GetComponent<engine::GridLayoutGroup>();
    // Two cells side by side have one gap between them, and a single row has no vertical gap to
    // add.
    EXPECT_FLOAT_EQ(fr.width, grid.padding().horizontal() + 2 * grid.cellSize().x + grid.spacing().x);
    EXPECT_FLOAT_EQ(fr.height, grid.padding().vertical() + grid.cellSize().y);

    // The arrow points at the button from the side facing it, its middle on the button's edge.
    EXPECT_NEAR(a.x, b.x, 0.01f);
    // Half the button's height leads from its middle to its upper or lower edge.
    const float gap = button.rect().height / 2;
    // Below the button the arrow is turned half round to point up, and the frame hangs from its
    // lower end. With a button 40 high at y 0 and an arrow 10 high, the arrow's middle is at -20
    // and the frame's top edge at -25. Above the button the same holds with the signs reversed.
    if (c.below) {
      EXPECT_EQ(control->arrowDirType(), UIPopFrameControl::ArrowDirType::TopCenter);
      EXPECT_LT(engine::Quat::Angle(arrow.localRotation(), engine::Quat::Euler({0, 0, 180})), 0.01f);
      EXPECT_NEAR(a.y, b.y - gap, 0.01f);
      EXPECT_NEAR(f.y + fr.height / 2, a.y - arrow.rect().height / 2, 0.01f);
    } else {
      EXPECT_EQ(control->arrowDirType(), UIPopFrameControl::ArrowDirType::BottomCenter);
      EXPECT_LT(engine::Quat::Angle(arrow.localRotation(), engine::Quat()), 0.01f);
      EXPECT_NEAR(a.y, b.y + gap, 0.01f);
      EXPECT_NEAR(f.y - fr.height / 2, a.y + arrow.rect().height / 2, 0.01f);
    }
    // In a window 1000 wide the right edge is at 500. A frame 200 wide over a button at 480 would
    // reach 580, so the offset is 80 and the frame's middle moves to 400. The arrow does not move
    // along: its x was compared with the button's above, for shifted frames too.
    if (c.shifted) {
      // Moved left by exactly the overhang: the frame ends at the window's right edge.
      EXPECT_NEAR(f.x + fr.width / 2, space.rect().width / 2, 0.01f);
      EXPECT_NEAR(control->offset().x, b.x + fr.width / 2 - space.rect().width / 2, 0.01f);
    } else {
      EXPECT_NEAR(f.x, b.x, 0.01f);
      EXPECT_EQ(control->offset().x, 0.0f);
    }
    // Closed before the next case, so that the frame is placed anew for the next button.
    picker->ToBack();
    host().Step(2);
  }
}

TEST_F(PickerTest, TheBackdropClosesWithoutAChangeAndWrongOrMissingParametersOpenNothing) {
  auto* move = Statement<UIBehaviorMove>(0);
  ASSERT_NE(move, nullptr);
  host().Tap(Center(move->dropNumber()->number()));
  host().Step(2);
  ASSERT_TRUE(Open(UISelectCountWindow::kPath));
  // Two rows of three: the frame holds both.
  UISelectWindowCommon* picker = Picker(UISelectCountWindow::kPath);
  auto& grid = *picker->popFrameControl->GetComponent<engine::GridLayoutGroup>();
  // Six counts make two rows, which adds one cell height and one vertical gap to the one-row
  // frame.
  EXPECT_FLOAT_EQ(picker->popFrameControl->frame->rect().height,
                  grid.padding().vertical() + 2 * grid.cellSize().y + grid.spacing().y);
  // A point near the window's corner, away from the frame. The count must still be 1 afterwards.
  host().Tap(engine::Vec2(20, 20));
  host().Step(2);
  EXPECT_FALSE(Open(UISelectCountWindow::kPath));
  EXPECT_EQ(move->dropNumber()->number()->val()->val(), 1);

  // Cleared so that the message found below can only come from the call that follows.
  host().log().Clear();
  // The std::any does hold something here, a null pointer of a type this picker does not edit.
  // That makes it the wrong parameter and gets a message; the call further down passes none at all
  // and must stay closed without that message.
  UIManager::ShowWindow(UISelectCountWindow::kPath, std::any(static_cast<IParamDirect*>(nullptr)));
  host().Step(1);
  EXPECT_FALSE(Open(UISelectCountWindow::kPath));
  EXPECT_TRUE(host().log().Contains("the parameter is not the block this picker edits"));
  host().log().Clear();
  UIManager::ShowWindow(UISelectCountWindow::kPath);
  host().Step(1);
  EXPECT_FALSE(Open(UISelectCountWindow::kPath));
  EXPECT_FALSE(host().log().Contains("the parameter is not the block this picker edits"));
}

TEST_F(PickerTest, CharacterAndPlayerPickersFollowTheMapAndTheCommandRow) {
  // map5 lists no picker characters: an empty picker.
  auto* test = NewValue<UIConditionEqualDirect>(501, {300, 300});
  ASSERT_NE(test, nullptr);
  host().Step(2);
  UIManager::ShowWindow(UISelectNpcWindow::kPath, std::any(static_cast<IParamNpc*>(test)));
  host().Step(2);
  EXPECT_TRUE(Open(UISelectNpcWindow::kPath));
  EXPECT_TRUE(Items(Picker(UISelectNpcWindow::kPath)).empty());
  Picker(UISelectNpcWindow::kPath)->ToBack();
  host().Step(2);

  // A map with two players and two kinds of picker characters, one of them missing.
  std::ifstream in(std::string(MIRVEX_DATA_DIR) + "/Resources/Kelmarks/LevelMap/3/Level/map2.json");
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json map = nlohmann::json::parse(text.str());
  map["paramPlayerInit"] = {10001, 10002};
  // Read before the list is overwritten. The unknown kind 99998 is then put first, so the real one
  // moves to second place.
  const int npcKind = map["paramNpcInit"][0].get<int>();
  map["paramNpcInit"] = {99998, npcKind};
  nlohmann::json bird;
  for (const auto& o : map["objects"])
    if (o["objectId"] == 10001) bird = o;
  // The second player is a copy of the object of player 10001, so the map must have one to copy.
  // Only its id and place are changed.
  ASSERT_FALSE(bird.is_null());
  bird["objectId"] = 10002;
  bird["x"] = 0;
  bird["y"] = 0;
  map["objects"].push_back(bird);
  // The old blocks refer to the old map's player, so they are removed before the map is cleared
  // and the new one is read.
  panel_->Clear();
  Game::Map::MapHelper::Clear();
  ASSERT_TRUE(LoadMapText(map.dump(), "Kelmarks/LevelMap/3/Level/map2"));
  ASSERT_EQ(Game::Role::PlayerMgr::Singleton().actors().size(), 2u);
  // The move starts with player 10002, so choosing 10001 below changes it. The attack already has
  // 10001.
  Build(R"({"id":101,"full_name":"Client.Game.Code.BehaviorMove","param":{"player":10002,"number":1}},)"
        R"({"id":104,"full_name":"Client.Game.Code.BehaviorAttack","param":{"player":10001}})");
  auto* move = Statement<UICodeBehavior>(0);
  auto* attack = Statement<UICodeBehavior>(1);
  ASSERT_NE(move, nullptr);
  ASSERT_NE(attack, nullptr);

  // The same map gives two lists: the move offers both players, the attack only 10001. `selected`
  // is the position of the block's present player in its own list.
  const struct {
    UICodeBehavior* block;
    std::vector<std::string> names;
    size_t selected;
  } rows[] = {{move, {"Item_10001", "Item_10002"}, 1}, {attack, {"Item_10001"}, 0}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.names.size());
    host().Tap(engine::RectUtil::CenterOnScreen(*r.block->GetPlayerButtonRect()));
    host().Step(2);
    ASSERT_TRUE(Open(UISelectPlayerWindow::kPath));
    std::vector<engine::SceneObject*> items = Items(Picker(UISelectPlayerWindow::kPath));
    ASSERT_EQ(items.size(), r.names.size());
    for (size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(items[i]->name(), r.names[i]);
      // Here the mark is on the frame around the portrait, and the unmarked colour is
      // kUnselectedRole instead of white.
      auto* frame = items[i]->transform().Find("RoleFrame")->sceneObject().GetComponent<engine::Image>();
      EXPECT_TRUE(Near(frame->color(), i == r.selected ? kActivity : UISelectWindowCommon::kUnselectedRole)) << i;
    }
    host().Tap(Center(*items[0]));
    host().Step(2);
    EXPECT_EQ(dynamic_cast<Game::Role::Actor*>(r.block->executePlayer())->actorInfo()->id, 10001);
  }

  // A new condition, created while the second map is loaded, stands in for the one made on map5.
  auto* test2 = NewValue<UIConditionEqualDirect>(501, {300, 300});
  ASSERT_NE(test2, nullptr);
  host().Step(2);
  UIManager::ShowWindow(UISelectNpcWindow::kPath, std::any(static_cast<IParamNpc*>(test2)));
  host().Step(2);
  std::vector<engine::SceneObject*> items = Items(Picker(UISelectNpcWindow::kPath));
  // The map lists two kinds, but only one has a character to offer. An unknown kind neither leaves
  // an empty item nor stops the rest.
  ASSERT_EQ(items.size(), 1u);
  // Named by its place in the map's list; the missing kind is skipped.
  EXPECT_EQ(items[0]->name(), "Item_2");
  host().Tap(Center(*items[0]));
  host().Step(2);
  // The block takes the character itself, the same object the manager finds for that kind, not
  // just its id.
  EXPECT_EQ(test2->targetNpc(), Game::Role::NpcMgr::Singleton().GetActorByActorId(npcKind));
}

}  // namespace
}  // namespace Client::test
