#include "platform/NativeCallAdapters.h"

#include <charconv>
#include <exception>
#include <stdexcept>

#include "base/LogUtils.h"
#include "engine/device/IJavaBridge.h"

// The host splits the call text at these; a part that holds one cannot be
// read back as it was given.
std::string DefaultNativeCallAdapter::Part(const std::string& text) {
  if (text.find("&&") != std::string::npos || text.find("==") != std::string::npos)
    throw std::invalid_argument("callClientFunc: \"" + text + "\" holds a separator (\"&&\" or \"==\")");
  return text;
}

std::string DefaultNativeCallAdapter::TextOf(const NativeArg& arg) {
  if (std::holds_alternative<std::monostate>(arg)) throw std::invalid_argument("callClientFunc: a null argument");
  if (const bool* b = std::get_if<bool>(&arg)) return *b ? "True" : "False";
  if (const int64_t* i = std::get_if<int64_t>(&arg)) return std::to_string(*i);
  if (const double* d = std::get_if<double>(&arg)) {
    char buffer[64];
    // Without a format or precision, to_chars writes the shortest text that reads back as the same
    // double, whatever the locale: 0.5 gives "0.5". It adds no terminating zero, so the string is
    // built from the range up to end.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, *d);
    if (ec != std::errc()) throw std::invalid_argument("callClientFunc: a number without a text form");
    return std::string(buffer, end);
  }
  // The text alternative is the one left here, since the other four have returned or thrown.
  return std::get<std::string>(arg);
}

std::string DefaultNativeCallAdapter::BuildCallText(const std::string& funNmae, const std::string& methodName,
                                                    const NativeArgs& args) {
  std::string text = kScheme + funNmae + "?methodName==" + Part(methodName);
  if (!args.empty() && args.size() % 2 == 0) {
    for (size_t i = 0; i < args.size(); i += 2)
      text += "&&" + Part(TextOf(args[i])) + "==" + Part(TextOf(args[i + 1]));
  }
  return text;
}

std::string DefaultNativeCallAdapter::CallClientFunc(const std::string& funNmae, const std::string& methodName,
                                                     const NativeArgs& args) {
  try {
    const std::string text = BuildCallText(funNmae, methodName, args);
    LogUtils::Log("callClientFunc:" + text);
    engine::IJavaBridge& bridge = engine::JavaBridge::Get();
    const std::string& hostClass = NativeInterface::HostActivityClassName();
    engine::JavaObject activity =
        engine::JavaResult<engine::JavaObject>(bridge.GetStatic(hostClass, "m_instance"));
    if (!activity) return {};
    // Gives the activity reference back on each way out, also when Call throws. The destructor
    // swallows exceptions because one leaving it would end the program. It is declared after the
    // null check, so a null reference is not released.
    struct Releaser {
      engine::IJavaBridge& bridge;
      engine::JavaObject object;
      ~Releaser() {
        try {
          bridge.Release(object);
        } catch (const std::exception&) {
          // already gone on the host side
        }
      }
    } release{bridge, activity};
    return engine::JavaResult<std::string>(bridge.Call(activity, "receiveFromGame", {text}));
  } catch (const std::exception& e) {
    LogUtils::LogException(e);
    return {};
  }
}
