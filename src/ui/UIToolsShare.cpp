#include "ui/UITools.h"
#include "ui/UIManager.h"

namespace Client {

void UITools::ShareByType(SHARETYPE type, const std::string& rate, const std::string& level,
                          const std::string& reserve) {
  (void)rate;
  (void)level;
  (void)reserve;
  if (type == SHARETYPE::LIFE || type == SHARETYPE::INVITE) {
    UIManager::ShowWindow("Kelmarks/UI/Main/Share/UIShareWindow", static_cast<int>(type));
  } else {
    UIManager::ShowWindow("Kelmarks/UI/Main/UIShareDesPanel", static_cast<int>(type));
  }
}

}  // namespace Client
