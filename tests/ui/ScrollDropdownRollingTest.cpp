// Nested scroll views that hand drags on, the dropdown that toggles its list,
// the rolling digits and the load-more cell.

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "UiFrameworkFixture.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/DragItem.h"
#include "ui/JumpingNumberTextComponent.h"
#include "ui/SorvelDropdown.h"
#include "ui/VHScrollRect.h"

namespace Client::test {

namespace {

// Stands in for a recycling list view: records the drags it is handed.
class RecordingDragHandler : public engine::SceneBehaviour,
                             public engine::IBeginDragHandler,
                             public engine::IDragHandler,
                             public engine::IEndDragHandler {
 public:
  void OnBeginDrag(engine::PointerEventData&) override { calls->push_back("list begin"); }
  void OnDrag(engine::PointerEventData&) override { calls->push_back("list drag"); }
  void OnEndDrag(engine::PointerEventData&) override { calls->push_back("list end"); }
  // Not owned: it points at the fixture's list and has to be set before the first drag, because
  // the handlers write through it directly. The outer recorder can share the same list, which
  // keeps the order of calls across both objects.
  std::vector<std::string>* calls = nullptr;
};

// The outer horizontal scroll view with its handlers recorded.
class RecordingScrollRect : public engine::ScrollRect {
 public:
  // Logs before running the real handler, so the list holds the order in which handlers were
  // entered while the view still scrolls as usual. The drag and end handlers do the same.
  void OnBeginDrag(engine::PointerEventData& e) override {
    calls->push_back("outer begin");
    engine::ScrollRect::OnBeginDrag(e);
  }
  void OnDrag(engine::PointerEventData& e) override {
    calls->push_back("outer drag");
    engine::ScrollRect::OnDrag(e);
  }
  void OnEndDrag(engine::PointerEventData& e) override {
    calls->push_back("outer end");
    engine::ScrollRect::OnEndDrag(e);
  }
  std::vector<std::string>* calls = nullptr;
};

// Builds a pointer event whose press and current positions are equal, so the given delta is the
// only sign of direction in it.
engine::PointerEventData Moved(engine::Vec2 delta) {
  engine::PointerEventData e(engine::EventSystem::current());
  e.set_delta(delta);
  e.set_position({667, 375});
  e.set_pressPosition({667, 375});
  return e;
}

}  // namespace

// ---- nested scroll views ----

class NestedScrollTest : public UiFrameworkTest {
 protected:
  // Leaves the inner view with a recorder as its loopView. Each failed assertion ends the setup
  // early, before a null pointer could be used by the steps after it.
  void SetUp() override {
    UiFrameworkTest::SetUp();
    view = WObject::Create<WObject>(Test("UITestNestedScroll"), &WindowRoot::Current()->transform());
    ASSERT_NE(view, nullptr) << host().log().Dump();
    inner = view->transform().Find("Viewport/Content/Column0")->sceneObject().GetComponent<VHScrollRect>();
    ASSERT_NE(inner, nullptr);
    // The recorder goes on the view's own object, the one from which Outer() takes its scroll
    // view.
    list = &view->sceneObject().AddComponent<RecordingDragHandler>();
    list->calls = &calls;
    inner->loopView = engine::Ref<engine::Component>(list);
    host().Step(2);
    // The directions expected in the tests hold for an inner view that scrolls vertically, so this
    // is checked before any of them runs.
    ASSERT_TRUE(inner->isVertical);
  }
  engine::ScrollRect& Outer() { return *view->sceneObject().GetComponent<engine::ScrollRect>(); }
  WObject* view = nullptr;
  VHScrollRect* inner = nullptr;
  RecordingDragHandler* list = nullptr;
  std::vector<std::string> calls;
};

// Calls begin, drag and end by hand for four movements. The inner view keeps a drag only when the
// vertical part is the larger: (2, -9) has 9 against 2, so isSelf is true and nothing is handed
// on. (12, 3) goes outward, and so do the ties (5, 5) and (-7, 7). Begin and drag reach the outer
// view before the list, while end reaches the list first.
TEST_F(NestedScrollTest, TheDragGoesWhereItMostlyPoints) {
  // The outer view as a recorder in place of the template's scroll view.
  auto& outer = view->sceneObject().AddComponent<RecordingScrollRect>();
  outer.calls = &calls;
  // From here the inner view hands drags to the recorder. Both recorders write into the same list,
  // so one comparison checks which handlers ran and in what order.
  inner->parentScroll = engine::Ref<engine::ScrollRect>(&outer);
  struct Case {
    engine::Vec2 delta;
    bool self;
    std::vector<std::string> handedOn;
  };
  const std::vector<Case> cases{
      {{12, 3}, false, {"outer begin", "list begin", "outer drag", "list drag", "list end", "outer end"}},
      {{2, -9}, true, {}},
      {{5, 5}, false, {"outer begin", "list begin", "outer drag", "list drag", "list end", "outer end"}},
      {{-7, 7}, false, {"outer begin", "list begin", "outer drag", "list drag", "list end", "outer end"}},
  };
  for (const Case& c : cases) {
    // The list is shared by the cases, and the upright one expects it to be empty, so entries of
    // the case before must go.
    calls.clear();
    auto e = Moved(c.delta);  // no touch: the pointer event's own movement
    inner->OnBeginDrag(e);
    EXPECT_EQ(inner->isSelf, c.self) << c.delta.x << "," << c.delta.y;
    inner->OnDrag(e);
    inner->OnEndDrag(e);
    EXPECT_EQ(calls, c.handedOn) << c.delta.x << "," << c.delta.y;
  }
}

// Checks the same choice through simulated finger drags and the real content positions. The first
// swipe is purely vertical; the second moves (-150, 20), where 150 outweighs 20, so it goes
// outward. The outer view is the template's own here and records nothing, so the list holds only
// the recorder's "list" entries.
TEST_F(NestedScrollTest, AFingerSwipeScrollsTheRightView) {
  const engine::Vec2 start = host().ScreenPointOf("UIWindowRoot/UITestNestedScroll/Viewport/Content/Column0");
  auto* innerContent = inner->content();
  auto* outerContent = Outer().content();
  const engine::Vec2 innerBefore = innerContent->anchoredPosition();
  const engine::Vec2 outerBefore = outerContent->anchoredPosition();

  host().Drag(start, start + engine::Vec2(0, 120), 0.3);
  EXPECT_GT(innerContent->anchoredPosition().y, innerBefore.y) << "upright: the inner view scrolls";
  EXPECT_EQ(outerContent->anchoredPosition().x, outerBefore.x);
  EXPECT_TRUE(std::find(calls.begin(), calls.end(), "list begin") == calls.end());

  calls.clear();
  // The first swipe has already moved the inner content, so the sideways swipe is measured against
  // this position and not against innerBefore.
  const engine::Vec2 innerMid = innerContent->anchoredPosition();
  host().Drag(start, start + engine::Vec2(-150, 20), 0.3);
  EXPECT_LT(outerContent->anchoredPosition().x, outerBefore.x) << "sideways: the outer view scrolls";
  EXPECT_EQ(innerContent->anchoredPosition().y, innerMid.y);
  // front() and back() need at least one entry, so the test stops here if the swipe was not handed
  // on.
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), "list begin");
  EXPECT_EQ(calls.back(), "list end");
}

