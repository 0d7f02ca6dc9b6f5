#pragma once
// A Java bridge whose classes are tables the test defines: static methods,
// static fields, constructors, instance methods and instance fields by name.
// Every call is recorded (construction as method "<init>", release as
// "<release>"). A name the tables do not hold throws JavaError, as a missing
// Android class would; so does any use of a released object.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/device/IJavaBridge.h"

namespace engine {

class FakeJava final : public IJavaBridge {
 public:
  using StaticFn = std::function<JavaValue(const JavaArgs&)>;
  using MethodFn = std::function<JavaValue(const JavaObject& self, const JavaArgs&)>;
  // Runs on a new object (it may set the object's fields or throw JavaError).
  using ConstructorFn = std::function<void(const JavaObject& self, const JavaArgs&)>;

  struct Invocation {
    std::string className;
    std::string method;  // method or field name
    JavaArgs args;
    bool isStatic = true;
    bool isField = false;
  };

  // Declares a class (so HasClass answers true even without members).
  void DefineClass(const std::string& className);
  void DefineStatic(const std::string& className, const std::string& method, StaticFn fn);
  // A static method that always answers `result`.
  void DefineStaticResult(const std::string& className, const std::string& method, JavaValue result);
  void SetStaticField(const std::string& className, const std::string& field, JavaValue value);
  void DefineMethod(const std::string& className, const std::string& method, MethodFn fn);
  // Makes the class constructible with New (any arguments; fn checks them).
  void DefineConstructor(const std::string& className, ConstructorFn fn = {});
  // An instance field of a live object.
  void SetField(const JavaObject& self, const std::string& field, JavaValue value);
  bool IsReleased(const JavaObject& self) const;
  // Objects made with New and not yet released.
  size_t LiveObjectCount() const;
  // A new object handle of the class (the class is declared on the way).
  JavaObject NewObject(const std::string& className);
  // Makes `className.method()` (static, no arguments) give one shared instance;
  // the common getInstance pattern. Returns that instance.
  JavaObject DefineSingleton(const std::string& className, const std::string& method = "getInstance");

  const std::vector<Invocation>& calls() const { return calls_; }
  // Calls of one method name (static or instance), in order.
  std::vector<Invocation> CallsOf(const std::string& method) const;
  void ClearCalls() { calls_.clear(); }
  void Clear();

  bool HasClass(const std::string& className) override;
  JavaValue CallStatic(const std::string& className, const std::string& method, const JavaArgs& args) override;
  JavaValue GetStatic(const std::string& className, const std::string& field) override;
  JavaValue Call(const JavaObject& self, const std::string& method, const JavaArgs& args) override;
  JavaObject New(const std::string& className, const JavaArgs& args) override;
  JavaValue GetField(const JavaObject& self, const std::string& field) override;
  void Release(const JavaObject& self) override;

 private:
  struct ClassTable {
    std::map<std::string, StaticFn> statics;
    std::map<std::string, JavaValue> fields;
    std::map<std::string, MethodFn> methods;
    bool constructible = false;
    ConstructorFn constructor;
  };
  void CheckLive(const JavaObject& self, const std::string& what) const;
  ClassTable& Class(const std::string& name) { return classes_[name]; }

  std::map<std::string, ClassTable> classes_;
  std::vector<Invocation> calls_;
  std::map<int64_t, std::map<std::string, JavaValue>> instanceFields_;  // by object id
  std::map<int64_t, bool> made_;                                         // objects made with New: released?
  int64_t nextId_ = 1;
};

}  // namespace engine
