/*
 * Describes classes and enumerations by name and by type index, and uses those descriptions to
 * read JSON into fields, copy fields between objects, and call methods or find events by name.
 * Registration goes through Slot and SetEnum; a lookup that misses lets TypeGroups run waiting
 * registrations before it gives up. Reading goes from ReadFields to ReadFieldsFrom, which walks
 * the type chain with ReadChain and then reports the members that no field took. Object pointers
 * travel as void*, so each step up the chain must go through toBase before a field or method of
 * that level is used. Problems are reported to the FieldContext, whose where text names the place.
 */
#include "engine/base/TypeRegistry.h"

#include "engine/base/FieldMembers.h"

#include "engine/base/TypeGroups.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace engine {

// ---- FieldContext defaults ----

Object* FieldContext::ResolveRef(const std::string& path) {
  // Reports as well as returning null: ReadListeners and the Ref codec add no message of their own
  // for a reference that gives null.
  Error("reference \"" + path + "\" cannot be resolved here");
  return nullptr;
}

Object* FieldContext::LoadAsset(const std::string& path, std::type_index) {
  Error("asset \"" + path + "\" cannot be loaded here");
  return nullptr;
}

// ---- EnumInfo ----

std::optional<int64_t> EnumInfo::ValueOf(const std::string& n) const {
  for (auto& [name, v] : values)
    if (name == n) return v;
  return std::nullopt;
}

// A value without a name comes back as its digits, 7 as "7"; ValueOf does not turn such digits
// back into a value. When two names share a value, the first listed is given.
std::string EnumInfo::NameOf(int64_t v) const {
  for (auto& [name, value] : values)
    if (value == v) return name;
  return std::to_string(v);
}

// ---- TypeInfo ----

const TypeInfo* TypeInfo::base() const { return baseType ? TypeRegistry::Get().Find(*baseType) : nullptr; }

bool TypeInfo::IsA(std::type_index t) const {
  for (const TypeInfo* i = this; i; i = i->base()) {
    if (i->type == t) return true;
    // The base may be named here without being registered, as Object is. base() is then null and
    // the loop ends, so this test is what lets such a type match.
    if (i->baseType && *i->baseType == t) return true;
  }
  return false;
}

// Sees registered types only: a base known just by its type index has no name to compare.
bool TypeInfo::IsA(const std::string& typeName) const {
  for (const TypeInfo* i = this; i; i = i->base())
    if (i->name == typeName) return true;
  return false;
}

// With several base classes a base part can lie at another address than the whole object, so the
// pointer is converted one level at a time and never simply reused. As in IsA, the target may be
// an unregistered base, hence the second comparison after the conversion.
void* TypeInfo::UpcastTo(void* self, std::type_index t) const {
  void* p = self;
  for (const TypeInfo* i = this; i && p; i = i->base()) {
    if (i->type == t) return p;
    if (!i->baseType || !i->toBase) return nullptr;
    p = i->toBase(p);
    if (*i->baseType == t) return p;
  }
  return nullptr;
}

// The nearest type wins, so a derived field hides a base field of the same name here; ReadChain,
// in contrast, reads the member into both.
const FieldInfo* TypeInfo::FindField(const std::string& n) const {
  for (const TypeInfo* i = this; i; i = i->base())
    for (auto& f : i->fields)
      if (f.name == n) return &f;
  return nullptr;
}

const MethodFn* TypeInfo::FindMethod(const std::string& n, const TypeInfo** owner) const {
  for (const TypeInfo* i = this; i; i = i->base()) {
    auto it = i->methods.find(n);
    if (it != i->methods.end()) {
      // The stored function casts its self pointer to the type that declared it, so a caller needs
      // the owner to convert the pointer first.
      if (owner) *owner = i;
      return &it->second;
    }
  }
  return nullptr;
}

// ---- detail helpers ----

namespace detail {

// Entries that are not given keep what the caller put in out: a colour of three numbers passes n =
// 4 and minCount = 3, and its fourth float stays at the preset 1. After a failure out may be
// partly written, so callers pass a scratch array and take it over only on true.
bool ReadFloats(const Json& j, float* out, const char* const* keys, size_t n, size_t minCount, FieldContext& ctx) {
  if (j.is_array()) {
    if (j.size() < minCount || j.size() > n)
      return ctx.Error("expected " + std::to_string(minCount) + (minCount == n ? "" : " to " + std::to_string(n)) +
                       " numbers, got " + std::to_string(j.size())),
             false;
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) return ctx.Error("expected numbers, got " + JsonKind(j[i])), false;
      out[i] = j[i].get<float>();
    }
    return true;
  }
  if (j.is_object()) {
    // In the object form every key is optional, whatever minCount says, and keys outside the list
    // are ignored without an error.
    for (size_t i = 0; i < n; ++i) {
      auto it = j.find(keys[i]);
      if (it == j.end()) continue;
      if (!it->is_number()) return ctx.Error(std::string("\"") + keys[i] + "\" is not a number"), false;
      out[i] = it->get<float>();
    }
    return true;
  }
  return ctx.Error("expected an array of numbers, got " + JsonKind(j)), false;
}