// ---- dropdown ----

class DropdownTest : public UiFrameworkTest {
 protected:
  // Chooses index 1 silently and before the listeners are attached, so each test starts with value
  // 1 and with empty changes and shows.
  void SetUp() override {
    UiFrameworkTest::SetUp();
    WObject* holder = WObject::Create<WObject>(Test("UITestDropdown"), &WindowRoot::Current()->transform());
    ASSERT_NE(holder, nullptr) << host().log().Dump();
    dropdown = holder->sceneObject().GetComponent<SorvelDropdown>();
    ASSERT_NE(dropdown, nullptr);
    dropdown->AddOptions({"北京", "上海", "广州"});
    dropdown->SetValueWithoutNotify(1);
    dropdown->onValueChanged().AddListener([this](int v) { changes.push_back(v); });
    dropdown->OnShow = [this](bool open) { shows.push_back(open); };
    host().Step(1);
  }
  // Calls the click handler directly, with no hit test on screen, so the result depends only on
  // the state of the dropdown.
  void Click() {
    engine::PointerEventData e(engine::EventSystem::current());
    dropdown->OnPointerClick(e);
  }
  // The parent of the item toggles. The tests read it only while the list is open.
  engine::Transform* Content() { return dropdown->toggleRoot.get(); }
  // Child 0 is the item template, so option n is child n + 1: Item(2) reads child 3, the last of
  // the four children that three options give.
  engine::Toggle* Item(int index) {
    return Content()->GetChild(index + 1)->sceneObject().GetComponent<engine::Toggle>();
  }
  SorvelDropdown* dropdown = nullptr;
  std::vector<int> changes;
  std::vector<bool> shows;
};

