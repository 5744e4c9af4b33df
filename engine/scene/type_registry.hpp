#pragma once
// TypeRegistry: names for component classes, their fields, methods, routines, and for
// enumerations and plain structs. Filled explicitly by registration functions
// (`void registerTypes(engine::TypeRegistry&)`); owned by the SceneWorld and alive as long as it.
// Look-ups on a class walk to its registered bases.

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/arg.hpp"
#include "engine/scene/call_list.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {

using Json = nlohmann::ordered_json;

class SceneObject;
class TypeRegistry;

enum class FieldKind {
  Bool, Int, Float, Double, String, Vec2, Vec3, Vec4, Quat, Color, Rect,
  Enum, Struct, ObjectRef, ComponentRef, CallList, Resource, List, Other
};

// Called with every Ref a value holds; it may rewrite the Ref's key (instantiate does).
using RefVisitor = std::function<void(RefBase&)>;

// Finds a resource by the C++ type its handle points at (e.g. render::Texture) and a resource
// path; null when missing. The resources module provides one, so this module needs none of it.
using ResourceResolver =
    std::function<std::shared_ptr<void>(std::type_index handleType, std::string_view path)>;

// What a loader of a whole tree (templates, scene files) offers field readers beyond the value:
// object references resolved against the tree being loaded, resources by path, and a place to
// say why a value did not fit. Implemented by the loader; lives for one read.
class FieldContext {
 public:
  virtual ~FieldContext() = default;
  // The object {"ref": path} names; null when nothing matches (call problem() with the reason).
  virtual SceneObject* resolveObject(std::string_view path) = 0;
  // The resource {"res": path} names; null when missing. A missing resource is not an error:
  // the field is left empty and the context logs the warning.
  virtual std::shared_ptr<void> resolveResource(std::type_index handleType, std::string_view path) = 0;
  // Records why the value being read does not fit (the loader adds file and JSON pointer).
  virtual void problem(std::string what) = 0;
  // Unknown members of structs are refused rather than ignored.
  virtual bool strict() const { return true; }
};

// One registered field; owned by its ClassInfo or StructInfo, lives as long as the registry.
struct FieldInfo {
  std::string name;
  FieldKind kind = FieldKind::Other;
  FieldKind elementKind = FieldKind::Other;  // for lists
  std::type_index valueType = typeid(void);
  // `owner` points at the object of the class (or struct) that declared the field. References
  // and call lists need a context (null: they do not fit); resources use the context's resolver,
  // else the registry's.
  std::function<bool(void* owner, const Json& value, const TypeRegistry& r, FieldContext* ctx)> read;
  // Null when the value can hold no Ref.
  std::function<void(void* owner, const RefVisitor& visit, const TypeRegistry& r)> visitRefs;
};

// One named method; owned by its ClassInfo.
struct MethodInfo {
  std::string name;
  bool action = false;   // also listed in the named-action table
  bool takesArg = false;
  std::function<void(Component&, const Arg&)> call;
};

// One named routine; owned by its ClassInfo.
struct RoutineInfo {
  std::string name;
  bool takesArg = false;
  std::function<Routine(Component&, const Arg&)> make;
};

// A registered plain struct; owned by the registry.
struct StructInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::vector<FieldInfo> fields;
};

// A registered enumeration; owned by the registry.
struct EnumInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::vector<std::pair<std::string, std::int64_t>> values;
  const std::int64_t* valueOf(std::string_view name) const;
  const std::string* nameOf(std::int64_t value) const;
};

