// Number slots and value views: drops into slots and out of them, the widths
// that follow, the slot finder, the direction icons and the operator texts.

#include "EditorFixture.h"
#include "config/TextConfig.h"
#include "editor/DragNumber.h"
#include "editor/DropNumber.h"
#include "editor/UIBehaviors.h"
#include "editor/UIIntVal.h"
#include "editor/UIIntValOperation.h"
#include "editor/UISelectCountIconWindow.h"
#include "editor/UISelectOperatorWindow.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectUtil.h"

namespace Client::test {
namespace {

namespace Code = Game::Code;

// Runs a panel of two move blocks and an attack block through simulated gestures and direct calls,
// then checks which value view a slot holds and how wide the views around it become. SetUp builds
// the program from JSON and keeps both move views; NewValue puts loose values on the free layer,
// to be dragged or assigned into a slot. Width changes arrive some frames after the change that
// causes them, so the number of host().Step frames between an action and its check matters.
engine::Vec2 Center(UIExpression* view) { return engine::RectUtil::CenterOnScreen(*view->rectTransform()); }

class SlotAndValueTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    ASSERT_TRUE(LoadMap("Kelmarks/LevelMap/1/Level/map5"));
    panel_ = NewPanel();
    panel_->set_funcName("main");
    CodeDeserialize::Panels panels{engine::Ref<UIEditFuncPanel>(panel_)};
    const std::string move = R"({"id":101,"full_name":"Client.Game.Code.BehaviorMove","param":{"player":10001,"number":3}})";
    const std::string attack = R"({"id":104,"full_name":"Client.Game.Code.BehaviorAttack","param":{"player":10001}})";
    CodeDeserialize::Deserialize(
        Records(R"([{"id":0,"full_name":"Client.Game.Code.CodeFunc","param":{"func_name":"main","subs":[)" + move + "," +
                move + "," + attack + "]}}]"),
        panels, blockArea_);
    host().Step(4);
    auto views = Statements(*panel_);
    ASSERT_EQ(views.size(), 3u);
    move_ = dynamic_cast<UIBehaviorMove*>(views[0]);
    other_ = dynamic_cast<UIBehaviorMove*>(views[1]);
    ASSERT_NE(move_, nullptr);
  }
  // A new value view of the command row on the free layer at a screen point.
  template <class T>
  T* NewValue(int row, engine::Vec2 at) {
    // The row decides which concrete view is built. If it does not match T the cast gives null,
    // the view keeps its initial place and the caller gets null.
    UIExpression* view = CodeDeserialize::CreateCmdBase(CmdConfig::Singleton().GetData(row), panel_, freeLayer_);
    auto* typed = dynamic_cast<T*>(view);
    if (typed) {
      // The screen point is taken as a world position with z 0 and converted, because the position
      // set below is relative to the free layer.
      const engine::Vec3 local = freeLayer_->InverseTransformPoint({at.x, at.y, 0});
      typed->transform().set_localPosition(local);
    }
    return typed;
  }
  UIEditFuncPanel* panel_ = nullptr;
  UIBehaviorMove* move_ = nullptr;
  UIBehaviorMove* other_ = nullptr;
};

