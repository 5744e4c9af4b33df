/*
 * Turns asset names and ids into shared assets and new scene objects. Most getters build a key,
 * ask Cached, load from a fixed folder on a miss, and for templates give the caller a fresh copy
 * while the template stays cached. Create preloads sounds and particles and starts the face
 * routine. Faces take a longer path: GetFaceTexture queues an id, FaceDownLoadRun sends it to the
 * server, and FaceReceiveData puts the answer in the cache that GetFaceTexture reads first.
 */
#include "foundation/scene/ZRResourceManager.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/audio/sound_clip.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/platform/files.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"
#include "engine/resources/resources.hpp"
#include "engine/resources/template.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/tween/path_tween.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/storage/ZRDataError.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "foundation/lib/ZRLib.hpp"

namespace {

using ZRVexalLib::ZRLib;

// Callers test the result for null, so without a store a load becomes a miss. Getters that
// remember misses keep that one too, so the store has to be running before the first request.
engine::Resources* Res() {
  engine::Resources* r = engine::Resources::current();
  if (!r) engine::log::error("ZRResourceManager: no resource store is running; every asset reads as missing");
  return r;
}

// Used for cache keys only; the path passed to the store keeps the caller's spelling. "Boom" and
// "BOOM" therefore share one entry, loaded under whichever spelling came first.
std::string Upper(std::string_view name) { return engine::text::toUpperAscii(name); }

// Cached lookup: a remembered entry (a miss included) answers at once; otherwise load() runs
// and its answer is kept unless it is a miss that must be tried again.
template <class Map, class Key, class Load>
typename Map::mapped_type Cached(Map& cache, const Key& key, bool rememberMiss, Load load) {
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  typename Map::mapped_type value = load();
  // A remembered null makes later requests for the key return at once, with no second load and no
  // second log line. If load() throws, nothing is stored.
  if (value || rememberMiss) cache[key] = value;
  return value;
}

// Reads n bytes with the highest first: 0x01 0x2C gives 1, then 256 + 44 = 300. There is no bounds
// check here, so callers compare the size beforehand.
std::uint32_t Be(const engine::Bytes& b, std::size_t at, int n) {
  std::uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
  return v;
}

// Picture sides read from a PNG or JPG header, before anything is decoded.
std::optional<std::pair<std::uint32_t, std::uint32_t>> PictureSize(const engine::Bytes& b) {
  static constexpr std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  // In a PNG the 8-byte signature is followed by the length and type of the header chunk, 4 bytes
  // each, which puts the width at 16 and the height at 20; hence the minimum of 24 bytes.
  if (b.size() >= 24 && std::equal(kPng, kPng + 8, b.begin())) return std::pair{Be(b, 16, 4), Be(b, 20, 4)};
  if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
  std::size_t i = 2;
  // Each pass starts on a marker and needs four readable bytes: two for the marker and two for the
  // segment length.
  while (i + 4 <= b.size()) {
    if (b[i] != 0xFF) return std::nullopt;
    const std::uint8_t marker = b[i + 1];
    if (marker == 0xFF) {
      ++i;  // fill byte
      continue;
    }
    // These markers stand alone with no length field, so only their two bytes are skipped.
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
      i += 2;
      continue;
    }
    // The length counts its own two bytes, so anything below 2 is malformed. A marker at 2 with
    // length 16 puts the next one at 2 + 2 + 16 = 20.
    const std::uint32_t len = Be(b, i + 2, 2);
    if (len < 2) return std::nullopt;
    // C4, C8 and CC lie inside the frame range but do not start a frame, so they carry no picture
    // size.
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      // After marker and length come one precision byte, the height at i + 5 and the width at i +
      // 7, so nine bytes are needed. The file stores height first, while the returned pair is
      // width first.
      if (i + 9 > b.size()) return std::nullopt;
      return std::pair{Be(b, i + 7, 2), Be(b, i + 5, 2)};
    }
    i += 2 + len;
  }
  return std::nullopt;
}