// A registered component class; owned by the registry, never freed while it lives (a repeated
// registration makes a new entry and unlists the old one).
class ClassInfo {
 public:
  const std::string& name() const { return name_; }
  std::type_index type() const { return type_; }
  // Resolved through the registry at each call, so a base may be registered after its subclass.
  const ClassInfo* base() const;
  const std::vector<FieldInfo>& ownFields() const { return fields_; }
  const FieldInfo* findField(std::string_view name) const;
  const MethodInfo* findMethod(std::string_view name) const;
  const RoutineInfo* findRoutine(std::string_view name) const;
  // Every method name visible on the class (own and bases), sorted.
  std::vector<std::string> methodNames() const;
  bool noClone() const { return noClone_; }
  bool canCreate() const { return static_cast<bool>(factory_); }
  const ComponentType& componentType() const { return *componentType_; }
  bool isInstance(const Component& c) const { return isInstance_(c); }
  // Reads one field (walking bases) from JSON; false with a warning when it does not fit (with a
  // context: no warning, the reason goes to ctx->problem()).
  bool readField(Component& c, std::string_view field, const Json& value,
                 FieldContext* ctx = nullptr) const;
  // Visits every Ref in the fields of c (own and bases).
  void visitRefs(Component& c, const RefVisitor& visit) const;

 private:
  friend class TypeRegistry;
  template <class T>
  friend class ClassBuilder;

  const TypeRegistry* registry_ = nullptr;
  std::string name_;
  std::type_index type_ = typeid(void);
  std::type_index baseType_ = typeid(void);
  const ComponentType* componentType_ = nullptr;
  std::function<std::unique_ptr<Component>()> factory_;
  std::function<bool(const Component&)> isInstance_;
  std::function<void*(Component&)> cast_;
  std::vector<FieldInfo> fields_;
  std::map<std::string, MethodInfo, std::less<>> methods_;
  std::map<std::string, RoutineInfo, std::less<>> routines_;
  bool noClone_ = false;
};

namespace detail {

// JSON access for the header templates (the JSON library stays out of this header).
bool jsonIsArray(const Json& j);
std::size_t jsonSize(const Json& j);
const Json& jsonAt(const Json& j, std::size_t i);
const Json* jsonMember(const Json& j, std::string_view name);
bool jsonInteger(const Json& j, std::int64_t& out);
bool jsonString(const Json& j, std::string& out);

bool readValue(const Json& j, bool& out, const TypeRegistry&);
bool readValue(const Json& j, int& out, const TypeRegistry&);
bool readValue(const Json& j, std::int64_t& out, const TypeRegistry&);
bool readValue(const Json& j, float& out, const TypeRegistry&);
bool readValue(const Json& j, double& out, const TypeRegistry&);
bool readValue(const Json& j, std::string& out, const TypeRegistry&);
bool readValue(const Json& j, Vec2& out, const TypeRegistry&);
bool readValue(const Json& j, Vec3& out, const TypeRegistry&);
bool readValue(const Json& j, Vec4& out, const TypeRegistry&);
bool readValue(const Json& j, Quat& out, const TypeRegistry&);  // Euler degrees
bool readValue(const Json& j, Color& out, const TypeRegistry&);
bool readValue(const Json& j, Rect& out, const TypeRegistry&);
bool readEnum(const Json& j, std::type_index type, std::int64_t& out, const TypeRegistry&);
bool readStruct(const Json& j, std::type_index type, void* target, const TypeRegistry&,
                FieldContext* ctx = nullptr);
// {"ref": path}: the object it names through ctx (null JSON gives an empty reference: ok with
// *out null). With "component": the named registered class, else null in *named.
bool readRefTarget(const Json& j, FieldContext* ctx, SceneObject*& out, const ClassInfo*& named,
                   const TypeRegistry& r);
// Picks the component of a Ref<T> field on object: the first that is a `named` (when given) and
// passes isT. Null (with the reason in ctx) when none.
Component* pickComponent(SceneObject& object, const ClassInfo* named,
                         bool (*isT)(const Component&), const char* declared, FieldContext* ctx);
bool readCallList(const Json& j, CallList& out, const TypeRegistry& r, FieldContext* ctx);
RefKey objectKey(const SceneObject* o);  // empty key for null
// {"res": path} (null JSON: empty). A missing resource leaves out empty with a warning, true.
bool readResource(const Json& j, std::type_index handleType, std::shared_ptr<void>& out,
                  const TypeRegistry& r, FieldContext* ctx);
void visitStructRefs(std::type_index type, void* target, const RefVisitor& visit,
                     const TypeRegistry&);

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
  using Element = T;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
  using Element = T;
};

