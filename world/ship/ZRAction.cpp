#include "world/ship/ZRAction.hpp"

#include <vector>

#include "engine/scene/scene_object.hpp"
#include "world/ship/Buster.hpp"
#include "world/ship/ZRAirObject.hpp"

void ZRAction::Stop() {
  m_vDir = engine::Vec3::zero();
  m_bStop = true;
  CBClose = nullptr;
  if (ZRAirObject* ship = object().getComponent<ZRAirObject>()) ship->RollRoateStop();
  for (Buster* b : object().getComponentsInChildren<Buster>()) b->Stop();
}

void ZRAction::DirectionMove(const engine::Vec3& vDir) {
  if (m_bWait) return;
  m_vDir = vDir;
  m_bStop = false;
}

bool ZRAction::IsRun() const { return !m_bStop && (m_vDir != engine::Vec3::zero() || m_fHeightDir != 0.0f); }

void ZRAction::SetPos(const engine::Vec3& vPos) { transform().setPosition(vPos); }

void ZRDetect::Begin() {
  m_bFlag = false;
  cancelCalls("StartFlag");
  callLater([this] { StartFlag(); }, 3.0f, "StartFlag");
}

void ZRDetect::Close() {
  m_bFlag = false;
  cancelCalls("StartFlag");
}