bool ReadRecordValue(const Json& j, void* p, std::type_index t, FieldContext& ctx) {
  const TypeInfo* info = TypeRegistry::Get().Find(t);
  if (!info) return ctx.Error(std::string("no codec for the field's type ") + t.name()), false;
  if (!j.is_object()) return ctx.Error("expected an object for " + info->name + ", got " + JsonKind(j)), false;
  return TypeRegistry::Get().ReadFields(p, *info, j, ctx);
}

namespace {
// Base fields are copied before derived ones. The const_cast is there because toBase takes a plain
// void*; the source is only read.
void CopyChain(const TypeInfo& info, const void* src, void* dst, FieldContext& ctx) {
  if (const TypeInfo* b = info.base(); b && info.toBase)
    CopyChain(*b, info.toBase(const_cast<void*>(src)), info.toBase(dst), ctx);
  for (auto& f : info.fields) f.copy(src, dst, ctx);
}
}  // namespace

bool CopyRecordValue(const void* src, void* dst, std::type_index t, FieldContext& ctx) {
  const TypeInfo* info = TypeRegistry::Get().Find(t);
  // False without an error lets the general codec fall back to plain assignment.
  if (!info) return false;
  CopyChain(*info, src, dst, ctx);
  return true;
}

const EnumInfo* FindEnumInfo(std::type_index t) { return TypeRegistry::Get().FindEnum(t); }

bool ReadListeners(const Json& j, EventBase& ev, FieldContext& ctx) {
  if (!j.is_array()) return ctx.Error("expected a list of listeners, got " + JsonKind(j)), false;
  auto& out = ev.mutableBoundListeners();
  // A value that is not a list leaves the old listeners in place; from here on they are replaced,
  // and a bad entry is left out while the good ones are kept.
  out.clear();
  bool ok = true;
  for (auto& l : j) {
    if (!l.is_object() || !l.contains("method") || !l["method"].is_string()) {
      ctx.Error("a listener needs \"target\" and \"method\"");
      ok = false;
      continue;
    }
    // Tells an absent key (empty text, allowed) from one of the wrong kind (no value, an error).
    auto text = [&l](const char* key) -> std::optional<std::string> {
      auto it = l.find(key);
      if (it == l.end()) return std::string();
      if (!it->is_string()) return std::nullopt;
      return it->get<std::string>();
    };
    auto path = text("target"), type = text("type");
    if (!path || !type) {
      ctx.Error("a listener's \"target\" and \"type\" are texts");
      ok = false;
      continue;
    }
    std::string method = l["method"].get<std::string>();
    // A target "Panel/Ok" with type "Button" is asked for as "Panel/Ok#Button"; without a type the
    // path goes alone.
    Object* target = ctx.ResolveRef(type->empty() ? *path : *path + "#" + *type);
    if (!target) {
      ok = false;
      continue;
    }
    // Checked while reading because InvokeBound ignores a false from InvokeMethod: a misspelt name
    // would otherwise do nothing, without a message.
    if (!TypeRegistry::Get().HasMethod(*target, method)) {
      ctx.Error("listener target \"" + *path + "\" has no method \"" + method + "\"");
      ok = false;
      continue;
    }
    BoundListener b;
    b.target = Ref<Object>(target);
    b.method = method;
    if (l.contains("arg")) {
      // hasArg is kept apart from the value so that an explicit null still counts as a given
      // argument.
      b.arg = l["arg"];
      b.hasArg = true;
    }
    out.push_back(std::move(b));
  }
  return ok;
}

void CopyListeners(const EventBase& s, EventBase& d, FieldContext& ctx) {
  auto& out = d.mutableBoundListeners();
  out.clear();
  for (auto& b : s.boundListeners()) {
    BoundListener c = b;
    // A target inside the copied tree becomes its copy; one outside stays the original.
    if (Object* t = b.target.get()) c.target = Ref<Object>(ctx.Remap(t));
    out.push_back(std::move(c));
  }
}

