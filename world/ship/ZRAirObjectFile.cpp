// ZRAirObject: the ship reader, the legacy ship file and the loads from handed-over bytes.
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/framework/ZRDebugManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "foundation/storage/ZRDataError.hpp"
#include "foundation/storage/ZRFile.hpp"
#include "foundation/storage/ZRMemoryStream.hpp"
#include "world/ship/ZRAirObject.hpp"

using engine::SceneObject;

namespace {

// Falls back to the engine log when there is no debug manager, so the message is not lost.
void DebugLog(const std::string& text) {
  if (ZRDebugManager* debug = ZRDebugManager::Instance()) {
    debug->Log(text);
  } else {
    engine::log::info(text);
  }
}

// A new template instance under dir with the document's pose and name.
void Place(engine::Ref<SceneObject> made, SceneObject* dir, const ZRShipDocument::TRANSDATA& t) {
  SceneObject* o = made.get();
  if (o == nullptr) return;  // no such template: skipped
  // The parent comes first, since the pose that follows is relative to it.
  o->setParent(dir, false);
  o->transform().setLocalPosition(t.m_vPos);
  o->transform().setLocalEuler(t.m_vRot);
  o->transform().setLocalScale(t.m_vScale);
  o->setName(t.m_szName);
}

}  // namespace

// --- The ship reader ------------------------------------------------------------------------------

bool ZRAirObject::LoadJSon() {
  // Reads the loaded document into a separate value and applies it only when it was read whole.
  // False means that nothing was applied, either because no document was loaded or because it was
  // refused; m_bDocRefused tells the two apart.
  if (!m_kJSon.IsLoad()) return false;
  std::string error;
  std::optional<ZRShipDocument::DATA> doc = ZRShipDocument::Read(m_kJSon, 0, true, error);
  // Closed before the result is checked, so the document is released on refusal too.
  m_kJSon.Close();
  if (!doc) {
    // Other players' ships come from the server: nothing of the ship is touched.
    engine::log::warn("ZRAirObject::LoadJSon: '" + object().path() + "': the ship document is refused (" + error +
                      "); the ship is left as it was");
    m_bDocRefused = true;
    return false;
  }
  if (_ChangeBlock) {
    // The authoring tool's conversion: each cell's item through the callback; 0 drops the cell.
    const int w = doc->m_nWidth;
    // The erase returns the next cell, so the loop steps forward itself only for cells that are
    // kept.
    for (auto it = doc->m_kCells.begin(); it != doc->m_kCells.end();) {
      const int key = it->first;
      // The key is taken apart with the document's own width, since the ship has not taken it over
      // yet. At width 32, key 1061 is x = 5, y = 1, z = 1 (5 + 32 + 1024).
      const int item = _ChangeBlock(key % w, key / w % w, key / (w * w), it->second.nBlock);
      if (item == 0) {
        it = doc->m_kCells.erase(it);
        continue;
      }
      // The cell stores 16 bits, so the callback's numbers have to stay within 65535.
      it->second.nBlock = static_cast<std::uint16_t>(item);
      ++it;
    }
  }
  ApplyDocument(*doc);
  m_vInfo = doc->m_vInfo;
  // A missing object array is only logged; the cells are already applied and the load goes on.
  if (!doc->m_bObjectArray) DebugLog("error!!!! " + object().name());
  ZRResourceManager* resources = ZRResourceManager::Instance();
  if (resources != nullptr) {
    for (const ZRShipDocument::TRANSDATA& t : doc->m_kMounts) Place(resources->GetTurret(t.m_szName), m_gTempdir.get(), t);
    for (const ZRShipDocument::TRANSDATA& t : doc->m_kMeshes) Place(resources->GetPrefab(t.m_szName), m_gMeshDir.get(), t);
  }
  m_szName = object().name();
  return true;
}

bool ZRAirObject::LoadFileFunc() {
  // Cleared first, because a refusal from an earlier load would otherwise bring in the starter
  // ship for a document that merely failed to load.
  m_bDocRefused = false;
  if (ZRObject::LoadFileFunc()) return true;
  // Only a refused document is replaced by the starter ship; any other failure is returned as
  // false.
  return m_bDocRefused && LoadStartAir();
}

// Loads the starter ship into m_kJSon and reads it like any other. A missing file and one that
// does not decode are both logged and give false.
bool ZRAirObject::LoadStartAir() {
  const std::string path = "AirCraft/" + ZRGlobal::g_StartAir;
  if (GetPath() == path) return false;  // the starter ship itself was refused
  engine::log::info("ZRAirObject: '" + object().path() + "' takes the starter ship " + path + " in place of its document");
  try {
    if (m_kJSon.LoadGamedata(path) == nullptr) {
      engine::log::warn("ZRAirObject: the starter ship " + path + " is missing; '" + object().path() + "' stays as it was");
      return false;
    }
  } catch (const ZRDataError& e) {
    engine::log::warn("ZRAirObject: the starter ship " + path + " does not decode (" + e.what() + ")");
    return false;
  }
  // Calls LoadJSon directly and not LoadFileFunc, so a starter ship that is refused in turn cannot
  // start another fallback.
  return LoadJSon();
}

// --- Loads from bytes -----------------------------------------------------------------------------

