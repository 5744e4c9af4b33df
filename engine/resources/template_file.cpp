/*
 * Turns JSON documents into scene objects: a detached prototype for a template, live objects for a
 * scene. The entry points check the document's header, then a TreeReader makes the objects
 * recursively and queues each component's JSON, and reads the queued fields only after the last
 * object exists. Its steps share one path buffer, kept as a JSON pointer, and one error text that
 * holds the first failure. When a step fails, the entry point logs that text and destroys the
 * roots made so far. A scene build also runs inside a world hold and applies its look only on
 * success.
 */
#include "engine/resources/template_file.hpp"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "engine/codec/json.hpp"
#include "engine/core/log.hpp"
#include "engine/render/material.hpp"
#include "engine/render/scene_look.hpp"
#include "engine/resources/resources.hpp"
#include "engine/resources/template.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/scene_world.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Object levels a document may nest. Each level takes two JSON levels (the node and its
// "children" array), so no parsed document gets past this; it bounds the recursion below for
// documents built in code.
constexpr int kMaxNodeDepth = json::kMaxDepth / 2;

// Escapes a key for use in a JSON pointer. It works character by character, so the "~" of an
// inserted "~1" is not escaped again: "a/b~c" becomes "a~1b~0c".
std::string escapeToken(std::string_view key) {
  std::string out;
  for (char c : key) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
  return out;
}

