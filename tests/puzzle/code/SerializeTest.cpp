// Program files: the exact text written, what is read back, and bad files.

#include <gtest/gtest.h>

#include "engine/testing/TestHost.h"
#include "FakePlayer.h"
#include "ProgramText.h"
#include "base/UJson.h"
#include "puzzle/code/Behavior.h"
#include "puzzle/code/CmdFactory.h"
#include "puzzle/code/CmdSerializeData.h"
#include "puzzle/code/CodeSerialize.h"
#include "puzzle/code/SentenceFunc.h"
#include "puzzle/code/SentenceVar.h"
#include "puzzle/code/Sentences.h"

namespace mirvex_test {
namespace {

using Client::Game::CmdFactory;
using namespace text;

// Reads and writes program texts against one fake player. While a test runs, a player id in a text
// resolves to that player if it equals its define id, and to null otherwise, so tests can check
// executors by address.
class SerializeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ActorLookup::SetPlayerFinder(
        [this](int id) -> IExecutorActor* { return id == player.GetDefineId() ? &player : nullptr; });
  }
  // The finder is set through a static call and its lambda holds this fixture's address. Left in
  // place, it would point at a destroyed object when a later test reads a program.
  void TearDown() override { ActorLookup::SetPlayerFinder(nullptr); }

  // The first statement of the main function of a one-function program text.
  CodeStatePtr FirstStatement(const std::string& statement) {
    // Wraps the statement in a main function and runs the full reader, so a statement the reader
    // drops shows up here as null. A dynamic cast of that null is null too, which is why many
    // callers assert the cast result before using it.
    auto funcs = CodeSerialize::Deserialize(Program({Func("main", {statement})}));
    if (funcs.empty() || funcs[0]->subCodes().empty()) return nullptr;
    return funcs[0]->subCodes()[0];
  }

  engine::TestHost host;
  FakePlayer player;
};

TEST_F(SerializeTest, WritesTheExactText) {
  auto main = std::make_shared<CodeFunc>(CodeSerialize::FUNC_MAIN);
  auto move = std::make_shared<BehaviorMove>(&player);
  move->set_id(1);
  move->set_number(std::make_shared<IntVal>(2));
  main->AddCode(move);
  // The comparison is by text, so key order is part of the contract: id, full_name, param, and
  // inside the function subs before func_name. The move carries the id set above, while the
  // function and the value, given none, write 0. The player is written as its define id, not as a
  // nested record.
  EXPECT_EQ(CodeSerialize::Serialize({main}),
            R"([{"id":0,"full_name":"Client.Game.Code.CodeFunc","param":{"subs":[{"id":1,)"
            R"("full_name":"Client.Game.Code.BehaviorMove","param":{"player":10001,"number":{"id":0,)"
            R"("full_name":"Client.Game.Code.IntVal","param":{"val":2}}}}],"func_name":"main"}}])");
  EXPECT_EQ(CodeSerialize::Serialize(std::vector<CodeFuncPtr>{}), "[]");
  // A null list gives an empty text, unlike the empty list above, which gives a valid empty array.
  // The cast names the pointer overload.
  EXPECT_EQ(CodeSerialize::Serialize(static_cast<const std::vector<CodeFuncPtr>*>(nullptr)), "");
}

TEST_F(SerializeTest, LockedIsTheFirstParamMember) {
  BehaviorPush push(&player);
  push.set_locked(true);
  JsonNode out;
  push.Serialize(out);
  EXPECT_EQ(Client::Framework::UJson::Dump(out),
            R"({"id":0,"full_name":"Client.Game.Code.BehaviorPush","param":{"locked":true,"player":10001}})");
  EXPECT_TRUE(Expression::DeserializeLocked(out["param"]));
  push.set_locked(false);
  // Writes into the same node as before on purpose: the "locked" member of the first write must
  // not survive the second. An unlocked statement leaves the key out instead of writing false, and
  // an absent key reads as false.
  push.Serialize(out);
  EXPECT_FALSE(out["param"].contains("locked"));
  EXPECT_FALSE(Expression::DeserializeLocked(out["param"]));
}

