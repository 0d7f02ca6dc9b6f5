#pragma once
// How the community opens its web pages: a page on the web (an address with
// "http" in any letter case) in the web-page window, with the parameter.

#include <memory>

#include "ui/WObject.h"
#include "ui/WebUrlParam.h"

namespace Client::Works {

void OpenWebPage(WObject& opener, const std::shared_ptr<WebUrlParam>& page);

}  // namespace Client::Works
