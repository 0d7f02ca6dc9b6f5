/*
 * Turns a folder of Lua sources into an enciphered, signed package and lays it out on disk.
 * FromFolder gathers the modules, Build derives the package bytes, signature and version file in
 * memory, and WriteLayout stores those three. No state is kept between calls: each step works on
 * the result handed over from the one before.
 */
#include "peer/PackageBuilder.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace peer {

namespace fs = std::filesystem;

std::string PackageBuilder::ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

ScriptPackageFormat::Package PackageBuilder::FromFolder(const std::string& folder, const std::string& method,
                                                       const std::string& version) {
  ScriptPackageFormat::Package p;
  p.method = method;
  p.version = version;
  p.main = "main";
  // With an error code the directory walk does not throw: an error ends the loop and is reported
  // after it, so a partly read folder never becomes a package.
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".lua") continue;
    std::string rel = fs::relative(it->path(), folder).replace_extension().generic_string();
    for (char& c : rel)
      if (c == '/') c = '.';
    p.modules[rel] = ReadText(it->path().string());
  }
  if (ec) throw std::runtime_error("cannot read the folder " + folder);
  // Only a main.lua directly in the folder counts, since "sub/main.lua" is stored as "sub.main".
  if (!p.modules.count("main")) throw std::runtime_error("the folder " + folder + " has no main.lua");
  return p;
}

BuiltPackage PackageBuilder::Build(const ScriptPackageFormat::Package& package, const std::string& signingKeyPem,
                                   bool withMd5) {
  BuiltPackage b;
  b.plain = ScriptPackageFormat::Write(package);
  b.bytes = ScriptPackageFormat::Encipher(b.plain, ScriptPackageFormat::Key(), ScriptPackageFormat::Iv());
  // The signature covers the plain bytes, while the MD5 below covers the enciphered ones, so the
  // two check different stages.
  b.signature = ScriptPackageFormat::Sign(signingKeyPem, b.plain);
  b.versionFile = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<methodversion>\n  <version methodVersion=\"" +
                  package.version + "\"" + (withMd5 ? " md5=\"" + ScriptPackageFormat::Md5Hex(b.bytes) + "\"" : "") +
                  "/>\n</methodversion>\n";
  return b;
}

void PackageBuilder::WriteLayout(const BuiltPackage& built, const std::string& outDir, const std::string& method,
                                 const std::string& clientVersion, const std::string& version) {
  const fs::path base = fs::path(outDir) / method / clientVersion / "method" / "Android";
  // Also creates the parent folder, where the version file goes.
  fs::create_directories(base / version);
  auto write = [](const fs::path& p, const void* data, size_t size) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    // A failed open leaves the stream in a failed state too, so this one test covers both.
    if (!out) throw std::runtime_error("cannot write " + p.string());
  };
  write(base / version / (method + ".bytes"), built.bytes.data(), built.bytes.size());
  write(base / version / (method + ".bytes.sig"), built.signature.data(), built.signature.size());
  // Written last: if storing the package or its signature throws, an existing version file stays
  // as it was.
  write(base / "methodversion.xml", built.versionFile.data(), built.versionFile.size());
}

}  // namespace peer
