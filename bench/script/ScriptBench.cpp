// The script host's costs: a frame of 1,000 script-hosted components (with the
// script's OnFrame, and with the hook missing), and loading our package and a
// 1 MiB one from the device (decipher, signature check, read, main chunk).
#include <benchmark/benchmark.h>

#include "engine/scene/SceneObject.h"
#include "engine/testing/TestHost.h"
#include "peer/PackageBuilder.h"
#include "startup/MethodManager.h"
#include "startup/PackageFiles.h"
#include "startup/RegisterTypes.h"
#include "startup/ScriptHostApp.h"
#include "startup/SingleManager.h"
#include "BuildPaths.h"

namespace {

std::string DevKey() {
  return peer::PackageBuilder::ReadText(std::string(MIRVEX_DATA_DIR) + "/Peer/keys/script_sign_dev.pem");
}

void Install(const ScriptPackageFormat::Package& p) {
  PackageFiles::TrustDevelopmentKey(true);
  peer::BuiltPackage b = peer::PackageBuilder::Build(p, DevKey());
  const std::string path = PackageFiles::DevicePackage("1.0.0", p.method, p.version);
  PackageFiles::WriteReplacing(path, b.bytes);
  PackageFiles::WriteReplacing(PackageFiles::SignatureOf(path), b.signature);
}

MethodManager& Methods() {
  SingleManager::Singleton().Init("Mirvex");
  SingleManager::Singleton().GetGameConfig()->Init("Mirvex");
  return *MethodManager::Singleton();
}

ScriptPackageFormat::Package Probe(const std::string& version, bool withFrame) {
  ScriptPackageFormat::Package p;
  p.method = "Mirvex";
  p.version = version;
  p.main = "main";
  p.modules["main"] = std::string("local P = class('Bench.Probe')\nfunction P:Instantiate() self.n = 0 end\n") +
                      (withFrame ? "function P:OnFrame() self.n = self.n + 1 end\n" : "");
  return p;
}

// One frame of 1,000 components; range(0): 1 with the script's OnFrame, 0 without.
void BM_FrameOfScriptComponents(benchmark::State& state) {
  engine::TestHost host;
  Client::startup::RegisterTypes();
  MethodManager& m = Methods();
  const bool withFrame = state.range(0) == 1;
  Install(Probe(withFrame ? "11" : "10", withFrame));
  m.Init("Mirvex", withFrame ? "11" : "10");
  for (int i = 0; i < 1000; ++i) {
    auto& o = engine::SceneObject::Create("probe");
    o.SetActive(false);
    o.AddComponent<BaseBehaviour>().sceneObjectList.hotFixedClassName = "Bench.Probe";
    o.SetActive(true);
  }
  host.Step(1);
  for (auto _ : state) host.Step(1);
  // Time is per frame; items per second gives the calls.
  state.SetItemsProcessed(state.iterations() * 1000);
  m.Clear();
}
BENCHMARK(BM_FrameOfScriptComponents)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Loading a package from the device; range(0): 0 our package, 1 a 1 MiB one.
void BM_LoadPackage(benchmark::State& state) {
  engine::TestHost host;
  MethodManager& m = Methods();
  ScriptPackageFormat::Package p;
  std::string version;
  if (state.range(0) == 0) {
    p = peer::PackageBuilder::FromFolder(std::string(MIRVEX_DATA_DIR) + "/../method/Mirvex", "Mirvex", "20");
    version = "20";
  } else {
    p = Probe("21", true);
    std::string filler = "local t = {}\n";
    while (filler.size() < (1u << 20)) filler += "t[#t + 1] = 'abcdefghijklmnopqrstuvwxyz0123456789'\n";
    p.modules["Filler"] = filler;
    p.modules["main"] += "require('Filler')\n";
    version = "21";
  }
  Install(p);
  for (auto _ : state) {
    m.Clear();
    m.Init("Mirvex", version);
  }
  m.Clear();
}
BENCHMARK(BM_LoadPackage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
