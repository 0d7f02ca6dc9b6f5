#pragma once
// How the pickers fill their recycling lists. A multi-column picker shows n
// data rows per list row: list row r holds the rows r*n .. r*n+n-1, each in
// its own sub-cell; a sub-cell past the last row is hidden. Every cell comes
// from the list's template "ItemBlueprint0".

#include <vector>

#include "engine/base/Object.h"
#include "engine/ui/LoopListView.h"

namespace Client::MapEditor::UI {

inline constexpr const char* kItemBlueprint = "ItemBlueprint0";

// List rows for a number of data rows, n to a row.
inline int ListRowCount(int dataRows, int n) { return dataRows / n + (dataRows % n ? 1 : 0); }

// The cell of list row `row`: RowCell (its Init runs once per cell) with
// `mItemList`, the sub-cells; Source gives the rows by index.
template <class RowCell, class Source>
engine::LoopListViewItem* MultiColumnRow(engine::LoopListView& list, int row, int n, int totalCount, Source* source) {
  if (row < 0 || row >= totalCount || !source) return nullptr;
  engine::LoopListViewItem* item = list.NewListViewItem(kItemBlueprint);
  if (!item) return nullptr;
  RowCell* cell = item->sceneObject().template GetComponent<RowCell>();
  if (!item->IsInitHandlerCalled()) {
    item->set_IsInitHandlerCalled(true);
    if (cell) cell->Init();
  }
  if (!cell) return item;
  for (int c = 0; c < n; ++c) {
    auto* sub = c < static_cast<int>(cell->mItemList.size()) ? cell->mItemList[static_cast<size_t>(c)].get() : nullptr;
    if (!sub) continue;
    const int i = row * n + c;
    const auto* data = i < totalCount ? source->GetItemDataByIndex(i) : nullptr;
    sub->sceneObject().SetActive(data != nullptr);
    if (data) sub->SetItemData(*data, i);
  }
  return item;
}

// Back to the start with a new number of list rows, every shown cell refilled.
inline void ResetRows(engine::LoopListView& list, int listRows) {
  list.ResetListView(true);
  list.SetListItemCount(listRows, true);
  list.RefreshAllShownItem();
}

}  // namespace Client::MapEditor::UI
