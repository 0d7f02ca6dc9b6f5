#pragma once
// The drag handler of a statement. While a statement is carried, each drag
// step chooses the innermost list of its function panel under it (with the
// top and bottom bands that lead out of a body), the index in that list and
// shows the placeholder there; the release drops the statement into that list
// or, with no list under it, deletes it.

#include "editor/DragObject.h"

namespace Client {

class DropCodeState;
class UICodeState;

class DragCodeState : public DragObject {
 public:
  // Band height of the top and bottom edges of lists and of the index search.
  static constexpr int HALF_HEIGHT = 29;
  // Band height of a list's bottom edge without a list below it.
  static constexpr int HEIGHT_OFFSET = 8;
  static constexpr const char* kPlaceholderName = "Game/exe_placeholder";

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnLongPress(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

  // The carried view as a statement; a view of another kind is an error.
  UICodeState* codeStateView() const;
  DropCodeState* dropCodeState() const { return m_DropCodeState.get(); }
  int dropIndex() const { return m_DropIndex; }
  // Picked up in this gesture and not dropped yet.
  bool carrying() const { return m_Carrying; }
  void EndCarry() { m_Carrying = false; }
  // The placeholder shared by every statement handler (null until first needed).
  static engine::SceneObject* placeholder();

 private:
  void HandleDragAction(engine::PointerEventData& e);
  void Raycast(engine::PointerEventData& e, DropCodeState*& current, DropCodeState*& parent);
  void SwitchDrop(engine::PointerEventData& e, DropCodeState* current, DropCodeState* parent);
  void CreatePlaceHolder(engine::Transform* parent);
  void CaleDropIndex(engine::PointerEventData& e);
  static void DestoryPaceHolder();

  engine::Ref<DropCodeState> m_DropCodeState;
  int m_DropIndex = 0;
  bool m_Carrying = false;
};

}  // namespace Client
