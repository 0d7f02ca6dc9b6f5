/*
 * Joins API paths and query data into URLs; anything beginning with "http" counts as complete.
 */
#include "net/NUrl.h"

namespace Client::Framework {

bool NUrl::IsNetUri(const std::string& uri) { return uri.rfind("http", 0) == 0; }

std::string NUrl::ToURL(const std::string& api, const std::string& root) {
  // url is reused, so the last call's text has to go first.
  url.clear();
  if (!IsNetUri(api)) url += root;
  url += api;
  return url;
}

std::string NUrl::ComboURL(const std::string& u, const std::string& data) { return u + "?" + data; }

std::string NUrl::ComboURL(const std::string& u, const std::vector<uint8_t>& data) {
  return ComboURL(u, std::string(data.begin(), data.end()));
}

}  // namespace Client::Framework
