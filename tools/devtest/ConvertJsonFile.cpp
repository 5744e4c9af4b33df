#include "tools/devtest/ConvertJsonFile.hpp"

#include <filesystem>
#include <optional>

#include "engine/core/log.hpp"
#include "engine/platform/files.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/gui.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/storage/ZRMemoryStream.hpp"
#include "world/object/ZRBuildObject.hpp"
#include "world/ship/ZRAirObject.hpp"

using ZRVexalLib::ZRLib;

namespace {

constexpr std::size_t kHeaderBytes = 4;
// The shortest file that can hold a header and a zlib block.
constexpr std::size_t kMinFileBytes = 10;

// Legacy ship cells have 5-bit x and z: a ship is read 32 wide, as its document is written. Left at
// an object's default width of 64, the writer would keep only the middle 32 columns and move them.
constexpr int kShipWidth = 32;

// Every file of {documents}/oldfile/{szSource}, in name order, into
// {data}/Resources/{szTarget}/{file name}.bytes through a new object holding a T, nWidth cells wide
// (0: the object's own default).
template <class T>
void Convert(const std::string& szSource, const std::string& szTarget, int nWidth) {
  const std::string source = ZRLib::pathForDocumentsPath() + "/oldfile/" + szSource;
  const std::filesystem::path target = ZRLib::GetDataPath() / "Resources" / szTarget;
  if (!engine::platform::files::makeDir(target)) {
    engine::log::error("ConvertJsonFile: the folder " + target.string() + " cannot be made; nothing converted");
    return;
  }
  ZRLib::DirectoryFuction(source, [&](const std::string& szFullPath, const std::string& szFileName) {
    engine::log::info("begin  " + szFileName);
    engine::Ref<engine::SceneObject> holder = engine::SceneObject::create(szFileName);
    T& ship = holder->addComponent<T>();
    if (nWidth > 0) ship.SELLWIDTH = nWidth;
    const std::shared_ptr<ZRMemoryStream> stream = ConvertJsonFile::LoadPck(szFullPath);
    if (stream != nullptr && ship.LoadOldFile(stream)) {
      const engine::Bytes document = ship.GetBuffer();
      const std::filesystem::path file = target / (szFileName + ".bytes");
      if (!engine::platform::files::writeAll(file, document, {.atomic = true})) {
        engine::log::error("ConvertJsonFile: " + file.string() + " was not written");
      }
    }
    engine::destroy(holder.get());
    engine::log::info("end  " + szFileName);
  });
}

}  // namespace

std::shared_ptr<ZRMemoryStream> ConvertJsonFile::LoadPck(const std::string& szpath) {
  const std::optional<engine::Bytes> bytes = engine::platform::files::readAll(szpath);
  if (!bytes) {
    engine::log::warn("ConvertJsonFile: " + szpath + " cannot be read; skipped");
    return nullptr;
  }
  if (bytes->size() < kMinFileBytes) {
    engine::log::warn("ConvertJsonFile: " + szpath + " is under " + std::to_string(kMinFileBytes) +
                      " bytes and holds no ship; skipped");
    return nullptr;
  }
  std::shared_ptr<ZRMemoryStream> stream = ZRLib::Uncompress(*bytes, kHeaderBytes);
  if (stream == nullptr) engine::log::warn("ConvertJsonFile: " + szpath + " does not inflate; skipped");
  return stream;
}

void ConvertJsonFile::MakeAirFile() { Convert<ZRAirObject>("AirObject", "AirCraft", kShipWidth); }

void ConvertJsonFile::MakeBuildFile() { Convert<ZRBuildObject>("BuildObject", "Gamedata", 0); }

void ConvertJsonFile::onToolGui() {
  if (engine::gui::button({0.0f, 0.0f, 200.0f, 200.0f}, "Make")) MakeAirFile();
}
