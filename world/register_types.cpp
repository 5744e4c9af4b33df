/*
 * Registers the world's components with the engine's type registry and connects other modules to
 * the player's ship, the profile, missiles and debris. Each component gets a name and, where
 * listed, the base, fields, messages and routines that go with it. Between these chains the
 * function fills the service tables of ZRGlobal, ZRItemObject, ZRFaceMap and ZRPoolManager with
 * lambdas, so those modules reach world objects through plain calls. The lambdas keep no object
 * and look up the current instance or component when called. Registration can therefore run before
 * a ship or profile exists, but it has to run before the hooks are needed.
 */
#include "world/register_types.hpp"

#include <limits>
#include <optional>

#include "blockworld/face/ZRFaceMap.hpp"
#include "engine/render/texture.hpp"
#include "engine/resources/template.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/kit2/label.hpp"
#include "engine/ui/kit2/tween.hpp"
#include "foundation/framework/ZRBaseManager.hpp"
#include "foundation/framework/ZRBehaviour.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/scene/ZRPoolManager.hpp"
#include "world/stage/UnitHPBar.hpp"
#include "world/ship/ZRAirObject.hpp"
#include "world/object/ZRBuildObject.hpp"
#include "world/stage/ZREventObject.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/stage/ZRMineral.hpp"
#include "world/ship/ZRItemObject.hpp"
#include "world/object/ZRObject.hpp"
#include "world/object/ZRPower.hpp"
#include "world/ship/BombSlot.hpp"
#include "world/ship/Buster.hpp"
#include "world/controls/ZRCamera.hpp"
#include "world/controls/ZRCtrMobible.hpp"
#include "world/controls/ZRGamePad.hpp"
#include "world/controls/ZRGyrosope.hpp"
#include "world/controls/ZRHeightCtrl.hpp"
#include "world/controls/ZRJoystickCtrl.hpp"
#include "world/controls/ZRKeyboard.hpp"
#include "world/controls/ZRRotateARound.hpp"
#include "world/controls/ZRRotateCtrl.hpp"
#include "world/controls/ZRRotateHeightCtrl.hpp"
#include "world/controls/ZRTouchEvent.hpp"
#include "world/ship/ZRAction.hpp"
#include "world/ship/ZRHero.hpp"
#include "world/ship/ZRSampleAir.hpp"
#include "world/ship/ZRShoot.hpp"
#include "world/weapons/HeroMissileDetect.hpp"
#include "world/weapons/ShootCursor.hpp"
#include "world/weapons/TargetLook.hpp"
#include "world/weapons/ZRMissile.hpp"
#include "world/weapons/ZRShootCtrl.hpp"
#include "world/effects/MobFucusUI.hpp"
#include "world/effects/ZRBombManager.hpp"
#include "world/effects/ZRDemageManager.hpp"
#include "world/effects/ZRDestroy.hpp"
#include "world/effects/ZRDieAction.hpp"
#include "world/effects/ZREffect.hpp"
#include "world/effects/ZREffectManager.hpp"
#include "world/effects/ZRExplosion.hpp"
#include "world/effects/ZRFallDown.hpp"
#include "world/effects/ZRFollowEffect.hpp"
#include "world/effects/ZRHitEffect.hpp"
#include "world/effects/ZRScreenEffect.hpp"
#include "world/structures/ZRBuildManager.hpp"
#include "world/structures/ZRBuilding.hpp"
#include "world/structures/ZRDetectBuild.hpp"
#include "world/structures/ZRShowAirObject.hpp"
#include "world/structures/ZRStageBuild.hpp"
#include "world/structures/ZRTurretBuild.hpp"
#include "world/structures/ZRUserBuild.hpp"
#include "world/structures/ZRUserBuildManager.hpp"

