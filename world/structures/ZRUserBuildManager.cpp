/*
 * Registers the structures of a face by id, creates and removes them, and answers searches over
 * them. MakeBuild adds an entry and claims a building slot, DeleteBuild undoes both, and Begin
 * clears the registry before it takes a new slot list. The map holds references, and an entry can
 * outlive its object, so walks over it skip empty ones. A slot's m_nBuildID is 0 while free, 1
 * while reserved by GetPosEmptyBuild, and otherwise the id of the structure on it.
 */
#include "world/structures/ZRUserBuildManager.hpp"

#include <cmath>
#include <limits>

#include "blockworld/face/ZRCircleData.hpp"
#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/BuildStage.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRDebugManager.hpp"
#include "world/structures/ZRUserBuild.hpp"

using engine::SceneObject;
using engine::Vec3;

namespace {

void DebugLog(const std::string& text) {
  if (ZRDebugManager* debug = ZRDebugManager::Instance()) {
    debug->Log(text);
  } else {
    engine::log::info(text);
  }
}

// Squared and blind to height; a limit compared with the result has to be squared as well.
float DistXZ2(const Vec3& a, const Vec3& b) {
  const float dx = a.x - b.x;
  const float dz = a.z - b.z;
  return dx * dx + dz * dz;
}

}  // namespace

// The result is a separate list in ascending id order, so a caller can destroy structures while
// walking it. The pointers are meant for immediate use and should not be stored.
std::vector<ZRUserBuild*> ZRUserBuildManager::Live() const {
  std::vector<ZRUserBuild*> out;
  out.reserve(m_kList.size());
  for (const auto& [id, ref] : m_kList) {
    if (ZRUserBuild* b = ref.get()) out.push_back(b);
  }
  return out;
}

void ZRUserBuildManager::MakeBuild(int nID, int nUserID, int nStage, std::string szFilename, const std::string& szUsername,
                                   int nUnitType, int Level, float x, float y, float z, float fhp, int kill, int Sec,
                                   bool bBuildMaking) {
  DebugLog(engine::text::format("Makeuser =  {0} {1} {2} ", {nID, nUserID, szUsername}));
  // An id whose structure was destroyed counts as free, because IsBuild resolves the reference.
  // The assignment to m_kList below then replaces the dead entry.
  if (IsBuild(nID)) return;
  if (nID == 0) nID = GetNewNumber();
  if (szFilename.empty()) {
    if (ZRArrayManager* data = ZRArrayManager::Instance()) szFilename = data->GetUnitBaseFilename(nUnitType);
  }
  const SceneObject* source = nullptr;
  switch (static_cast<ZREnum::UNITTYPE>(nUnitType)) {
    case ZREnum::UNITTYPE::BATTERY: source = m_gBatteryTemplate.get(); break;
    case ZREnum::UNITTYPE::TURRET: source = m_gTurretTemplate.get(); break;
    case ZREnum::UNITTYPE::STAGE: source = m_gStageTemplate.get(); break;
    default: break;
  }
  // Types without a case and templates that are not set both end here, before anything is created.
  // A local id drawn above stays used up.
  if (source == nullptr) {
    engine::log::warn(engine::text::format("ZRUserBuildManager: no structure template for unit type {0}; structure {1} not made",
                                           {nUnitType, nID}));
    return;
  }
  engine::Ref<SceneObject> made = engine::instantiate(source, &object());
  SceneObject* o = made.get();
  ZRUserBuild* build = o != nullptr ? o->getComponent<ZRUserBuild>() : nullptr;
  if (build == nullptr) {
    engine::log::warn(engine::text::format("ZRUserBuildManager: the template for unit type {0} has no ZRUserBuild; structure {1} not made",
                                           {nUnitType, nID}));
    // The copy already sits in the scene under the manager, so it has to be removed here rather
    // than left without an entry.
    if (o != nullptr) engine::destroy(o);
    return;
  }
  // Clears whatever offset and scale the copy brings from its template; SetPos gives it its real
  // place below.
  o->transform().setLocalPosition({0, 0, 0});
  o->transform().setLocalScale({1, 1, 1});
  o->setName(szFilename);
  build->SetTag("AI");
  build->m_nStageID = nStage;
  build->m_nUserID = nUserID;
  build->m_szUsername = szUsername;
  build->m_nkill = kill;
  build->m_nPastSec = Sec;
  build->NLevel(Level);
  // The structure's create step is empty: it learns its id here.
  build->m_nID = nID;
  build->SetPos({x, y, z});
  // Runs after owner, level, id and position are set, so that a subclass's create step can rely on
  // them.
  build->Create(nID);
  build->SetHPRate(fhp);
  // LoadMeshFunc and OnLoadEnd read this flag, so it must be set before the structure is loaded.
  build->m_bMakingFlag = bBuildMaking;
  m_kList[nID] = build;
  AddBuildStage(build->GetPosition(), nID);
}

