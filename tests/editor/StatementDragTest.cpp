// Statement gestures on a function panel: reordering, deleting, scrolling
// instead of picking up, clicks of the buttons inside a block, and the end of
// the run: the panel's program runs to the target with the marker following it.

#include "EditorFixture.h"
#include "adventure/guide/GuideConfig.h"
#include "core/messaging/MessageBusManager.h"
#include "editor/CodeLineNum.h"
#include "editor/DragCodeState.h"
#include "editor/DropNumber.h"
#include "editor/EditorKeys.h"
#include "editor/UIBehaviors.h"
#include "editor/UIIntVal.h"
#include "engine/anim/Tweens.h"
#include "engine/ui/RectUtil.h"
#include "resource/AudioManager.h"
#include "resource/BundleType.h"
#include "resource/RBundle.h"

namespace Client::test {
namespace {

using Bus = Messaging::Bus::MessageBusManager;

// Performs press, hold, move and release gestures on a panel of numbered move statements and
// checks the resulting order, guide messages, sound, log lines and scroll position. Moves writes
// the program as JSON, SetUp deserializes it into the panel, and Order reads the numbers back
// through ValueOf, so a reordering shows up as a plain list of ints. A hold of 0.3 s before moving
// picks a statement up, while moving earlier scrolls instead. Deserializing again replaces the
// statements, so views must be fetched anew afterwards.
std::string Moves(const std::vector<int>& steps) {
  std::string subs;
  for (int n : steps) {
    if (!subs.empty()) subs += ",";
    subs += R"({"id":101,"full_name":"Client.Game.Code.BehaviorMove","param":{"player":10001,"number":)" + std::to_string(n) + "}}";
  }
  return R"([{"id":0,"full_name":"Client.Game.Code.CodeFunc","param":{"func_name":"main","subs":[)" + subs + "]}}]";
}

engine::Vec2 Center(UIExpression* view) { return engine::RectUtil::CenterOnScreen(*view->rectTransform()); }

// Gives -1 for a view that is not a move block or has no number, so an unexpected statement shows
// up as a wrong entry in Order instead of a null access.
int ValueOf(UICodeState* view) {
  auto* move = dynamic_cast<UIBehaviorMove*>(view);
  return move && move->dropNumber() && move->dropNumber()->number() ? move->dropNumber()->number()->val()->val() : -1;
}

// Each test starts with five moves numbered by their position, 1 to 5, which makes any later order
// readable as a permutation of the start.
class StatementDragTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    panel_ = NewPanel();
    ASSERT_NE(panel_, nullptr);
    panel_->set_funcName("main");
    CodeDeserialize::Panels panels{engine::Ref<UIEditFuncPanel>(panel_)};
    CodeDeserialize::Deserialize(Records(Moves({1, 2, 3, 4, 5})), panels, blockArea_);
    host().Step(4);
    ASSERT_EQ(Statements(*panel_).size(), 5u);
  }
  std::vector<int> Order() {
    std::vector<int> out;
    for (UICodeState* v : Statements(*panel_)) out.push_back(ValueOf(v));
    return out;
  }
  UIEditFuncPanel* panel_ = nullptr;
};

TEST_F(StatementDragTest, DropsAtTheTopTheMiddleAndTheEnd) {
  struct Case {
    const char* name;
    int target;  // the statement whose place the carried one takes (-1: below the last)
    std::vector<int> order;
    bool ordered;  // "guide_dragcmd" 3 is posted
  };
  // The last statement, number 5, is carried in each case. Placed at index 2 it lands before 3 and
  // gives 1, 2, 5, 3, 4; dropped at the end it returns to its own place, so the order stays and no
  // ordering message is expected.
  const Case cases[] = {
      {"top", 0, {5, 1, 2, 3, 4}, true},
      {"middle", 2, {1, 2, 5, 3, 4}, true},
      {"end", -1, {1, 2, 3, 4, 5}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CodeDeserialize::Panels panels{engine::Ref<UIEditFuncPanel>(panel_)};
    // The program is rebuilt for each case so that the order left by the previous drop does not
    // carry over.
    CodeDeserialize::Deserialize(Records(Moves({1, 2, 3, 4, 5})), panels, blockArea_);
    host().Step(4);
    auto guide = Bus::Subscribe<GuideConfig::GuideDragMessage>(Editor::Keys::guide_dragcmd);
    std::vector<UICodeState*> views = Statements(*panel_);
    const engine::Vec2 from = Center(views[4]);
    // The grip is the block's centre: the carried block's top is 33 above the finger.
    engine::Vec2 to = c.target >= 0 ? Center(views[c.target]) + engine::Vec2(0, 5) : Center(views[3]) - engine::Vec2(0, 150);
    // The gesture is done in separate steps, without releasing, so that the drop target, the index
    // and the marker can be checked while the block is still carried.
    host().Press(from);
    host().Advance(0.3);
    host().MoveTo(to, 0.2);
    auto* handler = views[4]->sceneObject().GetComponent<DragCodeState>();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->dropCodeState(), panel_->dropCodeState());
    // The index does not count the carried statement. Four others remain, so the place behind them
    // is 4.
    const int index = c.target >= 0 ? c.target : 4;
    EXPECT_EQ(handler->dropIndex(), index);
    engine::SceneObject* marker = DragCodeState::placeholder();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->activeInHierarchy());
    if (c.target >= 0) {
      const engine::Vec3 at = marker->transform().position(), want = views[c.target]->transform().position();
      EXPECT_NEAR(at.y, want.y, 0.5f);
    }
    host().Release();
    host().Step(3);
    // The drop switches the marker off without destroying it, which is why the pointer taken
    // during the drag can still be used here.
    EXPECT_FALSE(marker->activeInHierarchy());
    EXPECT_EQ(Order(), c.order);
    bool ordered = false;
    // The queue is read to its end and other drag types are passed over, since only an ordering
    // message counts.
    while (guide->HasMessages())
      if (guide->GetNextMessage().MessageObject.dragType == GuideConfig::OrderCmd) ordered = true;
    EXPECT_EQ(ordered, c.ordered);
  }
}

