#pragma once
// Components that only carry the path and name of the templates an object
// refers to, set in its template; the client reads neither.

#include <string>
#include <vector>

#include "ui/WObject.h"

namespace Client {

class ReferenceBlueprint : public WObject {
 public:
  std::string m_BlueprintPath;
  std::string m_BlueprintName;
};

class ReferenceMultiBlueprint : public WObject {
 public:
  std::vector<std::string> m_BlueprintPaths;
  std::vector<std::string> m_BlueprintNames;
};

}  // namespace Client
