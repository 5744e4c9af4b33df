/*
 * Matches the relative path of each regular file under a content root against a table of endings
 * and folders, runs the first matching reader, and counts the file as loaded, skipped or failed. A
 * reader answers with an empty string or a reason, and a warning logged while it runs fails the
 * file too. Check redirects two shared things for its loop, the current resources and the log
 * sink, and puts both back. RunCheck wraps that in a headless runtime with the game's types
 * registered, then prints the result and picks the exit code.
 */
#include "tools/kit/ZRCheckTool.hpp"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <system_error>

#include "blockworld/face/ZRMapFile.hpp"
#include "engine/codec/json.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/files.hpp"
#include "engine/platform/secret_store.hpp"
#include "engine/resources/resources.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/data/ZRFileManager.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/storage/ZRDataError.hpp"
#include "foundation/storage/ZRFile.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "net/link/ZRNetSettings.hpp"
#include "tools/ZRToolFiles.hpp"
#include "tools/authoring/ZRBlockGroup.hpp"
#include "world/object/ZRShipDocument.hpp"

namespace ZRCheckTool {

namespace {

// What one reader says: empty when the file loaded, else why not.
using Reader = std::function<std::string(const std::filesystem::path& file, const std::string& path)>;

// The size test is strict, so a path that is nothing but the ending does not match: "a.png" ends
// with ".png", ".png" alone does not.
bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() > end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Keeps each report entry on one line: a newline or other control byte in a file name or reason
// becomes '?'. Bytes from 0x80 up stay, so UTF-8 names remain readable.
std::string Printable(const std::string& s) {
  std::string out = s;
  for (char& c : out) {
    // Where char is signed, bytes from 0x80 up are negative; without the cast they would count as
    // below 0x20 and be replaced.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return out;
}

// Touches why on failure alone. The readers below rely on that: they return why as it stands, and
// empty means loaded.
std::optional<engine::Bytes> Read(const std::filesystem::path& file, std::string& why,
                                  std::size_t maxBytes = engine::platform::files::kDefaultMaxRead) {
  std::optional<engine::Bytes> bytes = engine::platform::files::readAll(file, maxBytes);
  if (!bytes) why = "cannot be read";
  return bytes;
}

// A game document (BSON inside zlib) holding an object.
std::optional<ZRJSon> Document(const std::filesystem::path& file, std::string& why) {
  std::optional<engine::Bytes> bytes = Read(file, why);
  if (!bytes) return std::nullopt;
  // Bad bytes show up in two ways, a ZRDataError thrown while decoding or an object that reports
  // it is not loaded. Both end as an empty result with a reason, so one broken document does not
  // stop the run.
  try {
    ZRJSon doc(*bytes);
    if (doc.IsLoad()) return doc;
    why = "not a game document";
  } catch (const ZRDataError& e) {
    why = std::string("not a game document (") + e.what() + ")";
  }
  return std::nullopt;
}

// A JSON file's value.
std::optional<engine::Json> JsonFile(const std::filesystem::path& file, std::string& why) {
  std::optional<engine::Bytes> bytes = Read(file, why);
  if (!bytes) return std::nullopt;
  // The parser leaves its own reason in why, and the next line wraps that text.
  std::optional<engine::Json> j =
      engine::json::parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), why);
  if (!j) why = "not JSON (" + why + ")";
  return j;
}

// Loads the pack into a file manager first and then lets the table manager load its sheets, so a
// sheet error is reported just for a pack that decoded.
std::string ReadPack(const std::filesystem::path& file, const std::string&) {
  std::string why;
  std::optional<engine::Bytes> bytes = Read(file, why);
  if (!bytes) return why;
  // The two table managers on one object, as on the game's root.
  engine::Ref<engine::SceneObject> managers = engine::SceneObject::create("ZRCheckPack");
  auto& files = managers->addComponent<ZRFileManager>();
  auto& tables = managers->addComponent<ZRTableManager>();
  if (!files.LoadPack(*bytes)) {
    why = "not a data pack";
  } else if (!tables.Load()) {
    why = "the sheets of the pack cannot be read";
  }
  // Reached whether or not the loads worked. That is why the failures above set why instead of
  // returning: the temporary object has to go before the next file is read.
  engine::destroy(managers.get());
  return why;
}

std::string ReadMap(const std::filesystem::path& file, const std::string&) {
  std::string why;
  // The read limit is the document size for the largest world size, in place of the default limit.
  std::optional<engine::Bytes> bytes = Read(file, why, ZRMapFile::MaxDocumentBytes(ZRMapFile::kMaxWorldsize));
  // An unreadable file skips Open and falls through to the return below, where why already says
  // "cannot be read".
  if (bytes && !ZRMapFile::Open(*bytes, why)) return "not a face map (" + why + ")";
  return why;
}

// nWidth 0: a ship (its own width, with its parts); else a build object.
Reader ReadShip(int nWidth) {
  // The width is captured by value because the reader is stored in the static table of Kinds and
  // outlives this call.
  return [nWidth](const std::filesystem::path& file, const std::string&) {
    std::string why;
    std::optional<ZRJSon> doc = Document(file, why);
    if (doc && !ZRShipDocument::Read(*doc, nWidth, nWidth == 0, why)) return "not a ship document (" + why + ")";
    return why;
  };
}

// A game document; one holding a cell block is a building document, read as the game reads one.
std::string ReadGameDocument(const std::filesystem::path& file, const std::string&) {
  std::string why;
  std::optional<ZRJSon> doc = Document(file, why);
  // A document without "block" passes once it decodes. With one, it must also read as a ship
  // document of width MAXWIDTH.
  if (doc && doc->GetJson("block") != nullptr && !ZRShipDocument::Read(*doc, ZRShipDocument::MAXWIDTH, false, why)) {
    return "not a building document (" + why + ")";
  }
  return why;
}

std::string ReadBlockGroup(const std::filesystem::path& file, const std::string&) {
  ZRFile cf;
  if (!cf.Load(file.string())) return "not a compressed stream";
  // The group is read from the start of the stream, whatever position Load leaves.
  cf.Seek(0);
  ZRBlockGroup group(1);
  return group.Read(cf) ? std::string() : std::string("not a block group");
}

// The settings file: a JSON object whose every member the game takes (a member it replaces by
// its default logs a warning, which fails the file).
std::string ReadSettings(const std::filesystem::path& file, const std::string&) {
  std::string why;
  std::optional<engine::Json> j = JsonFile(file, why);
  if (!j) return why;
  if (!j->is_object()) return "not a JSON object";
  ZRNetSettings::FromJson(*j);
  return {};
}

// A scene file holds what a scene builder takes; building it would start the scene's objects.
std::string ReadScene(const std::filesystem::path& file, const std::string&) {
  std::string why;
  std::optional<engine::Json> j = JsonFile(file, why);
  if (!j) return why;
  if (!j->is_object() || j->value("format", std::string()) != "engine-scene/1") return "not an engine-scene/1 document";
  // The list has to be there but may be empty, and its entries are not looked at.
  const auto objects = j->find("objects");
  if (objects == j->end() || !objects->is_array()) return "a scene without an \"objects\" list";
  return {};
}

// The engine's loaders say why in their warnings.
constexpr const char* kNoLoad = "does not load";

// The engine's own loaders, by resource path.
template <class Load>
Reader Resource(Load load) {
  // Uses the resource path and ignores the file path, so the file is found through whatever store
  // is current; Check makes that the one rooted at the content folder. The reason kNoLoad is a
  // placeholder that Check replaces with the first warning logged, if there is one.
  return [load](const std::filesystem::path&, const std::string& path) {
    engine::Resources* resources = engine::Resources::current();
    return resources != nullptr && load(*resources, path) ? std::string() : std::string(kNoLoad);
  };
}

// One row of the reader table: which paths it takes and how they are read.
struct Kind {
  const char* ending;
  const char* folder;  // "" for any folder; a name not ending in '/' is one file
  Reader read;