void ZRAirObject::CopyObject(ZRObject* kOther) {
  // A null source, or one that is not a ZRBuildObject, leaves this ship unchanged.
  auto* other = dynamic_cast<ZRBuildObject*>(kOther);
  if (other == nullptr) return;
  const engine::Bytes bytes = other->GetBuffer();
  SetBuffer(bytes);
  // Loaded under this object's own name: the content comes from the source, the name does not.
  Load(object().name());
}

void ZRAirObject::CopyBuffer(engine::ByteView buffer) {
  SetBuffer(buffer);
  Load(object().name());
}

void ZRAirObject::ReceiveData(engine::ByteView buffer) {
  SetBuffer(buffer);
  // The qualified call runs the ZRBuildObject version even on a ZRHero, so ZRHero::Create and its
  // reset of the two rates are not entered from here.
  ZRBuildObject::Create(m_nID);
}

void ZRAirObject::EmptyCreate() {
  SELLWIDTH = 32;
  BodyCreate();
}

// --- The legacy ship file -------------------------------------------------------------------------

int ZRAirObject::ConvertInt(std::uint32_t value, int nBit, int nPos) {
  // Takes nBit bits starting at bit nPos; an impossible range gives 0. ConvertInt(0x1E0, 4, 5)
  // shifts to 15 and masks with 15, giving 15.
  if (nBit <= 0 || nPos < 0 || nPos >= 32) return 0;
  // Shifting a 32-bit value by 32 is undefined, so the full mask is written out.
  const std::uint32_t mask = nBit >= 32 ? 0xFFFFFFFFu : ((1u << nBit) - 1u);
  return static_cast<int>((value >> nPos) & mask);
}

// One cell is packed in 26 bits, from the lowest up: x 5, y 4, z 5, item 8, shape 4. So x and z
// reach 31, but y only 15. The value 16859715 is x = 3, y = 2, z = 1, item 5, shape 4 (3 + 64 +
// 512 + 81920 + 16777216).
void ZRAirObject::ConvertData(std::uint32_t value, SHIPDATA& kData) {
  kData.x = ConvertInt(value, 5, 0);
  kData.y = ConvertInt(value, 4, 5);
  kData.z = ConvertInt(value, 5, 9);
  kData.nItemNumber = ConvertInt(value, 8, 14);
  kData.nShape = ConvertInt(value, 4, 22);
}

// Goes from the old number to a name in the "OldItem" table, and from the name to the current
// number. A name shorter than two UTF-16 units counts as no entry and gives 0, as do missing
// tables.
int ZRAirObject::OldItemConvert(int nOld) {
  const ZRTableManager* tables = ZRTableManager::Instance();
  const ZRArrayManager* data = ZRArrayManager::Instance();
  if (tables == nullptr || data == nullptr) return 0;
  const std::string name = tables->GetTable("OldItem", "Item", nOld);
  if (engine::text::utf16Length(name) < 2) return 0;
  return data->GetItemNumber(name);
}

// Old shapes 2 and 6 fall together on 26, so the conversion cannot be undone; shapes not listed
// become 0.
int ZRAirObject::ConvetShape(int nOld) {
  switch (nOld) {
    case 2:
    case 6:
      return 26;
    case 3:
      return 28;
    case 4:
      return 27;
    case 5:
      return 29;
    default:
      return 0;
  }
}

// Reads a version, a count and then one 32-bit value per cell. The header is checked in full
// before the first cell is added, so a file that fails adds nothing.
bool ZRAirObject::LoadOldFile(const std::shared_ptr<ZRMemoryStream>& stream) {
  if (stream == nullptr) {
    engine::log::warn("ZRAirObject::LoadOldFile: '" + object().path() + "': no stream given; nothing read");
    return false;
  }
  ZRFile file(stream);
  if (stream->Remaining() < 4) {
    engine::log::warn("ZRAirObject::LoadOldFile: '" + object().path() + "': the file ends before its version; nothing read");
    return false;
  }
  const std::int32_t version = file.GetInt32();
  // Any other version number counts as success with no cells, so true does not prove that
  // something was loaded.
  if (version != __SHIPMANAGERVERSION_ && version != __OLDSHIPMANAGERVERSION_) return true;
  if (stream->Remaining() < 4) {
    engine::log::warn("ZRAirObject::LoadOldFile: '" + object().path() + "': the file ends before its cell count; nothing read");
    return false;
  }
  const std::int32_t count = file.GetInt32();
  // Each cell takes four bytes: with 10 bytes left, 2 cells fit and a count of 3 is refused.
  const std::size_t fit = stream->Remaining() / 4;
  if (count < 0 || static_cast<std::size_t>(count) > fit) {
    engine::log::warn(engine::text::format(
        "ZRAirObject::LoadOldFile: '{0}': the file counts {1} cells where its bytes hold {2}; nothing read",
        {object().path(), count, fit}));
    return false;
  }
  for (std::int32_t i = 0; i < count; ++i) {
    SHIPDATA cell;
    ConvertData(file.GetUInt32(), cell);
    const int item = OldItemConvert(cell.nItemNumber);
    // Cells whose item has no current number are dropped only for the old version; the other
    // version still passes them on to _AddBlock.
    if (version == __OLDSHIPMANAGERVERSION_ && item < 1) continue;
    _AddBlock(cell.x, cell.y, cell.z, item, ConvetShape(cell.nShape), 0, 0);
  }
  return true;
}