std::optional<int64_t> ArgToInt(const Json& j) {
  if (j.is_number_integer()) return j.get<int64_t>();
  if (j.is_number_float()) {
    double d = j.get<double>();  // past the range of int64 the cast is undefined
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) return std::nullopt;
    // Cuts towards zero: 3.9 gives 3 and -3.9 gives -3.
    return static_cast<int64_t>(d);
  }
  if (j.is_boolean()) return j.get<bool>() ? 1 : 0;
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    int64_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be used up: "12" is accepted, "12x" and "3.5" are not.
    if (ec == std::errc() && p == s.data() + s.size()) return v;
  }
  return std::nullopt;
}

std::optional<double> ArgToDouble(const Json& j) {
  if (j.is_number()) return j.get<double>();
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    // Without this, strtod would stop at the start, which is also the end, and an empty text would
    // pass as 0.
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (end == s.c_str() + s.size()) return v;
  }
  return std::nullopt;
}

std::optional<bool> ArgToBool(const Json& j) {
  if (j.is_boolean()) return j.get<bool>();
  if (j.is_number_integer()) return j.get<int64_t>() != 0;
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    // The cast to unsigned char matters: tolower is undefined for negative values other than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    if (s == "true" || s == "1") return true;
    if (s == "false" || s == "0") return false;
  }
  return std::nullopt;
}

// A text is returned without quotes, whereas dump would add them; numbers, arrays and objects
// become their JSON text.
std::string ArgToString(const Json& j) {
  if (j.is_string()) return j.get<std::string>();
  if (j.is_null()) return std::string();
  if (j.is_boolean()) return j.get<bool>() ? "True" : "False";
  return j.dump();
}

}  // namespace detail

// ---- EventBase ----

void EventBase::InvokeBound(const Json& dynamicArg) const {
  // Iterates over a copy, since a called method may change this event's listeners. A listener's
  // own argument takes precedence over the one passed in, and an exception from a method stops the
  // remaining listeners.
  auto snapshot = bound_;
  for (auto& b : snapshot) {
    Object* t = b.target.get();
    if (!t) continue;
    TypeRegistry::Get().InvokeMethod(*t, b.method, b.hasArg ? b.arg : dynamicArg);
  }
}

// ---- TypeRegistry ----

// Immortal on purpose: tearing the descriptions down at exit is only work, and
// objects destroyed at exit may still look their types up. Its tables start with
// room for every type the client registers: growing them would hash each type's
// name again (type indices keep no hash).
TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry& registry = [] () -> TypeRegistry& {
    TypeRegistry& r = *std::make_unique<TypeRegistry>().release();
    r.byName_.reserve(1024);
    r.byType_.reserve(1024);
    return r;
  }();
  return registry;
}

TypeInfo& TypeRegistry::Slot(const std::string& name, std::type_index type) {
  // Each table is hashed once: a type index hashes its class's mangled name every time.
  auto [named, newName] = byName_.try_emplace(name);
  // Thrown before the type table is touched, so a clash leaves both tables as they were.
  if (!newName && named->second->type != type)
    throw std::logic_error("type name \"" + name + "\" is already registered for another class");
  auto [typed, newType] = byType_.try_emplace(type, nullptr);
  if (!newType && TypeGroups::RegisteringDeferred()) {
    // Registered meanwhile (its library asked for itself): kept as it is, since a lookup
    // under way may be reading it. The deferred description goes nowhere.
    if (newName) byName_.erase(named);
    TypeGroups::Dropped(name);
    static std::unique_ptr<TypeInfo> discarded;
    // The caller goes on filling the returned description, so it must outlive this call; it is
    // held until the next one is dropped.
    discarded = std::make_unique<TypeInfo>(name, type);
    return *discarded;
  }
  if (!newName) {
    // Registering again replaces the description (the name and the class are both known).
    *named->second = TypeInfo(name, type);
    typed->second = named->second.get();
    return *named->second;
  }
  if (!newType) {
    // One class, one persistent name: the newer one wins, the old name is dropped.
    const std::string old = typed->second->name;
    // The name is copied first because erasing destroys the description that holds it. Pointers
    // that earlier lookups returned for the old name end here; the entry just added for the new
    // name stays valid.
    byName_.erase(old);
  }
  named->second = std::make_unique<TypeInfo>(name, type);
  // byName_ owns the description, byType_ only points to it.
  typed->second = named->second.get();
  return *named->second;
}

void TypeRegistry::SetEnum(std::type_index type, EnumInfo info) {
  auto [it, added] = enums_.try_emplace(type);
  if (!added && TypeGroups::RegisteringDeferred()) {
    TypeGroups::Dropped(info.name);  // kept as it is, as for types in Slot
    return;
  }
  it->second = std::move(info);
}

