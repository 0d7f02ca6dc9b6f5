#pragma once
// The control sentence blocks: if, if-else and repeat until (a condition slot
// in their header row), repeat n times (a number slot) and repeat forever.
// Each is a statement list itself (if-else has two child lists, "ifDrop" and
// "elseDrop", joined for seamless dragging); at Save the statement views of
// its lists become the model sentence's body, in screen order, and at Restore
// the body is emptied again, so every run links each statement once.
//
// The header row ("layout") carries the lock: a locked container keeps its
// lists open for statements, but its slot takes nothing and gives nothing up.

#include "editor/BlockParams.h"
#include "editor/UICodeBlock.h"
#include "puzzle/code/Sentences.h"

namespace Client {

class DropCondition;
class DropNumber;

// A container whose header holds a condition slot.
class UIBlockCondition : public UICodeBlock, public IDropCondition {
 public:
  static constexpr const char* kLayoutName = "layout";

  std::shared_ptr<Game::Code::SentenceCondition> codeState() const { return ModelAs<Game::Code::SentenceCondition>(); }
  DropCondition* dropCondition() const;
  engine::Transform* layout() const { return m_Layout.get(); }

  // Nothing while locked, else the condition slot.
  std::vector<DropCondition*> GetDropComponets() override;
  // The condition under "condition" into the slot, then "locked" and "subs".
  void DeserializeParam(const JsonNode& json) override;
  // The statement list, then the condition slot bound to the width, then the header row.
  void OnAwake() override;
  // The lock goes on the header row, which is measured again for the width.
  void OnLocked(bool isLock) override;
  // The slot's condition (none for an empty slot), then the body.
  void Save() override;
  // Empties the body, then the statements' run state.
  void Restore() override;
  void OnCaleWidth() override;

 protected:
  engine::Ref<DropCondition> m_DropCondition;
  engine::Ref<engine::Transform> m_Layout;
};

class UISentenceIf : public UIBlockCondition {
 public:
  std::shared_ptr<Game::Code::SentenceIf> codeState() const { return ModelAs<Game::Code::SentenceIf>(); }
  void OnAwake() override;
};

class UISentenceWhileC : public UIBlockCondition {
 public:
  std::shared_ptr<Game::Code::SentenceWhileC> codeState() const { return ModelAs<Game::Code::SentenceWhileC>(); }
  void OnAwake() override;
};

// If-else: the if list ("ifDrop") holds the header row and the if branch, the
// else list ("elseDrop") the else branch. Its lines number the if branch first.
class UISentenceIfelse : public UIBlockCondition {
 public:
  static constexpr const char* kIfDropName = "ifDrop";
  static constexpr const char* kElseDropName = "elseDrop";

  std::shared_ptr<Game::Code::SentenceIfelse> codeState() const { return ModelAs<Game::Code::SentenceIfelse>(); }
  DropCodeState* dropElseCode() const;

  void DeserializeParam(const JsonNode& json) override;
  void OnAwake() override;
  void OnLocked(bool isLock) override;
  void Save() override;
  void Restore() override;
  float CaleMaxWidth() override;
  void OnCaleWidth() override;
  // The two lists one above the other.
  void OnCaleHeight() override;
  void set_activeCodeLineNum(bool active) override;
  // Under the else list for "subs_else", under the if list otherwise.
  UICodeState* OnUnSerializeCmd(const CmdData* row, const std::string& key) override;
  void UpdateCodeLines(int& num) override;

 private:
  void FitIfListWidth();

  engine::Ref<DropCodeState> m_DropElseCode;
};

// Repeat n times: a number slot (default 1) in the header row.
class UISentenceWhile : public UICodeBlock, public IDropNumber {
 public:
  std::shared_ptr<Game::Code::SentenceWhile> codeState() const { return ModelAs<Game::Code::SentenceWhile>(); }
  DropNumber* dropNumber() const;

  std::vector<DropNumber*> GetDropComponets() override;
  void DeserializeParam(const JsonNode& json) override;
  void OnAwake() override;
  void OnLocked(bool isLock) override;
  void Save() override;
  void Restore() override;
  void OnCaleWidth() override;

 private:
  engine::Ref<DropNumber> m_DropNumber;
  engine::Ref<engine::Transform> m_Layout;
};

// Repeat forever.
class UISentenceWhileI : public UICodeBlock {
 public:
  std::shared_ptr<Game::Code::SentenceWhileI> codeState() const { return ModelAs<Game::Code::SentenceWhileI>(); }

  void OnAwake() override;
  void OnLocked(bool isLock) override;
  void Save() override;
  void Restore() override;

 private:
  engine::Ref<engine::Transform> m_Layout;
};

}  // namespace Client