  // With an empty folder or one ending in '/', the path must start with the folder and end with
  // the ending, so "MapData/" also takes files in its subfolders. Any other folder text names a
  // single file: folder plus ending must equal the whole path.
  bool Takes(const std::string& rel) const {
    const std::string_view f(folder);
    if (f.empty() || f.ends_with('/')) return EndsWith(rel, ending) && rel.starts_with(f);
    return rel == std::string(f) + ending;
  }
};

// Row order matters, as Check stops at the first match. "Gamedata/x.mat.json" fits both the
// ".mat.json" row and the last one, and must reach the material loader; so the plain ".json" row
// stays below the longer endings. The table is built once, on first use.
const std::vector<Kind>& Kinds() {
  using R = engine::Resources;
  static const std::vector<Kind> kinds = {
      {".template.json", "", Resource([](R& r, const std::string& p) { return r.templ(p) != nullptr; })},
      {".scene.json", "", ReadScene},
      {".mat.json", "", Resource([](R& r, const std::string& p) { return r.material(p) != nullptr; })},
      {".sprite.json", "", Resource([](R& r, const std::string& p) { return r.sprite(p) != nullptr; })},
      {".font.json", "", Resource([](R& r, const std::string& p) { return r.font(p) != nullptr; })},
      {".sound.json", "", Resource([](R& r, const std::string& p) { return r.sound(p) != nullptr; })},
      {".ttf", "", Resource([](R& r, const std::string& p) { return r.font(p) != nullptr; })},
      {".otf", "", Resource([](R& r, const std::string& p) { return r.font(p) != nullptr; })},
      {".wav", "", Resource([](R& r, const std::string& p) { return r.sound(p) != nullptr; })},
      {".png", "", Resource([](R& r, const std::string& p) { return r.texture(p) != nullptr; })},
      {".jpg", "", Resource([](R& r, const std::string& p) { return r.texture(p) != nullptr; })},
      {".jpeg", "", Resource([](R& r, const std::string& p) { return r.texture(p) != nullptr; })},
      {".mesh", "", Resource([](R& r, const std::string& p) { return r.mesh(p) != nullptr; })},
      {".bytes", ZRFileManager::kPackPath, ReadPack},
      {".bytes", "MapData/", ReadMap},
      {".bytes", "AirCraft/", ReadShip(0)},
      {".bytes", "BuildObject/", ReadShip(ZRShipDocument::MAXWIDTH)},
      {".bytes", "BlockGroup/", ReadBlockGroup},
      {".bytes", "Gamedata/", ReadGameDocument},
      {".json", "Gamedata/", ReadSettings},
  };
  return kinds;
}

}  // namespace

