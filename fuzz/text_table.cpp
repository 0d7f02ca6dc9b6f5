// fuzz-dictionary: xml.dict
// fuzz-max-len: 262144
// The text and dialog tables: the text table, then the dialog table ("\n#--\n"
// between), read into a table of their own, then looked up.

#include "support/FuzzHost.h"
#include "config/ConfigAttributeReader.h"
#include "config/TextConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Host();
  const auto parts = fuzz::Split(fuzz::Text(data, size), 2);
  const std::string text = fuzz::WriteScratch("Config/textinfo.xml", parts[0]);
  const std::string dialog = fuzz::WriteScratch("Config/dialog.xml", parts[1]);
  try {
    auto table = Client::TextConfig::LoadFrom(text, dialog);
    if (table) {
      table->textCount();
      table->dialogCount();
    }
  } catch (const Client::ConfigLoadError&) {
    // The tables' one way of refusing a file.
  }
  return 0;
}
