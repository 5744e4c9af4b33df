/*
 * Breaks a still of the screen into a grid of UI tiles and animates them. IRun drives the path:
 * CaptrueScreen sets the tile size and obtains the shared capture, MakeTile cuts it into textures
 * and tiles stored in m_kScreenArray under a set number, and Play looks that set up and starts
 * tweens on its tiles. MakeTile and GetPos depend on m_nWidth and m_nHeight, so CaptrueScreen has
 * to run before them. Tiles are held as references that can turn null, so the loops test them
 * before use.
 */
#include "world/effects/ZRScreenEffect.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/texture.hpp"
#include "engine/resources/template.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/ui_rect.hpp"
#include "engine/tween/operations.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/scene/ZRTWEEN.hpp"

using engine::SceneObject;
using engine::Vec3;

engine::Routine ZRScreenEffect::IRun() {
  co_await engine::endOfFrame();
  CaptrueScreen(0);
  Play(0, MType, fTime);
}

void ZRScreenEffect::CaptrueScreen(int num) {
  if (m_nColumn <= 0) {
    engine::log::warn("ZRScreenEffect::CaptrueScreen: '" + object().path() + "': m_nColumn must be at least 1");
    return;
  }
  // Whole-pixel division: a 1920 x 1080 screen with 10 columns gives tiles of 192 x 108. A screen
  // side smaller than m_nColumn gives 0, which MakeTile refuses.
  m_nWidth = engine::render::Screen::width() / m_nColumn;
  m_nHeight = engine::render::Screen::height() / m_nColumn;
  // Returning here keeps an existing set from being replaced, which would lose the references
  // Clear needs to destroy its tiles.
  if (m_kScreenArray.contains(num)) return;
  // Later set numbers are cut from this same picture. A failed capture leaves the pointer null, so
  // the next call tries again.
  if (!m_kCapture) {
    engine::render::RenderSystem* render = engine::render::RenderSystem::current();
    if (render != nullptr) m_kCapture = render->captureScreen();
    if (!m_kCapture) {
      engine::log::warn("ZRScreenEffect::CaptrueScreen: no screen to capture; no tiles made");
      return;
    }
    if (engine::ui::TextureImage* image = m_kImage.get()) image->texture = m_kCapture;
  }
  MakeTile(num, m_kCapture);
}

void ZRScreenEffect::CopyPixel(engine::render::Texture& kTarget, int sx, int sy, int dx, int dy,
                               const engine::render::Texture& pSource) {
  for (int y = 0; y < dy; ++y) {
    for (int x = 0; x < dx; ++x) kTarget.setPixel32(x, y, pSource.pixel32(sx + x, sy + y));
  }
  // One apply after the loops covers the whole block of pixel writes.
  kTarget.apply();
}

Vec3 ZRScreenEffect::GetPos(int x, int y) const {
  const float w = static_cast<float>(engine::render::Screen::width());
  const float h = static_cast<float>(engine::render::Screen::height());
  // With 1920 x 1080 and 192 x 108 tiles, tile (0, 0) lands at (-864, -486) and tile (9, 9) at
  // (864, 486).
  return {static_cast<float>(x * m_nWidth) - w * 0.5f + static_cast<float>(m_nWidth / 2),
          static_cast<float>(y * m_nHeight) - h * 0.5f + static_cast<float>(m_nHeight / 2), 0.0f};
}

void ZRScreenEffect::MakeTile(int num, const std::shared_ptr<engine::render::Texture>& kTex) {
  if (!kTex || !m_gTile || m_nWidth <= 0 || m_nHeight <= 0) {
    engine::log::warn("ZRScreenEffect::MakeTile: '" + object().path() + "': no capture, tile template or tile size");
    return;
  }
  float s = 1.0f;
  if (const engine::ui::Canvas* canvas = ZRVexalLib::ZRLib::GetWindowCanvas()) s = canvas->transform().lossyScale().x;
  // s divides positions and sizes below, so a zero canvas scale falls back to 1.
  if (s == 0.0f) s = 1.0f;
  std::vector<SObject> tiles;
  for (int i = 0; i < m_nColumn; ++i) {
    for (int j = 0; j < m_nColumn; ++j) {
      auto piece = std::make_shared<engine::render::Texture>(m_nWidth, m_nHeight);
      CopyPixel(*piece, j * m_nWidth, i * m_nHeight, m_nWidth, m_nHeight, *kTex);
      engine::Ref<SceneObject> tile = engine::instantiate(*m_gTile, &object());
      SceneObject* t = tile.get();
      if (t == nullptr) continue;
      t->setName(engine::text::format("{0}_{1}", {j, i}));
      // Screen pixels become canvas units here: at a canvas scale of 2, a start of -864 becomes
      // -432 and a 192-pixel tile is 96 wide. m_vStart keeps the scaled value, so NONE returns a
      // tile exactly to this place.
      const Vec3 start = GetPos(j, i) / s;
      if (engine::UiRect* rect = t->rect()) {
        rect->setAnchoredPosition({start.x, start.y});
        rect->setSizeDelta({static_cast<float>(m_nWidth) / s, static_cast<float>(m_nHeight) / s});
      } else {
        t->transform().setLocalPosition(start);
      }
      t->transform().setLocalScale(Vec3::one());
      auto* image = t->getComponent<engine::ui::TextureImage>();
      if (image == nullptr) image = t->getComponentInChildren<engine::ui::TextureImage>(true);
      if (image != nullptr) image->texture = piece;
      tiles.push_back({tile, start});
    }
  }
  m_kScreenArray[num] = std::move(tiles);
}

void ZRScreenEffect::Play(int num, MOVETYPE kType, float fTime) {
  auto it = m_kScreenArray.find(num);
  if (it != m_kScreenArray.end()) {
    for (const SObject& tile : it->second) {
      SceneObject* t = tile.m_gObject.get();
      if (t == nullptr) continue;
      switch (kType) {
        case MOVETYPE::NONE:
          m_fSpeed = 5.0f;
          ZRVexalLib::ZRTWEEN::ZRMove(t, tile.m_vStart, m_fSpeed);
          engine::tween::scale(t->transform(), 1.0f, fTime);
          break;
        case MOVETYPE::ZERO:
          m_fSpeed = 0.25f;
          ZRVexalLib::ZRTWEEN::ZRMove(t, Vec3::zero(), m_fSpeed);
          engine::tween::scale(t->transform(), 0.0f, 3.0f);
          break;
        case MOVETYPE::Expansion:
          m_fSpeed = 0.25f;
          // The tile flies outward along the line from the centre through its start: (300, 400)
          // normalizes to (0.6, 0.8) and ends at (1500, 2000).
          ZRVexalLib::ZRTWEEN::ZRMove(t, tile.m_vStart.normalized() * 2500.0f, m_fSpeed);
          engine::tween::scale(t->transform(), 1.0f, fTime);
          break;
        case MOVETYPE::Scale_Plus: engine::tween::scale(t->transform(), 2.0f, fTime); break;
        case MOVETYPE::Scale_minus: engine::tween::scale(t->transform(), 0.0f, fTime); break;
        case MOVETYPE::Scale_None: engine::tween::scale(t->transform(), 1.0f, fTime); break;
      }
    }
  }
  // Runs even when the set does not exist and no tile was moved.
  if (SceneObject* visible = m_visible.get()) visible->setActive(true);
}

void ZRScreenEffect::Clear() {
  for (auto& [num, tiles] : m_kScreenArray) {
    for (SObject& tile : tiles) {
      if (SceneObject* t = tile.m_gObject.get()) engine::destroy(t);
    }
  }
  m_kScreenArray.clear();
}
