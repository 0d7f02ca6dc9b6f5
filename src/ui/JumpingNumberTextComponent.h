#pragma once
// A number shown as separate digit texts that roll like an odometer from one
// value to another: a roll of `duration` seconds in steps of
// `_rollingDuration`; counting up, digits leave upwards and new ones come from
// below, counting down the other way. Index 0 of the lists is the units digit;
// each position has one spare text for the digit that rolls in.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/base/Math.h"
#include "engine/scene/SceneBehaviour.h"
#include "engine/ui/Text.h"

namespace Client {

class JumpingNumberTextComponent : public engine::SceneBehaviour {
 public:
  static constexpr const char* kRoutine = "DoJumpNumber";

  void OnCreate() override;
  // Deactivation ends the step routine: the roll counts as stopped, so the
  // same roll asked for again starts afresh instead of waiting for a step
  // that never comes.
  void OnDisabled() override { _isJumping = false; }

  // Starts a roll from `from` to `to`, or extends the running one when it ends
  // at `from` and goes on the same way.
  void Change(int from, int to);
  // Shows v, rolling the digits that change when isTween.
  void SetNumber(int v, bool isTween);

  int number() const { return _toNumber; }
  void set_number(int v) {
    if (v != _toNumber) Change(_curNumber, v);
  }
  float duration() const { return _duration; }
  void set_duration(float v) { _duration = v; }
  float different() const { return static_cast<float>(_different); }
  int curNumber() const { return _curNumber; }
  int64_t speed() const { return _speed; }
  bool isJumping() const { return _isJumping; }

  std::vector<engine::Ref<engine::Text>> _numbers;
  std::vector<engine::Ref<engine::Text>> _unactiveNumbers;
  float _duration = 1.5f;
  float _rollingDuration = 0.05f;
  float _delay = 0.008f;
  bool _isShowZero = false;
  std::function<void()> OnComplete;

 private:
  engine::Routine DoJumpNumber();
  // The positions that have both a digit text and a spare.
  size_t RollingPositions() const { return std::min(_numbers.size(), _unactiveNumbers.size()); }
  void CompleteTweens();

  // Wide: far-apart values overflow 32 bits here.
  int64_t _speed = 0;
  int64_t _different = 0;
  engine::Vec2 _numberSize{};
  int _curNumber = 0;
  int _fromNumber = 0;
  int _toNumber = 0;
  std::vector<engine::TweenHandle> _tweener;
  bool _isJumping = false;
};

}  // namespace Client
