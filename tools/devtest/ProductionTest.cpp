/*
 * Starts a timed sequence of screen and map changes once, and separately forces the engine clock
 * to the scene's time scale on each update. The sequence tests every object before using it, so a
 * missing one skips its own step but not the waits around it.
 */
#include "tools/devtest/ProductionTest.hpp"

#include "blockworld/map/ZRMapManager.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "shell/GameTitle.hpp"
#include "shell/Space_Map.hpp"
#include "shell/galaxy/ZRGalaxy.hpp"
#include "shell/production/ZRProductionRoot.hpp"
#include "ui/covers/AccountDlgs.hpp"

void ProductionTest::onStart() { startRoutine("IRun"); }

void ProductionTest::onUpdate() {
  engine::Time::setTimeScale(m_fTimeSale);
  // A frozen clock (scale 0) keeps the step it had: the engine refuses a step that small.
  const float step = engine::Time::timeScale() * kFixedStep;
  // At scale 0.5 the step becomes 0.5 * 0.02 = 0.01 s; at scale 0.001 it would be 0.00002 s, which
  // is below the minimum and so is not set.
  if (step >= kMinFixedStep) engine::Time::setFixedDelta(step);
}

engine::Routine ProductionTest::IRun() {
  if (Space_Map* map = Space_Map::Instance()) map->object().setActive(false);
  if (LoginDlg* login = LoginDlg::Instance()) login->object().setActive(false);
  co_await engine::seconds(1.0f);
  if (ZRGalaxy* galaxy = ZRGalaxy::Instance()) galaxy->OnPlayMap();
  if (GameTitle* title = GameTitle::Instance()) title->Close();
  co_await engine::seconds(1.0f);
  if (ZRMapManager* maps = ZRMapManager::Instance()) maps->LoadMap(1);
  co_await engine::seconds(1.0f);
  if (ZRProductionRoot* production = m_kProduction.get()) production->Begin(nullptr, nullptr);
  co_await engine::seconds(1.0f);
}
