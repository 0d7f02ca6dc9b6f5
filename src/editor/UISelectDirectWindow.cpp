#include "editor/UISelectDirectWindow.h"

#include "config/TextConfig.h"
#include "config/TextType.h"

namespace Client {

std::string UISelectDirectWindow::GetIconText(IParamDirect*, int direct) {
  switch (direct) {
    case 1: return TextConfig::GetString(static_cast<int>(TEXT_TYPE::CONDITION_DIRECT_UP));
    case 2: return TextConfig::GetString(static_cast<int>(TEXT_TYPE::CONDITION_DIRECT_RIGHT));
    case 3: return TextConfig::GetString(static_cast<int>(TEXT_TYPE::CONDITION_DIRECT_DOWN));
    case 4: return TextConfig::GetString(static_cast<int>(TEXT_TYPE::CONDITION_DIRECT_LEFT));
    default: return {};
  }
}

}  // namespace Client