// A face picture as a texture, refusing unknown formats, oversized sides and damaged data.
ZRResourceManager::TexturePtr DecodeFace(const engine::Bytes& bytes, std::string& why) {
  // The sides are judged before loadImage, so a small file that declares a huge picture is refused
  // without being decoded. The reason is written to why only on failure.
  const auto size = PictureSize(bytes);
  if (!size) {
    why = "not a PNG or JPG picture";
    return nullptr;
  }
  const auto [w, h] = *size;
  if (w == 0 || h == 0 || w > ZRResourceManager::kMaxFaceSide || h > ZRResourceManager::kMaxFaceSide) {
    why = "picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels is beyond " +
          std::to_string(ZRResourceManager::kMaxFaceSide) + " x " + std::to_string(ZRResourceManager::kMaxFaceSide);
    return nullptr;
  }
  auto tex = std::make_shared<engine::render::Texture>(ZRGlobal::FACEIMAGESIZE, ZRGlobal::FACEIMAGESIZE);
  if (!tex->loadImage(bytes)) {
    why = "damaged picture data";
    return nullptr;
  }
  return tex;
}

}  // namespace

// Only the base is copied; the members are default-initialised, so a copy does not take over the
// other manager's caches.
ZRResourceManager::ZRResourceManager(const ZRResourceManager& other) : ZRManager<ZRResourceManager>(other) {}

void ZRResourceManager::Create() {
  // Without the hook, or without a UI object, m_gProductiondir is not set here and GetProduction
  // makes its copies without a parent.
  if (g_kServices.MainUIObject) {
    if (engine::SceneObject* ui = g_kServices.MainUIObject()) m_gProductiondir = ZRLib::FindChild(ui, "Productiondir");
  }
  if (engine::Resources* r = Res()) {
    // This is the only place that fills m_SoundEffect. PlaySound never loads, so a clip outside
    // this folder stays silent, and of two clips with one name the later wins.
    for (auto& clip : r->loadAll<engine::audio::SoundClip>("EffectSound")) {
      if (clip) m_SoundEffect[clip->name] = clip;
    }
  }
  // The routine does not start while g_bEditmode is set, so face ids queued by GetFaceTexture are
  // not sent.
  if (!ZRGlobal::g_bEditmode) startRoutine(FaceDownLoadRun(), "FaceDownLoadRun");
  if (engine::Resources* r = Res()) {
    for (auto& templ : r->loadAll<engine::Template>("Particle")) {
      // Stored under the same upper-case key that GetParticle uses, so preloaded particles are
      // found without another load.
      if (templ) m_Particle[Upper(templ->name())] = templ;
    }
  }
  ZRBaseManager::Create();
}

ZRResourceManager::ObjectRef ZRResourceManager::MakeInstance(const TemplatePtr& templ, engine::SceneObject* parent) {
  // An empty result for a null template lets the getters pass a cache miss straight through.
  if (!templ) return {};
  return engine::instantiate(*templ, parent);
}

engine::SceneObject* ZRResourceManager::TempDir() {
  // The holder is made on first use and again after CloseTempDir or an outside destruction, so
  // callers should ask for it each time and not keep the pointer.
  if (engine::SceneObject* dir = m_gTempDir.get()) return dir;
  m_gTempDir = engine::SceneObject::create("TempDir", &object());
  if (engine::SceneObject* dir = m_gTempDir.get()) dir->transform().setLocalPosition({});
  return m_gTempDir.get();
}

namespace {

ZRResourceManager::TemplatePtr LoadTemplate(const std::string& path) {
  engine::Resources* r = Res();
  return r ? r->templ(path) : nullptr;
}

}  // namespace

ZRResourceManager::ObjectRef ZRResourceManager::GetTemplate(std::string_view szname) {
  if (szname.empty()) return {};
  const std::string name(szname);
  return MakeInstance(Cached(m_Template, name, true, [&] { return LoadTemplate("Templates/" + name); }));
}

ZRResourceManager::ObjectRef ZRResourceManager::GetEffect(std::string_view szname) {
  if (szname.empty()) return {};
  const std::string name(szname);
  // The miss is remembered, so a missing effect is logged once per name.
  return MakeInstance(Cached(m_Effect, name, true, [&] {
    TemplatePtr t = LoadTemplate("Effect/" + name);
    if (!t) engine::log::info("effect null " + name);
    return t;
  }));
}

ZRResourceManager::ObjectRef ZRResourceManager::GetTurret(std::string_view szname) {
  // The name "0" is treated like an empty one: no load and no cache entry.
  if (szname.empty() || szname == "0") return {};
  const std::string name(szname);
  return MakeInstance(Cached(m_Turret, name, true, [&] { return LoadTemplate("Turret/" + name); }));
}

ZRResourceManager::ObjectRef ZRResourceManager::GetMissile(std::string_view szname) {
  if (szname.empty()) return {};
  const std::string name(szname);
  return MakeInstance(Cached(m_Missile, Upper(name), true, [&] { return LoadTemplate("Missile/" + name); }));
}

