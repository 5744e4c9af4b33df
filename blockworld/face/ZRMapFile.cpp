/*
 * Converts a map between its in-memory form and a zlib-compressed BSON document holding the width,
 * two cell arrays, props and an optional turret section. Reading first inflates just the head, so
 * that the declared length and width can bound the full inflate, then decodes the document and
 * checks each part against the width. Writing applies the same width, array size and total size
 * rules before compressing. A failure returns nullopt and puts a readable reason in the caller's
 * error string.
 */
#include "blockworld/face/ZRMapFile.hpp"

#include <bit>
#include <cstring>

#include "engine/codec/bson.hpp"
#include "engine/codec/json.hpp"
#include "engine/codec/zlib.hpp"
#include "foundation/storage/ZRDataError.hpp"
#include "foundation/storage/ZRFile.hpp"
#include "foundation/storage/ZRJSon.hpp"

namespace {

// The smallest turret record: an empty name (its Int16 count) and six 4-byte values.
constexpr std::size_t kMinTurretRecord = 2 + 6 * 4;

const engine::Json* Member(const engine::Json& doc, const char* key) {
  // A member holding null counts as absent, so callers handle both cases with one nullptr test.
  auto it = doc.find(key);
  return it == doc.end() || it->is_null() ? nullptr : &*it;
}

// A byte member moved out of the decoded document (no copy of the 4 MiB arrays).
bool TakeBytes(engine::Json& doc, const char* key, std::size_t expected, engine::Bytes& out, std::string& error) {
  auto it = doc.find(key);
  if (it == doc.end() || it->is_null()) {
    error = std::string("\"") + key + "\" is missing";
    return false;
  }
  if (!it->is_binary()) {
    error = std::string("\"") + key + "\" holds " + it->type_name() + ", not bytes";
    return false;
  }
  if (it->get_binary().size() != expected) {
    error = std::string("\"") + key + "\" holds " + std::to_string(it->get_binary().size()) +
            " bytes where \"Worldsize\" asks for " + std::to_string(expected);
    return false;
  }
  // The cast reaches the byte vector itself, so the move takes over its buffer. The document's
  // member is moved-from afterwards and must not be read again.
  out = std::move(static_cast<engine::Bytes&>(it->get_binary()));
  return true;
}

// BSON stores floating values as doubles. Widening a float is exact, so narrowing it on load gives
// the same value back.
engine::Json Float(float v) { return engine::Json(static_cast<double>(v)); }

std::string WidthRule() {
  return "a multiple of " + std::to_string(ZRMapFile::kGroupWidth) + " from " + std::to_string(ZRMapFile::kGroupWidth) +
         " to " + std::to_string(ZRMapFile::kMaxWorldsize);
}

std::string NotAWidth(const engine::Json& v) {
  return "\"Worldsize\" " + engine::json::scalarText(v) + " is not a width a face can mesh (" + WidthRule() + ")";
}

bool IsWidthValue(const engine::Json& v) {
  if (!v.is_number()) return false;
  // Going through double lets integer and floating values share one test. The range check must
  // come before the cast to int, because converting an out-of-range double is undefined; NaN fails
  // it too. A fractional value such as 64.5 then fails the comparison with its truncated self, 64.
  const double w = v.get<double>();
  return w >= 1 && w <= ZRMapFile::kMaxWorldsize && w == static_cast<double>(static_cast<int>(w)) &&
         ZRMapFile::IsWidth(static_cast<int>(w));
}

// Reads n bytes (at most 8) as a little-endian number, starting from the highest byte: 40 01 00 00
// gives 0x140, or 320. There is no bounds check here, so callers test the size first.
std::uint64_t Le(const engine::Bytes& b, std::size_t at, int n) {
  std::uint64_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = v << 8 | b[at + static_cast<std::size_t>(i)];
  return v;
}

// The head of a map document: its declared length, and the width when "Worldsize" is its first
// member (the writer puts it first), read before anything else inflates.
struct Head {
  std::uint32_t length = 0;
  // Stays empty when the first member has another name or a type ReadHead doesn't take; Open then
  // falls back to the widest face.
  std::optional<engine::Json> width;
};

std::optional<Head> ReadHead(engine::ByteView asset) {
  static constexpr char kName[] = "Worldsize";
  // Length (4), the element's type (1), its name with the NUL, and an 8-byte value at most.
  constexpr std::size_t kValueAt = 5 + sizeof(kName);
  // The name takes 10 bytes with its NUL, so the value starts at byte 15 and 23 bytes cover the
  // longest one. The prefix can come back shorter, hence the size tests below; under 5 bytes there
  // is no usable head at all.
  std::optional<engine::Bytes> head = engine::zlib::inflatePrefix(asset, kValueAt + 8);
  if (!head || head->size() < 5) return std::nullopt;
  Head h;
  h.length = static_cast<std::uint32_t>(Le(*head, 0, 4));
  // Comparing the NUL as well keeps a longer name that merely begins with "Worldsize" from
  // matching. A mismatch is no error: the length alone is returned.
  if (head->size() < kValueAt || std::memcmp(head->data() + 5, kName, sizeof(kName)) != 0) return h;
  const std::uint8_t type = (*head)[4];
  // The BSON types are 0x10 for int32, 0x12 for int64 and 0x01 for double. Each branch requires
  // its full value to be present. The signed casts keep a negative width negative, so IsWidthValue
  // rejects it.
  if (type == 0x10 && head->size() >= kValueAt + 4) {
    h.width = engine::Json(static_cast<std::int32_t>(static_cast<std::uint32_t>(Le(*head, kValueAt, 4))));
  } else if (type == 0x12 && head->size() >= kValueAt + 8) {
    h.width = engine::Json(static_cast<std::int64_t>(Le(*head, kValueAt, 8)));
  } else if (type == 0x01 && head->size() >= kValueAt + 8) {
    h.width = engine::Json(std::bit_cast<double>(Le(*head, kValueAt, 8)));
  }
  return h;
}

}  // namespace

