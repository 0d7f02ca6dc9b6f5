#include "ui/JumpingNumberTextComponent.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/LogManager.h"
#include "engine/anim/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace Client {

void JumpingNumberTextComponent::OnCreate() {
  const bool haveTexts = !_numbers.empty() && !_unactiveNumbers.empty() && _numbers.front();
  if (!haveTexts) {
    LogManager::LogError("[JumpingNumberTextComponent] 还未设置Text组件!");
    return;
  }
  if (engine::RectTransform* rect = _numbers.front()->rectTransform()) _numberSize = rect->rect().size();
  if (_numbers.size() != _unactiveNumbers.size())
    LogManager::LogWarning("[JumpingNumberTextComponent] " + std::to_string(_numbers.size()) + " digit texts but " +
                           std::to_string(_unactiveNumbers.size()) + " spares; only " +
                           std::to_string(RollingPositions()) + " positions roll");
}

void JumpingNumberTextComponent::Change(int from, int to) {
  LogManager::Log(std::to_string(from) + " " + std::to_string(to));
  if (_isJumping && _fromNumber == from && _toNumber == to) return;
  const bool sameWay = (to > from && _different > 0) || (to < from && _different < 0);
  // An extended roll keeps _fromNumber, so the step size below comes from the whole distance since
  // the roll began, not from what is left.
  if (!(_isJumping && from == _toNumber && sameWay)) _curNumber = _fromNumber = from;
  _toNumber = to;
  _different = static_cast<int64_t>(to) - static_cast<int64_t>(_fromNumber);
  if (_duration <= 0) {
    // No time to roll in: one step to the goal.
    _speed = _different;
  } else {
    // From 0 to 70 in 1.5 s with 0.05 s steps this is 2.33, which ceil makes 3; from 70 to 0 it is
    // -2.33, which becomes -2. The clamp keeps a step within the distance when _duration is
    // shorter than one step.
    const float perStep = static_cast<float>(_different) * _rollingDuration / _duration;
    const double bound = static_cast<double>(std::llabs(_different));
    _speed = static_cast<int64_t>(std::clamp(std::ceil(static_cast<double>(perStep)), -bound, bound));
  }
  // Ceil turns a small downward step such as -0.33 into 0, which would never arrive. Equal numbers
  // get -1 too, and the first step then clamps to the goal.
  if (_speed == 0) _speed = _different > 0 ? 1 : -1;
  SetNumber(_curNumber, false);
  _isJumping = true;
  StopRoutine(kRoutine);
  StartRoutine(DoJumpNumber(), kRoutine);
}

engine::Routine JumpingNumberTextComponent::DoJumpNumber() {
  while (true) {
    // Added in 64 bits and clamped to the goal before narrowing: 69 + 3 gives 72, shown as 70.
    const int64_t next = static_cast<int64_t>(_curNumber) + _speed;
    _curNumber = static_cast<int>(_speed >= 1 ? std::min<int64_t>(next, _toNumber) : std::max<int64_t>(next, _toNumber));
    SetNumber(_curNumber, true);
    if (_curNumber == _toNumber) {
      _isJumping = false;
      if (OnComplete) OnComplete();
      co_return;
    }
    co_await engine::Seconds(_rollingDuration);
  }
}

void JumpingNumberTextComponent::CompleteTweens() {
  std::vector<engine::TweenHandle> running;
  running.swap(_tweener);
  for (auto& t : running) t.Complete();
}

void JumpingNumberTextComponent::SetNumber(int v, bool isTween) {
  std::string digits = std::to_string(v);
  std::reverse(digits.begin(), digits.end());
  auto digitAt = [&](size_t i) -> std::string {
    if (i < digits.size()) return std::string(1, digits[i]);
    return _isShowZero ? "0" : "";
  };
  if (!isTween) {
    for (size_t i = 0; i < _numbers.size(); ++i)
      if (engine::Text* t = _numbers[i].get()) t->set_text(digitAt(i));
    return;
  }
  // Earlier tweens are finished first, or they would go on moving texts that are placed anew
  // below.
  CompleteTweens();
  const float h = _numberSize.y;
  const bool up = _speed > 0;
  const size_t rolling = RollingPositions();
  for (size_t i = 0; i < _numbers.size(); ++i) {
    const std::string d = digitAt(i);
    engine::Text* shown = _numbers[i].get();
    engine::Text* spare = i < rolling ? _unactiveNumbers[i].get() : nullptr;
    if (!shown) continue;
    if (!spare) {
      shown->set_text(d);
      continue;
    }
    engine::RectTransform* shownRect = shown->rectTransform();
    engine::RectTransform* spareRect = spare->rectTransform();
    if (!shownRect || !spareRect) continue;
    spare->set_text(d);
    const float x = spareRect->anchoredPosition().x;
    spareRect->set_anchoredPosition({x, up ? -h : h});
    shownRect->set_anchoredPosition({x, 0});
    if (shown->text() == d) continue;
    // Higher positions start later but end together: position 2 waits 0.016 s and rolls for 0.034
    // s. From position 7 on, the default delay exceeds the step and the time is cut to 0.
    const float delay = static_cast<float>(i) * _delay;
    const float time = std::max(0.0f, _rollingDuration - delay);
    _tweener.push_back(engine::Tweens::AnchorPosY(*shownRect, up ? h : -h, time).SetDelay(delay));
    _tweener.push_back(engine::Tweens::AnchorPosY(*spareRect, 0, time).SetDelay(delay));
    std::swap(_numbers[i], _unactiveNumbers[i]);
  }
}

}  // namespace Client
