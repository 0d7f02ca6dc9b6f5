#include "works/community/WebPage.h"

#include <cctype>
#include <string>

namespace Client::Works {

void OpenWebPage(WObject& opener, const std::shared_ptr<WebUrlParam>& page) {
  if (!page || page->m_params.empty()) return;
  std::string address = page->m_params[0];
  for (auto& c : address) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (address.find("http") != std::string::npos) opener.ExecuteH5Page(page);
}

}  // namespace Client::Works
