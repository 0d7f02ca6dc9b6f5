/*
 * Reads ModalKey on both sides of the base call: a key beforehand means the mask is already up,
 * none afterwards means there is no blocker to fit.
 */
#include "mapeditor/ui/MECodeMask.h"

#include "engine/ui/RectTransform.h"
#include "mapeditor/ModalHelper.h"

namespace Client::MapEditor::UI {

void MECodeMask::ShowPanel(bool modal, bool isAutoClose, engine::Vec2 pos, bool usePosition) {
  if (ModalKey) return;
  BasePanel::ShowPanel(modal, isAutoClose, pos, usePosition);
  if (!ModalKey) return;
  if (auto* rect = dynamic_cast<engine::RectTransform*>(cachedTransform())) ModalHelper::UseRect(*ModalKey, *rect);
}

}  // namespace Client::MapEditor::UI
