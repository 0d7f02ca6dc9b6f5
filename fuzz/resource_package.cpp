// fuzz-dictionary: json.dict
// fuzz-max-len: 262144
// Resource package manifests: a manifest opens or is refused with a log line, and
// its entries load from inside the data folder or not at all.

#include "support/FuzzHost.h"
#include "engine/assets/ResourcePackage.h"
#include "engine/assets/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Host();
  const std::string file = fuzz::WriteScratch("Android/fuzz_pkg", fuzz::Text(data, size));
  if (auto pkg = engine::ResourcePackage::Open(file)) {
    pkg->LoadAll();
    for (const auto& e : pkg->entries()) pkg->Find(e.name, e.kind);
    pkg->Close(true);
  }
  engine::Resources::Clear();
  return 0;
}
