/*
 * Drives animation state machines from named parameters. Default construction puts an animator in
 * one process-wide list, and a hook on the Update stage passes the frame's delta time to the
 * list's live, enabled members. A tick advances the state time, then tests the transitions that
 * can leave the current state, in controller order; the first that holds uses up its triggers and
 * switches state. Parameter writes, state changes and controller changes all bump one change
 * counter, which lets a tick skip the search while nothing it depends on has moved.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <new>
#include <vector>

#include "engine/scene/StageHook.h"
#include "engine/assets/AssetKinds.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

// The list of every animator outlives them all: animators kept in cached
// blueprints go with the resource cache at exit, which may be taken down after a
// list made at the first animator. So the list is never taken down (what it
// holds stays reachable for the leak check).
std::vector<Animator*>& All() {
  using List = std::vector<Animator*>;
  alignas(List) static unsigned char storage[sizeof(List)];
  // Neither the byte array nor this pointer has a destructor to run, so the vector stays usable by
  // animators destroyed during static teardown. A plain static vector could already be gone when
  // they erase themselves from it.
  static List* all = ::new (static_cast<void*>(storage)) List();
  return *all;
}

StageHook& Hook() {
  // The delta time is read inside the callback, so each run gets the current frame's value and not
  // the one from when the hook was made.
  static StageHook hook(Stage::Update, [] { Animator::UpdateAll(Time::deltaTime()); });
  return hook;
}

}  // namespace

Animator::Animator() {
  All().push_back(this);
  Hook().Ensure();
}

Animator::~Animator() { std::erase(All(), this); }

void Animator::UpdateAll(float dt) {
  // Tick runs no code of others, so the list cannot change while it is walked.
  const std::vector<Animator*>& list = All();
  for (Animator* a : list)
    if (a->alive() && a->isActiveAndEnabled()) a->Tick(dt);
}

void Animator::OnEnabled() {
  // An animator that already has a state keeps it and its time when enabled again; the default
  // state is entered only when none was set.
  if (state_.empty() && controller_) Play(controller_->defaultState);
}

void Animator::set_controller(std::shared_ptr<AnimatorStateMachine> c) {
  controller_ = std::move(c);
  ++changes_;
  if (!controller_) return;
  for (const auto& p : controller_->parameters) {
    Value& v = params_[p.name];
    v.type = p.type;
    // A value set before the controller arrived wins over the default: after SetInteger("status",
    // 3), a declared default of 0 leaves 3 in place. The declared type is applied either way.
    if (v.setCount == 0) v.value = p.defaultValue;
  }
  Play(controller_->defaultState);
}

void Animator::set_controller(const AnimatorController& asset) { set_controller(AnimatorStateMachine::FromAsset(asset)); }

void Animator::set_controllerAsset(Ref<AnimatorController> asset) {
  asset_ = asset;
  if (asset) set_controller(*asset);
}

Animator::Value& Animator::Param(const std::string& name, AnimatorParameterType type) {
  auto [it, added] = params_.try_emplace(name);
  // The type counts only for a new parameter; writing to an existing one through another setter
  // keeps its type. Map nodes do not move when others are added, which is what lets
  // ConditionParams() keep pointers to these values.
  if (added) it->second.type = type;
  return it->second;
}

void Animator::SetInteger(const std::string& name, int value) {
  Value& v = Param(name, AnimatorParameterType::Int);
  v.value = static_cast<float>(value);
  ++v.setCount;
  ++changes_;
}
int Animator::GetInteger(const std::string& name) const {
  auto it = params_.find(name);
  return it == params_.end() ? 0 : static_cast<int>(it->second.value);
}
void Animator::SetFloat(const std::string& name, float value) {
  Value& v = Param(name, AnimatorParameterType::Float);
  v.value = value;
  ++v.setCount;
  ++changes_;
}
float Animator::GetFloat(const std::string& name) const {
  auto it = params_.find(name);
  return it == params_.end() ? 0.0f : it->second.value;
}
void Animator::SetBool(const std::string& name, bool value) {
  Value& v = Param(name, AnimatorParameterType::Bool);
  v.value = value ? 1.0f : 0.0f;
  ++v.setCount;
  ++changes_;
}
bool Animator::GetBool(const std::string& name) const { return GetFloat(name) != 0.0f; }
void Animator::SetTrigger(const std::string& name) {
  Value& v = Param(name, AnimatorParameterType::Trigger);
  // Setting a trigger several times before it is consumed still leaves one pending, while setCount
  // goes up by each call.
  v.value = 1.0f;
  ++v.setCount;
  ++changes_;
}
void Animator::ResetTrigger(const std::string& name) {
  auto it = params_.find(name);
  if (it != params_.end()) it->second.value = 0.0f;
  ++changes_;
}
bool Animator::IsTriggerSet(const std::string& name) const {
  auto it = params_.find(name);
  return it != params_.end() && it->second.type == AnimatorParameterType::Trigger && it->second.value != 0.0f;
}
int Animator::TriggerCount(const std::string& name) const {
  auto it = params_.find(name);
  return it == params_.end() || it->second.type != AnimatorParameterType::Trigger ? 0 : it->second.setCount;
}
bool Animator::HasParameter(const std::string& name) const { return params_.count(name) != 0; }

void Animator::Play(const std::string& state) {
  state_ = state;
  stateTime_ = 0.0f;
  ++changes_;
}

float Animator::normalizedTime() const {
  const AnimatorState* s = controller_ ? controller_->FindState(state_) : nullptr;
  if (!s || s->length <= 0) return 0.0f;
  // Not wrapped for looping states: 1.5 seconds in a state of length 0.5 gives 3.
  return stateTime_ / s->length;
}

bool Animator::Holds(const AnimatorCondition& c) const {
  auto it = params_.find(c.param);
  return Holds(c, it == params_.end() ? nullptr : &it->second);
}

bool Animator::Holds(const AnimatorCondition& c, const Value* param) {
  // A parameter that was never set or declared reads as 0, so IfNot, or Less with value 1, holds
  // for it.
  const float v = param ? param->value : 0.0f;
  switch (c.mode) {
    case AnimatorConditionMode::Equals: return v == c.value;
    case AnimatorConditionMode::NotEqual: return v != c.value;
    case AnimatorConditionMode::Greater: return v > c.value;
    case AnimatorConditionMode::Less: return v < c.value;
    case AnimatorConditionMode::If: return v != 0.0f;
    case AnimatorConditionMode::IfNot: return v == 0.0f;
  }
  return false;
}

const std::vector<Animator::Value*>& Animator::ConditionParams() {
  // The owner is part of the key because a copied animator would otherwise hold pointers into the
  // other animator's map.
  if (paramsOf_ == controller_.get() && paramsBy_ == this && paramsCount_ == params_.size() &&
      paramsTransitions_ == controller_->transitions.size())
    return conditionParams_;
  conditionParams_.clear();
  for (const auto& t : controller_->transitions)
    for (const auto& c : t.conditions) {
      auto it = params_.find(c.param);
      conditionParams_.push_back(it == params_.end() ? nullptr : &it->second);
    }
  paramsOf_ = controller_.get();
  paramsBy_ = this;
  paramsCount_ = params_.size();
  paramsTransitions_ = controller_->transitions.size();
  return conditionParams_;
}

const std::vector<Animator::Candidate>& Animator::Candidates() {
  const auto& transitions = controller_->transitions;
  if (candidatesOf_ == controller_.get() && candidatesBy_ == this && candidatesCount_ == transitions.size() &&
      candidatesState_ == state_)
    return candidates_;
  static const std::string kAny = "Any";
  candidates_.clear();
  size_t first = 0;  // the transition's first condition in ConditionParams()
  for (size_t i = 0; i < transitions.size(); ++i) {
    const auto& t = transitions[i];
    const bool fromAny = t.from == kAny;
    if (fromAny || t.from == state_) candidates_.push_back({i, first, fromAny, fromAny && t.to == state_});
    // Advances for skipped transitions too, since ConditionParams() covers them all. Transitions
    // with 2, 0 and 1 conditions start at 0, 2 and 2.
    first += t.conditions.size();
  }
  candidatesState_ = state_;
  candidatesOf_ = controller_.get();
  candidatesBy_ = this;
  candidatesCount_ = transitions.size();
  return candidates_;
}

// Totalling the conditions reveals one added to an existing transition, which the number of
// transitions alone would not show.
size_t Animator::ConditionCount(const AnimatorStateMachine& m) {
  size_t n = 0;
  for (const auto& t : m.transitions) n += t.conditions.size();
  return n;
}

// State time is not part of the test because no condition reads it; time passing alone cannot make
// a transition hold.
bool Animator::Settled(size_t conditions) const {
  return settled_ && settledAt_ == changes_ && settledOf_ == controller_.get() && settledBy_ == this &&
         settledTransitions_ == controller_->transitions.size() && settledConditions_ == conditions;
}

void Animator::Tick(float dt) {
  stateTime_ += dt * speed_;
  if (!controller_) return;
  // Needs a controller, hence after the null check, and comes before the early exit that compares
  // it.
  const size_t conditions = ConditionCount(*controller_);
  if (Settled(conditions)) return;
  settled_ = false;
  const std::vector<Value*>& params = ConditionParams();
  const AnimatorTransition* transitions = controller_->transitions.data();
  auto isTrigger = [](const Value* v) { return v && v->type == AnimatorParameterType::Trigger; };
  for (const Candidate& c : Candidates()) {
    const AnimatorTransition& t = transitions[c.index];
    const AnimatorCondition* conditions = t.conditions.data();
    const size_t n = t.conditions.size();
    if (c.first + n > params.size()) {
      // Conditions added to a transition of the running controller: looked up again next frame.
      paramsOf_ = nullptr;
      candidatesOf_ = nullptr;
      break;
    }
    Value* const* reads = params.data() + c.first;
    bool holds = true;
    // A transition without conditions holds at once.
    for (size_t i = 0; holds && i < n; ++i) holds = Holds(conditions[i], reads[i]);
    if (!holds) continue;
    // An Any transition into the current state only re-enters on a trigger.
    if (c.intoCurrent && n > 0 && std::none_of(reads, reads + n, isTrigger)) continue;
    // Triggers are cleared only after the whole transition has held, so one that fails on another
    // condition leaves its trigger pending for a later candidate or tick.
    for (size_t i = 0; i < n; ++i)
      if (isTrigger(reads[i])) reads[i]->value = 0.0f;
    Play(t.to);  // the candidates are the old state's: the walk ends here
    return;
  }
  if (!paramsOf_ || !candidatesOf_) return;  // looked up again next frame
  settled_ = true;
  settledAt_ = changes_;
  settledOf_ = controller_.get();
  settledBy_ = this;
  settledTransitions_ = controller_->transitions.size();
  // This is the total taken at the top of the tick, not the pointer of the same name inside the
  // loop.
  settledConditions_ = conditions;
}

}  // namespace engine
