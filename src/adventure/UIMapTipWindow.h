#pragma once
// The level-start map tip: before the program can be built, a character says
// a few lines about the map, rows of "maptip.xml" chained from the level's
// first row. Each row fades the speaker in and types its text; a tap shows a
// row whole, the next tap goes to the next row; after the last one the window
// fades out and the level start goes on. One tip runs at a time.

#include <functional>

#include "config/MaptipConfig.h"
#include "engine/anim/Tween.h"
#include "engine/base/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/WWindow.h"

namespace Client {

class UIMapTipWindow : public WWindow {
 public:
  using Action = std::function<void()>;
  static constexpr const char* kPath = "Kelmarks/UI/Game/UIMapTipWindow";
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kSpeakerFadeSeconds = 0.2f;
  static constexpr float kTypingDelaySeconds = 0.2f;
  static constexpr float kSecondsPerUnit = 0.1f;

  // Shows the level's tip, then `finish`; `finish` at once without a tip.
  static void StartMapTip(Action finish);
  // Whether the level being played has a tip.
  static bool HasTip();

  void Init() override;
  using WWindow::Show;
  void Show() override;
  void ShowTip();
  void ShowContent();
  void OnPointerClick(engine::PointerEventData& eventData) override;
  void CloseTip();

  bool textAnimFinished() const { return m_TextAnimFinished; }
  const MapTipData* currentRow() const { return m_CurData; }

  engine::Ref<engine::Image> playerImage;
  engine::Ref<engine::Text> textView;

 private:
  engine::CanvasGroup* WindowGroup();
  engine::CanvasGroup* SpeakerGroup();

  engine::TweenHandle m_Typing;
  engine::TweenHandle m_SpeakerFade;
  engine::TweenHandle m_WindowFade;
  bool m_TextAnimFinished = false;
  bool m_Closing = false;
  const MapTipData* m_CurData = nullptr;
  inline static Action m_Finish;
};

}  // namespace Client
