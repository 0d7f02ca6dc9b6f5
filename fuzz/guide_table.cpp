// fuzz-dictionary: xml.dict
// fuzz-max-len: 262144
// The tutorial guide table ("guide.xml", shipped or downloaded): the file is
// read into chains, or the load is refused with its error logged; every chain
// is then copied out as the guide runner takes it.

#include "support/FuzzHost.h"
#include "adventure/guide/GuideConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Host();
  const std::string file = fuzz::WriteScratch("Config/guide.xml", fuzz::Text(data, size));
  Client::GuideConfig& guides = Client::GuideConfig::Singleton();
  guides.Load(file);
  for (const auto& [key, queue] : guides.guides()) {
    auto copy = guides.GetGuideQueue(key);
    if (!copy || copy->size() != queue.size()) __builtin_trap();
  }
  guides.Reset();
  return 0;
}
