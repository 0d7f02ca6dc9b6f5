#pragma once
// The quick reading of a plain XML document into XmlDocument's compact form
// (see XmlDocument.h): elements, attributes with quoted values free of
// references, tabs and line ends, comments and a leading UTF-8 declaration.
// Anything else makes it give up, and the full parser reads the text.

#include "core/utils/XmlDocument.h"

namespace Client {

class XmlQuickScan {
 public:
  // Fills the document's elements and attributes from its text; false (with
  // the arrays in any state) when the text is not of the plain shape, has an
  // error or nests deeper than maxDepth.
  static bool Read(XmlDocument& doc, int maxDepth);
};

}  // namespace Client
