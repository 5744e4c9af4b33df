/*
 * Builds a map's mesh offline with the game's own mesh code and saves it as an encoded mesh file.
 * RunBake reads the block table and the map from disk, passes them to Bake and writes the bytes it
 * returns. Bake sets up a temporary world with the one manager the mesher needs, and all of it is
 * gone when it returns. Failures travel back as an empty result with the reason in a shared error
 * string.
 */
#include "tools/kit/ZRBakeTool.hpp"

#include <filesystem>

#include "blockworld/face/ZRMapFile.hpp"
#include "blockworld/map/ZRMeshManager.hpp"
#include "blockworld/mesh/ZRMakeMesh.hpp"
#include "engine/platform/files.hpp"
#include "engine/render/mesh.hpp"
#include "engine/resources/mesh_file.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "tools/ZRToolFiles.hpp"
#include "tools/ZRToolWorld.hpp"

namespace ZRBakeTool {

std::optional<engine::Bytes> Bake(const MakeBlockTile::BlockTable& blocks, engine::ByteView mapFile,
                                  std::string& error) {
  std::optional<ZRMapFile> map = ZRMapFile::Open(mapFile, error);
  if (!map) return std::nullopt;
  // The block table the builder reads its tiles from, as the game's root holds it.
  ZRTool::OwnWorld world;
  // Locals are destroyed in reverse order, so the world declared above outlives this reference,
  // the mesh manager and the builder.
  engine::Ref<engine::SceneObject> dataObject = engine::SceneObject::create("Array");
  if (!dataObject) {
    error = "no scene world for the block table";
    return std::nullopt;
  }
  dataObject->addComponent<ZRArrayManager>().m_kBlock = blocks;
  // The manager's own build: the block data as its map load leaves it, then its mesher.
  ZRMeshManager meshes;
  meshes.m_nLevel = ZRMeshManager::kLevelView;
  // The block data is moved, not copied, so map must not be read for it after this line.
  meshes.m_bBlockData = std::move(map->Blockdata);
  ZRMakeMesh builder;
  engine::render::MeshPtr mesh = meshes.MakeMesh(0, builder);
  if (mesh == nullptr) {
    error = "the map has no block, so the game builds no mesh of it";
    return std::nullopt;
  }
  engine::Bytes bytes = engine::meshfile::encode(*mesh);
  // The mesh was needed only for encoding and its pointer ends with this call, so one is taken off
  // the count kept by ZRMakeMesh. The early returns above leave the count alone.
  ZRMakeMesh::G_MeshCount(ZRMakeMesh::G_MeshCount() - 1);
  return bytes;
}

// args holds the block table file, the map file and the output path, in that order, and the caller
// must supply all three. Returns 0 on success, or 1 with a line on err at the first step that
// fails.
int RunBake(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::optional<engine::Bytes> pack = engine::platform::files::readAll(args[0]);
  if (!pack) {
    err << "zrtool bake: cannot read \"" << args[0] << "\"\n";
    return 1;
  }
  std::string error;
  const std::optional<MakeBlockTile::BlockTable> blocks = ZRBlockTile::ReadBlockTable(*pack, error);
  if (!blocks) {
    err << "zrtool bake: " << args[0] << ": " << error << "\n";
    return 1;
  }
  // The limit passed to the read is the document size for the largest world size a map may have.
  const std::optional<engine::Bytes> map =
      engine::platform::files::readAll(args[1], ZRMapFile::MaxDocumentBytes(ZRMapFile::kMaxWorldsize));
  if (!map) {
    err << "zrtool bake: cannot read \"" << args[1] << "\"\n";
    return 1;
  }
  const std::optional<engine::Bytes> bytes = Bake(*blocks, *map, error);
  if (!bytes) {
    err << "zrtool bake: " << args[1] << ": " << error << "\n";
    return 1;
  }
  // Writing comes last, so a failure to read or bake leaves an existing output file as it was.
  if (!ZRTool::WriteFileAtomically(args[2], *bytes, error)) {
    err << "zrtool bake: " << error << "\n";
    return 1;
  }
  out << "zrtool bake: " << bytes->size() << " bytes -> " << args[2] << "\n";
  return 0;
}

}  // namespace ZRBakeTool
