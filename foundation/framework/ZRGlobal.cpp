/*
 * Overwrites the static tunables of ZRGlobal from one JSON object in a single pass, without range
 * checks or clamping. Code that copied a tunable before the call keeps the old value, so anything
 * derived from these fields has to be worked out afterwards. The tutorial overrides come last
 * because they replace two fields that the pass has just filled.
 */
#include "foundation/framework/ZRGlobal.hpp"

#include "foundation/storage/ZRJSon.hpp"

void ZRGlobal::SetServerConfig(const engine::Json* jConfig, bool bTutorial) {
  // The server's order; each read answers 0 (zero date, "") for a missing key.
  DAYMISSION = ZRJSon::GetInt(jConfig, "DAYMISSION");
  DAYMISSIONTICKET = ZRJSon::GetInt(jConfig, "DAYMISSIONTICKET");
  TODAY_RESET = ZRJSon::GetInt(jConfig, "TODAY_RESET");
  MULTI_TICKETRANDOM = ZRJSon::GetInt(jConfig, "MULTI_TICKETRANDOM");
  MULTI_RESETTIMER = ZRJSon::GetInt(jConfig, "MULTI_RESETTIMER");
  REWARDTICKET = ZRJSon::GetInt(jConfig, "REWARDTICKET");
  UPLOADCASH = ZRJSon::GetInt(jConfig, "UPLOADCASH");
  MULTIMAPID_1 = ZRJSon::GetInt(jConfig, "MULTIMAPID_1");
  ADD_DELAY_DB = ZRJSon::GetInt(jConfig, "ADD_DELAY");
  // ADD_DELAY is the working value and ADD_DELAY_DB the one to go back to: a server value of 90
  // sets both to 90.
  ADD_DELAY = ADD_DELAY_DB;
  MULTICOUNT = ZRJSon::GetInt(jConfig, "MULTICOUNT");
  MULTIENTERPRICE = ZRJSon::GetInt(jConfig, "MULTIENTERPRICE");
  WAR_TIME = ZRJSon::GetInt(jConfig, "WAR_TIME");
  PARMING_TIME = ZRJSon::GetInt(jConfig, "PARMING_TIME");
  // Read as a float because an int could not hold a fraction such as the default 0.4.
  COOLTIME = ZRJSon::GetFloat(jConfig, "COOLTIME");
  MULTI_TIME = ZRJSon::GetInt(jConfig, "MULTI_TIME");
  DAMAGEMAXLEVEL = ZRJSon::GetInt(jConfig, "DAMAGEMAXLEVEL");
  MULTI_CONTINUE = ZRJSon::GetInt(jConfig, "MULTI_CONTINUE");
  PVP_SCORE = ZRJSon::GetInt(jConfig, "PVP_SCORE");
  PVP_TICKET = ZRJSon::GetInt(jConfig, "PVP_TICKET");
  MAXWEAPONCOUNT = ZRJSon::GetInt(jConfig, "MAXWEAPONCOUNT");
  INVENSLOTMAXLEVEL = ZRJSon::GetInt(jConfig, "INVENSLOTMAXLEVEL");
  SPEEDMAXLEVEL = ZRJSon::GetInt(jConfig, "SPEEDMAXLEVEL");
  RANKRESETTIME = ZRJSon::GetTime(jConfig, "RANKRESETTIME");
  EVENTSEASONTITLE = ZRJSon::GetString(jConfig, "EVENTSEASONTITLE");

  // The tutorial plays on its own multiplayer map and shows adverts less often.
  if (bTutorial) {
    // Must stay below the reads, which would otherwise put the server's map back.
    MULTIMAPID_1 = 69;
    ADD_DELAY = 360;
  }
}
