#pragma once
// The editor view of one function: a vertical list of statement blocks in a
// scroll view, a column of line numbers beside it and a marker at the
// statement that runs now. It owns the function body (a CodeFunc); the body is
// filled from the statement views only by Save (just before a run) and emptied
// by Restore (after it).
//
// Template: the root object holds the scroll view; its content holds the
// panel (whose direct children are the statements), the line-number column,
// the start mark and the empty hint. Blocks float on the free layer
// (freeTrans, the coding window's rectangle) while they are carried.

#include <string>

#include "core/messaging/Event.h"
#include "editor/UICodeBlock.h"
#include "engine/ui/ScrollRect.h"
#include "puzzle/code/CodeBlock.h"

namespace Client {

class CodeLineNum;

class UIEditFuncPanel : public UICodeBlock {
 public:
  static constexpr const char* kName = "Game/EditFuncPanel";

  std::shared_ptr<Game::Code::CodeFunc> codeState() const { return ModelAs<Game::Code::CodeFunc>(); }
  std::string funcName() const;
  void set_funcName(const std::string& name);
  bool isEmpty() const { return m_IsEmpty; }
  bool checkPosition() const { return m_CheckPosition; }
  void set_checkPosition(bool v) { m_CheckPosition = v; }
  engine::RectTransform* freeTrans() const { return m_FreeTrans.get(); }
  void set_freeTrans(engine::RectTransform* layer) { m_FreeTrans = engine::Ref<engine::RectTransform>(layer); }
  // The panel's parent (the scroll content): host of the drag placeholder.
  engine::Transform* parentContent();
  engine::ScrollRect* scrollView() const { return m_ScrollView.get(); }
  UICodeState* curExeCmd() const { return m_CurExeCmd.get(); }
  const std::string& serializedText() const { return m_CmdSerizalizeDatas; }
  // Raised with the number of statements after each change of the list.
  Event<int>& onChildrenChanged() { return m_OnChildrenChanged; }

  // Showing a hidden panel redoes the one-frame work of its blocks (see Resettle).
  void Show() override;
  void Hide() override;
  void OnDestroyed() override;
  void OnAwake() override;
  // The function name ("func_name", empty when absent), "locked" and the statements.
  void DeserializeParam(const JsonNode& json) override;
  void OnLocked(bool) override {}
  // Links the statement views' model objects, in screen order, into the body.
  void Save() override;
  // Empties the body and restores the statements' run state.
  void Restore() override;
  // Width of the widest line (at least the template's), height as it is; lays
  // out at once. Held while a load or a show sizes the blocks (SettleSizes).
  void RebuilderTransform() override;
  // Destroys every statement; the panel may now be reused for another function.
  void Clear() override;
  UICodeState* OnUnSerializeCmd(const CmdData* row, const std::string& key) override;

  // Loads one serialised function (its record's parameter text).
  void InitCmd(const std::string& text);
  // The same with the text already parsed.
  void InitCmd(const std::string& text, const JsonNode& param);
  void UnSerializeParam(const std::string& text);
  // Run look: false hides the marker and un-highlights the last running line.
  void OnUpdateUI(bool isExecute);
  // Moves the run marker to the view's line, follows its player and scrolls it into the middle.
  void UpdateCodeLine(UICodeState* view);
  // Scrolls so that the world position sits about the middle of the viewport, in 0.3 s.
  void UpdateScrollRect(engine::Vec3 worldPos);
  CodeLineNum* CreateCodeLineNum();
  // Destroys the panel's whole visual.
  void Destroy();

  engine::Ref<engine::SceneObject> root;
  engine::Ref<engine::SceneObject> cmdEmpty;
  engine::Ref<engine::SceneObject> startCmd;
  engine::Ref<engine::Transform> codeLine;
  engine::Ref<engine::Transform> codeLineMark;
  engine::Ref<engine::Transform> codeLineArrow;

 private:
  void OnChildSizeChanged();
  void OnCmdSizeChanged(int n);
  // A panel hidden in the call that loaded it (every function but main) lost
  // its blocks' one-frame work, as the engine ends the routines of inactive
  // objects before they run: the sizes climbing to the panel, the line
  // numbers and the stripping of locked blocks. Sizes the blocks at once and
  // starts the rest again.
  void Resettle();
  // Every target below the panel recomputes now, deepest first, so that each
  // reads its children's final sizes, instead of a change climbing one level
  // a frame with a layout of the whole panel at each; then one layout.
  void SettleSizes();
  engine::Routine Renumber();
  void SetArrowShown(bool shown);

  engine::Ref<UICodeState> m_CurExeCmd;
  engine::Ref<engine::ScrollRect> m_ScrollView;
  std::string m_CmdSerizalizeDatas;
  bool m_CheckPosition = false;
  engine::Ref<engine::RectTransform> m_FreeTrans;
  engine::Ref<engine::Transform> m_ParentContent;
  bool m_IsEmpty = false;
  bool m_HoldLayout = false;
  Event<int> m_OnChildrenChanged;
};

}  // namespace Client