namespace world {

// The order follows two patterns. A base registered here comes before the types derived from it,
// as in ZRObject, ZRBuildObject, ZRAirObject, ZRHero, and each enumeration comes just before the
// component that goes with it. The hooks are assigned, not added to a list, so a later assignment
// to the same slot replaces the one made here.
void registerTypes(engine::TypeRegistry& r) {
  // Each string is a literal of its own beside the member pointer. Renaming the C++ member changes
  // the pointer but not the string, and whatever looks the member up by name goes on using the
  // string, so the two have to be changed with the stored data in mind.
  r.component<ZRPower>("ZRPower")
      .field("m_nDamage", &ZRPower::m_nDamage)
      .field("m_nHp", &ZRPower::m_nHp)
      .field("m_fEnergy", &ZRPower::m_fEnergy)
      .field("m_nRange", &ZRPower::m_nRange)
      .field("fSpeed", &ZRPower::fSpeed)
      .field("fSpeedR", &ZRPower::fSpeedR)
      .field("fSpeedL", &ZRPower::fSpeedL)
      .field("fhpRate", &ZRPower::fhpRate)
      .field("m_fTubo", &ZRPower::m_fTubo);
  // The child references are fields so that a copied object points at its own children.
  r.component<ZRObject>("ZRObject")
      .base<ZRVexalLib::ZRBehaviour>()
      .field("SELLWIDTH", &ZRObject::SELLWIDTH)
      .field("m_gCenterObject", &ZRObject::m_gCenterObject)
      .field("m_gBody", &ZRObject::m_gBody)
      .field("m_gItemBody", &ZRObject::m_gItemBody)
      .field("m_gMeshDir", &ZRObject::m_gMeshDir)
      .field("m_gTempdir", &ZRObject::m_gTempdir)
      .field("m_gInfoView", &ZRObject::m_gInfoView)
      .field("m_nGrade", &ZRObject::m_nGrade)
      .field("_nLevel", &ZRObject::_nLevel)
      .routine("Loadfuc", &ZRObject::Loadfuc);
  // Only the member added at this level is listed. What ZRObject registers, m_nGrade and _nLevel
  // among it, belongs to the base and is not repeated.
  r.component<ZRBuildObject>("ZRBuildObject").base<ZRObject>().field("m_szName", &ZRBuildObject::m_szName);
  // ZRHero, ZRMineral, ZRSampleAir, ZRUserBuild, ZRBuilding and ZRShowAirObject name this type as
  // their base, and ZRStageBuild, ZRTurretBuild and ZRDetectBuild reach it through ZRUserBuild. A
  // field added to or removed from this list therefore concerns all of them.
  r.component<ZRAirObject>("ZRAirObject")
      .base<ZRBuildObject>()
      .field("m_gHitDummy", &ZRAirObject::m_gHitDummy)
      .field("m_gStageBox", &ZRAirObject::m_gStageBox)
      .field("m_bDontProgresbar", &ZRAirObject::m_bDontProgresbar)
      .field("m_gTail", &ZRAirObject::m_gTail)
      .field("m_gEditDir", &ZRAirObject::m_gEditDir)
      .field("DEFAULT_HY", &ZRAirObject::DEFAULT_HY)
      .field("DEFAULT_scale", &ZRAirObject::DEFAULT_scale);
  // Names no base, so the fields of ZRObject are not registered for it. Its LaunchMissile hook is
  // filled further down, next to ZRMissile.
  r.component<ZRItemObject>("ZRItemObject")
      .field("m_nSlot", &ZRItemObject::m_nSlot)
      .field("m_gDummy", &ZRItemObject::m_gDummy)
      .field("m_fSpeed", &ZRItemObject::m_fSpeed)
      .field("m_nBlockCount", &ZRItemObject::m_nBlockCount)
      .field("m_nDamage", &ZRItemObject::m_nDamage)
      .field("m_szMissile", &ZRItemObject::m_szMissile)
      .field("m_bAIflag", &ZRItemObject::m_bAIflag)
      .field("m_nWeaponType", &ZRItemObject::m_nWeaponType)
      .routine("RotateIdleRun", &ZRItemObject::RotateIdleRun);
  r.component<ZRShoot>("ZRShoot")
      .field("m_gRotateBody", &ZRShoot::m_gRotateBody)
      .field("m_gShootDummy", &ZRShoot::m_gShootDummy)
      .field("m_TweenRotation", &ZRShoot::m_TweenRotation);
  // m_gKiller, which the GetMyKiller hook below reads from the ship, is not among these fields; it
  // is reached from code and not through this list.
  r.component<ZRHero>("ZRHero")
      .base<ZRAirObject>()
      .field("m_gHitTargetDummy", &ZRHero::m_gHitTargetDummy)
      .field("m_kSmokeEffect", &ZRHero::m_kSmokeEffect)
      .field("m_gCamPos", &ZRHero::m_gCamPos)
      .field("m_gParming", &ZRHero::m_gParming)
      .field("m_gFollowObject", &ZRHero::m_gFollowObject)
      .field("m_bYudotan", &ZRHero::m_bYudotan)
      .field("m_gDieScreen", &ZRHero::m_gDieScreen)
      .field("m_gCaptureCamera", &ZRHero::m_gCaptureCamera)
      .field("m_gWarp", &ZRHero::m_gWarp)
      .field("m_kDamageText", &ZRHero::m_kDamageText)
      .field("m_kHpBar", &ZRHero::m_kHpBar)
      .field("m_fMoveValue", &ZRHero::m_fMoveValue)
      .field("m_gHidenItem", &ZRHero::m_gHidenItem)
      .field("m_gTextInfo", &ZRHero::m_gTextInfo)
      .message("CloseReAction", &ZRHero::CloseReAction)
      .routine("FollowRun", &ZRHero::FollowRun)
      .routine("RunFunction", &ZRHero::RunFunction);
  r.component<ZRAction>("ZRAction")
      .field("m_fRotSpeed", &ZRAction::m_fRotSpeed)
      .field("m_fMoveSpeed", &ZRAction::m_fMoveSpeed)
      .field("m_fCtrlHeight", &ZRAction::m_fCtrlHeight)
      .message("Stop", &ZRAction::Stop);
  // A handler listed as a message can be called through its string, so a search for C++ calls does
  // not show all its uses. The names count per component: Begin is registered for ZRDetect,
  // CameraMoving and ZRHitEffect, and each string leads to the method of its own class.
  r.component<ZRDetect>("ZRDetect")
      .field("m_szDetectTag", &ZRDetect::m_szDetectTag)
      .message("Begin", &ZRDetect::Begin)
      .message("Close", &ZRDetect::Close)
      .message("StartFlag", &ZRDetect::StartFlag);
  // Rests directly on ZRBehaviour, as ZRObject does. ZRBehaviour gets no component call in this
  // function and is only named as a base.
  r.component<ZRCamera>("ZRCamera")
      .base<ZRVexalLib::ZRBehaviour>()
      .field("m_gLookAt", &ZRCamera::m_gLookAt)
      .field("m_gCamPos", &ZRCamera::m_gCamPos)
      .field("m_fSpeed", &ZRCamera::m_fSpeed)
      .field("m_fMinDist", &ZRCamera::m_fMinDist);
  // No base links this type to ZRCamera. Its m_fmindist and ZRCamera's m_fMinDist are separate
  // fields whose names differ only in case, so each string has to keep the case used by its own
  // class.
  r.component<ZRCamManger>("ZRCamManger")
      .field("m_Type", &ZRCamManger::m_Type)
      .field("m_gMain", &ZRCamManger::m_gMain)
      .field("m_followSpeed", &ZRCamManger::m_followSpeed)
      .field("m_followRotate", &ZRCamManger::m_followRotate)
      .field("m_fHeight", &ZRCamManger::m_fHeight)
      .field("m_fmindist", &ZRCamManger::m_fmindist)
      .field("m_fDist", &ZRCamManger::m_fDist);
  r.component<CameraMoving>("CameraMoving")
      .field("m_Camera", &CameraMoving::m_Camera)
      .field("m_fSpeed", &CameraMoving::m_fSpeed)
      .field("m_tCamPath", &CameraMoving::m_tCamPath)
      .message("Begin", &CameraMoving::Begin);
  // Stands ahead of ZRHeightCtrl, which names it as base and so does not list m_gBall, m_gPan and
  // m_bFixX again. ZRCtrMobible, ZRGameCtrl and ZRGamePadLeft have no such base and register an
  // m_gBall and m_gPan of their own.
  r.component<ZRJoystickCtrl>("ZRJoystickCtrl")
      .field("m_gBall", &ZRJoystickCtrl::m_gBall)
      .field("m_gPan", &ZRJoystickCtrl::m_gPan)
      .field("m_bFixX", &ZRJoystickCtrl::m_bFixX);
  r.component<ZRRotateCtrl>("ZRRotateCtrl")
      .field("m_bHero", &ZRRotateCtrl::m_bHero)
      .field("m_fRotSpeed", &ZRRotateCtrl::m_fRotSpeed)
      .field("m_fDistMax", &ZRRotateCtrl::m_fDistMax)
      .field("m_vMin", &ZRRotateCtrl::m_vMin)
      .field("m_vMax", &ZRRotateCtrl::m_vMax)
      .field("m_gClickCursor", &ZRRotateCtrl::m_gClickCursor);
  r.component<ZRHeightCtrl>("ZRHeightCtrl")
      .base<ZRJoystickCtrl>()
      .field("m_fSpeed", &ZRHeightCtrl::m_fSpeed)
      .field("m_kText", &ZRHeightCtrl::m_kText)
      .field("m_fBallRaidus", &ZRHeightCtrl::m_fBallRaidus);
  // Registers press and drag only. An input source that sends OnNGMouseDown or OnNGMouseUp finds
  // no handler of that name on this component.
  r.component<ZRRotateHeightCtrl>("ZRRotateHeightCtrl")
      .field("m_fRotSpeed", &ZRRotateHeightCtrl::m_fRotSpeed)
      .field("m_fHeightSpeed", &ZRRotateHeightCtrl::m_fHeightSpeed)
      .field("m_fMaxnHeight", &ZRRotateHeightCtrl::m_fMaxnHeight)
      .message("OnPress", &ZRRotateHeightCtrl::OnPress)
      .message("OnNGMouseDrag", &ZRRotateHeightCtrl::OnNGMouseDrag);
  r.component<ZRKeyboard>("ZRKeyboard").field("m_fRotate", &ZRKeyboard::m_fRotate);
  // m_fDistMax and m_fMaxDist are two different fields of this type. Each string has to stay with
  // the member of the same spelling, or a stored value would land in the other one.
  r.component<ZRRotateARound>("ZRRotateARound")
      .field("m_fDistMax", &ZRRotateARound::m_fDistMax)
      .field("m_gTarget", &ZRRotateARound::m_gTarget)
      .field("m_gActor", &ZRRotateARound::m_gActor)
      .field("m_fSpeed", &ZRRotateARound::m_fSpeed)
      .field("TouchZoomSpeed", &ZRRotateARound::TouchZoomSpeed)
      .field("MouseZoomSpeed", &ZRRotateARound::MouseZoomSpeed)
      .field("m_fMaxDist", &ZRRotateARound::m_fMaxDist)
      .field("m_fMinDist", &ZRRotateARound::m_fMinDist);
  // The second toolkit's touch areas call the press, release and drag handlers by name.
  r.component<ZRCtrMobible>("ZRCtrMobible")
      .field("m_gHeightStick", &ZRCtrMobible::m_gHeightStick)
      .field("m_gBall", &ZRCtrMobible::m_gBall)
      .field("m_gPan", &ZRCtrMobible::m_gPan)
      .field("m_gJoyStick", &ZRCtrMobible::m_gJoyStick)
      .field("m_fRotSpeed", &ZRCtrMobible::m_fRotSpeed)
      .field("TouchZoomSpeed", &ZRCtrMobible::TouchZoomSpeed)
      .field("MouseZoomSpeed", &ZRCtrMobible::MouseZoomSpeed)
      .field("m_gShooter", &ZRCtrMobible::m_gShooter)
      .message("OnPress", &ZRCtrMobible::OnPress)
      .message("OnNGMouseDown", &ZRCtrMobible::OnNGMouseDown)
      .message("OnNGMouseUp", &ZRCtrMobible::OnNGMouseUp)
      .message("OnHeight", &ZRCtrMobible::OnHeight);
  // The list resembles that of ZRCtrMobible, but the names are not interchangeable. This type has
  // m_HeightStick where the other has m_gHeightStick, and it registers OnNGMouseDrag and
  // HeightObjectHide where the other registers OnHeight. Data written for one does not fit the
  // other unchanged.
  r.component<ZRGameCtrl>("ZRGameCtrl")
      .field("m_gBall", &ZRGameCtrl::m_gBall)
      .field("m_gPan", &ZRGameCtrl::m_gPan)
      .field("m_gJoyStick", &ZRGameCtrl::m_gJoyStick)
      .field("m_fRotSpeed", &ZRGameCtrl::m_fRotSpeed)
      .field("m_HeightStick", &ZRGameCtrl::m_HeightStick)
      .field("TouchZoomSpeed", &ZRGameCtrl::TouchZoomSpeed)
      .field("MouseZoomSpeed", &ZRGameCtrl::MouseZoomSpeed)
      .message("OnPress", &ZRGameCtrl::OnPress)
      .message("OnNGMouseDown", &ZRGameCtrl::OnNGMouseDown)
      .message("OnNGMouseUp", &ZRGameCtrl::OnNGMouseUp)
      .message("OnNGMouseDrag", &ZRGameCtrl::OnNGMouseDrag)
      .message("HeightObjectHide", &ZRGameCtrl::HeightObjectHide);
  // The left and right pads register the same four handler names but different fields: m_gBall,
  // m_gPan and m_gJoyStick here, m_bRotate and m_fRotSpeed on the right. The component that a
  // handler is registered on is what tells the two apart.
  r.component<ZRGamePadLeft>("ZRGamePadLeft")
      .field("m_gBall", &ZRGamePadLeft::m_gBall)
      .field("m_gPan", &ZRGamePadLeft::m_gPan)
      .field("m_gJoyStick", &ZRGamePadLeft::m_gJoyStick)
      .field("TouchZoomSpeed", &ZRGamePadLeft::TouchZoomSpeed)
      .field("MouseZoomSpeed", &ZRGamePadLeft::MouseZoomSpeed)
      .message("OnPress", &ZRGamePadLeft::OnPress)
      .message("OnNGMouseDown", &ZRGamePadLeft::OnNGMouseDown)
      .message("OnNGMouseUp", &ZRGamePadLeft::OnNGMouseUp)
      .message("OnNGMouseDrag", &ZRGamePadLeft::OnNGMouseDrag);
  r.component<ZRGamePadRight>("ZRGamePadRight")
      .field("m_bRotate", &ZRGamePadRight::m_bRotate)
      .field("m_fRotSpeed", &ZRGamePadRight::m_fRotSpeed)
      .field("TouchZoomSpeed", &ZRGamePadRight::TouchZoomSpeed)
      .field("MouseZoomSpeed", &ZRGamePadRight::MouseZoomSpeed)
      .message("OnPress", &ZRGamePadRight::OnPress)
      .message("OnNGMouseDown", &ZRGamePadRight::OnNGMouseDown)
      .message("OnNGMouseUp", &ZRGamePadRight::OnNGMouseUp)
      .message("OnNGMouseDrag", &ZRGamePadRight::OnNGMouseDrag);
  // Unlike the left and right pads this one registers no OnPress. It has OnHeight instead, under
  // the same name as in ZRCtrMobible.
  r.component<ZRGamePadSlider>("ZRGamePadSlider")
      .field("m_fRotSpeed", &ZRGamePadSlider::m_fRotSpeed)
      .field("m_gHeightStick", &ZRGamePadSlider::m_gHeightStick)
      .field("TouchZoomSpeed", &ZRGamePadSlider::TouchZoomSpeed)
      .field("MouseZoomSpeed", &ZRGamePadSlider::MouseZoomSpeed)
      .message("OnNGMouseDown", &ZRGamePadSlider::OnNGMouseDown)
      .message("OnNGMouseUp", &ZRGamePadSlider::OnNGMouseUp)
      .message("OnNGMouseDrag", &ZRGamePadSlider::OnNGMouseDrag)
      .message("OnHeight", &ZRGamePadSlider::OnHeight);
  r.component<ZRGyrosope>("ZRGyrosope")
      .field("mText", &ZRGyrosope::mText)
      .field("m_fRotSpeed", &ZRGyrosope::m_fRotSpeed);
  // TouchZoomSpeed and MouseZoomSpeed are registered for seven components in this function, each
  // time with the member of that class. Tuning the value on one component leaves the other six as
  // they are.
  r.component<ZRTouchEvent>("ZRTouchEvent")
      .field("m_fLongDownTime", &ZRTouchEvent::m_fLongDownTime)
      .field("m_fDistSencer", &ZRTouchEvent::m_fDistSencer)
      .field("ZoomMinBound", &ZRTouchEvent::ZoomMinBound)
      .field("ZoomMaxBound", &ZRTouchEvent::ZoomMaxBound)
      .field("MouseZoomSpeed", &ZRTouchEvent::MouseZoomSpeed)
      .field("TouchZoomSpeed", &ZRTouchEvent::TouchZoomSpeed);
  // m_gTarget and m_szTarget are registered side by side, as they are for TargetLook. They are
  // separate fields, and data may fill either one.
  r.component<ZRLightFocus>("ZRLightFocus")
      .field("m_gTarget", &ZRLightFocus::m_gTarget)
      .field("m_szTarget", &ZRLightFocus::m_szTarget);
  r.component<Buster>("Buster")
      .field("m_kfowardBurner", &Buster::m_kfowardBurner)
      .field("m_kBackBurner", &Buster::m_kBackBurner)
      .message("Stop", &Buster::Stop)
      .message("CloseFuc", &Buster::CloseFuc);
  r.component<BombSlot>("BombSlot")
      .field("m_nNumber", &BombSlot::m_nNumber)
      .field("m_BombCoolTime", &BombSlot::m_BombCoolTime)
      .field("m_kBombLevel", &BombSlot::m_kBombLevel)
      .field("m_kBombCount", &BombSlot::m_kBombCount)
      .field("m_kBombImage", &BombSlot::m_kBombImage)
      .field("m_gSelect", &BombSlot::m_gSelect)
      .message("OnSelectClick", &BombSlot::OnSelectClick);
  // What the foundation asks of the player's ship.
  ZRGlobal::g_kServices.GetHero = []() -> engine::SceneObject* {
    // The ship is looked up at call time, so the hook follows one that is created, replaced or
    // destroyed after registration. The caller gets the bare scene object, or null while there is
    // no ship, and needs no knowledge of ZRHero.
    ZRHero* hero = ZRHero::Instance();
    return hero != nullptr ? &hero->object() : nullptr;
  };
  ZRGlobal::g_kServices.GetSelectObject = []() -> engine::SceneObject* {
    // The selection can be empty, in which case get returns null. The test has to come before
    // object(), which needs a live ZRObject.
    ZRObject* selected = ZRObject::g_kSelectObject.get();
    return selected != nullptr ? &selected->object() : nullptr;
  };
  ZRGlobal::g_kServices.GetMyKiller = []() -> engine::SceneObject* {
    ZRHero* hero = ZRHero::Instance();
    // Two steps can come up empty: there may be no ship, or a ship with no killer recorded. Both
    // end in a null result, so a caller cannot tell them apart.
    ZRObject* killer = hero != nullptr ? hero->m_gKiller.get() : nullptr;
    return killer != nullptr ? &killer->object() : nullptr;
  };

  // Weapons: projectiles, the aim cursor and the weapon buttons.
  r.enumeration<ZRMissile::MTYPE>("ZRMissile.MTYPE", {{"NORMAL", ZRMissile::MTYPE::NORMAL},
                                                      {"FOLLOW", ZRMissile::MTYPE::FOLLOW},
                                                      {"LINE", ZRMissile::MTYPE::LINE},
                                                      {"YUDO", ZRMissile::MTYPE::YUDO}});
  // m_mType goes with the ZRMissile.MTYPE names registered just above. A new missile type needs an
  // entry there as well as in the C++ enumeration, or its name stays unknown to the registry.
  r.component<ZRMissile>("ZRMissile")
      .field("m_mType", &ZRMissile::m_mType)
      .field("Visible", &ZRMissile::Visible)
      .field("m_szlaser", &ZRMissile::m_szlaser)
      .field("m_fSpeed", &ZRMissile::m_fSpeed)
      .field("m_nCount", &ZRMissile::m_nCount)
      .field("m_nDamage", &ZRMissile::m_nDamage)
      .field("m_fPower", &ZRMissile::m_fPower)
      .field("m_fRadius", &ZRMissile::m_fRadius)
      .field("m_fUpPower", &ZRMissile::m_fUpPower)
      .field("m_szHitEffect", &ZRMissile::m_szHitEffect)
      .field("m_szStartEffect", &ZRMissile::m_szStartEffect)
      .field("m_szStartSound", &ZRMissile::m_szStartSound)
      .field("m_szBombSound", &ZRMissile::m_szBombSound)
      .message("_CancelYudo", &ZRMissile::_CancelYudo)
      .routine("IMissCheck", &ZRMissile::IMissCheck);
  // Weapon parts and mounts launch their missiles through this component.
  ZRItemObject::g_kServices.LaunchMissile = [](engine::SceneObject& missile, bool bDetected, ZRObject* kShooter,
                                               engine::SceneObject& muzzle, const engine::Vec3& vTarget,
                                               const std::string& szTag, float fSpeed, int nBlockCount, int nDamage,
                                               engine::SceneObject* gTarget) {
    // An object without a ZRMissile is left as it is, with no log line. A missile template that
    // lacks the component therefore shows up as a shot that does not start.
    ZRMissile* m = missile.getComponent<ZRMissile>();
    if (m == nullptr) return;
    m->Begin(bDetected, kShooter, muzzle, vTarget, szTag, fSpeed, nBlockCount, nDamage);
    // gTarget is the one argument that Begin does not get. It is handed over afterwards, once the
    // missile has its shooter, speed and damage, and is passed on as it came, null included.
    m->SetYudotan(gTarget);
  };
  // _AutoStart and AutoStart are two different members: the one with the underscore is a field,
  // the other a message. Adding or dropping the underscore in a string names the wrong one.
  r.component<ShootCursor>("ShootCursor")
      .field("m_gSelect", &ShootCursor::m_gSelect)
      .field("m_fRadius", &ShootCursor::m_fRadius)
      .field("m_tAimbox", &ShootCursor::m_tAimbox)
      .field("m_kAims", &ShootCursor::m_kAims)
      .field("m_fMoveTime", &ShootCursor::m_fMoveTime)
      .field("_AutoStart", &ShootCursor::_AutoStart)
      .message("ResetPos", &ShootCursor::ResetPos)
      .message("AutoStart", &ShootCursor::AutoStart)
      .message("ShootCheck", &ShootCursor::ShootCheck)
      .routine("ISearchTarget", &ShootCursor::ISearchTarget);
  // Registered by name alone, with no field, message or routine to look up. DamageText,
  // ZRDamagEffect and MusukFunction are registered the same way, and a tunable value added to one
  // of them stays out of reach of data until a field line is added too.
  r.component<HeroMissileDetect>("HeroMissileDetect");
  r.component<ZRShootCtrl>("ZRShootCtrl")
      .field("m_ImageLists", &ZRShootCtrl::m_ImageLists)
      .field("m_gShoot", &ZRShootCtrl::m_gShoot)
      .field("m_gChange", &ZRShootCtrl::m_gChange)
      .message("OnShoot", &ZRShootCtrl::OnShoot)
      .message("OnChange", &ZRShootCtrl::OnChange)
      .message("OnTurbo", &ZRShootCtrl::OnTurbo);
  r.component<TargetLook>("TargetLook")
      .field("m_gSource", &TargetLook::m_gSource)
      .field("m_gTarget", &TargetLook::m_gTarget)
      .field("m_szSource", &TargetLook::m_szSource)
      .field("m_szTarget", &TargetLook::m_szTarget)
      .field("m_fSpeed", &TargetLook::m_fSpeed);
  // One of six managers here that rest on ZRBaseManager, which itself gets no component call in
  // this function.
  r.component<ZREffectManager>("ZREffectManager").base<ZRBaseManager>();
  r.component<ZREffect>("ZREffect")
      .field("m_fLifetime", &ZREffect::m_fLifetime)
      .field("m_bPhysics", &ZREffect::m_bPhysics)
      .field("m_Direction", &ZREffect::m_Direction)
      .field("multiplier", &ZREffect::multiplier)
      .field("explosionForce", &ZREffect::explosionForce)
      .routine("PushRun", &ZREffect::PushRun)
      .message("CloseFuc", &ZREffect::CloseFuc);
  // Five fields of the profile are open by name. The stage list, map progress, slots and friends
  // are not among them, because the manager fills those from JSON records with checks on kind and
  // length that a plain field would bypass.
  r.component<ZRHeroManager>("ZRHeroManager")
      .base<ZRBaseManager>()
      .field("m_nInvenCount", &ZRHeroManager::m_nInvenCount)
      .field("m_gHero", &ZRHeroManager::m_gHero)
      .field("m_nClanID", &ZRHeroManager::m_nClanID)
      .field("m_nClanLeaderID", &ZRHeroManager::m_nClanLeaderID)
      .field("m_szCountryURL", &ZRHeroManager::m_szCountryURL)
      .routine("IRun", &ZRHeroManager::IRun)
      .routine("GetCountyrCode", &ZRHeroManager::GetCountyrCode);
  // The beginner period is counted from the profile's stage list; without a profile no period
  // runs.
  ZRGlobal::g_kServices.GetMyStageCount = [] {
    // A missing profile gives the largest int, where the hooks below answer 0. A count of 0 would
    // look like a player at the very start and would let the beginner period run.
    const ZRHeroManager* hero = ZRHeroManager::Instance();
    return hero != nullptr ? hero->GetMyStageCount() : std::numeric_limits<int>::max();
  };
  // What the face, the map manager and the coarse meshes read of the profile, whenever one
  // exists.
  auto& face = ZRFaceMap::g_kServices;
  // The return type is written out because the two returns, nullopt and a position, differ in type
  // and a lambda cannot deduce one type from both. The empty optional also tells a missing profile
  // apart from a position at the origin.
  face.GetHeroPosition = []() -> std::optional<engine::Vec3> {
    const ZRHeroManager* hero = ZRHeroManager::Instance();
    if (hero == nullptr) return std::nullopt;
    return hero->GetPosition();
  };
  // 0 stands for a missing profile, so a caller that compares IDs has to expect it. GetPlanetID,
  // GetStageNumber and GetRes answer in the same way.
  face.GetHeroID = [] {
    const ZRHeroManager* hero = ZRHeroManager::Instance();
    return hero != nullptr ? hero->GetIDX() : 0;
  };
  // m_nPlanetID is a method that works out the planet from m_nStageNumber on each call, while the
  // next hook reads m_nStageNumber itself as a plain member. A 0 from here can mean that there is
  // no profile or that there is no array manager.
  face.GetPlanetID = [] {
    const ZRHeroManager* hero = ZRHeroManager::Instance();
    return hero != nullptr ? hero->m_nPlanetID() : 0;
  };
  face.GetStageNumber = [] {
    const ZRHeroManager* hero = ZRHeroManager::Instance();
    return hero != nullptr ? hero->m_nStageNumber : 0;
  };
  // A stage outside the progress list also gives 0, so the answer does not show whether the stage
  // has an entry.
  face.GetRes = [](int stage) {
    const ZRHeroManager* hero = ZRHeroManager::Instance();
    return hero != nullptr ? hero->GetRes(stage) : 0;
  };
  // This hook and the next two change the profile in memory only, and the value is dropped when
  // there is no profile or no entry for the stage. A caller that wants the change passed on
  // follows with SaveMapData for the same stage.
  face.SetRes = [](int stage, int val) {
    if (ZRHeroManager* hero = ZRHeroManager::Instance()) hero->SetRes(stage, val);
  };
  face.SetTotal = [](int stage, int val) {
    if (ZRHeroManager* hero = ZRHeroManager::Instance()) hero->SetTotal(stage, val);
  };
  face.SetAdd = [](int stage, int val) {
    if (ZRHeroManager* hero = ZRHeroManager::Instance()) hero->SetAdd(stage, val);
  };
  // Passes on total, add and res of the stage together, so one save is enough after several
  // setters. SetTotal(5, 200), SetAdd(5, 50) and SaveMapData(5) send 200, 50 and the res value
  // already held.
  face.SaveMapData = [](int stage) {
    if (ZRHeroManager* hero = ZRHeroManager::Instance()) hero->SaveMapData(stage);
  };
  // The && tests the pointer before the call, so a missing profile answers false, meaning not
  // clear. A stage without progress data answers the same, because its rate is 1.
  face.IsClearStage = [](int stage) {
    const ZRHeroManager* hero = ZRHeroManager::Instance();
    return hero != nullptr && hero->IsClearStage(stage);
  };
  // The player's ship: the farming probe, the mined-block counter and the hidden-block reward.
  face.GetParmingCheck = [] {
    // Falls back to the zero vector and not to an empty optional as GetHeroPosition does. A caller
    // cannot tell a missing ship from a result at the origin.
    const ZRHero* hero = ZRHero::Instance();
    return hero != nullptr ? hero->GetParmingCheck() : engine::Vec3::zero();
  };
  // The hook and the method behind it have different names: AddBlockCount ends in CheckBlockCount
  // on the ship. A search for one of them shows only half of the path. Without a ship the call has
  // no effect.
  face.AddBlockCount = [] {
    if (ZRHero* hero = ZRHero::Instance()) hero->CheckBlockCount();
  };
  face.TakeHiddenBlock = [] {
    if (ZRHero* hero = ZRHero::Instance()) hero->TakeHiddenBlock();
  };
  r.component<ZRMineral>("ZRMineral").base<ZRAirObject>().routine("ISettle", &ZRMineral::ISettle);
  // Rests on ZRBuildObject, while ZRMineral and ZRSampleAir beside it rest on ZRAirObject. The
  // ZRAirObject fields, such as m_gHitDummy and m_gTail, are therefore not registered for it.
  r.component<ZREventObject>("ZREventObject").base<ZRBuildObject>();
  r.component<ZRSampleAir>("ZRSampleAir").base<ZRAirObject>();
  r.component<UnitHPBar>("UnitHPBar").field("m_fTimer", &UnitHPBar::m_fTimer).message("SetUpdate", &UnitHPBar::SetUpdate);

  // Effects and debris.
  r.component<ZRExplosion>("ZRExplosion")
      .field("m_fLifeTime", &ZRExplosion::m_fLifeTime)
      .field("m_fRotateSpeed", &ZRExplosion::m_fRotateSpeed)
      .field("m_fGravitySpeed", &ZRExplosion::m_fGravitySpeed)
      .field("m_fAcceleration", &ZRExplosion::m_fAcceleration)
      .field("m_fPowerMin", &ZRExplosion::m_fPowerMin)
      .field("m_fPowerMax", &ZRExplosion::m_fPowerMax)
      .field("m_fPitchMin", &ZRExplosion::m_fPitchMin)
      .field("m_fPitchMax", &ZRExplosion::m_fPitchMax)
      .field("m_fPower", &ZRExplosion::m_fPower)
      .field("m_AutoStart", &ZRExplosion::m_AutoStart)
      .field("m_FollowTarget", &ZRExplosion::m_FollowTarget)
      .field("m_fCheckFollow", &ZRExplosion::m_fCheckFollow)
      .field("m_fFollowSpeed", &ZRExplosion::m_fFollowSpeed)
      .field("m_fFollowASpeed", &ZRExplosion::m_fFollowASpeed)
      .message("Close", &ZRExplosion::Close);
  // Besides being set up from data, this component can be added at run time by the BeginFollow
  // hook below. In that case m_fLifetime and m_fSpeed start from the values the class itself gives
  // them.
  r.component<ZRFollowEffect>("ZRFollowEffect")
      .field("m_fLifetime", &ZRFollowEffect::m_fLifetime)
      .field("m_fSpeed", &ZRFollowEffect::m_fSpeed)
      .routine("BombRun", &ZRFollowEffect::BombRun);
  r.component<ZRFallDown>("ZRFallDown").field("m_fLifetime", &ZRFallDown::m_fLifetime);
  // The object pool starts its follow particles through this component.
  ZRPoolManager::g_kServices.BeginFollow = [](engine::SceneObject& effect, engine::SceneObject* gFollowTarget,
                                              bool bBomb) {
    // The component is added the first time and found again afterwards, so an effect that is used
    // repeatedly does not collect a second one. Begin runs on every start, because the target and
    // bBomb can differ between uses.
    auto* follow = effect.getComponent<ZRFollowEffect>();
    if (follow == nullptr) follow = &effect.addComponent<ZRFollowEffect>();
    follow->Begin(gFollowTarget, bBomb);
  };
  // A blast's blocks fly off as debris, whenever the debris manager exists.
  face.Begin_Map = [] {
    // Begin_Map, Reg_Map and End_Map belong together, with Reg_Map taking one block per call. Each
    // looks for the debris manager afresh and does nothing without it, so the face can call all
    // three unconditionally.
    if (ZRBombManager* bombs = ZRBombManager::Instance()) bombs->Begin_Map();
  };
  face.Reg_Map = [](int x, int y, int z, int nBlock, bool bTakeout) {
    if (ZRBombManager* bombs = ZRBombManager::Instance()) bombs->Reg_Map(x, y, z, nBlock, bTakeout);
  };
  face.End_Map = [] {
    if (ZRBombManager* bombs = ZRBombManager::Instance()) bombs->End_Map();
  };
  r.component<ZRBombManager>("ZRBombManager")
      .base<ZRBaseManager>()
      .field("TempDelta", &ZRBombManager::TempDelta)
      .field("m_fSpeed", &ZRBombManager::m_fSpeed)
      .field("m_Texture", &ZRBombManager::m_Texture)
      .field("m_gBombBox", &ZRBombManager::m_gBombBox)
      .field("m_gUIIcon", &ZRBombManager::m_gUIIcon)
      .field("m_tUIDir", &ZRBombManager::m_tUIDir)
      .message("Timer", &ZRBombManager::Timer)
      .message("ResetUI", &ZRBombManager::ResetUI);

  // Damage feedback.
  r.component<ZRHitEffect>("ZRHitEffect")
      .field("m_bvisible", &ZRHitEffect::m_bvisible)
      .field("m_kHitImage", &ZRHitEffect::m_kHitImage)
      .field("m_fLifetime", &ZRHitEffect::m_fLifetime)
      .field("m_fPower", &ZRHitEffect::m_fPower)
      .message("Begin", &ZRHitEffect::Begin);
  r.component<ZRDemageManager>("ZRDemageManager")
      .base<ZRBaseManager>()
      .field("m_gDamageInfo", &ZRDemageManager::m_gDamageInfo)
      .field("m_gHPTextInfo", &ZRDemageManager::m_gHPTextInfo)
      .field("m_gNumTextInfo", &ZRDemageManager::m_gNumTextInfo);
  r.component<DamageText>("DamageText");
  r.component<ZRDamagEffect>("ZRDamagEffect");
  // The strings repeat the enumerators exactly, mixed case included: Scale_Plus has a capital P
  // and Scale_minus a small m. Data that names a value has to use the same spelling.
  r.enumeration<ZRScreenEffect::MOVETYPE>("ZRScreenEffect.MOVETYPE",
                                          {{"NONE", ZRScreenEffect::MOVETYPE::NONE},
                                           {"ZERO", ZRScreenEffect::MOVETYPE::ZERO},
                                           {"Expansion", ZRScreenEffect::MOVETYPE::Expansion},
                                           {"Scale_Plus", ZRScreenEffect::MOVETYPE::Scale_Plus},
                                           {"Scale_minus", ZRScreenEffect::MOVETYPE::Scale_minus},
                                           {"Scale_None", ZRScreenEffect::MOVETYPE::Scale_None}});
  r.component<ZRScreenEffect>("ZRScreenEffect")
      .field("m_visible", &ZRScreenEffect::m_visible)
      .field("m_nColumn", &ZRScreenEffect::m_nColumn)
      .field("m_gTile", &ZRScreenEffect::m_gTile)
      .field("m_kImage", &ZRScreenEffect::m_kImage)
      .field("fTime", &ZRScreenEffect::fTime)
      .field("m_fSpeed", &ZRScreenEffect::m_fSpeed)
      .field("MType", &ZRScreenEffect::MType)
      .routine("IRun", &ZRScreenEffect::IRun)
      .message("Clear", &ZRScreenEffect::Clear)
      .message("Test", &ZRScreenEffect::Test);
  // The field is called time here and in ZRDestoryTarget and ZRDisbale. ZREffect, ZRFollowEffect,
  // ZRFallDown and ZRHitEffect use m_fLifetime, ZRExplosion m_fLifeTime and ZRDieAction
  // m_fLiftime. A line copied from one chain to another needs its spelling checked in both the
  // string and the member.
  r.component<ZRDestroy>("ZRDestroy").field("time", &ZRDestroy::time);
  // The string follows the spelling of the class. Changing the string alone would still compile,
  // but the component would no longer be found under the name that existing data uses.
  r.component<ZRDestoryTarget>("ZRDestoryTarget")
      .field("time", &ZRDestoryTarget::time)
      .field("m_gTarget", &ZRDestoryTarget::m_gTarget);
  r.component<ZRDisbale>("ZRDisbale").field("time", &ZRDisbale::time).message("Close", &ZRDisbale::Close);
  r.component<ZRDieAction>("ZRDieAction")
      .field("m_fSpeed", &ZRDieAction::m_fSpeed)
      .field("m_fRotSpeed", &ZRDieAction::m_fRotSpeed)
      .field("m_fLiftime", &ZRDieAction::m_fLiftime);
  r.component<ZRHideAction>("ZRHideAction").message("Close", &ZRHideAction::Close);
  r.component<BlinkObject>("BlinkObject").field("m_fSec", &BlinkObject::m_fSec).routine("IBlink", &BlinkObject::IBlink);
  r.component<MobFucusUI>("MobFucusUI").field("m_fOffset", &MobFucusUI::m_fOffset);
  r.component<MusukFunction>("MusukFunction");

  // Structures: player structures, their registry, the showcase ship.
  r.component<ZRUserBuild>("ZRUserBuild")
      .base<ZRAirObject>()
      .field("MAXRIDIUS", &ZRUserBuild::MAXRIDIUS)
      .field("m_UnitType", &ZRUserBuild::m_UnitType)
      .routine("IMakeBuild", &ZRUserBuild::IMakeBuild);
  // This type, ZRTurretBuild and ZRDetectBuild rest on ZRUserBuild for MAXRIDIUS, m_UnitType and
  // IMakeBuild. Of the three only this one adds a field.
  r.component<ZRStageBuild>("ZRStageBuild").base<ZRUserBuild>().field("m_kProduction", &ZRStageBuild::m_kProduction);
  r.component<ZRTurretBuild>("ZRTurretBuild").base<ZRUserBuild>();
  r.component<ZRDetectBuild>("ZRDetectBuild").base<ZRUserBuild>();
  // Rests on ZRAirObject directly and not on ZRUserBuild, so m_UnitType and IMakeBuild are not
  // registered for it.
  r.component<ZRBuilding>("ZRBuilding").base<ZRAirObject>();
  r.component<ZRShowAirObject>("ZRShowAirObject").base<ZRAirObject>().field("m_nTypeAir", &ZRShowAirObject::m_nTypeAir);
  // Separate from ZRBuildManager below; the two share no more than the ZRBaseManager base. This
  // one exposes three template references as fields, the other a single routine.
  r.component<ZRUserBuildManager>("ZRUserBuildManager")
      .base<ZRBaseManager>()
      .field("m_gStageTemplate", &ZRUserBuildManager::m_gStageTemplate)
      .field("m_gTurretTemplate", &ZRUserBuildManager::m_gTurretTemplate)
      .field("m_gBatteryTemplate", &ZRUserBuildManager::m_gBatteryTemplate);
  // No field is listed, so nothing on this manager can be set by name through its own chain; Run
  // is the one member it adds.
  r.component<ZRBuildManager>("ZRBuildManager").base<ZRBaseManager>().routine("Run", &ZRBuildManager::Run);
}

}  // namespace world