template <class T>
constexpr bool kIsMathValue = std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
                              std::is_same_v<T, Vec4> || std::is_same_v<T, Quat> ||
                              std::is_same_v<T, Color> || std::is_same_v<T, Rect>;

template <class T>
constexpr FieldKind kindOf() {
  if constexpr (std::is_same_v<T, bool>) return FieldKind::Bool;
  else if constexpr (std::is_enum_v<T>) return FieldKind::Enum;
  else if constexpr (std::is_integral_v<T>) return FieldKind::Int;
  else if constexpr (std::is_same_v<T, float>) return FieldKind::Float;
  else if constexpr (std::is_same_v<T, double>) return FieldKind::Double;
  else if constexpr (std::is_same_v<T, std::string>) return FieldKind::String;
  else if constexpr (std::is_same_v<T, Vec2>) return FieldKind::Vec2;
  else if constexpr (std::is_same_v<T, Vec3>) return FieldKind::Vec3;
  else if constexpr (std::is_same_v<T, Vec4>) return FieldKind::Vec4;
  else if constexpr (std::is_same_v<T, Quat>) return FieldKind::Quat;
  else if constexpr (std::is_same_v<T, Color>) return FieldKind::Color;
  else if constexpr (std::is_same_v<T, Rect>) return FieldKind::Rect;
  else if constexpr (std::is_same_v<T, Ref<SceneObject>>) return FieldKind::ObjectRef;
  else if constexpr (std::is_base_of_v<RefBase, T>) return FieldKind::ComponentRef;
  else if constexpr (std::is_same_v<T, CallList>) return FieldKind::CallList;
  else if constexpr (IsSharedPtr<T>::value) return FieldKind::Resource;
  else if constexpr (IsVector<T>::value) return FieldKind::List;
  else if constexpr (std::is_class_v<T>) return FieldKind::Struct;
  else return FieldKind::Other;
}

template <class T>
constexpr bool mayHoldRefs() {
  if constexpr (std::is_base_of_v<RefBase, T> || std::is_same_v<T, CallList>) return true;
  else if constexpr (IsVector<T>::value) return mayHoldRefs<typename IsVector<T>::Element>();
  else if constexpr (IsSharedPtr<T>::value) return false;
  else if constexpr (std::is_class_v<T>)
    return !std::is_same_v<T, std::string> && !kIsMathValue<T>;
  else return false;
}

