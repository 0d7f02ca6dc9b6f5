#pragma once
// Types by persistent full name: how to make them, their fields (read from
// templates and copied by Instantiate through per-type codecs), their events and
// their named methods (bound listeners, messages by name).
//
//   TypeRegistry::Get().Add<UICodingWindow, WWindow>("Client.UICodingWindow")
//       .Field("m_BackOption", &UICodingWindow::m_BackOption)
//       .Event("onRun", &UICodingWindow::onRun)
//       .Method("OnPauseClick", &UICodingWindow::OnPauseClick);
//
// Each folder registers its types in one RegisterTypes() function, called by the
// app and test mains; registering a name again replaces its description.
// Registration happens before frames run; lookups are main-thread.

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"

namespace engine {

// What the codecs need from whoever reads or copies values: resolving
// references inside the tree, loading assets, remapping copied objects, and
// reporting problems (the implementation adds the file name and logs).
class FieldContext {
 public:
  virtual ~FieldContext() = default;
  // {"ref": "<object path>[#<component type>]"}: null (and an error) when absent.
  virtual Object* ResolveRef(const std::string& path);
  // {"asset": "<resource path>"}: an asset of the wanted kind, or null.
  virtual Object* LoadAsset(const std::string& path, std::type_index kind);
  // A reference that names an object where the field wants one of its components:
  // that object's component of the kind, or null.
  virtual Object* ComponentOfKind(Object* /*object*/, std::type_index /*kind*/) { return nullptr; }
  // While copying: the copy of an original inside the copied tree, or the original itself.
  virtual Object* Remap(Object* original) { return original; }
  virtual void Error(const std::string& message) { errors.push_back(where.empty() ? message : where + ": " + message); }

  std::string where;  // the field being handled, for messages
  std::vector<std::string> errors;
};

struct FieldInfo {
  std::string name;
  bool isEvent = false;
  std::function<bool(void* self, const Json& value, FieldContext& ctx)> read;
  std::function<void(const void* src, void* dst, FieldContext& ctx)> copy;
  std::function<EventBase*(void* self)> event;  // for events
};

using MethodFn = std::function<void(void* self, const Json& arg)>;

struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, int64_t>> values;
  std::optional<int64_t> ValueOf(const std::string& n) const;
  std::string NameOf(int64_t v) const;
};

class TypeInfo {
 public:
  TypeInfo(std::string n, std::type_index t) : name(std::move(n)), type(t) {}

  std::string name;
  std::type_index type;
  std::optional<std::type_index> baseType;
  std::function<void*(void*)> toBase;         // T* -> Base*
  std::function<void*()> make;                // new T (empty for abstract types)
  std::function<void(void*)> destroy;         // delete (T*)p
  std::function<void*(Object*)> fromObject;   // dynamic_cast<T*> (Object-derived types)
  std::vector<FieldInfo> fields;
  std::map<std::string, MethodFn> methods;

  // The registered base, or null.
  const TypeInfo* base() const;
  // Whether this type is `t` or derives from it along the registered chain.
  bool IsA(std::type_index t) const;
  bool IsA(const std::string& typeName) const;
  // Converts a pointer to this type into one to `t` (null when not IsA(t)).
  void* UpcastTo(void* self, std::type_index t) const;
  // The field by name, looked up from this type to its bases.
  const FieldInfo* FindField(const std::string& n) const;
  // The method by name and the type that declares it.
  const MethodFn* FindMethod(const std::string& n, const TypeInfo** owner = nullptr) const;
};

class TypeRegistry;

namespace detail {
bool ReadRecordValue(const Json& j, void* p, std::type_index t, FieldContext& ctx);
bool CopyRecordValue(const void* src, void* dst, std::type_index t, FieldContext& ctx);
const EnumInfo* FindEnumInfo(std::type_index t);
template <class>
inline constexpr bool kAlwaysFalse = false;
}  // namespace detail

// ---- codecs ----------------------------------------------------------------
// FieldCodec<F>::Read(json, out, ctx) -> bool and Copy(src, dst, ctx). A value
// that does not fit leaves the field as it was and reports an error.

