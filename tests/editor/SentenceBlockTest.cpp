// Sentence and condition blocks: line numbers through nested lists, locks on
// the header row and through condition trees, bodies linked once per run,
// the change and direction blocks' texts, emptied slots, records without
// their keys, and calls.

#include "EditorFixture.h"
#include "config/TextConfig.h"
#include "config/TextType.h"
#include "core/TimerManager.h"
#include "editor/CodeLineNum.h"
#include "editor/DropCodeState.h"
#include "editor/DropCondition.h"
#include "editor/DropNumber.h"
#include "editor/LockExpression.h"
#include "editor/UIConditions.h"
#include "editor/UIIntVal.h"
#include "editor/UISentenceVars.h"
#include "editor/UISentences.h"
#include "puzzle/code/CodeSerialize.h"
#include "puzzle/code/ErrorCode.h"
#include "puzzle/role/Npc.h"
#include "puzzle/role/NpcMgr.h"
#include "puzzle/role/PlayerMgr.h"
#include "startup/SingleManager.h"

namespace Client::test {
namespace {

namespace Code = Game::Code;

// Program texts, written as the model writes them.
std::string Move(int n) {
  // The number is a nested IntVal record and not a bare integer, which is why four braces close
  // the text: the value's param, the IntVal, the move's param and the move.
  return R"({"id":101,"full_name":"Client.Game.Code.BehaviorMove","param":{"player":10001,"number":{"id":0,"full_name":"Client.Game.Code.IntVal","param":{"val":)" +
         std::to_string(n) + "}}}}";
}
// Here "number" is a plain actor id, unlike the nested record in Move. The direct values are 1 up,
// 2 right, 3 down and 4 left, so Direct(0, 2) tests actor 0 for right.
std::string Direct(int npc, int direct) {
  return R"({"id":501,"full_name":"Client.Game.Code.ConditionEqualDirect","param":{"player":10001,"number":)" + std::to_string(npc) +
         R"(,"direct":)" + std::to_string(direct) + "}}";
}
// Callers join several subs with commas themselves. The "locked" key is written only when true, so
// an unlocked block's text has no such key.
std::string If(const std::string& condition, const std::string& subs, bool locked = false) {
  return R"({"id":201,"full_name":"Client.Game.Code.SentenceIf","param":{"condition":)" + condition + R"(,"subs":[)" + subs + "]" +
         (locked ? R"(,"locked":true)" : "") + "}}";
}
std::string IfElse(const std::string& condition, const std::string& subs, const std::string& elses) {
  return R"({"id":202,"full_name":"Client.Game.Code.SentenceIfelse","param":{"condition":)" + condition + R"(,"subs":[)" + subs +
         R"(],"subs_else":[)" + elses + "]}}";
}
std::string Main(const std::string& subs) {
  return R"([{"id":0,"full_name":"Client.Game.Code.CodeFunc","param":{"func_name":"main","subs":[)" + subs + "]}}]";
}

// Load builds a panel from program text, AllStatements and Numbers read it back, and Run saves it
// and plays it to the end. Run leaves the finished game as it is, so a test that goes on to
// another program must restore the map, the panel and the execution manager itself.
class SentenceBlockTest : public EditorTest {
 protected:
  // The program's main panel, laid out and numbered unless `settle` is false.
  UIEditFuncPanel* Load(const std::string& program, bool settle = true) {
    // Starts empty, so Deserialize has to create the panels. Only the first is returned, which is
    // enough for texts from Main, as they hold one function.
    CodeDeserialize::Panels panels;
    CodeDeserialize::Deserialize(Records(program), panels, blockArea_);
    // Text that yields no panel gives null, so callers assert on the result before they use it.
    if (panels.empty()) return nullptr;
    panels[0]->set_freeTrans(freeLayer_);
    if (settle) host().Step(4);
    return panels[0].get();
  }
  // The line numbers of the views in depth-first screen order (0 for none shown).
  static std::vector<int> Numbers(const std::vector<UICodeState*>& views) {
    // Real numbers start at 1, which leaves 0 free to mean a missing or hidden label. The null
    // test comes first because a view may have no label at all.
    std::vector<int> out;
    for (UICodeState* v : views) {
      CodeLineNum* label = v->codeLineNum();
      out.push_back(label && label->sceneObject().activeInHierarchy() ? std::stoi(label->text()->text()) : 0);
    }
    return out;
  }
  // Every statement view below the panel, depth first.
  static std::vector<UICodeState*> AllStatements(UIEditFuncPanel& panel) {
    std::vector<UICodeState*> out;
    // The panel is a UICodeState too and has to be left out. Unlike Statements, which gives the
    // top level only, this also returns what the blocks hold.
    for (UICodeState* v : panel.sceneObject().GetComponentsInChildren<UICodeState>(true))
      if (v != &panel) out.push_back(v);
    return out;
  }
  // Runs the saved program in the model until it is over; its code.
  Code::ErrorCode Run(UIEditFuncPanel* panel) {
    SingleManager::Singleton().Init("");
    auto& mgr = Game::ExecutionMgr::Singleton();
    // The manager plays the saved program and not the views, so saving comes before Prepare and
    // Execute. An edit made to the panel after this point would not be part of the run.
    SaveProgram({panel});
    Game::Map::MapHelper::Prepare();
    mgr.Execute();
    // Bounded at 2700 frames so that a program that never ends fails the check below instead of
    // hanging the test.
    for (int frame = 0; frame < 45 * 60 && !mgr.isGameOver(); ++frame) {
      host().Step();
      if (TimerManager* timers = TimerManager::Singleton()) timers->Update();
      mgr.UpdateExecute();
    }
    // An ASSERT would not compile here, because it returns without a value and this method returns
    // a code.
    EXPECT_TRUE(mgr.isGameOver());
    return mgr.errCode();
  }
};

TEST_F(SentenceBlockTest, LinesNumberDepthFirstThroughBothBranches) {
  ASSERT_TRUE(LoadMap("Kelmarks/LevelMap/1/Level/map5"));
  struct Case {
    const char* name;
    std::string program;
    // Applied to the top-level blocks only, and the case that uses it has a single one. The
    // statements inside are not marked themselves, yet they lose their numbers too.
    bool ignoreFirstBlock;
    std::vector<int> numbers;  // depth first: blocks, then what they hold
  };
  // An else branch takes no line of its own: in the first case the block is 1, its two moves are 2
  // and 3, and the else moves are 4 and 5. An ignored block uses up no numbers, so in the last
  // case D follows A directly as 2, while the block and its body show none.
  const Case cases[] = {
      {"if-else first", Main(IfElse(Direct(0, 1), Move(1) + "," + Move(2), Move(3) + "," + Move(4))), false, {1, 2, 3, 4, 5}},
      {"A, if(B, C), D", Main(Move(1) + "," + If(Direct(0, 1), Move(2) + "," + Move(3)) + "," + Move(4)), false, {1, 2, 3, 4, 5}},
      {"an ignored if", Main(Move(1) + "," + If(Direct(0, 1), Move(2) + "," + Move(3)) + "," + Move(4)), true, {1, 0, 0, 0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Not settled yet, so that ignoreCodeLine is set before the frames that lay out and number the
    // lines.
    UIEditFuncPanel* panel = Load(c.program, false);
    ASSERT_NE(panel, nullptr);
    // As the template would set it.
    if (c.ignoreFirstBlock)
      for (UICodeState* v : Statements(*panel))
        if (dynamic_cast<UICodeBlock*>(v)) v->ignoreCodeLine = true;
    host().Step(4);
    EXPECT_EQ(Numbers(AllStatements(*panel)), c.numbers);
    // The panel is removed and a frame passed before the next case loads its own into the same
    // block area.
    panel->Destroy();
    host().Step();
  }
}

TEST_F(SentenceBlockTest, ALockedIfLocksItsHeaderRowAndItsWholeConditionTree) {
  ASSERT_TRUE(LoadMap("Kelmarks/LevelMap/1/Level/map5"));
  // Reads as "not up, and right". The tree has four conditions: the and, the not, and the two
  // direction tests below them.
  const std::string andNotXY = R"({"id":502,"full_name":"Client.Game.Code.ConditionAnd","param":{"left":)"
                               R"({"id":504,"full_name":"Client.Game.Code.ConditionNot","param":{"condition":)" +
                               Direct(0, 1) + R"(}},"right":)" + Direct(0, 2) + "}}";
  UIEditFuncPanel* panel = Load(Main(If(andNotXY, Move(1), true)));
  ASSERT_NE(panel, nullptr);
  auto* block = dynamic_cast<UISentenceIf*>(Statements(*panel).at(0));
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(block->locked());
  // The overlay sits on the header row only; the row's right padding is 10.
  ASSERT_NE(block->layout(), nullptr);
  auto* overlay = block->layout()->sceneObject().GetComponent<LockExpression>();
  ASSERT_NE(overlay, nullptr);
  // An overlay on the block's own object would cover the body as well, and the body has to stay
  // open for statements.
  EXPECT_EQ(block->sceneObject().GetComponent<LockExpression>(), nullptr);
  EXPECT_EQ(overlay->lockPicture()->transform().parent(), block->layout());
  // The block's width is the header row measured again.
  auto* header = dynamic_cast<engine::RectTransform*>(block->layout());
  // Once the condition tree has sized its slots (one level a frame).
  host().Step(6);
  EXPECT_FLOAT_EQ(block->width(), header->rect().width);
  // The same width reached the other way: the block's starting width plus what the condition in
  // its slot adds.
  EXPECT_FLOAT_EQ(block->initSize().x + block->dropCondition()->addSize().x, header->rect().width);

  std::vector<UICondition*> tree = block->sceneObject().GetComponentsInChildren<UICondition>(true);
  ASSERT_EQ(tree.size(), 4u);
  for (UICondition* c : tree) EXPECT_TRUE(c->locked()) << c->sceneObject().name();
  // A locked block offers no slots, which keeps the drag code from finding a place to drop into.
  // The conditions inside must do the same, or a nested operand could still be swapped.
  EXPECT_TRUE(block->GetDropComponets().empty());
  for (UICondition* c : tree)
    if (auto* withSlots = dynamic_cast<UIConditionOperands*>(c)) {
      EXPECT_TRUE(withSlots->GetDropComponets().empty());
    }
  // The locked if still takes statements; its condition still runs (saved whole).
  const std::string saved = SaveProgram({panel});
  // The not sits below the and, so finding it in the text shows that the inner levels were saved
  // and not just the root.
  EXPECT_NE(saved.find("ConditionNot"), std::string::npos);
}

TEST_F(SentenceBlockTest, EveryRunLinksEachBodyStatementOnce) {
  ASSERT_TRUE(LoadMap("Kelmarks/LevelMap/1/Level/map5"));
  // The three loops differ in what they hold besides the body: a number, nothing, or a condition.
  // Each has one move, so they can share the count check below.
  const std::string whileN = R"({"id":203,"full_name":"Client.Game.Code.SentenceWhile","param":{"number":{"id":0,"full_name":"Client.Game.Code.IntVal","param":{"val":2}},"subs":[)" +
                             Move(1) + "]}}";
  const std::string forever = R"({"id":205,"full_name":"Client.Game.Code.SentenceWhileI","param":{"subs":[)" + Move(1) + "]}}";
  const std::string until = R"({"id":204,"full_name":"Client.Game.Code.SentenceWhileC","param":{"condition":)" + Direct(0, 1) +
                            R"(,"subs":[)" + Move(1) + "]}}";
  UIEditFuncPanel* panel =
      Load(Main(If(Direct(0, 1), Move(1) + "," + Move(2)) + "," + IfElse(Direct(0, 1), Move(1), Move(2) + "," + Move(3)) + "," +
                whileN + "," + forever + "," + until));
  ASSERT_NE(panel, nullptr);
  // Saving links the views' model objects together, and those objects outlive the save. If the
  // second save added to the old links, the first block would hold four statements instead of two
  // and the texts would differ.
  const std::string first = SaveProgram({panel});
  panel->Restore();
  const std::string second = SaveProgram({panel});
  EXPECT_EQ(first, second);
  auto views = Statements(*panel);
  ASSERT_EQ(views.size(), 5u);
  EXPECT_EQ(dynamic_cast<UISentenceIf*>(views[0])->codeState()->subCodes().size(), 2u);
  auto ifElse = dynamic_cast<UISentenceIfelse*>(views[1])->codeState();
  EXPECT_EQ(ifElse->subCodes().size(), 1u);
  EXPECT_EQ(ifElse->elseBlock()->subCodes().size(), 2u);
  // Two is the loop itself plus its one move; a body linked twice would give three.
  for (int i = 2; i < 5; ++i) EXPECT_EQ(dynamic_cast<UICodeBlock*>(views[i])->codeState()->count(), 2);
  // What the panels save is what the model itself reads and writes.
  EXPECT_EQ(second, Code::CodeSerialize::Serialize(Code::CodeSerialize::Deserialize(second)));
  panel->Restore();
}

TEST_F(SentenceBlockTest, TheChangeBlockShowsItsOperatorAndTheDirectionTestItsParameters) {
  ASSERT_TRUE(LoadMap("Kelmarks/LevelMap/4/Level/map1"));
  UIEditFuncPanel* panel = NewPanel();
  panel->set_funcName("main");
  // Built from the command's config and not from a record, so the checks that follow see a new
  // block's defaults: add, with the number 1.
  auto* change = dynamic_cast<UISentenceChgVar*>(CodeDeserialize::CreateCmdBase(CmdConfig::Singleton().GetData(302), panel, panel->dropCodeState() ? &panel->dropCodeState()->transform() : nullptr));
  ASSERT_NE(change, nullptr);
  auto text = [](TEXT_TYPE t) { return TextConfig::GetString(static_cast<int>(t)); };
  EXPECT_EQ(change->operatorText()->text(), text(TEXT_TYPE::OPERATOR_ADD_EQ));
  EXPECT_EQ(change->dropNumber()->number()->val()->val(), 1);
  // The order matters. MUL and DIV have no text and must clear the one SUB left behind, and ADD at
  // the end shows that a text comes back after an empty one. The model takes the operator in all
  // four cases, shown or not.
  const struct {
    Code::OperatorType op;
    std::string shown;
  } operators[] = {{Code::OperatorType::SUB, text(TEXT_TYPE::OPERATOR_SUB_EQ)},
                   {Code::OperatorType::MUL, ""},
                   {Code::OperatorType::DIV, ""},
                   {Code::OperatorType::ADD, text(TEXT_TYPE::OPERATOR_ADD_EQ)}};
  for (const auto& c : operators) {
    change->set_operatorType(c.op);
    EXPECT_EQ(change->operatorText()->text(), c.shown);
    EXPECT_EQ(change->codeState()->operatorType(), c.op);
  }

  // A new direction test: the primary player, the map's first character, up.
  auto* test = dynamic_cast<UIConditionEqualDirect*>(CodeDeserialize::CreateCmdBase(CmdConfig::Singleton().GetData(501), panel, nullptr));
  ASSERT_NE(test, nullptr);
  auto first = Game::Role::NpcMgr::Singleton().GetFirstNpc();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(test->executePlayer(), Game::Role::PlayerMgr::Singleton().primary());
  EXPECT_EQ(test->targetNpc(), first);
  // The model holds the target as an actor id, while the view holds the character itself.
  EXPECT_EQ(test->condition()->leftTarget(), first->actorInfo()->id);
  EXPECT_EQ(test->directText()->text(), text(TEXT_TYPE::CONDITION_DIRECT_UP));
  // One view takes all the loads in turn, so the order is part of the test: the record without
  // "direct" follows one that set 3 and must return to 1, not keep the old value. The unknown 7 is
  // kept as it is in both view and model and shows no text.
  const struct {
    const char* param;
    int direct;
    std::string shown;
  } loads[] = {
      {R"({"player":10001,"direct":3})", 3, text(TEXT_TYPE::CONDITION_DIRECT_DOWN)},
      {R"({"player":10001})", 1, text(TEXT_TYPE::CONDITION_DIRECT_UP)},
      {R"({"player":10001,"direct":2})", 2, text(TEXT_TYPE::CONDITION_DIRECT_RIGHT)},
      {R"({"player":10001,"direct":4})", 4, text(TEXT_TYPE::CONDITION_DIRECT_LEFT)},
      {R"({"player":10001,"direct":7})", 7, ""},
  };
  for (const auto& c : loads) {
    SCOPED_TRACE(c.param);
    test->DeserializeParam(CodeDeserialize::ParseParam(c.param));
    EXPECT_EQ(test->direct(), c.direct);
    EXPECT_EQ(test->condition()->direct(), c.direct);
    EXPECT_EQ(test->directText()->text(), c.shown);
  }
  // An object that is not on this map: the stored actor id stays in the model.
  test->DeserializeParam(CodeDeserialize::ParseParam(R"({"player":10001,"number":99999})"));
  EXPECT_EQ(test->condition()->leftTarget(), 99999);
  EXPECT_TRUE(host().log().Contains("99999"));
}

TEST_F(SentenceBlockTest, AnEmptiedSlotLeavesNoConditionAndTheRunFails) {
  ASSERT_TRUE(LoadMap("Kelmarks/LevelMap/1/Level/map5"));
  const std::string waitUntil = R"({"id":108,"full_name":"Client.Game.Code.BehaviorWaitUntil","param":{"player":10001,"condition":)" +
                                Direct(0, 1) + "}}";
  const std::string until = R"({"id":204,"full_name":"Client.Game.Code.SentenceWhileC","param":{"condition":)" + Direct(0, 1) +
                            R"(,"subs":[)" + Move(1) + "]}}";
  // These are the blocks with a condition slot of their own: if, if-else, loop until and wait
  // until.
  for (const std::string& block : {If(Direct(0, 1), Move(1)), IfElse(Direct(0, 1), Move(1), Move(1)), until, waitUntil}) {
    // Sixty characters are enough to show the id and the type name of any of the four.
    SCOPED_TRACE(block.substr(0, 60));
    UIEditFuncPanel* panel = Load(Main(block));
    ASSERT_NE(panel, nullptr);
    // One run with the condition, then the child drags it out.
    SaveProgram({panel});
    panel->Restore();
    DropCondition* slot = panel->sceneObject().GetComponentInChildren<DropCondition>(true);
    ASSERT_NE(slot, nullptr);
    // The model has already held this condition once, so the Error below shows that a new save
    // takes it out again, not merely that it was never linked.
    slot->DestoryCondition(slot->condition());
    host().Step();
    EXPECT_EQ(Run(panel), Code::ErrorCode::Error);
    Game::Map::MapHelper::Restore();
    panel->Restore();
    Game::ExecutionMgr::Singleton().Restore();
    panel->Destroy();
    host().Step();
  }

  // Operands of and, or and not: an emptied slot leaves none in the model.
  for (int id : {502, 503, 504}) {
    SCOPED_TRACE(id);
    UIEditFuncPanel* panel = NewPanel();
    auto* view = dynamic_cast<UIConditionOperands*>(CodeDeserialize::CreateCmdBase(CmdConfig::Singleton().GetData(id), panel, nullptr));
    ASSERT_NE(view, nullptr);
    // And and or store their operands by side, while not has a single one under "condition". Only
    // the first slot is filled, so the right side of and and or is empty throughout.
    const std::string key = id == 504 ? "condition" : "left";
    view->DeserializeParam(CodeDeserialize::ParseParam("{\"" + key + "\":" + Direct(0, 1) + "}"));
    DropCondition* slot = view->GetDropComponets().at(0);
    ASSERT_NE(slot->condition(), nullptr);
    // Saved once with the operand and once without, so the second save has something to remove.
    view->Save();
    slot->DestoryCondition(slot->condition());
    host().Step();
    view->Save();
    // Starts as a real object, so if none of the casts below matched, the null check would fail
    // instead of passing by accident.
    Code::ConditionPtr operand = std::make_shared<Code::Condition>();
    if (auto* a = dynamic_cast<UIConditionAnd*>(view)) operand = a->condition()->leftCondition();
    if (auto* o = dynamic_cast<UIConditionOr*>(view)) operand = o->condition()->leftCondition();
    if (auto* n = dynamic_cast<UIConditionNot*>(view)) operand = n->condition()->condition();
    EXPECT_EQ(operand, nullptr);
  }
}

TEST_F(SentenceBlockTest, VariableRecordsWithoutTheirKeysKeepTheDefaults) {
  ASSERT_TRUE(LoadMap("Kelmarks/LevelMap/1/Level/map5"));
  // The first record has no keys at all. The second has all of them, but its "variate" is an
  // IntVal, a type that cannot stand for a variable.
  UIEditFuncPanel* panel = Load(Main(R"({"id":301,"full_name":"Client.Game.Code.SentenceInitVar","param":{}},)"
                                     R"({"id":302,"full_name":"Client.Game.Code.SentenceChgVar","param":{"variate":{"id":401,"full_name":"Client.Game.Code.IntVal","param":{"val":3}},"number":{"id":0,"full_name":"Client.Game.Code.IntVal","param":{"val":5}},"operator":2}})"));
  ASSERT_NE(panel, nullptr);
  auto views = Statements(*panel);
  ASSERT_EQ(views.size(), 2u);
  auto* declare = dynamic_cast<UISentenceInitVar*>(views[0]);
  auto* change = dynamic_cast<UISentenceChgVar*>(views[1]);
  ASSERT_TRUE(declare && change);
  // The two missing keys differ in effect: without "variate" there is no variable, while without
  // "number" the block keeps its default of 1. Both are logged as warnings.
  EXPECT_EQ(declare->variable(), nullptr);
  EXPECT_EQ(declare->dropNumber()->number()->val()->val(), 1);
  EXPECT_TRUE(host().log().Contains(engine::LogType::Warning, "has no \"variate\""));
  EXPECT_TRUE(host().log().Contains(engine::LogType::Warning, "has no \"number\""));
  // A "variate" that is no variable gives none, and the name text keeps the template's.
  EXPECT_EQ(change->variable(), nullptr);
  EXPECT_EQ(change->variableText()->text(), "变量");
  EXPECT_EQ(change->dropNumber()->number()->val()->val(), 5);
  // The stored operator 2 loads as SUB, so the unusable "variate" before it did not stop the rest
  // of the record from loading.
  EXPECT_EQ(change->operatorType(), Code::OperatorType::SUB);
  // Such statements fail the run rather than crash it.
  EXPECT_EQ(Run(panel), Code::ErrorCode::Error);
}

TEST_F(SentenceBlockTest, ACallRunsItsOwnPanelsFunctionSoTheRunEndsWithAnError) {
  ASSERT_TRUE(LoadMap("Kelmarks/LevelMap/1/Level/map5"));
  UIEditFuncPanel* panel = Load(Main(Move(1) + R"(,{"id":601,"full_name":"Client.Game.Code.SentenceFunc","param":{}})"));
  ASSERT_NE(panel, nullptr);
  auto* call = dynamic_cast<UISentenceFunc*>(Statements(*panel).at(1));
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->funcNameText()->text(), "main");
  ASSERT_NE(call->codeState(), nullptr);
  // The call is tied to the function of the panel it sits in, here main, so running it would mean
  // main calling itself.
  EXPECT_EQ(call->codeState()->func(), panel->codeState());
  // A program file stores no callee: the call is a self-call, which the model refuses.
  const std::string saved = SaveProgram({panel});
  EXPECT_NE(saved.find("Client.Game.Code.SentenceFunc"), std::string::npos);
  panel->Restore();
  // The manager was given this program by the save above, so its code is cleared before Run saves
  // and plays it again.
  Game::ExecutionMgr::Singleton().ClearCode();
  EXPECT_EQ(Run(panel), Code::ErrorCode::Error);

  // A call in a panel that is not shown has had no first frame: it is bound when saved.
  UIEditFuncPanel* other = NewPanel();
  other->set_funcName("f");
  // Hidden before the call is created, so the two frames stepped below never reach the call and
  // its model object stays null until the save.
  other->Hide();
  auto* hidden = dynamic_cast<UISentenceFunc*>(
      CodeDeserialize::CreateCmdBase(CmdConfig::Singleton().GetData(601), other, &other->dropCodeState()->transform()));
  ASSERT_NE(hidden, nullptr);
  host().Step(2);
  EXPECT_EQ(hidden->codeState(), nullptr);
  other->Save();
  ASSERT_NE(hidden->codeState(), nullptr);
  // One statement in the function means that the save not only created the call's model object but
  // also linked it into the body.
  EXPECT_EQ(other->codeState()->subCodes().size(), 1u);
}

}  // namespace
}  // namespace Client::test
