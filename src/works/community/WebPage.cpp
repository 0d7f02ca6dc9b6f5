/*
 * Hands a page to its opener if the first parameter is a server page, and otherwise does nothing.
 */
#include "works/community/WebPage.h"

namespace Client::Works {

void OpenWebPage(WObject& opener, const std::shared_ptr<WebUrlParam>& page) {
  if (!page || page->m_params.empty()) return;
  if (WObject::IsServerPage(page->m_params[0])) opener.ExecuteH5Page(page);
}

}  // namespace Client::Works