template <class F, class Enable = void>
struct FieldCodec {
  // Records registered with the registry (Add or Record); anything else is an error.
  static bool Read(const Json& j, F& out, FieldContext& ctx) { return detail::ReadRecordValue(j, &out, typeid(F), ctx); }
  static void Copy(const F& src, F& dst, FieldContext& ctx) {
    if (detail::CopyRecordValue(&src, &dst, typeid(F), ctx)) return;
    if constexpr (std::is_copy_assignable_v<F>) dst = src;
  }
};

template <>
struct FieldCodec<bool> {
  static bool Read(const Json& j, bool& out, FieldContext& ctx) {
    if (j.is_boolean()) out = j.get<bool>();
    else if (j.is_number_integer() && (j.get<int64_t>() == 0 || j.get<int64_t>() == 1)) out = j.get<int64_t>() == 1;
    else return ctx.Error("expected a boolean, got " + JsonKind(j)), false;
    return true;
  }
  static void Copy(const bool& s, bool& d, FieldContext&) { d = s; }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_arithmetic_v<F> && !std::is_same_v<F, bool>>> {
  static bool Read(const Json& j, F& out, FieldContext& ctx) {
    if (!j.is_number()) return ctx.Error("expected a number, got " + JsonKind(j)), false;
    if constexpr (std::is_integral_v<F>) {
      // A value the field cannot hold is an error, never a wrapped number.
      using L = std::numeric_limits<F>;
      auto fits = [](int64_t v) {
        if constexpr (std::is_signed_v<F>) return v >= static_cast<int64_t>(L::min()) && v <= static_cast<int64_t>(L::max());
        else return v >= 0 && static_cast<uint64_t>(v) <= static_cast<uint64_t>(L::max());
      };
      int64_t v = 0;
      if (j.is_number_unsigned()) {
        uint64_t u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(L::max())) return ctx.Error("number " + j.dump() + " is out of range"), false;
        out = static_cast<F>(u);
        return true;
      }
      if (j.is_number_integer()) {
        v = j.get<int64_t>();
      } else {
        double d = j.get<double>();
        if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0))
          return ctx.Error("number " + j.dump() + " is out of range"), false;
        if (d != static_cast<double>(static_cast<int64_t>(d))) return ctx.Error("expected a whole number"), false;
        v = static_cast<int64_t>(d);
      }
      if (!fits(v)) return ctx.Error("number " + j.dump() + " is out of range"), false;
      out = static_cast<F>(v);
    } else {
      out = static_cast<F>(j.get<double>());
    }
    return true;
  }
  static void Copy(const F& s, F& d, FieldContext&) { d = s; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  // By name (registered with TypeRegistry::Enum) or by value.
  static bool Read(const Json& j, E& out, FieldContext& ctx) {
    if (j.is_number_integer()) {
      out = static_cast<E>(j.get<int64_t>());
      return true;
    }
    if (j.is_string()) {
      if (const EnumInfo* info = detail::FindEnumInfo(typeid(E)))
        if (auto v = info->ValueOf(j.get<std::string>())) {
          out = static_cast<E>(*v);
          return true;
        }
      return ctx.Error("unknown enum value \"" + j.get<std::string>() + "\""), false;
    }
    return ctx.Error("expected an enum name or number, got " + JsonKind(j)), false;
  }
  static void Copy(const E& s, E& d, FieldContext&) { d = s; }
};

template <>
struct FieldCodec<std::string> {
  static bool Read(const Json& j, std::string& out, FieldContext& ctx) {
    if (j.is_string()) out = j.get<std::string>();
    else if (j.is_null()) out.clear();
    else return ctx.Error("expected a string, got " + JsonKind(j)), false;
    return true;
  }
  static void Copy(const std::string& s, std::string& d, FieldContext&) { d = s; }
};

template <>
struct FieldCodec<Json> {
  static bool Read(const Json& j, Json& out, FieldContext&) { return out = j, true; }
  static void Copy(const Json& s, Json& d, FieldContext&) { d = s; }
};

namespace detail {
// [a, b, ...] or {"x":..,"y":..}: `n` floats into out (missing object keys keep their value).
bool ReadFloats(const Json& j, float* out, const char* const* keys, size_t n, size_t minCount, FieldContext& ctx);
}  // namespace detail

