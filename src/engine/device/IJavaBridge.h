#pragma once
// The stand-in for the Android platform's Java classes: static calls, static
// fields, objects made by constructor, instance calls and fields, all by name
// with boxed arguments. A failing call (unknown class, constructor, method or
// field; a Java exception; a released object; a result of the wrong kind)
// throws JavaError. Main thread.
//
// An object made with New lives on the Java side until Release (or until the
// bridge goes); ScopedJavaObject releases one when it leaves its scope.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class JavaError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A handle to a Java object; released when the last copy goes.
struct JavaObjectData {
  std::string className;
  int64_t id = 0;
};
using JavaObject = std::shared_ptr<const JavaObjectData>;

using JavaBytes = std::vector<uint8_t>;

// A boxed argument or result. monostate is Java's null.
using JavaValue = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, JavaBytes, JavaObject>;
using JavaArgs = std::vector<JavaValue>;

inline bool IsJavaNull(const JavaValue& v) {
  if (std::holds_alternative<std::monostate>(v)) return true;
  if (auto* o = std::get_if<JavaObject>(&v)) return *o == nullptr;
  return false;
}

// Text form of a boxed value for logs and records ("True"/"False" for booleans).
std::string JavaValueText(const JavaValue& v);

class IJavaBridge {
 public:
  virtual ~IJavaBridge() = default;
  virtual bool HasClass(const std::string& className) = 0;
  virtual JavaValue CallStatic(const std::string& className, const std::string& method, const JavaArgs& args) = 0;
  virtual JavaValue GetStatic(const std::string& className, const std::string& field) = 0;
  virtual JavaValue Call(const JavaObject& self, const std::string& method, const JavaArgs& args) = 0;
  // A new object of the class through its constructor taking these arguments.
  // (A bridge that makes no objects refuses: the class is not found.)
  virtual JavaObject New(const std::string& className, const JavaArgs& args) {
    (void)args;
    throw JavaError("java class not found: " + className);
  }
  virtual JavaValue GetField(const JavaObject& self, const std::string& field) {
    throw JavaError("java object not available for " + field + (self ? " on " + self->className : ""));
  }
  // Lets the Java side free the object; later use of it throws. Releasing twice is harmless.
  virtual void Release(const JavaObject& self) { (void)self; }
};

// Owns an object made through a bridge and releases it when it goes.
class ScopedJavaObject {
 public:
  ScopedJavaObject(IJavaBridge& bridge, JavaObject object) : bridge_(&bridge), object_(std::move(object)) {}
  ~ScopedJavaObject() {
    try {
      if (object_) bridge_->Release(object_);
    } catch (const JavaError&) {
      // The bridge already lost it: nothing left to free.
    }
  }
  ScopedJavaObject(const ScopedJavaObject&) = delete;
  ScopedJavaObject& operator=(const ScopedJavaObject&) = delete;
  const JavaObject& get() const { return object_; }

 private:
  IJavaBridge* bridge_;
  JavaObject object_;
};

// Reading a result as a type. Text results may be null: std::optional<std::string>
// keeps that apart from the empty text. A wrong kind throws JavaError.
template <class R>
R JavaResult(const JavaValue& v);

template <>
inline bool JavaResult<bool>(const JavaValue& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b;
  throw JavaError("java result is not a boolean");
}
template <>
inline int32_t JavaResult<int32_t>(const JavaValue& v) {
  if (auto* i = std::get_if<int32_t>(&v)) return *i;
  throw JavaError("java result is not an int");
}
template <>
inline int64_t JavaResult<int64_t>(const JavaValue& v) {
  if (auto* i = std::get_if<int64_t>(&v)) return *i;
  if (auto* i = std::get_if<int32_t>(&v)) return *i;
  throw JavaError("java result is not a long");
}
template <>
inline float JavaResult<float>(const JavaValue& v) {
  if (auto* f = std::get_if<float>(&v)) return *f;
  throw JavaError("java result is not a float");
}
template <>
inline double JavaResult<double>(const JavaValue& v) {
  if (auto* d = std::get_if<double>(&v)) return *d;
  if (auto* f = std::get_if<float>(&v)) return *f;
  throw JavaError("java result is not a double");
}
template <>
inline std::string JavaResult<std::string>(const JavaValue& v) {
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  if (std::holds_alternative<std::monostate>(v)) return std::string();
  throw JavaError("java result is not a string");
}
template <>
inline JavaBytes JavaResult<JavaBytes>(const JavaValue& v) {
  if (auto* b = std::get_if<JavaBytes>(&v)) return *b;
  if (std::holds_alternative<std::monostate>(v)) return {};
  throw JavaError("java result is not a byte array");
}
template <>
inline JavaObject JavaResult<JavaObject>(const JavaValue& v) {
  if (auto* o = std::get_if<JavaObject>(&v)) return *o;
  if (std::holds_alternative<std::monostate>(v)) return nullptr;
  throw JavaError("java result is not an object");
}

// The process's bridge. Without an installed one, every class is missing
// (this machine has no Android classes), so every call throws JavaError.
class JavaBridge {
 public:
  static IJavaBridge& Get();
  // nullptr restores the default.
  static void Install(std::shared_ptr<IJavaBridge> bridge);
};

}  // namespace engine
