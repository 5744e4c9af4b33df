/*
 * Converts a map between its compressed document and a ZRMapFile. Open decodes the document,
 * checks the width first because the size of both cell arrays follows from it, then takes the
 * arrays, the start place, the props and the optional turret section. Save applies the same width
 * and size checks and writes the same keys. Turrets are a packed binary section inside the
 * document, with their own reader and writer. Failures come back as nullopt with a reason in
 * error, and a ZRDataError raised on the way is turned into that form.
 */
#include "blockworld/ZRMapFile.hpp"

#include "engine/codec/json.hpp"
#include "foundation/storage/ZRDataError.hpp"
#include "foundation/storage/ZRFile.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "foundation/lib/ZRLib.hpp"

using ZRVexalLib::ZRLib;

namespace {

// The smallest turret record: an empty name (its Int16 count) and six 4-byte values.
constexpr std::size_t kMinTurretRecord = 2 + 6 * 4;

// A null member counts as absent. The pointer leads into doc, so it is good only while doc stays
// alive and that member is not removed.
const engine::Json* Member(const engine::Json& doc, const char* key) {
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
  // The size must match exactly, as cells are found by an index computed from the width; a longer
  // array is refused as well as a shorter one.
  if (it->get_binary().size() != expected) {
    error = std::string("\"") + key + "\" holds " + std::to_string(it->get_binary().size()) +
            " bytes where \"Worldsize\" asks for " + std::to_string(expected);
    return false;
  }
  // The cast to the plain byte container leaves the binary subtype behind and lets the move take
  // over the storage. The key stays in doc, but its bytes are now out's.
  out = std::move(static_cast<engine::Bytes&>(it->get_binary()));
  return true;
}

engine::Json Float(float v) { return engine::Json(static_cast<double>(v)); }

}  // namespace

// A width of 256 gives 65,536 columns of HEIGHT cells. The product is formed in size_t, and a
// width of zero or less counts no cells.
std::size_t ZRMapFile::CellCount(int nWidth) {
  if (nWidth <= 0) return 0;
  const auto w = static_cast<std::size_t>(nWidth);
  return w * w * HEIGHT;
}

std::optional<std::vector<TURRETINFO>> ZRMapFile::ReadTurrets(engine::ByteView section, std::string& error) {
  try {
    ZRFile cf(section);
    const std::int32_t n = cf.GetInt32();
    const std::size_t left = section.size() - cf.GetPosition();
    // The count comes from the file, so it is held against the bytes left before anything is
    // reserved. A record takes at least 26 bytes, so 100 bytes can hold no more than 3. Longer
    // names can still make the data run out, which the catch below reports.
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

// The order and width of the fields must stay in step with ReadTurrets, since the section carries
// no field names or version. A new field would also change kMinTurretRecord.
engine::Bytes ZRMapFile::WriteTurrets(const std::vector<TURRETINFO>& list) {
  ZRFile cf;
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
  std::optional<engine::Json> decoded;
  try {
    decoded = ZRLib::ConvertJSon(asset);
  } catch (const ZRDataError& e) {
    error = std::string("the document does not decode: ") + e.what();
    return std::nullopt;
  }
  if (!decoded || !decoded->is_object()) {
    error = "the file is not a compressed document (cut off, corrupt or empty)";
    return std::nullopt;
  }
  engine::Json& doc = *decoded;

  ZRMapFile file;
  const engine::Json* size = Member(doc, "Worldsize");
  if (size == nullptr || !size->is_number()) {
    error = "\"Worldsize\" is missing or not a number";
    return std::nullopt;
  }
  const double w = size->get<double>();
  // Writing the range test as a negation also refuses NaN, and doing it first keeps the cast to
  // int within range. A width of 12.5 passes the range but differs from its cast, 12, and is
  // refused.
  if (!(w >= 1 && w <= kMaxWorldsize) || w != static_cast<double>(static_cast<int>(w))) {
    error = "\"Worldsize\" " + engine::json::scalarText(*size) + " is not a width of 1.." + std::to_string(kMaxWorldsize);
    return std::nullopt;
  }
  file.Worldsize = static_cast<std::int32_t>(w);
  const std::size_t cells = CellCount(file.Worldsize);
  // Worldsize has to be settled by now, because cells is the exact length that both arrays must
  // have.
  if (!TakeBytes(doc, "Blockdata", cells, file.Blockdata, error)) return std::nullopt;
  if (!TakeBytes(doc, "Lightdata", cells, file.Lightdata, error)) return std::nullopt;

  // Numbers are read the forgiving way of every document: missing or unreadable gives 0.
  auto number = [&doc](const char* key) { return ZRJSon::GetFloat(&doc, key); };
  file.Amp = number("Amp");
  file.StartPos = {number("posx"), number("posy"), number("posz")};
  file.Yaw = number("Yaw");

  // A missing or null list leaves no props. A list or an entry of the wrong type refuses the whole
  // file, whereas an unreadable number inside an entry only becomes 0.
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

  // An absent section leaves Turret unset, which is not the same as a section with zero records.
  // Save writes the key only when Turret is set, so the difference survives saving and opening
  // again.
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

// The checks on the width and the arrays mirror those in Open, so a map that Open would refuse for
// its size is not written.
std::optional<engine::Bytes> ZRMapFile::Save(std::string& error) const {
  if (Worldsize < 1 || Worldsize > kMaxWorldsize) {
    error = "the width " + std::to_string(Worldsize) + " is not 1.." + std::to_string(kMaxWorldsize);
    return std::nullopt;
  }
  const std::size_t cells = CellCount(Worldsize);
  if (Blockdata.size() != cells || Lightdata.size() != cells) {
    error = "the cell arrays hold " + std::to_string(Blockdata.size()) + " and " + std::to_string(Lightdata.size()) +
            " bytes where the width asks for " + std::to_string(cells);
    return std::nullopt;
  }
  engine::Json doc = engine::Json::object();
  doc["Worldsize"] = Worldsize;
  doc["Amp"] = Float(Amp);
  doc["posx"] = Float(StartPos.x);
  doc["posy"] = Float(StartPos.y);
  doc["posz"] = Float(StartPos.z);
  doc["Yaw"] = Float(Yaw);
  engine::Json props = engine::Json::array();
  for (const MAPOBJECT& p : ObjectDir) {
    // A braced list of pairs that start with strings becomes a JSON object, so each prop is one
    // entry with the keys Open looks up.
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
  // Save is const, so the arrays are copied into the document here, unlike in Open, where they are
  // moved out.
  doc["Blockdata"] = engine::Json::binary(Blockdata, 0);
  doc["Lightdata"] = engine::Json::binary(Lightdata, 0);
  if (Turret) doc["Turret"] = engine::Json::binary(WriteTurrets(*Turret), 0);
  try {
    return ZRLib::ConvertBin(&doc);
  } catch (const ZRDataError& e) {
    // A failure while packing is passed on as text, so the caller gets either the whole file's
    // bytes or nothing.
    error = e.what();
    return std::nullopt;
  }
}
