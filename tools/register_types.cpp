#include "tools/register_types.hpp"

#include "engine/scene/type_registry.hpp"
#include "engine/tween/path_tween.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/kit2/label.hpp"
#include "foundation/framework/ZRBehaviour.hpp"
#include "foundation/framework/ZRBaseManager.hpp"
#include "tools/aids/register_aids.hpp"
#include "tools/dashboard/register_dashboard.hpp"
#include "tools/devtest/ConvertJsonFile.hpp"
#include "tools/devtest/DebugTest.hpp"
#include "tools/devtest/ProductionTest.hpp"
#include "tools/devtest/TestGame.hpp"
#include "tools/devtest/ToolMain.hpp"
#include "tools/probes/InputProbes.hpp"
#include "tools/probes/LayoutProbes.hpp"
#include "tools/probes/MotionProbes.hpp"
#include "tools/probes/SceneProbes.hpp"
#include "tools/probes/jsontest.hpp"
#include "tools/scenes/ToolScenes.hpp"
#include "shell/production/ZRProductionRoot.hpp"
#include "ui/framework/register_window.hpp"
#include "world/controls/ZRTouchEvent.hpp"
#include "world/weapons/ZRMissile.hpp"

namespace tools {

namespace {

void registerDevTypes(engine::TypeRegistry& r) {
  r.component<DebugTest>("DebugTest")
      .field("m_bDontObject", &DebugTest::m_bDontObject)
      .field("m_kLabel", &DebugTest::m_kLabel)
      .field("m_StopWorld", &DebugTest::m_StopWorld)
      .action("OnButton1", &DebugTest::OnButton1)
      .action("OnButton2", &DebugTest::OnButton2)
      .action("OnButton3", &DebugTest::OnButton3)
      .action("OnButton4", &DebugTest::OnButton4)
      .action("OnButton5", &DebugTest::OnButton5)
      .action("OnButton6", &DebugTest::OnButton6)
      .routine("Run", &DebugTest::Run);
  r.component<DebugTestButtons>("DebugTestButtons");
  r.component<ToolMain>("ToolMain");
  r.component<MakeUserTool>("MakeUserTool").base<ZRBaseManager>().routine("IRun", &MakeUserTool::IRun);
  r.component<ConvertJsonFile>("ConvertJsonFile")
      .action("MakeAirFile", &ConvertJsonFile::MakeAirFile)
      .action("MakeBuildFile", &ConvertJsonFile::MakeBuildFile)
      .action("MakeFile", &ConvertJsonFile::MakeFile);
  r.component<TestGame>("TestGame")
      .base<ZRVexalLib::ZRBehaviour>()
      .field("m_gTarget", &TestGame::m_gTarget)
      .field("m_gWindow", &TestGame::m_gWindow)
      .action("RefreshServerFile", &TestGame::RefreshServerFile)
      .action("ChangeDir", &TestGame::ChangeDir)
      .action("ChagneFile", &TestGame::ChagneFile)
      .action("ChangeWeapon", &TestGame::ChangeWeapon);
  r.component<ProductionTest>("ProductionTest")
      .field("m_fTimeSale", &ProductionTest::m_fTimeSale)
      .field("m_kProduction", &ProductionTest::m_kProduction)
      .action("PlayMap", &ProductionTest::PlayMap)
      .routine("IRun", &ProductionTest::IRun);
}

void registerProbeTypes(engine::TypeRegistry& r) {
  r.component<CharaterTest>("CharaterTest")
      .field("m_gChar", &CharaterTest::m_gChar)
      .field("m_gMessage", &CharaterTest::m_gMessage)
      .action("OnChat1", &CharaterTest::OnChat1)
      .action("OnChat2", &CharaterTest::OnChat2)
      .routine("IRun", &CharaterTest::IRun);
  r.component<Dgtest>("Dgtest");
  r.component<TweenTest>("TweenTest")
      .field("m_gTarget", &TweenTest::m_gTarget)
      .field("m_gShoot", &TweenTest::m_gShoot)
      .field("m_gPath", &TweenTest::m_gPath)
      .action("Shoot", &TweenTest::Shoot);
  r.component<TestDir>("TestDir").field("m_vForward", &TestDir::m_vForward).field("m_vUp", &TestDir::m_vUp);
  r.component<TestVect>("TestVect")
      .field("m_tTarget", &TestVect::m_tTarget)
      .field("m_fRaidus", &TestVect::m_fRaidus)
      .field("m_gActor", &TestVect::m_gActor)
      .field("m_gPath", &TestVect::m_gPath)
      .action("StopMove", &TestVect::StopMove)
      .action("AvoieMove", &TestVect::AvoieMove);
  r.component<Testalg>("Testalg").field("m_gBox", &Testalg::m_gBox).routine("IRun", &Testalg::IRun);
  r.component<AniTest>("AniTest").field("m_gHero", &AniTest::m_gHero);
  r.component<HexaTest>("HexaTest")
      .field("m_Target", &HexaTest::m_Target)
      .field("hexaDx", &HexaTest::hexaDx)
      .field("vSize", &HexaTest::vSize);
  r.component<ButtonTest>("ButtonTest");
  r.component<UiTest>("UiTest").field("_count", &UiTest::_count).field("kk", &UiTest::kk);
  registerPage<Uitest>(r, "Uitest");
  r.component<bombtest>("bombtest").field("m_nCount", &bombtest::m_nCount).field("m_gObject", &bombtest::m_gObject);
  r.component<ctrltest>("ctrltest").field("m_Event", &ctrltest::m_Event).field("m_kLabel", &ctrltest::m_kLabel);
  r.component<dragtest>("dragtest");
  r.component<joyticktest>("joyticktest")
      .field("m_gBall", &joyticktest::m_gBall)
      .field("m_gPan", &joyticktest::m_gPan)
      .field("m_text", &joyticktest::m_text)
      .field("m_gJoyStick", &joyticktest::m_gJoyStick)
      .field("m_fRotSpeed", &joyticktest::m_fRotSpeed)
      .field("TouchZoomSpeed", &joyticktest::TouchZoomSpeed)
      .action("OnNGMouseDown", &joyticktest::OnNGMouseDown)
      .action("OnNGMouseDrag", &joyticktest::OnNGMouseDrag)
      .action("OnNGMouseUp", &joyticktest::OnNGMouseUp)
      .action("Zoom", &joyticktest::Zoom);
  r.component<jsontest>("jsontest");
  r.component<rolltest>("rolltest").field("rotSpeed", &rolltest::rotSpeed);
  r.component<tailtest>("tailtest").field("m_gObject", &tailtest::m_gObject).field("Count", &tailtest::Count);
  r.component<test1>("test1").field("X1", &test1::X1).field("X2", &test1::X2).field("fx", &test1::fx);
  r.component<test2>("test2").field("Length", &test2::Length).routine("IRun", &test2::IRun);
  r.component<test4>("test4").field("Euluer", &test4::Euluer);
  r.component<vdieo_set_audio>("vdieo_set_audio");
  r.component<wartest>("wartest").base<ZRVexalLib::ZRBehaviour>();
}

}  // namespace

void registerTypes(engine::TypeRegistry& r) {
  registerDevTypes(r);
  registerProbeTypes(r);
  registerDashboardTypes(r);
  registerAidTypes(r);
  // The developer panel's missile-hit switch, for the projectiles of the tool scenes.
  ZRMissile::g_kServices.IsHitOn = [] { return DebugTest::g_bTest4; };
}

}  // namespace tools