ZRResourceManager::ObjectRef ZRResourceManager::GetLaser(std::string_view szname) {
  if (szname.empty()) return {};
  const std::string name(szname);
  return MakeInstance(Cached(m_kLaser, Upper(name), true, [&] { return LoadTemplate("Laser/" + name); }));
}

ZRResourceManager::ObjectRef ZRResourceManager::GetParticle(std::string_view szname) {
  if (szname.empty()) return {};
  const std::string name(szname);
  // Unlike the other template getters this one does not remember a miss, so every request for an
  // absent particle tries the store again and logs an error.
  return MakeInstance(Cached(m_Particle, Upper(name), false, [&] {
    TemplatePtr t = LoadTemplate("Particle/" + name);
    if (!t) engine::log::error("파일 없다!!  " + name);
    return t;
  }));
}

ZRResourceManager::ObjectRef ZRResourceManager::GetProduction(std::string_view szname) {
  if (szname.empty()) return {};
  const std::string name(szname);
  TemplatePtr t = Cached(m_Production, name, true, [&] { return LoadTemplate("Production/" + name); });
  ObjectRef inst = MakeInstance(t, m_gProductiondir.get());
  // Clears the local transform after the copy has its parent, so the production sits at the origin
  // of m_gProductiondir.
  if (engine::SceneObject* o = inst.get()) o->transform().resetLocal();
  return inst;
}

void ZRResourceManager::RunProduction(std::string_view szname) {
  ObjectRef inst = GetProduction(szname);
  engine::SceneObject* o = inst.get();
  if (!o) return;
  // Without a runner the copy already exists in the scene and stays there, only not started.
  if (g_kServices.BeginProduction) {
    g_kServices.BeginProduction(*o);
  } else {
    engine::log::warn("ZRResourceManager: production '" + std::string(szname) +
                      "' made, but no production runner is installed to start it");
  }
}

ZRResourceManager::ObjectRef ZRResourceManager::GetItemObject(int nID) {
  if (nID == 0) return {};
  // The entry may be a remembered null, which MakeInstance turns into an empty result.
  if (auto it = m_ItemObject.find(nID); it != m_ItemObject.end()) return MakeInstance(it->second);
  const ZRArrayManager* data = ZRArrayManager::Instance();
  const std::string file = data ? data->GetItemFileName(nID) : std::string();
  // Not remembered: the item table may not be built yet.
  if (file.empty()) return {};
  TemplatePtr t = LoadTemplate("ItemObject/" + file);
  // Once the file name is known, the outcome is kept even when the load fails.
  m_ItemObject[nID] = t;
  return MakeInstance(t);
}

ZRResourceManager::ObjectRef ZRResourceManager::GetCoreEngineObject(int nLevel) {
  // Division truncates toward zero, so levels -9..-1 share group 1 with 0..9.
  if (nLevel / 10 == -1) return {};
  // Ten levels share one object: level 25 gives 25 / 10 + 1 = 3 and loads "CoreEngine3". Levels
  // -10 to -19 have already returned empty.
  const int g = nLevel / 10 + 1;
  return MakeInstance(
      Cached(m_CoreEngineObject, g, true, [&] { return LoadTemplate("ItemObject/CoreEngine" + std::to_string(g)); }));
}

std::shared_ptr<engine::render::Material> ZRResourceManager::GetMaterial(std::string_view szname) {
  if (szname.empty()) return nullptr;
  const std::string name(szname);
  return Cached(m_Material, name, true, [&] {
    engine::Resources* r = Res();
    return r ? r->material("Materials/" + name) : nullptr;
  });
}

ZRResourceManager::TexturePtr ZRResourceManager::GetTexture(std::string_view szname) {
  // An empty name selects the texture called "Empty" instead of giving null, and it is cached like
  // any other.
  const std::string name = szname.empty() ? std::string("Empty") : std::string(szname);
  return Cached(m_Textures, name, true, [&] {
    engine::Resources* r = Res();
    return r ? r->texture("Texture/" + name) : nullptr;
  });
}

ZRResourceManager::TexturePtr ZRResourceManager::GetTile(std::string_view szname) {
  if (szname.empty()) return nullptr;
  const std::string name(szname);
  return Cached(m_Tile, name, true, [&] {
    engine::Resources* r = Res();
    return r ? r->texture("tile/" + name) : nullptr;
  });
}

