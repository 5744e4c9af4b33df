#pragma once
// The local stand-in for the game server, until the server link logs in. It hands the managers
// what the server's replies would: the sheet update "./file/updatecsv" with no newer sheets (so
// the bundled sheets of the data pack stand), then the login's user record of a new player (the
// starter ship, stage 1). It calls the same reply entry points the link will call, so the link
// replaces it without a change to any manager. It also answers the profile's country lookup for a
// new player, so a sandbox run never leaves the machine.
//
// A component of the sandbox's own object; it acts once, on the first frame after the managers'
// create broadcast. Main thread only.

#include <string>

#include "engine/codec/json.hpp"
#include "engine/scene/component.hpp"

namespace sandbox {

class LocalServer : public engine::Component {
 public:
  // The reply of "./file/updatecsv" when every sheet the game holds is current.
  static engine::Json SheetUpdateReply();
  // The "UserData" of the login reply for a player who has never played: no ship document (the
  // profile makes the starter ship), stage 1, one weapon slot and two booster slots at level 1.
  static engine::Json NewPlayerRecord(int nID, const std::string& szName);
  // What the country lookup of a new player answers.
  static constexpr const char* kCountryReply = "1;KR;KOR;Korea (Republic of)";

  void onWake() override;
  void onDestroy() override;
  void onUpdate() override;

  bool IsLoggedIn() const { return m_bLoggedIn; }

 private:
  bool m_bLoggedIn = false;
};

}  // namespace sandbox
