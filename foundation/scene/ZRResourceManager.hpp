#pragma once
// ZRResourceManager: assets that code (rather than the scene) needs, loaded by path from the
// game's read-only resources on first request and kept for the whole run, one cache per kind;
// and the download of other players' face pictures, one request every 0.1 s, kept as JPG files
// in the persistent data folder. A manager (one per scene, on a direct child of the root); its
// caches and holder object die with it. Main thread only.
//
// Cache keys are the names as given, upper-cased for the missile, laser, particle, path and
// mesh caches. A miss is remembered (later requests give nothing at once) unless said otherwise.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/codec/json.hpp"
#include "engine/core/bytes.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZRBaseManager.hpp"
#include "foundation/framework/ZRSlot.hpp"

namespace engine {
class Template;
namespace audio {
class SoundClip;
}
namespace render {
class Material;
class Mesh;
class Texture;
struct Sprite;
}  // namespace render
namespace tween {
class PathTween;
}
}  // namespace engine

class ZRJSon;

class ZRResourceManager : public ZRManager<ZRResourceManager> {
 public:
  using TemplatePtr = std::shared_ptr<engine::Template>;
  using TexturePtr = std::shared_ptr<engine::render::Texture>;
  using BytesPtr = std::shared_ptr<const engine::Bytes>;
  using ObjectRef = engine::Ref<engine::SceneObject>;
  // A reply handler of the server link: called once with the reply document.
  using RECEIVEFUCION = std::function<void(const engine::Json& jData)>;

  // A path template's path component and its authored duration in seconds.
  struct PATHDATA {
    TemplatePtr m_kTemplate;
    engine::tween::PathTween* m_kPath = nullptr;  // on m_kTemplate's root; lives as long as it
    float m_fDuration = 0.0f;
  };

  // What the resource manager asks of subsystems that live above this library. Each owner
  // installs its hook when it comes up and clears it when it goes; an empty hook stands for an
  // absent service.
  struct Services {
    // The main UI's object, searched for "Productiondir" at the create step.
    ZRSlot<engine::SceneObject*(), "ZRResourceManager::MainUIObject", "MainUI">
        MainUIObject;  // installed by MainUI (ui)
    // Starts the production root of a production instance with no actions.
    ZRSlot<void(engine::SceneObject& production), "ZRResourceManager::BeginProduction", "ZRProductionRoot">
        BeginProduction;  // installed by ZRProductionRoot (shell)
    // Ends a production instance as its root's close does (the one below resumes, the flags
    // clear); an instance without a root is destroyed.
    ZRSlot<void(engine::SceneObject& production), "ZRResourceManager::CloseProduction", "ZRProductionRoot">
        CloseProduction;  // installed by ZRProductionRoot (shell)
    // Gives a coin-fly instance its coin count and target.
    ZRSlot<void(engine::SceneObject& coin, int nCount, engine::SceneObject* gTarget), "ZRResourceManager::SetMoveCoin",
           "MoveCoinUI">
        SetMoveCoin;  // installed by MoveCoinUI (ui)
    // Adds a turret component to an empty object, sets its level and loads its ship by name.
    ZRSlot<void(engine::SceneObject& turret, const std::string& szname, int level), "ZRResourceManager::MakeTurret",
           "ZRTurret">
        MakeTurret;  // installed by ZRTurret (opponents)
    // Asks the server for a user's face picture; sends only while logged in.
    ZRSlot<void(int nID, RECEIVEFUCION fuc, const std::string& fucname), "ZRResourceManager::AskServerFile",
           "ZRSocketManager">
        AskServerFile;  // installed by ZRSocketManager (net)
  };
  static inline Services g_kServices;

  // Largest face picture side accepted from the server or the device file.
  static constexpr int kMaxFaceSide = 1024;
  // Largest face picture file read back from the device.
  static constexpr std::size_t kMaxFaceFileBytes = 4u << 20;