template <>
struct FieldCodec<Vec2> {
  static bool Read(const Json& j, Vec2& v, FieldContext& ctx) {
    static const char* const k[] = {"x", "y"};
    float f[2] = {v.x, v.y};
    if (!detail::ReadFloats(j, f, k, 2, 2, ctx)) return false;
    v = {f[0], f[1]};
    return true;
  }
  static void Copy(const Vec2& s, Vec2& d, FieldContext&) { d = s; }
};

template <>
struct FieldCodec<Vec3> {
  static bool Read(const Json& j, Vec3& v, FieldContext& ctx) {
    static const char* const k[] = {"x", "y", "z"};
    float f[3] = {v.x, v.y, 0};
    if (!detail::ReadFloats(j, f, k, 3, 2, ctx)) return false;
    v = {f[0], f[1], f[2]};
    return true;
  }
  static void Copy(const Vec3& s, Vec3& d, FieldContext&) { d = s; }
};

template <>
struct FieldCodec<Vec4> {
  static bool Read(const Json& j, Vec4& v, FieldContext& ctx) {
    static const char* const k[] = {"x", "y", "z", "w"};
    float f[4] = {v.x, v.y, v.z, v.w};
    if (!detail::ReadFloats(j, f, k, 4, 4, ctx)) return false;
    v = {f[0], f[1], f[2], f[3]};
    return true;
  }
  static void Copy(const Vec4& s, Vec4& d, FieldContext&) { d = s; }
};

template <>
struct FieldCodec<Quat> {
  // Three numbers are Euler angles in degrees; four are a quaternion (x, y, z, w).
  static bool Read(const Json& j, Quat& q, FieldContext& ctx) {
    if (j.is_array() && j.size() == 3) {
      Vec3 e;
      if (!FieldCodec<Vec3>::Read(j, e, ctx)) return false;
      q = Quat::Euler(e);
      return true;
    }
    static const char* const k[] = {"x", "y", "z", "w"};
    float f[4] = {q.x, q.y, q.z, q.w};
    if (!detail::ReadFloats(j, f, k, 4, 4, ctx)) return false;
    q = Quat{f[0], f[1], f[2], f[3]}.normalized();
    return true;
  }
  static void Copy(const Quat& s, Quat& d, FieldContext&) { d = s; }
};

template <>
struct FieldCodec<Color> {
  // "#RRGGBB[AA]", [r, g, b(, a)] in 0..1, or {"r","g","b","a"}.
  static bool Read(const Json& j, Color& c, FieldContext& ctx) {
    if (j.is_string()) {
      Color parsed;
      if (!Color::TryParseHtml(j.get<std::string>(), parsed))
        return ctx.Error("bad colour \"" + j.get<std::string>() + "\""), false;
      c = parsed;
      return true;
    }
    static const char* const k[] = {"r", "g", "b", "a"};
    float f[4] = {c.r, c.g, c.b, 1};
    if (!detail::ReadFloats(j, f, k, 4, 3, ctx)) return false;
    c = {f[0], f[1], f[2], f[3]};
    return true;
  }
  static void Copy(const Color& s, Color& d, FieldContext&) { d = s; }
};

template <>
struct FieldCodec<Rect> {
  static bool Read(const Json& j, Rect& r, FieldContext& ctx) {
    static const char* const k[] = {"x", "y", "width", "height"};
    float f[4] = {r.x, r.y, r.width, r.height};
    if (!detail::ReadFloats(j, f, k, 4, 4, ctx)) return false;
    r = {f[0], f[1], f[2], f[3]};
    return true;
  }
  static void Copy(const Rect& s, Rect& d, FieldContext&) { d = s; }
};

template <class T, class A>
struct FieldCodec<std::vector<T, A>> {
  // A bad element is reported and skipped; the others are kept.
  static bool Read(const Json& j, std::vector<T, A>& out, FieldContext& ctx) {
    if (!j.is_array()) return ctx.Error("expected an array, got " + JsonKind(j)), false;
    std::vector<T, A> result;
    result.reserve(j.size());
    bool ok = true;
    std::string where = ctx.where;
    for (size_t i = 0; i < j.size(); ++i) {
      ctx.where = where + "[" + std::to_string(i) + "]";
      T v{};
      if (FieldCodec<T>::Read(j[i], v, ctx)) result.push_back(std::move(v));
      else ok = false;
    }
    ctx.where = where;
    out = std::move(result);
    return ok;
  }
  static void Copy(const std::vector<T, A>& s, std::vector<T, A>& d, FieldContext& ctx) {
    d.clear();
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) FieldCodec<T>::Copy(s[i], d[i], ctx);
  }
};