TEST_F(SlotAndValueTest, ANumberInASlotHidesTheDefaultAndWidensTheBlockUntilItLeaves) {
  DropNumber* slot = move_->dropNumber();
  UIIntVal* def = slot->defaultNumber();
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def->val()->val(), 3);
  EXPECT_EQ(other_->dropNumber()->number()->val()->val(), 3);
  // Both blocks show 3 but hold separate value objects, so changing the number of one block leaves
  // the other alone.
  EXPECT_NE(def->val(), other_->dropNumber()->number()->val());
  // Both widths are read while the default still sits in the slot; they are the baseline for the
  // growth and for the return to the old size.
  const float blockWidth = move_->width(), slotWidth = slot->initSize().x;

  auto* variable = NewValue<UIIntValVariable>(303, {300, 300});
  ASSERT_NE(variable, nullptr);
  variable->set_val(std::make_shared<Code::IntValVariable>("a"));
  EXPECT_EQ(variable->variableText()->text(), "a");
  const float variableWidth = variable->width();
  host().HoldDrag(Center(variable), Center(def), 0.3, 0.2);
  host().Step(3);
  EXPECT_EQ(slot->number(), variable);
  EXPECT_FALSE(def->sceneObject().activeSelf());
  // The block grows by the difference, not by the full width of the variable, since the slot's own
  // width was already counted. A slot of 40 taking a variable of 65 would widen the block by 25.
  EXPECT_FLOAT_EQ(move_->width(), blockWidth + (variableWidth - slotWidth));

  // Out again onto nothing: deleted, and one frame later the default is back.
  host().HoldDrag(Center(variable), {300, 300}, 0.3, 0.2);
  host().Step(2);
  EXPECT_EQ(slot->number(), def);
  EXPECT_TRUE(def->sceneObject().activeSelf());
  EXPECT_FLOAT_EQ(move_->width(), blockWidth);
}

TEST_F(SlotAndValueTest, AStatementReleasedOverASlotLandsInTheListAroundIt) {
  UICodeState* attack = Statements(*panel_)[2];
  // The release point is 10 above the centre of the first block's number. A number slot does not
  // take a statement, so the list around the block receives it.
  host().HoldDrag(Center(attack), Center(move_->dropNumber()->number()) + engine::Vec2(0, 10), 0.3, 0.2);
  host().Step(2);
  auto views = Statements(*panel_);
  ASSERT_EQ(views.size(), 3u);
  // The attack block takes the place of the block it was released over and pushes both moves down
  // by one.
  EXPECT_EQ(views[0], attack);
}

TEST_F(SlotAndValueTest, TheNearerOfTwoSlotsTakesTheDropTiesToTheFirst) {
  auto* op = NewValue<UIIntValOperation>(701, {400, 400});
  ASSERT_NE(op, nullptr);
  host().Step(2);
  DropNumber* left = op->leftDropNumber();
  DropNumber* right = op->rightDropNumber();
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(left->number()->val()->val(), 0);
  engine::PointerEventData e(engine::EventSystem::current());
  engine::RaycastResult hit;
  // The finder is called directly with a handmade event. The hit object is the same operation in
  // each case, so only the pointer position decides between its two slots.
  hit.gameObject = engine::Ref<engine::SceneObject>(&op->sceneObject());
  e.set_pointerCurrentRaycast(hit);
  const engine::Vec3 l = left->transform().position(), r = right->transform().position();
  struct Case {
    engine::Vec3 at;
    DropNumber* want;
  };
  // The first two points lie 5 units inward from a slot's position, the third halfway. With slots
  // at x 100 and 200 they would be 105, 195 and 150; the last is 50 from both and goes to the left
  // slot.
  for (const Case& c : {Case{l + engine::Vec3(5, 0, 0), left}, Case{r - engine::Vec3(5, 0, 0), right},
                        Case{(l + r) * 0.5f, left}}) {
    e.set_position({c.at.x, c.at.y});
    EXPECT_EQ((DragObject::GetDropComponet<DropNumber, IDropNumber>(e)), c.want);
  }
  op->set_locked(true);
  // A locked operation offers no slots to the finder, so its operands cannot be drop targets.
  EXPECT_TRUE(op->GetDropComponets().empty());
}

TEST_F(SlotAndValueTest, ASizeChangeClimbsOneLevelOfNestingPerFrame) {
  auto* op = NewValue<UIIntValOperation>(701, {400, 400});
  ASSERT_NE(op, nullptr);
  move_->dropNumber()->set_number(op);
  // The nested operation has to settle inside the block before the two baseline widths are read,
  // or its own arrival would be mixed into the growth measured later.
  host().Step(3);
  const float moveWidth = move_->width();
  const float opWidth = op->width();
  UIIntVal* variable = NewValue<UIIntValVariable>(303, {300, 300});
  variable->set_val(std::make_shared<Code::IntValVariable>("count"));
  op->leftDropNumber()->set_number(variable);
  host().Step(1);  // the operand's slot
  EXPECT_GT(op->width(), opWidth);
  // After one frame the operation is wider but the block is not. Code that reads the outer width
  // after a change deep inside must wait one frame for each level.
  EXPECT_FLOAT_EQ(move_->width(), moveWidth);
  host().Step(1);  // the block's slot
  // The growth is passed outward unchanged: an operation going from 120 to 150 would take a block
  // of 200 to 230.
  EXPECT_FLOAT_EQ(move_->width(), moveWidth + (op->width() - opWidth));
}

