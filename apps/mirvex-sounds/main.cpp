// Writes the client's own sounds as WAV files into a data folder:
//   mirvex-sounds <data folder>
// Each clip of the sound table goes where the client finds it: into the
// resource package that lists it (data/Android/Assets/<package>/<name>.wav),
// beside a loose placeholder of it (data/Resources/Sound/...), or loose when
// nothing holds it yet. The placeholders (.clip.json) it replaces are removed.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "resource/standin/Sounds.h"

namespace {

namespace fs = std::filesystem;

// Package paths ("Android/Assets/...") of the clips the package manifests list by `name`.
std::vector<std::string> PackagePaths(const fs::path& data, const std::string& name) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(data / "Android", ec)) {
    if (!entry.is_regular_file()) continue;
    auto doc = engine::ReadJsonFile(entry.path().string());
    if (!doc || !doc->is_object() || !doc->contains("objects") || !(*doc)["objects"].is_array()) continue;
    for (const auto& o : (*doc)["objects"])
      if (o.is_object() && o.value("kind", "") == "AudioClip" && o.value("name", "") == name && o.contains("path") &&
          o["path"].is_string())
        out.push_back(o["path"].get<std::string>());
  }
  return out;
}

bool Write(const fs::path& file, const std::vector<uint8_t>& bytes) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mirvex-sounds <data folder>\n");
    return 2;
  }
  const fs::path data = argv[1];
  for (const auto& recipe : Client::StandIn::SoundRecipes()) {
    const auto samples = Client::StandIn::Synthesize(recipe.kind);
    if (samples.empty()) {
      std::fprintf(stderr, "no sound of the kind \"%s\"\n", recipe.kind.c_str());
      return 1;
    }
    const auto bytes = Client::StandIn::EncodeWav(samples, Client::StandIn::kSoundRate);
    std::vector<fs::path> bases;
    for (const auto& p : PackagePaths(data, fs::path(recipe.path).filename().string())) bases.push_back(data / p);
    const fs::path loose = data / "Resources" / recipe.path;
    std::error_code ec;
    if (bases.empty() || fs::exists(fs::path(loose.string() + ".clip.json"), ec)) bases.push_back(loose);
    for (const auto& base : bases) {
      if (!Write(base.string() + ".wav", bytes)) return 1;
      fs::remove(base.string() + ".clip.json", ec);
      std::printf("%s.wav %.2f s\n", base.string().c_str(),
                  static_cast<double>(samples.size()) / Client::StandIn::kSoundRate);
    }
  }
  return 0;
}
