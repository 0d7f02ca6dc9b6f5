/*
 * Hands out process-wide picture ids from an atomic counter starting at 1.
 */
#include "engine/base/ImageId.h"

#include <atomic>

namespace engine {

uint64_t NewImageId() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace engine