std::size_t ZRMapFile::CellCount(int nWidth) {
  // Without this test a negative width would turn into a huge size_t.
  if (nWidth <= 0) return 0;
  const auto w = static_cast<std::size_t>(nWidth);
  return w * w * HEIGHT;
}

bool ZRMapFile::IsWidth(int nWidth) {
  return nWidth >= kGroupWidth && nWidth <= kMaxWorldsize && nWidth % kGroupWidth == 0;
}

// Both cell arrays take one byte per cell; kMaxExtraBytes is the allowance for everything else in
// the document.
std::size_t ZRMapFile::MaxDocumentBytes(int nWidth) { return 2 * CellCount(nWidth) + kMaxExtraBytes; }

std::optional<std::vector<TURRETINFO>> ZRMapFile::ReadTurrets(engine::ByteView section, std::string& error) {
  try {
    ZRFile cf(section);
    const std::int32_t n = cf.GetInt32();
    const std::size_t left = section.size() - cf.GetPosition();
    // Checked before the reserve, so a corrupt count can't ask for a huge allocation. Dividing
    // avoids the overflow a product could have: with 100 bytes left and at least 26 per record, 3
    // records pass and 4 fail. Longer names can still run past the end, which the catch below
    // reports.
    if (n < 0 || static_cast<std::size_t>(n) > left / kMinTurretRecord) {
      error = "the turret section counts " + std::to_string(n) + " records in " + std::to_string(left) + " bytes";
      return std::nullopt;
    }
    std::vector<TURRETINFO> list;
    list.reserve(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) {
      TURRETINFO t;
      t.m_szname = cf.GetString();
      t.m_nNumber = cf.GetInt32();
      t.nLevel = cf.GetInt32();
      t.m_AIType = cf.GetInt32();
      t.m_vPos.x = cf.GetFloat();
      t.m_vPos.y = cf.GetFloat();
      t.m_vPos.z = cf.GetFloat();
      list.push_back(std::move(t));
    }
    return list;
  } catch (const ZRDataError& e) {
    error = std::string("the turret section is cut short: ") + e.what();
    return std::nullopt;
  }
}

