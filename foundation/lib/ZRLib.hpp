#pragma once
// ZRLib: the static helpers every subsystem calls: text to number conversions, JSON token
// readers, money, duration and date texts, string helpers, the shared random source, cell
// and geometry helpers, compressed blocks and the binary form of JSON values, and file and
// folder helpers. Never instantiated; its only state is the shared random source, the
// installed translation hook and the app's folders, all main-thread only.

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <string_view>
#include <vector>

#include "engine/codec/bson.hpp"
#include "engine/codec/json.hpp"
#include "engine/core/bytes.hpp"
#include "engine/core/datetime.hpp"
#include "engine/core/math.hpp"
#include "engine/core/random.hpp"
#include "foundation/storage/ZRMemoryStream.hpp"

namespace engine::physics {
class BoxShape;
}
namespace engine {
class SceneObject;
class Template;
class Transform;
template <class T>
class Ref;
}  // namespace engine
namespace engine::render {
class Camera;
class RenderTarget;
class Texture;
}
namespace engine::audio {
class SoundClip;
class SoundSource;
}
namespace engine::ui {
class Canvas;
}

namespace ZRVexalLib {

class ZRLib {
 public:
  ZRLib() = delete;

  // Number parsing. Every function is total: a text that does not parse gives 0. An empty
  // view stands for an absent text.
  static std::int32_t ConvertInt(std::string_view text);
  static std::int64_t ConvertLong(std::string_view text);
  static float ConvertFloat(std::string_view text);
  static std::vector<std::int32_t> ConvertIntArry(std::string_view text);
  static bool IsDigit(std::string_view text);

  // JSON tokens; a null pointer is an absent token.
  static bool IsJSonData(const engine::Json* token);
  static std::int32_t ConvertIntbyJson(const engine::Json* token);

  // String helpers.
  static bool IsString(std::string_view text);
  static bool IsEqual(std::string_view a, std::string_view b);
  static std::string DelExtString(std::string_view path);
  static std::string DelPathString(std::string_view path);

  // Money, duration and date texts.
  static std::string ConvertMoney(std::string_view text);
  static std::string GetValueMoney(int group);
  static std::string GetTimeString(float seconds);
  static std::string GetTodayString();
  static std::string GetTodayStringbyDay();
  static std::string GetStringDate(engine::DateTime date);
  static std::string GetStringDateBefore(engine::DateTime date);

  // The shared random source. A reseed changes the sequence for every caller. Nothing
  // secret may be drawn from it: it is predictable by design.
  static std::int32_t Random(std::int32_t min, std::int32_t max);
  static void RandomInit(std::int32_t seed);

  // Translation of the formats above through the localization manager's table; without the
  // manager a key is its own text.
  static std::string Localize(const std::string& szKey);

  // Angles and colours.
  // Angle from fwd to targetDir in 0..360, clockwise seen from above.
  static float ContAngle(const engine::Vec3& fwd, const engine::Vec3& targetDir);
  // Sign of dot(cross(fwd, targetDir), up): 1, -1 or 0.
  static int AngleDir(const engine::Vec3& fwd, const engine::Vec3& targetDir, const engine::Vec3& up);
  static bool CompareColor(const engine::Color& c1, const engine::Color& c2, float fdelta);

  // Cells of a column-major block 64 high and 32 deep.
  static std::int32_t GetSellNumber(std::int32_t x, std::int32_t y, std::int32_t z);
  static std::int32_t GetSellX(std::int32_t n);
  static std::int32_t GetSellY(std::int32_t n);
  static std::int32_t GetSellZ(std::int32_t n);
  // The cell in front of a surface hit at vPos with normal vNormal.
  static engine::Vec3Int GetDetectBox(const engine::Vec3& vPos, const engine::Vec3& vNormal);

  static engine::Vec3 ExtractTranslationFromMatrix(const engine::Mat4& m);
  static engine::Quat ExtractRotationFromMatrix(const engine::Mat4& m);
  static engine::Vec3 ExtractScaleFromMatrix(const engine::Mat4& m);
  // The point, taken into the box's local frame and measured from its minimum corner, lies
  // within 0..size on every axis (faces included).
  static bool IsInsideBounds(const engine::Vec3& worldPos, const engine::physics::BoxShape& box);

