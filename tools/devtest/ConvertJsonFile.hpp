#pragma once
// ConvertJsonFile: turns legacy ship files into ship documents. Each file of
// "{documents}/oldfile/AirObject" (4 header bytes, then a zlib block holding the legacy cell list)
// is read into a new 32-wide ZRAirObject and its document written to
// "{data}/Resources/AirCraft/{file name}.bytes", the source's extension kept inside the name, so
// "Ship.pck" becomes "AirCraft/Ship.pck.bytes" and loads as the ship asset "AirCraft/Ship.pck".
// A file shorter than 10 bytes holds no block and is skipped with a log line, as is one whose
// block does not inflate; a version the reader does not know still gives an (empty) document.
// Each file logs "begin  {name}" and "end  {name}".
//
// Its screen is one immediate-mode button "Make" that converts the ship folder. The whole run
// happens inside that call. A scene component; main thread only.

#include <memory>
#include <string>

#include "engine/scene/component.hpp"

class ZRMemoryStream;

class ConvertJsonFile : public engine::Component {
 public:
  // The file's bytes after its 4-byte header, inflated; null (logged) when the file cannot be
  // read, is shorter than 10 bytes or does not inflate.
  static std::shared_ptr<ZRMemoryStream> LoadPck(const std::string& szpath);
  // Converts every file of the ship folder.
  void MakeAirFile();
  // The same for "oldfile/BuildObject" into "Resources/Gamedata/{name}.bytes"; a building has
  // no legacy reader, so its documents hold no cells. Nothing calls it.
  void MakeBuildFile();
  // MakeAirFile only.
  void MakeFile() { MakeAirFile(); }

  void onToolGui() override;
};