template <class T>
struct FieldCodec<std::map<std::string, T>> {
  static bool Read(const Json& j, std::map<std::string, T>& out, FieldContext& ctx) {
    if (!j.is_object()) return ctx.Error("expected an object, got " + JsonKind(j)), false;
    std::map<std::string, T> result;
    bool ok = true;
    std::string where = ctx.where;
    for (auto it = j.begin(); it != j.end(); ++it) {
      ctx.where = where + "." + it.key();
      T v{};
      if (FieldCodec<T>::Read(it.value(), v, ctx)) result.emplace(it.key(), std::move(v));
      else ok = false;
    }
    ctx.where = where;
    out = std::move(result);
    return ok;
  }
  static void Copy(const std::map<std::string, T>& s, std::map<std::string, T>& d, FieldContext& ctx) {
    d.clear();
    for (auto& [k, v] : s) FieldCodec<T>::Copy(v, d[k], ctx);
  }
};

template <class T>
struct FieldCodec<Ref<T>> {
  // {"ref": path} for objects and components of the same tree, {"asset": path} for assets, null for none.
  static bool Read(const Json& j, Ref<T>& out, FieldContext& ctx) {
    if (j.is_null()) {
      out.reset();
      return true;
    }
    Object* o = nullptr;
    std::string what;
    if (j.is_object() && j.contains("ref") && j["ref"].is_string()) {
      what = j["ref"].get<std::string>();
      o = ctx.ResolveRef(what);
    } else if (j.is_object() && j.contains("asset") && j["asset"].is_string()) {
      what = j["asset"].get<std::string>();
      o = ctx.LoadAsset(what, typeid(T));
      if (!o) return ctx.Error("asset \"" + what + "\" not found"), false;
    } else {
      return ctx.Error("expected {\"ref\": path} or {\"asset\": path}, got " + JsonKind(j)), false;
    }
    if (!o) return false;  // ResolveRef reported it
    T* t = dynamic_cast<T*>(o);
    if (!t) t = dynamic_cast<T*>(ctx.ComponentOfKind(o, typeid(T)));
    if (!t) return ctx.Error("\"" + what + "\" is not of the field's kind"), false;
    out = Ref<T>(t);
    return true;
  }
  static void Copy(const Ref<T>& s, Ref<T>& d, FieldContext& ctx) {
    T* src = s.get();
    d = src ? Ref<T>(dynamic_cast<T*>(ctx.Remap(src))) : Ref<T>();
  }
};

namespace detail {
bool ReadListeners(const Json& j, EventBase& ev, FieldContext& ctx);
void CopyListeners(const EventBase& s, EventBase& d, FieldContext& ctx);
}  // namespace detail

template <class... A>
struct FieldCodec<Event<A...>> {
  // [{"target": path, "type": component, "method": name, "arg"?: value}, ...]
  static bool Read(const Json& j, Event<A...>& ev, FieldContext& ctx) { return detail::ReadListeners(j, ev, ctx); }
  static void Copy(const Event<A...>& s, Event<A...>& d, FieldContext& ctx) { detail::CopyListeners(s, d, ctx); }
};

