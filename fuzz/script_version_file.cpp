// fuzz-max-len: 65536
// The script package's version file from the content server ("methodversion.xml"):
// whatever the bytes, reading gives nothing or a record, and the names taken
// from it are judged safe only when they are plain path segments.

#include "support/FuzzHost.h"
#include "startup/MethodVersionFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Host();
  const ScriptPackageFormat::Bytes bytes(data, data + size);
  if (auto file = MethodVersionFile::Read(bytes)) {
    if (ScriptPackageFormat::IsSafeName(file->methodVersion) &&
        file->methodVersion.find_first_of("./\\") != std::string::npos)
      __builtin_trap();
    IsHttpUrl(file->forceUrl);
  }
  return 0;
}
