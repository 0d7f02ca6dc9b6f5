#pragma once
// A statement list: the function panel's top level, or the body of a loop or
// an if. Statements are its direct children, laid out top-down by its
// vertical layout group; it takes dropped statements at the index their
// handler chose, sizes its height from its statements and saves them in order.

#include <vector>

#include "editor/DropObject.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace Client {

class UICodeState;

class DropCodeState : public DropObject {
 public:
  void Initialize() override;
  // Puts the carried statement into the list its handler chose, at its index.
  void OnDrop(engine::PointerEventData& e) override;
  // Recomputes and sets the list's height from its statements.
  float OnCaleHeight() override;

  engine::VerticalLayoutGroup* layoutGroup() const { return vLayoutGroup.get(); }
  std::vector<UICodeState*> cmds() const;
  DropCodeState* bottomSeamless() const { return m_BottomSeamless.get(); }
  void set_bottomSeamless(DropCodeState* list) { m_BottomSeamless = engine::Ref<DropCodeState>(list); }
  DropCodeState* topSeamless() const { return m_TopSeamless.get(); }
  void set_topSeamless(DropCodeState* list) { m_TopSeamless = engine::Ref<DropCodeState>(list); }

  // (left padding, -top padding) of the layout group; its world point.
  engine::Vec3 GetFirstChildLocalPos() const;
  engine::Vec3 GetFirstChildPos() const;
  engine::Vec3 GetChildPos(const engine::Transform& child) const;
  // The last child that takes part in layout, or null.
  engine::Transform* GetLastChild() const;
  // The first child after index i that takes part in layout, or null.
  engine::Transform* GetNextChild(int i) const;
  // The index after the last statement.
  int GetLastSiblingIndex() const;
  // The world point just below the last laid-out child.
  engine::Vec3 GetLastChildPos() const;
  // The widest line: the empty width, or a statement's widest line plus the left padding.
  float CaleMaxWidth();

  void Add(UICodeState* view);
  // Collects every child statement view in order and saves it (depth first).
  void Save();
  // Restores the collected views and forgets them.
  void Restore();
  // Clears and destroys every statement view at once, last first.
  void Clear();

  static bool TakesPartInLayout(const engine::Transform& child);

  // Height by which consecutive statements overlap.
  float offsetY = 8;
  // Content height the empty list has room for.
  float initGrap = 58;
  // Extra height at the bottom of a list that has grown past its initial height.
  float expandHeight = 0;

 protected:
  // Tells the owning block, which sizes itself from the list's height.
  void Recompute() override { InvokeChildrenChanged(); }

 private:
  engine::Ref<engine::VerticalLayoutGroup> vLayoutGroup;
  std::vector<engine::Ref<UICodeState>> m_Cmds;
  engine::Ref<DropCodeState> m_BottomSeamless;
  engine::Ref<DropCodeState> m_TopSeamless;
};

}  // namespace Client
