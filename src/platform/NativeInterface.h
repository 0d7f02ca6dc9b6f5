#pragma once
// Calls from the client to the native host application it runs inside
// (launch layer, global namespace). One call is a JSON object text
// {"funName": name, "methodName": method, key: value, ...} handed to the host
// bridge class's static "CallClientFunc"; the host's text answer comes back.
// Without a host (or when the call fails) the answer is "" and the failure is
// logged. Main thread.

#include <string>
#include <utility>
#include <vector>

class NativeInterface {
 public:
  NativeInterface() = delete;

  static constexpr const char* kJavaClassName = "com.tavrel.mirvex.NativeInterface";
  using KeyValues = std::vector<std::pair<std::string, std::string>>;

  static std::string CallClientFunc(const std::string& funName, const std::string& methodName,
                                    const KeyValues& keyValues = {});
};

// The launch layer's native web-view facade: no adapter is set by the client,
// so it has nothing to do yet.
class NativeWebView {
 public:
  NativeWebView() = default;
  // The registry's facade (null before its first Init): the launch-layer
  // registry installs the provider that answers it.
  static NativeWebView* Singleton();
  static void set_provider(NativeWebView* (*provider)());
};
