#pragma once
// Network reachability as the platform reports it; settable by the host and tests.

#include <atomic>

namespace engine {

enum class NetworkReachability {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};

class Reachability {
 public:
  static NetworkReachability internetReachability() { return value().load(); }
  static void set_internetReachability(NetworkReachability r) { value().store(r); }
  static bool isReachable() { return internetReachability() != NetworkReachability::NotReachable; }

 private:
  static std::atomic<NetworkReachability>& value() {
    static std::atomic<NetworkReachability> v{NetworkReachability::ReachableViaLocalAreaNetwork};
    return v;
  }
};

}  // namespace engine