  // Compressed blocks: one zlib stream at the default level. Offsets count from the start
  // of the array; an offset beyond the end is an empty range (logged).
  static std::shared_ptr<ZRMemoryStream> compress(engine::ByteView input, std::size_t nOffset);
  static engine::Bytes compressByte(engine::ByteView input);
  // Nothing when the whole array is shorter than 10 bytes (an empty payload's block is 8),
  // or when the block is cut off or corrupt. The inflated stream can grow.
  static std::shared_ptr<ZRMemoryStream> Uncompress(engine::ByteView input, std::size_t nOffset);
  // Nothing, silently, when nLength is 0; nothing, with a log line, when the range lies
  // outside the array or inflating fails.
  static std::optional<engine::Bytes> UncompressByte(engine::ByteView input, std::size_t nStart, std::size_t nLength);

  // The binary form of a JSON value: the compressed block of its BSON. Local documents
  // write integers as int32 where they fit; server frames pass IntWidth::Int64. Nothing
  // for an absent token; throws ZRDataError when the value has no BSON form (not an object).
  static std::optional<engine::Bytes> ConvertBin(
      const engine::Json* JData, engine::bson::IntWidth width = engine::bson::IntWidth::Int32WhenFits);
  // The object read back from the first BSON document (bytes after it are ignored); nothing
  // for bytes that inflate to nothing; throws ZRDataError for BSON that does not decode.
  static std::optional<engine::Json> ConvertJSon(engine::ByteView bdata);

  // The app's folders: those set here, else the running runtime's application folders, else
  // empty. Tests point them at scratch folders and clear them with empty paths; nothing else
  // needs to call SetAppFolders.
  static void SetAppFolders(const std::filesystem::path& dataPath, const std::filesystem::path& persistentDataPath);
  static const std::filesystem::path& GetDataPath();
  static const std::filesystem::path& GetPersistentDataPath();

  // Files and folders. Failures are logged and otherwise ignored.
  // The application data folder's parent, where the authoring tools keep their files.
  static std::string pathForDocumentsPath();
  using CBDirectory = std::function<void(const std::string& szFullPath, const std::string& szFileName)>;
  // Every regular file directly inside szPath, in name order; sub-folders are not entered.
  static void DirectoryFuction(const std::string& szPath, const CBDirectory& cbfunction);
  // Makes szdir (and its parents) under the persistent data folder. A szdir that is absolute,
  // has a ".." segment or leads out of the folder through a link is refused with a log line.
  static void MakeDir(const std::string& szdir);
  // Deletes the first file of szPath, in name order, whose name contains szName: at most one,
  // and only directly inside szPath. An empty szName deletes nothing (logged).
  static void DeleteFile(const std::string& szPath, const std::string& szName);
  // Deletes every file under szdir inside the persistent data folder, at any depth; the
  // folders stay. szdir is refused as for MakeDir.
  static void DelDir(const std::string& szdir);
  // Deletes the files of dirs and of its sub-folders; with bdirdelete it then removes dirs
  // itself when that has left it empty. Links are removed, never followed.
  static void deleteDirs(const std::filesystem::path& dirs, bool bdirdelete);

  // Plain fixed-layout records to and from their memory bytes.
  template <typename T>
    requires std::is_trivially_copyable_v<T>
  static engine::Bytes RawSerializeEx(const T& anything) {
    engine::Bytes bytes(sizeof(T));
    std::memcpy(bytes.data(), &anything, sizeof(T));
    return bytes;
  }
  // Nothing when rawdatas is shorter than the record.
  template <typename T>
    requires(std::is_trivially_copyable_v<T> && std::is_default_constructible_v<T>)
  static std::optional<T> RawDeserializeEx(engine::ByteView rawdatas) {
    if (rawdatas.size() < sizeof(T)) return std::nullopt;
    T record{};
    std::memcpy(&record, rawdatas.data(), sizeof(T));
    return record;
  }

  // Raw files shipped with the app, outside the content root: {dataPath}/RawFiles.
  static constexpr const char* kStreamAssetsFolder = "RawFiles";
  // The record read from the raw file szFile ("Folder/name", extension included); nothing
  // when the file is missing, empty or shorter than the record. A path that could leave the
  // folder is refused with a log line.
  template <typename T>
    requires(std::is_trivially_copyable_v<T> && std::is_default_constructible_v<T>)
  static std::optional<T> GetStreamAssetsFile(std::string_view szFile) {
    std::optional<engine::Bytes> bytes = ReadStreamAssetsFile(szFile);
    if (!bytes) return std::nullopt;
    return RawDeserializeEx<T>(*bytes);
  }

