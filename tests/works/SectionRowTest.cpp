// The section row: one section's works in a grid of its own, and the row
// given another section (as a recycled row is).

#include <gtest/gtest.h>

#include "WorksFixture.h"

#include "works/DIYClassinItem.h"
#include "works/DIYClassinSectionItem.h"

namespace Client::test {
namespace {

using namespace Works;

class SectionRowTest : public WorksFixture {
 protected:
  static std::shared_ptr<SectionListListData> Section(int id, std::optional<int> works) {
    auto s = std::make_shared<SectionListListData>();
    s->sectionId = id;
    s->sectionName = "小节" + std::to_string(id);
    if (!works) return s;
    s->workList = std::make_shared<RecordList<WorkListData>>();
    for (int i = 0; i < *works; ++i) {
      auto w = std::make_shared<WorkListData>();
      w->workId = id * 10 + i;
      w->workStatus = i % 2;
      w->sectionName = s->sectionName;
      s->workList->push_back(w);
    }
    return s;
  }
  // The shown cells' work ids by cell index.
  static std::vector<int> CellWorks(DIYClassinSectionItem* row) {
    std::vector<int> ids(static_cast<size_t>(row->grid()->ItemTotalCount()), -99);
    for (int k = 0; k < row->grid()->ShownItemCount(); ++k) {
      engine::StaggeredGridViewItem* item = row->grid()->GetShownItemByIndex(k);
      auto* cell = item->sceneObject().GetComponent<DIYClassinItem>();
      if (cell && cell->data() && item->ItemIndex() < static_cast<int>(ids.size()))
        ids[static_cast<size_t>(item->ItemIndex())] = cell->data()->workId;
    }
    return ids;
  }
};

TEST_F(SectionRowTest, TheRowLaysItsSectionsWorksOutAndForgetsThemForTheNextSection) {
  auto* row = WObject::Create<DIYClassinSectionItem>(DIYClassinSectionItem::kPath, UIManager::Singleton().rootTransform());
  ASSERT_NE(row, nullptr);
  row->Init();
  ASSERT_NE(row->grid(), nullptr);

  row->SetItemData(Section(1, std::nullopt));
  host().Step(2);
  EXPECT_FALSE(row->grid()->ListViewInited()) << "a section without works lays nothing out";

  // Four works: rows of three cells 276 wide, 10 apart both ways; each cell has its work.
  auto four = Section(2, 4);
  row->SetItemData(four);
  host().Step(2);
  EXPECT_EQ(row->data(), four);
  ASSERT_EQ(row->grid()->ItemTotalCount(), 4);
  EXPECT_EQ(CellWorks(row), (std::vector<int>{20, 21, 22, 23}));
  auto rect = [row](int i) { return row->grid()->GetShownItemByItemIndex(i)->CachedRectTransform()->worldRect(); };
  EXPECT_NEAR(rect(0).width, 276, 0.01f);
  EXPECT_NEAR(rect(1).x - rect(0).x, 286, 0.01f);
  EXPECT_NEAR(rect(0).yMax() - rect(3).yMax(), rect(0).height + 10, 0.01f);
  auto* draft = row->grid()->GetShownItemByItemIndex(0)->transform().Find("draft");
  ASSERT_NE(draft, nullptr);
  EXPECT_TRUE(draft->sceneObject().activeSelf()) << "work 20 is unfinished";

  // The row given other sections, as a recycled row is: their works only.
  row->SetItemData(Section(3, 2));
  host().Step(2);
  EXPECT_EQ(CellWorks(row), (std::vector<int>{30, 31}));
  for (std::optional<int> none : {std::optional<int>(0), std::optional<int>()}) {
    row->SetItemData(Section(4, none));
    host().Step(2);
    EXPECT_EQ(row->grid()->ItemTotalCount(), 0);
    EXPECT_EQ(row->grid()->ShownItemCount(), 0);
  }
}

}  // namespace
}  // namespace Client::test