// The value is 1, yet the toggle of option 1 reads off like the others. Choosing that option later
// is therefore still a change from off to on. The second half shows that a click on a dropdown
// that is not interactable neither opens the list nor calls OnShow.
TEST_F(DropdownTest, ClicksOpenAndCloseAndNoItemShowsChecked) {
  Click();
  EXPECT_TRUE(dropdown->IsShow);
  ASSERT_NE(Content(), nullptr);
  // Three options give four children, because the template stays in the list as child 0.
  ASSERT_EQ(Content()->childCount(), 4);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Item(i)->isOn()) << "item " << i;
  Click();
  EXPECT_FALSE(dropdown->IsShow);
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(shows, (std::vector<bool>{true, false}));

  dropdown->set_interactable(false);
  Click();
  EXPECT_FALSE(dropdown->IsShow) << "a dropdown that cannot be used stays closed";
  EXPECT_EQ(shows.size(), 2u);
}

// Switching an item on sets the value, reports it and closes the list, all within the call and
// with no frame between. The later click adds a third entry to shows, so closing by choice leaves
// the dropdown ready to open again.
TEST_F(DropdownTest, ChoosingAnotherItemChangesTheValueAndTheListOpensAgain) {
  Click();
  Item(2)->set_isOn(true);
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(changes, std::vector<int>{2});
  EXPECT_FALSE(dropdown->IsShow);
  EXPECT_EQ(shows, (std::vector<bool>{true, false}));
  host().Step(1);
  Click();
  EXPECT_TRUE(dropdown->IsShow);
  EXPECT_TRUE(dropdown->IsExpanded());
  EXPECT_EQ(shows, (std::vector<bool>{true, false, true}));
}

// Item 1 is the chosen one in both rounds, because choosing it leaves the value at 1. Without
// AlwaysCallback the listener hears nothing; with it, changes becomes {1}. The list closes either
// way.
TEST_F(DropdownTest, ChoosingTheChosenItemAgainRaisesOnlyWithAlwaysCallback) {
  for (bool always : {false, true}) {
    changes.clear();
    dropdown->AlwaysCallback = always;
    Click();
    Item(1)->set_isOn(true);
    EXPECT_EQ(changes, always ? std::vector<int>{1} : std::vector<int>{}) << "AlwaysCallback " << always;
    EXPECT_FALSE(dropdown->IsShow);
    host().Step(1);
  }
}

// The template is a toggle too, but switching it must not count as a choice: the value stays 1,
// nothing is reported and the list stays open.
TEST_F(DropdownTest, TheItemTemplateIsNeverChosen) {
  Click();
  engine::Toggle* itemTemplate = Content()->GetChild(0)->sceneObject().GetComponent<engine::Toggle>();
  ASSERT_NE(itemTemplate, nullptr);
  EXPECT_FALSE(itemTemplate->sceneObject().activeSelf());
  // Flipping the present state makes sure that the toggle really changes, whichever state the
  // template came with.
  itemTemplate->set_isOn(!itemTemplate->isOn());
  EXPECT_TRUE(changes.empty());
  EXPECT_TRUE(dropdown->IsShow);
  EXPECT_EQ(dropdown->value(), 1);
}

