/*
 * Hands each sender to a pooled request worker; the routine form holds that worker until the call
 * ends.
 */
#include "net/NLoader.h"

namespace Client::Framework {

void NLoader::Send(std::shared_ptr<NHSender> message) { request()->Request(std::move(message)); }

engine::Routine NLoader::SyncSend(std::shared_ptr<NHSender> message) {
  std::shared_ptr<NHRequest> worker = request();
  co_await worker->SyncRequest(std::move(message));
}

}  // namespace Client::Framework
