#pragma once
// The light XML element tree the table readers walk: an element's name, its
// attributes in file order (entity and character references decoded), its
// text and its child elements.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Client {

class SecurityElement {
 public:
  std::string Tag;
  std::string Text;
  std::vector<std::pair<std::string, std::string>> Attributes;
  std::vector<SecurityElement> Children;

  // The attribute's value, or null when the element has no such attribute.
  const std::string* Attribute(std::string_view name) const {
    for (const auto& [k, v] : Attributes)
      if (k == name) return &v;
    return nullptr;
  }
  // The first direct child with that name, or null.
  const SecurityElement* SearchForChildByTag(std::string_view tag) const {
    for (const SecurityElement& c : Children)
      if (c.Tag == tag) return &c;
    return nullptr;
  }
};

}  // namespace Client