// Covers the whole way from a tap on screen to the new value, where the other tests call the
// handlers directly. It picks option 0 because option 1 is already chosen and would report
// nothing.
TEST_F(DropdownTest, TappingAnItemOnScreenChoosesIt) {
  ASSERT_TRUE(host().Tap("UIWindowRoot/UITestDropdown"));
  ASSERT_TRUE(dropdown->IsShow) << host().log().Dump();
  ASSERT_NE(Content(), nullptr);
  // The last part of the path is taken from the item object itself, so the test does not depend on
  // how the dropdown names its items.
  const std::string item = "UIWindowRoot/UITestDropdown/Dropdown List/Viewport/Content/" + Item(0)->sceneObject().name();
  ASSERT_TRUE(host().Tap(item));
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_EQ(changes, std::vector<int>{0});
  EXPECT_FALSE(dropdown->IsShow);
}

// ---- rolling digits ----

class RollingNumberTest : public UiFrameworkTest {
 protected:
  // Counts the completions from the start, so a test can tell a roll that ended once from one that
  // reported twice or was cut short.
  void SetUp() override {
    UiFrameworkTest::SetUp();
    holder = WObject::Create<WObject>(Test("UITestRollingNumber"), &WindowRoot::Current()->transform());
    ASSERT_NE(holder, nullptr) << host().log().Dump();
    roller = holder->sceneObject().GetComponent<JumpingNumberTextComponent>();
    ASSERT_NE(roller, nullptr);
    roller->OnComplete = [this] { ++completed; };
    host().Step(1);
  }
  // The digits on show, highest position first.
  std::string Shown() const {
    std::string s;
    // _numbers holds the lowest position first, so walking it backwards gives reading order. An
    // empty text becomes "_", which keeps its place visible: 100 in four positions reads "_100".
    for (auto it = roller->_numbers.rbegin(); it != roller->_numbers.rend(); ++it) s += (*it)->text().empty() ? "_" : (*it)->text();
    return s;
  }
  // Steps frames until the roll ends; gives the values it went through (the first step runs at once).
  std::vector<int> Roll() {
    std::vector<int> seen{roller->curNumber()};
    host().RunUntil(
        [&] {
          // A value is stored only when it differs from the last one, so frames between two steps
          // add nothing. This runs before the check for the end, so the final value is recorded as
          // well.
          if (roller->curNumber() != seen.back()) seen.push_back(roller->curNumber());
          return !roller->isJumping();
        },
        30);
    return seen;
  }
  WObject* holder = nullptr;
  JumpingNumberTextComponent* roller = nullptr;
  int completed = 0;
};

// A distance of 100 at speed 4 takes 25 steps: 4, 8 and so on up to 100. The starting 0 is not
// among the values, because Change has already taken the first step when recording begins.
TEST_F(RollingNumberTest, RollsUpByFourInTwentyFiveSteps) {
  roller->Change(0, 100);
  EXPECT_EQ(roller->speed(), 4);
  const std::vector<int> seen = Roll();
  EXPECT_EQ(seen.size(), 25u);
  EXPECT_EQ(seen.front(), 4);
  EXPECT_EQ(seen.back(), 100);
  EXPECT_EQ(Shown(), "_100");
  EXPECT_EQ(completed, 1);
  // The positions are read after a further wait, and the second look at completed shows that
  // nothing more was reported during it.
  host().Advance(0.2);
  for (auto& t : roller->_numbers) EXPECT_FLOAT_EQ(t->rectTransform()->anchoredPosition().y, 0) << "every digit sits at y 0";
  EXPECT_EQ(completed, 1);
}

// After 33 steps of -3 the value is 100 - 99 = 1. One more full step would give -2, so the 34th is
// cut to land on 0. The goal 0 still shows one digit, with the three higher positions empty.
TEST_F(RollingNumberTest, RollsDownByThreeWithTheLastStepClamped) {
  roller->Change(100, 0);
  EXPECT_EQ(roller->speed(), -3);
  const std::vector<int> seen = Roll();
  EXPECT_EQ(seen.size(), 34u);
  EXPECT_EQ(seen[seen.size() - 2], 1);
  EXPECT_EQ(seen.back(), 0);
  EXPECT_EQ(Shown(), "___0");
}

