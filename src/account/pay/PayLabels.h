#pragma once
// Label helpers of the purchase windows: a text set when the label exists,
// a label's parent (its badge or box) shown or hidden, and the discount text
// of a discount figure.

#include <string>

#include "engine/base/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"

namespace Client::PayLabels {

inline void Set(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->set_text(text);
}

inline void ShowParent(const engine::Ref<engine::Text>& label, bool shown) {
  if (!label) return;
  if (engine::Transform* parent = label->transform().parent()) parent->sceneObject().SetActive(shown);
}

// 80 → "8折" (the figure in tenths, integer division).
inline std::string Discount(int disCount) { return std::to_string(disCount / 10) + "折"; }

}  // namespace Client::PayLabels
