#pragma once
// The parameter of the tutorial purchase window
// "Kelmarks/UI/Main/UITutorialExchangePanel": the level whose tutorial is
// bought and the template path of the window that asked.

#include <memory>
#include <string>

#include "net/messages/AdventureMessages.h"

namespace Client {

class TutorialExchangeParam {
 public:
  std::shared_ptr<MapListData> mapListData;
  std::string From;
};

}  // namespace Client
