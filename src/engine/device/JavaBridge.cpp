/*
 * Holds the process's bridge and a fallback that stands in while none is installed, and turns
 * boxed values into text. Get chooses between the two on each call, so a bridge installed later is
 * seen by the next Get.
 */
#include <mutex>

#include "engine/device/IJavaBridge.h"

namespace engine {

namespace {

// New, GetField and Release keep their base versions, which already throw or do nothing.
class NoJavaBridge final : public IJavaBridge {
 public:
  bool HasClass(const std::string&) override { return false; }
  JavaValue CallStatic(const std::string& className, const std::string&, const JavaArgs&) override {
    throw JavaError("java class not found: " + className);
  }
  JavaValue GetStatic(const std::string& className, const std::string&) override {
    throw JavaError("java class not found: " + className);
  }
  JavaValue Call(const JavaObject& self, const std::string& method, const JavaArgs&) override {
    throw JavaError("java object not available for " + method + (self ? " on " + self->className : ""));
  }
};

std::mutex g_mutex;
std::shared_ptr<IJavaBridge>& installed() {
  static std::shared_ptr<IJavaBridge> b;
  return b;
}

}  // namespace

std::string JavaValueText(const JavaValue& v) {
  struct Visitor {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(int32_t i) const { return std::to_string(i); }
    std::string operator()(int64_t i) const { return std::to_string(i); }
    // std::to_string writes six decimals: 0.5 gives "0.500000".
    std::string operator()(float f) const { return std::to_string(f); }
    std::string operator()(double d) const { return std::to_string(d); }
    std::string operator()(const std::string& s) const { return s; }
    // Only the size is shown, so three bytes read "byte[3]".
    std::string operator()(const JavaBytes& b) const { return "byte[" + std::to_string(b.size()) + "]"; }
    std::string operator()(const JavaObject& o) const {
      return o ? o->className + "@" + std::to_string(o->id) : "null";
    }
  };
  return std::visit(Visitor{}, v);
}

// The mutex covers the choice of the bridge, not the calls made through the reference. The caller
// must not use it after Install has dropped the last owner.
IJavaBridge& JavaBridge::Get() {
  static NoJavaBridge none;
  std::lock_guard lock(g_mutex);
  auto& b = installed();
  return b ? *b : static_cast<IJavaBridge&>(none);
}

void JavaBridge::Install(std::shared_ptr<IJavaBridge> bridge) {
  std::lock_guard lock(g_mutex);
  // The former bridge may be destroyed here with the mutex held, so its destructor must not call
  // Get or Install.
  installed() = std::move(bridge);
}

}  // namespace engine
