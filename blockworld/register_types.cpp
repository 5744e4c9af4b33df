/*
 * Gives the block world's components, one enum and two coroutines the string names by which scene
 * data finds them, filling the registry that the caller passes in. A chain of calls opens with a
 * component's name and adds its members, pairing a string with a member pointer. The strings stand
 * apart from the C++ names: renaming a member stops the build here, while changing a string only
 * shows once scene data still asks for the old one.
 */
#include "blockworld/register_types.hpp"

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/meshing/ZRSellGroup.hpp"
#include "blockworld/decor/MakeCloud.hpp"
#include "blockworld/decor/ZRCube.hpp"
#include "blockworld/map/BuildStage.hpp"
#include "blockworld/map/LODMapMesh.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "blockworld/map/ZRMeshManager.hpp"
#include "blockworld/map/ZRWater.hpp"
#include "engine/resources/template.hpp"
#include "engine/render/material.hpp"
#include "engine/scene/type_registry.hpp"
#include "foundation/framework/ZRBaseManager.hpp"

namespace blockworld {

// Rotate is bound through a static_cast because a bare member pointer cannot choose between
// overloads; the cast picks the one that takes no arguments and returns nothing.
void registerTypes(engine::TypeRegistry& r) {
  // Each string must stay beside its own enumerator, as a swapped pair would still compile and
  // load the wrong distance type.
  r.enumeration<ZRSellGroup::DISTTYPE>("DISTTYPE", {{"MAINSELL", ZRSellGroup::DISTTYPE::MAINSELL},
                                                    {"LOD_2", ZRSellGroup::DISTTYPE::LOD_2},
                                                    {"LOD_3", ZRSellGroup::DISTTYPE::LOD_3},
                                                    {"LOD_4", ZRSellGroup::DISTTYPE::LOD_4}});
  r.component<ZRSellGroup>("ZRSellGroup")
      .field("m_DistType", &ZRSellGroup::m_DistType)
      .field("m_kTemplates", &ZRSellGroup::m_kTemplates);
  // The scene sets the width, the whole-face mesh object and the chunk-group template.
  r.component<ZRFaceMap>("ZRFaceMap")
      .field("WORLDSIZE", &ZRFaceMap::WORLDSIZE)
      .field("m_gMeshObject", &ZRFaceMap::m_gMeshObject)
      .field("m_gMeshPreb", &ZRFaceMap::m_gMeshPreb)
      .routine("BlockSendRun", &ZRFaceMap::BlockSendRun);

  // The stage map and its coarse faces.
  r.component<ZRMapManager>("ZRMapManager")
      .field("m_gHeroStartPos", &ZRMapManager::m_gHeroStartPos)
      .field("m_gNPCStartPos", &ZRMapManager::m_gNPCStartPos)
      .field("m_gCloud", &ZRMapManager::m_gCloud)
      .field("m_kMeshs", &ZRMapManager::m_kMeshs)
      .field("m_fSpeed", &ZRMapManager::m_fSpeed)
      .field("m_kSelectMap", &ZRMapManager::m_kSelectMap)
      .field("m_gBound", &ZRMapManager::m_gBound)
      .field("m_kMatBound", &ZRMapManager::m_kMatBound)
      .field("m_gVisable", &ZRMapManager::m_gVisable)
      .field("m_gSingle", &ZRMapManager::m_gSingle)
      .field("m_gMulti", &ZRMapManager::m_gMulti)
      .field("m_fAlpha", &ZRMapManager::m_fAlpha)
      .field("m_fHeroSight", &ZRMapManager::m_fHeroSight)
      .field("m_kMaterial", &ZRMapManager::m_kMaterial)
      .field("m_kLodMaterial", &ZRMapManager::m_kLodMaterial)
      .action("Rotate", static_cast<void (ZRMapManager::*)()>(&ZRMapManager::Rotate))
      .action("ClearMask", &ZRMapManager::ClearMask)
      .action("ReStartMask", &ZRMapManager::ReStartMask);
  // The base is named here as well, since the registry is told of the inheritance only through
  // this call.
  r.component<ZRMeshManager>("ZRMeshManager").base<ZRBaseManager>();
  r.component<LODMapMesh>("LODMapMesh").field("m_nNumber", &LODMapMesh::m_nNumber);
  // Run is entered as a routine, like BlockSendRun above, because it is a coroutine and not a
  // plain action.
  r.component<ZRSetLOD>("ZRSetLOD")
      .field("m_gMesh", &ZRSetLOD::m_gMesh)
      .field("m_gTemp", &ZRSetLOD::m_gTemp)
      .routine("Run", &ZRSetLOD::Run);
  // Registered by name alone, so this table opens none of its members to scene data.
  r.component<ZRWater>("ZRWater");
  // BuildStage and RestStage both use the string "m_gDummy"; each chain belongs to its own
  // component, so the two do not clash.
  r.component<BuildStage>("BuildStage")
      .field("m_nBuildID", &BuildStage::m_nBuildID)
      .field("m_gDummy", &BuildStage::m_gDummy);
  r.component<RestStage>("RestStage")
      .field("m_nUserID", &RestStage::m_nUserID)
      .field("m_gDummy", &RestStage::m_gDummy);
  r.component<UserBuildStage>("UserBuildStage").field("m_nID", &UserBuildStage::m_nID);
  r.component<StageDummy>("StageDummy")
      .field("m_gStage", &StageDummy::m_gStage)
      .field("m_bCheck", &StageDummy::m_bCheck);

  // Decor and scene holders.
  r.component<MakeCloud>("MakeCloud")
      .field("m_fScale", &MakeCloud::m_fScale)
      .field("m_gCloud", &MakeCloud::m_gCloud);
  r.component<Mapmaterial>("Mapmaterial").field("m_gLight", &Mapmaterial::m_gLight);
  r.component<ZRCube>("ZRCube");
  // "m_kMeshs" also appears under ZRMapManager, bound there to a different class's member.
  r.component<ZRCubeMap>("ZRCubeMap")
      .field("m_bMulti", &ZRCubeMap::m_bMulti)
      .field("m_nPlanetNumber", &ZRCubeMap::m_nPlanetNumber)
      .field("m_kMeshs", &ZRCubeMap::m_kMeshs);
  r.component<ZRCullCheck>("ZRCullCheck").field("m_kSellGroup", &ZRCullCheck::m_kSellGroup);
  r.component<ZRDetectFace>("ZRDetectFace").field("m_nFace", &ZRDetectFace::m_nFace);
}

}  // namespace blockworld
