#pragma once
// The pull-up tip row of the paged works lists: its look for each status and
// how far the list's last works row has been pulled above the view's bottom.

#include "engine/ui/LoopListView.h"
#include "works/LoadingTipStatus.h"

namespace Client::Works {

inline constexpr const char* kTipRowTemplate = "DragBlueprint";
inline constexpr const char* kReleaseToLoadText = "松开拖拽拉取更多～";
inline constexpr const char* kLoadingText = "加载中 ...";

// The row's DragItem (added and found once) shown for the status: WaitLoad
// "加载中 ..." with the waiting icon, WaitRelease "松开拖拽拉取更多～" with the
// arrow, each `height` tall; None hidden and 0 tall; other states change nothing.
void UpdateLoadingTipRow(engine::LoopListViewItem* row, LoadingTipStatus status, float height);

// How far the bottom edge of the row lies above the bottom edge of the list's
// view (negative below it).
float PulledAboveViewBottom(const engine::LoopListView& list, const engine::LoopListViewItem& row);

// The pull-up status after a drag that pulled the last works row `pulled`
// units up: None becomes WaitRelease at `threshold` or more, WaitRelease goes
// back to None below it; anything else stays.
LoadingTipStatus StatusAfterPull(LoadingTipStatus status, float pulled, float threshold);

// The three steps of a pull on a list whose tip row is at tipIndex, the tip
// row `height` tall while it shows. The callers check first that the list
// may load more and shows rows.
//
// While the finger drags: with the tip row and the row before it shown and
// the status None or WaitRelease, the status follows the pull of the row
// before it, and the tip row is updated when the status changed.
void TrackPull(engine::LoopListView& list, int tipIndex, LoadingTipStatus& status, float height);
// When the finger lets go: with the tip row shown and the status None or
// WaitRelease, the rows are laid out again; a WaitRelease becomes WaitLoad
// (the tip row updated) and true is given: the next page is to be asked for.
bool ReleasePull(engine::LoopListView& list, int tipIndex, LoadingTipStatus& status, float height);
// When the page asked for has ended, well or not: with the status WaitLoad
// and rows shown, the status goes back to None and the list gets `rows` rows
// (keeping its place, shown rows filled again).
void EndPageLoad(engine::LoopListView& list, int rows, LoadingTipStatus& status);

}  // namespace Client::Works
