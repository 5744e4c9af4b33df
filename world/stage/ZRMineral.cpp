/*
 * Tags the mineral after loading and keeps it at terrain height with a repeating routine.
 */
#include "world/stage/ZRMineral.hpp"

#include "blockworld/face/ZRFaceMap.hpp"
#include "engine/scene/scene_object.hpp"

void ZRMineral::SetObjectType() { m_ObjectType = ZREnum::ZROBJECTTYPE::MINERAL; }

void ZRMineral::OnLoadEnd() {
  ZRAirObject::OnLoadEnd();
  SetTag("mineral");
  // Loading may end more than once; the stop keeps a single settling loop.
  stopRoutine("ISettle");
  startRoutine(ISettle(), "ISettle");
}

void ZRMineral::Settle() {
  ZRFaceMap* face = object().getComponentInParent<ZRFaceMap>(true);
  if (face == nullptr) return;
  const engine::Vec3 at = GetPosition();
  // A terrain height of 20 puts the mineral at 21.1; x and z stay unchanged.
  const float height = static_cast<float>(face->GetHeight(at)) + kSettleHeight;
  // The block object's placement, whatever the HP.
  ZRBuildObject::SetPos({at.x, height, at.z});
}

engine::Routine ZRMineral::ISettle() {
  for (;;) {
    Settle();
    co_await engine::seconds(1.0f);
  }
}