engine::Bytes ZRMapFile::WriteTurrets(const std::vector<TURRETINFO>& list) {
  ZRFile cf;
  // The count and the field order must match ReadTurrets exactly, as the section carries no names
  // or tags.
  cf.PutInt32(static_cast<std::int32_t>(list.size()));
  for (const TURRETINFO& t : list) {
    cf.PutString(t.m_szname);
    cf.PutInt32(t.m_nNumber);
    cf.PutInt32(t.nLevel);
    cf.PutInt32(t.m_AIType);
    cf.PutFloat(t.m_vPos.x);
    cf.PutFloat(t.m_vPos.y);
    cf.PutFloat(t.m_vPos.z);
  }
  return cf.ToArray();
}

std::optional<ZRMapFile> ZRMapFile::Open(engine::ByteView asset, std::string& error) {
  const std::optional<Head> head = ReadHead(asset);
  if (!head) {
    error = "the file is not a compressed document (cut off, corrupt or empty)";
    return std::nullopt;
  }
  // A width in the head sizes the inflate; without one the widest face's document bounds it.
  int capWidth = kMaxWorldsize;
  if (head->width) {
    if (!IsWidthValue(*head->width)) {
      error = NotAWidth(*head->width);
      return std::nullopt;
    }
    capWidth = head->width->get<int>();
  }
  const std::size_t cap = MaxDocumentBytes(capWidth);
  // Rejected before the inflate, because the declared length is also passed on as the output size.
  if (head->length > cap) {
    error = "the document declares " + std::to_string(head->length) + " bytes, more than the " + std::to_string(cap) +
            " a map of width " + std::to_string(capWidth) + " may take";
    return std::nullopt;
  }
  // The declared length sizes the output.
  std::optional<engine::Bytes> inflated = engine::zlib::inflate(asset, cap, head->length);
  if (!inflated) {
    error = "the file does not inflate within the " + std::to_string(cap) + " bytes a map of width " +
            std::to_string(capWidth) + " may take (cut off, corrupt or too long)";
    return std::nullopt;
  }
  // The first document is the map, as with every document; bytes after it are ignored.
  engine::ByteView bson(*inflated);
  if (head->length < bson.size()) bson = bson.first(head->length);
  engine::Json doc;
  try {
    doc = engine::bson::decode(bson);
  } catch (const engine::bson::Error& e) {
    error = std::string("the document does not decode: ") + e.what();
    return std::nullopt;
  }
  // Frees the inflated copy before the arrays are taken out. The bson view dangles from here on,
  // so nothing below may use it.
  inflated.reset();

  ZRMapFile file;
  const engine::Json* size = Member(doc, "Worldsize");
  if (size == nullptr || !size->is_number()) {
    error = "\"Worldsize\" is missing or not a number";
    return std::nullopt;
  }
  // The width is checked again on the decoded document, since the head may not have supplied one.
  // The array sizes below depend on it, so it has to be settled first.
  if (!IsWidthValue(*size)) {
    error = NotAWidth(*size);
    return std::nullopt;
  }
  file.Worldsize = size->get<std::int32_t>();
  const std::size_t cells = CellCount(file.Worldsize);
  if (!TakeBytes(doc, "Blockdata", cells, file.Blockdata, error)) return std::nullopt;
  if (!TakeBytes(doc, "Lightdata", cells, file.Lightdata, error)) return std::nullopt;

  // Numbers are read the forgiving way of every document: missing or unreadable gives 0.
  auto number = [&doc](const char* key) { return ZRJSon::GetFloat(&doc, key); };
  file.Amp = number("Amp");
  file.StartPos = {number("posx"), number("posy"), number("posz")};
  file.Yaw = number("Yaw");

  // A missing or null "ObjectDir" means no props, whereas a wrong type or a single entry that
  // isn't an object fails the whole load.
  if (const engine::Json* props = Member(doc, "ObjectDir")) {
    if (!props->is_array()) {
      error = std::string("\"ObjectDir\" holds ") + props->type_name() + ", not an array";
      return std::nullopt;
    }
    file.ObjectDir.reserve(props->size());
    for (std::size_t i = 0; i < props->size(); ++i) {
      const engine::Json& e = (*props)[i];
      if (!e.is_object()) {
        error = "\"ObjectDir\" entry " + std::to_string(i) + " holds " + e.type_name() + ", not an object";
        return std::nullopt;
      }
      auto f = [&e](const char* key) { return ZRJSon::GetFloat(&e, key); };
      MAPOBJECT p;
      p.name = ZRJSon::GetString(&e, "name");
      p.pos = {f("x"), f("y"), f("z")};
      p.rot = {f("rx"), f("ry"), f("rz")};
      p.scale = {f("sx"), f("sy"), f("sz")};
      file.ObjectDir.push_back(std::move(p));
    }
  }

  // Without this member file.Turret stays unset, which differs from a list of zero records. Save
  // keeps the distinction by writing the member only when the list is set.
  if (const engine::Json* turret = Member(doc, "Turret")) {
    if (!turret->is_binary()) {
      error = std::string("\"Turret\" holds ") + turret->type_name() + ", not bytes";
      return std::nullopt;
    }
    std::optional<std::vector<TURRETINFO>> list = ReadTurrets(turret->get_binary(), error);
    if (!list) return std::nullopt;
    file.Turret = std::move(list);
  }
  return file;
}

