#include "peer/Module.h"

namespace peer {

std::unique_ptr<PeerModule> MakeVersionModule();
std::unique_ptr<PeerModule> MakeCollectorModule();

// One line per module.
std::vector<std::unique_ptr<PeerModule>> MakeModules() {
  std::vector<std::unique_ptr<PeerModule>> modules;
  modules.push_back(MakeVersionModule());
  modules.push_back(MakeCollectorModule());
  return modules;
}

}  // namespace peer