// ---- method argument conversion (lenient: texts become numbers or booleans) ----
namespace detail {
std::optional<int64_t> ArgToInt(const Json& j);
std::optional<double> ArgToDouble(const Json& j);
std::optional<bool> ArgToBool(const Json& j);
std::string ArgToString(const Json& j);

template <class A>
std::decay_t<A> ArgFromJson(const Json& j) {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, Json>) return j;
  else if constexpr (std::is_same_v<D, std::string>) return ArgToString(j);
  else if constexpr (std::is_same_v<D, bool>) {
    auto v = ArgToBool(j);
    if (!v) throw std::invalid_argument("argument is not a boolean: " + j.dump());
    return *v;
  } else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) {
    if constexpr (std::is_enum_v<D>) {
      if (j.is_string())
        if (const EnumInfo* info = FindEnumInfo(typeid(D)))
          if (auto v = info->ValueOf(j.get<std::string>())) return static_cast<D>(*v);
    }
    auto v = ArgToInt(j);
    if (!v) throw std::invalid_argument("argument is not a whole number: " + j.dump());
    return static_cast<D>(*v);
  } else if constexpr (std::is_floating_point_v<D>) {
    auto v = ArgToDouble(j);
    if (!v) throw std::invalid_argument("argument is not a number: " + j.dump());
    return static_cast<D>(*v);
  } else {
    static_assert(kAlwaysFalse<D>, "named methods take no argument or one bool, number, enum, text or Json");
  }
}
}  // namespace detail

