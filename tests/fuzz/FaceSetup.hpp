#pragma once
// A face map for the block harnesses, made once per process on a game root with the typed
// data and resource managers: a single-player stage face of the given width with a
// removed-cell buffer.
#include "blockworld/face/ZRFaceMap.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "tests/fuzz/FuzzSupport.hpp"

namespace fuzz {

inline ZRFaceMap& Face(int width) {
  static ZRFaceMap* face = [width] {
    Rt();
    static engine::Ref<engine::SceneObject> root = engine::SceneObject::create("ZRMainGame");
    engine::SceneObject::create("Array", root.get())->addComponent<ZRArrayManager>();
    engine::SceneObject::create("Resources", root.get())->addComponent<ZRResourceManager>();
    ZRFaceMap* made = &engine::SceneObject::create("Face", root.get())->addComponent<ZRFaceMap>();
    made->CreateMap(1, width);
    made->CreateDelBuffer();
    return made;
  }();
  return *face;
}

}  // namespace fuzz
