#pragma once
// ZRAIStage: a computer station ("정거장") placed by the map. It takes hits like any block
// object, settles on the terrain and has no behaviour script. ZRManagerAI: a plain flying object
// on the AI side that keeps its own team. Components owned by their scene objects. Main thread
// only.

#include <string>

#include "opponents/units/ZRAIObject.hpp"

class ZRAIStage : public ZRAIObject {
 public:
  std::string GetName() override { return "정거장"; }
  void SetObjectType() override { m_ObjectType = ZREnum::ZROBJECTTYPE::AISTAGE; }
  std::string GetHitEffect() override { return "pf_ultima"; }
  // The block object's hit, not the ship's.
  bool Hit(ZRObject* kKiller, const engine::Vec3& vPos, const engine::Vec3& vNormal, const engine::Vec3& vExPos,
           int fBlockCount, float fPower, float fRadius, float fUpPower, int nDamage, const std::string& szTag) override {
    return ZRBuildObject::Hit(kKiller, vPos, vNormal, vExPos, fBlockCount, fPower, fRadius, fUpPower, nDamage, szTag);
  }
  // The tag "AI" on the object and its children, and the terrain settling; no script.
  void AiAttach(engine::SceneObject* gObject) override;
};

class ZRManagerAI : public ZRAirObject {
 public:
  // The plain block object's create: no team change.
  void Create(int nID) override { ZRBuildObject::Create(nID); }
};
