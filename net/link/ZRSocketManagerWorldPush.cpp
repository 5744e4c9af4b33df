// ZRSocketManager's multiplayer world pushes: users entering and resting, damage, deaths, duels,
// shots, kills, the server's computer units, emoticons, invulnerability and clan messages.

#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "blockworld/face/ZRFaceMap.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/multi/ZRChattingManager.hpp"
#include "net/users/ZRUserManager.hpp"
#include "opponents/ZRAIOwnerManager.hpp"
#include "opponents/ZRTurretManager.hpp"
#include "opponents/ai/ZRAIEntity.hpp"
#include "world/object/ZRObject.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRHero.hpp"

namespace {

using ZRVexalLib::ZRLib;

// Applies the world pushes to local objects: ids and numbers are read leniently, with 0 for a
// missing key, while positions and HP rates must pass DoubleOf and PointOf. Handlers look up the
// object, then change it, and mostly return quietly when it is absent. FindUser covers users only,
// whereas the member GetUser also finds computer units. Id spellings such as "Id", "id" and
// "UserId" differ between pushes and have to be kept. Several handlers skip the player's own id,
// so an echoed push does not override the local ship.
std::int32_t IntOf(const engine::Json& jData, const char* key) {
  auto it = jData.find(key);
  return it != jData.end() ? ZRLib::ConvertIntbyJson(&*it) : 0;
}

// A fractional push value: 0 when missing; false (logged) when it is not a finite number.
bool DoubleOf(const engine::Json& jData, const char* key, const char* push, double& out) {
  out = 0.0;
  auto it = jData.find(key);
  if (it == jData.end()) return true;
  if (it->is_number()) out = it->get<double>();
  // On failure out may hold a value that is not finite, so callers must not use it after a false
  // return.
  if (!it->is_number() || !std::isfinite(out)) {
    engine::log::warn(std::string("ZRSocketManager: the push \"") + push + "\" carries a \"" + key +
                      "\" that is no finite number; dropped");
    return false;
  }
  return true;
}

// A ship's place or a shot's aim point: false (logged) when a value is no finite number or the
// point lies where no face can hold it.
bool PointOf(const engine::Json& jData, const char* push, engine::Vec3& out) {
  double x = 0.0, y = 0.0, z = 0.0;
  if (!DoubleOf(jData, "X", push, x) || !DoubleOf(jData, "Y", push, y) || !DoubleOf(jData, "Z", push, z)) return false;
  // The range is tested on the doubles, before they are narrowed, because converting a double
  // beyond float's range is undefined. A missing coordinate counts as 0, and out is left untouched
  // on failure.
  if (!ZRFaceMap::NearAnyFace(x, y, z)) {
    using engine::text::shortest;
    engine::log::warn(std::string("ZRSocketManager: the push \"") + push + "\" carries the point (" + shortest(x) +
                      ", " + shortest(y) + ", " + shortest(z) + ") outside every face; dropped");
    return false;
  }
  out = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  return true;
}

std::int32_t MyID() { return ZRSocketManager::g_GetMyID ? ZRSocketManager::g_GetMyID() : 0; }

// 0 is never the player's: a missing key and an unset id hook both give 0, and without the first
// test they would match each other.
bool IsMine(std::int32_t nID) { return nID != 0 && nID == MyID(); }

// The user look-up: the player's own ship for its own id, else a registered remote ship.
ZRObject* FindUser(std::int32_t nID) {
  const ZRUserManager* users = ZRUserManager::Instance();
  return users != nullptr ? users->GetUser(nID) : nullptr;
}

void Toast(const std::string& szText) {
  if (ZRGlobal::g_kServices.ShowNotice) ZRGlobal::g_kServices.ShowNotice(szText);
}

// The text with "{0}" and "{1}" replaced.
std::string Format(std::string szText, const std::string& a0, const std::string& a1 = {}) {
  const std::pair<std::string_view, const std::string*> args[] = {{"{0}", &a0}, {"{1}", &a1}};
  for (const auto& [key, value] : args) {
    // The search resumes behind the inserted text, so a value that contains its own key cannot
    // loop forever. With "120" and "5", "{0}의 경험치와 {1}에너지" becomes "120의 경험치와 5에너지".
    for (std::size_t at = szText.find(key); at != std::string::npos; at = szText.find(key, at + value->size())) {
      szText.replace(at, key.size(), *value);
    }
  }
  return szText;
}

void ChatLine(const std::string& szText) {
  if (ZRChattingManager* chat = ZRChattingManager::Instance()) chat->SystemMessage(szText);
}

// An unset hook counts as not multiplayer, so AddUser and AddUserFacker then ignore their pushes.
bool IsMultiPlay() {
  return ZRSocketManager::g_kServices.IsMultiPlay && ZRSocketManager::g_kServices.IsMultiPlay();
}

}  // namespace

