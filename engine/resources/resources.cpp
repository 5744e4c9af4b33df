/*
 * Answers a kind and a path with a shared asset, from memory or from files under the root. The
 * typed getters and resolve() all go through get(), which refuses bad paths, asks cache_, and
 * otherwise has load() pick a file and decode() turn it into an asset. add() writes to the same
 * cache through put(). The sprite, material and template readers are handed this store, so one
 * load can start others before it ends; cache_ and loadingTemplates_ must be consistent whenever a
 * reader is called.
 */
#include "engine/resources/resources.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <system_error>

#include "engine/audio/sound_clip.hpp"
#include "engine/codec/json.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/files.hpp"
#include "engine/render/font.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"
#include "engine/resources/asset_files.hpp"
#include "engine/resources/mesh_file.hpp"
#include "engine/resources/template.hpp"
#include "engine/resources/template_file.hpp"
#include "engine/scene/scene_world.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine {
namespace {

// Not owning: the destructor clears it when the store it points at goes away.
Resources* currentStore = nullptr;

// Templates that place one another through "instance" deeper than this are refused: each level
// loads a file inside the one above it, so the chain is bounded like any other nesting.
constexpr std::size_t kMaxTemplateNesting = 64;

// Content files above this size are refused unread.
constexpr std::uintmax_t kMaxFileBytes = 256u << 20;

// Why path is refused, or null when it is fine.
const char* refusal(std::string_view path) {
  if (path.empty()) return "empty";
  if (path.front() == '/') return "absolute";
  if (path.find('\\') != std::string_view::npos) return "contains a backslash";
  if (path.find('\0') != std::string_view::npos) return "contains NUL";
  // Walks the segments between slashes. On the last one slash is npos, which substr takes as "the
  // rest". A trailing slash leaves an empty last segment, so "Folder/" is refused just as "a//b"
  // is.
  std::size_t start = 0;
  while (true) {
    std::size_t slash = path.find('/', start);
    std::string_view seg = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
    if (seg.empty()) return "has an empty segment";
    if (seg == "." || seg == "..") return "has a '.' or '..' segment";
    if (slash == std::string_view::npos) return nullptr;
    start = slash + 1;
  }
}

// The whole file, or null (with a warning when it is there but unreadable or too large).
std::shared_ptr<const Bytes> readFile(const std::filesystem::path& file) {
  // The error_code overload reports a failure in ec instead of throwing. The size is judged before
  // the buffer is allocated, so an oversized file costs no memory.
  std::error_code ec;
  std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec || size > kMaxFileBytes) {
    log::warn("Resources: " + file.string() + " is unreadable or larger than " +
              std::to_string(kMaxFileBytes) + " bytes");
    return nullptr;
  }
  std::ifstream in(file, std::ios::binary);
  auto bytes = std::make_shared<Bytes>(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes->data()), static_cast<std::streamsize>(size));
  // Catches a file that could not be opened as well as one that became shorter after its size was
  // taken. An empty file passes and gives an empty buffer.
  if (!in || in.gcount() != static_cast<std::streamsize>(size)) {
    log::warn("Resources: could not read " + file.string());
    return nullptr;
  }
  return bytes;
}

