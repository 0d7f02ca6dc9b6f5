/*
 * Routes client calls to the adapter in place and holds the two settings they depend on, the
 * adapter and the host activity's class name, as state shared by the whole process. The key/value
 * overload flattens its pairs and joins the same path as the list overload.
 */
#include "platform/NativeInterface.h"

#include "platform/NativeCallAdapters.h"

namespace {
std::shared_ptr<INative> s_Adapter;
std::string s_HostActivityClass = NativeInterface::kDefaultHostActivityClass;
}  // namespace

const std::string& NativeInterface::HostActivityClassName() { return s_HostActivityClass; }

void NativeInterface::set_HostActivityClassName(const std::string& className) {
  // An empty name restores the default, so the class name is not blanked by an empty setting.
  s_HostActivityClass = className.empty() ? std::string(kDefaultHostActivityClass) : className;
}

void NativeInterface::SetAdapter(std::shared_ptr<INative> adapter) { s_Adapter = std::move(adapter); }

INative* NativeInterface::Adapter() { return s_Adapter.get(); }

std::string NativeInterface::CallClientFunc(const std::string& funNmae, const std::string& methodName,
                                            const NativeArgs& args) {
  // A copy: the adapter may replace itself while it runs.
  std::shared_ptr<INative> adapter = s_Adapter;
  if (!adapter) adapter = s_Adapter = std::make_shared<DefaultNativeCallAdapter>();
  return adapter->CallClientFunc(funNmae, methodName, args);
}

std::string NativeInterface::CallClientFunc(const std::string& funNmae, const std::string& methodName,
                                            const KeyValues& keyValues) {
  NativeArgs args;
  args.reserve(keyValues.size() * 2);
  // A pair adds two entries, so the list comes out even and no pair is lost: {{"id", "7"}} becomes
  // {"id", "7"}. Order and repeated keys are kept.
  for (const auto& [k, v] : keyValues) {
    args.emplace_back(k);
    args.emplace_back(v);
  }
  return CallClientFunc(funNmae, methodName, args);
}
