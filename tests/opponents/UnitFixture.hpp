#pragma once
// Test fixture for the computer's units, their registry and the group controller: the node
// fixture's game root and face, plus the mob table, the unit registry with a drone template and
// a recorder of toasts.

#include <memory>
#include <string>
#include <vector>

#include "engine/resources/template.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "opponents/ZRTurretManager.hpp"
#include "opponents/units/ZRDrone.hpp"
#include "tests/opponents/AIFixture.hpp"
#include "world/object/ZRPower.hpp"

namespace aitest {

class Units : public Nodes {
 protected:
  Units() {
    // Mob level n: HP 100 + n, damage n, speed 10 + n.
    for (int n = 1; n <= 20; ++n) data.m_kMOBList.push_back({100 + n, n, 10.0f + static_cast<float>(n)});
    // The drone template: a drone with its stats component, as the scene holds it.
    engine::Ref<SceneObject> proto = SceneObject::create("Drone", root.get());
    proto->addComponent<ZRDrone>();
    proto->addComponent<ZRPower>();
    units.m_gDrone = engine::Template::fromObject(*proto);
    engine::destroy(proto.get());
    ZRGlobal::g_kServices.ShowNotice = [this](const std::string& s) { notices.push_back(s); };
  }
  ~Units() override { ZRGlobal::g_kServices.ShowNotice = nullptr; }

  // A drone of that AI type and level on its own object (not registered).
  ZRDrone& LooseDrone(ZREnum::AIOBJECTTYPE kType, int nLevel) {
    ZRDrone& d = Make<ZRDrone>("Loose", {}, 1, 10009999);
    d.m_AIType = kType;
    d.NLevel(nLevel);
    return d;
  }

  ZRArrayManager& data = SceneObject::create("ZRArrayManager", root.get())->addComponent<ZRArrayManager>();
  ZRTurretManager& units = SceneObject::create("ZRTurretManager", root.get())->addComponent<ZRTurretManager>();
  std::vector<std::string> notices;
};

}  // namespace aitest
