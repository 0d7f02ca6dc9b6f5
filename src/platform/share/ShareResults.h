#pragma once
// What the platform chooser and the screenshot card have in common: the
// analytics event of each platform button, taking the kit's one result
// handler (the last window shown takes it), and the answer to a result. A
// success is logged, reported to the server and to analytics and closes the
// window; a failure or a cancel is logged and the window stays.

#include <string>

#include "engine/base/Object.h"
#include "engine/kits/ShareKit.h"
#include "platform/ShareManeger.h"

namespace Client {

class WWindow;

class ShareResults {
 public:
  ShareResults() = delete;

  static constexpr const char* kSuccessLog = "hpinfo share succ！";
  static constexpr const char* kFailLog = "hpinfo share fail！";
  static constexpr const char* kCancelLog = "hpinfo share cancel";

  // CODE_SHARE_WECHAT_CLICK for 22, MOMENTS 23, QQ 24, QQZONE 6; nothing for another number.
  static void RecordClick(int platform);

  // The kit's answers go to window.OnShareResultHandler from now on (while the window lives).
  template <class W>
  static void TakeHandler(W& window) {
    engine::ShareKit* kit = ShareManeger::Kit();
    if (!kit) return;
    kit->shareHandler = [self = engine::Ref<W>(&window)](int reqID, engine::ShareResponseState state,
                                                          engine::SharePlatformType type,
                                                          const engine::ShareResultTable& result) {
      if (self) self->OnShareResultHandler(reqID, state, type, result);
    };
  }

  static void Handle(WWindow& window, engine::ShareResponseState state, const engine::ShareResultTable& result);

  // The kit's table as a JSON object (broken UTF-8 replaced), and the failure line.
  static std::string ResultText(const engine::ShareResultTable& result);
  static std::string FailureText(const engine::ShareResultTable& result);
};

}  // namespace Client
