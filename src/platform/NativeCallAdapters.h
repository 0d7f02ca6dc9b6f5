#pragma once
// The adapters of host calls.
//
// DefaultNativeCallAdapter packs a call into one text,
//   client://method/<function>?methodName==<method>&&<key>==<value>&&...
// (pairs only for an even, non-empty argument list), logs it as
// "callClientFunc:" + text and hands it to the host: the static field
// "m_instance" of the host's main activity class, method "receiveFromGame"
// (text in, text out). The method name, keys and values are percent-encoded
// (RFC 3986 unreserved characters kept) so that "==", "&&", "?" or "/" in them
// cannot change the call; the host decodes them. The function name goes as given.
// A boolean is written "True"/"False". A null argument, or any failure on the
// way, is logged and gives "" with nothing sent; no running activity gives "".
//
// MirvexNativeAdapter answers every call with "" and reaches nothing.

#include <string>

#include "platform/NativeInterface.h"

class DefaultNativeCallAdapter : public INative {
 public:
  static constexpr const char* kScheme = "client://method/";

  std::string CallClientFunc(const std::string& funNmae, const std::string& methodName,
                             const NativeArgs& args) override;

  // The call text; throws std::invalid_argument for a null argument.
  static std::string BuildCallText(const std::string& funNmae, const std::string& methodName, const NativeArgs& args);
  static std::string Encode(const std::string& text);
  static std::string TextOf(const NativeArg& arg);
};

class MirvexNativeAdapter : public INative {
 public:
  std::string CallClientFunc(const std::string&, const std::string&, const NativeArgs&) override { return {}; }
  void SetVideo() {}
};
