#pragma once
// The rules of lives, stars and invitations as bullet lines: the server's
// rules from the section answer, or the built-in rules for a visitor and when
// the server gives none.

#include <string>

#include "engine/base/Object.h"
#include "engine/ui/Text.h"
#include "ui/WWindow.h"

namespace Client {

class RuleTipsPanel : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/RuleTipsPanel";

  RuleTipsPanel();

  using WWindow::Show;
  void Show() override;
  // Empty: the built-in rules; else each line of the message after a bullet, each ending in a line feed.
  void SetContent(const std::string& message);
  void OnCloseClick() { ToBack(); }

  const std::string& defStr() const { return m_defStr; }

  engine::Ref<engine::Text> text;

 private:
  std::string strbuilder;
  std::string m_defStr;
};

}  // namespace Client
