#pragma once
// Script objects as the comparers of compiled collections. A script class
// with Equals(a, b) and GetHashCode(a), with Compare(a, b), or with
// CompareTo(other) is handed to compiled code through one of the adaptors
// below, which holds the script instance and forwards each call to the script
// method of that name, invoked protected through the instance's domain.
//
// Each adaptor looks a method up once and remembers the result, a failed
// lookup too. Without the method (or once the domain is closed, or when the
// call fails) Equals gives false and GetHashCode, Compare and CompareTo give 0.
// Main thread only.

#include <cstddef>
#include <memory>

#include "engine/kits/script/ScriptFunction.h"
#include "engine/kits/script/ScriptRef.h"

// The interfaces compiled collections take.
template <class T>
class IEqualityComparer {
 public:
  virtual ~IEqualityComparer() = default;
  virtual bool Equals(const T& x, const T& y) = 0;
  virtual int GetHashCode(const T& obj) = 0;
};

template <class T>
class IComparer {
 public:
  virtual ~IComparer() = default;
  virtual int Compare(const T& x, const T& y) = 0;
};

template <class T>
class IComparable {
 public:
  virtual ~IComparable() = default;
  virtual int CompareTo(const T& other) = 0;
};

// One script method, looked up on first use and remembered (a missing one too).
class ScriptMethodSlot {
 public:
  const engine::script::ScriptRef& Get(const engine::script::ScriptObject& instance, const char* name);

 private:
  bool looked_ = false;
  engine::script::ScriptRef method_;
};

class EqualityComparerAdapter {
 public:
  class Adaptor : public IEqualityComparer<engine::script::ScriptRef> {
   public:
    explicit Adaptor(engine::script::ScriptObject instance) : instance_(std::move(instance)) {}
    bool Equals(const engine::script::ScriptRef& x, const engine::script::ScriptRef& y) override;
    int GetHashCode(const engine::script::ScriptRef& obj) override;
    const engine::script::ScriptObject& instance() const { return instance_; }

   private:
    engine::script::ScriptObject instance_;
    ScriptMethodSlot equals_;
    ScriptMethodSlot hash_;
  };
  static std::unique_ptr<IEqualityComparer<engine::script::ScriptRef>> Create(engine::script::ScriptObject instance);
};

class IComparerAdapter {
 public:
  class Adaptor : public IComparer<engine::script::ScriptRef> {
   public:
    explicit Adaptor(engine::script::ScriptObject instance) : instance_(std::move(instance)) {}
    int Compare(const engine::script::ScriptRef& x, const engine::script::ScriptRef& y) override;
    const engine::script::ScriptObject& instance() const { return instance_; }

   private:
    engine::script::ScriptObject instance_;
    ScriptMethodSlot compare_;
  };
  static std::unique_ptr<IComparer<engine::script::ScriptRef>> Create(engine::script::ScriptObject instance);
};

class IComparableAdapter {
 public:
  class Adaptor : public IComparable<engine::script::ScriptRef> {
   public:
    explicit Adaptor(engine::script::ScriptObject instance) : instance_(std::move(instance)) {}
    int CompareTo(const engine::script::ScriptRef& other) override;
    const engine::script::ScriptObject& instance() const { return instance_; }

   private:
    engine::script::ScriptObject instance_;
    ScriptMethodSlot compareTo_;
  };
  static std::unique_ptr<IComparable<engine::script::ScriptRef>> Create(engine::script::ScriptObject instance);
};

// An equality comparer as the hash and the key equality of a standard
// unordered container of script values.
struct ScriptValueHash {
  IEqualityComparer<engine::script::ScriptRef>* comparer = nullptr;
  size_t operator()(const engine::script::ScriptRef& v) const {
    return comparer ? static_cast<size_t>(static_cast<unsigned>(comparer->GetHashCode(v))) : 0;
  }
};
struct ScriptValueEqual {
  IEqualityComparer<engine::script::ScriptRef>* comparer = nullptr;
  bool operator()(const engine::script::ScriptRef& a, const engine::script::ScriptRef& b) const {
    return comparer && comparer->Equals(a, b);
  }
};
