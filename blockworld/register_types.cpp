#include "blockworld/register_types.hpp"

#include "blockworld/ZRFaceMap.hpp"
#include "blockworld/ZRSellGroup.hpp"
#include "engine/scene/type_registry.hpp"

namespace blockworld {

void registerTypes(engine::TypeRegistry& r) {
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
      .field("m_gMeshPreb", &ZRFaceMap::m_gMeshPreb);
}

}  // namespace blockworld
