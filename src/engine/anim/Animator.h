#pragma once
// An animation controller on a model: named parameters (int, float, bool,
// triggers) and the state they lead to. The model itself is not animated
// headless; the state, its time and the parameters are what tests read.
//
// Each frame (after the tweens) the first transition whose conditions hold
// moves the animator to its state; the triggers that transition used are
// consumed. Without a controller the parameters still record what was set.
// A controller's transitions may grow while it runs; they are not edited in place.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorStateMachine.h"
#include "engine/base/Object.h"
#include "engine/scene/SceneBehaviour.h"

namespace engine {

class Animator : public SceneBehaviour {
 public:
  Animator();
  ~Animator() override;

  const std::shared_ptr<AnimatorStateMachine>& controller() const { return controller_; }
  void set_controller(std::shared_ptr<AnimatorStateMachine> c);
  // The controller asset loaded from a ".controller.json" file.
  void set_controller(const AnimatorController& asset);
  Ref<AnimatorController> controllerAsset() const { return asset_; }
  void set_controllerAsset(Ref<AnimatorController> asset);

  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  // A trigger set and not consumed yet.
  bool IsTriggerSet(const std::string& name) const;
  // How many times SetTrigger was called with this name (for tests).
  int TriggerCount(const std::string& name) const;
  bool HasParameter(const std::string& name) const;

  // Jumps to a state at once.
  void Play(const std::string& state);
  const std::string& currentStateName() const { return state_; }
  // Seconds in the current state (scaled by speed) and its normalised time.
  float stateTime() const { return stateTime_; }
  float normalizedTime() const;
  float speed() const { return speed_; }
  void set_speed(float s) { speed_ = s; }

  // One frame of state time; run by the engine for every animator.
  void Tick(float deltaTime);
  // Advances every enabled animator (the engine's per-frame hook).
  static void UpdateAll(float deltaTime);

  void OnEnabled() override;

 private:
  struct Value {
    AnimatorParameterType type = AnimatorParameterType::Int;
    float value = 0.0f;
    int setCount = 0;
  };
  Value& Param(const std::string& name, AnimatorParameterType type);
  bool Holds(const AnimatorCondition& c) const;
  static bool Holds(const AnimatorCondition& c, const Value* v);
  // The parameter that each condition of the controller's transitions reads, in their
  // order (null: none of that name), looked up again when the controller changes, it
  // gains or loses transitions, or a parameter is added (parameters are never taken away).
  const std::vector<Value*>& ConditionParams();
  // A transition that may leave the current state: from it or from "Any", in the
  // controller's order, with where its conditions start in ConditionParams().
  struct Candidate {
    size_t index;
    size_t first;
    bool fromAny;
    bool intoCurrent;  // an "Any" transition into the current state
  };
  // The candidates of the current state, made again when the state, the controller
  // or its transitions change (or the animator is a copy).
  const std::vector<Candidate>& Candidates();

  std::shared_ptr<AnimatorStateMachine> controller_;
  Ref<AnimatorController> asset_;
  std::map<std::string, Value> params_;
  std::string state_;
  float stateTime_ = 0.0f;
  float speed_ = 1.0f;
  std::vector<Value*> conditionParams_;
  const AnimatorStateMachine* paramsOf_ = nullptr;  // the controller conditionParams_ was made for
  const Animator* paramsBy_ = nullptr;              // and the animator (a copy looks them up anew)
  size_t paramsCount_ = 0;                          // with params_ at this size
  size_t paramsTransitions_ = 0;                    // and so many transitions
  std::vector<Candidate> candidates_;
  std::string candidatesState_;                         // the state candidates_ was made for
  const AnimatorStateMachine* candidatesOf_ = nullptr;  // with this controller
  const Animator* candidatesBy_ = nullptr;              // and animator
  size_t candidatesCount_ = 0;                          // of so many transitions
  // Counts the parameter writes and state changes. A tick that took no transition
  // notes where it was: until one of these, the controller or the number of its
  // transitions or conditions changes, the next tick would take none either.
  uint64_t changes_ = 0;
  bool settled_ = false;
  uint64_t settledAt_ = 0;
  const AnimatorStateMachine* settledOf_ = nullptr;
  const Animator* settledBy_ = nullptr;
  size_t settledTransitions_ = 0;
  size_t settledConditions_ = 0;
  bool Settled(size_t conditions) const;
  static size_t ConditionCount(const AnimatorStateMachine& m);
};

}  // namespace engine
