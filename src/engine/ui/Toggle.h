/*
 * Toggle and ToggleGroup refer to each other: the toggle holds its group, the group lists its
 * registered toggles, and SetToggleGroup updates both sides. Both hold Refs, which read as null
 * once the target is destroyed. State changes go through set_isOn or SetIsOnWithoutNotify, which
 * apply the group's rule before the fade and the event.
 */
#pragma once
// An on/off control, optionally in a group of which one is on. A click flips
// it; the check graphic fades with the state.

#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  enum class ToggleTransition { None = 0, Fade = 1 };
  using ToggleEvent = UIEvent<bool>;

  bool isOn() const { return m_IsOn; }
  void set_isOn(bool v) { Set(v, true); }
  // Skips the listeners only: the group rule and the fade still apply, and toggles the group
  // switches off as a result stay silent too.
  void SetIsOnWithoutNotify(bool v) { Set(v, false); }
  ToggleGroup* group() const { return group_.get(); }
  void set_group(ToggleGroup* g) { SetToggleGroup(g, true); }
  Graphic* graphic() const { return graphic_.get(); }
  void set_graphic(Graphic* g);
  ToggleTransition toggleTransition() const { return m_ToggleTransition; }
  void set_toggleTransition(ToggleTransition t) { m_ToggleTransition = t; }
  ToggleEvent& onValueChanged() { return m_OnValueChanged; }

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnStart() override;

  // Writing this directly bypasses Set, so neither group, graphic nor listeners follow.
  bool m_IsOn = false;
  ToggleTransition m_ToggleTransition = ToggleTransition::Fade;
  ToggleEvent m_OnValueChanged;

 private:
  friend class ToggleGroup;
  void Set(bool v, bool notify);
  void SetToggleGroup(ToggleGroup* g, bool setMember);
  void PlayEffect(bool instant);
  void InternalToggle();
  Ref<ToggleGroup> group_;
  Ref<Graphic> graphic_;
};

class ToggleGroup : public SceneBehaviour {
 public:
  bool allowSwitchOff() const { return m_AllowSwitchOff; }
  // Only stores the flag; EnsureValidState, run on enabling and on start, brings the toggles in
  // line with it.
  void set_allowSwitchOff(bool v) { m_AllowSwitchOff = v; }

  void NotifyToggleOn(Toggle& t, bool sendCallback = true);
  void RegisterToggle(Toggle& t);
  void UnregisterToggle(Toggle& t);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  Toggle* GetFirstActiveToggle() const;
  void SetAllTogglesOff(bool sendCallback = true);
  // One toggle on unless switching all off is allowed.
  void EnsureValidState();
  const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }

  void OnStart() override { EnsureValidState(); }
  void OnEnabled() override { EnsureValidState(); }

  bool m_AllowSwitchOff = false;

 private:
  // In order of registration, which decides the toggle EnsureValidState picks; may hold emptied
  // references until the next clean-up.
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
