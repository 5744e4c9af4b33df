#pragma once
// The multiplayer world's face for shell tests: a 256-wide map with one column of cells,
// written where the face's load finds it; and the user prototypes the world's players come from.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/face/ZRMapFile.hpp"
#include "engine/resources/template.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "world/object/ZRPower.hpp"

namespace shelltest {

inline void WriteWorldFace(engine::test::ContentWriter& content, int nMapID) {
  ZRMapFile f;
  f.Worldsize = ZRFaceMap::kServerWidth;
  f.Blockdata.assign(ZRMapFile::CellCount(f.Worldsize), 0);
  f.Lightdata.assign(ZRMapFile::CellCount(f.Worldsize), 0);
  for (int y = 0; y < 20; ++y) f.Blockdata[static_cast<std::size_t>(y) + 64u * (16u + 256u * 16u)] = 4;
  std::string error;
  const std::optional<engine::Bytes> bytes = f.Save(error);
  ASSERT_TRUE(bytes) << error;
  ASSERT_TRUE(content.writeBytes("MapData/Map_" + std::to_string(nMapID) + ".bytes", *bytes));
}

// A prototype of a T (with its power) under root, inactive, as a template.
template <class T>
std::shared_ptr<engine::Template> Prototype(engine::SceneObject& root, const char* name) {
  engine::SceneObject* o = engine::SceneObject::create(name, &root).get();
  o->addComponent<T>();
  o->addComponent<ZRPower>();
  o->setActive(false);
  return engine::Template::fromObject(*o);
}

}  // namespace shelltest