// A distance of 1 still moves by a whole step. With a duration of 0 the step is the full distance,
// 2005 - 5 = 2000, so Change reaches the goal before it returns and no frame is needed.
TEST_F(RollingNumberTest, SmallRollsStepByOne) {
  roller->Change(0, 1);
  EXPECT_EQ(roller->speed(), 1);
  roller->set_duration(0);
  roller->Change(5, 2005);
  EXPECT_EQ(roller->speed(), 2000) << "no time to roll: one step";
  EXPECT_EQ(roller->curNumber(), 2005);
  EXPECT_FALSE(roller->isJumping());
}

// Asking again for the running goal leaves the value alone. A further goal keeps the first start,
// so the distance becomes 400 - 0 and not 400 - 100, and one step of the new speed 14 is taken at
// once. The two calls form a single roll, hence one completion.
TEST_F(RollingNumberTest, RepeatedChangeDoesNotRestartAndAFurtherGoalExtends) {
  roller->Change(0, 100);
  host().Advance(0.3);
  const int midway = roller->curNumber();
  // The first step alone gives 4, so a larger value proves that the roll has moved on with the
  // frames.
  ASSERT_GT(midway, 4);
  roller->Change(0, 100);
  EXPECT_EQ(roller->curNumber(), midway);
  roller->Change(100, 400);
  EXPECT_EQ(roller->curNumber(), midway + 14) << "extended from the value on show, with the speed of 0..400";
  EXPECT_EQ(roller->speed(), 14);
  EXPECT_FLOAT_EQ(roller->different(), 400);
  Roll();
  EXPECT_EQ(roller->curNumber(), 400);
  EXPECT_EQ(completed, 1);
}

// While a roll is running, a repeated Change(0, 100) is ignored. Hiding the object must end that
// state, or the second request would be dropped and the number would stay where it stopped. The
// roll that was cut short reports no completion.
TEST_F(RollingNumberTest, ARollCutShortByHidingCanBeAskedForAgain) {
  roller->Change(0, 100);
  host().Advance(0.2);
  holder->sceneObject().SetActive(false);
  holder->sceneObject().SetActive(true);
  roller->Change(0, 100);
  Roll();
  EXPECT_EQ(roller->curNumber(), 100);
  EXPECT_EQ(completed, 1);
}

// The digits are read right after SetNumber, with no frame between. In four positions 7 leaves
// three empty, while 42 with _isShowZero set fills the two higher ones with zeros.
TEST_F(RollingNumberTest, HigherPositionsEmptyOrZero) {
  roller->SetNumber(7, false);
  EXPECT_EQ(Shown(), "___7");
  roller->_isShowZero = true;
  roller->SetNumber(42, false);
  EXPECT_EQ(Shown(), "0042");
}

// The distance is 4,000,000,000, above the largest 32-bit int, 2,147,483,647. Wrapped to 32 bits
// it would become -294,967,296 and the roll would run downward, so the sign of the speed is
// checked first.
TEST_F(RollingNumberTest, FarApartValuesRollWithoutOverflow) {
  roller->Change(-2000000000, 2000000000);
  EXPECT_GT(roller->speed(), 0) << "rolls upward";
  Roll();
  EXPECT_EQ(roller->curNumber(), 2000000000);
  EXPECT_EQ(roller->number(), 2000000000);
  EXPECT_EQ(completed, 1);
}

