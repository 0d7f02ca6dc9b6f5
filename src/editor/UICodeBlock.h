#pragma once
// A statement block with a nested statement list (the function panel, loops,
// if and if-else). Its height follows its list; its widest line sets the width
// of its panel.

#include <string>
#include <vector>

#include "editor/UICodeState.h"

namespace Client {

class CmdData;
class DropCodeState;

class UICodeBlock : public UICodeState {
 public:
  DropCodeState* dropCodeState() const;
  // The statement views collected by the list's last Save.
  std::vector<UICodeState*> cmds() const;

  // Finds and initialises the statement list and binds its changes to the height.
  void OnAwake() override;
  // "locked", then the statements under "subs".
  void DeserializeParam(const JsonNode& json) override;
  // Makes a view for each statement record under the key, in order, and loads it.
  void DeserializeSubCodes(const JsonNode& json, const std::string& key);
  // A statement view made from the row in this block's list; null when the
  // template cannot be made or is no statement.
  virtual UICodeState* OnUnSerializeCmd(const CmdData* row, const std::string& key);
  // Numbers the statements of the list depth first, from num on.
  virtual void UpdateCodeLines(int& num);
  void Save() override;
  void Restore() override;
  float CaleMaxWidth() override;
  void OnCaleHeight() override;
  void set_activeCodeLineNum(bool active) override;
  // Clears and destroys every statement of the list at once, last first.
  void Clear() override;

 protected:
  // Locks a container on its header row: the overlay on the row, a layout
  // pass of the row, and the row's new width as the block's width. The
  // template width is that width less what the slot adds now, so a slot that
  // grows later widens the block once.
  void LockHeaderRow(engine::Transform* header, bool isLock, float slotAdded);
  // The statements of one list, numbered depth first from num on.
  static void NumberList(DropCodeState* list, int& num);
  static void ShowListLineNumbers(DropCodeState* list, bool active);
  // Each saved statement of the list's last Save, in screen order.
  static std::vector<std::shared_ptr<Game::Code::CodeState>> SavedStatements(DropCodeState* list);

  engine::Ref<DropCodeState> m_DropCodeState;
};

}  // namespace Client
