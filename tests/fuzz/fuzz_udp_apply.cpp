// The position link's receive and apply: any bytes from the relay's endpoint, taken as one
// datagram and as 11-byte pieces, then applied by id to the remote ships and computer units.
#include <algorithm>
#include <cstdint>

#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "net/udp/ZRUdpManager.hpp"
#include "net/users/ZRUser.hpp"
#include "net/users/ZRUserManager.hpp"
#include "opponents/ZRTurretManager.hpp"
#include "tests/fuzz/FuzzSupport.hpp"
#include "world/object/ZRObject.hpp"
#include "world/profile/ZRHeroManager.hpp"

namespace {

using engine::SceneObject;

// Runs arbitrary bytes through the position link and lets one frame apply them to a small scene.
// World builds that scene once: the managers, a hero with id 7, ships 1 to 3 and three units
// numbered from kFirstNumber, so that ids in the input can hit something. The entry point queues
// the input on the link and then steps the frame. The scene outlives the call, so what one input
// moves is still moved for the next.
struct World {
  World() {
    fuzz::Rt();
    root = SceneObject::create("ZRMainGame");
    auto& profile = SceneObject::create("ZRHeroManager", root.get())->addComponent<ZRHeroManager>();
    auto& units = SceneObject::create("ZRTurretManager", root.get())->addComponent<ZRTurretManager>();
    auto& users = SceneObject::create("ZRUserManager", root.get())->addComponent<ZRUserManager>();
    udp = &SceneObject::create("ZRUdpManager", root.get())->addComponent<ZRUdpManager>();
    auto& hero = SceneObject::create("Hero", root.get())->addComponent<ZRObject>();
    hero.m_nID = 7;
    profile.m_gHero = &hero;
    for (std::int32_t id = 1; id <= 3; ++id) {
      auto& ship = SceneObject::create("Ship", root.get())->addComponent<ZRUser>();
      ship.m_nID = id;
      users.m_kList[id] = &ship;
    }
    // The number is at once the object's id, the info's number and the list's key, so a lookup by
    // any of them finds the same unit.
    for (std::int32_t id = ZRTurretManager::kFirstNumber; id < ZRTurretManager::kFirstNumber + 3; ++id) {
      auto& unit = SceneObject::create("Unit", root.get())->addComponent<ZRObject>();
      unit.m_nID = id;
      ZRTurretManager::TURRETINFO info;
      info.m_nNumber = id;
      info.kTurret = &unit.object();
      units.m_kTurretlist.tryAdd(id, info);
    }
    // The link is marked connected by hand, with the same address and port that the entry point
    // gives to QueueMessage.
    udp->m_kUDP.serverEndpoint = {"127.0.0.1", 40000};
    udp->m_bConnected = true;
  }
  engine::Ref<SceneObject> root;
  ZRUdpManager* udp = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  static World* world = new World();
  // 65507 is the largest UDP payload over IPv4: 65535 less 20 bytes of IP header and 8 of UDP
  // header.
  const std::size_t n = std::min<std::size_t>(size, 65507);
  ZRUDP& link = world->udp->m_kUDP;
  link.QueueMessage(engine::Bytes(data, data + n), "127.0.0.1", 40000);
  for (std::size_t at = 0; at < n; at += ZRUDP::kDatagramSize) {
    // The last piece may be short: 25 bytes queue as 11, 11 and 3.
    const std::size_t len = std::min(ZRUDP::kDatagramSize, n - at);
    link.QueueMessage(engine::Bytes(data + at, data + at + len), "127.0.0.1", 40000);
  }
  fuzz::Rt().stepFrames(1);
  return 0;
}
