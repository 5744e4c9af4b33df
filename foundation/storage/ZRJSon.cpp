/*
 * Gives typed access to one shared JSON object and moves it between text, the binary form, shipped
 * assets and local files. The getters find a member through FindMember; the number getters then
 * convert its text, so 12 and "12" read alike. SetData decodes asset bytes, while ToArray feeds
 * streams and SaveLocal. Replacing the document installs a new object in m_jData, so other holders
 * of the former pointer keep the former members, whereas Add on an existing object changes it for
 * all of them.
 */
#include "foundation/storage/ZRJSon.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/resources/resources.hpp"
#include "foundation/storage/ZRDataError.hpp"
#include "foundation/storage/ZRFile.hpp"
#include "foundation/lib/ZRLib.hpp"

using ZRVexalLib::ZRLib;

namespace {

// The value's text (engine::json::scalarText) is empty: only null and the empty string. Tested
// directly, so a large object is never written out just to see that its text is not empty.
bool TextIsEmpty(const engine::Json& value) {
  return value.is_null() || (value.is_string() && value.get_ref<const std::string&>().empty());
}

// An absent object, a value that is not an object and a missing key all give null, so callers need
// a single check. A member holding JSON null is still found. The result points into the object and
// is not a copy.
const engine::Json* FindMember(const engine::Json* object, std::string_view key) {
  if (object == nullptr || !object->is_object()) return nullptr;
  auto it = object->find(key);
  return it == object->end() ? nullptr : &*it;
}

engine::DateTime ToDateTime(const engine::Json& value, std::string_view key) {
  if (value.is_object()) {
    auto it = value.find("$date");
    // An integer is taken as milliseconds since 1970: {"$date": 1500} is one and a half seconds
    // after the start of 1970.
    if (it != value.end() && it->is_number_integer()) return engine::DateTime::fromUnixMillis(it->get<std::int64_t>());
    // Far beyond the year 9999 either way; fromUnixMillis clamps what lies between.
    if (it != value.end() && it->is_number_float() && std::fabs(it->get<double>()) < 9.0e18) {
      // The bound keeps this cast defined: the 64-bit range ends near 9.22e18, and NaN fails the
      // comparison too. The fraction is dropped, so 1500.9 becomes 1500.
      return engine::DateTime::fromUnixMillis(static_cast<std::int64_t>(it->get<double>()));
    }
  } else if (value.is_string()) {
    if (std::optional<engine::DateTime> parsed = engine::DateTime::parse(value.get_ref<const std::string&>())) {
      return *parsed;
    }
  }
  // The value comes from outside: quote at most its first 64 characters.
  std::string shown = value.is_structured() ? std::string(value.type_name()) : engine::json::scalarText(value);
  if (shown.size() > 64) shown = shown.substr(0, 64) + "...";
  engine::log::warn("ZRJSon::GetTime: member \"" + std::string(key) + "\" holds no date-time (" + shown +
                    "); the zero date is used");
  return engine::DateTime{};
}

// A local document's name must stay a single name inside the persistent data folder.
std::optional<std::string> LocalPath(const std::string& name, const char* who) {
  // The explicit length 3 keeps the NUL in the set; a view made from the literal alone would end
  // before it. "save.dat" passes, while "a/b", ".." and the empty name are refused.
  const bool plain = !name.empty() && name != "." && name != ".." &&
                     name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
  if (!plain) {
    engine::log::error(std::string("ZRJSon::") + who + ": \"" + name +
                       "\" is not a plain file name; local documents stay in the persistent data folder");
    return std::nullopt;
  }
  // Joining a name to an empty folder would give a relative path, which resolves against the
  // working directory, so this is checked before the join.
  if (ZRLib::GetPersistentDataPath().empty()) {
    engine::log::error(std::string("ZRJSon::") + who + ": no persistent data folder is known (no runtime is running and none was set)");
    return std::nullopt;
  }
  return (ZRLib::GetPersistentDataPath() / name).string();
}

}  // namespace

ZRJSon::ZRJSon() : m_jData(std::make_shared<engine::Json>(engine::Json::object())) {}

ZRJSon::ZRJSon(std::shared_ptr<engine::Json> jData) : m_jData(std::move(jData)) {}

ZRJSon::ZRJSon(engine::ByteView bytes) { SetData(bytes); }

void ZRJSon::Add(const std::string& propertyName, engine::Json value) {
  // A null or non-object value is replaced by a new object in this document only; whoever shares
  // the former value does not see the new member.
  if (!m_jData || !m_jData->is_object()) m_jData = std::make_shared<engine::Json>(engine::Json::object());
  (*m_jData)[propertyName] = std::move(value);
}