Result Check(const std::filesystem::path& root) {
  Result result;
  std::vector<std::pair<std::string, std::filesystem::path>> files;
  std::error_code ec;
  // An error while walking ends the loop, but the files gathered so far are still checked, and the
  // error itself becomes a failure below.
  for (std::filesystem::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    // A separate code, so that an entry whose type cannot be found out is passed over without
    // ending the walk.
    std::error_code fe;
    if (!it->is_regular_file(fe)) continue;
    // The generic form uses '/' on every platform, which the folder names in Kinds depend on.
    files.emplace_back(it->path().lexically_relative(root).generic_string(), it->path());
  }
  if (ec) result.failures.push_back(root.string() + ": cannot be listed (" + ec.message() + ")");
  // Directory order is unspecified; sorting makes the reports the same from run to run.
  std::sort(files.begin(), files.end());

  engine::Resources* previous = engine::Resources::current();
  engine::Resources store(root);
  // The store is a local object, so the previous resources must be current again before this
  // function returns.
  store.makeCurrent();
  auto capture = std::make_shared<engine::log::CaptureSink>();
  std::shared_ptr<engine::log::Sink> previousSink = engine::log::setSink(capture);
  for (const auto& [rel, file] : files) {
    const Kind* kind = nullptr;
    for (const Kind& k : Kinds()) {
      if (k.Takes(rel)) {
        kind = &k;
        break;
      }
    }
    if (kind == nullptr) {
      result.skipped.push_back(Printable(rel) + ": no reader of the game takes this kind of file");
      continue;
    }
    // Takes has confirmed the ending, so the subtraction cannot wrap. "Icons/a.png" gives
    // "Icons/a".
    const std::string path = rel.substr(0, rel.size() - std::string(kind->ending).size());
    if (!engine::Resources::validPath(path)) {
      result.failures.push_back(Printable(rel) + ": not a resource path the game can name");
      continue;
    }
    // Without this, a warning from an earlier file would be charged to this one.
    capture->clear();
    std::string why = kind->read(file, path);
    // A reader that takes the file but logs a problem with it fails it too.
    for (const engine::log::Entry& e : capture->entries()) {
      // Takes the first entry at Warning or above and then leaves the loop. It replaces an empty
      // or placeholder reason, and is appended to a specific one unless already contained in it:
      // "not a data pack" with warning "x" becomes "not a data pack; x".
      if (e.level < engine::log::Level::Warning) continue;
      if (why.empty() || why == kNoLoad) {
        why = e.text;
      } else if (why.find(e.text) == std::string::npos) {
        why += "; " + e.text;
      }
      break;
    }
    if (why.empty()) {
      ++result.loaded;
    } else {
      result.failures.push_back(Printable(rel) + ": " + Printable(why));
    }
  }
  engine::log::setSink(previousSink);
  engine::Resources::setCurrent(previous);
  return result;
}

// Needs args to hold the content root as its first entry. Skipped files do not affect the exit
// code; one failure makes it 1.
int RunCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
             const ZRTool::TypeRegistration& registerGameTypes) {
  if (!registerGameTypes) {
    err << "zrtool check: the game's scene types are not registered\n";
    return 1;
  }
  const std::filesystem::path root = args[0];
  std::error_code ec;
  if (!std::filesystem::is_directory(root, ec)) {
    err << "zrtool check: \"" << args[0] << "\" is not a folder\n";
    return 1;
  }
  // A headless runtime for the templates: its scene world and the game's types. Its data and
  // persistent folders are a scratch folder removed afterwards.
  const ZRTool::ScratchFolder scratch("zrtool-check");
  if (scratch.path().empty()) {
    err << "zrtool check: cannot make a scratch folder\n";
    return 1;
  }
  Result result;
  {
    engine::RuntimeConfig config;
    config.dataPath = scratch.path() / "data";
    config.persistentPath = scratch.path() / "persistent";
    // Secrets stay in memory, so a check leaves the platform's own store alone.
    config.secretStore = [] { return std::make_unique<engine::platform::MemorySecretStore>(); };
    engine::Runtime rt(config);
    // Must come before Check, because loading templates needs these types.
    registerGameTypes(rt.registry());
    result = Check(root);
    rt.shutdown();
  }
  // Skips and the summary go to out and failures to err, so the two can be redirected apart.
  for (const std::string& s : result.skipped) out << "zrtool check: skipped " << s << "\n";
  for (const std::string& f : result.failures) err << "zrtool check: FAILED " << f << "\n";
  out << "zrtool check: " << result.loaded << " loaded, " << result.skipped.size() << " skipped, "
      << result.failures.size() << " failed under " << args[0] << "\n";
  return result.failures.empty() ? 0 : 1;
}

}  // namespace ZRCheckTool
