#include "engine/base/Json.h"

#include <fstream>
#include <sstream>

namespace engine {

std::optional<Json> ParseJson(const std::string& text, std::string* error) {
  try {
    return Json::parse(text);
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

std::optional<Json> ReadJsonFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + path;
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  std::string err;
  auto j = ParseJson(ss.str(), &err);
  if (!j && error) *error = path + ": " + err;
  return j;
}

std::string JsonKind(const Json& j) { return j.type_name(); }

}  // namespace engine