void ZRJSon::Add(const std::string& propertyName, const engine::Bytes& value) {
  Add(propertyName, engine::Json::binary(value, 0));  // generic subtype, as BSON reads it back
}

void ZRJSon::Add(const std::string& propertyName, engine::DateTime value) {
  // A braced list of pairs that start with a string becomes an object in nlohmann/json, so this is
  // {"$date": n}, the shape ToDateTime reads back.
  Add(propertyName, engine::Json{{"$date", value.toUnixMillis()}});
}

bool ZRJSon::LoadString(std::string_view text) {
  if (text.empty()) return false;
  std::optional<engine::Json> parsed = engine::json::parseRelaxed(text);
  if (!parsed) throw ZRDataError("ZRJSon::LoadString: the text is not JSON");
  if (!parsed->is_object()) throw ZRDataError("ZRJSon::LoadString: the JSON text is not an object");
  m_jData = std::make_shared<engine::Json>(std::move(*parsed));
  return true;
}

void ZRJSon::SetData(engine::ByteView bytes) {
  // Decoding comes before the assignment, so a throw leaves m_jData untouched. When nothing
  // decodes, m_jData becomes null, not an empty object.
  std::optional<engine::Json> decoded = ZRLib::ConvertJSon(bytes);
  m_jData = decoded ? std::make_shared<engine::Json>(std::move(*decoded)) : nullptr;
}

std::shared_ptr<engine::Json> ZRJSon::Load(std::string_view path) {
  engine::Resources* resources = engine::Resources::current();
  // The shared pointer keeps the asset's bytes alive while SetData reads them. Having no current
  // Resources counts as a missing asset.
  std::shared_ptr<const engine::Bytes> asset = resources ? resources->bytes(path) : nullptr;
  if (asset == nullptr) return nullptr;
  SetData(*asset);
  return m_jData;
}

bool ZRJSon::LoadFile(std::string_view name) {
  engine::Resources* resources = engine::Resources::current();
  std::shared_ptr<const engine::Bytes> asset = resources ? resources->bytes("Gamedata/" + std::string(name)) : nullptr;
  if (asset == nullptr) return false;
  SetData(*asset);
  // True tells that the asset exists, not that it held an object; IsLoad answers that.
  return true;
}

void ZRJSon::Close() { m_jData = std::make_shared<engine::Json>(engine::Json::object()); }

std::int32_t ZRJSon::GetInt(std::string_view key) const {
  const engine::Json* member = FindMember(m_jData.get(), key);
  return member ? ZRLib::ConvertInt(engine::json::scalarText(*member)) : 0;
}

float ZRJSon::GetFloat(std::string_view key) const {
  const engine::Json* member = FindMember(m_jData.get(), key);
  return member ? ZRLib::ConvertFloat(engine::json::scalarText(*member)) : 0.0f;
}

std::string ZRJSon::GetString(std::string_view key) const {
  const engine::Json* member = FindMember(m_jData.get(), key);
  return member ? engine::json::scalarText(*member) : std::string();
}

std::optional<engine::Bytes> ZRJSon::GetBytes(std::string_view key) const {
  const engine::Json* member = FindMember(m_jData.get(), key);
  if (member == nullptr || member->is_null()) return std::nullopt;
  if (!member->is_binary()) {
    throw ZRDataError("ZRJSon::GetBytes: member \"" + std::string(key) + "\" holds " + member->type_name() +
                      ", not bytes");
  }
  // The library's binary value is the byte container plus a subtype; the cast takes the bytes
  // alone, and the return copies them.
  return static_cast<const engine::Bytes&>(member->get_binary());
}

engine::Json* ZRJSon::GetJson(std::string_view key) const {
  // m_jData points to a non-const object, so casting const away is well defined. Changes made
  // through the result reach every holder of the object, even when this document is const.
  return const_cast<engine::Json*>(FindMember(m_jData.get(), key));
}

engine::DateTime ZRJSon::GetTime(std::string_view key) const {
  const engine::Json* member = FindMember(m_jData.get(), key);
  return member ? ToDateTime(*member, key) : engine::DateTime{};
}

std::int32_t ZRJSon::GetInt(const engine::Json* token, std::string_view key) {
  if (token == nullptr || TextIsEmpty(*token)) return 0;
  const engine::Json* member = FindMember(token, key);
  return member ? ZRLib::ConvertInt(engine::json::scalarText(*member)) : 0;
}

