#include "engine/fakes/FakeJava.h"

namespace engine {

void FakeJava::DefineClass(const std::string& className) { Class(className); }

void FakeJava::DefineStatic(const std::string& className, const std::string& method, StaticFn fn) {
  Class(className).statics[method] = std::move(fn);
}

void FakeJava::DefineStaticResult(const std::string& className, const std::string& method, JavaValue result) {
  DefineStatic(className, method, [result](const JavaArgs&) { return result; });
}

void FakeJava::SetStaticField(const std::string& className, const std::string& field, JavaValue value) {
  Class(className).fields[field] = std::move(value);
}

void FakeJava::DefineMethod(const std::string& className, const std::string& method, MethodFn fn) {
  Class(className).methods[method] = std::move(fn);
}

JavaObject FakeJava::NewObject(const std::string& className) {
  Class(className);
  return std::make_shared<const JavaObjectData>(JavaObjectData{className, nextId_++});
}

JavaObject FakeJava::DefineSingleton(const std::string& className, const std::string& method) {
  JavaObject instance = NewObject(className);
  DefineStaticResult(className, method, instance);
  return instance;
}

std::vector<FakeJava::Invocation> FakeJava::CallsOf(const std::string& method) const {
  std::vector<Invocation> out;
  for (const auto& c : calls_)
    if (c.method == method) out.push_back(c);
  return out;
}

void FakeJava::Clear() {
  classes_.clear();
  calls_.clear();
}

bool FakeJava::HasClass(const std::string& className) { return classes_.count(className) > 0; }

JavaValue FakeJava::CallStatic(const std::string& className, const std::string& method, const JavaArgs& args) {
  calls_.push_back({className, method, args, true, false});
  auto cls = classes_.find(className);
  if (cls == classes_.end()) throw JavaError("java.lang.ClassNotFoundException: " + className);
  auto fn = cls->second.statics.find(method);
  if (fn == cls->second.statics.end())
    throw JavaError("java.lang.NoSuchMethodError: no static method " + method + " in " + className);
  return fn->second(args);
}

JavaValue FakeJava::GetStatic(const std::string& className, const std::string& field) {
  calls_.push_back({className, field, {}, true, true});
  auto cls = classes_.find(className);
  if (cls == classes_.end()) throw JavaError("java.lang.ClassNotFoundException: " + className);
  auto f = cls->second.fields.find(field);
  if (f == cls->second.fields.end())
    throw JavaError("java.lang.NoSuchFieldError: no static field " + field + " in " + className);
  return f->second;
}

JavaValue FakeJava::Call(const JavaObject& self, const std::string& method, const JavaArgs& args) {
  if (!self) throw JavaError("java.lang.NullPointerException: call of " + method + " on null");
  calls_.push_back({self->className, method, args, false, false});
  auto cls = classes_.find(self->className);
  if (cls == classes_.end()) throw JavaError("java.lang.ClassNotFoundException: " + self->className);
  auto fn = cls->second.methods.find(method);
  if (fn == cls->second.methods.end())
    throw JavaError("java.lang.NoSuchMethodError: no method " + method + " in " + self->className);
  return fn->second(self, args);
}

}  // namespace engine
