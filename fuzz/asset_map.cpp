// fuzz-dictionary: json.dict
// fuzz-max-len: 262144
// The asset map ("resourceinfo"): a file that reads, or a logged refusal that
// leaves the map usable; the lookups of the bundle layer run on whatever was read.

#include "support/FuzzHost.h"
#include "resource/RAssetMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Host();
  auto& map = RAssetMap::Singleton();
  map.Clear();
  RAssetMapLoader::Deserialize(fuzz::WriteScratch("resourceinfo", fuzz::Text(data, size)));
  for (const std::string& bundle : map.GetAllBundleName()) {
    map.GetAllDependencies(bundle);
    map.GetBundleBuildPath(bundle);
  }
  map.GetBundelName("Kelmarks/UI/Main/UIMainHudWindow");
  map.ToString();
  map.Clear();
  return 0;
}
