/*
 * Holds the one installed services object in a function-local static, built on first use;
 * installing another destroys the previous one.
 */
#include "core/CoreServices.h"

namespace Client {
namespace {

std::unique_ptr<CoreServices>& Installed() {
  static std::unique_ptr<CoreServices> services;
  return services;
}

}  // namespace

void CoreServices::Install(std::unique_ptr<CoreServices> services) { Installed() = std::move(services); }

CoreServices* CoreServices::Get() { return Installed().get(); }

}  // namespace Client
