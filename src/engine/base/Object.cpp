/*
 * Gives each object its id and a liveness flag that handles can still read after its destruction.
 */
#include "engine/base/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<int32_t> g_nextInstanceId{1};
}

Object::Object()
    : instanceId_(g_nextInstanceId.fetch_add(1, std::memory_order_relaxed)),
      life_(std::make_shared<detail::Liveness>()) {}

Object::~Object() { life_->alive = false; }

}  // namespace engine