void ZRSocketManager::AddUser(const engine::Json& jData) {
  if (!IsMultiPlay()) return;
  engine::Vec3 pos;
  if (!PointOf(jData, "AddUser", pos)) return;
  if (ZRUserManager* users = ZRUserManager::Instance()) {
    users->MakeUser(IntOf(jData, "Id"), pos, 0.0f, IntOf(jData, "HP"), IntOf(jData, "NHP"));
  }
}

void ZRSocketManager::AddUserFacker(const engine::Json& jData) {
  if (!IsMultiPlay()) return;
  engine::Vec3 pos;
  if (!PointOf(jData, "AddUserFacker", pos)) return;
  if (ZRUserManager* users = ZRUserManager::Instance()) {
    users->MakeFakeUser(IntOf(jData, "Id"), pos, 0.0f, IntOf(jData, "HP"), IntOf(jData, "NHP"));
  }
}

void ZRSocketManager::UserRest(const engine::Json& jData) {
  const std::int32_t nID = IntOf(jData, "id");
  ZRObject* user = FindUser(nID);
  if (user == nullptr || IsMine(nID)) return;
  double fHP = 0.0;
  engine::Vec3 pos;
  // Both checks come before the first setter, so a bad value leaves the ship's position, rest
  // state and HP as they were.
  if (!DoubleOf(jData, "fHP", "UserRest", fHP) || !PointOf(jData, "UserRest", pos)) return;
  user->SetPos(pos);
  user->SetRest(IntOf(jData, "Rest"));
  user->SetHPRate(static_cast<float>(fHP));
}

// The damage value selects the case. -1 only shows a notice, 0 with a hitter announces a duel, 0
// without a hitter just sets the HP rate, and any other value is a hit.
void ZRSocketManager::UserDamage(const engine::Json& jData) {
  ZRObject* user = FindUser(IntOf(jData, "id"));
  if (user == nullptr) return;
  const std::int32_t nHitter = IntOf(jData, "Hitter"), nDamage = IntOf(jData, "Damage");
  if (nDamage == -1) {
    Toast("아직 전투 준비가 안된 유저입니다");
    return;
  }
  // This case returns before "fHP" is read, so a duel announcement changes no HP. Damage 0 from
  // hitter 0, the pair SendResetHP sends, falls through to SetHPRate below.
  if (nDamage == 0 && nHitter != 0) {
    user->PVPStart();
    if (IsMine(nHitter)) Toast("상대가 공격 준비 중입니다.");
    return;
  }
  double fHP = 0.0;
  if (!DoubleOf(jData, "fHP", "UserDamage", fHP)) return;
  if (nDamage != 0) {
    user->SetDamage(nHitter, nDamage, static_cast<float>(fHP));
  } else {
    user->SetHPRate(static_cast<float>(fHP));
  }
}

