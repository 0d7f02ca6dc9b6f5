#pragma once
// An XML text read once into a compact form: one array of elements (name,
// attribute range, first child, next sibling) and one array of attributes,
// all names and values viewed where they lie in the document's own copy of the
// text. Nothing is copied per element or attribute. The table readers walk it
// row by row.
//
// The text is read by pugixml's rules (entity and character references
// decoded, line ends and whitespace in attribute values as it converts them).
// Plain documents - the shape of the shipped tables - are read by a quick scan
// that accepts only what it reads exactly as pugixml does; any other document
// (references, CDATA, doctype, a malformed or doubtful part) is read by
// pugixml itself, so values and errors are pugixml's in both cases.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
}

namespace Client {

class XmlDocument;

// One element of an XmlDocument (a view: it lives as long as its document).
class XmlElement {
 public:
  XmlElement() = default;
  XmlElement(const XmlDocument* doc, uint32_t index) : doc_(doc), index_(index) {}

  explicit operator bool() const { return doc_ != nullptr; }
  std::string_view Tag() const;
  // The value of the element's first attribute of that name, or null when it has none.
  const std::string_view* Attribute(std::string_view name) const;
  // The first direct child element with that name, or an empty element.
  XmlElement SearchForChildByTag(std::string_view tag) const;

  // The direct child elements, in file order.
  class Iterator {
   public:
    Iterator(const XmlDocument* doc, uint32_t index) : doc_(doc), index_(index) {}
    XmlElement operator*() const { return XmlElement(doc_, index_); }
    Iterator& operator++();
    bool operator==(const Iterator& other) const { return index_ == other.index_; }

   private:
    const XmlDocument* doc_;
    uint32_t index_;
  };
  struct Children {
    Iterator first, last;
    Iterator begin() const { return first; }
    Iterator end() const { return last; }
  };
  Children children() const;
  // The number of direct child elements.
  size_t CountChildren() const;

 private:
  const XmlDocument* doc_ = nullptr;
  uint32_t index_ = 0;
};

class XmlDocument {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;
  struct Attr {
    std::string_view name, value;
  };
  struct Node {
    std::string_view tag;
    uint32_t firstAttr = 0, attrCount = 0;
    uint32_t firstChild = kNone, nextSibling = kNone;
  };

  // The document of the text, or null with the reason in error: empty text
  // (error left empty), text that is not XML (pugixml's description and
  // offset), no root element, or elements nested deeper than maxDepth levels
  // (the root being level 1). quickScan false: the full parser reads every
  // text (to compare the two readings).
  static std::unique_ptr<XmlDocument> Parse(std::string text, std::string& error, int maxDepth,
                                            bool quickScan = true);

  // The document of FileUtils::ReadAllText(path), nested at most
  // FileUtils::MAX_ELEMENT_DEPTH deep; null as Parse gives it (an empty or
  // missing file: error left empty).
  static std::unique_ptr<XmlDocument> ReadFile(const std::string& path, std::string& error);

  XmlDocument();
  ~XmlDocument();
  XmlDocument(const XmlDocument&) = delete;
  XmlDocument& operator=(const XmlDocument&) = delete;

  XmlElement root() const { return nodes_.empty() ? XmlElement() : XmlElement(this, 0); }
  const std::vector<Node>& nodes() const { return nodes_; }
  const std::vector<Attr>& attributes() const { return attrs_; }
  // Whether the quick scan read the text (false: pugixml did).
  bool quick() const { return !tree_; }

 private:
  friend class XmlQuickScan;

  std::string text_;  // the quick scan's views point into it, the full parser's into its own copy
  std::vector<Node> nodes_;
  std::vector<Attr> attrs_;
  std::unique_ptr<pugi::xml_document> tree_;  // the full parser's tree, when it read the text
};

inline std::string_view XmlElement::Tag() const { return doc_->nodes()[index_].tag; }

inline const std::string_view* XmlElement::Attribute(std::string_view name) const {
  const XmlDocument::Node& n = doc_->nodes()[index_];
  const XmlDocument::Attr* a = doc_->attributes().data() + n.firstAttr;
  if (name.empty()) return nullptr;  // no attribute has an empty name
  // The length and the first byte part most names before a whole comparison.
  for (const XmlDocument::Attr* e = a + n.attrCount; a != e; ++a)
    if (a->name.size() == name.size() && a->name[0] == name[0] && a->name == name) return &a->value;
  return nullptr;
}

inline XmlElement::Iterator& XmlElement::Iterator::operator++() {
  index_ = doc_->nodes()[index_].nextSibling;
  return *this;
}

inline XmlElement::Children XmlElement::children() const {
  const uint32_t first = doc_ ? doc_->nodes()[index_].firstChild : XmlDocument::kNone;
  return Children{Iterator(doc_, first), Iterator(doc_, XmlDocument::kNone)};
}

}  // namespace Client