  // Scene tree helpers (ZRLibScene.cpp). Walks are depth-first: the object itself, then each
  // child's subtree in child order. A null pointer stands for an absent object.
  // The object or the first descendant named szname, ignoring ASCII case; null for an empty name.
  static engine::SceneObject* FindChild(engine::SceneObject* parent, std::string_view szname);
  static engine::Transform* Search(engine::Transform* target, std::string_view name);
  // tObject when it is target or one of its descendants.
  static engine::Transform* SearchObject(engine::Transform* target, engine::Transform* tObject);
  static engine::SceneObject* FindChildbyObject(engine::SceneObject* parent, engine::SceneObject* gObject);
  // The object or its nearest ancestor named exactly name (case counts).
  static engine::SceneObject* SearchParent(engine::SceneObject* gg, std::string_view name);
  // World position of FindChild(parent, szname); zero when there is none.
  static engine::Vec3 GetPostion(engine::SceneObject* parent, std::string_view szname);
  static std::string GetSceneObjectPath(const engine::Transform& transform);
  static void SubAddChildList(std::vector<engine::SceneObject*>& list, engine::SceneObject* TT);
  static void SetSceneObjectLayer(engine::SceneObject* gg, int nLayer);
  static void SetSceneObjectTag(engine::SceneObject* gg, const std::string& sztag);
  // Enables or disables every renderer of the subtree; the objects stay active.
  static void ShowSceneObject(engine::SceneObject* gg, bool bshow);
  // Local pose zero, the parent's layer on the whole subtree.
  static void SetParent(engine::SceneObject* gChild, engine::SceneObject* gParent);
  // A copy of the template (a prototype or a live object) under parent at local zero, scale
  // one, with the parent's layer on the copy only; empty when the template is absent.
  static engine::Ref<engine::SceneObject> AddChild(engine::SceneObject* parent, const engine::Template* prefab);
  static engine::Ref<engine::SceneObject> AddChild(engine::SceneObject* parent, const engine::SceneObject* prefab);
  static void ClearAllChild(engine::SceneObject* parent);
  // Among the active objects tagged sztag, the nearest to vPos; the later one on a tie.
  static engine::SceneObject* FindObject(std::string_view sztag, const engine::Vec3& vPos);
  static void AddBombRigiBody(engine::SceneObject* gg);

  // Colours and textures on each renderer's own material, over the whole subtree.
  static void SetColorChild(engine::Transform* tt, const engine::Color& nColor);
  static void SetMaterialChild(engine::Transform* tt, const engine::Color& nColor,
                               const std::shared_ptr<engine::render::Texture>& kTexture,
                               const std::shared_ptr<engine::render::Texture>& kTexture2);
  static void SetMaterialSecondTexture(engine::Transform* tt, const std::shared_ptr<engine::render::Texture>& kTexture);
  // Atlas offset of a block kind's tile; the id is taken modulo 256 into 0..255.
  static void GetUV(engine::Vec2& vUV, int nBlock);
  static void UpdateUV(engine::SceneObject* gg, const std::shared_ptr<engine::render::Texture>& tex, int nBlock);

  // UI positions against the window canvas (set by the app's hub; held weakly). Without one
  // the screen's pixel size stands in for the canvas size.
  static void SetWindowCanvas(engine::ui::Canvas* canvas);
  static engine::ui::Canvas* GetWindowCanvas();
  // Where gTarget is drawn on the window canvas, (0, 0) being its centre; zero without a
  // target or a main camera.
  static engine::Vec3 ConvertUIPosition(engine::SceneObject* gTarget, float Xanchor, float Yanchor, float Xoff,
                                        float Yoff, float Xcor, float Ycor, float Zcor);
  static bool IsOutScreen(int dx2, int dy, engine::SceneObject* gTarget);
  static engine::Vec3 Convert2DUIPos(const engine::Vec3& vTargetPos);

  // View tests and picking through the main camera; false or null without one.
  static bool IsFront(const engine::Vec3& vPos, const engine::Vec3& vforward, const engine::Vec3& vtarget, float fAngle);
  static bool IsCameraView(const engine::Vec3& vTarget);
  static bool IsCameraView(const engine::Vec3& vStPos, const engine::Vec3& vEnPos, float fDist);
  static engine::SceneObject* CheckMeshbyPos(const engine::Vec3& vPos, float fMaxDistance, std::uint32_t layermask);
  static engine::SceneObject* CheckMesh();

  using CallBackFunction = std::function<void()>;
  // Turns gg about the vertical axis toward vTarget over 0.5 s the shorter way; fuc runs when
  // the turn ends.
  static void TurntoEnmey(engine::SceneObject* gg, const engine::Vec3& vTarget, CallBackFunction fuc);
  // Runs fuc once after fTime seconds (or when the scene goes first).
  static void TimerFuc(float fTime, CallBackFunction fuc);
  // Square-spiral offsets around the centre; at least nCount points (and at least 4).
  static std::vector<engine::Vec2> MakeSnailData(int nCount);

