/*
 * Shows a string parameter, passed through GetPerText, as the window's text.
 */
#include "adventure/StarTipsPanel.h"

#include "core/utils/StringUtils.h"

namespace Client {

void StarTipsPanel::Show(std::any param) {
  WWindow::Show(param);
  // No parameter leaves the text unchanged; one of another type counts as an empty message.
  if (!param.has_value()) return;
  const std::string* message = std::any_cast<std::string>(&param);
  SetContent(message ? *message : std::string());
}

void StarTipsPanel::SetContent(const std::string& message) {
  if (text) text->set_text(StringUtils::GetPerText(message));
}

}  // namespace Client
