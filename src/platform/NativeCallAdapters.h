#pragma once
// The adapters of host calls.
//
// DefaultNativeCallAdapter packs a call into one text,
//   client://method/<function>?methodName==<method>&&<key>==<value>&&...
// (pairs only for an even, non-empty argument list), logs it as
// "callClientFunc:" + text and hands it to the host: the static field
// "m_instance" of the host's main activity class, method "receiveFromGame"
// (text in, text out). Names, keys and values go as they are, unescaped, as
// the host reads them. A method name, key or value that holds "&&" or "=="
// would read back as other pairs: such a call is refused, logged and gives ""
// with nothing sent; so does a null argument or any failure on the way.
// A boolean is written "True"/"False". No running activity gives "".
//
// MirvexNativeAdapter answers every call with "" and reaches nothing.

#include <string>

#include "platform/NativeInterface.h"

class DefaultNativeCallAdapter : public INative {
 public:
  static constexpr const char* kScheme = "client://method/";

  std::string CallClientFunc(const std::string& funNmae, const std::string& methodName,
                             const NativeArgs& args) override;

  // The call text; throws std::invalid_argument for a null argument or a
  // method name, key or value holding a separator.
  static std::string BuildCallText(const std::string& funNmae, const std::string& methodName, const NativeArgs& args);
  static std::string Part(const std::string& text);
  static std::string TextOf(const NativeArg& arg);
};

class MirvexNativeAdapter : public INative {
 public:
  std::string CallClientFunc(const std::string&, const std::string&, const NativeArgs&) override { return {}; }
  void SetVideo() {}
};