// Although const, a miss can add types to the registry. The lambda assigns the iterator anew after
// each registration, since insertions may rehash the table and invalidate the old one.
const TypeInfo* TypeRegistry::Find(const std::string& name) const {
  auto it = byName_.find(name);
  // A miss registers the deferred libraries in turn until the name is there.
  if (it == byName_.end())
    TypeGroups::RegisterDeferredUntil([&] { return (it = byName_.find(name)) != byName_.end(); });
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  // Walks along a chain ask for Object through base() at their end; without the exception below,
  // the first such walk would run every waiting registration.
  auto it = byType_.find(type);
  // Object, the root of every registered chain, is never registered itself.
  if (it == byType_.end() && type != std::type_index(typeid(Object)))
    TypeGroups::RegisterDeferredUntil([&] { return (it = byType_.find(type)) != byType_.end(); });
  return it == byType_.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
  auto it = enums_.find(type);
  if (it == enums_.end())
    TypeGroups::RegisterDeferredUntil([&] { return (it = enums_.find(type)) != enums_.end(); });
  return it == enums_.end() ? nullptr : &it->second;
}

std::vector<std::string> TypeRegistry::Names() const {
  // Everything waiting is registered first, so the list does not depend on which lookups came
  // before.
  while (TypeGroups::RegisterNextDeferred()) {
  }
  std::vector<std::string> out;
  for (auto& [n, i] : byName_) out.push_back(n);
  std::sort(out.begin(), out.end());
  return out;
}

namespace {

// The members of a parsed JSON object, by place.
struct JsonMembers {
  // Places are indices into the object's members, the same ones Taken records. Both references are
  // borrowed and must outlive the read.
  const Json::object_t& obj;
  const std::vector<std::string>& skip;
  size_t Count() const { return obj.size(); }
  std::string_view Key(size_t i) const { return obj.begin()[static_cast<std::ptrdiff_t>(i)].first; }
  const Json& Value(size_t i) const { return obj.begin()[static_cast<std::ptrdiff_t>(i)].second; }
  std::ptrdiff_t Find(const std::string& key) const {
    auto it = obj.find(key);
    return it == obj.end() ? -1 : it - obj.begin();
  }
  bool Skipped(std::string_view key) const { return std::find(skip.begin(), skip.end(), key) != skip.end(); }
};

// Members a reader keeps itself (skipped keys already left out).
struct ListedMembers {
  const std::vector<FieldMember>& members;
  size_t Count() const { return members.size(); }
  std::string_view Key(size_t i) const { return members[i].key; }
  const Json& Value(size_t i) const { return *members[i].value; }
  std::ptrdiff_t Find(const std::string& key) const {
    // The first of two equal keys is found; the second is never taken and ends up reported as an
    // unknown field.
    for (size_t i = 0; i < members.size(); ++i)
      if (members[i].key == key) return static_cast<std::ptrdiff_t>(i);
    return -1;
  }
  bool Skipped(std::string_view) const { return false; }
};

// Which members a field took: a word of flags for most objects, a list for big ones.
class Taken {
 public:
  explicit Taken(size_t count) {
    // Up to 64 members fit the bits of few_; from 65 on many_ is sized, and its being non-empty is
    // what selects the list.
    if (count > 64) many_.resize(count);
  }
  void Set(size_t i) {
    if (many_.empty()) few_ |= uint64_t{1} << i;
    else many_[i] = 1;
  }
  bool Get(size_t i) const { return many_.empty() ? (few_ >> i) & 1 : many_[i] != 0; }

