/*
 * Fills the engine's type registry with the components of the developer tools, so that each is
 * known by a text name along with its chosen fields, actions and routines. One entry point passes
 * the same registry through a series of group functions, four of them local and three from the
 * included register headers. Each group chains calls on the builder that a component call returns.
 * The last step is not a registration: it gives the missiles a function that reads a debug switch.
 */
#include "tools/register_types.hpp"

#include "engine/scene/type_registry.hpp"
#include "engine/tween/path_tween.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/kit2/label.hpp"
#include "foundation/framework/ZRBehaviour.hpp"
#include "foundation/framework/ZRBaseManager.hpp"
#include "tools/aids/register_aids.hpp"
#include "tools/dashboard/register_dashboard.hpp"
#include "tools/kit/register_kit.hpp"
#include "engine/ui/kit2/text_input.hpp"
#include "tools/airedit/AirPlaneEdit.hpp"
#include "tools/airedit/ZREditCamera.hpp"
#include "world/structures/ZRUserBuild.hpp"
#include "tools/devtest/ConvertJsonFile.hpp"
#include "tools/devtest/DebugTest.hpp"
#include "tools/devtest/ProductionTest.hpp"
#include "tools/devtest/TestGame.hpp"
#include "tools/devtest/ToolMain.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_drawer.hpp"
#include "engine/ui/text_input.hpp"
#include "tools/mapedit/MakeMapTool.hpp"
#include "tools/mapedit/MapEditManager.hpp"
#include "tools/probes/InputProbes.hpp"
#include "tools/probes/LayoutProbes.hpp"
#include "tools/probes/MotionProbes.hpp"
#include "tools/probes/SceneProbes.hpp"
#include "tools/probes/jsontest.hpp"
#include "tools/scenes/ToolScenes.hpp"
#include "shell/production/ZRProductionRoot.hpp"
#include "ui/framework/register_window.hpp"
#include "world/controls/ZRTouchEvent.hpp"
#include "world/object/ZRBuildObject.hpp"
#include "world/ship/ZRAirObject.hpp"
#include "world/weapons/ZRMissile.hpp"

