// Map files: the whole file checked by ZRMapFile::Open, and the turret section on its own. The
// first input byte picks which; a map the reader takes is written back and read again. First
// byte 2 loads the map as a stage face does: the face's load, its chunk meshes and their
// colliders, and rays and spheres against the terrain (the shipped faces are seeds of this).
#include <cstdint>
#include <memory>

#include <nlohmann/json.hpp>
#include <string>

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/face/ZRMapFile.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "tests/fuzz/FuzzSupport.hpp"

namespace {

constexpr int kLoadMode = 2;

ZRFaceMap& StageFace() {
  static ZRFaceMap* face = [] {
    fuzz::Rt();
    static engine::Ref<engine::SceneObject> root = engine::SceneObject::create("ZRMainGame");
    engine::SceneObject::create("Array", root.get())->addComponent<ZRArrayManager>();
    engine::SceneObject::create("Resources", root.get())->addComponent<ZRResourceManager>();
    return &engine::SceneObject::create("Face", root.get())->addComponent<ZRFaceMap>();
  }();
  return *face;
}

void LoadAsStageFace(engine::ByteView in) {
  ZRFaceMap& face = StageFace();
  engine::Runtime& rt = fuzz::Rt();
  rt.resources().add("MapData/Map_1", std::make_shared<const engine::Bytes>(in.begin(), in.end()));
  if (face.Load(1)) {
    face.MakeMesh();
    rt.physics().syncBeforeQuery();
    const float w = static_cast<float>(face.W());
    engine::physics::RayHit hit;
    for (int i = 0; i < 16; ++i) {
      const engine::Vec3 over{w * static_cast<float>(i % 4 * 2 + 1) / 8.0f, 100.0f,
                              w * static_cast<float>(i / 4 * 2 + 1) / 8.0f};
      engine::physics::Physics::rayCast(engine::Ray(over, engine::Vec3{0.1f, -1.0f, 0.2f}), hit, 200.0f);
      engine::physics::Physics::rayCastAll(engine::Ray(over - engine::Vec3{w, 70.0f, 0}, engine::Vec3{1, 0, 0}), 2 * w);
      engine::physics::Physics::overlapSphere({over.x, 30.0f, over.z}, 3.0f);
    }
  }
  face.Close();
  rt.resources().forget("MapData/Map_1");
  rt.stepFrames(1);  // the closed chunks go
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  if (size == 0) return 0;
  const engine::ByteView in = fuzz::View(data + 1, size - 1);
  std::string error;
  if (data[0] == kLoadMode) {
    LoadAsStageFace(in);
    return 0;
  }
  if (data[0] & 1) {
    if (auto list = ZRMapFile::ReadTurrets(in, error)) {
      std::string again;
      if (!ZRMapFile::ReadTurrets(ZRMapFile::WriteTurrets(*list), again)) __builtin_trap();
    }
    return 0;
  }
  if (auto map = ZRMapFile::Open(in, error)) {
    std::string why;
    if (auto saved = map->Save(why)) {
      if (!ZRMapFile::Open(*saved, why)) __builtin_trap();
    }
  }
  return 0;
}
