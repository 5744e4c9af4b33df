/*
 * Debris is a fixed pool of boxes driven by particles: a burst emits particles, overwrites their
 * positions with block positions and hands them back, after which Run copies each particle's
 * movement to its box. m_kBurst holds the per-system shares that keep box and particle numbers in
 * step. BPlay starts the flight and schedules Timer, which stops it and sends icons for the taken
 * blocks, and ResetUI finishes. Create must have run first, since the bursts return early on empty
 * lists.
 */
#include "world/effects/ZRBombManager.hpp"

#include <algorithm>
#include <span>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/shader.hpp"
#include "engine/resources/template.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/ui_rect.hpp"
#include "engine/tween/operations.hpp"
#include "engine/ui/image.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "world/object/ZRBuildObject.hpp"

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using engine::render::Particle;
using engine::render::ParticleEmitter;

namespace {

// Ship cells store an item id, so PlayObject converts it before texturing; without the data
// manager the result is block 0.
int BlockFromItem(int nItem) {
  const ZRArrayManager* data = ZRArrayManager::Instance();
  return data != nullptr ? data->GetBlockFromItem(nItem) : 0;
}

// The way back, used by Timer because the bag is asked by item while a blast records block ids.
int ItemFromBlock(int nBlock) {
  const ZRArrayManager* data = ZRArrayManager::Instance();
  return data != nullptr ? data->GetItemFromBlock(nBlock) : 0;
}

// The icon's raw image, on the icon or below it.
engine::ui::TextureImage* RawImage(SceneObject& icon) {
  if (auto* image = icon.getComponent<engine::ui::TextureImage>()) return image;
  return icon.getComponentInChildren<engine::ui::TextureImage>(true);
}

}  // namespace

// The slot list is left out because its references would make both managers move the same boxes;
// the counts, flags and particle lists start at their defaults too.
ZRBombManager::ZRBombManager(const ZRBombManager& other)
    : ZRManager<ZRBombManager>(other),
      TempDelta(other.TempDelta),
      m_fSpeed(other.m_fSpeed),
      m_Texture(other.m_Texture),
      m_gBombBox(other.m_gBombBox),
      m_gUIIcon(other.m_gUIIcon),
      m_tUIDir(other.m_tUIDir) {}

// --- Slots ----------------------------------------------------------------------------------------

void ZRBombManager::Create() {
  if (m_bCreated) return;  // the slots exist already
  // Returning before the base Create leaves the manager not created, so a later call can try again
  // once a template is set.
  if (!m_gBombBox) {
    engine::log::warn("ZRBombManager::Create: '" + object().path() +
                      "' has no debris box template (m_gBombBox); debris bursts show nothing");
    return;
  }
  COUNT = ZRGlobal::g_SystemState == ZRGlobal::SYSTEMSTATE::BAD ? 100 : 200;
  m_kList.clear();
  m_kList.reserve(static_cast<std::size_t>(COUNT));
  for (int i = 0; i < COUNT; ++i) {
    BLOCKPARTICLE slot;
    if (m_gUIIcon) {
      slot.m_gUIIcon = engine::instantiate(*m_gUIIcon, m_tUIDir.get());
      if (SceneObject* icon = slot.m_gUIIcon.get()) {
        if (engine::UiRect* rect = icon->rect()) rect->setAnchoredPosition(Vec2::zero());
        icon->transform().setLocalScale(Vec3::one());
        icon->setActive(false);
      }
    }
    slot.m_gObject = engine::instantiate(*m_gBombBox, &object());
    if (SceneObject* box = slot.m_gObject.get()) box->setActive(false);
    m_kList.push_back(slot);
  }

  m_kPSystemList.clear();
  m_kPartlcesList.clear();
  for (ParticleEmitter* system : object().getComponentsInChildren<ParticleEmitter>(true)) {
    m_kPSystemList.emplace_back(system);
    // Every buffer has room for COUNT particles, more than a system's share needs, so a change in
    // the split between bursts needs no resizing.
    m_kPartlcesList.emplace_back(static_cast<std::size_t>(COUNT));
  }
  m_kBurst.assign(m_kPSystemList.size(), 0);
  if (m_kPSystemList.empty()) {
    engine::log::warn("ZRBombManager::Create: '" + object().path() +
                      "' has no particle systems on or below it; debris bursts are skipped");
  }
  ZRBaseManager::Create();
}

