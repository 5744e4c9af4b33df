// The registry's makers of bots and duel opponents.

#include <memory>
#include <string>

#include "engine/core/log.hpp"
#include "engine/resources/template.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/scene_object.hpp"
#include "net/users/ZRFakeUser.hpp"
#include "net/users/ZRFightUser.hpp"
#include "net/users/ZRUserManager.hpp"
#include "world/ship/ZRHero.hpp"

namespace {

// A ship of type T from the template under the manager at local zero, active; null (logged)
// when the template is missing or holds no T.
template <class T>
T* Copied(const std::shared_ptr<engine::Template>& source, engine::SceneObject& parent, const char* field, std::int32_t nID) {
  const std::string who = std::string(field) + "; user " + std::to_string(nID) + " is not made";
  if (source == nullptr) {
    // The callers pass the field name with a closing parenthesis, which ends the one opened in
    // this message.
    engine::log::error("ZRUserManager: no ship template is set (field " + who);
    return nullptr;
  }
  engine::SceneObject* o = engine::instantiate(*source, &parent).get();
  T* ship = o != nullptr ? o->getComponent<T>() : nullptr;
  if (ship == nullptr) {
    engine::log::error("ZRUserManager: the ship template of " + who + " lacks its component");
    // A copy without the wanted component is removed again, so a failed make leaves no object
    // under the manager.
    if (o != nullptr) engine::destroy(o);
    return nullptr;
  }
  o->setActive(true);
  o->transform().setLocalPosition(engine::Vec3::zero());
  o->transform().setLocalEuler(engine::Vec3::zero());
  return ship;
}

}  // namespace

// The made ship is not handed back, so a caller that needs to know whether the id was accepted has
// to ask GetUser afterwards.
void ZRUserManager::RegUser(std::int32_t nID, std::int32_t nFake, const engine::Vec3& vPos, std::int32_t nMaxHP,
                            std::int32_t nHP) {
  if (nFake == 1) {
    MakeFakeUser(nID, vPos, 0.0f, nMaxHP, nHP);
  } else {
    MakeUser(nID, vPos, 0.0f, nMaxHP, nHP);
  }
}

ZRFakeUser* ZRUserManager::MakeFakeUser(std::int32_t nID, const engine::Vec3& vPos, float fYaw, std::int32_t nMaxHP,
                                        std::int32_t nHP) {
  // Admits comes last because it can log and drop stale entries; id 0 and the player's own id are
  // turned away without either effect.
  if (nID == 0 || nID == OwnID() || !Admits(nID)) return nullptr;
  // Closing happens before the template is tried, so when the copy fails the id ends up with no
  // ship at all.
  if (m_kList.contains(nID)) CloseUser(nID);
  ZRFakeUser* bot = Copied<ZRFakeUser>(m_gFakeUserTemplate, object(), "m_gFakeUserTemplate)", nID);
  if (bot == nullptr) return nullptr;
  bot->Create(nID);
  // Registration reads the id from the bot itself, so it follows Create; from here on GetUser can
  // find the bot, even before it is placed.
  AddUser(bot);
  bot->SetPos(vPos);
  bot->SetYaw(fYaw);
  bot->m_nHP = nMaxHP;
  bot->m_nNHP = nHP;
  // The half is an integer division: a maximum of 1001 gives 500.
  bot->SetFakePower(nMaxHP, nMaxHP / 2);
  return bot;
}

ZRFightUser* ZRUserManager::MakePVPUser(std::int32_t nID) {
  if (nID == 0 || !Admits(nID)) return nullptr;
  ZRFightUser* opponent = Copied<ZRFightUser>(m_gFightUserTemplate, object(), "m_gFightUserTemplate)", nID);
  if (opponent == nullptr) return nullptr;
  // No position, yaw or HP is set in this maker: the ship stays at the local zero that Copied gave
  // it, with the HP that Create leaves.
  opponent->Create(nID);
  AddUser(opponent);
  return opponent;
}