template <class T>
bool readAny(const Json& j, T& out, const TypeRegistry& r, FieldContext* ctx = nullptr) {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> ||
                std::is_same_v<T, std::int64_t> || std::is_same_v<T, float> ||
                std::is_same_v<T, double> || std::is_same_v<T, std::string> || kIsMathValue<T>) {
    return readValue(j, out, r);
  } else if constexpr (std::is_enum_v<T>) {
    std::int64_t v = 0;
    if (!readEnum(j, typeid(T), v, r)) return false;
    out = static_cast<T>(v);
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    std::int64_t v = 0;
    if (!readValue(j, v, r)) return false;
    out = static_cast<T>(v);
    return true;
  } else if constexpr (std::is_same_v<T, Ref<SceneObject>>) {
    SceneObject* o = nullptr;
    const ClassInfo* named = nullptr;
    if (!readRefTarget(j, ctx, o, named, r)) return false;
    out.setKey(objectKey(o));
    return true;
  } else if constexpr (std::is_base_of_v<RefBase, T>) {
    using C = std::remove_cv_t<std::remove_pointer_t<decltype(std::declval<T>().get())>>;
    SceneObject* o = nullptr;
    const ClassInfo* named = nullptr;
    if (!readRefTarget(j, ctx, o, named, r)) return false;
    if (!o) {
      out = T();
      return true;
    }
    static std::string declared;
    Component* c = pickComponent(
        *o, named, [](const Component& x) { return dynamic_cast<const C*>(&x) != nullptr; },
        demangle(typeid(C).name(), declared), ctx);
    if (!c) return false;
    out = T(dynamic_cast<C*>(c));
    return true;
  } else if constexpr (std::is_same_v<T, CallList>) {
    return readCallList(j, out, r, ctx);
  } else if constexpr (IsSharedPtr<T>::value) {
    using E = typename IsSharedPtr<T>::Element;
    std::shared_ptr<void> found;
    if (!readResource(j, typeid(std::remove_cv_t<E>), found, r, ctx)) return false;
    out = std::static_pointer_cast<E>(found);
    return true;
  } else if constexpr (IsVector<T>::value) {
    using E = typename IsVector<T>::Element;
    if constexpr (std::is_default_constructible_v<E>) {
      if (!jsonIsArray(j)) return false;
      T values;
      for (std::size_t i = 0, n = jsonSize(j); i < n; ++i) {
        E e{};
        if (!readAny(jsonAt(j, i), e, r, ctx)) return false;
        values.push_back(std::move(e));
      }
      out = std::move(values);
      return true;
    } else {
      return false;
    }
  } else if constexpr (std::is_class_v<T>) {
    return readStruct(j, typeid(T), &out, r, ctx);
  } else {
    return false;
  }
}

template <class T>
void visitAny(T& value, const RefVisitor& visit, const TypeRegistry& r) {
  if constexpr (std::is_base_of_v<RefBase, T>) {
    visit(value);
  } else if constexpr (std::is_same_v<T, CallList>) {
    value.visitRefs(visit);
  } else if constexpr (IsVector<T>::value) {
    if constexpr (mayHoldRefs<typename IsVector<T>::Element>()) {
      for (auto& e : value) visitAny(e, visit, r);
    }
  } else if constexpr (mayHoldRefs<T>()) {
    visitStructRefs(typeid(T), &value, visit, r);
  }
}

template <class O, class M>
FieldInfo makeField(std::string name, M O::*member) {
  FieldInfo f;
  f.name = std::move(name);
  f.kind = kindOf<M>();
  if constexpr (IsVector<M>::value) f.elementKind = kindOf<typename IsVector<M>::Element>();
  f.valueType = typeid(M);
  f.read = [member](void* owner, const Json& j, const TypeRegistry& r, FieldContext* ctx) {
    return readAny(j, static_cast<O*>(owner)->*member, r, ctx);
  };
  if constexpr (mayHoldRefs<M>()) {
    f.visitRefs = [member](void* owner, const RefVisitor& visit, const TypeRegistry& r) {
      visitAny(static_cast<O*>(owner)->*member, visit, r);
    };
  }
  return f;
}

// A field read and written through a getter and a setter: a read starts from the getter's value
// and hands the result to the setter only when the whole value fits.
template <class O, class M, class G, class S>
FieldInfo makeAccessorField(std::string name, G get, S set) {
  FieldInfo f;
  f.name = std::move(name);
  f.kind = kindOf<M>();
  if constexpr (IsVector<M>::value) f.elementKind = kindOf<typename IsVector<M>::Element>();
  f.valueType = typeid(M);
  f.read = [get, set](void* owner, const Json& j, const TypeRegistry& r, FieldContext* ctx) {
    O& o = *static_cast<O*>(owner);
    M value = (o.*get)();
    if (!readAny(j, value, r, ctx)) return false;
    (o.*set)(std::move(value));
    return true;
  };
  if constexpr (mayHoldRefs<M>()) {
    f.visitRefs = [get, set](void* owner, const RefVisitor& visit, const TypeRegistry& r) {
      O& o = *static_cast<O*>(owner);
      M value = (o.*get)();
      visitAny(value, visit, r);
      (o.*set)(std::move(value));
    };
  }
  return f;
}

