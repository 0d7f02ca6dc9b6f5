/*
 * Builds small rect trees under the fixture's canvas, runs a layout pass and compares the
 * resulting child rectangles and reported group sizes with values worked out by hand. The pass is
 * either a frame stepped through the host or an immediate rebuild of the group's own rect, and a
 * test must run one before it reads positions. Expected rectangles are in the parent's local
 * space, whose origin is the parent's centre here, with y growing upward, so rows stacked from the
 * top have falling y values.
 */
#include "UiFixture.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine::test {
namespace {

// A child's rectangle in its parent's local space.
Rect InParent(SceneObject& o) {
  // The cast is unchecked, so the object must already carry a RectTransform.
  auto& rt = static_cast<RectTransform&>(o.transform());
  const Rect r = rt.rect();
  // rect() is relative to the pivot and localPosition() places that pivot in the parent, so their
  // sum is the lower-left corner. A 100 x 100 child centred at (7, 7) gives -50 + 7 = -43 on both
  // axes. Scale and rotation are not taken into account.
  return {rt.localPosition().x + r.x, rt.localPosition().y + r.y, r.width, r.height};
}

// A layout element whose interfaces come before its behaviour base, so that
// they do not share the component's address.
class TallRow : public ILayoutIgnorer, public ILayoutElement, public SceneBehaviour {
 public:
  float preferredHeight() const override { return height; }
  bool ignoreLayout() const override { return ignored; }
  float height = 0;
  bool ignored = false;
};

// y is the bottom edge, not the top. The checks are non-fatal, so one wrong rectangle reports all
// its differing sides at once, labelled by what.
void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
  EXPECT_NEAR(got.width, want.width, 0.01f) << what;
  EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

TEST_F(UiTest, VerticalGroupWithPaddingSpacingAndIgnoredChild) {
  SceneObject& list = MakeRect("list", canvasObject_->transform(), {0, 0}, {300, 500});
  auto& group = list.AddComponent<VerticalLayoutGroup>();
  // The order is left, right, top, bottom: the width left for children is 300 - 10 - 20 = 270.
  group.set_padding({10, 20, 30, 40});
  group.set_spacing(5);
  // The padded height is 430 and the two rows with their gap need 125. With expansion off, the
  // other 305 stay empty below c instead of stretching the rows.
  group.set_childForceExpandHeight(false);
  SceneObject& a = MakeRect("a", list.transform(), {0, 0}, {10, 10});
  a.AddComponent<LayoutElement>().set_preferredHeight(50);
  SceneObject& ignored = MakeRect("ignored", list.transform(), {7, 7}, {100, 100});
  ignored.AddComponent<LayoutElement>().set_ignoreLayout(true);
  SceneObject& c = MakeRect("c", list.transform(), {0, 0}, {10, 10});
  c.AddComponent<LayoutElement>().set_preferredHeight(70);
  host_->Step(1);
  // The list spans x -150..150, y -250..250; content starts 10 from the left and 30 from the top.
  ExpectRect(InParent(a), {-140, 170, 270, 50}, "a");
  // a ends at 170, the spacing of 5 puts the top of c at 165, and its height of 70 brings the
  // bottom to 95.
  ExpectRect(InParent(c), {-140, 95, 270, 70}, "c");
  ExpectRect(InParent(ignored), {-43, -43, 100, 100}, "ignored child keeps its rect");
  // One gap, not two: the ignored child adds neither its height nor a spacing.
  EXPECT_FLOAT_EQ(group.preferredHeight(), 30 + 50 + 5 + 70 + 40);

  // Switching a child off re-lays the others at the next frame.
  a.SetActive(false);
  host_->Step(1);
  ExpectRect(InParent(c), {-140, 150, 270, 70}, "c moves up");
}

TEST_F(UiTest, HorizontalGroupGivesTheSpaceLeftToFlexibleChildren) {
  SceneObject& row = MakeRect("row", canvasObject_->transform(), {0, 0}, {500, 100});
  auto& group = row.AddComponent<HorizontalLayoutGroup>();
  group.set_childControlWidth(true);
  group.set_childForceExpandWidth(false);
  group.set_spacing(10);
  std::vector<SceneObject*> cells;
  for (int i = 0; i < 3; ++i) {
    cells.push_back(&MakeRect("cell" + std::to_string(i), row.transform(), {}, {10, 10}));
    auto& e = cells.back()->AddComponent<LayoutElement>();
    e.set_minWidth(40);
    e.set_preferredWidth(100);
    // Preferred widths and gaps take 3 * 100 + 2 * 10 = 320 of 500. The middle cell is the only
    // flexible one, so it gets the whole remaining 180 and becomes 280 wide.
    if (i == 1) e.set_flexibleWidth(1);
  }
  LayoutRebuilder::ForceRebuildLayoutImmediate(static_cast<RectTransform&>(row.transform()));
  EXPECT_FLOAT_EQ(InParent(*cells[0]).x, -250);
  EXPECT_FLOAT_EQ(InParent(*cells[0]).width, 100);
  EXPECT_FLOAT_EQ(InParent(*cells[1]).width, 500 - 2 * 100 - 2 * 10);
  EXPECT_FLOAT_EQ(InParent(*cells[2]).x, 150);
  EXPECT_FLOAT_EQ(group.minWidth(), 3 * 40 + 2 * 10);

  // Narrower than the preferred sizes: every child shrinks between its minimum and preferred width.
  static_cast<RectTransform&>(row.transform()).set_sizeDelta({230, 100});
  LayoutRebuilder::ForceRebuildLayoutImmediate(static_cast<RectTransform&>(row.transform()));
  // 230 lies halfway between the minimum total of 140 and the preferred total of 320, so each cell
  // gets 40 + 0.5 * 60 = 70.
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(InParent(*cells[i]).width, 70) << i;
}

TEST_F(UiTest, GridWithFixedColumnCount) {
  SceneObject& grid = MakeRect("grid", canvasObject_->transform(), {0, 0}, {400, 300});
  auto& g = grid.AddComponent<GridLayoutGroup>();
  g.set_padding({5, 0, 5, 0});
  g.set_cellSize({100, 50});
  g.set_spacing({10, 5});
  g.set_constraint(GridLayoutGroup::Constraint::FixedColumnCount);
  g.set_constraintCount(3);
  std::vector<SceneObject*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(&MakeRect("cell" + std::to_string(i), grid.transform(), {}, {1, 1}));
  LayoutRebuilder::ForceRebuildLayoutImmediate(static_cast<RectTransform&>(grid.transform()));
  for (int i = 0; i < 5; ++i) {
    // Cells fill row by row, with a pitch of cell size plus spacing: 110 across and 55 down. Cell
    // 4 is in column 1 of row 1, so its left is -85, its top 90 and its bottom 40.
    const float left = -200 + 5 + (i % 3) * 110.0f;
    const float top = 150 - 5 - (i / 3) * 55.0f;
    ExpectRect(InParent(*cells[i]), {left, top - 50, 100, 50}, "cell " + std::to_string(i));
  }
  // Each of the 3 columns counts a full pitch, then the spacing after the last one is taken off,
  // giving 325. The height does the same for the 2 rows that 5 cells need, giving 110.
  EXPECT_FLOAT_EQ(g.preferredWidth(), 5 + 3 * 110 - 10);
  EXPECT_FLOAT_EQ(g.minHeight(), 5 + 2 * 55 - 5);
}

TEST_F(UiTest, ContentSizeFitterFollowsPreferredSize) {
  SceneObject& list = MakeRect("list", canvasObject_->transform(), {0, 0}, {200, 10});
  auto& group = list.AddComponent<VerticalLayoutGroup>();
  group.set_spacing(4);
  // The list starts only 10 high, so reaching 68 shows that the fitter resized it from the group's
  // preferred height.
  list.AddComponent<ContentSizeFitter>().set_verticalFit(ContentSizeFitter::FitMode::PreferredSize);
  for (int i = 0; i < 3; ++i)
    MakeRect("row" + std::to_string(i), list.transform(), {}, {10, 10}).AddComponent<LayoutElement>().set_preferredHeight(20);
  host_->Step(1);
  EXPECT_FLOAT_EQ(static_cast<RectTransform&>(list.transform()).size().y, 3 * 20 + 2 * 4);
}

// A mark remembers its chain up to the root until the next pass; a chain that
// changes in between (its outer group switched off, or a new parent) must still
// get the inner group, now a root of its own, laid out.
TEST_F(UiTest, InnerGroupIsLaidOutWhenItsChainChangesBetweenMarks) {
  SceneObject& outer = MakeRect("outer", canvasObject_->transform(), {0, 0}, {200, 400});
  auto& outerGroup = outer.AddComponent<VerticalLayoutGroup>();
  SceneObject& inner = MakeRect("inner", outer.transform(), {0, 0}, {200, 10});
  inner.AddComponent<VerticalLayoutGroup>();
  inner.AddComponent<ContentSizeFitter>().set_verticalFit(ContentSizeFitter::FitMode::PreferredSize);
  auto& rowA = MakeRect("a", inner.transform(), {}, {10, 10}).AddComponent<LayoutElement>();
  auto& rowB = MakeRect("b", inner.transform(), {}, {10, 10}).AddComponent<LayoutElement>();
  rowA.set_preferredHeight(20);
  rowB.set_preferredHeight(20);
  host_->Step(1);
  auto& innerRect = static_cast<RectTransform&>(inner.transform());
  ASSERT_FLOAT_EQ(innerRect.size().y, 40);

  rowA.set_preferredHeight(30);  // marks a, inner and outer
  outerGroup.set_enabled(false);
  // This second mark is made after the chain has changed. Both rows change so that a lost edit
  // shows in the sum: 50 without this one, 45 without the first, 55 with both.
  rowB.set_preferredHeight(25);
  host_->Step(1);
  EXPECT_FLOAT_EQ(innerRect.size().y, 55) << "outer group switched off";

  outerGroup.set_enabled(true);
  // Runs a pass with the outer group back on, so that the next mark starts a new chain through it
  // rather than adding to the earlier case.
  host_->Step(1);
  rowA.set_preferredHeight(10);  // marks a, inner and outer again
  inner.transform().SetParent(&canvasObject_->transform(), false);
  rowB.set_preferredHeight(15);
  host_->Step(1);
  EXPECT_FLOAT_EQ(innerRect.size().y, 25) << "inner moved out of the outer group";
}

// The row type puts its interfaces ahead of SceneBehaviour, so a group that treated the
// component's address as the interface's address would read the wrong subobject.
TEST_F(UiTest, AGroupReadsEachElementOfATypeWhateverItsBaseOrder) {
  SceneObject& list = MakeRect("list", canvasObject_->transform(), {0, 0}, {300, 500});
  auto& group = list.AddComponent<VerticalLayoutGroup>();
  group.set_childForceExpandHeight(false);
  const struct {
    float height;
    bool ignored;
  } rows[] = {{40, false}, {1000, true}, {60, false}};
  std::vector<SceneObject*> made;
  for (const auto& row : rows) {
    SceneObject& o = MakeRect("row", list.transform(), {0, 0}, {10, 10});
    auto& tall = o.AddComponent<TallRow>();
    // These are plain fields whose assignment marks nothing for layout, so they are filled in
    // before the frame that places the rows.
    tall.height = row.height;
    tall.ignored = row.ignored;
    made.push_back(&o);
  }
  host_->Step(1);
  ExpectRect(InParent(*made[0]), {-150, 210, 300, 40}, "first");
  // The first row ends at 250 - 40 = 210, and the third takes 60 below that, down to 150. The
  // ignored row's 1000 leaves no trace.
  ExpectRect(InParent(*made[2]), {-150, 150, 300, 60}, "third, under the first: the second is left out");
  // Put away, a row no longer counts.
  made[0]->SetActive(false);
  host_->Step(1);
  ExpectRect(InParent(*made[2]), {-150, 190, 300, 60}, "third, at the top");
}

}  // namespace
}  // namespace engine::test
