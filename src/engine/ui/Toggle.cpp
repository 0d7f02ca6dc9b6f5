/*
 * Switches a toggle and keeps its group consistent. Changes come through Set, from clicks,
 * submits, code or the group; Set consults the group, which switches the others off by calling Set
 * on them in turn, then fades the graphic and tells the listeners. Membership follows activity:
 * enabling registers a toggle, disabling takes it off the list but leaves its group reference, so
 * it rejoins later.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::set_graphic(Graphic* g) {
  graphic_ = Ref<Graphic>(g);
  PlayEffect(true);
}

void Toggle::Set(bool v, bool notify) {
  if (m_IsOn == v) return;
  m_IsOn = v;
  if (ToggleGroup* g = group_.get(); g && g->isActiveAndEnabled() && IsActive()) {
    // m_IsOn is already changed here: the others, on being switched off, find this one on through
    // AnyTogglesOn and so accept it. Switching off the last one where that is not allowed sets
    // m_IsOn back to true, and listeners are still told, with true.
    if (m_IsOn || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
      m_IsOn = true;
      const Ref<Toggle> self(this);
      g->NotifyToggleOn(*this, notify);
      if (!self) return;  // another toggle's listener destroyed this one at once
    }
  }
  PlayEffect(m_ToggleTransition == ToggleTransition::None);
  if (notify) m_OnValueChanged.Invoke(m_IsOn);
}

// With setMember false it re-registers without touching group_, as OnEnabled needs. An inactive
// toggle stores its group but is not registered yet.
void Toggle::SetToggleGroup(ToggleGroup* g, bool setMember) {
  if (ToggleGroup* old = group_.get()) old->UnregisterToggle(*this);
  if (setMember) group_ = Ref<ToggleGroup>(g);
  if (g && IsActive()) g->RegisterToggle(*this);
  if (g && m_IsOn && IsActive()) g->NotifyToggleOn(*this);
}

void Toggle::PlayEffect(bool instant) {
  if (Graphic* g = graphic_.get()) g->CrossFadeAlpha(m_IsOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::InternalToggle() {
  if (!IsActive() || !IsInteractable()) return;
  set_isOn(!m_IsOn);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button() != PointerEventData::InputButton::Left) return;
  InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) { InternalToggle(); }

void Toggle::OnEnabled() {
  Selectable::OnEnabled();
  SetToggleGroup(group_.get(), false);
  PlayEffect(true);
}

void Toggle::OnDisabled() {
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(*this);
  Selectable::OnDisabled();
}

void Toggle::OnStart() { PlayEffect(true); }

void ToggleGroup::RegisterToggle(Toggle& t) {
  if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(&t)) == toggles_.end()) toggles_.emplace_back(&t);
}

void ToggleGroup::UnregisterToggle(Toggle& t) {
  std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.get() == &t; });
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool sendCallback) {
  // A copy, since listeners may change toggles_ during the loop; a destroyed toggle reads as null.
  const auto list = toggles_;
  for (auto& r : list) {
    Toggle* t = r.get();
    if (!t || t == &on) continue;
    if (sendCallback) t->set_isOn(false);
    else t->SetIsOnWithoutNotify(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  for (auto& r : toggles_)
    if (r && r->isOn()) return true;
  return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto& r : toggles_)
    if (r && r->isOn()) out.push_back(r.get());
  return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  auto on = ActiveToggles();
  return on.empty() ? nullptr : on.front();
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  const bool old = m_AllowSwitchOff;
  // Otherwise Set would turn the last toggle straight back on.
  m_AllowSwitchOff = true;
  const auto list = toggles_;
  const Ref<ToggleGroup> self(this);
  for (auto& r : list)
    if (Toggle* t = r.get()) sendCallback ? t->set_isOn(false) : t->SetIsOnWithoutNotify(false);
  if (self) m_AllowSwitchOff = old;  // unless a listener destroyed the group at once
}

void ToggleGroup::EnsureValidState() {
  // Empty references go first, so that front() below is a live toggle.
  std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
  if (!m_AllowSwitchOff && !AnyTogglesOn() && !toggles_.empty()) {
    toggles_.front()->set_isOn(true);
    NotifyToggleOn(*toggles_.front());
  }
  auto on = ActiveToggles();
  if (on.size() > 1) {
    Toggle* first = GetFirstActiveToggle();
    for (Toggle* t : on)
      if (t != first) t->set_isOn(false);
  }
}

}  // namespace engine
