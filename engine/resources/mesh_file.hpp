#pragma once
// The .mesh file: little-endian "MESH", u32 version 1, u32 vertex count, u32 index count,
// u32 flags (1 normals, 2 uvs, 4 colours), then f32 positions (xyz), f32 normals (xyz), f32 uvs
// (uv), u8 colours (rgba) for the flagged arrays, then u32 indices.

#include <memory>
#include <string>

#include "engine/core/bytes.hpp"

namespace engine::render {
class Mesh;
}

namespace engine::meshfile {

inline constexpr std::uint32_t kFlagNormals = 1;
inline constexpr std::uint32_t kFlagUvs = 2;
inline constexpr std::uint32_t kFlagColors = 4;
// Counts above this are refused before anything is allocated.
inline constexpr std::uint32_t kMaxVertices = 1u << 24;
inline constexpr std::uint32_t kMaxIndices = 1u << 26;

// Normals, uvs and colours are written when they hold one value per vertex. Never throws.
Bytes encode(const render::Mesh& mesh);
// Null with a warning saying why: wrong magic or version, unknown flags, counts over the caps or
// not matching the file size exactly, an index count not a multiple of 3, or an index naming a
// vertex that does not exist. Never throws.
std::shared_ptr<render::Mesh> decode(ByteView bytes, std::string name);

}  // namespace engine::meshfile
