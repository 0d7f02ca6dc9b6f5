#include "core/utils/XmlDocument.h"

#include <cstring>

#include <pugixml.hpp>

#include "core/utils/FileUtils.h"
#include "core/utils/XmlQuickScan.h"

namespace Client {

XmlDocument::XmlDocument() = default;
XmlDocument::~XmlDocument() = default;

XmlElement XmlElement::SearchForChildByTag(std::string_view tag) const {
  for (XmlElement c : children())
    if (c.Tag() == tag) return c;
  return XmlElement();
}

size_t XmlElement::CountChildren() const {
  size_t n = 0;
  for (XmlElement c : children()) {
    (void)c;
    ++n;
  }
  return n;
}

namespace {

pugi::xml_node NextElement(pugi::xml_node n) {
  while (n && n.type() != pugi::node_element) n = n.next_sibling();
  return n;
}

// Whether some element lies deeper than maxDepth (the root being level 1); the
// walk keeps no stack of its own, so any depth is measured.
bool TooDeep(pugi::xml_node root, int maxDepth) {
  int depth = 1;
  pugi::xml_node n = root;
  while (true) {
    if (pugi::xml_node child = NextElement(n.first_child())) {
      if (++depth > maxDepth) return true;
      n = child;
      continue;
    }
    // Up until an element with a later sibling element.
    while (true) {
      if (n == root) return false;
      if (pugi::xml_node next = NextElement(n.next_sibling())) {
        n = next;
        break;
      }
      n = n.parent();
      --depth;
    }
  }
}

// Appends the element and, after it, its subtree (depth already bounded).
uint32_t CopyElement(pugi::xml_node node, std::vector<XmlDocument::Node>& nodes,
                     std::vector<XmlDocument::Attr>& attrs) {
  const auto index = static_cast<uint32_t>(nodes.size());
  XmlDocument::Node n;
  n.tag = node.name();
  n.firstAttr = static_cast<uint32_t>(attrs.size());
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
    attrs.push_back({a.name(), a.value()});
  n.attrCount = static_cast<uint32_t>(attrs.size()) - n.firstAttr;
  nodes.push_back(n);
  uint32_t previous = XmlDocument::kNone;
  for (pugi::xml_node c = NextElement(node.first_child()); c; c = NextElement(c.next_sibling())) {
    const uint32_t child = CopyElement(c, nodes, attrs);
    if (previous == XmlDocument::kNone) nodes[index].firstChild = child;
    else nodes[previous].nextSibling = child;
    previous = child;
  }
  return index;
}

}  // namespace

std::unique_ptr<XmlDocument> XmlDocument::Parse(std::string text, std::string& error, int maxDepth, bool quickScan) {
  if (text.empty()) return nullptr;
  auto doc = std::make_unique<XmlDocument>();
  doc->text_ = std::move(text);
  if (quickScan && XmlQuickScan::Read(*doc, maxDepth)) return doc;

  // The full parser, on its own copy of the text (its in-place reading ends a
  // text differently), which the views then point into.
  doc->nodes_.clear();
  doc->attrs_.clear();
  doc->tree_ = std::make_unique<pugi::xml_document>();
  pugi::xml_parse_result r = doc->tree_->load_buffer(doc->text_.data(), doc->text_.size());
  if (!r) {
    error = std::string(r.description()) + " at offset " + std::to_string(r.offset);
    return nullptr;
  }
  pugi::xml_node root = doc->tree_->document_element();
  if (!root) {
    error = "no root element";
    return nullptr;
  }
  if (TooDeep(root, maxDepth)) {
    error = "elements nested deeper than " + std::to_string(maxDepth) + " levels";
    return nullptr;
  }
  CopyElement(root, doc->nodes_, doc->attrs_);
  return doc;
}

std::unique_ptr<XmlDocument> XmlDocument::ReadFile(const std::string& path, std::string& error) {
  return Parse(FileUtils::ReadAllText(path), error, FileUtils::MAX_ELEMENT_DEPTH);
}

}  // namespace Client
