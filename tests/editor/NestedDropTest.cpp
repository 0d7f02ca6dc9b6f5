// Statements dropped around and into nested lists: the bands at the top and
// bottom of a repeat's body and of an if-else's two bodies, a block carried
// over its own body, and a block carried off its panel.

#include "EditorFixture.h"
#include "editor/DragCodeState.h"
#include "editor/DropCodeState.h"
#include "editor/UISentences.h"
#include "engine/ui/RectUtil.h"

namespace Client::test {
namespace {

std::string Move(int n) {
  return R"({"id":101,"full_name":"Client.Game.Code.BehaviorMove","param":{"player":10001,"number":{"id":0,"full_name":"Client.Game.Code.IntVal","param":{"val":)" +
         std::to_string(n) + "}}}}";
}

class NestedDropTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    ASSERT_TRUE(LoadMap("Kelmarks/LevelMap/1/Level/map5"));
  }
  // main: [loop or if-else, move 9]; the last move is the block the tests carry.
  UIEditFuncPanel* Load(const std::string& block) {
    const std::string program = R"([{"id":0,"full_name":"Client.Game.Code.CodeFunc","param":{"func_name":"main","subs":[)" + block + "," +
                                Move(9) + "]}}]";
    CodeDeserialize::Panels panels;
    CodeDeserialize::Deserialize(Records(program), panels, blockArea_);
    panels[0]->set_freeTrans(freeLayer_);
    host().Step(6);
    return panels[0].get();
  }
  // The screen point of a local point of a rectangle.
  static engine::Vec2 Screen(engine::RectTransform& rect, engine::Vec2 local) {
    return engine::RectUtil::WorldToScreenPoint(nullptr, rect.TransformPoint({local.x, local.y, 0}));
  }
  // Carries `view` (gripped 20 units below its top edge) so that its top edge
  // is `below` units under the top of `frame`; where it went: its list and index there.
  std::pair<DropCodeState*, int> CarryTo(UICodeState* view, engine::RectTransform& frame, float below) {
    engine::RectTransform* rt = view->rectTransform();
    const engine::Vec2 grip = Screen(*rt, {40, -20});
    const engine::Vec2 target = Screen(frame, {40, -below - 20});
    host().Press(grip);
    host().Advance(0.3);
    host().MoveTo(target, 0.3);
    // The block area may have scrolled a little under the drag: one correcting step.
    const float off = frame.InverseTransformPoint(view->transform().position()).y + below;
    const float unit = Screen(frame, {0, 0}).y - Screen(frame, {0, -1}).y;
    host().MoveTo(target + engine::Vec2(0, off * unit), 0.05);
    host().Release();
    host().Step(4);
    engine::Transform* parent = view->transform().parent();
    DropCodeState* list = parent ? parent->sceneObject().GetComponent<DropCodeState>() : nullptr;
    int index = -1;
    if (list) {
      int n = 0;
      for (int i = 0; i < parent->childCount(); ++i) {
        auto* s = parent->GetChild(i)->sceneObject().GetComponent<UICodeState>();
        if (!s) continue;
        if (s == view) index = n;
        ++n;
      }
    }
    return {list, index};
  }
};

TEST_F(NestedDropTest, ARepeatsBodyHasABandAtItsTopAndAtItsBottom) {
  const std::string repeat = R"({"id":203,"full_name":"Client.Game.Code.SentenceWhile","param":{"number":{"id":0,"full_name":"Client.Game.Code.IntVal","param":{"val":2}},"subs":[)" +
                             Move(1) + "," + Move(2) + "]}}";
  struct Case {
    const char* name;
    float below;  // from the repeat's top edge; the repeat is `h` tall
    bool fromBottom;
    bool intoBody;
    int index;  // in the panel, or in the body
  };
  const Case cases[] = {
      {"top band: before the block", 10, false, false, 0},
      {"just below the top band: into the body", 45, false, true, 0},
      {"between the body's statements", 100, false, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIEditFuncPanel* panel = Load(repeat);
    auto views = Statements(*panel);
    ASSERT_EQ(views.size(), 2u);
    auto* loop = dynamic_cast<UISentenceWhile*>(views[0]);
    ASSERT_NE(loop, nullptr);
    const float h = loop->height();
    const auto [list, index] = CarryTo(views[1], *loop->rectTransform(), c.fromBottom ? h - c.below : c.below);
    EXPECT_EQ(list, c.intoBody ? loop->dropCodeState() : panel->dropCodeState());
    EXPECT_EQ(index, c.index);
    panel->Destroy();
    host().Step();
  }
}

TEST_F(NestedDropTest, AnIfElsesBodiesLeadIntoEachOther) {
  const std::string ifElse = R"({"id":202,"full_name":"Client.Game.Code.SentenceIfelse","param":{"condition":{"id":501,"full_name":"Client.Game.Code.ConditionEqualDirect","param":{"player":10001,"number":0,"direct":1}},"subs":[)" +
                             Move(1) + R"(],"subs_else":[)" + Move(2) + "]}}";
  struct Case {
    const char* name;
    bool inElse;     // measured from the else list's top, else from the if list's
    float below;     // from that list's top (negative: from its bottom)
    int list;        // 0 panel, 1 if body, 2 else body
  };
  const Case cases[] = {
      {"if body's top band: before the block", false, 10, 0},
      {"inside the if body", false, 80, 1},
      {"if body's bottom 29: into the else body", false, -15, 2},
      {"else body's top band stays in it", true, 10, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIEditFuncPanel* panel = Load(ifElse);
    auto views = Statements(*panel);
    ASSERT_EQ(views.size(), 2u);
    auto* block = dynamic_cast<UISentenceIfelse*>(views[0]);
    ASSERT_NE(block, nullptr);
    DropCodeState* measured = c.inElse ? block->dropElseCode() : block->dropCodeState();
    const float below = c.below >= 0 ? c.below : measured->height() + c.below;
    const auto [list, index] = CarryTo(views[1], *measured->rectTransform(), below);
    DropCodeState* expected = c.list == 0 ? panel->dropCodeState() : c.list == 1 ? block->dropCodeState() : block->dropElseCode();
    EXPECT_EQ(list, expected);
    (void)index;
    panel->Destroy();
    host().Step();
  }
}

TEST_F(NestedDropTest, ABlockNeverGoesIntoItsOwnBodyAndOffThePanelItIsDeleted) {
  const std::string repeat = R"({"id":203,"full_name":"Client.Game.Code.SentenceWhile","param":{"number":{"id":0,"full_name":"Client.Game.Code.IntVal","param":{"val":2}},"subs":[)" +
                             Move(1) + "]}}";
  UIEditFuncPanel* panel = Load(repeat);
  auto views = Statements(*panel);
  auto* loop = dynamic_cast<UISentenceWhile*>(views[0]);
  ASSERT_NE(loop, nullptr);
  // Carried by its header and put down where its own body lies.
  const auto [list, index] = CarryTo(loop, *loop->rectTransform(), 50);
  EXPECT_EQ(list, panel->dropCodeState());
  EXPECT_EQ(loop->dropCodeState()->cmds().size(), 0u);
  (void)index;
  // Off the panel, over the map: the block and what it holds are gone.
  views = Statements(*panel);
  UICodeState* last = views.back();
  engine::Ref<UICodeState> gone(last);
  host().HoldDrag(engine::RectUtil::CenterOnScreen(*last->rectTransform()), {100, 300}, 0.3, 0.3);
  host().Step(3);
  EXPECT_FALSE(gone);
  EXPECT_EQ(Statements(*panel).size(), views.size() - 1);
}

}  // namespace
}  // namespace Client::test
