// ZRSocketManager's login exchange: the player and operator logins, the account change and the
// login reply, which fills the profile, the day count, the server's tunables and the notice.

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/datetime.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/runtime/time.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "foundation/storage/ZRPrefsManager.hpp"
#include "net/link/ZRNetSettings.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "world/profile/ZRHeroManager.hpp"

namespace {

// Sent by ToolLogin as "Name", where Login sends the player's own.
constexpr const char* kOperatorName = "ToolManager";

// "None" stands for no stored login type; LoginResult writes the same word back when the server
// reports an overlap.
std::string LoginType() {
  const ZRPrefsManager* prefs = ZRPrefsManager::Instance();
  return prefs != nullptr ? prefs->GetLoginType() : std::string("None");
}

std::string LoginID() {
  const ZRPrefsManager* prefs = ZRPrefsManager::Instance();
  return prefs != nullptr ? prefs->GetLoginID() : std::string();
}

// The hook may be unset, in which case the login reports version 0.
int Version() {
  const auto& s = ZRSocketManager::g_kServices;
  return s.GetVersion ? s.GetVersion() : 0;
}

std::string DeviceID() {
  const auto& s = ZRSocketManager::g_kServices;
  return s.GetDeviceID ? s.GetDeviceID() : std::string();
}

// The login's members before "Name": the same for the player and the operator.
engine::Json LoginHead() {
  engine::Json D = engine::Json::object();
  D["File"] = "./file/login";
  D["Version"] = Version();
  D["UUID"] = DeviceID();
  D["Type"] = LoginType();
  D["ID"] = LoginID();
  return D;
}

// Whole days from `from` to now, truncated; from the zero date that is the whole calendar.
std::int64_t DaysSince(const engine::DateTime& from) {
  // Truncation goes towards zero: 2.9 days give 2, and a date 1.5 days ahead gives -1.
  const double days = (engine::DateTime::utcNow() - from).totalDays();
  return static_cast<std::int64_t>(std::trunc(days));
}

}  // namespace

// Has no m_bLogined test because its reply is what raises that flag. The handler captures this, so
// the manager must still exist when the reply arrives.
void ZRSocketManager::Login(const std::string& szName, const std::string& szPass, bool bReConnect) {
  engine::Json D = LoginHead();
  engine::log::info(engine::text::format("Login~~~ {0},{1},{2},{3}",
                                         {std::to_string(Version()), DeviceID(), LoginType(), LoginID()}));
  D["Name"] = szName;
  D["Pass"] = szPass;
  D["ReConnect"] = bReConnect ? 1 : 0;
  AddDatatList(PacketData(*this, std::move(D), "LoginResult",
                          [this](const engine::Json& jData) { LoginResult(jData); }));
}

// Without a configured password nothing is queued, so ToolLoginResult is not reached and the login
// state stays as it was.
void ZRSocketManager::ToolLogin() {
  const std::optional<std::string> pass = ZRNetSettings::Load().OperatorPassword();
  if (!pass) {
    engine::log::error("operator password not set");
    return;
  }
  engine::Json D = LoginHead();
  D["Name"] = kOperatorName;
  D["Pass"] = *pass;
  D["ReConnect"] = 0;
  AddDatatList(PacketData(*this, std::move(D), "ToolLoginResult",
                          [this](const engine::Json& jData) { ToolLoginResult(jData); }));
}

// Needs a session that is already open, unlike Login. Type, ID, name and password are read from
// the preferences during the call, so the new account must be stored there first. The reply goes
// to fuc, not to LoginResult.
void ZRSocketManager::ChangeLogin(RECEIVEFUCION fuc, const std::string& fucname) {
  if (!m_bLogined) return;
  const ZRPrefsManager* prefs = ZRPrefsManager::Instance();
  engine::Json D = engine::Json::object();
  D["File"] = "./file/ChangeLogin";
  D["Type"] = LoginType();
  D["ID"] = LoginID();
  D["Name"] = prefs != nullptr ? prefs->GetName() : std::string();
  D["Pass"] = prefs != nullptr ? prefs->GetPass() : std::string();
  AddDatatList(PacketData(*this, std::move(D), fucname, std::move(fuc)));
}

void ZRSocketManager::ToolLoginResult(const engine::Json& jData) {
  // A reply that names a result other than "ok" is a refusal: the operator stays logged out, so
  // no operator request follows a wrong password.
  const std::string result = ZRJSon::GetString(&jData, "Result");
  // An empty result passes along with "ok"; "fail", for instance, returns before the flag is
  // raised.
  if (!result.empty() && result != "ok") {
    engine::log::warn("ZRSocketManager: the operator login was refused");
    return;
  }
  m_bLogined = true;
  PingFuc();
}