// Turns an Arg into a method's parameter type.
template <class P>
auto argAs(const Arg& a) {
  using V = std::remove_cvref_t<P>;
  if constexpr (std::is_same_v<V, Arg>) return a;
  else if constexpr (std::is_same_v<V, bool>) return a.asBool();
  else if constexpr (std::is_enum_v<V>) return static_cast<V>(a.asInt());
  else if constexpr (std::is_integral_v<V>) return static_cast<V>(a.asInt());
  else if constexpr (std::is_floating_point_v<V>) return static_cast<V>(a.asFloat());
  else if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, std::string_view>)
    return a.asString();
  else static_assert(sizeof(V) == 0, "method parameters are int, float, bool, string or Arg");
}

}  // namespace detail

// Fluent registration of one component class; a temporary returned by TypeRegistry::component.
template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}

  template <class B>
  ClassBuilder& base() {
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "base<B>() needs a base class");
    info_.baseType_ = typeid(B);
    return *this;
  }
  template <class O, class M>
  ClassBuilder& field(std::string name, M O::*member) {
    static_assert(std::is_base_of_v<O, T>, "field of another class");
    info_.fields_.push_back(detail::makeField<T>(std::move(name), static_cast<M T::*>(member)));
    return *this;
  }
  // A field behind a getter and a setter (the setter sees every value read from a file).
  template <class O, class G, class P>
  ClassBuilder& field(std::string name, G (O::*get)() const, void (O::*set)(P)) {
    static_assert(std::is_base_of_v<O, T>, "field of another class");
    using M = std::remove_cvref_t<G>;
    static_assert(std::is_same_v<M, std::remove_cvref_t<P>>, "getter and setter of one type");
    info_.fields_.push_back(detail::makeAccessorField<T, M>(
        std::move(name), static_cast<G (T::*)() const>(get), static_cast<void (T::*)(P)>(set)));
    return *this;
  }
  // A method callable by name (messages, call lists, callLater). Member pointers to virtuals
  // dispatch virtually. Signature void() or void(P) with P int, float, bool, string or Arg.
  template <class O, class... P>
  ClassBuilder& message(std::string name, void (O::*method)(P...)) {
    addMethod(std::move(name), method, false);
    return *this;
  }
  // The same, also listed as a named action for scripts.
  template <class O, class... P>
  ClassBuilder& action(std::string name, void (O::*method)(P...)) {
    addMethod(std::move(name), method, true);
    return *this;
  }
  // A routine startable by name: Routine() or Routine(P).
  template <class O, class... P>
  ClassBuilder& routine(std::string name, Routine (O::*method)(P...)) {
    static_assert(sizeof...(P) <= 1, "a routine takes at most one argument");
    static_assert(std::is_base_of_v<O, T>, "routine of another class");
    RoutineInfo r;
    r.name = name;
    r.takesArg = sizeof...(P) == 1;
    r.make = [method](Component& c, const Arg& a) -> Routine {
      T& self = static_cast<T&>(c);
      if constexpr (sizeof...(P) == 0) {
        (void)a;
        return (self.*method)();
      } else {
        return (self.*method)(detail::argAs<P...>(a));
      }
    };
    info_.routines_[std::move(name)] = std::move(r);
    return *this;
  }
  // Instantiate refuses to copy this class (it logs and skips the component).
  ClassBuilder& noClone() {
    info_.noClone_ = true;
    return *this;
  }

 private:
  template <class O, class... P>
  void addMethod(std::string name, void (O::*method)(P...), bool action) {
    static_assert(sizeof...(P) <= 1, "a method takes at most one argument");
    static_assert(std::is_base_of_v<O, T>, "method of another class");
    MethodInfo m;
    m.name = name;
    m.action = action;
    m.takesArg = sizeof...(P) == 1;
    m.call = [method](Component& c, const Arg& a) {
      T& self = static_cast<T&>(c);
      if constexpr (sizeof...(P) == 0) {
        (void)a;
        (self.*method)();
      } else {
        (self.*method)(detail::argAs<P...>(a));
      }
    };
    info_.methods_[std::move(name)] = std::move(m);
  }

  ClassInfo& info_;
};

