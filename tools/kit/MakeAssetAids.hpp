#pragma once
// The small components of the asset scenes, each called only from its scene:
//   MeshDebug        a record of scene objects and names; nothing calls it.
//   ChangeMeshValue  turns shadows and probes off for every mesh drawer below it and drops their
//                    mesh and box colliders.
//   MakeCameraTool   does nothing.
//   MakeGraph        logs its curve's values at 1 / n .. n / n.
// Scene components; main thread only.

#include <map>
#include <string>

#include "engine/core/noise.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/framework/ZRBaseManager.hpp"

namespace engine {
class SceneObject;
}

class MeshDebug : public ZRSingleton<MeshDebug> {
 public:
  // Scene object -> name, empty at start.
  std::map<engine::SceneObject*, std::string> m_gData;

  // Records gg -> szname unless gg is recorded already.
  void AddData(engine::SceneObject* gg, const std::string& szname);
};

class ChangeMeshValue : public engine::Component {
 public:
  // Every mesh drawer on this object and its active descendants: no shadow casting or
  // receiving, no light or reflection probes; a mesh collider and a box collider on the drawer's
  // object are destroyed at once.
  void ChangeMesh();
};

class MakeCameraTool : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> m_kDir;  // nothing reads it

  void MakeDir() {}
};

class MakeGraph : public engine::Component {
 public:
  engine::Curve m_kCurve;

  // One log line: the curve at i / nRange for i = 1 .. nRange, each value's shortest text and
  // "\n" (an empty line for nRange below 1).
  void Making(int nRange);
};
