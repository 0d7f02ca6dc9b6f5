// The layout a loaded program settles to: deep nests of loops, ifs with
// conditions, values and variables, and long lists. Every block's place and
// size once the load is done must be the ones the sizes reach when they climb
// the nesting frame by frame, as they do after an edit.

#include <cstdio>
#include <sstream>

#include "EditorFixture.h"
#include "editor/DropObject.h"
#include "engine/ui/RectTransform.h"

namespace Client::test {
namespace {

std::string Num(int n) { return R"({"id":0,"full_name":"Client.Game.Code.IntVal","param":{"val":)" + std::to_string(n) + "}}"; }
std::string Move(int n) { return R"({"id":101,"full_name":"Client.Game.Code.BehaviorMove","param":{"player":10001,"number":)" + Num(n) + "}}"; }
std::string Turn() { return R"({"id":102,"full_name":"Client.Game.Code.BehaviorTurn","param":{"player":10001,"number":-1}})"; }
std::string Direct(int npc, int direct) {
  return R"({"id":501,"full_name":"Client.Game.Code.ConditionEqualDirect","param":{"player":10001,"number":)" + std::to_string(npc) +
         R"(,"direct":)" + std::to_string(direct) + "}}";
}
std::string AndNot(int npc) {
  return R"({"id":502,"full_name":"Client.Game.Code.ConditionAnd","param":{"left":{"id":504,"full_name":"Client.Game.Code.ConditionNot","param":{"condition":)" +
         Direct(npc, 1) + R"(}},"right":)" + Direct(npc, 2) + "}}";
}
std::string While(int n, const std::string& subs) {
  return R"({"id":203,"full_name":"Client.Game.Code.SentenceWhile","param":{"number":)" + Num(n) + R"(,"subs":[)" + subs + "]}}";
}
std::string If(const std::string& condition, const std::string& subs, bool locked = false) {
  return R"({"id":201,"full_name":"Client.Game.Code.SentenceIf","param":{"condition":)" + condition + R"(,"subs":[)" + subs + "]" +
         (locked ? R"(,"locked":true)" : "") + "}}";
}
std::string IfElse(const std::string& condition, const std::string& subs, const std::string& elses) {
  return R"({"id":202,"full_name":"Client.Game.Code.SentenceIfelse","param":{"condition":)" + condition + R"(,"subs":[)" + subs +
         R"(],"subs_else":[)" + elses + "]}}";
}
std::string Declare() { return R"({"id":301,"full_name":"Client.Game.Code.SentenceInitVar","param":{}})"; }
std::string Change(int by) {
  return R"({"id":302,"full_name":"Client.Game.Code.SentenceChgVar","param":{"variate":{"id":401,"full_name":"Client.Game.Code.IntVal","param":{"val":3}},"number":)" +
         Num(by) + R"(,"operator":2}})";
}
std::string Main(const std::string& subs) {
  return R"([{"id":0,"full_name":"Client.Game.Code.CodeFunc","param":{"func_name":"main","subs":[)" + subs + "]}}]";
}

// Loops in loops, each holding a move before the next loop.
std::string NestedWhiles(int depth) {
  std::string body = Move(1);
  for (int level = 0; level < depth; ++level) body = While(level % 9 + 1, Move(level % 5 + 1) + "," + body);
  return body;
}

// Every kind of container, nested in turn, with a wide condition here and there.
std::string NestedMix(int depth) {
  std::string body = Move(2);
  for (int level = 0; level < depth; ++level) {
    switch (level % 4) {
      case 0: body = If(Direct(21502, level % 4 + 1), Turn() + "," + body, level == 4); break;
      case 1: body = IfElse(AndNot(21504), body + "," + Move(3), Change(level) + "," + NestedWhiles(2)); break;
      case 2: body = While(12345, Declare() + "," + body); break;
      default: body = IfElse(Direct(21502, 1), Move(1), body); break;
    }
  }
  return body;
}

std::string Long(int statements) {
  std::string subs;
  for (int i = 0; i < statements; ++i) subs += (i ? "," : "") + (i % 7 == 3 ? While(i % 9 + 1, Move(1) + "," + Turn()) : Move(i % 9 + 1));
  return subs;
}

// Each rectangle below the block area, by its path, in world space.
std::string Layout(engine::Transform& top) {
  std::ostringstream out;
  struct Walk {
    std::ostringstream& out;
    void operator()(engine::Transform& t, const std::string& path) {
      const std::string here = path + "/" + t.sceneObject().name();
      if (!t.sceneObject().activeInHierarchy()) return;
      if (auto* rt = dynamic_cast<engine::RectTransform*>(&t)) {
        const engine::Rect r = rt->worldRect();
        char line[160];
        std::snprintf(line, sizeof line, " %.2f %.2f %.2f %.2f\n", r.x, r.y, r.width, r.height);
        out << here << line;
      }
      for (int i = 0; i < t.childCount(); ++i) (*this)(*t.GetChild(i), here);
    }
  };
  Walk{out}(top, "");
  return out.str();
}

class LoadLayoutTest : public EditorTest {};

TEST_F(LoadLayoutTest, ALoadedProgramIsLaidOutAsTheSizesClimbingFrameByFrameLayItOut) {
  ASSERT_TRUE(LoadMap("Kelmarks/LevelMap/6/Level/map1"));
  const struct {
    const char* name;
    std::string subs;
    int depth;
  } cases[] = {
      {"whiles 12 deep", NestedWhiles(12), 12},
      {"every container 13 deep", NestedMix(13), 40},
      {"a list of 80", Long(80), 3},
      {"lists under lists", While(2, Long(10)) + "," + IfElse(AndNot(21504), Long(6), NestedWhiles(4)) + "," + Long(5), 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CodeDeserialize::Panels panels;
    CodeDeserialize::Deserialize(Records(Main(c.subs)), panels, blockArea_);
    ASSERT_EQ(panels.size(), 1u);
    UIEditFuncPanel& panel = *panels[0];
    panel.set_freeTrans(freeLayer_);
    host().Step(3);  // the line numbers
    const std::string loaded = Layout(*blockArea_);
    // Every target recomputes as after an edit, deepest first, and the
    // changes climb a level a frame up to the panel.
    std::vector<DropObject*> targets = panel.sceneObject().GetComponentsInChildren<DropObject>();
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) (*it)->OnChildrenChanged();
    host().Step(c.depth + 6);
    EXPECT_EQ(Layout(*blockArea_), loaded);
    EXPECT_GT(panel.height(), 100);
    panel.Destroy();
    host().Step();
  }
}

}  // namespace
}  // namespace Client::test