void ZRBombManager::ShowBox(int nBox, bool bShow) {
  // A number outside the pool is ignored, as is a box that no longer exists.
  if (nBox < 0 || nBox >= static_cast<int>(m_kList.size())) return;
  if (SceneObject* box = m_kList[static_cast<std::size_t>(nBox)].m_gObject.get()) box->setActive(bShow);
}

Vec3 ZRBombManager::ToWorld(const ParticleEmitter& system, const Vec3& p) {
  if (system.main.simulationSpace == engine::render::SimulationSpace::World) return p;
  return system.transform().transformPoint(p);
}

// Block positions are in world space, so a system simulating locally needs them converted before
// they are written into its particles; ToWorld undoes this when Run reads them.
Vec3 ZRBombManager::FromWorld(const ParticleEmitter& system, const Vec3& p) {
  if (system.main.simulationSpace == engine::render::SimulationSpace::World) return p;
  return system.transform().inverseTransformPoint(p);
}

// --- Bursts ---------------------------------------------------------------------------------------

void ZRBombManager::PlayObject(ZRBuildObject* kObject) {
  // Without slots or systems there is nothing to show (and no share to divide by). A blast's
  // registration may span frames; a ship burst then would take over its particles and boxes.
  if (m_bPlay || m_bBeginMap || kObject == nullptr || m_kList.empty() || m_kPSystemList.empty()) return;
  const int systems = static_cast<int>(m_kPSystemList.size());
  m_nCount = std::min(kObject->GetBlockCount(), COUNT);
  // Integer division drops the remainder: 100 blocks over 3 systems give 33 each, so 99 boxes
  // appear and system 1 takes cells 33 to 65. Fewer blocks than systems give a share of 0.
  const int per = m_nCount / systems;
  m_kBurst.assign(m_kPSystemList.size(), per);

  const Vec3 origin = kObject->GetPosition();
  // Cell x and z count from the grid's edge, so half the width is taken off to centre them on the
  // ship: with a width of 32, cell 16 lies at the origin. Height is not shifted.
  const int half = kObject->SELLWIDTH / 2;
  // The map's key order is the walk order; system i takes the cells i x per to (i + 1) x per - 1.
  auto cell = kObject->GetData().begin();
  for (int i = 0; i < systems; ++i) {
    ParticleEmitter* system = m_kPSystemList[static_cast<std::size_t>(i)].get();
    std::vector<Particle>& buffer = m_kPartlcesList[static_cast<std::size_t>(i)];
    int got = 0;
    if (system != nullptr) {
      system->clear();
      // The limit is set before emitting, so that one left by an earlier burst of another size
      // does not apply to this one.
      system->main.maxParticles = per;
      system->emit(per);
      got = system->getParticles(std::span<Particle>(buffer.data(), static_cast<std::size_t>(per)));
    }
    // The cell advances in the loop header, so a system that is gone still uses up its cells and
    // the later systems keep theirs. The walk relies on GetBlockCount not exceeding the number of
    // map entries.
    for (int j = 0; j < per; ++j, ++cell) {
      const int key = cell->first;
      const ZRStruct::BlockData& data = cell->second;
      const Vec3 at = origin + Vec3{static_cast<float>(kObject->GetSellX(key) - half),
                                    static_cast<float>(kObject->GetSellY(key)),
                                    static_cast<float>(kObject->GetSellZ(key) - half)};
      if (system == nullptr) continue;
      if (j < got) buffer[static_cast<std::size_t>(j)].position = FromWorld(*system, at);
      // The slot's m_nBock is left at 0 for a ship, so Timer sends no icons to the bag for it.
      const int box = i * per + j;
      ShowBox(box, true);
      UpdateUV(m_kList[static_cast<std::size_t>(box)].m_gObject.get(), m_Texture, BlockFromItem(data.nBlock),
               ZRGlobal::GetColor(data.nColor));
    }
    if (system != nullptr) system->setParticles(std::span<const Particle>(buffer.data(), static_cast<std::size_t>(got)));
  }
  BPlay(true);
}

