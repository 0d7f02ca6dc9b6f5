#pragma once
// The server's answer on the local programming environment, handed to its
// download window: whether a newer copy exists, the archive's URL, its version
// and description, and the web-page parameter that will show it.

#include <memory>
#include <string>

#include "ui/WebUrlParam.h"

namespace Client {

struct IDEServerData {
  bool HaveNew = false;
  std::string Url;
  int32_t Version = 0;
  std::string VersionDesc;
  std::shared_ptr<Client::WebUrlParam> WebUrlParam;
};

}  // namespace Client