  // Fields, in order.
  ObjectRef m_gProductiondir;
  std::map<std::string, TemplatePtr> m_Production;
  std::map<std::string, std::shared_ptr<engine::audio::SoundClip>> m_SoundEffect;
  std::map<std::string, ObjectRef> m_TurretBuild;
  std::map<std::string, TemplatePtr> m_Template;
  std::map<std::string, TemplatePtr> m_Effect;
  std::map<std::string, std::shared_ptr<engine::render::Sprite>> m_Sprite;
  std::map<std::string, TexturePtr> m_Textures;
  std::map<std::string, TexturePtr> m_Tile;
  std::map<std::string, BytesPtr> m_BuildObject;
  std::map<std::string, BytesPtr> m_AirObject;
  std::map<std::string, std::shared_ptr<engine::render::Material>> m_Material;
  std::map<std::string, TemplatePtr> m_Turret;
  std::map<std::string, TemplatePtr> m_Missile;
  std::map<std::string, TemplatePtr> m_Particle;
  std::map<std::string, PATHDATA> m_Path;
  std::map<int, TemplatePtr> m_ItemObject;
  std::map<int, TemplatePtr> m_CoreEngineObject;
  std::map<int, TexturePtr> m_ItemIcon;
  std::map<int, TexturePtr> m_CoreEngineIcon;
  std::map<std::string, BytesPtr> m_AirData;  // never filled
  std::map<int, TexturePtr> m_FaceImage;
  std::map<std::string, std::shared_ptr<ZRJSon>> m_kJSon;
  std::map<std::string, TemplatePtr> m_kLaser;
  std::map<std::string, std::shared_ptr<engine::render::Mesh>> m_Mesh;
  ObjectRef m_gTempDir;
  std::deque<int> m_kFaceReceiveList;

  ZRResourceManager() = default;
  ZRResourceManager(const ZRResourceManager& other);

  // Finds the production folder, preloads the "EffectSound" clips and the "Particle"
  // templates, and starts the face download routine (not in authoring mode).
  void Create() override;

  // New instances of templates (at the top of the scene); empty on a miss.
  ObjectRef GetTemplate(std::string_view szname);
  // The same call under the name other callers use; one folder, "Templates/".
  ObjectRef GetPrefab(std::string_view szname) { return GetTemplate(szname); }
  ObjectRef GetEffect(std::string_view szname);
  ObjectRef GetTurret(std::string_view szname);
  ObjectRef GetMissile(std::string_view szname);
  ObjectRef GetLaser(std::string_view szname);
  // A miss is logged and tried again on the next request.
  ObjectRef GetParticle(std::string_view szname);
  // An instance under the production folder; its production root starts with RunProduction.
  ObjectRef GetProduction(std::string_view szname);
  void RunProduction(std::string_view szname);
  ObjectRef GetItemObject(int nID);
  ObjectRef GetCoreEngineObject(int nLevel);

  // Shared assets.
  std::shared_ptr<engine::render::Material> GetMaterial(std::string_view szname);
  // An empty name reads "Empty".
  TexturePtr GetTexture(std::string_view szname);
  TexturePtr GetTile(std::string_view szname);
  std::shared_ptr<engine::render::Sprite> GetSprite(std::string_view szname);
  std::shared_ptr<engine::render::Mesh> GetMeshAsset(std::string_view szname);
  BytesPtr GetAirObject(std::string_view szname);
  BytesPtr GetBuildObject(std::string_view szname);
  // "Gamedata/" + name as a document; a missing or unreadable asset keeps an empty document.
  std::shared_ptr<ZRJSon> GetJSon(std::string_view szname);
  TexturePtr GetItemIcon(int nID);
  TexturePtr GetCoreEngineIcon(int nLevel);

  // Path instances: the authored duration divided by fSpeed, under the holder object. A miss
  // is logged and tried again on the next request.
  ObjectRef GetPath(std::string_view szname, float fSpeed);
  // Four times the authored duration, at the top of the scene.
  ObjectRef GetPVPPath(std::string_view szname);

  // One turret object per name, kept under the holder; every request gives a new copy.
  ObjectRef GetTurretBuild(std::string_view szname, int level);
  // Coin-fly effects: nCoin 0 ticket, 1 gold, 2 gem (others give nothing), placed under
  // m_gStartTrans.
  ObjectRef MoveCoin(int nCoin, int Count, engine::SceneObject* m_gStartTrans);
  ObjectRef MoveObjectStar(engine::SceneObject* gObject, int Count, engine::SceneObject* m_gStartTrans);

  // Plays a clip preloaded from "EffectSound" at gTarget (ZRLib::PlaySound); an empty or
  // unknown name plays nothing.
  void PlaySound(std::string_view szname, engine::SceneObject* gTarget, float fVolumnRate);

  // Destroys the holder with every path instance and turret object under it.
  void CloseTempDir();

  // Face pictures: the cached texture, else the device file, else the id is queued for
  // download and nothing is returned for now.
  TexturePtr GetFaceTexture(int nID);
  // One queued id per 0.1 s goes to the server; runs for the manager's whole life.
  engine::Routine FaceDownLoadRun();
  // The reply of one download.
  void FaceReceiveData(const engine::Json& jData);

  // The device file of a user's face picture: persistent folder + "/" + the id in decimal.
  static std::filesystem::path FaceFilePath(int nID);

 private:
  ObjectRef MakeInstance(const TemplatePtr& templ, engine::SceneObject* parent = nullptr);
  engine::SceneObject* TempDir();
};
