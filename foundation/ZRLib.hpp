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
#include "foundation/ZRMemoryStream.hpp"

namespace engine::physics {
class BoxShape;
}

namespace ZRVexalLib {

class ZRLib {
 public:
  ZRLib() = delete;

  // Turns a localisation key into the text shown for it.
  using CBLocalize = std::function<std::string(const std::string&)>;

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

  // Translation of the formats above. The localization manager installs its lookup when it
  // comes up and clears it (an empty function) when it goes; without one a key is its own
  // text.
  static void SetLocalize(CBLocalize fn);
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
  // Nothing, with a log line, when nLength is 0, the range lies outside the array, or
  // inflating fails.
  static std::optional<engine::Bytes> UncompressByte(engine::ByteView input, std::size_t nStart, std::size_t nLength);

  // The binary form of a JSON value: the compressed block of its BSON. Local documents
  // write integers as int32 where they fit; server frames pass IntWidth::Int64. Nothing
  // for an absent token; throws ZRDataError when the value has no BSON form (not an object).
  static std::optional<engine::Bytes> ConvertBin(
      const engine::Json* JData, engine::bson::IntWidth width = engine::bson::IntWidth::Int32WhenFits);
  // The object read back; nothing for bytes that inflate to nothing; throws ZRDataError for
  // BSON that does not decode.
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
  // Makes szdir (and its parents) under the persistent data folder.
  static void MakeDir(const std::string& szdir);
  // Deletes the file of szPath whose name is exactly szName, when there is one.
  static void DeleteFile(const std::string& szPath, const std::string& szName);
  // Deletes every file under szdir inside the persistent data folder, at any depth; the
  // folders stay.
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
