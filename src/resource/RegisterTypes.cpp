/*
 * Hands the resource layer's type registration over to StandIn::Install.
 */
#include "resource/RegisterTypes.h"

#include "resource/standin/StandIns.h"

namespace Client::resource {

void RegisterTypes() {
  StandIn::Install();
}

}  // namespace Client::resource
