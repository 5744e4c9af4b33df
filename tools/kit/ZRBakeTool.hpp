#pragma once
// ZRBakeTool: the "bake" sub-command of zrtool, which writes the baked face mesh of a map file in
// the engine's mesh format: the cubes of 8 cells the game builds for a background face
// (ZRMeshManager at its view level), meshed by the game's own builder with the tiles of the
// data pack's block table. The content build bakes "MeshAsset/{map id}" and the cleared face's
// "MeshAsset/T_{id}" this way. The same pack and map give the same bytes. Each call is
// independent and keeps nothing.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/bytes.hpp"
#include "tools/ZRBlockTile.hpp"

namespace ZRBakeTool {

// The mesh file of a map file's bytes, its blocks drawn with the tiles of blocks; nothing, with
// the reason in error, for a map the game's reader refuses or one without a block (the game
// builds no mesh of it). Brings up a block table of its own for the build: call it with no
// ZRArrayManager up.
std::optional<engine::Bytes> Bake(const MakeBlockTile::BlockTable& blocks, engine::ByteView mapFile,
                                  std::string& error);

// zrtool bake <data pack> <map file> <output file>
int RunBake(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace ZRBakeTool