// The text is built by hand and must come back character for character, so a member that is lost,
// reordered or replaced by a default fails the test. It nests values in operations, conditions in
// conditions and statements in loops to take the reader through its recursive paths.
TEST_F(SerializeTest, EveryClassRoundTrips) {
  const std::string a = Var("a");
  const std::string op = Record(0, "IntValOperation", "\"left\":" + Var("a") + ",\"right\":" + Val(3) + ",\"operator\":2");
  const std::string program = Program({
      Func("main",
           {Record(40, "SentenceInitVar", "\"variate\":" + a + ",\"number\":" + Val(1)),
            Record(41, "SentenceChgVar", "\"variate\":" + a + ",\"number\":" + op + ",\"operator\":1"),
            Record(3, "BehaviorFace", Player() + ",\"number\":" + Val(4)),
            Record(4, "BehaviorWait", Player() + ",\"number\":" + Val(2)),
            Record(5, "BehaviorPress", Player()), Record(6, "BehaviorAttack", Player()),
            Record(7, "Behavior", Player()),
            Record(14, "SentenceWhileI", Subs({Turn(1)})), Record(15, "CodeBlock", Subs({})),
            Record(16, "SentenceCondition", Subs({Move(1)})),
            WaitUntil(Record(32, "ConditionAnd", "\"left\":" + Direct(5, 2) + ",\"right\":" +
                                                   Record(33, "ConditionOr", "\"left\":" + Direct(6, 3) +
                                                                                 ",\"right\":" + Not(Direct(7, 4)))))}),
      Func("f", {Repeat(Var("a"), {Move(Var("a"))})}),
  });
  const auto funcs = CodeSerialize::Deserialize(program);
  ASSERT_EQ(funcs.size(), 2u);
  EXPECT_EQ(CodeSerialize::Serialize(funcs), program);
  // Equal text alone would not show a read that logged an error and still ended with the same
  // result, so the log is checked as well.
  EXPECT_EQ(host.log().Count(engine::LogType::Error), 0u) << host.log().Dump();
}

// And, or and not made without sides hold the always-true placeholder, which is written as a record
// of its own; read back, they answer as written.
TEST_F(SerializeTest, LogicConditionsWithPlaceholderSidesAnswerAsWritten) {
  // The placeholder answers true, which fixes the table below: true and true is true, true or true
  // is true, and not true is false. Leaving the sides out must give the same answers as writing
  // them.
  const std::string placeholder = Record(0, "Condition", "");
  const std::string sides = "\"left\":" + placeholder + ",\"right\":" + placeholder;
  struct Case {
    std::string condition;
    bool answer;
  } cases[] = {
      {Record(32, "ConditionAnd", sides), true},
      {Record(33, "ConditionOr", sides), true},
      {Record(31, "ConditionNot", "\"condition\":" + placeholder), false},
      {Record(32, "ConditionAnd", ""), true},  // sides left out: the same defaults
      {Record(31, "ConditionNot", ""), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.condition);
    auto wait = std::dynamic_pointer_cast<BehaviorWaitUntil>(FirstStatement(WaitUntil(c.condition)));
    // Here the placeholder sits inside another condition, so the outer condition must exist. A
    // placeholder that is itself the whole condition of a statement reads back as null instead, as
    // ReadingEdgeCases checks for an if.
    ASSERT_TRUE(wait && wait->condition());
    EXPECT_EQ(wait->condition()->Execute(), c.answer);
  }
  // Written by the model's own default objects, the text reads back to the same text.
  const auto program = Program({Func("main", {WaitUntil(Record(32, "ConditionAnd", sides)),
                                              WaitUntil(Record(31, "ConditionNot", "\"condition\":" + placeholder))})});
  EXPECT_EQ(CodeSerialize::Serialize(CodeSerialize::Deserialize(program)), program);
}

