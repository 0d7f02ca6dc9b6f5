/*
 * Builds the version texts on request from the objects SingleManager holds; a missing object gives
 * an empty part.
 */
#include "startup/LaunchVersion.h"

#include "startup/MethodManager.h"
#include "startup/SingleManager.h"

LaunchVersion* LaunchVersion::Singleton() { return SingleManager::Singleton().GetVersion(); }

std::string LaunchVersion::GetClientVersion() const {
  LaunchConfig* config = SingleManager::Singleton().GetGameConfig();
  return config ? config->MethodVersion() : std::string();
}

std::string LaunchVersion::GetCodeVersion() const {
  MethodManager* m = SingleManager::Singleton().GetMethodManager();
  return m ? m->GetCodeVersion() : std::string();
}

std::string LaunchVersion::GetViewVersion() const {
  std::string v = "v" + GetClientVersion() + "." + GetCodeVersion();
  if (!mResourceVersion.empty()) v += "." + mResourceVersion;
  return v;
}