// Keeps empty pieces: "a//b" gives "a", "" and "b". There is at least one piece even for an empty
// path, which find() relies on when it reads parts[0]. The pieces are views into the caller's
// text, which must outlive them.
std::vector<std::string_view> splitSlash(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t slash = path.find('/', start);
    parts.push_back(path.substr(start, slash == std::string_view::npos ? slash : slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return parts;
}

// Builds one document's tree: objects first, then every component field, so references
// resolve against the finished tree.
class TreeReader final : public FieldContext {
 public:
  // The scene flag sets both how roots are made and how references are looked up: false means one
  // detached root and paths that start below it, true means live roots and paths that start with a
  // root's name.
  TreeReader(SceneWorld& world, Resources& resources, std::string_view file, bool scene)
      : world_(world), registry_(world.registry()), resources_(resources), file_(file), scene_(scene) {}

  // Reads the node at `path_`, which names it as a JSON pointer; `depth` counts object levels.
  SceneObject* node(const Json& j, SceneObject* parent, int depth) {
    // fail() records the message, then the comma operator yields null, which callers take as the
    // signal to stop.
    if (!j.is_object()) return fail("", "an object node is a JSON object"), nullptr;
    // The root has depth 0, so with a limit of 50 the depths 0 to 49 pass and a node at depth 50
    // is refused.
    if (depth >= kMaxNodeDepth) {
      return fail("", "objects nest deeper than " + std::to_string(kMaxNodeDepth) + " levels"), nullptr;
    }
    if (!known(j, "", {"name", "active", "tag", "layer", "transform", "rect", "components", "children"})) {
      return nullptr;
    }
    auto name = j.find("name");
    if (name == j.end() || !name->is_string()) return fail("/name", "a node needs a name"), nullptr;
    const bool ui = j.contains("rect");
    SceneObject* o = nullptr;
    // Only a template's root asks for detachment by itself; nodes below it are created under their
    // parent by the same call a scene uses.
    if (!parent && !scene_) {
      o = world_.createDetached(name->get<std::string>(), nullptr, ui).get();
    } else {
      o = SceneObject::create(name->get<std::string>(), parent, ui).get();
    }
    if (!o) return fail("", "the object could not be made"), nullptr;
    // Recorded before any further member is read, so a failure later in this node or below it
    // still leaves the root where destroyAll() finds it.
    if (!parent) roots_.push_back(o);
    if (auto it = j.find("tag"); it != j.end()) {
      if (!it->is_string()) return fail("/tag", "a tag is a string"), nullptr;
      o->setTag(it->get<std::string>());
    }
    if (auto it = j.find("layer"); it != j.end() && !readLayer(*it, *o)) return nullptr;
    // The rectangle comes before the transform because readTransform() ends by reapplying the
    // layout, which it does only if this object and its parent already have rectangles.
    if (auto it = j.find("rect"); it != j.end() && !readRect(*it, *o)) return nullptr;
    if (auto it = j.find("transform"); it != j.end() && !readTransform(*it, *o)) return nullptr;
    if (auto it = j.find("components"); it != j.end()) {
      if (!it->is_array()) return fail("/components", "components are an array"), nullptr;
      for (std::size_t i = 0; i < it->size(); ++i) {
        PathScope at(path_, "/components/", i);
        if (!component((*it)[i], *o)) return nullptr;
      }
    }
    if (auto it = j.find("children"); it != j.end()) {
      if (!it->is_array()) return fail("/children", "children are an array"), nullptr;
      for (std::size_t i = 0; i < it->size(); ++i) {
        const Json& c = (*it)[i];
        PathScope at(path_, "/children/", i);
        // The "instance" member alone decides which reader gets the child. An entry that mixes it
        // with node members such as "components" is then refused by instance() as having an
        // unknown member. The depth is not passed on, since the copied tree is not part of this
        // document's nesting.
        bool ok = c.is_object() && c.contains("instance") ? instance(c, o) != nullptr
                                                          : node(c, o, depth + 1) != nullptr;
        if (!ok) return nullptr;
      }
    }
    // Last, so the activation flag of a held or detached object changes nothing else.
    if (auto it = j.find("active"); it != j.end()) {
      if (!it->is_boolean()) return fail("/active", "active is true or false"), nullptr;
      o->setActive(it->get<bool>());
    }
    return o;
  }

  // Reads the instance at `path_`. Resources bounds how deep templates place one another.
  SceneObject* instance(const Json& j, SceneObject* parent) {
    if (!known(j, "", {"instance", "name", "active", "transform", "overrides"})) return nullptr;
    const Json& path = j["instance"];
    if (!path.is_string()) return fail("/instance", "an instance names a template path"), nullptr;
    std::shared_ptr<Template> t = resources_.templ(path.get<std::string>());
    if (!t || !t->root()) {
      return fail("/instance", "template \"" + path.get<std::string>() + "\" is missing"), nullptr;
    }
    // Under a detached parent the copy must be detached as well, or a live object would end up
    // inside a prototype. With no parent, as for a top-level scene entry, it is a live root.
    Ref<SceneObject> copy = parent && parent->isDetached()
                                ? instantiateDetached(t->root(), parent)
                                : instantiate(static_cast<const SceneObject*>(t->root()), parent);
    SceneObject* o = copy.get();
    if (!o) return fail("/instance", "the template could not be copied"), nullptr;
    if (!parent) roots_.push_back(o);
    if (auto it = j.find("name"); it != j.end()) {
      if (!it->is_string()) return fail("/name", "a name is a string"), nullptr;
      o->setName(it->get<std::string>());
    }
    if (auto it = j.find("transform"); it != j.end() && !readTransform(*it, *o)) return nullptr;
    if (auto it = j.find("overrides"); it != j.end() && !overrides(*it, *o)) return nullptr;
    if (auto it = j.find("active"); it != j.end()) {
      if (!it->is_boolean()) return fail("/active", "active is true or false"), nullptr;
      o->setActive(it->get<bool>());
    }
    return o;
  }

  // Field values for components of an instance: each entry names an object of the copy ("object",
  // a path from its root, "." by default) and a component type on it ("type", its first component
  // of that type); the other members are fields, read with the document's other fields, so their
  // references resolve in the document.
  bool overrides(const Json& j, SceneObject& root) {
    if (!j.is_array()) return fail("/overrides", "overrides are an array");
    for (std::size_t i = 0; i < j.size(); ++i) {
      PathScope at(path_, "/overrides/", i);
      const Json& e = j[i];
      if (!e.is_object()) return fail("", "an override is an object");
      SceneObject* o = &root;
      if (auto it = e.find("object"); it != e.end()) {
        if (!it->is_string()) return fail("/object", "an object is a path in the instance");
        const std::string path = it->get<std::string>();
        // A step that finds nothing sets o to null and the remaining steps keep it null, so a miss
        // anywhere, or an empty piece as in "a//b", ends in the error below.
        if (path != ".") {
          for (std::string_view part : splitSlash(path)) {
            o = part.empty() || o == nullptr ? nullptr : childNamed(*o, part);
          }
        }
        if (o == nullptr) return fail("/object", "no object \"" + path + "\" in the instance");
      }
      auto type = e.find("type");
      if (type == e.end() || !type->is_string()) return fail("/type", "an override needs a type");
      const ClassInfo* info = registry_.find(type->get<std::string>());
      if (!info) return fail("/type", "unknown type \"" + type->get<std::string>() + "\"");
      Component* c = nullptr;
      for (Component* k : o->components()) {
        if (c == nullptr && info->isInstance(*k)) c = k;
      }
      if (c == nullptr) return fail("/type", "\"" + o->name() + "\" has no " + info->name());
      // Applied at once, unlike the fields, so the flag is already set when fields() reaches this
      // component.
      if (auto it = e.find("enabled"); it != e.end()) {
        if (!it->is_boolean()) return fail("/enabled", "enabled is true or false");
        c->setEnabled(it->get<bool>());
      }
      pending_.push_back({c, info, &e, path_, true});
    }
    return true;
  }

  // Reads every recorded component's fields; false at the first that does not fit.
  bool fields() {
    // Entries run in the order they were recorded, so if two overrides set the same field of one
    // component, the later one is written last.
    for (const Pending& p : pending_) {
      for (auto it = p.json->begin(); it != p.json->end(); ++it) {
        if (it.key() == "type" || it.key() == "enabled" || (p.placed && it.key() == "object")) continue;
        // Cleared for each field, so a detail left by an earlier one cannot turn up in this one's
        // message. at_ is set before the read because resolveResource() puts it in its warning.
        // For the key "a/b" in "/root/components/0" it reads "/root/components/0/a~1b".
        problem_.clear();
        at_ = p.at + "/" + escapeToken(it.key());
        if (!p.info->readField(*p.component, it.key(), it.value(), this)) {
          return failAt(at_, problem_.empty() ? "the value does not fit" : problem_);
        }
      }
    }
    return true;
  }

  // Records the first problem at `path_` followed by `member` (a pointer suffix).
  bool fail(std::string_view member, const std::string& what) {
    // Later failures are dropped, so the message keeps the place where reading first went wrong.
    // The result is false, so callers can return it directly.
    if (error_.empty()) {
      error_ = file_ + ": " + path_ + std::string(member);
      // With both parts empty the problem lies in the document as a whole, and the "/" keeps the
      // place in the message from being blank.
      if (path_.empty() && member.empty()) error_ += "/";
      error_ += ": " + what;
    }
    return false;
  }
  // Records the first problem at a whole pointer.
  bool failAt(const std::string& pointer, const std::string& what) {
    if (error_.empty()) error_ = file_ + ": " + (pointer.empty() ? "/" : pointer) + ": " + what;
    return false;
  }
  // Sets the JSON pointer of the next top-level node; node() grows and shrinks it below.
  void setPath(std::string pointer) { path_ = std::move(pointer); }
  const std::string& error() const { return error_; }
  const std::vector<SceneObject*>& roots() const { return roots_; }
  // Undoes a failed load. The root list is cleared, but the queued entries still point at
  // components of the destroyed objects, so fields() must not run after this.
  void destroyAll() {
    for (SceneObject* r : roots_) {
      if (!r->isDestroyed()) world_.destroy(*r);
    }
    roots_.clear();
  }

  // ---- FieldContext ----
  SceneObject* resolveObject(std::string_view path) override {
    // The detail stored here reaches the log only if readField() then returns false, because
    // fields() tests that result and not problem_.
    SceneObject* found = find(path);
    if (!found) problem("no object \"" + std::string(path) + "\"" + (scene_ ? "" : " in the template"));
    return found;
  }
  std::shared_ptr<void> resolveResource(std::type_index type, std::string_view path) override {
    std::shared_ptr<void> r = resources_.resolve(type, path);
    // Only warns and records no problem, so a missing resource does not by itself refuse the file
    // the way an unresolved object does.
    if (!r) {
      log::warn(file_ + ": " + at_ + ": resource \"" + std::string(path) +
                "\" is missing; the field stays empty");
    }
    return r;
  }
  void problem(std::string what) override {
    if (problem_.empty()) problem_ = std::move(what);
  }

 private:
  // Appends a pointer token to the path for the life of the scope, so each level adds its own
  // token to one buffer instead of copying the whole pointer.
  class PathScope {
   public:
    // The old length is taken before the append and the destructor cuts back to it. With "/root",
    // "/children/" and 2 the buffer reads "/root/children/2" and afterwards "/root" again, also on
    // an early return; fail() has copied the full pointer by then.
    PathScope(std::string& path, std::string_view member, std::size_t index) : path_(path), size_(path.size()) {
      path_ += member;
      path_ += std::to_string(index);
    }
    ~PathScope() { path_.resize(size_); }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

   private:
    std::string& path_;
    std::size_t size_;
  };

  // The json pointer refers into the caller's document, which must stay alive and unchanged until
  // fields() is done. The pointer text is a copy, because path_ has been shortened again by that
  // time.
  struct Pending {
    Component* component;
    const ClassInfo* info;
    const Json* json;
    std::string at;
    bool placed = false;  // an instance's override: "object" names the object, not a field
  };

  // `member` is the pointer suffix of j below `path_`.
  bool known(const Json& j, std::string_view member, std::initializer_list<const char*> keys) {
    // Goes through the document's members in their written order, so the first stray key is the
    // one reported.
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool ok = false;
      for (const char* k : keys) ok = ok || it.key() == k;
      if (!ok) {
        return fail(std::string(member) + "/" + escapeToken(it.key()), "unknown member \"" + it.key() + "\"");
      }
    }
    return true;
  }

  // Text is looked up as a layer name, so "3" in quotes is a name and not a number. A number must
  // be an integer from 0 to 31: 31 passes, 32 and -1 are refused.
  bool readLayer(const Json& j, SceneObject& o) {
    std::int64_t n = -1;
    if (j.is_string()) {
      n = Layers::fromName(j.get<std::string>());
      if (n < 0) return fail("/layer", "unknown layer \"" + j.get<std::string>() + "\"");
    } else if (!detail::jsonInteger(j, n) || n < 0 || n > 31) {
      return fail("/layer", "a layer is 0..31 or a layer name");
    }
    o.setLayer(static_cast<int>(n));
    return true;
  }

  bool readTransform(const Json& j, SceneObject& o) {
    const std::string at = "/transform";
    if (!j.is_object()) return fail(at, "a transform is an object");
    if (!known(j, at, {"position", "euler", "scale"})) return false;
    Transform& t = o.transform();
    Vec3 v;
    if (auto it = j.find("position"); it != j.end()) {
      // The assignment inside the call gives v the current position and passes v itself to be
      // overwritten. The transform is set only after a successful read.
      if (!detail::readValue(*it, v = t.localPosition(), registry_)) return fail(at + "/position", "a position is [x, y, z]");
      t.setLocalPosition(v);
    }
    if (auto it = j.find("euler"); it != j.end()) {
      // Starts from zero instead of the current value, because the rotation is set as a quaternion
      // and not as angles.
      if (!detail::readValue(*it, v = Vec3(), registry_)) return fail(at + "/euler", "euler angles are [x, y, z]");
      t.setLocalRotation(Quat::euler(v));
    }
    if (auto it = j.find("scale"); it != j.end()) {
      if (!detail::readValue(*it, v = t.localScale(), registry_)) return fail(at + "/scale", "a scale is [x, y, z]");
      t.setLocalScale(v);
    }
    // Under a parent rectangle the layout owns x and y.
    if (o.rect() && o.parent() && o.parent()->rect()) o.rect()->applyLayout();
    return true;
  }

  bool readRect(const Json& j, SceneObject& o) {
    const std::string at = "/rect";
    if (!j.is_object()) return fail(at, "a rect is an object");
    if (!known(j, at, {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "size"})) return false;
    // node() already asked for a UI object when it saw "rect"; this call supplies the rectangle to
    // fill.
    UiRect& r = o.makeUi();
    // Pairs each key with its setter and getter so one loop handles them. The keys must match the
    // list given to known() above: one missing there is refused, one missing here would be
    // accepted and ignored. Values are set in table order, anchors first and size last, whatever
    // the document's order.
    struct Member {
      const char* key;
      void (UiRect::*set)(Vec2);
      Vec2 (UiRect::*get)() const;
    };
    const Member members[] = {{"anchorMin", &UiRect::setAnchorMin, &UiRect::anchorMin},
                              {"anchorMax", &UiRect::setAnchorMax, &UiRect::anchorMax},
                              {"pivot", &UiRect::setPivot, &UiRect::pivot},
                              {"anchoredPosition", &UiRect::setAnchoredPosition, &UiRect::anchoredPosition},
                              {"size", &UiRect::setSizeDelta, &UiRect::sizeDelta}};
    for (const Member& m : members) {
      auto it = j.find(m.key);
      if (it == j.end()) continue;
      Vec2 v = (r.*m.get)();
      if (!detail::readValue(*it, v, registry_)) return fail(at + "/" + m.key, "expected [x, y]");
      (r.*m.set)(v);
    }
    return true;
  }

  // Adds the component at `path_`; its fields are read once the whole tree exists.
  bool component(const Json& j, SceneObject& o) {
    if (!j.is_object()) return fail("", "a component is an object");
    auto type = j.find("type");
    if (type == j.end() || !type->is_string()) return fail("/type", "a component needs a type");
    const ClassInfo* info = registry_.find(type->get<std::string>());
    if (!info) return fail("/type", "unknown type \"" + type->get<std::string>() + "\"");
    // A type may be registered and still not be creatable by name, so this is a separate error
    // from an unknown type.
    if (!info->canCreate()) return fail("/type", info->name() + " cannot be made by name");
    Component* c = registry_.addComponent(o, info->name());
    if (!c) return fail("/type", info->name() + " could not be added");
    if (auto it = j.find("enabled"); it != j.end()) {
      if (!it->is_boolean()) return fail("/enabled", "enabled is true or false");
      c->setEnabled(it->get<bool>());
    }
    // placed stays false, so a member called "object" is read here as an ordinary field, whereas
    // an override skips it.
    pending_.push_back({c, info, &j, path_});
    return true;
  }

  // When siblings share a name the first live one wins, and the others cannot be reached by path.
  static SceneObject* childNamed(SceneObject& o, std::string_view name) {
    for (int i = 0; i < o.childCount(); ++i) {
      SceneObject* c = o.child(i);
      if (c && !c->isDestroyed() && c->name() == name) return c;
    }
    return nullptr;
  }

  // Looks up a reference path, null if nothing matches. For a root "Canvas" with a child "x", a
  // template writes "x", since the path starts below the root, while a scene file writes
  // "Canvas/x" or "/Canvas/x".
  SceneObject* find(std::string_view path) {
    if (path.empty()) return nullptr;
    if (!scene_) {
      if (roots_.empty()) return nullptr;
      if (path == ".") return roots_.front();
      if (path.front() == '/') return nullptr;  // absolute paths are for scene files
      SceneObject* cur = roots_.front();
      for (std::string_view part : splitSlash(path)) {
        cur = part.empty() ? nullptr : childNamed(*cur, part);
        if (!cur) return nullptr;
      }
      return cur;
    }
    if (path.front() == '/') path.remove_prefix(1);
    std::vector<std::string_view> parts = splitSlash(path);
    // This document's roots go first, so they win over objects of the same name already in the
    // world. A root that is also in the world's list is merely tried twice.
    std::vector<SceneObject*> candidates = roots_;
    for (SceneObject* r : world_.roots()) {
      if (!r->isDestroyed()) candidates.push_back(r);
    }
    for (SceneObject* r : candidates) {
      if (r->name() != parts[0]) continue;
      SceneObject* cur = r;
      for (std::size_t i = 1; cur && i < parts.size(); ++i) {
        cur = parts[i].empty() ? nullptr : childNamed(*cur, parts[i]);
      }
      // A root with the right name but without the rest of the path does not end the search. With
      // two roots "A" of which only the second has a child "b", "A/b" finds the second one's
      // child.
      if (cur) return cur;
    }
    return nullptr;
  }

  // The world, its registry and the resource store are borrowed and must outlive the reader.
  SceneWorld& world_;
  const TypeRegistry& registry_;
  Resources& resources_;
  std::string file_;
  bool scene_;
  std::vector<SceneObject*> roots_;
  std::vector<Pending> pending_;
  // error_ is the first failure of the whole load, while problem_ is only the detail for the field
  // being read. In the same way at_ points at that field and path_ at the node being built.
  std::string error_;
  std::string problem_;
  std::string at_;
  std::string path_;
};

// Must run before setPath(), since fail() puts path_ in front of the members named here. Stray
// members are checked first, so a document with both a stray member and a wrong format reports the
// stray member.
bool checkFormat(const Json& doc, const char* format, std::initializer_list<const char*> keys,
                 TreeReader& reader) {
  if (!doc.is_object()) return reader.fail("", "the document is not a JSON object");
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    bool ok = false;
    for (const char* k : keys) ok = ok || it.key() == k;
    if (!ok) return reader.fail("/" + escapeToken(it.key()), "unknown member \"" + it.key() + "\"");
  }
  auto f = doc.find("format");
  if (f == doc.end() || !f->is_string() || f->get<std::string>() != format) {
    return reader.fail("/format", std::string("the format is \"") + format + "\"");
  }
  return true;
}

