// fuzz-dictionary: xml.dict
// fuzz-max-len: 262144
// The compact XML reading under every table file: the quick scan reads a text
// exactly as the full parser does (the same elements, attributes and values),
// or leaves it to the full parser, so a text gives the same document or the
// same error either way.

#include <cstdlib>

#include "core/utils/FileUtils.h"
#include "core/utils/XmlDocument.h"
#include "support/FuzzHost.h"

namespace {

bool Same(const Client::XmlDocument& a, const Client::XmlDocument& b) {
  if (a.nodes().size() != b.nodes().size() || a.attributes().size() != b.attributes().size()) return false;
  for (size_t i = 0; i < a.nodes().size(); ++i) {
    const auto &x = a.nodes()[i], &y = b.nodes()[i];
    if (x.tag != y.tag || x.firstAttr != y.firstAttr || x.attrCount != y.attrCount || x.firstChild != y.firstChild ||
        x.nextSibling != y.nextSibling)
      return false;
  }
  for (size_t i = 0; i < a.attributes().size(); ++i)
    if (a.attributes()[i].name != b.attributes()[i].name || a.attributes()[i].value != b.attributes()[i].value)
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzz::Text(data, size);
  constexpr int depth = Client::FileUtils::MAX_ELEMENT_DEPTH;
  std::string quickError, fullError;
  auto quick = Client::XmlDocument::Parse(text, quickError, depth);
  auto full = Client::XmlDocument::Parse(text, fullError, depth, false);
  if (!quick != !full || quickError != fullError) std::abort();
  if (quick && quick->quick() && !Same(*quick, *full)) std::abort();
  if (quick)
    for (Client::XmlElement row : quick->root().children()) (void)row.Attribute("id");
  return 0;
}
