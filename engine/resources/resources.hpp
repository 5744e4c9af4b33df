#pragma once
// Resources: content loaded by path under the content root ({dataPath}/Resources). A path is
// "Folder/name", case-sensitive, without extension; each kind tries its own extensions in order,
// so another kind's file at the path reads as missing. Every answer is cached by (kind, path),
// misses too, and nothing is evicted: forget() and clearMisses() serve tools that write and then
// load. Paths that could leave the root are refused with a warning before the disk is touched,
// and a file that a link inside the root leads out of it is refused with a warning unread.
// One store per runtime (the runtime owns it and makes it current); main thread only.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/bytes.hpp"

namespace engine {

class Template;
class TypeRegistry;
namespace render {
class Texture;
struct Sprite;
class Material;
class Mesh;
class Font;
}  // namespace render
namespace audio {
class SoundClip;
}  // namespace audio

enum class ResourceKind { Bytes, Texture, Sprite, Sound, Template, Material, Mesh, Font };

// "bytes", "texture", ... for log lines.
const char* resourceKindName(ResourceKind kind);
// The extensions a kind tries, in order (".bytes", ".txt", ".json" for bytes).
const std::vector<std::string>& resourceExtensions(ResourceKind kind);

class Resources {
 public:
  explicit Resources(std::filesystem::path root = {});
  // Stops being current if it was.
  ~Resources();
  Resources(const Resources&) = delete;
  Resources& operator=(const Resources&) = delete;

  // The store of the running runtime; null when none.
  static Resources* current();
  static void setCurrent(Resources* resources);
  void makeCurrent() { setCurrent(this); }

  // A new root drops every answer loaded from files (hits and misses); added assets stay.
  void setRoot(std::filesystem::path root);
  const std::filesystem::path& root() const { return root_; }

  // Each answers null when the path is refused, nothing of the kind is there, or the file does
  // not decode (a warning says why). Never throw.
  std::shared_ptr<const Bytes> bytes(std::string_view path);
  std::shared_ptr<render::Texture> texture(std::string_view path);
  std::shared_ptr<render::Sprite> sprite(std::string_view path);
  std::shared_ptr<audio::SoundClip> sound(std::string_view path);
  std::shared_ptr<Template> templ(std::string_view path);
  std::shared_ptr<render::Material> material(std::string_view path);
  std::shared_ptr<render::Mesh> mesh(std::string_view path);
  std::shared_ptr<render::Font> font(std::string_view path);

  // Every asset of T's kind directly in folder (not below), sorted by name (byte order).
  // T is Bytes, render::Texture, render::Sprite, audio::SoundClip, Template, render::Material,
  // render::Mesh or render::Font.
  template <class T>
  auto loadAll(std::string_view folder) {
    using Handle = std::shared_ptr<std::conditional_t<std::is_same_v<T, Bytes>, const Bytes, T>>;
    std::vector<Handle> out;
    for (auto& asset : loadAllOf(kindFor<T>(), folder)) {
      out.push_back(std::static_pointer_cast<typename Handle::element_type>(asset));
    }
    return out;
  }
  // The names (paths under folder, no extension) of the assets loadAll<T> would try, sorted the
  // same way; a name may still fail to decode.
  template <class T>
  std::vector<std::string> names(std::string_view folder) {
    return namesOf(kindFor<T>(), folder);
  }

  // In-memory assets (tests, code-made content): answer at path until forgotten. A null asset
  // removes that kind's answer at path.
  void add(std::string_view path, std::shared_ptr<const Bytes> asset);
  void add(std::string_view path, std::shared_ptr<render::Texture> asset);
  void add(std::string_view path, std::shared_ptr<render::Sprite> asset);
  void add(std::string_view path, std::shared_ptr<audio::SoundClip> asset);
  void add(std::string_view path, std::shared_ptr<Template> asset);
  void add(std::string_view path, std::shared_ptr<render::Material> asset);
  void add(std::string_view path, std::shared_ptr<render::Mesh> asset);
  void add(std::string_view path, std::shared_ptr<render::Font> asset);

  // Drops every kind's answer at path (hits, misses and added assets).
  void forget(std::string_view path);
  // Drops every cached miss, so the next request looks at the disk again.
  void clearMisses();
  // "Free unused assets": nothing to free (holders keep what they use); counted for tests.
  void unloadUnused() { ++unloadUnusedCalls_; }
  int unloadUnusedCalls() const { return unloadUnusedCalls_; }

  // Non-empty, relative, no '\' or NUL, no empty, "." or ".." segment.
  static bool validPath(std::string_view path);

  // The asset whose handle points at handleType (render::Texture, ..., Bytes), for {"res": ...}
  // values; null when missing or when no kind holds that type.
  std::shared_ptr<void> resolve(std::type_index handleType, std::string_view path);
  // Gives registry a resolver that asks the current store.
  static void installResolver(TypeRegistry& registry);

  // {root}/{path}{extension} read afresh, uncached (scene files, tools); null when the path is
  // refused or the file is missing or too large.
  std::shared_ptr<const Bytes> readContent(std::string_view path, std::string_view extension);

  // Files looked for on disk so far (each extension tried counts one; a folder listing one).
  std::uint64_t diskLookups() const { return diskLookups_; }

 private:
  struct Entry {
    std::shared_ptr<void> value;  // null: a cached miss
    bool added = false;
  };
  using Key = std::pair<ResourceKind, std::string>;

  template <class T>
  static constexpr ResourceKind kindFor() {
    if constexpr (std::is_same_v<T, Bytes>) return ResourceKind::Bytes;
    else if constexpr (std::is_same_v<T, render::Texture>) return ResourceKind::Texture;
    else if constexpr (std::is_same_v<T, render::Sprite>) return ResourceKind::Sprite;
    else if constexpr (std::is_same_v<T, audio::SoundClip>) return ResourceKind::Sound;
    else if constexpr (std::is_same_v<T, Template>) return ResourceKind::Template;
    else if constexpr (std::is_same_v<T, render::Material>) return ResourceKind::Material;
    else if constexpr (std::is_same_v<T, render::Mesh>) return ResourceKind::Mesh;
    else if constexpr (std::is_same_v<T, render::Font>) return ResourceKind::Font;
    else static_assert(sizeof(T) == 0, "no resource kind holds this type");
  }

  std::shared_ptr<void> get(ResourceKind kind, std::string_view path);
  std::vector<std::shared_ptr<void>> loadAllOf(ResourceKind kind, std::string_view folder);
  std::vector<std::string> namesOf(ResourceKind kind, std::string_view folder);
  void put(ResourceKind kind, std::string_view path, std::shared_ptr<void> asset);
  // Loads from disk; `cache` false when the answer must not be kept (no scene world yet).
  std::shared_ptr<void> load(ResourceKind kind, const std::string& path, bool& cache);
  std::shared_ptr<void> decode(ResourceKind kind, const std::string& path, const std::string& ext,
                               const std::filesystem::path& file, bool& cache);
  // False, with a warning, when file resolves (through links) to a place outside the root.
  bool insideRoot(const std::filesystem::path& file) const;

  std::filesystem::path root_;
  std::map<Key, Entry> cache_;
  std::set<std::string> loadingTemplates_;  // nested "instance" cycle guard
  std::uint64_t diskLookups_ = 0;
  int unloadUnusedCalls_ = 0;
};

}  // namespace engine
