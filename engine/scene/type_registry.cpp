/*
 * Holds the run-time tables of component classes, structs and enumerations, and turns JSON into
 * values of those types. Registration fills the tables; lookups by name or type then return
 * pointers into them, or null on a miss. Each ClassInfo points back to its registry, which is how
 * member lookups climb from a class to its base. The readers in detail return false when the JSON
 * does not fit, and use a FieldContext, when given one, to report problems and to turn paths into
 * objects and resources.
 */
#include "engine/scene/type_registry.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/scene_world.hpp"

namespace engine {
namespace {

// Base chains longer than this are treated as a registration loop.
constexpr int kMaxBaseDepth = 64;

}  // namespace

// ---------------------------------------------------------------- EnumInfo

const std::int64_t* EnumInfo::valueOf(std::string_view n) const {
  // The result points into values, so a miss (null) stays distinct from a member whose value is 0.
  // If a name is listed twice, the first one wins.
  for (const auto& [name, value] : values) {
    if (name == n) return &value;
  }
  return nullptr;
}

const std::string* EnumInfo::nameOf(std::int64_t v) const {
  // Where two names share a value, the one listed first is returned, so the order given to addEnum
  // decides which name is shown.
  for (const auto& [name, value] : values) {
    if (value == v) return &name;
  }
  return nullptr;
}

// ---------------------------------------------------------------- ClassInfo

const ClassInfo* ClassInfo::base() const {
  // The type of void marks a class without a base. The base is looked up on each call, not stored,
  // so base and derived can be registered in either order and a base registered again is picked
  // up. An unregistered base ends the chain.
  if (baseType_ == std::type_index(typeid(void)) || !registry_) return nullptr;
  return registry_->find(baseType_);
}

const FieldInfo* ClassInfo::findField(std::string_view name) const {
  const ClassInfo* c = this;
  // The search starts at the class itself, so a field declared there hides one of the same name in
  // a base. The depth limit ends the walk even if the bases form a loop.
  for (int depth = 0; c && depth < kMaxBaseDepth; ++depth, c = c->base()) {
    for (const FieldInfo& f : c->fields_) {
      if (f.name == name) return &f;
    }
  }
  return nullptr;
}

const MethodInfo* ClassInfo::findMethod(std::string_view name) const {
  const ClassInfo* c = this;
  for (int depth = 0; c && depth < kMaxBaseDepth; ++depth, c = c->base()) {
    auto it = c->methods_.find(name);
    if (it != c->methods_.end()) return &it->second;
  }
  return nullptr;
}

const RoutineInfo* ClassInfo::findRoutine(std::string_view name) const {
  const ClassInfo* c = this;
  for (int depth = 0; c && depth < kMaxBaseDepth; ++depth, c = c->base()) {
    auto it = c->routines_.find(name);
    if (it != c->routines_.end()) return &it->second;
  }
  return nullptr;
}

std::vector<std::string> ClassInfo::methodNames() const {
  // The set drops names that a derived class shares with its base and leaves the result sorted.
  std::set<std::string> names;
  const ClassInfo* c = this;
  for (int depth = 0; c && depth < kMaxBaseDepth; ++depth, c = c->base()) {
    for (const auto& [name, m] : c->methods_) names.insert(name);
  }
  return {names.begin(), names.end()};
}

bool ClassInfo::readField(Component& comp, std::string_view field, const Json& value,
                          FieldContext* ctx) const {
  // Problems go to the context when there is one and to the log otherwise, so a failed read is
  // reported either way.
  auto complain = [&](std::string what) {
    if (ctx) {
      ctx->problem(std::move(what));
    } else {
      log::warn(what);
    }
  };
  const ClassInfo* c = this;
  for (int depth = 0; c && depth < kMaxBaseDepth; ++depth, c = c->base()) {
    for (const FieldInfo& f : c->fields_) {
      if (f.name != field) continue;
      if (!f.read) {
        complain("field " + name_ + "." + f.name + " has no JSON form");
        return false;
      }
      // The cast belongs to c, the class that declares the field, not to the class the search
      // started from: the reader is given a pointer to the part of the component that holds the
      // field.
      if (!f.read(c->cast_(comp), value, *registry_, ctx)) {
        complain("field " + name_ + "." + f.name + ": value " + value.dump() + " does not fit");
        return false;
      }
      return true;
    }
  }
  complain("class " + name_ + " has no field '" + std::string(field) + "'");
  return false;
}

void ClassInfo::visitRefs(Component& comp, const RefVisitor& visit) const {
  const ClassInfo* c = this;
  // Unlike findField, this visits every level: a base field hidden by a derived one of the same
  // name still holds its own reference. As in readField, each level uses its own cast.
  for (int depth = 0; c && depth < kMaxBaseDepth; ++depth, c = c->base()) {
    for (const FieldInfo& f : c->fields_) {
      if (f.visitRefs) f.visitRefs(c->cast_(comp), visit, *registry_);
    }
  }
}

// ---------------------------------------------------------------- TypeRegistry

ClassInfo& TypeRegistry::addClass(std::string name, std::type_index type) {
  const ClassInfo* byName = find(name);
  const ClassInfo* byType = find(type);
  // The name and the type may match two different old entries, and both must go, or one table
  // would still lead to a replaced class. When both match the same entry, the second slot is null
  // so that it is handled once.
  for (const ClassInfo* old : {byName, byType == byName ? nullptr : byType}) {
    if (!old) continue;
    log::warn("TypeRegistry: class \"" + old->name_ + "\" registered again; its entry starts afresh");
    byName_.erase(old->name_);
    byType_.erase(old->type_);
  }
  auto info = std::make_unique<ClassInfo>();
  info->registry_ = this;
  info->name_ = name;
  info->type_ = type;
  // The entry is on the heap, so this reference and the table pointers hold when classes_ grows. A
  // replaced entry leaves the lookup tables but is not removed from classes_ here, so older
  // pointers to it do not dangle.
  ClassInfo& ref = *info;
  classes_.push_back(std::move(info));
  byName_[std::move(name)] = &ref;
  byType_[type] = &ref;
  // A cached answer may be a base class, or null, for a type that the new class now matches
  // better.
  classOfCache_.clear();
  return ref;
}

StructInfo& TypeRegistry::addStruct(std::string name, std::type_index type) {
  if (structsByType_.count(type)) {
    log::warn("TypeRegistry: struct \"" + name + "\" registered again; its entry starts afresh");
  }
  auto info = std::make_unique<StructInfo>();
  info->name = std::move(name);
  info->type = type;
  StructInfo& ref = *info;
  structs_.push_back(std::move(info));
  // Overwrites the pointer of an earlier registration; the earlier StructInfo itself stays in
  // structs_.
  structsByType_[type] = &ref;
  return ref;
}

void TypeRegistry::addEnum(std::string name, std::type_index type,
                           std::vector<std::pair<std::string, std::int64_t>> values) {
  if (enumsByType_.count(type) || enumsByName_.count(name)) {
    log::warn("TypeRegistry: enumeration \"" + name + "\" registered again; replaced");
  }
  auto info = std::make_unique<EnumInfo>();
  info->name = name;
  info->type = type;
  info->values = std::move(values);
  EnumInfo& ref = *info;
  enums_.push_back(std::move(info));
  // An enumeration is reachable both ways: readEnum looks it up by type, and findEnum also takes a
  // name. The name is moved only in the last statement, after its copy into info.
  enumsByType_[type] = &ref;
  enumsByName_[std::move(name)] = &ref;
}

const ClassInfo* TypeRegistry::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const ClassInfo* TypeRegistry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const ClassInfo* TypeRegistry::classOf(const Component& c) const {
  std::type_index type(typeid(c));
  auto cached = classOfCache_.find(type);
  // The test is for presence, not for null: a component with no registered class is cached as null
  // too, which saves repeating the scan below.
  if (cached != classOfCache_.end()) return cached->second;
  const ClassInfo* best = find(type);
  if (!best) {
    // An unregistered subclass: the most derived registered class it is an instance of.
    auto depth = [](const ClassInfo* info) {
      int d = 0;
      for (; info && d < kMaxBaseDepth; info = info->base()) ++d;
      return d;
    };
    int bestDepth = -1;
    // The longest chain of registered bases marks the most derived match. If A and its subclass B
    // are registered and c is of an unregistered subclass of B, both match: A has depth 1, B has
    // depth 2, and B is chosen. On equal depth the one met first stays.
    for (const auto& [t, info] : byType_) {
      if (!info->isInstance(c)) continue;
      int d = depth(info);
      if (d > bestDepth) {
        best = info;
        bestDepth = d;
      }
    }
  }
  classOfCache_[type] = best;
  return best;
}

const StructInfo* TypeRegistry::findStruct(std::type_index type) const {
  auto it = structsByType_.find(type);
  return it == structsByType_.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::findEnum(std::type_index type) const {
  auto it = enumsByType_.find(type);
  return it == enumsByType_.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::findEnum(std::string_view name) const {
  auto it = enumsByName_.find(name);
  return it == enumsByName_.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::classNames() const {
  std::vector<std::string> out;
  for (const auto& [name, info] : byName_) out.push_back(name);
  return out;
}

bool TypeRegistry::callMethod(Component& c, std::string_view method, const Arg& arg) const {
  const ClassInfo* info = classOf(c);
  const MethodInfo* m = info ? info->findMethod(method) : nullptr;
  // False means that the method, or a class for the component, was not found. True means that the
  // call was made, and says nothing about what the method did.
  if (!m) return false;
  std::string step = "method '" + std::string(method) + "'";
  // With a current world the call runs inside its guard, labelled with the method name; without
  // one it is made directly.
  if (SceneWorld* w = SceneWorld::current()) {
    w->guard(c, step, [&] { m->call(c, arg); });
  } else {
    m->call(c, arg);
  }
  return true;
}

Component* TypeRegistry::addComponent(SceneObject& object, std::string_view className) const {
  const ClassInfo* info = find(className);
  // A class may be registered without a factory; it can be looked up but not made here, and the
  // warning tells the two cases apart.
  if (!info || !info->factory_) {
    log::warn("addComponent(\"" + std::string(className) + "\") on '" + object.path() + "': " +
              (info ? "the class cannot be made by name" : "no such registered class"));
    return nullptr;
  }
  std::unique_ptr<Component> made = info->factory_();
  // Taken before the move, since made gives up its pointer in the attach call. The caller gets a
  // pointer that it does not own.
  Component* result = made.get();
  object.attachComponent(std::move(made), *info->componentType_);
  return result;
}

// ---------------------------------------------------------------- JSON readers

namespace detail {

bool jsonIsArray(const Json& j) { return j.is_array(); }
// For nlohmann a scalar has size 1 and null has size 0, so the size alone does not show that j is
// an array; jsonIsArray does.
std::size_t jsonSize(const Json& j) { return j.size(); }
// The index must be below jsonSize(j): this operator does no range check on a const array.
const Json& jsonAt(const Json& j, std::size_t i) { return j[i]; }
const Json* jsonMember(const Json& j, std::string_view name) {
  if (!j.is_object()) return nullptr;
  auto it = j.find(name);
  return it == j.end() ? nullptr : &*it;
}

bool jsonInteger(const Json& j, std::int64_t& out) {
  if (j.is_number_integer()) {
    // is_number_integer also covers unsigned values, and one above INT64_MAX would turn negative
    // in the conversion below.
    if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
      return false;
    }
    out = j.get<std::int64_t>();
    return true;
  }
  if (j.is_number_float()) {
    double d = j.get<double>();
    // Whole floats count as integers: 3.0 reads as 3, while 3.5 is refused. The limit of 9.2e18
    // lies just under 2^63 (about 9.223e18), so the cast is always in range.
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.2e18) return false;
    out = static_cast<std::int64_t>(d);
    return true;
  }
  return false;
}

bool jsonString(const Json& j, std::string& out) {
  if (!j.is_string()) return false;
  out = j.get<std::string>();
  return true;
}

bool readValue(const Json& j, bool& out, const TypeRegistry&) {
  if (j.is_boolean()) {
    out = j.get<bool>();
    return true;
  }
  // Integers stand in for booleans, with any nonzero value as true. A float is refused, even 1.0.
  if (j.is_number_integer()) {
    out = j.get<std::int64_t>() != 0;
    return true;
  }
  return false;
}

bool readValue(const Json& j, std::int64_t& out, const TypeRegistry&) { return jsonInteger(j, out); }

bool readValue(const Json& j, int& out, const TypeRegistry& r) {
  std::int64_t v = 0;
  // Reading through the 64-bit overload first lets the range be checked before narrowing:
  // 2147483648 is refused, not wrapped.
  if (!readValue(j, v, r) || v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

bool readValue(const Json& j, double& out, const TypeRegistry&) {
  if (!j.is_number()) return false;
  out = j.get<double>();
  return true;
}

bool readValue(const Json& j, float& out, const TypeRegistry& r) {
  double d = 0;
  if (!readValue(j, d, r)) return false;
  out = static_cast<float>(d);
  return true;
}

bool readValue(const Json& j, std::string& out, const TypeRegistry&) { return jsonString(j, out); }

namespace {

// Reads n floats from [a, b, ...] or {"x": a, "y": b, ...} (missing members keep their value).
bool readFloats(const Json& j, float* out, const char* const* names, std::size_t n) {
  // An array must have exactly n numbers. An object may name any subset, and its other members are
  // ignored, so {} succeeds and changes nothing. A failure can come after some elements of out are
  // written, so callers pass a temporary.
  if (j.is_array()) {
    if (j.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
      if (!j[i].is_number()) return false;
      out[i] = j[i].get<float>();
    }
    return true;
  }
  if (j.is_object()) {
    for (std::size_t i = 0; i < n; ++i) {
      auto it = j.find(names[i]);
      if (it == j.end()) continue;
      if (!it->is_number()) return false;
      out[i] = it->get<float>();
    }
    return true;
  }
  return false;
}

const char* const kXyzw[] = {"x", "y", "z", "w"};
const char* const kRgba[] = {"r", "g", "b", "a"};
const char* const kRect[] = {"x", "y", "width", "height"};

}  // namespace

bool readValue(const Json& j, Vec2& out, const TypeRegistry&) {
  float v[2] = {out.x, out.y};
  if (!readFloats(j, v, kXyzw, 2)) return false;
  out = {v[0], v[1]};
  return true;
}

bool readValue(const Json& j, Vec3& out, const TypeRegistry&) {
  // Starting from the current value makes partial objects work: {"y": 5} read over (1, 2, 3) gives
  // (1, 5, 3). out is assigned only after the whole read succeeds.
  float v[3] = {out.x, out.y, out.z};
  if (!readFloats(j, v, kXyzw, 3)) return false;
  out = {v[0], v[1], v[2]};
  return true;
}

bool readValue(const Json& j, Vec4& out, const TypeRegistry&) {
  float v[4] = {out.x, out.y, out.z, out.w};
  if (!readFloats(j, v, kXyzw, 4)) return false;
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

bool readValue(const Json& j, Quat& out, const TypeRegistry& r) {
  // Rotations are written in JSON as three Euler angles, not as four quaternion components, so an
  // array of four is refused. Starting from the current angles lets {"y": 90} replace one angle
  // and keep the other two.
  Vec3 e = out.eulerAngles();
  if (!readValue(j, e, r)) return false;
  out = Quat::euler(e);
  return true;
}

bool readValue(const Json& j, Color& out, const TypeRegistry&) {
  if (j.is_string()) {
    auto c = Color::fromHex(j.get<std::string>());
    if (!c) return false;
    out = *c;
    return true;
  }
  float v[4] = {out.r, out.g, out.b, out.a};
  // Three numbers set the colour and keep the current alpha, which is already in v[3]. Without
  // this branch the exact size check in readFloats would refuse them.
  if (j.is_array() && j.size() == 3) {
    if (!readFloats(j, v, kRgba, 3)) return false;
  } else if (!readFloats(j, v, kRgba, 4)) {
    return false;
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

bool readValue(const Json& j, Rect& out, const TypeRegistry&) {
  float v[4] = {out.x, out.y, out.width, out.height};
  if (!readFloats(j, v, kRect, 4)) return false;
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

bool readEnum(const Json& j, std::type_index type, std::int64_t& out, const TypeRegistry& r) {
  const EnumInfo* e = r.findEnum(type);
  // Names need a registered enumeration. Integers do not: they are passed on as they are, without
  // being looked up among the registered values.
  if (j.is_string()) {
    if (!e) return false;
    const std::int64_t* v = e->valueOf(j.get<std::string>());
    if (!v) return false;
    out = *v;
    return true;
  }
  return jsonInteger(j, out);
}

bool readStruct(const Json& j, std::type_index type, void* target, const TypeRegistry& r,
                FieldContext* ctx) {
  const StructInfo* s = r.findStruct(type);
  if (!s || !j.is_object()) return false;
  // In strict mode all keys are checked before the first field is written, so an unknown key
  // leaves target untouched. Otherwise unknown keys are ignored.
  if (ctx && ctx->strict()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool known = std::any_of(s->fields.begin(), s->fields.end(),
                               [&](const FieldInfo& f) { return f.name == it.key(); });
      if (!known) {
        ctx->problem("struct " + s->name + " has no field '" + it.key() + "'");
        return false;
      }
    }
  }
  for (const FieldInfo& f : s->fields) {
    auto it = j.find(f.name);
    // A field absent from the JSON keeps its present value, and one without a reader is passed
    // over.
    if (it == j.end() || !f.read) continue;
    if (!f.read(target, *it, r, ctx)) return false;
  }
  return true;
}

bool readRefTarget(const Json& j, FieldContext* ctx, SceneObject*& out, const ClassInfo*& named,
                   const TypeRegistry& r) {
  // Both outputs are cleared first, so a JSON null succeeds with no object and no class, which is
  // how a reference is emptied. Any other value must lead to an object, or the read fails.
  out = nullptr;
  named = nullptr;
  if (j.is_null()) return true;
  if (!j.is_object()) return false;
  auto ref = j.find("ref");
  if (ref == j.end() || !ref->is_string()) {
    if (ctx) ctx->problem("a reference is {\"ref\": \"<path>\"}");
    return false;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() != "ref" && it.key() != "component") {
      if (ctx) ctx->problem("unknown member '" + it.key() + "' in a reference");
      return false;
    }
  }
  // The class is optional. When given, it must be registered, and pickComponent can use it to
  // narrow the choice among an object's components.
  auto comp = j.find("component");
  if (comp != j.end()) {
    if (!comp->is_string()) {
      if (ctx) ctx->problem("\"component\" names a registered class");
      return false;
    }
    named = r.find(comp->get<std::string>());
    if (!named) {
      if (ctx) ctx->problem("unknown type \"" + comp->get<std::string>() + "\"");
      return false;
    }
  }
  if (!ctx) return false;  // references need the tree they point into
  out = ctx->resolveObject(ref->get<std::string>());
  return out != nullptr;
}

RefKey objectKey(const SceneObject* o) { return o ? o->refKey() : RefKey{}; }

Component* pickComponent(SceneObject& object, const ClassInfo* named,
                         bool (*isT)(const Component&), const char* declared, FieldContext* ctx) {
  for (Component* c : object.components()) {
    // A component must pass both tests: it is an instance of the class named in the JSON, if there
    // is one, and of the type the field declares. The first match in component order wins.
    if (named && !named->isInstance(*c)) continue;
    if (isT(*c)) return c;
  }
  if (ctx) {
    ctx->problem("'" + object.path() + "' has no " + (named ? named->name() + " that is a " : "") +
                 declared);
  }
  return nullptr;
}

namespace {

bool readArg(const Json& j, Arg& out, FieldContext* ctx) {
  // Null stands for a call without a value and gives a default Arg.
  if (j.is_null()) {
    out = Arg();
    return true;
  }
  if (!j.is_object() || j.size() != 1) {
    if (ctx) ctx->problem("an argument is one of {\"int\"|\"float\"|\"string\"|\"bool\": value}");
    return false;
  }
  const std::string& kind = j.begin().key();
  const Json& v = j.begin().value();
  std::int64_t i = 0;
  // A kind whose value does not fit falls through the remaining branches to the error: {"int":
  // 2.5} ends there, while {"int": 2.0} gives 2 and {"float": 2} gives 2.0f.
  if (kind == "int" && jsonInteger(v, i) && i >= INT32_MIN && i <= INT32_MAX) {
    out = Arg(static_cast<int>(i));
  } else if (kind == "float" && v.is_number()) {
    out = Arg(v.get<float>());
  } else if (kind == "string" && v.is_string()) {
    out = Arg(v.get<std::string>());
  } else if (kind == "bool" && v.is_boolean()) {
    out = Arg(v.get<bool>());
  } else {
    if (ctx) ctx->problem("argument " + j.dump() + " does not fit");
    return false;
  }
  return true;
}

}  // namespace

bool readCallList(const Json& j, CallList& out, const TypeRegistry& r, FieldContext* ctx) {
  if (!j.is_array()) return false;
  // Entries are gathered in a local list and moved to out only after the last one has passed, so
  // one bad entry leaves the existing list unchanged.
  CallList list;
  for (std::size_t i = 0; i < j.size(); ++i) {
    const Json& e = j[i];
    std::string at = "entry " + std::to_string(i) + ": ";
    if (!e.is_object()) {
      if (ctx) ctx->problem(at + "not an object");
      return false;
    }
    for (auto it = e.begin(); it != e.end(); ++it) {
      const std::string& k = it.key();
      if (k != "target" && k != "component" && k != "method" && k != "arg") {
        if (ctx) ctx->problem(at + "unknown member '" + k + "'");
        return false;
      }
    }
    auto target = e.find("target");
    auto comp = e.find("component");
    auto method = e.find("method");
    if (target == e.end() || comp == e.end() || !comp->is_string() || method == e.end() ||
        !method->is_string()) {
      if (ctx) ctx->problem(at + "needs \"target\", \"component\" and \"method\"");
      return false;
    }
    const ClassInfo* info = r.find(comp->get<std::string>());
    if (!info) {
      if (ctx) ctx->problem(at + "unknown type \"" + comp->get<std::string>() + "\"");
      return false;
    }
    // The method is looked up while reading, bases included, so a misspelt name is reported here
    // with its entry number and not at the first call.
    const MethodInfo* m = info->findMethod(method->get<std::string>());
    if (!m) {
      if (ctx) {
        ctx->problem(at + info->name() + " has no method \"" + method->get<std::string>() + "\"");
      }
      return false;
    }
    SceneObject* o = nullptr;
    const ClassInfo* named = nullptr;
    // A null target is accepted and gives an entry with an empty reference. Any other target needs
    // a context, since readRefTarget cannot resolve a path without one.
    if (!readRefTarget(*target, ctx, o, named, r)) return false;
    CallList::Entry entry;
    entry.target = Ref<SceneObject>(o);
    entry.componentType = info->name();
    entry.method = m->name;
    if (auto arg = e.find("arg"); arg != e.end() && !readArg(*arg, entry.arg, ctx)) return false;
    list.add(std::move(entry));
  }
  // Run-time listeners already added stay.
  out.entries() = std::move(list.entries());
  return true;
}

bool readResource(const Json& j, std::type_index handleType, std::shared_ptr<void>& out,
                  const TypeRegistry& r, FieldContext* ctx) {
  if (j.is_null()) {
    out.reset();
    return true;
  }
  // The object must have res as its only member. Every other shape becomes j.end(), so one test
  // below covers them all.
  auto res = j.is_object() && j.size() == 1 ? j.find("res") : j.end();
  if (res == j.end() || !res->is_string()) {
    if (ctx) ctx->problem("a resource is {\"res\": \"<path>\"}");
    return false;
  }
  const std::string path = res->get<std::string>();
  // The context's resolver comes before the registry's. With neither, the handle is emptied.
  if (ctx) {
    out = ctx->resolveResource(handleType, path);
  } else if (r.resourceResolver()) {
    out = r.resourceResolver()(handleType, path);
  } else {
    out.reset();
  }
  // A context reports its own misses, with the place they were asked from.
  if (!out && !ctx) log::warn("resource \"" + path + "\" is missing; the field stays empty");
  // A missing resource still counts as read: the JSON was well formed, and the caller sees the
  // miss as an empty handle. Only a wrong shape returns false.
  return true;
}

void visitStructRefs(std::type_index type, void* target, const RefVisitor& visit,
                     const TypeRegistry& r) {
  const StructInfo* s = r.findStruct(type);
  // An unregistered struct has no known fields, so there is nothing to visit.
  if (!s) return;
  for (const FieldInfo& f : s->fields) {
    if (f.visitRefs) f.visitRefs(target, visit, r);
  }
}

}  // namespace detail
}  // namespace engine
