#include <stdexcept>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"

namespace engine::test {
namespace {

constexpr float kLengths[3] = {50, 80, 120};

class LoopListTest : public UiTest {
 protected:
  // A 400 x 400 view at the screen centre with three cell templates of the kLengths.
  void Build(ListItemArrangeType arrange, float pageLength = 0) {
    SceneObject& view = MakeRect("view", canvasObject_->transform(), {0, 0}, {400, 400});
    view.AddComponent<Image>();
    view.AddComponent<Mask>();
    scroll_ = &view.AddComponent<ScrollRect>();
    list_ = &view.AddComponent<LoopListView>();
    list_->set_ArrangeType(arrange);
    const bool vert = arrange == ListItemArrangeType::TopToBottom;
    scroll_->set_horizontal(!vert);
    scroll_->set_vertical(vert);
    SceneObject& content = SceneObject::Create("content", &view.transform());
    content_ = &content.AddComponent<RectTransform>();
    content_->SetAll({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    scroll_->set_content(content_);
    for (int t = 0; t < 3; ++t) {
      const float len = pageLength > 0 ? pageLength : kLengths[t];
      SceneObject& tmpl = SceneObject::Create("ItemBlueprint" + std::to_string(t), &content.transform());
      auto& rt = tmpl.AddComponent<RectTransform>();
      if (vert) rt.SetAll({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, len});
      else rt.SetAll({0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {len, 0});
      tmpl.AddComponent<Image>();
    }
    host_->Step(1);
  }

  void Init(int count) {
    list_->InitListView(count, [this](LoopListView& l, int i) -> LoopListViewItem* {
      ++requests_;
      if (i == throwAt_) throw std::runtime_error("broken row");
      if (i == nullAt_) return nullptr;
      LoopListViewItem* item = l.NewListViewItem("ItemBlueprint" + std::to_string(i % 3));
      item->sceneObject().set_name("cell" + std::to_string(i) + "v" + std::to_string(version_));
      if (!item->IsInitHandlerCalled()) {
        item->set_IsInitHandlerCalled(true);
        ++inits_;
      }
      return item;
    });
  }

  float Start(int index) const {  // exact start of a cell (all templates measured)
    float at = 0;
    for (int i = 0; i < index; ++i) at += kLengths[i % 3];
    return at;
  }
  float ScreenTop(const LoopListViewItem& item) const { return item.CachedRectTransform()->worldRect().yMax(); }
  // Cells overlapping the view.
  int Visible() const {
    const Rect v = scroll_->viewRect().worldRect();
    int n = 0;
    for (int i = 0; i < list_->ShownItemCount(); ++i)
      if (list_->GetShownItemByIndex(i)->CachedRectTransform()->worldRect().Overlaps(v)) ++n;
    return n;
  }
  int ActiveCells() const {
    int n = 0;
    for (auto& c : content_->sceneObject().children())
      if (c->activeSelf()) ++n;
    return n;
  }
  // Every shown cell in index order, each starting where the one before ends, named after its index.
  void ExpectConsistent() const {
    ASSERT_EQ(ActiveCells(), list_->ShownItemCount());
    EXPECT_LE(list_->ShownItemCount(), Visible() + 2);
    for (int i = 0; i < list_->ShownItemCount(); ++i) {
      LoopListViewItem* item = list_->GetShownItemByIndex(i);
      const int idx = item->ItemIndex();
      ASSERT_EQ(item->name(), "cell" + std::to_string(idx) + "v" + std::to_string(version_));
      ASSERT_EQ(item->ItemPrefabName(), "ItemBlueprint" + std::to_string(idx % 3));
      if (i == 0) continue;
      LoopListViewItem* prev = list_->GetShownItemByIndex(i - 1);
      ASSERT_EQ(prev->ItemIndex() + 1, idx);
      ASSERT_NEAR(prev->CachedRectTransform()->worldRect().yMin(), ScreenTop(*item), 0.01f);
    }
  }

  ScrollRect* scroll_ = nullptr;
  LoopListView* list_ = nullptr;
  RectTransform* content_ = nullptr;
  int requests_ = 0, inits_ = 0, version_ = 0, throwAt_ = -1, nullAt_ = -1;
};

TEST_F(LoopListTest, TenThousandCellsScrolledEndToEndByDragsStayFewAndInPlace) {
  Build(ListItemArrangeType::TopToBottom);
  Init(10000);
  ExpectConsistent();
  EXPECT_EQ(list_->GetShownItemByIndex(0)->ItemIndex(), 0);
  EXPECT_NEAR(ScreenTop(*list_->GetShownItemByIndex(0)), 575, 0.01f);  // at the view's top edge
  int frames = 0;
  const int hook = host_->engine().AddStageHook(Stage::Layout, [&] {
    ++frames;
    ExpectConsistent();
  });
  const float total = Start(10000);
  // Down to the end, then back up, each in one long drag of steps shorter than the view.
  host_->Drag(Screen({0, -150}), Screen({0, total}), 65);
  host_->Advance(1);
  EXPECT_EQ(list_->GetShownItemByIndex(list_->ShownItemCount() - 1)->ItemIndex(), 9999);
  // Every cell was seen: the content's extent is exact and the last cell ends at the view's bottom.
  EXPECT_NEAR(content_->rect().height, total, 0.5f);
  EXPECT_NEAR(list_->GetShownItemByIndex(list_->ShownItemCount() - 1)->CachedRectTransform()->worldRect().yMin(), 175,
              0.5f);
  host_->Drag(Screen({0, 150}), Screen({0, -total}), 65);
  host_->Advance(1);
  EXPECT_EQ(list_->GetShownItemByIndex(0)->ItemIndex(), 0);
  EXPECT_NEAR(ScreenTop(*list_->GetShownItemByIndex(0)), 575, 0.5f);
  host_->engine().RemoveStageHook(hook);
  EXPECT_GT(frames, 5000);
  // The set-up ran once per made cell; later requests reused cells.
  EXPECT_LE(inits_, 16);
  EXPECT_GT(requests_, 1000);
}

TEST_F(LoopListTest, ItemCountChangesKeepOrResetThePlace) {
  Build(ListItemArrangeType::TopToBottom);
  Init(100);
  list_->MovePanelToItemIndex(40, 0);
  EXPECT_EQ(list_->GetShownItemByIndex(1)->ItemIndex(), 40);
  EXPECT_NEAR(ScreenTop(*list_->GetShownItemByIndex(1)), 575, 0.01f);
  // Larger, keeping the place.
  list_->SetListItemCount(200, false);
  EXPECT_EQ(list_->GetShownItemByIndex(1)->ItemIndex(), 40);
  ExpectConsistent();
  // Smaller than the place: pulled back so the last cell ends at the view's bottom.
  list_->SetListItemCount(20, false);
  ExpectConsistent();
  LoopListViewItem* last = list_->GetShownItemByIndex(list_->ShownItemCount() - 1);
  EXPECT_EQ(last->ItemIndex(), 19);
  EXPECT_NEAR(last->CachedRectTransform()->worldRect().yMin(), 175, 0.5f);
  // Reset.
  list_->SetListItemCount(50, true);
  EXPECT_EQ(list_->GetShownItemByIndex(0)->ItemIndex(), 0);
  EXPECT_NEAR(ScreenTop(*list_->GetShownItemByIndex(0)), 575, 0.01f);
  // None.
  list_->SetListItemCount(0, true);
  EXPECT_EQ(list_->ShownItemCount(), 0);
  EXPECT_EQ(ActiveCells(), 0);
  host_->Drag(Screen({0, -100}), Screen({0, 100}), 0.2);
  EXPECT_EQ(list_->ShownItemCount(), 0);
  list_->SetListItemCount(3, true);
  EXPECT_EQ(list_->ShownItemCount(), 3);
  ExpectConsistent();
}

TEST_F(LoopListTest, MoveToAnIndexPutsItAtTheStartAndClampsPastTheEnds) {
  Build(ListItemArrangeType::TopToBottom);
  Init(1000);
  struct Case {
    int index;
    float offset;
    int expectAtTop;  // the cell at the view's top edge (offset included)
    bool logged;
  };
  const Case cases[] = {{0, 0, 0, false}, {500, 0, 500, false}, {500, 30, 500, false}, {-3, 0, 0, true}};
  for (const Case& c : cases) {
    host_->log().Clear();
    list_->MovePanelToItemIndex(c.index, c.offset);
    ExpectConsistent();
    LoopListViewItem* item = list_->GetShownItemByItemIndex(c.expectAtTop);
    ASSERT_NE(item, nullptr) << c.index;
    EXPECT_NEAR(ScreenTop(*item), 575 - c.offset, 0.01f) << c.index;
    EXPECT_EQ(host_->log().Contains(LogType::Warning, "outside the 1000 items"), c.logged) << c.index;
    host_->Step(2);
    EXPECT_NEAR(ScreenTop(*list_->GetShownItemByItemIndex(c.expectAtTop)), 575 - c.offset, 0.01f) << c.index;
  }
  // The last cell and past the end: the list ends at the view's bottom.
  for (int index : {999, 5000}) {
    host_->log().Clear();
    list_->MovePanelToItemIndex(index, 0);
    host_->Step(2);
    ExpectConsistent();
    LoopListViewItem* last = list_->GetShownItemByIndex(list_->ShownItemCount() - 1);
    EXPECT_EQ(last->ItemIndex(), 999);
    EXPECT_NEAR(last->CachedRectTransform()->worldRect().yMin(), 175, 0.5f);
    EXPECT_EQ(host_->log().Contains(LogType::Warning, "outside the 1000 items"), index == 5000);
  }
}

TEST_F(LoopListTest, CellsMeasuredAboveTheViewDoNotMoveWhatIsInSight) {
  Build(ListItemArrangeType::TopToBottom);
  scroll_->set_inertia(false);
  Init(1000);
  list_->MovePanelToItemIndex(500, 0);
  const int hook = host_->engine().AddStageHook(Stage::Layout, [&] { ExpectConsistent(); });
  // Pull the list down by 300 px: the cells before 500 come into sight with lengths other than counted.
  host_->Drag(Screen({0, 100}), Screen({0, -200}), 1.0);
  host_->engine().RemoveStageHook(hook);
  ASSERT_NE(list_->GetShownItemByItemIndex(500), nullptr);
  // The drag takes over on the second of 45 moves, past the threshold; from there the cell follows the finger.
  EXPECT_NEAR(ScreenTop(*list_->GetShownItemByItemIndex(500)), 575 - (300 - 2 * 300.0f / 45), 0.05f);
}

TEST_F(LoopListTest, RefreshAsksTheProviderAgainForShownCells) {
  Build(ListItemArrangeType::TopToBottom);
  Init(30);
  version_ = 1;
  list_->RefreshAllShownItem();
  ExpectConsistent();
  EXPECT_EQ(list_->GetShownItemByIndex(0)->name(), "cell0v1");
  version_ = 2;
  list_->RefreshItemByItemIndex(1);
  EXPECT_EQ(list_->GetShownItemByItemIndex(1)->name(), "cell1v2");
  EXPECT_EQ(list_->GetShownItemByItemIndex(0)->name(), "cell0v1");
}

TEST_F(LoopListTest, ACellThatChangedItsSizeIsLaidOutAtOnce) {
  Build(ListItemArrangeType::TopToBottom);
  Init(30);
  EXPECT_FLOAT_EQ(list_->ViewPortHeight(), 400);
  LoopListViewItem* second = list_->GetShownItemByItemIndex(1);
  ASSERT_NE(second, nullptr);
  // Its lower-left corner, measured from the view's bottom edge: 50 + 80 below the top.
  const float bottom = -scroll_->viewRect().rect().yMin();
  EXPECT_NEAR(list_->GetItemCornerPosInViewPort(*second, ItemCornerEnum::LeftBottom).y + bottom, 400 - 130, 0.01f);
  const float before = content_->rect().height;
  second->CachedRectTransform()->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 200);
  list_->OnItemSizeChanged(1);
  ExpectConsistent();
  EXPECT_NEAR(list_->GetItemCornerPosInViewPort(*second, ItemCornerEnum::LeftBottom).y + bottom, 400 - 250, 0.01f);
  EXPECT_NEAR(content_->rect().height, before + 120, 0.01f);
  list_->OnItemSizeChanged(29);  // not shown: nothing
  ExpectConsistent();
}

TEST_F(LoopListTest, AFailingProviderLeavesItsCellEmptyAndTheListGoesOn) {
  Build(ListItemArrangeType::TopToBottom);
  throwAt_ = 2;
  nullAt_ = 4;
  Init(100);
  EXPECT_TRUE(host_->log().Contains(LogType::Error, "failed for index 2: broken row"));
  EXPECT_TRUE(host_->log().Contains(LogType::Warning, "gave no cell for index 4"));
  EXPECT_EQ(list_->GetShownItemByItemIndex(2), nullptr);
  EXPECT_EQ(list_->GetShownItemByItemIndex(4), nullptr);
  ASSERT_NE(list_->GetShownItemByItemIndex(3), nullptr);
  // The empty slots keep their length; no cell leaks from the failed calls; no retry every frame.
  EXPECT_NEAR(ScreenTop(*list_->GetShownItemByItemIndex(3)), 575 - 50 - 80 - 50, 0.01f);
  const int before = requests_;
  host_->Step(5);
  EXPECT_EQ(requests_, before);
  host_->Drag(Screen({0, -150}), Screen({0, 150}), 0.3);
  host_->Advance(1);
  EXPECT_GT(list_->GetShownItemByIndex(0)->ItemIndex(), 4);
  int active = 0;
  for (auto& c : content_->sceneObject().children()) active += c->activeSelf();
  EXPECT_EQ(active, list_->ShownItemCount());
}

TEST_F(LoopListTest, TheHostTapsACellHalfHiddenByTheListsMask) {
  Build(ListItemArrangeType::TopToBottom);
  for (auto& c : content_->sceneObject().children()) c->AddComponent<Button>();
  int clicked = -1;
  list_->InitListView(100, [&](LoopListView& l, int i) {
    LoopListViewItem* item = l.NewListViewItem("ItemBlueprint0");
    item->sceneObject().set_name("cell" + std::to_string(i));
    Button* b = item->GetComponent<Button>();
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener([&clicked, i] { clicked = i; });
    return item;
  });
  // Cell 3 starts 35 px above the view's top: its centre is hidden, its lower 15 px show.
  list_->MovePanelToItemIndex(3, -35);
  host_->Step(1);
  const Vec2 p = host_->ScreenPointOf("Canvas/view/content/cell3");
  EXPECT_GT(p.y, 560);
  EXPECT_LT(p.y, 575);
  EXPECT_TRUE(host_->Tap("Canvas/view/content/cell3"));
  EXPECT_EQ(clicked, 3);
  EXPECT_TRUE(host_->Tap("Canvas/view/content/cell5"));
  EXPECT_EQ(clicked, 5);
}

class PageListTest : public LoopListTest {
 protected:
  void SetUp() override {
    LoopListTest::SetUp();
    Build(ListItemArrangeType::LeftToRight, 400);
    list_->set_ItemSnapEnable(true);
    list_->mOnBeginDragAction = [this] { ++begins_; };
    list_->mOnEndDragAction = [this] { ++ends_; };
    list_->mOnSnapTargetChanged = [this](LoopListView&, LoopListViewItem* item) {
      ++targets_;
      lastTarget_ = item ? item->ItemIndex() : -1;
    };
    list_->mOnSnapItemFinished = [this](LoopListView&, LoopListViewItem*) { ++finished_; };
    Init(5);
    list_->MovePanelToItemIndex(1, 0);
    // At rest the list snaps to the nearest page at once.
    EXPECT_EQ(list_->CurSnapTargetItemIndex(), 1);
    targets_ = finished_ = 0;
  }
  float PageX(int index) const { return list_->GetShownItemByItemIndex(index)->CachedRectTransform()->worldRect().x; }
  int begins_ = 0, ends_ = 0, targets_ = 0, finished_ = 0, lastTarget_ = -1;
};

TEST_F(PageListTest, ASlowDragSnapsBackAndAFastOneSnapsOnward) {
  EXPECT_EQ(list_->CurSnapNearItemIndex(), 1);
  // Slow: 150 px over a second, less than half a page.
  host_->Drag(Screen({100, 0}), Screen({-50, 0}), 1.0);
  host_->Advance(3);
  EXPECT_EQ(begins_, 1);
  EXPECT_EQ(ends_, 1);
  EXPECT_EQ(targets_, 1);
  EXPECT_EQ(finished_, 1);
  EXPECT_EQ(lastTarget_, 1);
  EXPECT_NEAR(PageX(1), 467, 0.2f);
  // Fast: the same distance in a tenth of a second carries on past the middle.
  host_->Drag(Screen({100, 0}), Screen({-50, 0}), 0.1);
  host_->Advance(3);
  EXPECT_EQ(begins_, 2);
  EXPECT_EQ(ends_, 2);
  EXPECT_EQ(targets_, 2);
  EXPECT_EQ(finished_, 2);
  EXPECT_EQ(lastTarget_, 2);
  EXPECT_EQ(list_->CurSnapNearItemIndex(), 2);
  EXPECT_NEAR(PageX(2), 467, 0.2f);
}

TEST_F(PageListTest, AnExplicitTargetGlidesThereAndReportsTheCornerInTheView) {
  list_->SetSnapTargetItemIndex(3);
  EXPECT_EQ(targets_, 1);
  EXPECT_EQ(lastTarget_, -1);  // the page was not in sight when it became the target
  host_->Advance(3);
  EXPECT_EQ(list_->CurSnapTargetItemIndex(), 3);
  EXPECT_EQ(finished_, 1);
  const Vec3 corner = list_->GetItemCornerPosInViewPort(*list_->GetShownItemByItemIndex(3), ItemCornerEnum::LeftTop);
  EXPECT_NEAR(corner.x, -200, 0.2f);  // the view's left edge (pivot at its centre)
  EXPECT_NEAR(corner.y, 200, 0.2f);
  EXPECT_NEAR(list_->GetShownItemByItemIndex(3)->DistanceWithViewPortSnapCenter(), 0, 0.2f);
  EXPECT_NEAR(list_->GetShownItemByItemIndex(4)->DistanceWithViewPortSnapCenter(), 400, 0.2f);
}

}  // namespace
}  // namespace engine::test