 private:
  uint64_t few_ = 0;
  std::vector<char> many_;
};

// Each registered field of the type and its bases, the root type's first (the
// chain is walked down before anything is read), read from its member.
template <class Members>
bool ReadChain(const TypeInfo& ti, void* self, const std::string& prefix, const Members& obj, Taken& taken,
               FieldContext& ctx) {
  bool ok = true;
  const TypeInfo* base = ti.base();
  // A base that is named but not registered gives a pointer without a description, and is passed
  // over.
  if (void* up = ti.toBase ? ti.toBase(self) : nullptr; up && base) ok = ReadChain(*base, up, prefix, obj, taken, ctx);
  for (auto& f : ti.fields) {
    // A skipped key is the template's own ("type" names the component), never a field's value.
    if (obj.Skipped(f.name)) continue;
    const std::ptrdiff_t at = obj.Find(f.name);
    if (at < 0) continue;
    // Marked before the value is read, so a bad value is reported once and not again as an unknown
    // member.
    taken.Set(static_cast<size_t>(at));
    ctx.where.assign(prefix).append(".").append(f.name);
    if (!f.read(self, obj.Value(static_cast<size_t>(at)), ctx)) ok = false;
  }
  return ok;
}

// The fields read, then every member that no field took reported.
template <class Members>
bool ReadFieldsFrom(void* self, const TypeInfo& info, const Members& obj, FieldContext& ctx) {
  // A copy, because ReadChain overwrites ctx.where for each field. At the top level, where it is
  // empty, the type's name serves as prefix: field "m_Size" of "Client.Box" is reported as
  // "Client.Box.m_Size".
  const std::string where = ctx.where;
  Taken taken(obj.Count());
  bool ok = ReadChain(info, self, where.empty() ? info.name : where, obj, taken, ctx);
  // Put back before the leftovers are reported, so those messages name the object and not the last
  // field read.
  ctx.where = where;
  for (size_t i = 0; i < obj.Count(); ++i) {
    if (taken.Get(i) || obj.Skipped(obj.Key(i))) continue;
    ctx.Error(info.name + " has no field \"" + std::string(obj.Key(i)) + "\"");
    ok = false;
  }
  return ok;
}

}  // namespace

bool TypeRegistry::ReadFields(void* self, const TypeInfo& info, const Json& obj, FieldContext& ctx,
                              const std::vector<std::string>& skip) const {
  if (!obj.is_object()) return ctx.Error("expected an object for " + info.name), false;
  return ReadFieldsFrom(self, info, JsonMembers{obj.get_ref<const Json::object_t&>(), skip}, ctx);
}

bool TypeRegistry::ReadFields(Object& o, const Json& obj, FieldContext& ctx, const std::vector<std::string>& skip) const {
  // Looks up the exact dynamic type: an object of an unregistered class is an error even when its
  // base is registered.
  const TypeInfo* info = FindFor(o);
  if (!info || !info->fromObject) return ctx.Error(std::string("type not registered: ") + typeid(o).name()), false;
  return ReadFields(info->fromObject(&o), *info, obj, ctx, skip);
}

bool ReadFieldMembers(Object& o, const std::vector<FieldMember>& members, FieldContext& ctx) {
  const TypeInfo* info = TypeRegistry::Get().FindFor(o);
  if (!info || !info->fromObject) return ctx.Error(std::string("type not registered: ") + typeid(o).name()), false;
  return ReadFieldsFrom(info->fromObject(&o), *info, ListedMembers{members}, ctx);
}

void TypeRegistry::CopyFields(const Object& src, Object& dst, FieldContext& ctx) const {
  const TypeInfo* info = FindFor(src);
  // Objects of different or unregistered types are left untouched, without an error.
  if (!info || !info->fromObject || FindFor(dst) != info) return;
  void* s = info->fromObject(const_cast<Object*>(&src));
  void* d = info->fromObject(&dst);
  if (s && d) detail::CopyRecordValue(s, d, info->type, ctx);
}

bool TypeRegistry::InvokeMethod(Object& target, const std::string& method, const Json& arg) const {
  const TypeInfo* info = FindFor(target);
  if (!info || !info->fromObject) return false;
  const TypeInfo* owner = nullptr;
  const MethodFn* fn = info->FindMethod(method, &owner);
  if (!fn) return false;
  // If the method is declared by a base, the pointer is moved up to that base's part before the
  // call. The call may throw, also when the argument cannot be converted.
  void* self = info->UpcastTo(info->fromObject(&target), owner->type);
  if (!self) return false;
  (*fn)(self, arg);
  return true;
}

bool TypeRegistry::HasMethod(const Object& target, const std::string& method) const {
  const TypeInfo* info = FindFor(target);
  return info && info->FindMethod(method);
}

EventBase* TypeRegistry::FindEvent(Object& target, const std::string& name) const {
  const TypeInfo* info = FindFor(target);
  if (!info || !info->fromObject) return nullptr;
  void* self = info->fromObject(&target);
  // The pointer climbs together with the type, as each event accessor expects a pointer to its own
  // class. A plain field of the same name does not end the search.
  for (const TypeInfo* i = info; i && self; i = i->base()) {
    for (auto& f : i->fields)
      if (f.name == name && f.event) return f.event(self);
    self = i->toBase ? i->toBase(self) : nullptr;
  }
  return nullptr;
}

void TypeRegistry::Clear() {
  byName_.clear();
  byType_.clear();
  enums_.clear();
  // Must go with the tables: otherwise FirstRegistration would still call the libraries done and
  // they would not register again. Descriptions handed out earlier are destroyed by this call.
  TypeGroups::Clear();
}

}  // namespace engine