std::shared_ptr<engine::render::Sprite> ZRResourceManager::GetSprite(std::string_view szname) {
  if (szname.empty()) return nullptr;
  const std::string name(szname);
  return Cached(m_Sprite, name, true, [&] {
    engine::Resources* r = Res();
    return r ? r->sprite("Sprite/" + name) : nullptr;
  });
}

std::shared_ptr<engine::render::Mesh> ZRResourceManager::GetMeshAsset(std::string_view szname) {
  if (szname.empty()) return nullptr;
  const std::string name(szname);
  // The key ignores ASCII case, unlike those of textures, sprites and materials.
  return Cached(m_Mesh, Upper(name), true, [&] {
    engine::Resources* r = Res();
    return r ? r->mesh("MeshAsset/" + name) : nullptr;
  });
}

ZRResourceManager::BytesPtr ZRResourceManager::GetAirObject(std::string_view szname) {
  if (szname.empty()) return nullptr;
  const std::string name(szname);
  return Cached(m_AirObject, name, true, [&] {
    engine::Resources* r = Res();
    return r ? r->bytes("AirCraft/" + name) : nullptr;
  });
}

ZRResourceManager::BytesPtr ZRResourceManager::GetBuildObject(std::string_view szname) {
  if (szname.empty()) return nullptr;
  const std::string name(szname);
  return Cached(m_BuildObject, name, true, [&] {
    engine::Resources* r = Res();
    return r ? r->bytes("BuildObject/" + name) : nullptr;
  });
}

// Does not return null for an empty or unreadable name; the caller gets an empty document. The
// document is cached and shared, so a change made through one pointer is seen by every later
// caller.
std::shared_ptr<ZRJSon> ZRResourceManager::GetJSon(std::string_view szname) {
  const std::string name(szname);
  return Cached(m_kJSon, name, true, [&] {
    auto doc = std::make_shared<ZRJSon>();
    if (name.empty()) return doc;
    try {
      doc->Load("Gamedata/" + name);
    } catch (const ZRDataError& e) {
      engine::log::warn("ZRResourceManager: Gamedata/" + name + " is not a readable document (" + e.what() +
                        "); an empty document stands in");
      // A new document replaces the first, so nothing that a failed Load may have left behind gets
      // through.
      doc = std::make_shared<ZRJSon>();
    }
    return doc;
  });
}

ZRResourceManager::TexturePtr ZRResourceManager::GetItemIcon(int nID) {
  if (nID == 0) return GetTexture("Empty");
  if (auto it = m_ItemIcon.find(nID); it != m_ItemIcon.end()) return it->second;
  const ZRArrayManager* data = ZRArrayManager::Instance();
  const std::string icon = data ? data->GetItemData(nID).sziconname : std::string();
  engine::Resources* r = icon.empty() ? nullptr : Res();
  TexturePtr t = r ? r->texture("ItemIcon/" + icon) : nullptr;
  // A null is kept as well, so the item table is consulted once per id.
  m_ItemIcon[nID] = t;
  return t;
}

ZRResourceManager::TexturePtr ZRResourceManager::GetCoreEngineIcon(int nLevel) {
  // Levels -10 to -19 get the "Empty" texture, where GetCoreEngineObject gives nothing.
  if (nLevel / 10 == -1) return GetTexture("Empty");
  const int g = nLevel / 10 + 1;
  return Cached(m_CoreEngineIcon, g, true, [&] {
    engine::Resources* r = Res();
    return r ? r->texture("ItemIcon/CoreEngine" + std::to_string(g)) : nullptr;
  });
}

namespace {

// The cached path of that name; logs and gives nothing (not remembered) on a miss.
const ZRResourceManager::PATHDATA* FindPath(std::map<std::string, ZRResourceManager::PATHDATA>& cache,
                                            const std::string& name) {
  const std::string key = Upper(name);
  // Handing out a pointer into the map is sound because std::map does not move its entries when
  // others are added.
  if (auto it = cache.find(key); it != cache.end()) return &it->second;
  ZRResourceManager::TemplatePtr t = LoadTemplate("Path/" + name);
  engine::tween::PathTween* path = t && t->root() ? t->root()->getComponent<engine::tween::PathTween>() : nullptr;
  if (!path) {
    engine::log::error("파일 없다!!  " + name);
    return nullptr;
  }
  // The tween belongs to the template's root, so the entry keeps the template beside the pointer.
  // The duration is recorded here, before GetPath or GetPVPPath changes it for a copy.
  return &(cache[key] = ZRResourceManager::PATHDATA{t, path, path->duration});
}

}  // namespace