void ZRSocketManager::UserDie(const engine::Json& jData) {
  const std::int32_t nHitter = IntOf(jData, "Hitter");
  if (ZRObject* victim = FindUser(IntOf(jData, "id"))) {
    // The killer is stored first so that it is in place when SetDie runs; it is null when the
    // hitter is not a known user.
    victim->m_gKiller = FindUser(nHitter);
    victim->SetDie();
  }
  // Stands outside the victim block, so the player's kill is counted even if the victim is not
  // known here.
  if (IsMine(nHitter) && g_kWorldServices.MultiKill) g_kWorldServices.MultiKill(IntOf(jData, "Count"));
}

void ZRSocketManager::PvPStart(const engine::Json& jData) {
  const std::int32_t nTarget = IntOf(jData, "TargetId"), nHitter = IntOf(jData, "Hitter");
  // A push that names neither side is an invulnerability change, and Musuk reads its own keys from
  // it. Missing keys read as 0 and take the same path.
  if (nTarget == 0 && nHitter == 0) {
    Musuk(jData);
    return;
  }
  // Computer units take part too: the look-up of any object.
  ZRObject* hitter = GetUser(nHitter);
  ZRObject* target = GetUser(nTarget);
  if (hitter == nullptr || target == nullptr) return;
  hitter->PVPStart();
  target->PVPStart();
  if (IsMine(nTarget)) {
    Toast(Format("{0}와 전투를 시작합니다.", hitter->GetName()));
    // Only the local player's ship gets an enemy here; the other side is merely put into the duel
    // state.
    if (auto* hero = dynamic_cast<ZRHero*>(target)) hero->SetEnemy(hitter);
  } else if (IsMine(nHitter)) {
    Toast(Format("{0}와 전투를 시작합니다.", target->GetName()));
    if (auto* hero = dynamic_cast<ZRHero*>(hitter)) hero->SetEnemy(target);
  }
  const ZRAIOwnerManager* owners = ZRAIOwnerManager::Instance();
  // A computer unit is steered by the client that owns it, so only that client points the unit's
  // AI at the hitter.
  if (owners != nullptr && owners->IsMyOwner(nTarget)) {
    if (ZRAIEntity* ai = target->object().getComponent<ZRAIEntity>()) ai->SetEnemy(hitter);
  }
}

void ZRSocketManager::Musuk(const engine::Json& jData) {
  if (ZRObject* user = FindUser(IntOf(jData, "Id"))) user->SetMusukBar(IntOf(jData, "Musuk"));
}

void ZRSocketManager::SetEmoticon(const engine::Json& jData) {
  if (ZRObject* user = FindUser(IntOf(jData, "UserId"))) {
    user->SetEmoticon(static_cast<ZREnum::Emoticon>(IntOf(jData, "Etype")));
  }
}

void ZRSocketManager::ShootFunc(const engine::Json& jData) {
  const std::int32_t nShooter = IntOf(jData, "Shooter");
  ZRObject* shooter = GetUser(nShooter);
  // The player's own shots are skipped, so a returned push does not fire them a second time.
  if (shooter == nullptr || IsMine(nShooter)) return;
  shooter->m_nSelectWeaponType = IntOf(jData, "SelectWeapon");
  shooter->AIShoot(false, GetUser(IntOf(jData, "Hitter")));
}

void ZRSocketManager::ShootPosFunc(const engine::Json& jData) {
  const std::int32_t nShooter = IntOf(jData, "Shooter");
  ZRObject* shooter = GetUser(nShooter);
  engine::Vec3 pos;
  if (shooter == nullptr || IsMine(nShooter) || !PointOf(jData, "ShootPosFunc", pos)) return;
  // The weapon is set before the shot so that AIShootPos runs with the type from the push.
  shooter->m_nSelectWeaponType = IntOf(jData, "SelectWeapon");
  shooter->AIShootPos(false, pos);
}

