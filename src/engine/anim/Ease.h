#pragma once
// Easing curves of the tween engine.
//
// Every curve maps linear progress t in [0, 1] to eased progress, with
// Evaluate(e, 0) == 0 and Evaluate(e, 1) == 1. The default ease of every
// tween and sequence is Ease::OutQuad (fast start, gentle stop); set
// Ease::Linear where a steady speed matters (walking, typing, pointers).

#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for linear progress t (clamped to [0, 1]).
float EaseEvaluate(Ease ease, float t);

// The ease's name as written in templates ("Linear", "OutQuad", ...), and back.
std::string_view EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