ZRResourceManager::ObjectRef ZRResourceManager::GetPath(std::string_view szname, float fSpeed) {
  if (szname.empty()) return {};
  // The entry is const but the tween behind m_kPath is not, which is what allows the duration to
  // be changed for a moment.
  const PATHDATA* p = FindPath(m_Path, std::string(szname));
  if (!p) return {};
  engine::SceneObject* dir = TempDir();
  // The template carries the duration into the copy and then gets its authored one back.
  p->m_kPath->duration = p->m_fDuration / fSpeed;
  // The copy has to be made between the two duration writes. A 6 second path at fSpeed 2 is copied
  // with 3 seconds, and the shared template then returns to 6 for the next caller.
  ObjectRef inst = MakeInstance(p->m_kTemplate, dir);
  p->m_kPath->duration = p->m_fDuration;
  return inst;
}

ZRResourceManager::ObjectRef ZRResourceManager::GetPVPPath(std::string_view szname) {
  if (szname.empty()) return {};
  const PATHDATA* p = FindPath(m_Path, std::string(szname));
  if (!p) return {};
  // Four times the authored duration, so 6 seconds become 24. The copy gets no parent here, so
  // CloseTempDir does not remove it.
  p->m_kPath->duration = p->m_fDuration * 4.0f;
  ObjectRef inst = MakeInstance(p->m_kTemplate);
  p->m_kPath->duration = p->m_fDuration;
  return inst;
}

// Keeps one built turret per name under the TempDir holder and returns copies of it. The level is
// used only when that turret is built; later calls copy what exists.
ZRResourceManager::ObjectRef ZRResourceManager::GetTurretBuild(std::string_view szname, int level) {
  const std::string name(szname);
  engine::SceneObject* turret = nullptr;
  if (auto it = m_TurretBuild.find(name); it != m_TurretBuild.end()) turret = it->second.get();
  // A turret object closed with the holder is made again rather than copied from nothing.
  if (!turret) {
    // Must be read before TempDir(), which fills m_gTempDir; afterwards the holder would never
    // look new. A holder made here is deactivated so the turrets kept in it stay inactive in the
    // scene, while an existing one keeps its state.
    const bool newHolder = !m_gTempDir.get();
    engine::SceneObject* dir = TempDir();
    if (!dir) return {};
    if (newHolder) dir->setActive(false);
    ObjectRef made = engine::SceneObject::create(name, dir);
    turret = made.get();
    if (!turret) return {};
    // Recorded whether or not a maker is installed, so an empty turret is also kept and copied
    // until the holder is closed.
    m_TurretBuild[name] = made;
    if (g_kServices.MakeTurret) {
      g_kServices.MakeTurret(*turret, name, level);
    } else {
      engine::log::warn("ZRResourceManager: turret '" + name + "' made empty: no turret maker is installed");
    }
  }
  return engine::instantiate(turret);
}

namespace {

ZRResourceManager::ObjectRef PlaceCoin(ZRResourceManager::ObjectRef inst, int Count, engine::SceneObject* gTarget,
                                       engine::SceneObject* parent) {
  engine::SceneObject* o = inst.get();
  if (!o) return {};
  if (ZRResourceManager::g_kServices.SetMoveCoin) ZRResourceManager::g_kServices.SetMoveCoin(*o, Count, gTarget);
  // The parent is set before resetLocal, so the cleared transform is relative to the new parent.
  if (parent) o->setParent(parent, false);
  o->transform().resetLocal();
  return inst;
}

}  // namespace

ZRResourceManager::ObjectRef ZRResourceManager::MoveCoin(int nCoin, int Count, engine::SceneObject* m_gStartTrans) {
  static constexpr const char* kCoins[] = {"MoveTicket", "MoveGold", "MoveGem"};
  // The accepted range matches the three names above; nCoin 1, for example, makes "MoveGold".
  if (nCoin < 0 || nCoin > 2) return {};
  return PlaceCoin(GetTemplate(kCoins[nCoin]), Count, nullptr, m_gStartTrans);
}

ZRResourceManager::ObjectRef ZRResourceManager::MoveObjectStar(engine::SceneObject* gObject, int Count,
                                                               engine::SceneObject* m_gStartTrans) {
  return PlaceCoin(GetTemplate("MoveStar"), Count, gObject, m_gStartTrans);
}