// ---- registration ------------------------------------------------------------

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class F, class C>
  TypeBuilder& Field(const std::string& name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the field belongs to another class");
    FieldInfo f;
    f.name = name;
    f.read = [member](void* self, const Json& j, FieldContext& ctx) {
      return FieldCodec<F>::Read(j, static_cast<T*>(self)->*member, ctx);
    };
    f.copy = [member](const void* src, void* dst, FieldContext& ctx) {
      FieldCodec<F>::Copy(static_cast<const T*>(src)->*member, static_cast<T*>(dst)->*member, ctx);
    };
    if constexpr (std::is_base_of_v<EventBase, F>) {
      f.isEvent = true;
      f.event = [member](void* self) -> EventBase* { return &(static_cast<T*>(self)->*member); };
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // An event field: bound listeners from templates; found by name for code.
  template <class F, class C>
  TypeBuilder& Event(const std::string& name, F C::*member) {
    static_assert(std::is_base_of_v<EventBase, F>, "events are engine::Event fields");
    return Field(name, member);
  }

  // A field read and written through accessors (getter gives F, setter takes F).
  template <class G, class S>
  TypeBuilder& Property(const std::string& name, G getter, S setter) {
    using F = std::decay_t<std::invoke_result_t<G, const T&>>;
    FieldInfo f;
    f.name = name;
    f.read = [getter, setter](void* self, const Json& j, FieldContext& ctx) {
      T& t = *static_cast<T*>(self);
      F v = std::invoke(getter, std::as_const(t));
      if (!FieldCodec<F>::Read(j, v, ctx)) return false;
      std::invoke(setter, t, v);
      return true;
    };
    f.copy = [getter, setter](const void* src, void* dst, FieldContext& ctx) {
      T& d = *static_cast<T*>(dst);
      F v = std::invoke(getter, d);
      FieldCodec<F>::Copy(std::invoke(getter, *static_cast<const T*>(src)), v, ctx);
      std::invoke(setter, d, v);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A named method without argument or with one (bool, number, enum, text or Json).
  template <class R, class C, class... A>
  TypeBuilder& Method(const std::string& name, R (C::*fn)(A...)) {
    static_assert(std::is_base_of_v<C, T>, "the method belongs to another class");
    static_assert(sizeof...(A) <= 1, "named methods take at most one argument");
    info_.methods[name] = [fn](void* self, const Json& arg) {
      T* t = static_cast<T*>(self);
      if constexpr (sizeof...(A) == 0) {
        (void)arg;
        (t->*fn)();
      } else {
        (t->*fn)(detail::ArgFromJson<A...>(arg));
      }
    };
    return *this;
  }
  template <class R, class C, class... A>
  TypeBuilder& Method(const std::string& name, R (C::*fn)(A...) const) {
    static_assert(std::is_base_of_v<C, T>, "the method belongs to another class");
    static_assert(sizeof...(A) <= 1, "named methods take at most one argument");
    info_.methods[name] = [fn](void* self, const Json& arg) {
      const T* t = static_cast<const T*>(self);
      if constexpr (sizeof...(A) == 0) {
        (void)arg;
        (t->*fn)();
      } else {
        (t->*fn)(detail::ArgFromJson<A...>(arg));
      }
    };
    return *this;
  }
  // A named method as a function of the object and the argument.
  TypeBuilder& Method(const std::string& name, std::function<void(T&, const Json&)> fn) {
    info_.methods[name] = [fn = std::move(fn)](void* self, const Json& arg) { fn(*static_cast<T*>(self), arg); };
    return *this;
  }

  const TypeInfo& info() const { return info_; }

 private:
  TypeInfo& info_;
};

class TypeRegistry {
 public:
  static TypeRegistry& Get();

  // Registers T by its persistent name; Base (when given) must be a base class of T.
  template <class T, class Base = void>
  TypeBuilder<T> Add(const std::string& name);
  // A plain record (nested value) type: fields only.
  template <class R>
  TypeBuilder<R> Record(const std::string& name) {
    return Add<R>(name);
  }
  // Enumeration names for the enum codec ("ALBUM" -> 0 ...).
  template <class E>
  void Enum(const std::string& name, std::initializer_list<std::pair<const char*, E>> values);

  const TypeInfo* Find(const std::string& name) const;
  const TypeInfo* Find(std::type_index type) const;
  // The description of an object's dynamic type.
  const TypeInfo* FindFor(const Object& o) const { return Find(std::type_index(typeid(o))); }
  const EnumInfo* FindEnum(std::type_index type) const;
  std::vector<std::string> Names() const;

  // Makes an object of the named class as a B (null when the name is unknown,
  // abstract, or not a B).
  template <class B>
  std::unique_ptr<B> Create(const std::string& name) const;

  // Reads a JSON object's keys into the object's registered fields (base types
  // first). Keys in `skip` are left alone; unknown keys are reported. False on any error.
  bool ReadFields(Object& o, const Json& obj, FieldContext& ctx, const std::vector<std::string>& skip = {}) const;
  bool ReadFields(void* self, const TypeInfo& info, const Json& obj, FieldContext& ctx,
                  const std::vector<std::string>& skip = {}) const;
  // Copies every registered field of src into dst (same dynamic type).
  void CopyFields(const Object& src, Object& dst, FieldContext& ctx) const;

  // Calls a named method on the object; false when its type has no such method.
  // Exceptions from the method pass on.
  bool InvokeMethod(Object& target, const std::string& method, const Json& arg = Json()) const;
  bool HasMethod(const Object& target, const std::string& method) const;
  // The event field of that name, or null.
  EventBase* FindEvent(Object& target, const std::string& name) const;

  // Forgets everything (tests).
  void Clear();

 private:
  TypeInfo& Slot(const std::string& name, std::type_index type);
  void SetEnum(std::type_index type, EnumInfo info);

  std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
  std::unordered_map<std::type_index, EnumInfo> enums_;
};

// ---- templates ----

template <class T, class Base>
TypeBuilder<T> TypeRegistry::Add(const std::string& name) {
  TypeInfo& info = Slot(name, typeid(T));
  if constexpr (!std::is_void_v<Base>) {
    static_assert(std::is_base_of_v<Base, T>, "Base must be a base class of T");
    info.baseType = std::type_index(typeid(Base));
    info.toBase = [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); };
  } else if constexpr (std::is_base_of_v<Object, T> && !std::is_same_v<Object, T>) {
    // Engine objects without a registered base still count as Objects.
    info.baseType = std::type_index(typeid(Object));
    info.toBase = [](void* p) -> void* { return static_cast<Object*>(static_cast<T*>(p)); };
  }
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    info.make = []() -> void* { return new T(); };
  }
  info.destroy = [](void* p) { delete static_cast<T*>(p); };
  if constexpr (std::is_base_of_v<Object, T> && std::is_polymorphic_v<T>) {
    info.fromObject = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
  }
  return TypeBuilder<T>(info);
}

template <class E>
void TypeRegistry::Enum(const std::string& name, std::initializer_list<std::pair<const char*, E>> values) {
  EnumInfo info;
  info.name = name;
  for (auto& [n, v] : values) info.values.emplace_back(n, static_cast<int64_t>(v));
  SetEnum(typeid(E), std::move(info));
}

template <class B>
std::unique_ptr<B> TypeRegistry::Create(const std::string& name) const {
  const TypeInfo* info = Find(name);
  if (!info || !info->make || !info->IsA(typeid(B))) return nullptr;
  void* raw = info->make();
  return std::unique_ptr<B>(static_cast<B*>(info->UpcastTo(raw, typeid(B))));
}

}  // namespace engine