void ZRSocketManager::ReceiveKill(const engine::Json& jData) {
  // The reward part is for the killer alone; the victim's death further down is handled whoever
  // made the kill.
  if (IsMine(IntOf(jData, "KillerID"))) {
    ChatLine(Format("{0}의 경험치와 {1}에너지를 얻었습니다", std::to_string(IntOf(jData, "exp")),
                    std::to_string(IntOf(jData, "Energy"))));
    auto coins = jData.find("Coins");
    // Without a "Coins" array the wallet keeps its balances, whereas UseCoinEx passes null to
    // SetData when the key is missing.
    if (coins != jData.end() && coins->is_array()) {
      if (ZRCoinManager* wallet = ZRCoinManager::Instance()) wallet->SetData(&*coins);
    }
  }
  ZRHeroManager* profile = ZRHeroManager::Instance();
  ZRObject* victim = profile != nullptr ? profile->GetObject(IntOf(jData, "HitID")) : nullptr;
  // A victim that is already dead is left alone, so a repeated push does not run SetDie twice.
  if (victim == nullptr || victim->IsDie()) return;
  victim->SetDie();
  ChatLine("ReceiveKill!!");
}

void ZRSocketManager::CreateNpc(const engine::Json& jData) {
  const std::int32_t nID = IntOf(jData, "NpcId");
  // The id must lie in the computer units' range, because GetUser searches users first and an id
  // shared with a user would hide the unit.
  if (!ZRTurretManager::IsUnitNumber(nID)) {
    engine::log::warn("ZRSocketManager: the push \"CreateNpc\" names unit " + std::to_string(nID) +
                      ", outside the computer units' ids; dropped");
    return;
  }
  engine::Vec3 pos;
  if (!PointOf(jData, "CreateNpc", pos)) return;
  const std::int32_t nLevel = IntOf(jData, "Level");
  const ZRArrayManager* data = ZRArrayManager::Instance();
  ZRTurretManager* units = ZRTurretManager::Instance();
  // Both managers are needed: one supplies the drone data for the level, the other creates the
  // unit.
  if (data == nullptr || units == nullptr) return;
  units->AddDrone(nID, data->GetDrone(nLevel), pos, 0.0f, static_cast<ZREnum::AIOBJECTTYPE>(IntOf(jData, "atype")), nLevel,
                  IntOf(jData, "ShipId"), 0, 0);
}

void ZRSocketManager::DeleteNpc(const engine::Json& jData) {
  ZRTurretManager* units = ZRTurretManager::Instance();
  // The unit is removed by way of its death, and an unknown id does nothing.
  if (ZRObject* unit = units != nullptr ? units->GetObject(IntOf(jData, "NpcId")) : nullptr) unit->SetDie();
}

void ZRSocketManager::RvTempInven(const engine::Json& jData) {
  auto list = jData.find("Tempinven");
  if (list == jData.end() || !list->is_array()) {
    engine::log::warn("ZRSocketManager: the push \"RvTempInven\" carries no \"Tempinven\" array; dropped");
    return;
  }
  // The array is handed over as received, and without a hook it is ignored.
  if (g_kWorldServices.TakeInven) g_kWorldServices.TakeInven(*list);
}

// A missing or unlisted "CT" shows nothing; the numbers are separate from those of the world
// requests.
void ZRSocketManager::ClanMessage(const engine::Json& jData) {
  switch (IntOf(jData, "CT")) {
    case 3: Toast("회원 신청이 있습니다!"); break;
    case 4: Toast("가입이 되었습니다"); break;
    case 5: Toast("클랜에서 강퇴를 당했습니다!!!"); break;
    case 6: Toast("클랜 탈퇴를 했습니다!!"); break;
    default: break;
  }
}

// The push's content is not read; its arrival alone sets the user's "Clan" field to the text "0".
void ZRSocketManager::ClanDelete(const engine::Json& /*jData*/) { UpdateUser("Clan", "0"); }

// Accepts a push and does nothing with it, not even a log line.
void ZRSocketManager::IgnorePush(const engine::Json& /*jData*/) {}
