// fuzz-max-len: 65536
// Names that become paths: package names and in-package paths (from the asset map
// and the bundle layer) and resource paths. Whatever the name, the file it names
// is inside the data folder, or the name is refused; only an absolute path of an
// existing file is taken as it is.

#include <cstdlib>

#include "support/FuzzHost.h"
#include "engine/assets/ResourcePackage.h"
#include "engine/assets/Resources.h"
#include "engine/device/Folders.h"
#include "resource/RBundle.h"

namespace {

bool Inside(const std::string& file, const std::string& folder) {
  const std::string normal = std::filesystem::path(file).lexically_normal().string();
  const std::string root = std::filesystem::path(folder + "/").lexically_normal().string();
  return normal.compare(0, root.size(), root) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Host();
  const std::string name = fuzz::Text(data, size);
  const std::string dataPath = engine::Folders::dataPath();
  const std::string file = engine::ResourcePackage::ResolveFile(name);
  const bool absolute = !name.empty() && name.front() == '/' && file == name;
  if (!file.empty() && !absolute && !Inside(file, dataPath)) std::abort();
  // A bundle name from the asset map, through the bundle layer's in-package path.
  const std::string bundle = Client::RBundle::Singleton().GetABPath(name);
  if (!bundle.empty()) {
    const std::string bundleFile = engine::ResourcePackage::ResolveFile(bundle);
    if (!bundleFile.empty() && !Inside(bundleFile, dataPath)) std::abort();
  }
  if (auto found = engine::Resources::FindFile(name, {"", ".json", ".txt"}))
    if (!Inside(*found, dataPath)) std::abort();
  return 0;
}
