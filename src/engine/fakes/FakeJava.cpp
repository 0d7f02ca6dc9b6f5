/*
 * Plays the Java side from per-class tables: a call looks up the class, then the member, and runs
 * the test's function or returns its stored value. Objects are handles with a class name and an
 * id, while their field values and released flags are kept here under that id. Only New enters an
 * object in made_, so handles from NewObject or DefineSingleton do not count as live and Release
 * leaves them usable.
 */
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

// Ids come from a counter that Clear leaves running, so a handle kept from before a Clear does not
// share its id with a newer object.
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

// An empty fn still makes the class constructible; New then skips the constructor step.
void FakeJava::DefineConstructor(const std::string& className, ConstructorFn fn) {
  ClassTable& c = Class(className);
  c.constructible = true;
  c.constructor = std::move(fn);
}

void FakeJava::SetField(const JavaObject& self, const std::string& field, JavaValue value) {
  // Handles from NewObject pass this check too, so a test can give fields to an object that New
  // did not make.
  CheckLive(self, field);
  instanceFields_[self->id][field] = std::move(value);
}

// False for null and for any id missing from made_, which covers NewObject handles and objects
// made before a Clear.
bool FakeJava::IsReleased(const JavaObject& self) const {
  if (!self) return false;
  auto it = made_.find(self->id);
  return it != made_.end() && it->second;
}

size_t FakeJava::LiveObjectCount() const {
  size_t n = 0;
  for (const auto& [id, released] : made_) n += released ? 0 : 1;
  return n;
}

void FakeJava::CheckLive(const JavaObject& self, const std::string& what) const {
  // Null has to be tested here, because IsReleased answers false for it and would let it through
  // to a dereference.
  if (!self) throw JavaError("java.lang.NullPointerException: " + what + " of null");
  if (IsReleased(self)) throw JavaError("java object " + self->className + "@" + std::to_string(self->id) +
                                        " was released before " + what);
}

void FakeJava::Clear() {
  classes_.clear();
  calls_.clear();
  instanceFields_.clear();
  made_.clear();
}

bool FakeJava::HasClass(const std::string& className) { return classes_.count(className) > 0; }

JavaValue FakeJava::CallStatic(const std::string& className, const std::string& method, const JavaArgs& args) {
  // Recorded before the lookups, so a call that ends in a JavaError still shows in calls().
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

// A call on a null or released object throws before it is recorded, unlike a missing class or
// method, which throws after.
JavaValue FakeJava::Call(const JavaObject& self, const std::string& method, const JavaArgs& args) {
  if (!self) throw JavaError("java.lang.NullPointerException: call of " + method + " on null");
  CheckLive(self, method);
  calls_.push_back({self->className, method, args, false, false});
  auto cls = classes_.find(self->className);
  if (cls == classes_.end()) throw JavaError("java.lang.ClassNotFoundException: " + self->className);
  auto fn = cls->second.methods.find(method);
  if (fn == cls->second.methods.end())
    throw JavaError("java.lang.NoSuchMethodError: no method " + method + " in " + self->className);
  return fn->second(self, args);
}

// The attempt is recorded first, then the class must exist and be constructible; a class declared
// by DefineClass alone fails the second test.
JavaObject FakeJava::New(const std::string& className, const JavaArgs& args) {
  calls_.push_back({className, "<init>", args, false, false});
  auto cls = classes_.find(className);
  if (cls == classes_.end()) throw JavaError("java.lang.ClassNotFoundException: " + className);
  if (!cls->second.constructible)
    throw JavaError("java.lang.NoSuchMethodError: no constructor of " + className);
  JavaObject self = NewObject(className);
  made_[self->id] = false;
  // Creates an empty field table, so the object has an entry even if its constructor sets nothing.
  instanceFields_[self->id];
  if (cls->second.constructor) {
    try {
      cls->second.constructor(self, args);
    } catch (...) {
      // A throwing constructor leaves no object behind: both entries are removed, so the failed
      // object is not counted as live, and the error goes on to the caller.
      made_.erase(self->id);
      instanceFields_.erase(self->id);
      throw;
    }
  }
  return self;
}

JavaValue FakeJava::GetField(const JavaObject& self, const std::string& field) {
  CheckLive(self, field);
  calls_.push_back({self->className, field, {}, false, true});
  auto obj = instanceFields_.find(self->id);
  // An object without a field table and a table without this field end in the same error below.
  if (obj != instanceFields_.end())
    if (auto f = obj->second.find(field); f != obj->second.end()) return f->second;
  throw JavaError("java.lang.NoSuchFieldError: no field " + field + " in " + self->className);
}

// A second release, or one of a handle that New did not make, is recorded but changes nothing
// else. Null is not even recorded.
void FakeJava::Release(const JavaObject& self) {
  if (!self) return;
  calls_.push_back({self->className, "<release>", {}, false, false});
  auto it = made_.find(self->id);
  if (it == made_.end() || it->second) return;
  // The entry stays with its flag set instead of being erased: a missing id reads as not released,
  // so later use of the object would pass CheckLive.
  it->second = true;
  instanceFields_.erase(self->id);
}

}  // namespace engine
