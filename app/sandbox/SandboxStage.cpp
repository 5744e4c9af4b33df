/*
 * Drives a sandbox run as a small state machine: wait for the ship, load and mesh the face, play
 * the script, done. During play, each frame advances the pointer gesture, fires the events that
 * have come due and then samples the ship and the terrain into the caller's report. Input is
 * injected at the engine's input system, so the ship is steered through the same controls a player
 * would use. Script times and the length of play follow engine time, while frame costs are
 * measured by a wall clock. Every way out ends in the done phase, which makes later frames and
 * later closing calls do nothing.
 */
#include "app/sandbox/SandboxStage.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "blockworld/mesh/ZRMakeMesh.hpp"
#include "blockworld/meshing/ZRMapSell.hpp"
#include "blockworld/meshing/ZRSellGroup.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input_injector.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/runtime/application.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/ui_rect.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "shell/GamePlay.hpp"
#include "shell/Game_App.hpp"
#include "shell/movers/MoveObject.hpp"
#include "world/controls/ZRHeightCtrl.hpp"
#include "world/controls/ZRKeyboard.hpp"
#include "world/controls/ZRRotateCtrl.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRAction.hpp"
#include "world/ship/ZRHero.hpp"
#include "world/stage/ZRMineral.hpp"
#include "world/weapons/ShootCursor.hpp"
#include "world/weapons/ZRShootCtrl.hpp"

using engine::Ref;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

