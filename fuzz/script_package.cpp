// fuzz-max-len: 1048576
// A downloaded script package: deciphered (the client's key settings), checked
// against its signature and read. The first byte picks the road: the plain
// package read and, when it reads, its main chunk run in a small sandboxed
// domain; the enciphered file deciphered and read; or the whole check with the
// last 64 bytes as the signature (which must never verify for fuzzed bytes).

#include "support/FuzzHost.h"
#include "engine/kits/script/ScriptDomain.h"
#include "startup/PackageFiles.h"
#include "startup/package/ScriptPackage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Host();
  if (size == 0) return 0;
  const int road = data[0] % 3;
  const ScriptPackageFormat::Bytes bytes(data + 1, data + size);
  try {
    if (road == 0) {
      ScriptPackageFormat::Package p = ScriptPackageFormat::Parse(bytes);
      engine::script::DomainLimits limits;
      limits.memoryBytes = size_t{8} << 20;
      limits.instructions = 200'000;
      auto domain = engine::script::ScriptDomain::Create(limits);
      domain->set_errorSink([](const std::string&, const std::string&) {});
      domain->SetModules(p.modules);
      try {
        domain->RunMain(p.main);
      } catch (const engine::script::ScriptError&) {
      }
    } else if (road == 1) {
      if (auto plain = ScriptPackageFormat::Decipher(bytes, ScriptPackageFormat::Key(), ScriptPackageFormat::Iv()))
        ScriptPackageFormat::Parse(*plain);
    } else if (bytes.size() >= 64) {
      const ScriptPackageFormat::Bytes cipher(bytes.begin(), bytes.end() - 64);
      const ScriptPackageFormat::Bytes sig(bytes.end() - 64, bytes.end());
      PackageFiles::TrustDevelopmentKey(true);  // a key to verify against
      PackageFiles::Open(cipher, sig);
      __builtin_trap();  // a fuzzed signature verified
    }
  } catch (const ScriptPackageFormat::PackageError&) {
  }
  return 0;
}
