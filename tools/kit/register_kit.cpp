/*
 * Builds a type registry's entries for the asset-making components. Each component call opens an
 * entry under a string name, and the calls chained to it attach member pointers under further
 * names, so a renamed member needs its pointer changed here while the string can stay.
 */
#include "tools/kit/register_kit.hpp"

#include "engine/render/camera.hpp"
#include "engine/scene/type_registry.hpp"
#include "tools/ZRBlockTile.hpp"
#include "tools/kit/Make3DIcon.hpp"
#include "tools/kit/MakeAssetAids.hpp"

namespace tools {

void registerKitTypes(engine::TypeRegistry& r) {
  r.component<Make3DIcon>("Make3DIcon")
      .field("m_Camera", &Make3DIcon::m_Camera)
      .field("m_gBox", &Make3DIcon::m_gBox)
      .field("m_gDir", &Make3DIcon::m_gDir)
      .field("m_kAlpha", &Make3DIcon::m_kAlpha)
      .field("m_Pan", &Make3DIcon::m_Pan)
      .field("m_Size", &Make3DIcon::m_Size)
      .field("m_tIconDir", &Make3DIcon::m_tIconDir)
      .routine("Run", &Make3DIcon::Run);
  // The casts select the overload that takes no arguments and returns nothing, which keeps the
  // member pointer unambiguous where the name is overloaded.
  r.component<MakeBlockTile>("MakeBlockTile")
      .field("m_szName", &MakeBlockTile::m_szName)
      .action("MakeTile", static_cast<void (MakeBlockTile::*)()>(&MakeBlockTile::MakeTile))
      .action("MakeLODTile", static_cast<void (MakeBlockTile::*)()>(&MakeBlockTile::MakeLODTile));
  r.component<MeshDebug>("MeshDebug");
  r.component<ChangeMeshValue>("ChangeMeshValue").action("ChangeMesh", &ChangeMeshValue::ChangeMesh);
  r.component<MakeCameraTool>("MakeCameraTool")
      .field("m_kDir", &MakeCameraTool::m_kDir)
      .action("MakeDir", &MakeCameraTool::MakeDir);
  // The curve is set in code: curves have no scene form.
  r.component<MakeGraph>("MakeGraph").action("Making", &MakeGraph::Making);
}

}  // namespace tools