TEST_F(SlotAndValueTest, DirectionIconsAndOperatorTexts) {
  UIEditFuncPanel* panel = panel_;
  auto* face = dynamic_cast<UIBehaviorFace*>(CodeDeserialize::CreateCmdBase(CmdConfig::Singleton().GetData(103), panel, freeLayer_));
  auto* turn = dynamic_cast<UIBehaviorTurn*>(CodeDeserialize::CreateCmdBase(CmdConfig::Singleton().GetData(102), panel, freeLayer_));
  ASSERT_NE(face, nullptr);
  ASSERT_NE(turn, nullptr);
  // The angle about z is 360 - 90 * value, so 1 gives 270 and 4 gives 0.
  const std::pair<int, float> faces[] = {{1, 270}, {2, 180}, {3, 90}, {4, 0}};
  for (auto [value, degrees] : faces) {
    const engine::Quat q = UISelectCountIconWindow::GetIconRotate(face, value);
    // The angle between the rotations is compared rather than their components, because a
    // quaternion and its negation describe the same rotation.
    EXPECT_LT(engine::Quat::Angle(q, engine::Quat::Euler({0, 0, degrees})), 0.01f) << value;
  }
  EXPECT_LT(engine::Quat::Angle(UISelectCountIconWindow::GetIconRotate(turn, -1), engine::Quat()), 0.01f);
  // The two turn directions share one picture: -1 shows it as it is, and 1 mirrors it by half a
  // turn about the y axis.
  EXPECT_LT(engine::Quat::Angle(UISelectCountIconWindow::GetIconRotate(turn, 1), engine::Quat::Euler({0, 180, 0})), 0.01f);
  // A new face block's icon is turned for 1; a new turn block's is not.
  auto* faceIcon = dynamic_cast<UIIntValIcon*>(face->number());
  ASSERT_NE(faceIcon, nullptr);
  EXPECT_LT(engine::Quat::Angle(faceIcon->paramIcon()->transform().localRotation(), engine::Quat::Euler({0, 0, 270})), 0.01f);
  EXPECT_LT(engine::Quat::Angle(dynamic_cast<UIIntValIcon*>(turn->number())->paramIcon()->transform().localRotation(), engine::Quat()), 0.01f);

  auto* op = NewValue<UIIntValOperation>(701, {400, 400});
  ASSERT_NE(op, nullptr);
  op->set_operatorType(Code::OperatorType::SUB);
  // The setter must also reach the value object behind the view, not just the text shown.
  EXPECT_EQ(std::dynamic_pointer_cast<Code::IntValOperation>(op->val())->operatorType(), Code::OperatorType::SUB);
  EXPECT_EQ(UISelectOperatorWindow::GetIconText(op, Code::OperatorType::ADD), TextConfig::GetString(10));
  EXPECT_EQ(UISelectOperatorWindow::GetIconText(op, Code::OperatorType::SUB), TextConfig::GetString(11));
  EXPECT_EQ(UISelectOperatorWindow::GetIconText(op, Code::OperatorType::MUL), "");
  EXPECT_EQ(UISelectOperatorWindow::GetIconText(op, Code::OperatorType::DIV), "");

  auto* unnamed = NewValue<UIIntValVariable>(303, {300, 300});
  unnamed->set_val(std::make_shared<Code::IntValVariable>(7));
  // A variable built from an int instead of a name shows that number as its text.
  EXPECT_EQ(unnamed->variableText()->text(), "7");
}

}  // namespace
}  // namespace Client::test