namespace tools {

namespace {

// Each text is paired with a member pointer. Renaming the member breaks the build here, but a
// changed text still compiles, so a text must be kept in step by hand with whatever looks it up.
// Members not listed stay outside the registry.
void registerDevTypes(engine::TypeRegistry& r) {
  // The static switch g_bTest4 is not among these fields, although registerTypes makes the
  // missiles read it.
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
  // The base call names the parent class where a type builds on more than the plain component, as
  // here with ZRBaseManager.
  r.component<MakeUserTool>("MakeUserTool").base<ZRBaseManager>().routine("IRun", &MakeUserTool::IRun);
  r.component<ConvertJsonFile>("ConvertJsonFile")
      .action("MakeAirFile", &ConvertJsonFile::MakeAirFile)
      .action("MakeBuildFile", &ConvertJsonFile::MakeBuildFile)
      .action("MakeFile", &ConvertJsonFile::MakeFile);
  // The texts repeat the members' own spelling, as in ChagneFile, so a search for either finds
  // both.
  r.component<TestGame>("TestGame")
      .base<ZRVexalLib::ZRBehaviour>()
      .field("m_gTarget", &TestGame::m_gTarget)
      .field("m_gWindow", &TestGame::m_gWindow)
      .action("RefreshServerFile", &TestGame::RefreshServerFile)
      .action("ChangeDir", &TestGame::ChangeDir)
      .action("ChagneFile", &TestGame::ChagneFile)
      .action("ChangeWeapon", &TestGame::ChangeWeapon);
  // PlayMap is registered as an action and IRun as a routine: the two kinds are kept apart, and
  // each needs its own call.
  r.component<ProductionTest>("ProductionTest")
      .field("m_fTimeSale", &ProductionTest::m_fTimeSale)
      .field("m_kProduction", &ProductionTest::m_kProduction)
      .action("PlayMap", &ProductionTest::PlayMap)
      .routine("IRun", &ProductionTest::IRun);
}

// The probes that start a routine do so by text, as in startRoutine("IRun"). That text and the one
// registered here are the same and must change together. The actions in this group are all methods
// without arguments, and several have empty bodies, so registering them keeps the name known
// without adding behaviour.
void registerProbeTypes(engine::TypeRegistry& r) {
  r.component<CharaterTest>("CharaterTest")
      .field("m_gChar", &CharaterTest::m_gChar)
      .field("m_gMessage", &CharaterTest::m_gMessage)
      .action("OnChat1", &CharaterTest::OnChat1)
      .action("OnChat2", &CharaterTest::OnChat2)
      .routine("IRun", &CharaterTest::IRun);
  r.component<Dgtest>("Dgtest");
  // The Shoot action is empty; the shot itself is fired by the GUI button in onToolGui.
  r.component<TweenTest>("TweenTest")
      .field("m_gTarget", &TweenTest::m_gTarget)
      .field("m_gShoot", &TweenTest::m_gShoot)
      .field("m_gPath", &TweenTest::m_gPath)
      .action("Shoot", &TweenTest::Shoot);
  // Both vectors are outputs: onUpdate overwrites them each frame, so a value set from outside
  // does not last.
  r.component<TestDir>("TestDir").field("m_vForward", &TestDir::m_vForward).field("m_vUp", &TestDir::m_vUp);
  // The object references decide what runs: without m_gPath nothing plays and the actor stays put,
  // and without m_tTarget no ray is cast.
  r.component<TestVect>("TestVect")
      .field("m_tTarget", &TestVect::m_tTarget)
      .field("m_fRaidus", &TestVect::m_fRaidus)
      .field("m_gActor", &TestVect::m_gActor)
      .field("m_gPath", &TestVect::m_gPath)
      .action("StopMove", &TestVect::StopMove)
      .action("AvoieMove", &TestVect::AvoieMove);
  // Only the box template is exposed. The direction table and the point list are left out; the
  // list is rebuilt at start in any case.
  r.component<Testalg>("Testalg").field("m_gBox", &Testalg::m_gBox).routine("IRun", &Testalg::IRun);
  r.component<AniTest>("AniTest").field("m_gHero", &AniTest::m_gHero);
  // vSize holds floats, but onStart cuts them to whole numbers before it builds the cells, so 10.9
  // counts as 10.
  r.component<HexaTest>("HexaTest")
      .field("m_Target", &HexaTest::m_Target)
      .field("hexaDx", &HexaTest::hexaDx)
      .field("vSize", &HexaTest::vSize);
  r.component<ButtonTest>("ButtonTest");
  // The field is bound to _count directly. Count is overloaded as getter and setter, so its bare
  // address would be ambiguous as a plain member pointer.
  r.component<UiTest>("UiTest").field("_count", &UiTest::_count).field("kk", &UiTest::kk);
  // Uitest and UiTest are separate classes whose names differ only in case, so a lookup must
  // respect case. This one is a page and goes through registerPage instead of a plain component
  // call.
  registerPage<Uitest>(r, "Uitest");
  // m_nCount is an upper limit, 1000 by default; the sphere table may end the layout sooner.
  r.component<bombtest>("bombtest").field("m_nCount", &bombtest::m_nCount).field("m_gObject", &bombtest::m_gObject);
  r.component<ctrltest>("ctrltest").field("m_Event", &ctrltest::m_Event).field("m_kLabel", &ctrltest::m_kLabel);
  r.component<dragtest>("dragtest");
  // Only the references, the two speeds and the argument-free pointer handlers are exposed. The
  // drag state, such as m_bDrag, m_vJoyStart and m_fJoyRadius, is left out, and so are JoyBegin
  // and JoyRun, which take a position.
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
  // The private m_bDrag cannot be named from here; it is set by the pointer events alone.
  r.component<rolltest>("rolltest").field("rotSpeed", &rolltest::rotSpeed);
  // Count defaults to 0, which builds no chain, so the scene has to supply a number as well as the
  // template.
  r.component<tailtest>("tailtest").field("m_gObject", &tailtest::m_gObject).field("Count", &tailtest::Count);
  r.component<test1>("test1").field("X1", &test1::X1).field("X2", &test1::X2).field("fx", &test1::fx);
  r.component<test2>("test2").field("Length", &test2::Length).routine("IRun", &test2::IRun);
  // onWake replaces Euluer with the object's own angles, so a value set before wake-up is lost,
  // while one set afterwards is applied on the next update.
  r.component<test4>("test4").field("Euluer", &test4::Euluer);
  r.component<vdieo_set_audio>("vdieo_set_audio");
  r.component<wartest>("wartest").base<ZRVexalLib::ZRBehaviour>();
}

// Registers the plane editor and two edit cameras; the cameras go through one shared helper so
// that their common fields keep the same names.
void registerAirEditTypes(engine::TypeRegistry& r) {
  // Fields and actions can have nearly the same name: m_bAutoSave is a data member, AutoSave a
  // method. Each must be registered with the matching call.
  r.component<AirPlaneEdit>("AirPlaneEdit")
      .field("m_kCaptureCam", &AirPlaneEdit::m_kCaptureCam)
      .field("m_szName", &AirPlaneEdit::m_szName)
      .field("m_kAirObject", &AirPlaneEdit::m_kAirObject)
      .field("m_kUserBuild", &AirPlaneEdit::m_kUserBuild)
      .field("m_kAir", &AirPlaneEdit::m_kAir)
      .field("m_kCopyBuild", &AirPlaneEdit::m_kCopyBuild)
      .field("m_kInfo", &AirPlaneEdit::m_kInfo)
      .field("m_kInfo2", &AirPlaneEdit::m_kInfo2)
      .field("m_gSelect", &AirPlaneEdit::m_gSelect)
      .field("m_kInput", &AirPlaneEdit::m_kInput)
      .field("m_bChange", &AirPlaneEdit::m_bChange)
      .field("m_bAutoSave", &AirPlaneEdit::m_bAutoSave)
      .field("m_bColor", &AirPlaneEdit::m_bColor)
      .field("m_bShape", &AirPlaneEdit::m_bShape)
      .field("m_bBlock", &AirPlaneEdit::m_bBlock)
      .field("m_bUserBuild", &AirPlaneEdit::m_bUserBuild)
      .field("m_gMeshDir", &AirPlaneEdit::m_gMeshDir)
      .field("m_szBlockCopy", &AirPlaneEdit::m_szBlockCopy)
      .field("m_StartPos", &AirPlaneEdit::m_StartPos)
      .field("m_gSelectBox", &AirPlaneEdit::m_gSelectBox)
      .action("NewFile", &AirPlaneEdit::NewFile)
      .action("Save", &AirPlaneEdit::Save)
      .action("SaveAs", &AirPlaneEdit::SaveAs)
      .action("Capture", &AirPlaneEdit::Capture)
      .action("MakeAllIcon", &AirPlaneEdit::MakeAllIcon)
      .action("AutoStart", &AirPlaneEdit::AutoStart)
      .action("AutoSave", &AirPlaneEdit::AutoSave)
      .action("AutoPlay", &AirPlaneEdit::AutoPlay)
      .action("OnPress", &AirPlaneEdit::OnPress)
      .action("DeleteFile", &AirPlaneEdit::DeleteFile)
      .action("Submit", &AirPlaneEdit::Submit)
      .action("Load", &AirPlaneEdit::Load)
      .action("SelectBrush", &AirPlaneEdit::SelectBrush)
      .action("BlockMaker", &AirPlaneEdit::BlockMaker);
  // The free edit cameras share their fields.
  const auto cameraFields = []<class CAM>(engine::ClassBuilder<CAM>&& b) -> engine::ClassBuilder<CAM>& {
    // CAM is deduced from the builder passed in, so every camera type given here must have all
    // these members or the build fails. The builder arrives as a temporary and a reference to it
    // is returned, which is valid only until the end of the calling statement: further fields must
    // be chained there, and the result must not be stored.
    return b.field("m_fSpeed", &CAM::m_fSpeed)
        .field("m_fWheeSpeed", &CAM::m_fWheeSpeed)
        .field("m_fKeySpeed", &CAM::m_fKeySpeed)
        .field("m_fDagSpeedup", &CAM::m_fDagSpeedup)
        .field("m_fDagSpeedright", &CAM::m_fDagSpeedright)
        .field("m_fPowerDelta", &CAM::m_fPowerDelta)
        .field("m_kCamera", &CAM::m_kCamera);
  };
  // The extra field is chained in the same statement, while the temporary builder still exists.
  cameraFields(r.component<ZREditCamera>("ZREditCamera")).field("m_kInput", &ZREditCamera::m_kInput);
  cameraFields(r.component<ZRHeroEditCamera>("ZRHeroEditCamera"));
}

// Registers the map editor and its helper components, along with the block enumeration nested in
// MapCtrl.
void registerMapEditTypes(engine::TypeRegistry& r) {
  r.component<MapEditManager>("MapEditManager").base<ZRFaceMap>();
  // Most fields are bound straight to members. m_nDelDownHeight and m_nDelUpHeight are given a
  // getter and a setter instead, so reading or writing them by name runs those methods; binding
  // them to a member would bypass whatever the methods do.
  r.component<MakeMapTool>("MakeMapTool")
      .field("RANDOMTEST", &MakeMapTool::RANDOMTEST)
      .field("Grass", &MakeMapTool::Grass)
      .field("Sand", &MakeMapTool::Sand)
      .field("Stone", &MakeMapTool::Stone)
      .field("Dirt", &MakeMapTool::Dirt)
      .field("TreeGrass", &MakeMapTool::TreeGrass)
      .field("Bora", &MakeMapTool::Bora)
      .field("Red", &MakeMapTool::Red)
      .field("Blue", &MakeMapTool::Blue)
      .field("MAXMAPCOUNT", &MakeMapTool::MAXMAPCOUNT)
      .field("m_szBlockGroup", &MakeMapTool::m_szBlockGroup)
      .field("m_gWorldEditDir", &MakeMapTool::m_gWorldEditDir)
      .field("m_kInput", &MakeMapTool::m_kInput)
      .field("m_fAmp", &MakeMapTool::m_fAmp)
      .field("m_nHeight", &MakeMapTool::m_nHeight)
      .field("m_nWidth", &MakeMapTool::m_nWidth)
      .field("m_fPyungTanRate", &MakeMapTool::m_fPyungTanRate)
      .field("m_fHeightRate", &MakeMapTool::m_fHeightRate)
      .field("m_gBlockMap", &MakeMapTool::m_gBlockMap)
      .field("m_PattenID", &MakeMapTool::m_PattenID)
      .field("m_kMapInfo", &MakeMapTool::m_kMapInfo)
      .field("m_gSelect", &MakeMapTool::m_gSelect)
      .field("m_Trees", &MakeMapTool::m_Trees)
      .field("m_Trees2", &MakeMapTool::m_Trees2)
      .field("m_BuildingDir", &MakeMapTool::m_BuildingDir)
      .field("m_BuildingArrayDir", &MakeMapTool::m_BuildingArrayDir)
      .field("m_TreeRate", &MakeMapTool::m_TreeRate)
      .field("m_bBuildStage", &MakeMapTool::m_bBuildStage)
      .field("m_gSelectBox", &MakeMapTool::m_gSelectBox)
      .field("m_nDelDownHeight", &MakeMapTool::GetDelDownHeight, &MakeMapTool::SetDelDownHeight)
      .field("m_nDelUpHeight", &MakeMapTool::GetDelUpHeight, &MakeMapTool::SetDelUpHeight)
      .field("m_gBuildPrefab", &MakeMapTool::m_gBuildPrefab)
      .field("m_Colorfdist", &MakeMapTool::m_Colorfdist)
      .field("m_nTurretLevel", &MakeMapTool::m_nTurretLevel)
      .field("m_szTurret", &MakeMapTool::m_szTurret)
      .field("m_gCapture", &MakeMapTool::m_gCapture)
      .field("m_gVoxelTarget", &MakeMapTool::m_gVoxelTarget)
      .field("m_kBuildObject", &MakeMapTool::m_kBuildObject)
      .field("m_kAirObject", &MakeMapTool::m_kAirObject)
      .field("m_nResCount1", &MakeMapTool::m_nResCount1)
      .field("m_nResCount2", &MakeMapTool::m_nResCount2)
      .field("m_nResCount3", &MakeMapTool::m_nResCount3)
      .action("Submit", &MakeMapTool::Submit)
      .action("OnPress", &MakeMapTool::OnPress)
      .action("OnRelease", &MakeMapTool::OnRelease)
      .action("TakeEditCamera", &MakeMapTool::TakeEditCamera)
      .action("CreateMap", &MakeMapTool::CreateMap)
      .action("LoadData", &MakeMapTool::LoadData)
      .action("SaveData", &MakeMapTool::SaveData)
      .action("Packing", &MakeMapTool::Packing)
      .action("OnMakeAsset", &MakeMapTool::OnMakeAsset)
      .action("UndoPlay", &MakeMapTool::UndoPlay)
      .action("BlockMaker", &MakeMapTool::BlockMaker)
      .action("VoxelMaker", &MakeMapTool::VoxelMaker)
      .action("BuildingApplay", &MakeMapTool::BuildingApplay)
      .action("CreateObject", &MakeMapTool::CreateObject)
      .action("MakeLODBlock", &MakeMapTool::MakeLODBlock)
      .action("MakeTestLODBlock", &MakeMapTool::MakeTestLODBlock)
      .action("MakePlan", &MakeMapTool::MakePlan)
      .action("MakeColorTable", &MakeMapTool::MakeColorTable)
      .routine("StartRun", &MakeMapTool::StartRun);
  // Each text is tied to its enumerator, so the order of the list does not matter, but a new
  // enumerator needs its own entry to have a text. Close names are separate values: brick and
  // bricks, or stone, stone1 and stone2. The type is registered under its qualified name, with a
  // dot between class and enumeration.
  r.enumeration<MapCtrl::BLOCENUM>("MapCtrl.BLOCENUM", {{"None", MapCtrl::BLOCENUM::None},
                                                        {"ResBlock", MapCtrl::BLOCENUM::ResBlock},
                                                        {"GemBlock", MapCtrl::BLOCENUM::GemBlock},
                                                        {"tempglass", MapCtrl::BLOCENUM::tempglass},
                                                        {"glass", MapCtrl::BLOCENUM::glass},
                                                        {"brick", MapCtrl::BLOCENUM::brick},
                                                        {"bricks", MapCtrl::BLOCENUM::bricks},
                                                        {"tree", MapCtrl::BLOCENUM::tree},
                                                        {"tree1", MapCtrl::BLOCENUM::tree1},
                                                        {"tree2", MapCtrl::BLOCENUM::tree2},
                                                        {"gold", MapCtrl::BLOCENUM::gold},
                                                        {"asphalt", MapCtrl::BLOCENUM::asphalt},
                                                        {"stone1", MapCtrl::BLOCENUM::stone1},
                                                        {"stone2", MapCtrl::BLOCENUM::stone2},
                                                        {"concrete", MapCtrl::BLOCENUM::concrete},
                                                        {"grass", MapCtrl::BLOCENUM::grass},
                                                        {"dirt", MapCtrl::BLOCENUM::dirt},
                                                        {"sand", MapCtrl::BLOCENUM::sand},
                                                        {"stone", MapCtrl::BLOCENUM::stone}});
  r.component<MapCtrl>("MapCtrl")
      .field("m_kMapTool", &MapCtrl::m_kMapTool)
      .field("CHANGE", &MapCtrl::CHANGE)
      .field("DEL", &MapCtrl::DEL)
      .field("COLOR", &MapCtrl::COLOR)
      .field("BLOCK", &MapCtrl::BLOCK)
      .field("m_kMeshFilter", &MapCtrl::m_kMeshFilter)
      .field("m_nFile", &MapCtrl::m_nFile)
      .field("m_nRange", &MapCtrl::m_nRange)
      .action("Test", &MapCtrl::Test)
      .action("CreateObject", &MapCtrl::CreateObject)
      .action("LoadMap", &MapCtrl::LoadMap);
  // Several names also occur in MakeMapTool, such as m_fAmp, m_nHeight and m_fPyungTanRate. Each
  // is bound to the member of its own class, so a change to one entry does not carry over to the
  // other.
  r.component<MapMake>("MapMake")
      .field("m_kMapTool", &MapMake::m_kMapTool)
      .field("PatternID", &MapMake::PatternID)
      .field("m_szMask", &MapMake::m_szMask)
      .field("m_fAmp", &MapMake::m_fAmp)
      .field("m_TreeSet", &MapMake::m_TreeSet)
      .field("m_BuildSet", &MapMake::m_BuildSet)
      .field("m_fTreeRate", &MapMake::m_fTreeRate)
      .field("m_bWater", &MapMake::m_bWater)
      .field("m_nGrassHeight", &MapMake::m_nGrassHeight)
      .field("m_nDirtHeight", &MapMake::m_nDirtHeight)
      .field("m_nSandHeight", &MapMake::m_nSandHeight)
      .field("m_fPyungTanRate", &MapMake::m_fPyungTanRate)
      .field("m_szPattern", &MapMake::m_szPattern)
      .field("m_ResHeight", &MapMake::m_ResHeight)
      .field("m_nHeight", &MapMake::m_nHeight)
      .action("GetPatternData", &MapMake::GetPatternData);
  // Both entries are fields, not actions: they expose the data members PressFunction and
  // RelaseFunction.
  r.component<MapToolClickEvent>("MapToolClickEvent")
      .field("PressFunction", &MapToolClickEvent::PressFunction)
      .field("RelaseFunction", &MapToolClickEvent::RelaseFunction);
}

}  // namespace

// Runs every group on the one registry, then installs the missile switch. The installed function
// captures nothing and reads DebugTest::g_bTest4 at the time of each call, so flipping the switch
// later takes effect without registering again. The assignment replaces any function held in
// IsHitOn before, so code that sets its own must run after this.
void registerTypes(engine::TypeRegistry& r) {
  registerDevTypes(r);
  registerProbeTypes(r);
  registerMapEditTypes(r);
  registerAirEditTypes(r);
  registerDashboardTypes(r);
  registerAidTypes(r);
  registerKitTypes(r);
  // The developer panel's missile-hit switch, for the projectiles of the tool scenes.
  ZRMissile::g_kServices.IsHitOn = [] { return DebugTest::g_bTest4; };
}

}  // namespace tools