float ZRJSon::GetFloat(const engine::Json* token, std::string_view key) {
  const engine::Json* member = FindMember(token, key);
  return member ? ZRLib::ConvertFloat(engine::json::scalarText(*member)) : 0.0f;
}

std::string ZRJSon::GetString(const engine::Json* token, std::string_view key) {
  const engine::Json* member = FindMember(token, key);
  return member ? engine::json::scalarText(*member) : std::string();
}

const engine::Json* ZRJSon::GetJson(const engine::Json* token, std::string_view key) {
  const engine::Json* member = FindMember(token, key);
  // Unlike the member getter, this one treats JSON null and "" as missing. Empty objects and
  // arrays are still returned, since their text is "{}" or "[]".
  if (member == nullptr || TextIsEmpty(*member)) return nullptr;
  return member;
}

engine::DateTime ZRJSon::GetTime(const engine::Json* token, std::string_view key) {
  if (token == nullptr || TextIsEmpty(*token)) return engine::DateTime{};
  const engine::Json* member = FindMember(token, key);
  // A null member gives the zero date quietly here; the member getter passes it to ToDateTime,
  // which logs a warning.
  if (member == nullptr || TextIsEmpty(*member)) return engine::DateTime{};
  return ToDateTime(*member, key);
}

// The object test is needed because empty() is false for a number or a string.
bool ZRJSon::IsLoad() const { return m_jData && m_jData->is_object() && !m_jData->empty(); }

std::string ZRJSon::ToString() const {
  if (!m_jData) return "";
  // The replace handler puts U+FFFD in place of invalid UTF-8; the default handler would throw.
  return m_jData->dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

std::optional<engine::Bytes> ZRJSon::ToArray() const { return ZRLib::ConvertBin(m_jData.get()); }

std::shared_ptr<ZRMemoryStream> ZRJSon::GetStream() const {
  std::optional<engine::Bytes> bytes = ToArray();
  if (!bytes) return nullptr;
  return std::make_shared<ZRMemoryStream>(std::move(*bytes), false);
}

bool ZRJSon::Save(const std::string&) const {
  (void)ToArray();
  return true;
}

bool ZRJSon::SaveFile(const std::string& name) const {
  (void)ToArray();
  (void)ZRLib::DelExtString(name);
  return true;
}

void ZRJSon::SaveLocal(const std::string& name) const {
  const std::optional<std::string> path = LocalPath(name, "SaveLocal");
  if (!path) return;
  std::optional<engine::Bytes> binary;
  try {
    // The binary form is made before the file is touched, so a document that cannot be encoded
    // leaves the earlier save intact.
    binary = ToArray();
  } catch (const ZRDataError& e) {
    // A failed save is logged and not reported, like a failed write.
    engine::log::error("ZRJSon::SaveLocal: " + std::string(e.what()) + "; " + *path + " is left as it was");
    return;
  }
  if (!binary) {
    engine::log::warn("ZRJSon::SaveLocal: the document holds no object; " + *path + " is left as it was");
    return;
  }
  // PutBuffer writes a 4-byte length and then the block, so a 100-byte block makes a 104-byte
  // stream, which Save compresses as a whole. LoadLocal undoes these steps in reverse order.
  ZRFile file;
  file.PutBuffer(*binary);
  file.Save(*path);
}

bool ZRJSon::LoadLocal(const std::string& name) {
  const std::optional<std::string> path = LocalPath(name, "LoadLocal");
  if (!path) return false;
  ZRFile file;
  if (!file.Load(*path)) return false;
  // GetBuffer first reads a 4-byte length and would throw with fewer bytes left; this check turns
  // so short a file into a logged false.
  if (file.GetStream()->Length() < 4) {
    engine::log::warn("ZRJSon::LoadLocal: " + *path + " holds no Buffer; nothing loaded");
    return false;
  }
  // A length of 0 or less gives nothing, hence false. In a 10-byte stream a length of 50 throws,
  // as only 6 bytes follow it.
  std::optional<engine::Bytes> inner = file.GetBuffer();
  if (!inner) return false;
  std::optional<engine::Json> decoded = ZRLib::ConvertJSon(*inner);
  // An inner block that does not inflate is a damaged file: false, and the document keeps its
  // members. Answering true with no object would report the failure as a success.
  if (!decoded) {
    engine::log::warn("ZRJSon::LoadLocal: the document in " + *path + " does not inflate; nothing loaded");
    return false;
  }
  m_jData = std::make_shared<engine::Json>(std::move(*decoded));
  return true;
}
