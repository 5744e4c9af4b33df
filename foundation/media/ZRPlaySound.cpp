/*
 * Enabling and outside callers both end in Play, which looks the manager up at each call; a sound
 * asked for before it exists is dropped, not queued.
 */
#include "foundation/media/ZRPlaySound.hpp"

#include "engine/scene/scene_object.hpp"
#include "foundation/scene/ZRResourceManager.hpp"

void ZRPlaySound::onEnable() {
  if (m_bAutoflag) Play();
}

void ZRPlaySound::Play() {
  ZRResourceManager* res = ZRResourceManager::Instance();
  if (res == nullptr) return;
  engine::SceneObject* target = object().rect() != nullptr ? nullptr : &object();
  res->PlaySound(m_szFile, target, 1.0f);
}
