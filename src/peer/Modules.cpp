/*
 * Builds the list of modules from factory functions that are declared here by hand and defined
 * elsewhere, as MakePagesModule is in PagesModule.cpp. Peer walks the list in this order to
 * migrate, seed and add routes, so a module's position decides when its tables and routes come
 * into being.
 */
#include "peer/Module.h"

namespace peer {

// The name and namespace must match the definition; a mismatch still compiles here and shows up
// only when linking.
std::unique_ptr<PeerModule> MakeVersionModule();
std::unique_ptr<PeerModule> MakeCollectorModule();
std::unique_ptr<PeerModule> MakeAccountModule();
std::unique_ptr<PeerModule> MakeAdventureModule();
std::unique_ptr<PeerModule> MakeRewardModule();
std::unique_ptr<PeerModule> MakeFilesModule();
std::unique_ptr<PeerModule> MakeWeChatQrModule();
std::unique_ptr<PeerModule> MakeWorksModule();
std::unique_ptr<PeerModule> MakeCourseModule();
std::unique_ptr<PeerModule> MakePayModule();
std::unique_ptr<PeerModule> MakeCloudModule();
std::unique_ptr<PeerModule> MakePagesModule();

// One line per module.
std::vector<std::unique_ptr<PeerModule>> MakeModules() {
  std::vector<std::unique_ptr<PeerModule>> modules;
  modules.push_back(MakeVersionModule());
  modules.push_back(MakeCollectorModule());
  modules.push_back(MakeAccountModule());
  modules.push_back(MakeAdventureModule());
  modules.push_back(MakeRewardModule());
  modules.push_back(MakeFilesModule());
  modules.push_back(MakeWeChatQrModule());
  modules.push_back(MakeWorksModule());
  modules.push_back(MakeCourseModule());
  modules.push_back(MakePayModule());
  modules.push_back(MakeCloudModule());
  // After the pay module: its "/h5/pay" comes first.
  modules.push_back(MakePagesModule());
  return modules;
}

}  // namespace peer
