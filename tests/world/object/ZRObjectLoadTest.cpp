#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/world/WorldFixture.hpp"
#include "blockworld/mesh/ZRMakeMesh.hpp"
#include "engine/codec/zlib.hpp"
#include "engine/core/log.hpp"
#include "engine/render/mesh_drawer.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "world/object/ZRBuildObject.hpp"

namespace {

using engine::Json;
using worldtest::World;

// Stands in for the building reader: reads the test document {"cells": [[x, y, z, item] ...]} as
// the reader reads its cell block (body children, cells, then the holder emptied).
class DocBuilding : public ZRBuildObject {
 public:
  bool LoadJSon() override {
    ++reads;
    if (!m_kJSon.IsLoad()) return false;
    BodyCreate();
    Clear();
    if (const Json* cells = m_kJSon.GetJson("cells")) {
      for (const Json& c : *cells) SetBlock(c[0], c[1], c[2], c[3], 0, 0);
    }
    m_kJSon.Close();
    return true;
  }
  int reads = 0;
};

engine::Bytes Doc(const Json& cells) {
  ZRJSon doc;
  doc.Add("cells", cells);
  return *doc.ToArray();
}

const Json kTwoCells = Json::array({Json::array({1, 0, 1, 3}), Json::array({2, 0, 1, 3})});

engine::render::MeshPtr BodyMesh(const ZRObject& o) {
  const engine::SceneObject* body = o.m_gBody.get();
  const auto* holder = body != nullptr ? body->getComponent<engine::render::MeshHolder>() : nullptr;
  return holder != nullptr ? holder->mesh : nullptr;
}

TEST_F(World, CreateLoadsOneStagePerFrameAndIsLoadedOnTheThird) {
  DocBuilding& b = Make<DocBuilding>("Station");
  b.object().setTag("AI");
  b.SetBuffer(Doc(kTwoCells));
  b.Create(10000001);
  EXPECT_FALSE(b.IsLoad());
  EXPECT_EQ(b.reads, 0);  // the first stage only clears the flag

  h.step();  // the document
  EXPECT_EQ(b.reads, 1);
  EXPECT_EQ(b.GetBlockCount(), 2);
  EXPECT_EQ(BodyMesh(b), nullptr);
  h.step();  // the mesh
  EXPECT_NE(BodyMesh(b), nullptr);
  EXPECT_EQ(ZRMakeMesh::G_MeshCount(), 1);
  EXPECT_FALSE(b.IsLoad());
  h.step();  // the parts and the tag
  EXPECT_TRUE(b.IsLoad());
  EXPECT_EQ(b.m_gBody->tag(), "AI");
  EXPECT_EQ(b.m_gItemBody->tag(), "AI");
}

TEST_F(World, AMissingDocumentEndsTheLoadEmptyButLoaded) {
  ZRBuildObject& b = Make<ZRBuildObject>("Nowhere");
  b.Create(3);
  h.step();
  EXPECT_TRUE(b.IsLoad());
  EXPECT_EQ(b.m_gBody.get(), nullptr);
  EXPECT_EQ(ZRMakeMesh::G_MeshCount(), 0);
}

TEST_F(World, LoadNamesABlankObjectEmptyAndReadsItsFileAgainNextTime) {
  ASSERT_TRUE(h.content.writeBytes("Gamedata/empty.bytes", Doc(kTwoCells)));
  DocBuilding& b = Make<DocBuilding>("Old");
  b.Load("");
  EXPECT_EQ(b.object().name(), "empty");
  EXPECT_TRUE(b.IsLoad());
  EXPECT_EQ(b.reads, 1);
  EXPECT_NE(BodyMesh(b), nullptr);

  // The reader emptied the holder, so the next load reads the file again.
  b.Load("empty");
  EXPECT_EQ(b.reads, 2);
  EXPECT_EQ(b.GetBlockCount(), 2);
  EXPECT_EQ(ZRMakeMesh::G_MeshCount(), 1);  // the first mesh went when the second was built
}

TEST_F(World, ASecondCreateStartsTheLoadOverInsteadOfRunningTwo) {
  ASSERT_TRUE(h.content.writeBytes("Gamedata/Twice.bytes", Doc(kTwoCells)));
  DocBuilding& b = Make<DocBuilding>("Twice");
  b.Create(1);
  b.Create(1);
  h.step(4);
  EXPECT_TRUE(b.IsLoad());
  EXPECT_EQ(b.reads, 1);
  EXPECT_EQ(ZRMakeMesh::G_MeshCount(), 1);
}

TEST_F(World, DocumentsThatDoNotDecodeAreRefusedWithALogLineAndTheLoadStillEnds) {
  // A well-formed zlib block around bytes that are no BSON document.
  const engine::Bytes garbage = engine::zlib::deflate(engine::Bytes{0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3, 4, 5, 6, 7, 8});
  ASSERT_TRUE(h.content.writeBytes("Gamedata/Broken.bytes", garbage));
  DocBuilding& b = Make<DocBuilding>("Broken");
  b.SetBuffer(garbage);
  EXPECT_FALSE(b.m_kJSon.IsLoad());
  b.Create(1);  // the holder is empty, so the file step reads the object's file: broken too
  h.step(2);
  EXPECT_TRUE(b.IsLoad());
  EXPECT_EQ(b.reads, 0);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "does not decode"), 2);
}

}  // namespace