namespace sandbox {

namespace {

// Monotonic wall time, unaffected by changes to the system clock, so the difference of two
// readings is never negative.
std::uint64_t NowNs() {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

engine::input::InputInjector& Inject() { return engine::Runtime::current().input().injector(); }

std::string F1(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(v));
  return text;
}

ZRHero* Hero() { return ZRHero::Instance(); }

// A UI element of size s centred at pixel p of the screen, under a full-screen overlay.
Ref<SceneObject> Element(SceneObject* parent, const char* name, Vec2 p, Vec2 s) {
  Ref<SceneObject> o = SceneObject::create(name, parent, true);
  // Both anchors sit at the parent's bottom-left corner, so p is in the same coordinates as the
  // script's pixels and one constant can both place a control and aim a tap at it.
  o->rect()->setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  o->rect()->setAnchoredPosition(p);
  o->rect()->setSizeDelta(s);
  o->addComponent<engine::ui::Image>().color = {1.0f, 1.0f, 1.0f, 0.35f};
  return o;
}

}  // namespace

// False for a run that never started, as no position was recorded. The heights get a tolerance of
// 0.001 for float rounding at the limits the ship is held to; the sides are tested exactly.
bool SandboxReport::InBounds() const {
  return bPlayStarted && vMin.x >= 0.0f && vMin.z >= 0.0f && vMax.x <= ZRAction::kFaceSize &&
         vMax.z <= ZRAction::kFaceSize && vMin.y >= ZRAction::kMinHeight - 1e-3f &&
         vMax.y <= ZRAction::kMaxHeight + 1e-3f;
}

// The time limit on the login phase counts from here.
void SandboxStage::onWake() { m_fPhaseStart = engine::Time::now(); }

// Takes back the two global effects of StartPlay: the play page's running clock and the free ship
// camera.
void SandboxStage::onDestroy() {
  if (GamePlay* page = m_gPlayPage.get()) page->m_bGamePlay = false;
  ZRGlobal::g_bStopHeroCamera = true;
}

// In both waiting phases readiness is tested before the time limit, so a ship or face that becomes
// ready on a late frame is still accepted.
void SandboxStage::onUpdate() {
  const double now = engine::Time::now();
  switch (m_ePhase) {
    case Phase::Login: {
      ZRHero* hero = Hero();
      if (hero != nullptr && hero->IsLoad()) {
        EnterFace();
      } else if (now - m_fPhaseStart > m_fStartLimit) {
        Fail("the player's ship was not made within " + F1(static_cast<float>(m_fStartLimit)) + " s");
      }
      break;
    }
    case Phase::Meshing: {
      ZRFaceMap* face = ZRMapManager::SelectMap();
      if (face != nullptr && face->IsLoadFailed()) {
        Fail("the face of stage " + std::to_string(m_nStage) + " did not load");
      } else if (face != nullptr && face->IsLoadEndTask()) {
        StartPlay();
      } else if (now - m_fPhaseStart > m_fStartLimit) {
        Fail("the face was not meshed within " + F1(static_cast<float>(m_fStartLimit)) + " s");
      }
      break;
    }
    case Phase::Play: PlayFrame(); break;
    case Phase::Done: break;
  }
}

void SandboxStage::EnterFace() {
  const ZRArrayManager* data = ZRArrayManager::Instance();
  ZRMapManager* maps = ZRMapManager::Instance();
  // Missing data gives map 0, which the check below refuses together with a stage that has no map.
  const int map = data != nullptr ? data->GetMapID(m_nStage) : 0;
  if (maps == nullptr || map <= 0) {
    Fail("stage " + std::to_string(m_nStage) + " has no map or the scene has no stage map");
    return;
  }
  engine::log::info("sandbox: entering stage " + std::to_string(m_nStage) + " (map " + std::to_string(map) + ")");
  maps->LoadMap(map);
  m_ePhase = Phase::Meshing;
  // Restarts the limit, so meshing gets the full time however long the login took.
  m_fPhaseStart = engine::Time::now();
}

// Runs once the face has finished loading, because the start position and the ground height are
// read from it. The order matters: the ship's pose is set first, as the camera and the mineral are
// placed relative to it, and the phase changes last.
void SandboxStage::StartPlay() {
  ZRFaceMap* face = ZRMapManager::SelectMap();
  ZRHero* hero = Hero();
  Vec3 start = face->GetStartPos();
  // One unit in from the edge, so the height lookup below stays on the face; a start at x 0
  // becomes 1.
  start.x = std::clamp(start.x, 1.0f, ZRAction::kFaceSize - 1.0f);
  start.z = std::clamp(start.z, 1.0f, ZRAction::kFaceSize - 1.0f);
  const float ground = static_cast<float>(face->GetHeight(static_cast<int>(start.x), static_cast<int>(start.z)));
  // At least 15 above the ground, then held to the flight limits: a start height of 10 over ground
  // at 20 becomes 35, if the ceiling allows it.
  start.y = std::clamp(std::max(start.y, ground + 15.0f), ZRAction::kMinHeight, ZRAction::kMaxHeight);
  hero->transform().setRotation(engine::Quat::euler(0.0f, face->GetLookPos(), 0.0f));
  hero->SetPos(start);
  // The play page shown in mining mode with its clock running, as the world asks it; its stage
  // run stays off, the script plays instead.
  if (GamePlay* page = GamePlay::Instance()) {
    m_gPlayPage = page;
    page->m_nWType = GamePlay::WTYPE::PARMING;
    if (!page->IsShow()) page->Open();
    page->m_bGamePlay = true;
  } else {
    Fail("the scene has no play page");
    return;
  }
  ZRGlobal::g_GameStop = false;
  // The title page opened at boot and flies the camera to the galaxy; the stage skips the title,
  // so that flight ends here.
  if (engine::render::Camera* camera = engine::render::Camera::main()) {
    for (MoveObject* flight : camera->object().getComponents<MoveObject>()) {
      flight->m_bTempHero = false;  // what its end gives back: the ship camera free
      engine::destroy(flight);
    }
  }
  if (Game_App* app = Game_App::instance()) app->g_bMoveGalaxy(false);
  ZRGlobal::g_bStopHeroCamera = false;
  if (engine::render::Camera* camera = engine::render::Camera::main()) {
    // Both points are in the ship's own space, so the camera starts 8 above and 14 behind it and
    // looks at a point 10 ahead, whatever its heading.
    camera->transform().setPosition(hero->transform().transformPoint({0.0f, 8.0f, -14.0f}));
    camera->transform().lookAt(hero->transform().transformPoint({0.0f, 0.0f, 10.0f}));
  }
  BuildPage();
  PlaceMineral();
  m_nAddAtStart = face->m_nAddCount;
  // The first pass just records the mesh every chunk has now. Without it, a chunk rebuilt before
  // the first sample would go unnoticed.
  CountChunks();
  if (m_pReport != nullptr) {
    m_pReport->nChunksRebuilt = 0;
    m_pReport->bPlayStarted = true;
    // The lowest value is tracked with min, so it has to start from the ship's current hit points.
    m_pReport->fMinHP = hero->GetHP();
  }
  // Zero of all script times. It is taken after the setup, so the work above does not eat into the
  // play time.
  m_fPlayStart = engine::Time::now();
  m_nLastFrameNs = NowNs();
  m_ePhase = Phase::Play;
  engine::log::info("sandbox: play starts at (" + F1(start.x) + ", " + F1(start.y) + ", " + F1(start.z) + ") for " +
                    F1(static_cast<float>(m_fPlaySeconds)) + " s of game time, " +
                    std::to_string(m_kScript.events.size()) + " scripted events");
}

// Builds the controls the script's pointer acts on. The stick and the fire button sit at the same
// constants that RunEvent and ControlCentre aim at, so moving a control there moves its taps and
// drags too.
void SandboxStage::BuildPage() {
  Ref<SceneObject> page = SceneObject::create("PlayPage", nullptr, true);
  page->addComponent<engine::ui::Canvas>();
  m_gPage = page;
  page->addComponent<ZRKeyboard>();

  // The turning panel under everything: drags turn the ship, taps aim.
  Ref<SceneObject> panel = SceneObject::create("RotatePanel", page.get(), true);
  panel->rect()->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  panel->rect()->setSizeDelta({0.0f, 0.0f});
  // Catches the pointer without hiding the stage.
  panel->addComponent<engine::ui::Image>().color = {1.0f, 1.0f, 1.0f, 0.0f};
  panel->addComponent<ZRRotateCtrl>().m_bHero = true;

  Ref<SceneObject> stick = Element(page.get(), "HeightStick", kHeightStick, {kStickSize, kStickSize});
  ZRHeightCtrl& height = stick->addComponent<ZRHeightCtrl>();
  // The stick's own object serves as the pan, and an empty child as the ball that moves on it.
  height.m_gPan = stick;
  height.m_gBall = SceneObject::create("Ball", stick.get(), true);

  Ref<SceneObject> fire = Element(page.get(), "Fire", kFireButton, {kButtonSize, kButtonSize});
  ZRShootCtrl& shoot = page->addComponent<ZRShootCtrl>();
  shoot.m_gShoot = fire;
  // The click is bound by component and method name on the page, where ZRShootCtrl was added.
  // Renaming either one means changing these strings.
  fire->addComponent<engine::ui::Button>().onClick.add(page, "ZRShootCtrl", "OnShoot");

  // The aim cursor works in screen-centred coordinates and starts at the centre.
  Ref<SceneObject> cursor = SceneObject::create("ShootCursor");
  cursor->addComponent<ShootCursor>();
  m_gCursor = cursor;
}

// Puts a mineral on the ground straight ahead of the ship, so it needs the ship's final start
// pose. Near an edge the spot is pulled back to 2 units inside the face, for example from x -5 to
// 2, and the height is then taken from the terrain at the corrected spot.
void SandboxStage::PlaceMineral() {
  ZRFaceMap* face = ZRMapManager::SelectMap();
  ZRHero* hero = Hero();
  Vec3 at = hero->transform().position() + hero->transform().forward() * kMineralAhead;
  at.x = std::clamp(at.x, 2.0f, ZRAction::kFaceSize - 2.0f);
  at.z = std::clamp(at.z, 2.0f, ZRAction::kFaceSize - 2.0f);
  at.y = static_cast<float>(face->GetHeight(static_cast<int>(at.x), static_cast<int>(at.z))) + ZRMineral::kSettleHeight;
  Ref<SceneObject> o = SceneObject::create("mineral_1", face->m_ObjectDir.get());
  o->transform().setPosition(at);
  ZRMineral& mineral = o->addComponent<ZRMineral>();
  mineral.Create(0);
  m_gMineral = &mineral;
}

void SandboxStage::PlayFrame() {
  const double t = engine::Time::now() - m_fPlayStart;
  // Wall time from the last frame of play to this one: the whole frame, simulation and all.
  const std::uint64_t ns = NowNs();
  const double ms = static_cast<double>(ns - m_nLastFrameNs) / 1e6;
  m_nLastFrameNs = ns;

  // Runs before the events, so a press injected this frame is not released until the next one and
  // the game gets a frame in which the button is down.
  PointerFrame();
  // A long frame can make several events due; they run here in script order. The 1e-6 absorbs
  // rounding, so an event does not slip a frame when the clock lands just short of it.
  while (m_nNext < m_kScript.events.size() && m_kScript.events[m_nNext].at <= t + 1e-6) {
    RunEvent(m_kScript.events[m_nNext++]);
  }

  CountChunks();
  ZRHero* hero = Hero();
  ZRFaceMap* face = ZRMapManager::SelectMap();
  if (m_pReport != nullptr && hero != nullptr && face != nullptr) {
    SandboxReport& r = *m_pReport;
    const Vec3 p = hero->transform().position();
    r.vMin = Vec3::min(r.vMin, p);
    r.vMax = Vec3::max(r.vMax, p);
    r.fHP = hero->GetHP();
    r.nMaxHP = hero->GetMaxHP();
    r.fMinHP = std::min(r.fMinHP, r.fHP);
    r.nShots = hero->m_nShootCount;
    // Counted against the value at the start of play, so blocks taken out while the face loaded
    // are left out.
    r.nBlocksRemoved = face->m_nAddCount - m_nAddAtStart;
    r.nLiveMeshes = ZRMakeMesh::G_MeshCount();
    r.fPlaySeconds = t;
    // The first frame is not timed, since its interval begins inside StartPlay. That is also why
    // the mean divides by nPlayFrames before it is raised: on the third frame it is 2, and two
    // intervals have been summed.
    if (r.nPlayFrames > 0) {
      m_fFrameMsSum += ms;
      m_fSecondMsSum += ms;
      ++m_nSecondFrames;
      r.fWorstFrameMs = std::max(r.fWorstFrameMs, ms);
      r.fMeanFrameMs = m_fFrameMsSum / r.nPlayFrames;
    }
    ++r.nPlayFrames;
  }
  const int second = static_cast<int>(t + 1e-6);
  // Prints once for a new second. If a slow frame jumps from second 3 to 5, second 4 gets no line.
  if (second > m_nLastSecond) {
    m_nLastSecond = second;
    Progress(second);
  }
  // Comes last, so the closing frame is already in the report when the run ends.
  if (t + 1e-6 >= m_fPlaySeconds) Finish();
}

// Keys and bombs act at once, even in the middle of a drag. Taps and drags share the one pointer,
// and their target is worked out when they begin, not when they were due, so a delayed tap on the
// mineral uses the camera as it is by then.
void SandboxStage::RunEvent(const ScriptEvent& e) {
  using Kind = ScriptEvent::Kind;
  switch (e.kind) {
    case Kind::Press: Inject().keyDown(e.key); return;
    case Kind::Release: Inject().keyUp(e.key); return;
    case Kind::Bomb: DropBomb(); return;
    case Kind::Tap:
    case Kind::Drag: break;
  }
  if (m_kGesture.bActive) {
    m_kWaiting.push_back(e);  // one pointer: it waits for the gesture under way
    return;
  }
  Vec2 p = e.point;
  if (e.kind == Kind::Drag) {
    p = ControlCentre(e.on);
  } else if (e.on == "fire") {
    p = kFireButton;
  } else if (e.on == "mineral") {
    ZRMineral* mineral = m_gMineral.get();
    const engine::render::Camera* camera = engine::render::Camera::main();
    if (mineral == nullptr || camera == nullptr) {
      engine::log::warn("sandbox: no mineral or camera to tap on; the tap is skipped");
      return;
    }
    const Vec3 s = camera->worldToScreenPoint(mineral->GetHitPos());
    // A point at or behind the camera has no usable screen position, and one off the screen cannot
    // be pressed. Pixels run from 0 up to, but not including, the width and height.
    if (s.z <= 0.0f || s.x < 0.0f || s.y < 0.0f || s.x >= static_cast<float>(engine::render::Screen::width()) ||
        s.y >= static_cast<float>(engine::render::Screen::height())) {
      engine::log::warn("sandbox: the mineral is not in view; the tap is skipped");
      return;
    }
    p = {s.x, s.y};
  }
  // The move goes first, so that the press lands on the target and not where the pointer was left.
  Inject().mouseMove(p);
  Inject().mouseDown(0);
  // The start is the present time, not the event's own, so a drag that had to wait still takes its
  // full duration.
  m_kGesture = Gesture{true, e.kind == Kind::Drag, p, e.point, engine::Time::now() - m_fPlayStart, e.duration};
}

// Advances the gesture under way by one frame or, when the pointer is free, starts the oldest
// waiting event.
void SandboxStage::PointerFrame() {
  Gesture& g = m_kGesture;
  if (!g.bActive) {
    if (m_kWaiting.empty()) return;
    // Copied out, because the erase destroys the element in the queue.
    const ScriptEvent next = m_kWaiting.front();
    m_kWaiting.erase(m_kWaiting.begin());
    RunEvent(next);
    return;
  }
  const double t = engine::Time::now() - m_fPlayStart;
  if (g.bDrag) {
    // Share of the drag done, 0 to 1. A drag by [0, 60] over 1.0 s is at 0.25 after a quarter
    // second, 15 pixels up. The cap stops a late frame from overshooting, and a zero duration
    // jumps straight to the end.
    const double k = g.fDuration > 0.0 ? std::min(1.0, (t - g.fBegin) / g.fDuration) : 1.0;
    Inject().mouseMove(g.vStart + g.vBy * static_cast<float>(k));
    if (k < 1.0) return;
  }
  // A drag gets here after its move to the exact end point, a tap on the first frame after its
  // press.
  Inject().mouseUp(0);
  g.bActive = false;
}

// Names other than "height" give the screen's centre, which is the panel's centre because the
// panel fills the screen.
Vec2 SandboxStage::ControlCentre(const std::string& szOn) const {
  if (szOn == "height") return kHeightStick;
  return {static_cast<float>(engine::render::Screen::width()) * 0.5f,
          static_cast<float>(engine::render::Screen::height()) * 0.5f};
}

void SandboxStage::DropBomb() {
  // The stage's bomb goes off just above the ship: the hull takes its damage and the terrain
  // under the ship its blast.
  ZRHero* hero = Hero();
  ZRFaceMap* face = ZRMapManager::SelectMap();
  if (hero == nullptr || face == nullptr) return;
  const Vec3 p = hero->transform().position();
  // A quarter of the full hit points, rounded down but at least 1: a maximum of 1000 gives 250, a
  // maximum of 3 gives 1.
  const int damage = std::max(1, hero->GetMaxHP() / 4);
  engine::log::info("sandbox: a bomb goes off on the ship (" + std::to_string(damage) + " damage)");
  hero->Hit(nullptr, p, Vec3::up(), p + Vec3::up() * 2.0f, 3, 1000.0f, 10.0f, 100.0f, damage, "AI");
  // The blast is set at ground level under the ship, not at the ship's height, so it reaches the
  // terrain however high the ship flies.
  const float ground = static_cast<float>(face->GetHeight(static_cast<int>(p.x), static_cast<int>(p.z)));
  face->Hit(false, {p.x, ground, p.z}, 12.0f, true);
}

// Detects rebuilds by comparing each chunk's mesh pointer with the one seen last. A chunk seen for
// the first time is recorded but not counted, and two rebuilds between two calls count as one.
void SandboxStage::CountChunks() {
  ZRFaceMap* face = ZRMapManager::SelectMap();
  if (face == nullptr) return;
  for (const engine::Ref<ZRSellGroup>& g : face->m_kSellGroup) {
    const ZRSellGroup* group = g.get();
    if (group == nullptr) continue;
    for (const auto& sell : group->m_kMapSell) {
      if (!sell) continue;
      const engine::render::MeshPtr& mesh = sell->m_kMesh;
      auto [it, added] = m_kChunkMesh.try_emplace(sell.get(), mesh);
      if (!added && it->second != mesh) {
        it->second = mesh;
        if (m_pReport != nullptr) ++m_pReport->nChunksRebuilt;
      }
    }
  }
}

void SandboxStage::Progress(int nSecond) {
  if (m_pReport == nullptr || !m_bProgress) return;
  const SandboxReport& r = *m_pReport;
  const Vec3 p = Hero() != nullptr ? Hero()->transform().position() : Vec3::zero();
  const double mean = m_nSecondFrames > 0 ? m_fSecondMsSum / m_nSecondFrames : 0.0;
  std::printf("sandbox %3ds frame %6lld ship (%6.1f, %5.1f, %6.1f) hp %5.0f/%d removed %5d rebuilt %4d meshes %4d frame %.3f ms\n",
              nSecond, static_cast<long long>(engine::Time::frameCount()), p.x, p.y, p.z, static_cast<double>(r.fHP),
              r.nMaxHP, r.nBlocksRemoved, r.nChunksRebuilt, r.nLiveMeshes, mean);
  // Flushed so the line shows at once even when the output goes to a pipe or a file.
  std::fflush(stdout);
  // Cleared after printing, so the next line's mean covers the frames since this one, while the
  // report's mean runs over the whole play.
  m_fSecondMsSum = 0.0;
  m_nSecondFrames = 0;
}

// The normal end, with exit code 0. The phase is set to done first, so a window close that follows
// cannot mark the run as closed too.
void SandboxStage::Finish() {
  m_ePhase = Phase::Done;
  if (m_pReport != nullptr) m_pReport->bFinished = true;
  // Whatever the script still holds down goes up, so the last frame leaves no input behind.
  if (m_kGesture.bActive) Inject().mouseUp(0);
  // Leaving a mining stage keeps what was mined, as the stage run does.
  if (ZRFaceMap* face = ZRMapManager::SelectMap()) face->SaveDelData();
  engine::Application::quit(0);
}

void SandboxStage::Close() {
  // A run that has already ended keeps its first outcome and is not saved or quit a second time.
  if (m_ePhase == Phase::Done) return;
  if (m_pReport != nullptr) m_pReport->bClosed = true;
  LeaveEarly();
}

void SandboxStage::EndAtShot() {
  if (m_ePhase == Phase::Done) return;
  if (m_pReport != nullptr) m_pReport->bShotEnd = true;
  LeaveEarly();
}

void SandboxStage::LeaveEarly() {
  // Before play there is no gesture to release and nothing mined to save, so an early close just
  // quits.
  if (m_ePhase == Phase::Play) {
    if (m_kGesture.bActive) Inject().mouseUp(0);
    if (ZRFaceMap* face = ZRMapManager::SelectMap()) face->SaveDelData();
  }
  m_ePhase = Phase::Done;
  engine::Application::quit(0);
}

// Ends the run with exit code 1, so a caller can tell a failed start from a finished or closed
// run. Nothing is saved, and the report gets no outcome flag.
void SandboxStage::Fail(const std::string& szWhy) {
  engine::log::error("sandbox: " + szWhy + "; the run stops");
  m_ePhase = Phase::Done;
  engine::Application::quit(1);
}

}  // namespace sandbox