  // Effect sounds (ZRLibSound.cpp), played once through the scene's listener. The state (the
  // listener, the last clip and when it played, the volume) belongs to the running runtime.
  // The global effect volume: the preference "Sound" (1 when absent), read on first use; a new
  // value is stored in the preference at once.
  static float soundVolume();
  static void soundVolume(float value);
  // Plays clip once at soundVolume() x volume; the source used, or empty when nothing played: no
  // clip, the same clip again within 0.1 s, a volume of 0.01 or less, or no usable listener.
  static engine::Ref<engine::audio::SoundSource> PlaySound(const std::shared_ptr<engine::audio::SoundClip>& clip,
                                                           float volume, float pitch);
  // Plays clip at a volume that falls with gTarget's distance from the main camera: 1 at the
  // camera, 0.5 from 50 to 150 units, silent beyond; gTarget null plays at full volume. Nothing
  // while effect sounds are switched off. fVolumnRate is not used.
  static engine::Ref<engine::audio::SoundSource> PlaySound(const std::shared_ptr<engine::audio::SoundClip>& clip,
                                                           engine::SceneObject* gTarget, float fVolumnRate);

  // Captures and textures (ZRLibTexture.cpp). Textures are 8-bit RGBA, origin bottom-left.
  enum class ImageFilterMode : std::int32_t { Nearest = 0, Biliner = 1, Average = 2 };
  using ResultFuction = std::function<void(std::shared_ptr<engine::render::Texture>)>;
  // The camera's render target read as a square of its width and cropped to the pixels that
  // differ from the key colour kAlpha (r, g, b within 0.001 of the key as the target stores it).
  // Inside the crop a pixel equal to the key in all four channels becomes (0, 0, 0, 0), every
  // other pixel opaque. Rows the square has beyond the target's height count as key colour.
  // Nothing when no pixel differs, or the cropped box is narrower than nMinWidth, or the camera
  // has no render target.
  static std::shared_ptr<engine::render::Texture> MakeTexture(engine::render::Camera* rdCam,
                                                              const engine::Color& kAlpha, int nMinWidth = 1);
  // The PNG bytes of MakeTexture, or nothing.
  static std::optional<engine::Bytes> MakeImageBuffer(engine::render::Camera* rdCam, const engine::Color& kAlpha);
  // Writes MakeImageBuffer to szPath; nothing is written for an empty capture.
  static void MakeImage(engine::render::Camera* rdCam, const std::string& szPath, const engine::Color& kAlpha);
  // The nsize x nsize pixels at the target's origin written as JPG (bJpg) or PNG to szPath; a
  // failure to encode or write is dropped. The active render target is restored.
  static void CaptureImage(int nsize, engine::render::Camera* rdCam, const std::string& szPath, bool bJpg);
  static void CaptureImage(int nsize, engine::render::RenderTarget* rt, const std::string& szPath, bool bJpg);
  // The whole render target copied into a new texture; null for no target.
  static std::shared_ptr<engine::render::Texture> GetRTPixels(engine::render::RenderTarget* rt);
  // A new size.x x size.y texture resampled from pSource; every read stays inside the source.
  static std::shared_ptr<engine::render::Texture> ResizeTexture(const engine::render::Texture& pSource,
                                                                const engine::Vec2& size, ImageFilterMode pFilterMode);
  // A round thumbnail: inside the circle of radius targetWidth / 2 the source sampled, white outside.
  static std::shared_ptr<engine::render::Texture> ScaleTexture(const engine::render::Texture& source, int targetWidth,
                                                               int targetHeight);
  // Image files named szname in the persistent data folder; a name that could leave the
  // folder is refused with a log line. SaveImage writes JPG; LoadImage gives nothing when the
  // file is missing or does not decode.
  static void SaveImage(const engine::render::Texture& tImage, const std::string& szname);
  static std::shared_ptr<engine::render::Texture> LoadImage(const std::string& szname, int dx2, int dy);

 private:
  static std::optional<engine::Bytes> ReadStreamAssetsFile(std::string_view szFile);
  static engine::SubtractiveRandom& gRandom();
};

// Sink for developer messages that nobody reads; callers log through it freely.
class DebugX {
 public:
  DebugX() = delete;
  static void Log(std::string_view msg);
};

}  // namespace ZRVexalLib
