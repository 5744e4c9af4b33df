/*
 * Converts meshes to and from the .mesh byte layout. encode appends the header, the vertex arrays
 * its flags announce and the indices to one growing buffer. decode reads the header, proves from
 * the counts and flags that the buffer has exactly the size they need, and only then allocates and
 * walks one cursor through the same order. The two must change together, since array positions are
 * implied by that order and not stored.
 */
#include "engine/resources/mesh_file.hpp"

#include <cstring>

#include "engine/core/log.hpp"
#include "engine/render/mesh.hpp"

namespace engine::meshfile {
namespace {

constexpr std::size_t kHeaderBytes = 20;

// Lowest byte first whatever the host's byte order: 0x01020304 goes out as 04 03 02 01.
void putU32(Bytes& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// The bits are copied with memcpy because reading a float through an integer pointer is undefined
// behaviour.
void putF32(Bytes& out, float f) {
  std::uint32_t v = 0;
  std::memcpy(&v, &f, 4);
  putU32(out, v);
}

// Does no range check: the caller must know that at + 3 lies inside b. The widening casts come
// before the shifts so that a top byte of 0x80 or more is not shifted into the sign bit of an int.
std::uint32_t getU32(ByteView b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

float getF32(ByteView b, std::size_t at) {
  std::uint32_t v = getU32(b, at);
  float f = 0;
  std::memcpy(&f, &v, 4);
  return f;
}

}  // namespace

Bytes encode(const render::Mesh& mesh) {
  const std::size_t n = mesh.vertices.size();
  std::uint32_t flags = 0;
  // An array whose length differs from the vertex count is left out without a warning, and an
  // empty mesh carries no flags.
  if (n > 0 && mesh.normals.size() == n) flags |= kFlagNormals;
  if (n > 0 && mesh.uv.size() == n) flags |= kFlagUvs;
  if (n > 0 && mesh.colors.size() == n) flags |= kFlagColors;
  Bytes out;
  // 36 is a vertex with everything: 12 position + 12 normal + 8 uv + 4 colour. Meshes with fewer
  // arrays reserve more than they fill.
  out.reserve(kHeaderBytes + n * 36 + mesh.indices.size() * 4);
  out.insert(out.end(), {'M', 'E', 'S', 'H'});
  putU32(out, 1);
  putU32(out, static_cast<std::uint32_t>(n));
  putU32(out, static_cast<std::uint32_t>(mesh.indices.size()));
  putU32(out, flags);
  for (const Vec3& v : mesh.vertices) {
    putF32(out, v.x);
    putF32(out, v.y);
    putF32(out, v.z);
  }
  if (flags & kFlagNormals) {
    for (const Vec3& v : mesh.normals) {
      putF32(out, v.x);
      putF32(out, v.y);
      putF32(out, v.z);
    }
  }
  if (flags & kFlagUvs) {
    for (const Vec2& v : mesh.uv) {
      putF32(out, v.x);
      putF32(out, v.y);
    }
  }
  if (flags & kFlagColors) {
    for (const Color32& c : mesh.colors) out.insert(out.end(), {c.r, c.g, c.b, c.a});
  }
  for (std::uint32_t i : mesh.indices) putU32(out, i);
  return out;
}

std::shared_ptr<render::Mesh> decode(ByteView b, std::string name) {
  auto refuse = [&](const std::string& why) {
    log::warn("mesh \"" + name + "\": " + why);
    return std::shared_ptr<render::Mesh>();
  };
  // The size test comes first, since the comparison and the four header reads below touch bytes 0
  // to 19.
  if (b.size() < kHeaderBytes || std::memcmp(b.data(), "MESH", 4) != 0) {
    return refuse("not a mesh file (no \"MESH\" header)");
  }
  const std::uint32_t version = getU32(b, 4);
  const std::uint32_t vertexCount = getU32(b, 8);
  const std::uint32_t indexCount = getU32(b, 12);
  const std::uint32_t flags = getU32(b, 16);
  if (version != 1) return refuse("version " + std::to_string(version) + " is not 1");
  if (flags & ~(kFlagNormals | kFlagUvs | kFlagColors)) {
    return refuse("unknown flags " + std::to_string(flags));
  }
  if (vertexCount > kMaxVertices || indexCount > kMaxIndices) {
    return refuse(std::to_string(vertexCount) + " vertices / " + std::to_string(indexCount) +
                  " indices is over the limit");
  }
  if (indexCount % 3 != 0) return refuse("index count " + std::to_string(indexCount) + " is not a multiple of 3");
  // 64-bit sums: no overflow below the caps.
  std::uint64_t perVertex = 12;
  if (flags & kFlagNormals) perVertex += 12;
  if (flags & kFlagUvs) perVertex += 8;
  if (flags & kFlagColors) perVertex += 4;
  // Three vertices with normals and three indices need 20 + 24 * 3 + 4 * 3 = 104 bytes. The exact
  // match is what lets the loops below read without checking the cursor.
  const std::uint64_t expected =
      kHeaderBytes + perVertex * vertexCount + 4ull * static_cast<std::uint64_t>(indexCount);
  if (expected != b.size()) {
    return refuse("the counts need " + std::to_string(expected) + " bytes, the file has " +
                  std::to_string(b.size()));
  }
  auto mesh = std::make_shared<render::Mesh>(std::move(name));
  std::size_t at = kHeaderBytes;
  mesh->vertices.resize(vertexCount);
  for (Vec3& v : mesh->vertices) {
    v = {getF32(b, at), getF32(b, at + 4), getF32(b, at + 8)};
    at += 12;
  }
  if (flags & kFlagNormals) {
    mesh->normals.resize(vertexCount);
    for (Vec3& v : mesh->normals) {
      v = {getF32(b, at), getF32(b, at + 4), getF32(b, at + 8)};
      at += 12;
    }
  }
  if (flags & kFlagUvs) {
    mesh->uv.resize(vertexCount);
    for (Vec2& v : mesh->uv) {
      v = {getF32(b, at), getF32(b, at + 4)};
      at += 8;
    }
  }
  if (flags & kFlagColors) {
    mesh->colors.resize(vertexCount);
    for (Color32& c : mesh->colors) {
      c = Color32(b[at], b[at + 1], b[at + 2], b[at + 3]);
      at += 4;
    }
  }
  mesh->indices.resize(indexCount);
  for (std::uint32_t& i : mesh->indices) {
    i = getU32(b, at);
    at += 4;
    // With a vertex count of 0 the first index is already refused. Returning here releases the
    // partly filled mesh.
    if (i >= vertexCount) {
      return refuse("index " + std::to_string(i) + " names a vertex past " +
                    std::to_string(vertexCount));
    }
  }
  mesh->markChanged();
  return mesh;
}

}  // namespace engine::meshfile
