#pragma once
// Calls from the client to the native host application it runs inside
// (launch layer, global namespace). `NativeInterface::CallClientFunc` hands a
// function name, the script package's name and key/value arguments to the
// adapter in place (`INative`); without one it makes and keeps the default
// adapter, which packs them into one call text for the host's main activity
// (see NativeCallAdapters.h). The answer is the host's text, or "" when there
// is no host or the call fails (logged). Main thread.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// One argument as the script package hands it: null, a boolean, a number or a text.
using NativeArg = std::variant<std::monostate, bool, int64_t, double, std::string>;
using NativeArgs = std::vector<NativeArg>;

class INative {
 public:
  virtual ~INative() = default;
  // args alternate key and value; only an even, non-empty list adds pairs.
  virtual std::string CallClientFunc(const std::string& funNmae, const std::string& methodName,
                                     const NativeArgs& args) = 0;
};

class NativeInterface {
 public:
  NativeInterface() = delete;

  using KeyValues = std::vector<std::pair<std::string, std::string>>;

  // The host's main activity class (a setting: "hostactivity" in game.xml).
  static constexpr const char* kDefaultHostActivityClass = "com.tavrel.mirvex.host.MirvexHostActivity";
  static const std::string& HostActivityClassName();
  static void set_HostActivityClassName(const std::string& className);

  // Replaces the adapter (nullptr: the default is made again at the next call).
  static void SetAdapter(std::shared_ptr<INative> adapter);
  static INative* Adapter();

  static std::string CallClientFunc(const std::string& funNmae, const std::string& methodName,
                                    const NativeArgs& args);
  static std::string CallClientFunc(const std::string& funNmae, const std::string& methodName,
                                    const KeyValues& keyValues = {});
};
