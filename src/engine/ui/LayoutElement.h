/*
 * Stores layout sizes set by hand and reports them through ILayoutElement. Each setter goes
 * through Set, which queues a rebuild by SetDirty when the value really changes. Switching the
 * component on or off, or moving it to another parent, queues one too, as the sizes then start or
 * stop counting somewhere.
 */
#pragma once
// Overrides the layout sizes of its object (values below 0 are unset), or takes
// the object out of its parent's layout.

#include "engine/scene/SceneBehaviour.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class LayoutElement : public SceneBehaviour, public ILayoutElement, public ILayoutIgnorer {
 public:
  bool ignoreLayout() const override { return m_IgnoreLayout; }
  void set_ignoreLayout(bool v) { Set(m_IgnoreLayout, v); }
  float minWidth() const override { return m_MinWidth; }
  void set_minWidth(float v) { Set(m_MinWidth, v); }
  float minHeight() const override { return m_MinHeight; }
  void set_minHeight(float v) { Set(m_MinHeight, v); }
  float preferredWidth() const override { return m_PreferredWidth; }
  void set_preferredWidth(float v) { Set(m_PreferredWidth, v); }
  float preferredHeight() const override { return m_PreferredHeight; }
  void set_preferredHeight(float v) { Set(m_PreferredHeight, v); }
  float flexibleWidth() const override { return m_FlexibleWidth; }
  void set_flexibleWidth(float v) { Set(m_FlexibleWidth, v); }
  float flexibleHeight() const override { return m_FlexibleHeight; }
  void set_flexibleHeight(float v) { Set(m_FlexibleHeight, v); }
  int layoutPriority() const override { return m_LayoutPriority; }
  void set_layoutPriority(int v) { Set(m_LayoutPriority, v); }

  void OnEnabled() override { SetDirty(); }
  void OnDisabled() override { SetDirty(); }
  void OnParentChanged() override { SetDirty(); }

  // Writing these directly skips the rebuild request. The sizes start at -1, so a new element
  // overrides nothing until one is set, and its priority of 1 is above the ILayoutElement default
  // of 0.
  bool m_IgnoreLayout = false;
  float m_MinWidth = -1, m_MinHeight = -1;
  float m_PreferredWidth = -1, m_PreferredHeight = -1;
  float m_FlexibleWidth = -1, m_FlexibleHeight = -1;
  int m_LayoutPriority = 1;

 protected:
  void SetDirty();
  // Setting an equal value returns early, so repeating the same size every frame costs no rebuild.
  template <class T>
  void Set(T& field, T v) {
    if (field == v) return;
    field = v;
    SetDirty();
  }
};

}  // namespace engine