// Fluent registration of a plain struct used as a field value; a temporary.
template <class S>
class StructBuilder {
 public:
  explicit StructBuilder(StructInfo& info) : info_(info) {}
  template <class M>
  StructBuilder& field(std::string name, M S::*member) {
    info_.fields.push_back(detail::makeField<S>(std::move(name), member));
    return *this;
  }

 private:
  StructInfo& info_;
};

class TypeRegistry {
 public:
  TypeRegistry() = default;
  TypeRegistry(const TypeRegistry&) = delete;
  TypeRegistry& operator=(const TypeRegistry&) = delete;

  // Registering a name or class again logs a warning and starts its entry afresh.
  template <class T>
  ClassBuilder<T> component(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    ClassInfo& info = addClass(std::move(name), typeid(T));
    info.componentType_ = &componentType<T>();
    if constexpr (std::is_default_constructible_v<T>) {
      info.factory_ = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    }
    info.isInstance_ = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    info.cast_ = [](Component& c) -> void* { return static_cast<T*>(&c); };
    return ClassBuilder<T>(info);
  }
  template <class S>
  StructBuilder<S> structure(std::string name) {
    return StructBuilder<S>(addStruct(std::move(name), typeid(S)));
  }
  template <class E>
  void enumeration(std::string name, std::initializer_list<std::pair<const char*, E>> values) {
    static_assert(std::is_enum_v<E>, "enumeration<E> needs an enum");
    std::vector<std::pair<std::string, std::int64_t>> list;
    for (const auto& [n, v] : values) list.emplace_back(n, static_cast<std::int64_t>(v));
    addEnum(std::move(name), typeid(E), std::move(list));
  }

  const ClassInfo* find(std::string_view name) const;
  const ClassInfo* find(std::type_index type) const;
  // The most derived registered class c is an instance of (cached per C++ type); null if none.
  const ClassInfo* classOf(const Component& c) const;
  const StructInfo* findStruct(std::type_index type) const;
  const EnumInfo* findEnum(std::type_index type) const;
  const EnumInfo* findEnum(std::string_view name) const;
  std::vector<std::string> classNames() const;

  // Resources for {"res": path} values read without a context of their own.
  void setResourceResolver(ResourceResolver resolver) { resolver_ = std::move(resolver); }
  const ResourceResolver& resourceResolver() const { return resolver_; }

  // Looks the method up on c's class and calls it through the error guard; false when c has none.
  bool callMethod(Component& c, std::string_view method, const Arg& arg = {}) const;
  // Adds a registered component by name; null (with a warning) when unknown or abstract.
  Component* addComponent(SceneObject& object, std::string_view className) const;

 private:
  ClassInfo& addClass(std::string name, std::type_index type);
  StructInfo& addStruct(std::string name, std::type_index type);
  void addEnum(std::string name, std::type_index type,
               std::vector<std::pair<std::string, std::int64_t>> values);

  std::vector<std::unique_ptr<ClassInfo>> classes_;
  std::map<std::string, ClassInfo*, std::less<>> byName_;
  std::unordered_map<std::type_index, ClassInfo*> byType_;
  mutable std::unordered_map<std::type_index, const ClassInfo*> classOfCache_;
  std::vector<std::unique_ptr<StructInfo>> structs_;
  std::unordered_map<std::type_index, StructInfo*> structsByType_;
  std::vector<std::unique_ptr<EnumInfo>> enums_;
  std::unordered_map<std::type_index, EnumInfo*> enumsByType_;
  std::map<std::string, EnumInfo*, std::less<>> enumsByName_;
  ResourceResolver resolver_;
};

}  // namespace engine