void ZRBombManager::Begin_Map() {
  // When this returns early m_bBeginMap stays false, and the Reg_Map and End_Map calls that follow
  // do nothing.
  if (m_bPlay || m_kList.empty() || m_kPSystemList.empty()) return;
  m_bBeginMap = true;
  m_nCount = 0;
  const int cap = COUNT / static_cast<int>(m_kPSystemList.size());
  for (std::size_t i = 0; i < m_kPSystemList.size(); ++i) {
    m_kBurst[i] = 0;
    ParticleEmitter* system = m_kPSystemList[i].get();
    if (system == nullptr) continue;
    system->clear();
    system->main.maxParticles = cap;
    // The number of blocks is not known yet, so the full share is emitted and End_Map later keeps
    // only what was placed. With 200 slots and 3 systems the share is 66, room for 198 blocks.
    system->emit(cap);
    system->getParticles(std::span<Particle>(m_kPartlcesList[i].data(), static_cast<std::size_t>(cap)));
  }
}

void ZRBombManager::Reg_Map(int x, int y, int z, int nBlock, bool bTakeout) {
  if (!m_bBeginMap) return;
  const int systems = static_cast<int>(m_kPSystemList.size());
  const int cap = COUNT / systems;
  // With more systems than slots cap is 0, and this return then also comes before the division by
  // cap.
  if (m_nCount >= systems * cap) return;  // later blocks are not shown
  const int k = m_nCount;
  // Systems are filled one after another: with a cap of 66, block 70 becomes particle 4 of system
  // 1. Run reaches the same box as 66 + 4, so this order and the shares set in End_Map must agree.
  const std::size_t sys = static_cast<std::size_t>(k / cap);
  if (const ParticleEmitter* system = m_kPSystemList[sys].get()) {
    m_kPartlcesList[sys][static_cast<std::size_t>(k % cap)].position =
        FromWorld(*system, Vec3{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
  }
  BLOCKPARTICLE& slot = m_kList[static_cast<std::size_t>(k)];
  // A block that is not taken out hides its box but still uses a number, which keeps boxes and
  // particles paired.
  ShowBox(k, bTakeout);
  slot.m_nBock = bTakeout ? nBlock : 0;
  // Here nBlock is already a block id and goes to the texture unconverted, unlike a ship's cell.
  UpdateUV(slot.m_gObject.get(), m_Texture, nBlock, engine::Color::white());
  ++m_nCount;
}

void ZRBombManager::End_Map() {
  if (!m_bBeginMap) return;
  const int cap = COUNT / static_cast<int>(m_kPSystemList.size());
  for (std::size_t i = 0; i < m_kPSystemList.size(); ++i) {
    // What remains after the earlier systems, held between 0 and cap: 100 blocks at a cap of 66
    // give 66, 34 and 0.
    const int n = std::min(cap, std::max(0, m_nCount - static_cast<int>(i) * cap));
    m_kBurst[i] = n;
    if (ParticleEmitter* system = m_kPSystemList[i].get()) {
      system->setParticles(std::span<const Particle>(m_kPartlcesList[i].data(), static_cast<std::size_t>(n)));
    }
  }
  BPlay(true);
  m_bBeginMap = false;
}

// --- Flight and its end ---------------------------------------------------------------------------

void ZRBombManager::BPlay(bool value) {
  m_bPlay = value;
  // Timer is scheduled whatever the value, which is why Timer clears m_bPlay directly; going
  // through here would schedule it again and again.
  callLater([this] { Timer(); }, kPlayTime, "Timer");
}

void ZRBombManager::onUpdate() {
  if (m_bPlay) Run();
}

void ZRBombManager::Run() {
  const float dt = engine::Time::delta();
  int first = 0;  // the first box of system i
  for (std::size_t i = 0; i < m_kPSystemList.size(); ++i) {
    const int n = m_kBurst[i];
    if (const ParticleEmitter* system = m_kPSystemList[i].get()) {
      std::vector<Particle>& buffer = m_kPartlcesList[i];
      const int live = system->getParticles(std::span<Particle>(buffer.data(), buffer.size()));
      // One random axis per system and frame, so the boxes of a system turn by the same step while
      // the direction changes from frame to frame.
      const Vec3 spin = engine::globalRandom().insideUnitSphere();
      // Particles may have died since the burst began, so only those still alive move a box.
      for (int j = 0; j < std::min(n, live); ++j) {
        BLOCKPARTICLE& slot = m_kList[static_cast<std::size_t>(first + j)];
        SceneObject* box = slot.m_gObject.get();
        if (box == nullptr) continue;
        box->transform().setPosition(ToWorld(*system, buffer[static_cast<std::size_t>(j)].position));
        box->transform().setEuler(box->transform().euler() + spin * (dt * m_fSpeed));
        if (SceneObject* icon = slot.m_gUIIcon.get()) {
          if (engine::UiRect* rect = icon->rect()) {
            const Vec3 at = ZRVexalLib::ZRLib::ConvertUIPosition(box, 0, 0, 0, 0, 0, 0, 0);
            // The icons are still hidden at this stage; keeping them on their boxes gives Timer's
            // tween its starting point.
            rect->setAnchoredPosition(Vec2{at.x, at.y} + kIconOffset + TempDelta);
          }
        }
      }
    }
    // Counted even for a system that is gone, so that the next system still starts at its own
    // first box.
    first += n;
  }
}

void ZRBombManager::Timer() {
  // Stopping Run first keeps it from moving the icons back to their boxes while the tweens carry
  // them to the bag.
  m_bPlay = false;
  const bool bagShown = g_kServices.IsShow && g_kServices.IsShow() && g_kServices.GetNewBlock;
  ZRResourceManager* resources = ZRResourceManager::Instance();
  for (BLOCKPARTICLE& slot : m_kList) {
    SceneObject* icon = slot.m_gUIIcon.get();
    engine::ui::TextureImage* image = icon != nullptr ? RawImage(*icon) : nullptr;
    // A slot with no taken block sends no icon, and neither does any slot while the bag is closed
    // or cannot report positions.
    if (image == nullptr || slot.m_nBock <= 0 || !bagShown) continue;
    const int item = ItemFromBlock(slot.m_nBock);
    const Vec2 target = g_kServices.GetNewBlock(item);
    if (target == Vec2::zero()) continue;  // the bag has no slot for it
    if (resources != nullptr) image->texture = resources->GetItemIcon(item);
    icon->transform().setLocalScale(Vec3{0.2f, 0.2f, 0.2f});
    engine::tween::anchorPos(*icon, target, kIconTime);
    // The icon grows from 0.2 to full size in 0.4 s, before it arrives at 0.6 s.
    engine::tween::scale(icon->transform(), 1.0f, 0.4f);
    icon->setActive(true);
  }
  // This is a separate pass because the one above skips slots; every box must be hidden and every
  // m_nBock cleared, or a later burst would send the old block again.
  for (BLOCKPARTICLE& slot : m_kList) {
    if (SceneObject* box = slot.m_gObject.get()) box->setActive(false);
    slot.m_nBock = 0;
  }
  callLater([this] { ResetUI(); }, kIconTime, "ResetUI");
}

void ZRBombManager::ResetUI() {
  for (BLOCKPARTICLE& slot : m_kList) {
    if (SceneObject* icon = slot.m_gUIIcon.get()) icon->setActive(false);
  }
  // The refresh happens after every burst, also when no icon flew, provided the bag has installed
  // it.
  if (g_kServices.UpdateData) g_kServices.UpdateData();
}

// --- Texturing ------------------------------------------------------------------------------------

void ZRBombManager::GetUV(Vec2& vUV, int nBlock) const { ZRVexalLib::ZRLib::GetUV(vUV, nBlock); }

void ZRBombManager::UpdateUV(SceneObject* gg, const std::shared_ptr<engine::render::Texture>& tex, int nBlock,
                             const engine::Color& kcolor) {
  if (gg == nullptr) return;
  auto* renderer = gg->getComponent<engine::render::Renderer>();
  // Inactive children are searched too, since Reg_Map may have hidden the box just before.
  if (renderer == nullptr) renderer = gg->getComponentInChildren<engine::render::Renderer>(true);
  if (renderer == nullptr) return;
  // Each call makes its own material, so the offset and colour set here do not spread to other
  // boxes.
  auto material = std::make_shared<engine::render::Material>(engine::render::Shader::find("ZRShader"));
  Vec2 uv;
  GetUV(uv, nBlock);
  material->setMainTextureOffset(uv);
  // A scale of 1/64 shows one tile, a 64th of the atlas each way, and the offset selects which.
  material->setMainTextureScale({1.0f / 64.0f, 1.0f / 64.0f});
  material->setMainTexture(tex);
  material->setColor(kcolor);
  renderer->setMaterial(std::move(material));
}