// Gives the component four texts in _numbers but only two in _unactiveNumbers. The object stays
// inactive while the lists are filled, so the check made on activation sees them complete.
TEST_F(RollingNumberTest, ListsOfDifferentLengthsRollTheSharedPositions) {
  engine::SceneObject* o = ButtonExtensionBase::CreateUIObject("Uneven", &WindowRoot::Current()->sceneObject());
  o->SetActive(false);
  auto& uneven = o->AddComponent<JumpingNumberTextComponent>();
  for (int i = 0; i < 4; ++i) {
    engine::SceneObject* d = ButtonExtensionBase::CreateUIText("n" + std::to_string(i), "", o);
    uneven._numbers.emplace_back(d->GetComponent<engine::Text>());
  }
  for (int i = 0; i < 2; ++i) {
    engine::SceneObject* d = ButtonExtensionBase::CreateUIText("s" + std::to_string(i), "", o);
    uneven._unactiveNumbers.emplace_back(d->GetComponent<engine::Text>());
  }
  // Emptied just before activation, so the message found below can only come from that step.
  host().log().Clear();
  o->SetActive(true);
  EXPECT_TRUE(host().log().Contains("only 2 positions roll")) << host().log().Dump();
  // 1234 needs all four positions, so the two without a partner must receive their digits as well.
  uneven.Change(0, 1234);
  ASSERT_TRUE(host().RunUntil([&] { return !uneven.isJumping(); }, 10));
  std::string shown;
  // No placeholder is used here: a digit left empty would shorten the string and fail the
  // comparison.
  for (auto it = uneven._numbers.rbegin(); it != uneven._numbers.rend(); ++it) shown += (*it)->text();
  EXPECT_EQ(shown, "1234");
}

// Activates a component whose text lists were never filled. The log is cleared between adding and
// activating, which ties the message to the activation.
TEST_F(RollingNumberTest, MissingTextsAreReported) {
  engine::SceneObject* o = ButtonExtensionBase::CreateUIObject("Empty", &WindowRoot::Current()->sceneObject());
  o->SetActive(false);
  o->AddComponent<JumpingNumberTextComponent>();
  host().log().Clear();
  o->SetActive(true);
  EXPECT_TRUE(host().log().Contains("[JumpingNumberTextComponent] 还未设置Text组件!"));
}

// ---- load-more cell ----

using LoadMoreCellTest = UiFrameworkTest;

// Checks that the cell finds its four parts, then switches those parts by hand into the pull,
// loading and hidden looks and reads back what the scene shows.
TEST_F(LoadMoreCellTest, FindsItsPartsAndShowsItsLooks) {
  DragItem* made = WObject::Create<DragItem>(Test("UITestDragItem"), &WindowRoot::Current()->transform());
  ASSERT_NE(made, nullptr) << host().log().Dump();
  // Create on an object that already carries the component gives back that same component and does
  // not add a second one.
  DragItem* cell = WObject::Create<DragItem>(&made->sceneObject());
  ASSERT_EQ(cell, made);
  ASSERT_TRUE(cell->mRoot);
  ASSERT_TRUE(cell->mText);
  ASSERT_TRUE(cell->mArrow);
  ASSERT_TRUE(cell->mWaitingIcon);
  EXPECT_EQ(cell->mText->text(), "释放加载更多");
  EXPECT_FALSE(cell->IsStart()) << "the base initialisation does not run";

  const std::string root = "UIWindowRoot/UITestDragItem/root";
  // Sets the three switches, runs one frame and reports what is visible. The arrow and the waiting
  // icon lie under root, so they can be seen only while root is shown.
  auto look = [&](bool rootShown, bool arrow, bool waiting) {
    cell->mRoot->SetActive(rootShown);
    cell->mArrow->SetActive(arrow);
    cell->mWaitingIcon->SetActive(waiting);
    host().Step(1);
    return std::vector<bool>{host().IsShown(root), host().IsShown(root + "/arrow"), host().IsShown(root + "/waiticon")};
  };
  EXPECT_EQ(look(true, true, false), (std::vector<bool>{true, true, false})) << "pull";
  EXPECT_EQ(look(true, false, true), (std::vector<bool>{true, false, true})) << "loading";
  auto* rect = dynamic_cast<engine::RectTransform*>(&cell->transform());
  // Only the height drops to 0; the width is kept. The hidden look is thus checked on a cell that
  // takes up no height.
  rect->set_sizeDelta({rect->sizeDelta().x, 0});
  EXPECT_EQ(look(false, false, false), (std::vector<bool>{false, false, false})) << "hidden";
}

}  // namespace Client::test
