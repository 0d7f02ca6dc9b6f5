#pragma once
// A component that can serve as a named template of a pool, or be an instance made from one.

#include <string>

namespace Client::MapEditor {

class ITemplatable {
 public:
  virtual ~ITemplatable() = default;
  virtual bool IsTemplate() const = 0;
  virtual void set_IsTemplate(bool v) = 0;
  virtual const std::string& TemplateName() const = 0;
  virtual void set_TemplateName(const std::string& v) = 0;
};

}  // namespace Client::MapEditor