// The last segment: "Texture/atlas" gives "atlas", and a path without a slash is returned whole.
std::string stemOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Makes a path fit for a log line: a NUL, one of the reasons for refusing a path, is shown as the
// two characters \0.
std::string printable(std::string_view path) {
  std::string out;
  for (char c : path) {
    if (c == '\0') {
      out += "\\0";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

const char* resourceKindName(ResourceKind kind) {
  switch (kind) {
    case ResourceKind::Bytes: return "bytes";
    case ResourceKind::Texture: return "texture";
    case ResourceKind::Sprite: return "sprite";
    case ResourceKind::Sound: return "sound";
    case ResourceKind::Template: return "template";
    case ResourceKind::Material: return "material";
    case ResourceKind::Mesh: return "mesh";
    case ResourceKind::Font: return "font";
  }
  return "resource";
}

// The lists are function statics, so the returned reference stays good after the call. Order is
// priority for load(), which stops at the first file present. Sprites list the picture extensions
// too, so that namesOf() also finds plain pictures, which load() wraps as whole-texture sprites.
const std::vector<std::string>& resourceExtensions(ResourceKind kind) {
  static const std::vector<std::string> bytes{".bytes", ".txt", ".json"};
  static const std::vector<std::string> texture{".png", ".jpg", ".jpeg"};
  static const std::vector<std::string> sprite{".sprite.json", ".png", ".jpg", ".jpeg"};
  static const std::vector<std::string> sound{".wav", ".sound.json"};
  static const std::vector<std::string> templ{".template.json"};
  static const std::vector<std::string> material{".mat.json"};
  static const std::vector<std::string> mesh{".mesh"};
  static const std::vector<std::string> font{".ttf", ".otf", ".font.json"};
  switch (kind) {
    case ResourceKind::Bytes: return bytes;
    case ResourceKind::Texture: return texture;
    case ResourceKind::Sprite: return sprite;
    case ResourceKind::Sound: return sound;
    case ResourceKind::Template: return templ;
    case ResourceKind::Material: return material;
    case ResourceKind::Mesh: return mesh;
    case ResourceKind::Font: return font;
  }
  return bytes;
}

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

Resources::~Resources() {
  // The test keeps a store that was made current later in place when an older one is destroyed.
  if (currentStore == this) currentStore = nullptr;
}

Resources* Resources::current() { return currentStore; }
void Resources::setCurrent(Resources* resources) { currentStore = resources; }

void Resources::setRoot(std::filesystem::path root) {
  root_ = std::move(root);
  // Only entries put in by add() carry the flag. Assets already handed out live on through their
  // shared pointers, but a new request reads from the new root.
  std::erase_if(cache_, [](const auto& entry) { return !entry.second.added; });
}

bool Resources::validPath(std::string_view path) { return refusal(path) == nullptr; }

// ---------------------------------------------------------------- typed getters

std::shared_ptr<const Bytes> Resources::bytes(std::string_view path) {
  return std::static_pointer_cast<const Bytes>(get(ResourceKind::Bytes, path));
}
std::shared_ptr<render::Texture> Resources::texture(std::string_view path) {
  return std::static_pointer_cast<render::Texture>(get(ResourceKind::Texture, path));
}
std::shared_ptr<render::Sprite> Resources::sprite(std::string_view path) {
  return std::static_pointer_cast<render::Sprite>(get(ResourceKind::Sprite, path));
}
std::shared_ptr<audio::SoundClip> Resources::sound(std::string_view path) {
  return std::static_pointer_cast<audio::SoundClip>(get(ResourceKind::Sound, path));
}
std::shared_ptr<Template> Resources::templ(std::string_view path) {
  return std::static_pointer_cast<Template>(get(ResourceKind::Template, path));
}
std::shared_ptr<render::Material> Resources::material(std::string_view path) {
  return std::static_pointer_cast<render::Material>(get(ResourceKind::Material, path));
}
std::shared_ptr<render::Mesh> Resources::mesh(std::string_view path) {
  return std::static_pointer_cast<render::Mesh>(get(ResourceKind::Mesh, path));
}
std::shared_ptr<render::Font> Resources::font(std::string_view path) {
  return std::static_pointer_cast<render::Font>(get(ResourceKind::Font, path));
}

// The pointers go in as void; each getter casts back to the type it put in.
void Resources::add(std::string_view path, std::shared_ptr<const Bytes> asset) {
  // A shared_ptr<void> cannot hold a pointer to const, so the const is taken off here and put back
  // by bytes(). The kind in the key is the only record of the real type, so kind and pointer type
  // must agree in each add() and getter pair.
  put(ResourceKind::Bytes, path, std::const_pointer_cast<Bytes>(std::move(asset)));
}
void Resources::add(std::string_view path, std::shared_ptr<render::Texture> asset) {
  put(ResourceKind::Texture, path, std::move(asset));
}
void Resources::add(std::string_view path, std::shared_ptr<render::Sprite> asset) {
  put(ResourceKind::Sprite, path, std::move(asset));
}
void Resources::add(std::string_view path, std::shared_ptr<audio::SoundClip> asset) {
  put(ResourceKind::Sound, path, std::move(asset));
}
void Resources::add(std::string_view path, std::shared_ptr<Template> asset) {
  put(ResourceKind::Template, path, std::move(asset));
}
void Resources::add(std::string_view path, std::shared_ptr<render::Material> asset) {
  put(ResourceKind::Material, path, std::move(asset));
}
void Resources::add(std::string_view path, std::shared_ptr<render::Mesh> asset) {
  put(ResourceKind::Mesh, path, std::move(asset));
}
void Resources::add(std::string_view path, std::shared_ptr<render::Font> asset) {
  put(ResourceKind::Font, path, std::move(asset));
}

// Replaces whatever get() had cached for the key, a miss included. A null asset erases the entry
// instead of storing a miss, so the next request goes to disk.
void Resources::put(ResourceKind kind, std::string_view path, std::shared_ptr<void> asset) {
  if (const char* why = refusal(path)) {
    log::warn("Resources::add: path \"" + printable(path) + "\" refused (" + why + ")");
    return;
  }
  Key key{kind, std::string(path)};
  if (!asset) {
    cache_.erase(key);
    return;
  }
  cache_[std::move(key)] = Entry{std::move(asset), true};
}

// Keys sort by kind before path, so the entries for one path are not neighbours and the whole map
// is scanned.
void Resources::forget(std::string_view path) {
  std::erase_if(cache_, [&](const auto& entry) { return entry.first.second == path; });
}

void Resources::clearMisses() {
  // Null values come only from get(), since put() never stores one; added assets are therefore
  // untouched.
  std::erase_if(cache_, [](const auto& entry) { return !entry.second.value; });
}

// Picks the kind from the C++ type. The result points at an object of exactly that type behind
// void, so the caller can cast it back. A new kind needs a line here as well as in kindFor().
std::shared_ptr<void> Resources::resolve(std::type_index type, std::string_view path) {
  if (type == typeid(render::Texture)) return get(ResourceKind::Texture, path);
  if (type == typeid(render::Sprite)) return get(ResourceKind::Sprite, path);
  if (type == typeid(render::Material)) return get(ResourceKind::Material, path);
  if (type == typeid(render::Mesh)) return get(ResourceKind::Mesh, path);
  if (type == typeid(render::Font)) return get(ResourceKind::Font, path);
  if (type == typeid(audio::SoundClip)) return get(ResourceKind::Sound, path);
  if (type == typeid(Template)) return get(ResourceKind::Template, path);
  if (type == typeid(Bytes)) return get(ResourceKind::Bytes, path);
  std::string storage;
  log::warn(std::string("Resources: no resource kind holds ") +
            detail::demangle(type.name(), storage) + " (\"" + printable(path) + "\")");
  return nullptr;
}

// The lambda captures no store and asks for the current one on each call, so the registry follows
// a change of store and gets null when there is none.
void Resources::installResolver(TypeRegistry& registry) {
  registry.setResourceResolver([](std::type_index type, std::string_view path) {
    Resources* r = Resources::current();
    return r ? r->resolve(type, path) : nullptr;
  });
}

// ---------------------------------------------------------------- cache and disk

std::shared_ptr<void> Resources::get(ResourceKind kind, std::string_view path) {
  if (const char* why = refusal(path)) {
    log::warn(std::string("Resources: ") + resourceKindName(kind) + " path \"" + printable(path) +
              "\" refused (" + why + ")");
    return nullptr;
  }
  Key key{kind, std::string(path)};
  // A found entry may hold null: that is a remembered miss, answered without looking at the disk
  // or warning again.
  if (auto it = cache_.find(key); it != cache_.end()) return it->second.value;
  bool cache = true;
  // No iterator or reference into cache_ is held across this call, because loading can request
  // further assets and add entries. key.second is passed by reference, so the key may be moved
  // only afterwards.
  std::shared_ptr<void> value = load(kind, key.second, cache);
  if (cache) cache_[std::move(key)] = Entry{value, false};
  return value;
}

std::shared_ptr<void> Resources::load(ResourceKind kind, const std::string& path, bool& cache) {
  if (kind == ResourceKind::Sprite) {
    // A sprite file first, else the whole of a texture at the same path.
    const std::filesystem::path file = root_ / (path + ".sprite.json");
    ++diskLookups_;
    std::error_code ec;
    // When the sprite file exists it decides alone: a damaged one gives null and does not fall
    // back to the picture.
    if (std::filesystem::is_regular_file(file, ec)) {
      if (!insideRoot(file)) return nullptr;
      return decode(kind, path, ".sprite.json", file, cache);
    }
    // Goes through get(), so the texture is also cached under its own kind and shared with those
    // who ask for it directly. forget(path) drops both entries.
    std::shared_ptr<render::Texture> texture = this->texture(path);
    if (!texture) return nullptr;
    return std::make_shared<render::Sprite>(render::Sprite::whole(texture, stemOf(path)));
  }
  // For a sound at "Audio/hit" this tries "Audio/hit.wav", then "Audio/hit.sound.json". A lookup
  // error counts as not present, since ec is not examined.
  for (const std::string& ext : resourceExtensions(kind)) {
    const std::filesystem::path file = root_ / (path + ext);
    ++diskLookups_;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    // The first file present decides; a damaged or refused one is a miss, not a reason to try
    // the next.
    if (!insideRoot(file)) return nullptr;
    return decode(kind, path, ext, file, cache);
  }
  return nullptr;
}

// Neither reads nor fills cache_, so assets put in by add() are not seen here.
std::shared_ptr<const Bytes> Resources::readContent(std::string_view path, std::string_view ext) {
  if (const char* why = refusal(path)) {
    log::warn("Resources: path \"" + printable(path) + "\" refused (" + why + ")");
    return nullptr;
  }
  const std::filesystem::path file = root_ / (std::string(path) + std::string(ext));
  ++diskLookups_;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
  // is_regular_file follows links, so a link to a file elsewhere gets this far and has to be
  // stopped before the read.
  if (!insideRoot(file)) return nullptr;
  return readFile(file);
}

bool Resources::insideRoot(const std::filesystem::path& file) const {
  // The lexical checks of refusal() cannot see a link inside the root that points out of it.
  if (platform::files::resolvesInside(root_, file)) return true;
  log::warn("Resources: " + file.string() + " leads outside the content root " + root_.string() +
            " through a link; refused");
  return false;
}

// Reads the file and builds the asset for its kind; ext chooses between formats where a kind has
// more than one. Null normally leaves cache true, so get() remembers a damaged file as a miss
// until forget(), clearMisses() or setRoot(). Two template cases set cache to false because their
// answer depends on the moment and not on the file.
std::shared_ptr<void> Resources::decode(ResourceKind kind, const std::string& path,
                                        const std::string& ext, const std::filesystem::path& file,
                                        bool& cache) {
  std::shared_ptr<const Bytes> data = readFile(file);
  if (!data) return nullptr;
  const std::string name = stemOf(path);
  const std::string fileName = path + ext;
  // Parses in place through a view of data, which stays alive for the whole call. On failure it
  // logs the reason and leaves out untouched.
  auto parseJson = [&](Json& out) {
    std::string why;
    std::optional<Json> parsed =
        json::parse(std::string_view(reinterpret_cast<const char*>(data->data()), data->size()), why);
    if (!parsed) {
      log::warn(fileName + ": not valid JSON (" + why + ")");
      return false;
    }
    out = std::move(*parsed);
    return true;
  };
  switch (kind) {
    case ResourceKind::Bytes:
      // Hands out the buffer just read, without a copy.
      return std::const_pointer_cast<Bytes>(data);
    case ResourceKind::Texture: {
      auto texture = std::make_shared<render::Texture>(1, 1);
      if (!texture->loadImage(*data)) {
        log::warn(fileName + ": not a usable picture");
        return nullptr;
      }
      texture->name = name;
      return texture;
    }
    case ResourceKind::Sprite: {
      Json doc;
      if (!parseJson(doc)) return nullptr;
      return assetfile::readSprite(doc, name, fileName, *this);
    }
    case ResourceKind::Sound: {
      if (ext == ".wav") return audio::SoundClip::fromWav(*data, name);
      Json doc;
      if (!parseJson(doc)) return nullptr;
      return audio::SoundClip::fromDescription(doc, name);
    }
    case ResourceKind::Template: {
      // A world may exist at the next request, so this null must not be remembered as a miss.
      if (!SceneWorld::current()) {
        log::warn(fileName + ": templates need a running scene world; not kept");
        cache = false;
        return nullptr;
      }
      // loadingTemplates_ holds the templates being read right now, outermost included, so its
      // size is the nesting depth. With 64 open, one more is refused.
      if (loadingTemplates_.size() >= kMaxTemplateNesting) {
        log::warn(fileName + ": templates place one another (through \"instance\") more than " +
                  std::to_string(kMaxTemplateNesting) + " deep; refused");
        cache = false;  // the same file may load at a shallower place
        return nullptr;
      }
      // insert reports false when path is already being read further up: if A places B and B
      // places A, the second request for A stops here. This return must not erase the path,
      // because the entry belongs to the outer call.
      if (!loadingTemplates_.insert(path).second) {
        log::warn(fileName + ": the template places itself (through \"instance\")");
        return nullptr;
      }
      Json doc;
      std::shared_ptr<Template> t;
      if (parseJson(doc)) t = readTemplate(doc, fileName, *this);
      // Runs after a failed parse too. A path left in the set would make the next load of that
      // template look like a cycle and would count towards the depth.
      loadingTemplates_.erase(path);
      return t;
    }
    case ResourceKind::Material: {
      Json doc;
      if (!parseJson(doc)) return nullptr;
      return assetfile::readMaterial(doc, name, fileName, *this);
    }
    case ResourceKind::Mesh:
      return meshfile::decode(*data, name);
    case ResourceKind::Font: {
      // .ttf and .otf both go to the binary reader; only the description is JSON.
      if (ext != ".font.json") return assetfile::readFont(*data, name, fileName);
      Json doc;
      if (!parseJson(doc)) return nullptr;
      return assetfile::readFontDescription(doc, name, fileName);
    }
  }
  return nullptr;
}

// Joins the files in the folder with the added assets in memory. An empty folder name is refused
// like any empty path, so the root itself cannot be listed.
std::vector<std::string> Resources::namesOf(ResourceKind kind, std::string_view folder) {
  std::vector<std::string> names;
  if (const char* why = refusal(folder)) {
    log::warn("Resources::loadAll: folder \"" + printable(folder) + "\" refused (" + why + ")");
    return names;
  }
  const std::filesystem::path dir = root_ / std::string(folder);
  ++diskLookups_;
  std::error_code ec;
  // A missing folder sets ec and the loop does not run, giving no warning. increment(ec) is used
  // because ++ would throw on a failure.
  std::filesystem::directory_iterator it(dir, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::error_code fe;
    if (!it->is_regular_file(fe)) continue;
    const std::string file = it->path().filename().string();
    for (const std::string& ext : resourceExtensions(kind)) {
      // A file named just ".png" is skipped, as its name would be empty. Extensions match by
      // suffix: for bytes, "hero.sprite.json" ends in ".json" and is listed as "hero.sprite", a
      // name that load() turns back into the same file.
      if (file.size() <= ext.size() || file.compare(file.size() - ext.size(), ext.size(), ext) != 0) {
        continue;
      }
      std::string stem = file.substr(0, file.size() - ext.size());
      // Drops names that get() would refuse, so that loadAllOf() does not ask for them.
      if (validPath(stem)) names.push_back(std::move(stem));
    }
  }
  // Added assets directly in the folder count too.
  const std::string prefix = std::string(folder) + "/";
  for (const auto& [key, entry] : cache_) {
    // Entries loaded from files are passed over because the listing above covers the disk. rfind
    // with position 0 is a starts-with test. Under "UI", the key "UI/icons/ok" leaves "icons/ok",
    // whose slash marks it as deeper than the folder.
    if (key.first != kind || !entry.added || key.second.rfind(prefix, 0) != 0) continue;
    std::string rest = key.second.substr(prefix.size());
    if (rest.find('/') == std::string::npos) names.push_back(std::move(rest));
  }
  std::sort(names.begin(), names.end());
  // "hero.png" beside "hero.jpg", or a file beside an added asset of the same name, gives the name
  // twice. unique removes only neighbours, so the sort has to come first.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

std::vector<std::shared_ptr<void>> Resources::loadAllOf(ResourceKind kind, std::string_view folder) {
  std::vector<std::shared_ptr<void>> out;
  const std::string prefix = std::string(folder) + "/";
  // namesOf() finishes its walk over cache_ and returns a separate list before the first get(),
  // which may insert into that map. Names that give null are left out, so the result can be
  // shorter than the list.
  for (const std::string& n : namesOf(kind, folder)) {
    if (std::shared_ptr<void> asset = get(kind, prefix + n)) out.push_back(std::move(asset));
  }
  return out;
}

}  // namespace engine