TEST_F(SerializeTest, ReadingEdgeCases) {
  // A plain integer in place of a value record.
  auto move = std::dynamic_pointer_cast<BehaviorMove>(FirstStatement(Move(std::string("3"))));
  ASSERT_TRUE(move);
  EXPECT_EQ(move->number()->val(), 3);
  EXPECT_EQ(move->behaviorExecutor(), &player);
  EXPECT_EQ(move->id(), 1);

  // A variable writes only its name and reads back undefined.
  auto byName = std::dynamic_pointer_cast<BehaviorMove>(FirstStatement(Move(Var("a"))));
  // number() is typed as the base value, so the cast is what proves that the reader built a
  // variable and not a constant.
  auto variable = std::dynamic_pointer_cast<IntValVariable>(byName->number());
  ASSERT_TRUE(variable);
  EXPECT_EQ(variable->valName(), "a");
  // The value is not part of the file, so a loaded variable holds the undefined marker until
  // something in the program sets it.
  EXPECT_EQ(variable->val(), IntVal::UNDIFINE_VALUE);

  // Direction 3 reads back; a record without "direct" keeps 1.
  auto branch = std::dynamic_pointer_cast<SentenceIf>(FirstStatement(If(Direct(7, 3), {})));
  auto near = std::dynamic_pointer_cast<ConditionEqualDirect>(branch->condition());
  ASSERT_TRUE(near);
  EXPECT_EQ(near->direct(), 3);
  EXPECT_EQ(near->leftTarget(), 7);
  auto noDirect = std::dynamic_pointer_cast<SentenceIf>(
      FirstStatement(If(Record(30, "ConditionEqualDirect", Player() + ",\"number\":7"), {})));
  EXPECT_EQ(std::dynamic_pointer_cast<ConditionEqualDirect>(noDirect->condition())->direct(), 1);

  // The always-true placeholder reads back as no condition.
  auto placeholder = std::dynamic_pointer_cast<SentenceIf>(FirstStatement(If(Record(0, "Condition", ""), {})));
  // The if itself must survive; only its condition is null. Without this assert, a dropped
  // statement would be dereferenced on the next line.
  ASSERT_TRUE(placeholder);
  EXPECT_EQ(placeholder->condition(), nullptr);

  // Absent keys keep the constructor defaults.
  auto turn = std::dynamic_pointer_cast<BehaviorTurn>(FirstStatement(Record(2, "BehaviorTurn", "")));
  // The defaults differ by class: -1 for a turn, 0 rounds for a while, ADD for a change of
  // variable. A missing player or variable stays null, so code that uses a freshly read statement
  // has to expect that.
  EXPECT_EQ(turn->number()->val(), -1);
  EXPECT_EQ(turn->behaviorExecutor(), nullptr);
  auto loop = std::dynamic_pointer_cast<SentenceWhile>(FirstStatement(Record(10, "SentenceWhile", "")));
  EXPECT_EQ(loop->number()->val(), 0);
  auto change = std::dynamic_pointer_cast<SentenceChgVar>(FirstStatement(Record(41, "SentenceChgVar", "")));
  EXPECT_EQ(change->operatorType(), OperatorType::ADD);
  EXPECT_EQ(change->variable(), nullptr);

  // Parameters given as a JSON text (an older writer's form) read as the object would, at any depth.
  auto quoted = std::dynamic_pointer_cast<SentenceWhile>(FirstStatement(
      std::string(R"({"id":10,"full_name":"Client.Game.Code.SentenceWhile","param":"{\"number\":4,\"subs\":[)") +
      R"({\"id\":1,\"full_name\":\"Client.Game.Code.BehaviorMove\",\"param\":\"{\\\"number\\\":5}\"}]}"})"));
  // The loop's param is a string holding JSON, and the move inside it has a param quoted once
  // more. The 4 comes out of the first unquoting and the 5 out of the second, so the reader has to
  // unquote at each level it descends.
  ASSERT_TRUE(quoted);
  EXPECT_EQ(quoted->number()->val(), 4);
  ASSERT_EQ(quoted->subCodes().size(), 1u);
  EXPECT_EQ(std::dynamic_pointer_cast<BehaviorMove>(quoted->subCodes()[0])->number()->val(), 5);

  // "variate" must be a variable record.
  auto init = std::dynamic_pointer_cast<SentenceInitVar>(
      FirstStatement(Record(40, "SentenceInitVar", "\"variate\":" + Val(3))));
  // A constant record under "variate" is not converted: the statement is still made, with a null
  // variable.
  EXPECT_EQ(init->variable(), nullptr);
}

// The finder returns null for every id, so the results cannot tell the cases apart. The list of
// ids it was asked for does.
TEST_F(SerializeTest, NpcReaderAsksTheRegistryForTheIdUnderTheKey) {
  std::vector<int> asked;
  ActorLookup::SetNpcFinder([&asked](int id) -> std::shared_ptr<Client::Game::Role::Npc> {
    asked.push_back(id);
    return nullptr;
  });
  const JsonNode param = JsonNode::parse(R"({"number":20003,"other":"20004","bad":[1]})");
  EXPECT_EQ(Expression::DeserializeNpc(param, "number"), nullptr);
  EXPECT_EQ(Expression::DeserializeNpc(param, "other"), nullptr);
  EXPECT_EQ(Expression::DeserializeNpc(param, "absent"), nullptr);
  EXPECT_EQ(Expression::DeserializeNpc(param, "bad"), nullptr);  // logged, the registry is not asked
  // The number 20003 and the text "20004" both reach the finder as integers, in call order. The
  // absent key and the array add nothing to the list.
  EXPECT_EQ(asked, (std::vector<int>{20003, 20004}));
  // The lambda refers to the local list, and TearDown clears only the player finder, so this one
  // has to be cleared here. The line after it checks that reading with no finder gives null.
  ActorLookup::SetNpcFinder(nullptr);
  EXPECT_EQ(Expression::DeserializeNpc(param, "number"), nullptr);
}

TEST_F(SerializeTest, UnboundPlayerIdIsWrittenBack) {
  // With no finder no id resolves, yet the written text must still hold the ids that were read,
  // 777 included. Otherwise loading and saving a program without its player present would lose
  // whom it is for.
  ActorLookup::SetPlayerFinder(nullptr);
  const std::string program = Program({Func("main", {Move(2), Record(5, "BehaviorPress", Player(777))})});
  const auto funcs = CodeSerialize::Deserialize(program);
  EXPECT_EQ(CodeSerialize::Serialize(funcs), program);
}

TEST_F(SerializeTest, UnknownClassIsLoggedAndTheRestLoads) {
  const std::string program =
      Program({Func("main", {Move(1), Record(9, "BehaviorFly", Player()), Record(9, "SentenceFunc", ""), Move(2)})});
  const auto funcs = CodeSerialize::Deserialize(program);
  ASSERT_EQ(funcs.size(), 1u);
  // Four statements go in and two come out. The refused records leave no gap or null entry, and
  // the two moves keep their order.
  ASSERT_EQ(funcs[0]->subCodes().size(), 2u);
  EXPECT_TRUE(host.log().Contains("Client.Game.Code.BehaviorFly"));
  EXPECT_TRUE(host.log().Contains("Client.Game.Code.SentenceFunc"));
  EXPECT_EQ(CodeSerialize::Serialize(funcs), Program({Func("main", {Move(1), Move(2)})}));
}

// The bad texts range from no JSON at all to well-formed records with values of the wrong kind.
// Some may give no function, in which case the inner loop has nothing to check and the test is
// that the read returned.
TEST_F(SerializeTest, BadFilesGiveDefaultsNeverACrash) {
  const std::string bad[] = {
      "",
      "not json",
      "{\"id\":1}",
      "[1,\"x\",null,[]]",
      R"([{"id":"x","full_name":5,"param":7}])",
      R"([{"id":0,"full_name":"Client.Game.Code.CodeFunc","param":{"subs":5,"func_name":3}}])",
      R"([{"id":0,"full_name":"Client.Game.Code.CodeFunc","param":"{broken"}])",
      Program({Func("main", {Move(std::string("\"abc\"")), Move(std::string("true")), Move(std::string("2.5")),
                             Move(std::string("99999999999")), Record(10, "SentenceWhile", "\"number\":{}"),
                             Record(41, "SentenceChgVar", "\"operator\":{\"a\":1}"),
                             Record(30, "BehaviorMove", "\"player\":[1]")})}),
      R"([{"id":0,"full_name":"Client.Game.Code.CodeFunc","param":{"subs":[{"id":1,"full_name":"Client.Game.Code.IntVal","param":{}}]}}])",
  };
  for (const std::string& text : bad) {
    SCOPED_TRACE(text);
    const auto funcs = CodeSerialize::Deserialize(text);
    for (const auto& f : funcs) {
      // Whatever was built from bad values must also be writable, since defaults filled in by the
      // reader go through the same writer as good data.
      EXPECT_NO_THROW(CodeSerialize::Serialize(funcs));
      EXPECT_GE(f->count(), 0);
    }
  }
  CmdSerializeData record;
  record.Parse(static_cast<const JsonNode*>(nullptr));
  EXPECT_TRUE(host.log().Contains("CommandInitData parse error. jd is null. "));
}

TEST_F(SerializeTest, NestingPastTheLimitIsRefusedWithItsReason) {
  // Builds the text from the inside out: with levels = 2 it is a move in a loop in a loop, in
  // main. The levels count the loops alone; the function and the innermost move come on top.
  auto nested = [](int levels) {
    std::string code = Move(1);
    for (int i = 0; i < levels; ++i) code = Record(14, "SentenceWhileI", "\"subs\":[" + code + "]");
    return "[" + Record(0, "CodeFunc", "\"subs\":[" + code + "],\"func_name\":\"main\"") + "]";
  };
  std::string why;
  // Too deep a program is refused as a whole, so the result is empty and not a program cut off at
  // the limit.
  EXPECT_TRUE(CodeSerialize::Deserialize(nested(CodeSerialize::MAX_NESTING + 20), &why).empty());
  // The message is compared in full with the number 500 in it, so a change of MAX_NESTING that
  // reaches the message needs a change here too.
  EXPECT_EQ(why, "nests its statements deeper than the reader's limit of 500 levels");

  // A program nested as deep as the limit reads back, and so does any a child builds.
  for (int levels : {200, CodeSerialize::MAX_NESTING}) {
    // The limit is inclusive: exactly MAX_NESTING loops must read, and must also be written back
    // without loss.
    SCOPED_TRACE(levels);
    const std::string program = nested(levels);
    const auto ok = CodeSerialize::Deserialize(program);
    ASSERT_EQ(ok.size(), 1u);
    EXPECT_EQ(CodeSerialize::Serialize(ok), program);
  }
}

TEST_F(SerializeTest, AProgramThatIsNotReadGivesItsReason) {
  // Each text gets one stage further than the one before: broken JSON or bytes, then valid JSON
  // that is not an array, then an array with no function in it. In the second text, C3 opens a
  // two-byte UTF-8 sequence that 28 cannot continue.
  struct Case {
    std::string text;
    std::string why;
  } cases[] = {
      {"[1,2", "is not valid JSON"},
      {"[\"\xC3\x28\"]", "is not valid UTF-8"},
      {"{\"a\":1}", "is not a JSON array of functions"},
      {"[1]", "holds no function"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string why;
    EXPECT_TRUE(CodeSerialize::Deserialize(c.text, &why).empty());
    // Only the start of the reason is compared, so further detail may follow it. The full reason
    // is printed on failure.
    EXPECT_EQ(why.substr(0, c.why.size()), c.why) << why;
  }
}

TEST(CmdFactoryTest, ClosedRegistryByFullName) {
  engine::TestHost host;
  // The factory's name and the name an object writes must agree for each listed class, or a saved
  // statement could not be read back.
  for (const std::string& name : CmdFactory::ExpressionNames()) {
    auto made = CmdFactory::CreateExpression(name);
    ASSERT_TRUE(made) << name;
    EXPECT_EQ(made->GetSerializeName(), name);
  }
  // Pins the size of the registry, so adding or removing a class there means updating this number.
  EXPECT_EQ(CmdFactory::ExpressionNames().size(), 28u);
  EXPECT_EQ(BehaviorMove().GetSerializeName(), "Client.Game.Code.BehaviorMove");
  // Names outside the list give null, even that of the base class Expression. A program file can
  // therefore create only what the registry lists, and a refused name is logged.
  EXPECT_EQ(CmdFactory::CreateExpression("Client.Game.Code.SentenceFunc"), nullptr);
  EXPECT_EQ(CmdFactory::CreateExpression("Client.Game.Code.Expression"), nullptr);
  EXPECT_EQ(CmdFactory::CreateExpression("std::system"), nullptr);
  EXPECT_TRUE(host.log().Contains("std::system"));
}

}  // namespace
}  // namespace mirvex_test