// Writes straight into look, so a failure can leave it half changed; buildScene() therefore passes
// a copy. Members the document omits keep the value they came with.
bool readLook(const Json& j, render::SceneLook& look, Resources& resources, TreeReader& reader,
              const TypeRegistry& registry) {
  const std::string at = "/look";
  if (!j.is_object()) return reader.fail(at, "the look is an object");
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    const Json& v = it.value();
    const std::string here = at + "/" + escapeToken(k);
    bool ok = true;
    if (k == "fog") {
      // The comma expression assigns the flag and then yields true, so that {"fog": false} turns
      // fog off instead of counting as a value that does not fit.
      ok = v.is_boolean() && (look.fog = v.get<bool>(), true);
    } else if (k == "fogColor") {
      ok = detail::readValue(v, look.fogColor, registry);
    } else if (k == "ambient") {
      ok = detail::readValue(v, look.ambient, registry);
    } else if (k == "fogDensity") {
      ok = detail::readValue(v, look.fogDensity, registry);
    } else if (k == "fogStart") {
      ok = detail::readValue(v, look.fogStart, registry);
    } else if (k == "fogEnd") {
      ok = detail::readValue(v, look.fogEnd, registry);
    } else if (k == "fogMode") {
      const std::string mode = v.is_string() ? v.get<std::string>() : "";
      if (mode == "Linear") {
        look.fogMode = render::FogMode::Linear;
      } else if (mode == "Exponential") {
        look.fogMode = render::FogMode::Exponential;
      } else if (mode == "ExponentialSquared") {
        look.fogMode = render::FogMode::ExponentialSquared;
      } else {
        return reader.fail(here, "fogMode is Linear, Exponential or ExponentialSquared");
      }
    } else if (k == "sky") {
      // Null removes the sky. An object must hold "res" and nothing else; if its material is
      // missing, the sky ends up empty with a warning and the load goes on.
      if (v.is_null()) {
        look.sky.reset();
      } else if (v.is_object() && v.size() == 1 && v.contains("res") && v["res"].is_string()) {
        look.sky = resources.material(v["res"].get<std::string>());
        if (!look.sky) {
          log::warn("scene look " + here + ": material \"" + v["res"].get<std::string>() +
                    "\" is missing; no sky");
        }
      } else {
        ok = false;
      }
    } else {
      return reader.fail(here, "unknown member \"" + k + "\"");
    }
    if (!ok) return reader.fail(here, "the value does not fit");
  }
  return true;
}

}  // namespace

