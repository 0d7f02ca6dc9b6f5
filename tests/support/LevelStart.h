#pragma once
// Helpers for tests that enter a level: the level start of a level with a map
// tip waits for the child's taps. TapMapTip taps the tip window once its row
// is fully shown (the tap moves to the next row or closes the tip); call it
// each frame while waiting for the game to start.

#include "adventure/UIMapTipWindow.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "ui/UIManager.h"

namespace Client::test {

inline bool TapMapTip() {
  auto* tip = dynamic_cast<UIMapTipWindow*>(UIManager::GetWWindow(UIMapTipWindow::kPath));
  if (!tip || !tip->activeInHierarchy() || !tip->textAnimFinished()) return false;
  engine::PointerEventData tap(engine::EventSystem::current());
  tip->OnPointerClick(tap);
  return true;
}

}  // namespace Client::test