std::optional<engine::Bytes> ZRMapFile::Save(std::string& error) const {
  // These checks mirror the ones in Open, so a map it would refuse for its width or array sizes is
  // never written.
  if (!IsWidth(Worldsize)) {
    error = "the width " + std::to_string(Worldsize) + " is not a width a face can mesh (" + WidthRule() + ")";
    return std::nullopt;
  }
  const std::size_t cells = CellCount(Worldsize);
  if (Blockdata.size() != cells || Lightdata.size() != cells) {
    error = "the cell arrays hold " + std::to_string(Blockdata.size()) + " and " + std::to_string(Lightdata.size()) +
            " bytes where the width asks for " + std::to_string(cells);
    return std::nullopt;
  }
  engine::Json doc = engine::Json::object();
  // ReadHead recognises the width only as the leading member. Anywhere else the file still opens,
  // but under the looser cap of the widest face.
  doc["Worldsize"] = Worldsize;
  doc["Amp"] = Float(Amp);
  doc["posx"] = Float(StartPos.x);
  doc["posy"] = Float(StartPos.y);
  doc["posz"] = Float(StartPos.z);
  doc["Yaw"] = Float(Yaw);
  engine::Json props = engine::Json::array();
  for (const MAPOBJECT& p : ObjectDir) {
    props.push_back({{"name", p.name},
                     {"x", Float(p.pos.x)},
                     {"y", Float(p.pos.y)},
                     {"z", Float(p.pos.z)},
                     {"rx", Float(p.rot.x)},
                     {"ry", Float(p.rot.y)},
                     {"rz", Float(p.rot.z)},
                     {"sx", Float(p.scale.x)},
                     {"sy", Float(p.scale.y)},
                     {"sz", Float(p.scale.z)}});
  }
  doc["ObjectDir"] = std::move(props);
  doc["Blockdata"] = engine::Json::binary(Blockdata, 0);
  doc["Lightdata"] = engine::Json::binary(Lightdata, 0);
  if (Turret) doc["Turret"] = engine::Json::binary(WriteTurrets(*Turret), 0);
  engine::Bytes bson;
  try {
    bson = engine::bson::encode(doc, engine::bson::IntWidth::Int32WhenFits);
  } catch (const engine::bson::Error& e) {
    error = std::string("the document has no BSON form: ") + e.what();
    return std::nullopt;
  }
  // The same cap Open applies. Props and turrets have no limit of their own, so a long list of
  // either can exceed it even when both arrays have the right size.
  const std::size_t cap = MaxDocumentBytes(Worldsize);
  if (bson.size() > cap) {
    error = "the document takes " + std::to_string(bson.size()) + " bytes, more than the " + std::to_string(cap) +
            " a map of width " + std::to_string(Worldsize) + " may take";
    return std::nullopt;
  }
  return engine::zlib::deflate(bson);
}