std::shared_ptr<Template> readTemplate(const Json& doc, std::string_view file, Resources& resources) {
  SceneWorld* w = SceneWorld::current();
  if (!w) {
    log::warn(std::string(file) + ": templates need a running scene world");
    return nullptr;
  }
  TreeReader reader(*w, resources, file, false);
  bool ok = checkFormat(doc, "engine-template/1", {"format", "root"}, reader);
  // Checked before doc["root"] is used, because indexing a const JSON object with an absent key is
  // not allowed. It also comes before setPath(), or the message would name "/root/root".
  if (ok && !doc.contains("root")) ok = reader.fail("/root", "a template needs a root");
  reader.setPath("/root");
  ok = ok && reader.node(doc["root"], nullptr, 0) && reader.fields();
  if (!ok) {
    log::warn(reader.error());
    reader.destroyAll();
    return nullptr;
  }
  // The list holds exactly one root here, since only the node() call without a parent added to it.
  // From here the template owns the tree and destroys it.
  return Template::adopt(reader.roots().front()->ref());
}

bool buildScene(const Json& doc, std::string_view file, Resources& resources) {
  SceneWorld* w = SceneWorld::current();
  if (!w) {
    log::warn(std::string(file) + ": scene files need a running scene world");
    return false;
  }
  TreeReader reader(*w, resources, file, true);
  // A copy of the current look, so members the file leaves out keep their present values and a
  // refused file changes nothing of it.
  render::SceneLook look = render::SceneLook::current();
  // Read before beginHold(), because it must tell whether the caller was already holding. Both
  // ways out below this point call endHold() to match.
  const bool wasHolding = w->holding();
  w->beginHold();
  bool ok = checkFormat(doc, "engine-scene/1", {"format", "look", "objects"}, reader);
  if (ok && doc.contains("look")) ok = readLook(doc["look"], look, resources, reader, w->registry());
  if (ok) {
    auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array()) {
      ok = reader.fail("/objects", "a scene needs an array of objects");
    } else {
      // Stops at the first entry that fails. An empty array is accepted and makes no objects.
      for (std::size_t i = 0; ok && i < objects->size(); ++i) {
        const Json& n = (*objects)[i];
        reader.setPath("/objects/" + std::to_string(i));
        ok = n.is_object() && n.contains("instance") ? reader.instance(n, nullptr) != nullptr
                                                     : reader.node(n, nullptr, 0) != nullptr;
      }
    }
  }
  ok = ok && reader.fields();
  if (!ok) {
    log::warn(reader.error());
    // Destroyed before the hold ends, so objects of a refused file are gone before held wakes can
    // be released.
    reader.destroyAll();
    w->endHold();
    return false;
  }
  render::SceneLook::current() = look;
  w->endHold();
  // If a hold was already in place, the creation pass is left to whoever began it; running it here
  // would come too early.
  if (!wasHolding) {
    for (SceneObject* r : reader.roots()) w->creationPass(*r);
  }
  return true;
}

bool loadSceneFile(Resources& resources, std::string_view path) {
  std::shared_ptr<const Bytes> bytes = resources.readContent(path, ".scene.json");
  if (!bytes) {
    log::warn("scene file \"" + std::string(path) + "\" is missing or refused");
    return false;
  }
  const std::string file = std::string(path) + ".scene.json";
  std::string why;
  // Parses the bytes in place through a view, so bytes has to live until the parse is done. The
  // parsed document then stays in this function until buildScene() returns, as the reader's queue
  // points into it.
  std::optional<Json> doc =
      json::parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), why);
  if (!doc) {
    log::warn(file + ": not valid JSON (" + why + ")");
    return false;
  }
  return buildScene(*doc, file, resources);
}

// The builder owns its copy of the path, but looks up the resource store each time it runs, so it
// uses the store current at that moment. It returns nothing, so a failed load shows only in the
// log.
SceneManager::Builder sceneFileBuilder(std::string path) {
  return [path = std::move(path)](Scene&) {
    Resources* r = Resources::current();
    if (!r) {
      log::warn("scene file \"" + path + "\": no resource store is current");
      return;
    }
    loadSceneFile(*r, path);
  };
}

}  // namespace engine