// The refusals are handled first, and each returns before the profile, the day count or m_bLogined
// is touched. Whatever result is not named among them is treated as a successful login. After that
// the order counts: profile data, then the notice, the daily work, the server's tunables and the
// mail check.
void ZRSocketManager::LoginResult(const engine::Json& jData) {
  engine::log::info("로그 성공 - LoginResult");
  const std::string result = ZRJSon::GetString(&jData, "Result");
  // A refusal leaves the connection logged out: nothing more is sent while the box shows.
  if (result == "system") {
    ShowBox("서버 점검", "죄송합니다. 서버 점검 중입니다. 잠시 뒤에 접속해 주세요.", &ZRSocketManager::_SystemFunc);
    return;
  }
  if (result == "vision") {
    ShowBox("업데이트", "새버전이 있습니다. 업데이트 해주세요", &ZRSocketManager::UpdatePage);
    return;
  }
  if (result == "fail") {
    ShowBox("서버 점검", "접속 에라입니다", &ZRSocketManager::_SystemFunc);
    return;
  }
  if (result == "block") {
    ShowBox("차단유저", "차단된 유저입니다!", &ZRSocketManager::_closeClient);
    return;
  }
  if (result == "Overlap") {
    engine::log::info("중복 !");
    // Reset before the box opens rather than in its callback, so the stored type is cleared even
    // if the box is never confirmed.
    if (ZRPrefsManager* prefs = ZRPrefsManager::Instance()) prefs->SetLoginType("None");
    // The lambda captures nothing and looks up the restart hook when the box calls it, so a hook
    // installed in the meantime is still found.
    ShowBox("재시작", "중복이 있습니다.", [] {
      if (g_kServices.Restart) g_kServices.Restart();
    });
    return;
  }

  ZRHeroManager* hero = ZRHeroManager::Instance();
  if (hero != nullptr) hero->m_nRanking = ZRJSon::GetInt(&jData, "Ranking");
  m_fPlaytime = engine::Time::now();
  int nDay = 0;
  engine::Runtime* rt = engine::Runtime::currentOrNull();
  if (ZRJSon::GetInt(&jData, "Todaycheck") == 1) {
    ZRGlobal::g_bToday = true;
  } else {
    ZRGlobal::g_bToday = false;
    // With a stored count of 3 this login becomes day 4. With no stored count, or no runtime to
    // read it from, it becomes day 1.
    nDay = (rt != nullptr ? rt->preferences().getInt("TodayCount", 0) : 0) + 1;
  }
  m_nTodayCount = nDay;
  if (rt != nullptr) rt->preferences().setInt("TodayCount", nDay);
  // Raised before the steps below because the manager's requests return early while it is false.
  m_bLogined = true;
  engine::log::info("Login ok!");

  // Stays null when the reply has no "UserData"; the profile update is then skipped and the
  // account's registration date reads as the zero date.
  const engine::Json* user = nullptr;
  if (jData.is_object()) {
    if (const auto it = jData.find("UserData"); it != jData.end()) user = &*it;
  }
  if (hero != nullptr && user != nullptr) hero->UpdateData(*user);

  // The grade is tested after UpdateData has run, so it is the one in force once this reply's user
  // data is applied. Below grade 1 no notice is shown.
  if (jData.is_object() && hero != nullptr && hero->m_nGrade >= 1) {
    const auto it = jData.find("Notice");
    if (it != jData.end() && it->is_object() && !it->empty()) {
      const engine::Json& notice = *it;
      // A missing or unreadable "Regdate" reads as the zero date, whose age is unknown: such a
      // notice stays hidden, and such an account passes no "Limitdate" but 0.
      const engine::DateTime noticeDate = ZRJSon::GetTime(&notice, "Regdate");
      const engine::DateTime userDate = ZRJSon::GetTime(user, "Regdate");
      // A notice registered 3 days and 5 hours ago gives 3, so a "Usedate" of 3 still shows it and
      // 2 no longer does.
      const std::int64_t d1 = DaysSince(noticeDate);
      const int limit = ZRJSon::GetInt(&notice, "Limitdate");
      const bool bDated = noticeDate.ticks != 0;
      // The comparison is strict. With a limit of 7, an account aged 7 days and 23 hours counts as
      // 7 and fails; from 8 full days it passes. A limit of 0 admits accounts of any age.
      const bool bOldEnough = limit == 0 || (userDate.ticks != 0 && limit < DaysSince(userDate));
      if (bDated && ZRJSon::GetInt(&notice, "Usedate") >= d1 && bOldEnough && g_kServices.ShowTitleNotice) {
        // The date is converted to local time for display only; the age test above compares
        // against UTC.
        g_kServices.ShowTitleNotice(ZRJSon::GetInt(&notice, "Type"), ZRJSon::GetString(&notice, "Title"),
                                    ZRJSon::GetString(&notice, "Maintext"), noticeDate.toLocal().format("yyyy-MM-dd HH:mm:ss"),
                                    ZRJSon::GetInt(&notice, "reward"));
      }
    }
  }
  // Runs after g_bToday, m_nTodayCount and the profile have been set from this reply.
  if (hero != nullptr) hero->TodayWork();

  const engine::Json* config = nullptr;
  if (jData.is_object()) {
    if (const auto it = jData.find("Config"); it != jData.end()) config = &*it;
  }
  // Called even when the reply has no "Config", with a null pointer. The tutorial flag is read
  // this late so that it reflects the user data applied above, and it is false without a profile.
  ZRGlobal::SetServerConfig(config, hero != nullptr && hero->m_bTuto);
  CheckMail();
}
