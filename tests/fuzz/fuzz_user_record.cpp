// Another player's record as the server sends it ("./file/ReceiveUserData"): any BSON document,
// read by a remote ship registered under the record's "id" (when it has one) and under id 1, whose
// ship is then built over the next frames and closed.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/codec/bson.hpp"
#include "engine/resources/template.hpp"
#include "engine/scene/scene_object.hpp"
#include "net/users/ZRUser.hpp"
#include "net/users/ZRUserManager.hpp"
#include "tests/fuzz/FuzzSupport.hpp"
#include "tests/fuzz/ShipSetup.hpp"
#include "world/object/ZRPower.hpp"

namespace {

ZRUserManager& Users() {
  static ZRUserManager* users = [] {
    fuzz::ShipManagers();
    static engine::Ref<engine::SceneObject> root = engine::SceneObject::create("Users");
    auto& u = root->addComponent<ZRUserManager>();
    engine::SceneObject* prototype = engine::SceneObject::create("User", root.get()).get();
    prototype->addComponent<ZRUser>();
    prototype->addComponent<ZRPower>();
    prototype->setActive(false);
    u.m_gUserTemplate = engine::Template::fromObject(*prototype);
    return &u;
  }();
  return *users;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ZRUserManager& users = Users();
  engine::Json record;
  try {
    record = engine::bson::decode(fuzz::View(data, size));
  } catch (const engine::bson::Error&) {
    return 0;
  }
  ZRUser* asking = users.MakeUser(1, {}, 0.0f, 100, 100);
  if (auto id = record.find("id"); id != record.end() && id->is_number_integer()) {
    const auto v = id->get<std::int64_t>();
    if (v > 1 && v < 10000000) users.MakeUser(static_cast<std::int32_t>(v), {}, 0.0f, 100, 100);
  }
  if (asking != nullptr) asking->ReceiveUserData(record);
  fuzz::Rt().stepFrames(4);
  users.Clear();
  fuzz::Rt().stepFrames(1);
  return 0;
}
