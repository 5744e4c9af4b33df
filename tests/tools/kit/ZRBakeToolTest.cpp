// zrtool bake: the baked face mesh is the mesh the game builds at its view level, byte for byte
// the same on every run, and a map the game cannot mesh writes nothing.

#include "tools/kit/ZRBakeTool.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "blockworld/face/ZRMapFile.hpp"
#include "blockworld/map/ZRMeshManager.hpp"
#include "engine/platform/files.hpp"
#include "engine/render/mesh.hpp"
#include "engine/resources/mesh_file.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRFileManager.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/register_types.hpp"
#include "tests/foundation/ScratchFolder.hpp"
#include "tools/ZRPackBuilder.hpp"
#include "tools/ZRTool.hpp"

namespace {

// A 256-wide face with a few stone columns: one at a corner, one at the far +X edge, one up to
// the top layer, and one of a single cell off the sampling grid (the game skips it).
engine::Bytes SmallMap() {
  ZRMapFile f;
  f.Worldsize = 256;
  f.Blockdata.assign(ZRMapFile::CellCount(256), 0);
  f.Lightdata.assign(ZRMapFile::CellCount(256), 0);
  auto put = [&](int x, int y, int z, std::uint8_t b) {
    f.Blockdata[static_cast<std::size_t>(y) +
                64u * (static_cast<std::size_t>(z) + 256u * static_cast<std::size_t>(x))] = b;
  };
  for (int y = 0; y < 20; ++y) put(0, y, 0, 4);
  for (int y = 0; y < 9; ++y) put(248, y, 16, 7);
  for (int y = 0; y < 64; ++y) put(64, y, 128, 5);
  put(3, 3, 3, 9);
  std::string error;
  std::optional<engine::Bytes> bytes = f.Save(error);
  EXPECT_TRUE(bytes) << error;
  return bytes.value_or(engine::Bytes{});
}

// The data pack of the sample sheets, written once per test binary.
const std::filesystem::path& Pack() {
  static ScratchFolder folder;
  static const std::filesystem::path path = [] {
    std::string error;
    auto sheets = ZRPackBuilder::ReadSheetFolder(ZR_SAMPLE_SHEETS, error);
    EXPECT_TRUE(sheets) << error;
    const std::filesystem::path p = folder.path() / "zrgame.bytes";
    EXPECT_TRUE(engine::platform::files::writeAll(p, ZRPackBuilder::BuildPack(sheets.value()).bytes.value()));
    return p;
  }();
  return path;
}

int Bake(const std::filesystem::path& in, const std::filesystem::path& out, std::string* err = nullptr) {
  std::ostringstream o, e;
  const int rc = ZRTool::Run({"bake", Pack().string(), in.string(), out.string()}, o, e);
  if (err) *err = e.str();
  return rc;
}

template <class T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

TEST(BakeTool, TheBakedMeshIsTheMeshTheGameBuildsAtTheViewLevel) {
  const engine::Bytes map = SmallMap();
  ScratchFolder scratch;
  const std::filesystem::path in = scratch.path() / "Map_12.bytes";
  const std::filesystem::path out = scratch.path() / "MeshAsset" / "12.mesh";
  ASSERT_TRUE(engine::platform::files::writeAll(in, map));
  std::string err;
  ASSERT_EQ(Bake(in, out, &err), 0) << err;
  const std::optional<engine::Bytes> bytes = engine::platform::files::readAll(out);
  ASSERT_TRUE(bytes);
  const engine::render::MeshPtr baked = engine::meshfile::decode(*bytes, "12");
  ASSERT_NE(baked, nullptr);

  // The game's own build of the same map file, through its resource load, with the pack's
  // block table up.
  engine::test::Harness h{{{foundation::registerTypes}}};
  engine::Ref<engine::SceneObject> root = engine::SceneObject::create("ZRMainGame");
  engine::SceneObject* tables = engine::SceneObject::create("Table", root.get()).get();
  auto& files = tables->addComponent<ZRFileManager>();
  auto& store = tables->addComponent<ZRTableManager>();
  engine::SceneObject::create("Array", root.get())->addComponent<ZRArrayManager>();
  ASSERT_TRUE(files.LoadPack(engine::platform::files::readAll(Pack()).value()));
  store.ReceiveCSV(engine::Json::object());
  h.rt.resources().add("MapData/Map_12", std::make_shared<const engine::Bytes>(map));
  ZRMeshManager meshes;
  meshes.m_nLevel = ZRMeshManager::kLevelView;
  const engine::render::MeshPtr built = meshes._GetMesh(12, 0);
  ASSERT_NE(built, nullptr);

  // Stacks of 3, 2 and 8 cubes show their sides, the bottom and the top: 14 + 10 + 34 quads.
  EXPECT_EQ(baked->vertices.size(), 4u * (14 + 10 + 34));
  EXPECT_TRUE(SameBits(baked->vertices, built->vertices));
  EXPECT_TRUE(SameBits(baked->normals, built->normals));
  EXPECT_TRUE(SameBits(baked->uv, built->uv));
  EXPECT_TRUE(SameBits(baked->colors, built->colors));
  EXPECT_EQ(baked->indices, built->indices);
  // The three blocks show tiles of their own.
  std::set<float> tiles;
  for (const engine::Vec2& uv : baked->uv) tiles.insert(uv.x);
  EXPECT_GE(tiles.size(), 3u);
}

TEST(BakeTool, TwoBakesGiveTheSameBytes) {
  const engine::Bytes map = SmallMap();
  ScratchFolder scratch;
  const std::filesystem::path in = scratch.path() / "Map_1.bytes";
  ASSERT_TRUE(engine::platform::files::writeAll(in, map));
  ASSERT_EQ(Bake(in, scratch.path() / "a.mesh"), 0);
  ASSERT_EQ(Bake(in, scratch.path() / "b.mesh"), 0);
  const auto a = engine::platform::files::readAll(scratch.path() / "a.mesh");
  const auto b = engine::platform::files::readAll(scratch.path() / "b.mesh");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(*a, *b);
}

TEST(BakeTool, AMapTheGameCannotMeshWritesNothing) {
  const engine::Bytes map = SmallMap();
  ZRMapFile empty;
  empty.Worldsize = 128;
  empty.Blockdata.assign(ZRMapFile::CellCount(128), 0);
  empty.Lightdata.assign(ZRMapFile::CellCount(128), 0);
  std::string error;
  const engine::Bytes noBlocks = empty.Save(error).value();
  struct Case {
    const char* what;
    engine::Bytes bytes;
    const char* says;
  };
  const Case cases[] = {
      {"cut short", engine::Bytes(map.begin(), map.begin() + static_cast<std::ptrdiff_t>(map.size() / 2)), ""},
      {"not a map", engine::Bytes{'n', 'o', 'p', 'e'}, ""},
      {"without a block", noBlocks, "no block"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder scratch;
    const std::filesystem::path in = scratch.path() / "Map_5.bytes";
    const std::filesystem::path out = scratch.path() / "5.mesh";
    ASSERT_TRUE(engine::platform::files::writeAll(in, c.bytes));
    std::string err;
    EXPECT_EQ(Bake(in, out, &err), 1);
    EXPECT_NE(err.find(in.string()), std::string::npos) << err;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(out));
  }
  ScratchFolder scratch;
  std::string err;
  EXPECT_EQ(Bake(scratch.path() / "missing.bytes", scratch.path() / "x.mesh", &err), 1);
  EXPECT_FALSE(std::filesystem::exists(scratch.path() / "x.mesh"));
}

}  // namespace
