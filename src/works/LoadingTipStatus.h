#pragma once
// The pull-up state of the paged lists: the tip row under the last row waits
// for a longer pull, then for the finger to let go, then for the next page.

namespace Client {

enum class LoadingTipStatus : int { None = 0, WaitContinureDrag = 1, WaitRelease = 2, WaitLoad = 3, Loaded = 4 };

}  // namespace Client