void ZRUserBuildManager::AddBuildStage(const Vec3& vPos, int nBuildID) {
  // Ids drawn from the local counter start at 20,000,000, so structures made on the device take no
  // slot.
  if (nBuildID > 10000000) return;
  for (const engine::Ref<BuildStage>& ref : m_kBuildStage) {
    BuildStage* slot = ref.get();
    if (slot == nullptr) continue;
    const Vec3 p = slot->GetPostion();
    // The match is a square that ignores height: an offset of (4, 4) fits, (4.5, 0) does not. The
    // slot's present id is not tested, which lets a structure's id replace the reservation value
    // 1.
    if (std::fabs(p.x - vPos.x) <= 4.0f && std::fabs(p.z - vPos.z) <= 4.0f) {
      slot->m_nBuildID = nBuildID;
      return;
    }
  }
}

void ZRUserBuildManager::DelBuildStage(int nBuildID) {
  for (const engine::Ref<BuildStage>& ref : m_kBuildStage) {
    if (BuildStage* slot = ref.get(); slot != nullptr && slot->m_nBuildID == nBuildID) {
      slot->m_nBuildID = 0;
      return;
    }
  }
}

void ZRUserBuildManager::DeleteBuild(int nID) {
  auto it = m_kList.find(nID);
  if (it == m_kList.end()) return;
  // Copied out because erasing the entry ends the life of it->second. With the entry gone before
  // Close runs, lookups made while closing no longer find the structure.
  engine::Ref<ZRUserBuild> build = it->second;
  m_kList.erase(it);
  DelBuildStage(nID);
  if (ZRUserBuild* b = build.get()) b->Close();
}

void ZRUserBuildManager::EnergyOut(int nID) {
  if (ZRUserBuild* b = GetObject(nID)) b->EnergyOut();
}

void ZRUserBuildManager::Begin(const std::vector<engine::Ref<BuildStage>>& array) {
  Clear();
  m_kBuildStage = array;
}

void ZRUserBuildManager::Clear() {
  // Destroys the objects directly, without the Close step that DeleteBuild goes through.
  for (ZRUserBuild* b : Live()) engine::destroy(&b->object());
  m_kList.clear();
}

ZRUserBuild* ZRUserBuildManager::GetObject(int nID) const {
  auto it = m_kList.find(nID);
  return it != m_kList.end() ? it->second.get() : nullptr;
}

ZRUserBuild* ZRUserBuildManager::FindNearBuild(const Vec3& vPos, ZREnum::UNITTYPE ntype) const {
  ZRUserBuild* best = nullptr;
  // The start value doubles as the range limit: a structure at exactly 10,000 is not found.
  // Between equal distances the lower id wins, since the walk is in id order and the test is
  // strict.
  float bestDist = 10000.0f;
  for (ZRUserBuild* b : Live()) {
    if (b->m_UnitType != ntype) continue;
    const float d = Vec3::distance(vPos, b->GetPosition());
    if (d < bestDist) {
      bestDist = d;
      best = b;
    }
  }
  return best;
}

ZRUserBuild* ZRUserBuildManager::FindTargetBuild(const Vec3& vPos, int nTargetId) const {
  ZRUserBuild* best = nullptr;
  // Compared with a squared distance, so the reach is 1,000 units: an offset of (600, 800) gives
  // exactly 1,000,000 and is just out.
  float bestDist = 1000000.0f;
  for (ZRUserBuild* b : Live()) {
    if (b->m_nUserID != nTargetId) continue;
    const float d = DistXZ2(vPos, b->GetPosition());
    if (d < bestDist) {
      bestDist = d;
      best = b;
    }
  }
  return best;
}

