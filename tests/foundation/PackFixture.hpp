#pragma once
// Test helpers for data packs: the hand-checked inflated pack image kept beside this file, a
// pack built entry by entry, and a store holding the pack and table managers on one object.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/core/bytes.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/storage/ZRFile.hpp"
#include "foundation/data/ZRFileManager.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/data/ZRTableManager.hpp"

// The inflated pack image of fixtures/small_pack.hex.
inline engine::Bytes SmallPackImage() {
  const std::filesystem::path file = std::filesystem::path(__FILE__).parent_path() / "fixtures" / "small_pack.hex";
  std::ifstream in(file);
  EXPECT_TRUE(in) << "fixture missing: " << file;
  engine::Bytes bytes;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line.substr(0, line.find('#')));
    std::string pair;
    while (words >> pair) bytes.push_back(static_cast<std::uint8_t>(std::stoi(pair, nullptr, 16)));
  }
  return bytes;
}

// Bytes of a text.
inline engine::Bytes TextBytes(std::string_view text) { return engine::Bytes(text.begin(), text.end()); }

// The table index entries written field by field: (name, offset) pairs, then the texts at
// their offsets.
inline engine::Bytes IndexHeader(std::initializer_list<std::pair<std::string, std::int32_t>> entries,
                                 std::int16_t count) {
  ZRFile f;
  f.PutInt16(count);
  for (const auto& [name, offset] : entries) {
    f.PutString(name);
    f.PutInt32(offset);
  }
  return f.ToArray();
}

// The compressed pack of an inflated image.
inline engine::Bytes Deflated(const engine::Bytes& inflated) { return ZRVexalLib::ZRLib::compressByte(inflated); }

// The two table managers on one scene object, as on the game's root.
struct TableStore {
  TableStore() : object(engine::SceneObject::create("Managers")) {
    files = &object->addComponent<ZRFileManager>();
    tables = &object->addComponent<ZRTableManager>();
  }
  // Loads a pack document made of the given entries.
  void SetPack(const engine::Bytes& header, const engine::Bytes& file) {
    ZRJSon pack;
    pack.Add("csvfileheader", header);
    pack.Add("csvfile", file);
    files->LoadPack(*pack.ToArray());
  }

  engine::Ref<engine::SceneObject> object;
  ZRFileManager* files = nullptr;
  ZRTableManager* tables = nullptr;
};
