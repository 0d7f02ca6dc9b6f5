/*
 * Checks a scrolling grid that places each cell under the shortest column and reuses its items.
 * Build makes a 600 x 400 scroll view with an item template and cells of pseudo-random heights,
 * Expected works out the placement from those heights without asking the grid, and ExpectInPlace
 * compares the shown cells with it. The item callback and Expected both read heights_, so the
 * heights have to change before the grid is told of a new count. The last test follows one changed
 * height through four cells.
 */
#include <random>

#include "UiFixture.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/StaggeredGridView.h"

namespace engine::test {
namespace {

class GridTest : public UiTest, public ::testing::WithParamInterface<int> {
 protected:
  // Appends to heights_, so a second call in one test needs a clear first. An itemWidth of 0 lets
  // the columns share the content's width.
  void Build(int columns, int count, float itemWidth = 0) {
    SceneObject& view = MakeRect("view", canvasObject_->transform(), {0, 0}, {600, 400});
    view.AddComponent<Image>();
    scroll_ = &view.AddComponent<ScrollRect>();
    scroll_->set_horizontal(false);
    grid_ = &view.AddComponent<StaggeredGridView>();
    SceneObject& content = SceneObject::Create("content", &view.transform());
    content_ = &content.AddComponent<RectTransform>();
    content_->SetAll({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    scroll_->set_content(content_);
    SceneObject& tmpl = SceneObject::Create("ItemBlueprint0", &content.transform());
    tmpl.AddComponent<RectTransform>().SetAll({0, 1}, {0, 1}, {0, 1}, {0, 0}, {100, 100});
    tmpl.AddComponent<Image>();
    // Seeded by the column count, so a failing run can be repeated with the same heights.
    std::mt19937 rng(7 + columns);
    std::uniform_int_distribution<int> h(40, 220);
    for (int i = 0; i < count; ++i) heights_.push_back(static_cast<float>(h(rng)));
    host_->Step(1);
    layout_.mColumnCount = columns;
    layout_.mColumnSpacing = 10;
    layout_.mRowSpacing = 6;
    layout_.mPaddingLeft = layout_.mPaddingRight = 20;
    layout_.mPaddingTop = 8;
    layout_.mItemWidth = itemWidth;
    grid_->InitListView(count, layout_, [this](StaggeredGridView& g, int i) {
      StaggeredGridViewItem* item = g.NewListViewItem("ItemBlueprint0");
      item->CachedRectTransform()->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, heights_[i]);
      // Named on every callback, so a reused item still set up for another cell fails the name
      // check in ExpectInPlace.
      item->sceneObject().set_name("cell" + std::to_string(i));
      return item;
    });
  }
  // The places of the rule (each cell under the shortest column, the leftmost of equals), worked out here.
  void Expected(std::vector<int>& column, std::vector<float>& top) const {
    // The row spacing is added after each cell and the top padding is left out. Heights 100, 50,
    // 50 in two columns give tops 0, 0, 56 and feet 106 and 112, so the next cell goes left.
    std::vector<float> foot(static_cast<size_t>(layout_.mColumnCount), 0);
    for (float h : heights_) {
      const int c = static_cast<int>(std::min_element(foot.begin(), foot.end()) - foot.begin());
      column.push_back(c);
      top.push_back(foot[c]);
      foot[c] += h + layout_.mRowSpacing;
    }
  }
  void ExpectInPlace() const {
    std::vector<int> column;
    std::vector<float> top;
    Expected(column, top);
    // Shared, the width is what padding and gaps leave of 600: 275 for two columns, 180 for three.
    const float width = layout_.mItemWidth > 0
                            ? layout_.mItemWidth
                            : (600 - 40 - 10 * (layout_.mColumnCount - 1)) / static_cast<float>(layout_.mColumnCount);
    const Rect contentRect = content_->worldRect();
    const Rect view = scroll_->viewRect().worldRect();
    int active = 0;
    // Counts every active child of the content, so the template and items waiting for reuse must
    // be inactive for the numbers to agree.
    for (auto& c : content_->sceneObject().children()) active += c->activeSelf();
    ASSERT_EQ(active, grid_->ShownItemCount());
    for (int k = 0; k < grid_->ShownItemCount(); ++k) {
      StaggeredGridViewItem* item = grid_->GetShownItemByIndex(k);
      const int i = item->ItemIndex();
      ASSERT_EQ(item->name(), "cell" + std::to_string(i));
      ASSERT_EQ(item->Column(), column[i]) << i;
      const Rect r = item->CachedRectTransform()->worldRect();
      ASSERT_TRUE(r.Overlaps(view)) << i;  // only cells in sight exist
      ASSERT_NEAR(r.x - contentRect.x, 20 + column[i] * (width + 10), 0.01f) << i;
      ASSERT_NEAR(contentRect.yMax() - r.yMax(), 8 + top[i], 0.01f) << i;
      ASSERT_NEAR(r.width, width, 0.01f);
      ASSERT_NEAR(r.height, heights_[i], 0.01f);
    }
  }

  ScrollRect* scroll_ = nullptr;
  StaggeredGridView* grid_ = nullptr;
  RectTransform* content_ = nullptr;
  GridViewLayoutParam layout_;
  std::vector<float> heights_;
};

TEST_P(GridTest, CellsGoUnderTheShortestColumnAndKeepTheirPlacesWhileScrolledAndRecycled) {
  Build(GetParam(), 300);
  ExpectInPlace();
  EXPECT_GT(grid_->ShownItemCount(), GetParam());
  int frames = 0;
  // Checks the places in the middle of the drags too, not just at rest. The hook holds a reference
  // to the local frames, so it is removed before the test ends.
  const int hook = host_->engine().AddStageHook(Stage::Layout, [&] {
    ++frames;
    ExpectInPlace();
  });
  host_->Drag(Screen({0, -150}), Screen({0, 20000}), 8);
  host_->Advance(1);
  EXPECT_EQ(grid_->LaidOutCount(), 300);
  EXPECT_NE(grid_->GetShownItemByItemIndex(299), nullptr);
  host_->Drag(Screen({0, 150}), Screen({0, -20000}), 8);
  host_->Advance(1);
  host_->engine().RemoveStageHook(hook);
  EXPECT_NE(grid_->GetShownItemByItemIndex(0), nullptr);
  // Without this, a hook that hardly ran would let the drags pass unchecked.
  EXPECT_GT(frames, 500);
  // A jump far down and a smaller count keep the rule.
  grid_->MovePanelToItemIndex(150, 0);
  host_->Step(1);
  ExpectInPlace();
  // The first 120 heights stay as they were, so the remaining cells keep their places, while cell
  // 150, just jumped to, no longer exists.
  heights_.resize(120);
  grid_->SetListItemCount(120, false);
  host_->Step(1);
  ExpectInPlace();
}

TEST_P(GridTest, AFixedItemWidthSetsTheColumnsApartByItAndTheSpacing) {
  // Two widths below the content's share of a column: the cells keep the fixed one.
  for (float width : {120.0f, 170.0f}) {
    heights_.clear();
    Build(GetParam(), 40, width);
    ExpectInPlace();
    grid_->MovePanelToItemIndex(30, 0);
    host_->Step(1);
    ExpectInPlace();
    // Takes the content and its cells along, so the next width starts with a single view.
    DestroyImmediate(grid_->sceneObject());
    host_->Step(1);
  }
}

INSTANTIATE_TEST_SUITE_P(Columns, GridTest, ::testing::Values(2, 3));

TEST_F(UiTest, AGridCellWhoseHeightChangesMovesTheCellsAfterIt) {
  SceneObject& view = MakeRect("view", canvasObject_->transform(), {0, 0}, {400, 400});
  auto& scroll = view.AddComponent<ScrollRect>();
  auto& grid = view.AddComponent<StaggeredGridView>();
  SceneObject& content = SceneObject::Create("content", &view.transform());
  auto& crt = content.AddComponent<RectTransform>();
  crt.SetAll({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  scroll.set_content(&crt);
  SceneObject::Create("ItemBlueprint0", &content.transform()).AddComponent<RectTransform>().set_sizeDelta({50, 50});
  std::vector<float> h = {100, 50, 50, 50};
  grid.InitListView(4, GridViewLayoutParam{}, [&](StaggeredGridView& g, int i) {
    auto* item = g.NewListViewItem("ItemBlueprint0");
    item->CachedRectTransform()->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, h[i]);
    return item;
  });
  // 0 left (100), 1 right, 2 right (under 1), 3 left or right: both feet at 100 -> left.
  EXPECT_EQ(grid.GetShownItemByItemIndex(3)->Column(), 0);
  // The callback holds h by reference, so the refresh reads the new height.
  h[0] = 20;
  grid.RefreshAllShownItem();
  // Now the left foot is at 20: 2 goes left, 3 right.
  EXPECT_EQ(grid.GetShownItemByItemIndex(2)->Column(), 0);
  // Cell 2 brought the left foot to 70, and the right one is still at 50.
  EXPECT_EQ(grid.GetShownItemByItemIndex(3)->Column(), 1);
}

}  // namespace
}  // namespace engine::test