// Changes state despite its name: a successful call uses up a slot, so a second call from the same
// point gives another slot or zero.
Vec3 ZRUserBuildManager::GetPosEmptyBuild(const Vec3& vPos) {
  BuildStage* best = nullptr;
  float bestDist = 100000.0f;
  for (const engine::Ref<BuildStage>& ref : m_kBuildStage) {
    BuildStage* slot = ref.get();
    if (slot == nullptr || slot->m_nBuildID != 0) continue;
    const float d = Vec3::distance(vPos, slot->GetPostion());
    if (d < bestDist) {
      bestDist = d;
      best = slot;
    }
  }
  if (best == nullptr) return {};
  best->m_nBuildID = 1;  // reserved until a structure takes it
  return best->GetPostion();
}

bool ZRUserBuildManager::IsNearBuild(const Vec3& vPos) const {
  for (ZRUserBuild* b : Live()) {
    if (Vec3::distance(vPos, b->GetPosition()) < 16.0f) return true;
  }
  return false;
}

bool ZRUserBuildManager::IsAllowBuild(int x, int /*y*/, int z, int nStageID) const {
  for (const auto& [id, ref] : m_kList) {
    ZRUserBuild* b = ref.get();
    // A structure that uses the base IsArea passes the question to its station, so it contributes
    // the station's area and not its own MAXRIDIUS.
    if (b != nullptr && (id == nStageID || b->m_nStageID == nStageID) && b->IsArea(x, z)) return true;
  }
  return false;
}

bool ZRUserBuildManager::IsTaUser() const {
  int me = 0;
  const bool hasMe = ZRUserBuild::PlayerID(me);
  for (ZRUserBuild* b : Live()) {
    // Owner 0 does not count as another player. Without a player ship there is no own id to
    // exclude, so any other owner counts.
    if (b->m_nUserID != 0 && (!hasMe || b->m_nUserID != me)) return true;
  }
  return false;
}

bool ZRUserBuildManager::IsHaveMyBuilding() const {
  for (ZRUserBuild* b : Live()) {
    if (b->IsHeroTeam()) return true;
  }
  return false;
}

bool ZRUserBuildManager::IsHaveStage(int nUserID) const {
  for (ZRUserBuild* b : Live()) {
    if (b->m_UnitType == ZREnum::UNITTYPE::STAGE && b->m_nUserID == nUserID) return true;
  }
  return false;
}

bool ZRUserBuildManager::IsHaveStage() const {
  for (ZRUserBuild* b : Live()) {
    if (b->m_UnitType == ZREnum::UNITTYPE::STAGE) return true;
  }
  return false;
}

ZRUserBuild* ZRUserBuildManager::GetMyStage() const {
  for (ZRUserBuild* b : Live()) {
    if (b->m_UnitType == ZREnum::UNITTYPE::STAGE && b->IsHeroTeam()) return b;
  }
  return nullptr;
}

int ZRUserBuildManager::GetHaveBuilding(int nUserID) const {
  int n = 0;
  for (ZRUserBuild* b : Live()) n += b->m_nUserID == nUserID ? 1 : 0;
  return n;
}

int ZRUserBuildManager::GetMyUnitCount(ZREnum::UNITTYPE kType) const {
  int n = 0;
  for (ZRUserBuild* b : Live()) n += b->m_UnitType == kType && b->IsHeroTeam() ? 1 : 0;
  return n;
}

Vec3 ZRUserBuildManager::FindBestPos(const Vec3& vPos) const {
  ZRFaceMap* face = ZRMapManager::SelectMap();
  if (face == nullptr) return vPos;
  ZRCircleData::Create();
  for (int i = 0; i < 100; ++i) {
    int ox = 0;
    int oz = 0;
    if (!ZRCircleData::GetData(i, ox, oz)) break;
    // Floor keeps negative positions in their own cell: -0.5 gives -1, where a plain cast would
    // give 0. For x 10.7 and ox 2 the candidate is 10 + 16 = 26.
    const int cx = static_cast<int>(std::floor(vPos.x)) + ox * 8;
    const int cz = static_cast<int>(std::floor(vPos.z)) + oz * 8;
    const int h = face->GetHeight(cx, cz);
    bool flat = true;
    for (int dz = -4; dz <= 4 && flat; ++dz) {
      // Checks a 9 by 9 patch. Around a centre height of 20, heights from 17 to 23 pass; a single
      // 24 clears flat, which ends both loops and moves on to the next candidate.
      for (int dx = -4; dx <= 4 && flat; ++dx) flat = std::abs(face->GetHeight(cx + dx, cz + dz) - h) <= 3;
    }
    if (flat) return {static_cast<float>(cx), static_cast<float>(h), static_cast<float>(cz)};
  }
  return vPos;
}