void ZRResourceManager::PlaySound(std::string_view szname, engine::SceneObject* gTarget, float fVolumnRate) {
  if (szname.empty()) return;
  auto it = m_SoundEffect.find(std::string(szname));
  // An unknown sound name is ignored without a log line.
  if (it == m_SoundEffect.end() || !it->second) return;
  ZRLib::PlaySound(it->second, gTarget, fVolumnRate);
}

void ZRResourceManager::CloseTempDir() {
  // Everything parented to the holder goes with it, including the path copies from GetPath and the
  // turrets kept by GetTurretBuild, which builds them again on the next request. Resetting the
  // reference makes TempDir create a new holder right away.
  if (engine::SceneObject* dir = m_gTempDir.get()) engine::destroy(dir);
  m_gTempDir.reset();
}

std::filesystem::path ZRResourceManager::FaceFilePath(int nID) {
  return ZRLib::GetPersistentDataPath() / std::to_string(nID);
}

// Looks in memory, then in the saved file, then queues a server request. Null means the picture is
// not here yet, so the caller has to ask again later.
ZRResourceManager::TexturePtr ZRResourceManager::GetFaceTexture(int nID) {
  if (auto it = m_FaceImage.find(nID); it != m_FaceImage.end()) return it->second;
  const std::filesystem::path file = FaceFilePath(nID);
  // With an empty data path the file would be a bare relative name, so the disk is not consulted
  // then.
  if (!ZRLib::GetPersistentDataPath().empty() && engine::platform::files::exists(file)) {
    if (auto bytes = engine::platform::files::readAll(file, kMaxFaceFileBytes)) {
      std::string why;
      if (TexturePtr tex = DecodeFace(*bytes, why)) {
        m_FaceImage[nID] = tex;
        return tex;
      }
      engine::log::warn("ZRResourceManager: face picture file " + file.string() + " is unusable (" + why +
                        "); asking the server again");
    }
  }
  // Every call before the answer arrives appends the id again, so the queue can hold duplicates.
  m_kFaceReceiveList.push_back(nID);
  return nullptr;
}

// Runs without end and sends at most one id per pass, with a 0.1 second pause between passes, so
// 30 waiting ids take about 3 seconds. Without an installed hook the id is dropped, and a later
// GetFaceTexture queues it again.
engine::Routine ZRResourceManager::FaceDownLoadRun() {
  for (;;) {
    if (!m_kFaceReceiveList.empty()) {
      const int id = m_kFaceReceiveList.front();
      m_kFaceReceiveList.pop_front();
      if (g_kServices.AskServerFile) {
        // The reply may come after the manager is gone; the weak reference then reads as null and
        // the reply is ignored.
        engine::Ref<ZRResourceManager> self(this);
        g_kServices.AskServerFile(
            id,
            [self](const engine::Json& jData) {
              if (ZRResourceManager* m = self.get()) m->FaceReceiveData(jData);
            },
            "FaceReceiveData");
      }
    }
    co_await engine::seconds(0.1f);
  }
}

void ZRResourceManager::FaceReceiveData(const engine::Json& jData) {
  const engine::Json* idToken = jData.is_object() && jData.contains("_id") ? &jData["_id"] : nullptr;
  const int id = ZRLib::ConvertIntbyJson(idToken);
  // The order of the tests matters: reading a key from a const JSON object requires that the key
  // exists, and get_ref throws if the value is not a string.
  const bool ok = jData.is_object() && jData.contains("Result") && jData["Result"].is_string() &&
                  jData["Result"].get_ref<const std::string&>() == "ok";
  if (ok) {
    // This default covers a reply without binary data; DecodeFace replaces it with its own reason
    // when it refuses the picture.
    std::string why = "no picture bytes in \"Filedata\"";
    TexturePtr tex;
    if (jData.contains("Filedata") && jData["Filedata"].is_binary()) {
      const auto& bin = jData["Filedata"].get_binary();
      tex = DecodeFace(engine::Bytes(bin.begin(), bin.end()), why);
    }
    if (tex) {
      // The file name is the integer id alone, so nothing a server sends can steer the path.
      ZRLib::SaveImage(*tex, std::to_string(id));
      // emplace leaves an existing entry alone, so a repeated reply does not replace a texture
      // that callers may already hold.
      m_FaceImage.emplace(id, tex);
      return;
    }
    engine::log::warn("ZRResourceManager: face picture of user " + std::to_string(id) + " refused: " + why);
  }
  if (!m_FaceImage.contains(id)) m_FaceImage[id] = GetTexture("chobo_1");
  engine::log::info("faill!! " + std::to_string(id));
}