TEST_F(StatementDragTest, ReleaseOverNoListDeletesTheStatement) {
  auto guide = Bus::Subscribe<GuideConfig::GuideDragMessage>(Editor::Keys::guide_dragcmd);
  UICodeState* last = Statements(*panel_)[4];
  bool sounds = false;
  RBundle::Singleton().LoadDynamicBundles(engine::Ref<engine::SceneBehaviour>(panel_), {BundleType::gameaudio},
                                          [&] { sounds = true; });
  // The sound bundle reports through a callback, so the test runs frames until the flag is set,
  // for at most 5 s. The sound check below depends on the bundle being there.
  ASSERT_TRUE(host().RunUntil([&] { return sounds; }, 5));
  host().HoldDrag(Center(last), {200, 300}, 0.3, 0.2);
  // The sound is checked directly after the release, but the order only two frames later, when the
  // statement is gone from the list.
  EXPECT_TRUE(AudioManager::Singleton()->IsPlay("cmd_destory"));
  host().Step(2);
  EXPECT_EQ(Order(), (std::vector<int>{1, 2, 3, 4}));
  ASSERT_TRUE(guide->HasMessages());
  const auto message = guide->GetNextMessage().MessageObject;
  EXPECT_EQ(message.dragType, GuideConfig::DelCmd);
  // The message carries the command id from the deleted statement's record, which is 101 for a
  // move.
  EXPECT_EQ(message.cmdId, 101);
}

TEST_F(StatementDragTest, AMoveBeforeTheLongPressScrollsAndNeverPicksUp) {
  UICodeState* first = Statements(*panel_)[0];
  host().Press(Center(first));
  // This first move takes 0.1 s, short of the long press. The gesture then counts as a scroll for
  // good: neither the long rest nor the second move turns it into a drag.
  host().MoveTo(Center(first) - engine::Vec2(0, 60), 0.1);
  host().Advance(1.0);
  host().MoveTo(Center(first) - engine::Vec2(0, 200), 0.2);
  // The block is still a direct child of the panel while the finger is down, so it was never
  // lifted out.
  EXPECT_EQ(first->transform().parent(), &panel_->transform());
  host().Release();
  host().Step(2);
  EXPECT_EQ(Order(), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(StatementDragTest, TapsClickTheValueButLongPressesAndOtherButtonsDoNot) {
  auto* move = dynamic_cast<UIBehaviorMove*>(Statements(*panel_)[1]);
  ASSERT_NE(move, nullptr);
  UIIntVal* value = move->dropNumber()->number();
  const engine::Vec2 at = Center(value);
  host().log().Clear();
  host().Tap(at);
  EXPECT_TRUE(host().log().Contains("ShowWindow path=Kelmarks/UI/Game/UISelectCountWindow"));
  // Clearing the log before each gesture keeps the window line of the tap from being found in the
  // check of the long press.
  host().log().Clear();
  host().Press(at);
  // Holding for 0.5 s makes this a long press, so the release does not click the value. As the
  // finger never moved, the block goes back to its old place.
  host().Advance(0.5);
  host().Release();
  EXPECT_FALSE(host().log().Contains("UISelectCountWindow"));
  host().Step(3);
  EXPECT_EQ(Order(), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(StatementDragTest, PanelScrollsToItsEndOnlyAfterAnAppendPastItsHeight) {
  engine::ScrollRect* scroll = panel_->scrollView();
  ASSERT_NE(scroll, nullptr);
  // Five statements fit: moving one to the end does not scroll.
  std::vector<UICodeState*> views = Statements(*panel_);
  const engine::Vec2 before = scroll->content()->anchoredPosition();
  host().HoldDrag(Center(views[0]), Center(views[4]) - engine::Vec2(0, 100), 0.3, 0.2);
  host().Advance(0.5);
  // The flag is set by an append even when everything fits; the content position below shows that
  // no scrolling followed from it.
  EXPECT_TRUE(panel_->checkPosition());
  EXPECT_EQ(scroll->content()->anchoredPosition(), before);
  // Eleven do not: an append at the end scrolls to the bottom in 0.3 s.
  CodeDeserialize::Panels panels{engine::Ref<UIEditFuncPanel>(panel_)};
  CodeDeserialize::Deserialize(Records(Moves({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})), panels, blockArea_);
  host().Step(4);
  ASSERT_GT(panel_->height(), panel_->initSize().y);
  // 1 is the top and 0 the bottom. Starting at the top makes the later scroll to the end visible.
  scroll->set_verticalNormalizedPosition(1);
  views = Statements(*panel_);
  // The list is longer than the panel, so the drop aims at a fixed low screen height in the same
  // column instead of at the last block.
  host().HoldDrag(Center(views[0]), {Center(views[0]).x, 55}, 0.3, 0.2);
  EXPECT_TRUE(panel_->checkPosition());
  // Statement 1 must really have become the last one; otherwise the scroll checked below would not
  // come from an append.
  EXPECT_EQ(ValueOf(Statements(*panel_).back()), 1);
  host().Advance(0.5);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 0.01f);
}

}  // namespace
}  // namespace Client::test
