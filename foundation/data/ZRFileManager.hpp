#pragma once
// ZRFileManager: the data pack "Gamedata/zrgame", a read-only byte asset holding one document
// whose members are named byte entries (the table index, the sheet texts, the authoring
// tool's lists). Loaded by the create step and handed out by entry name; changes stay in
// memory, since the game never writes a shipped asset. A component of the game's root that
// lives as long as the app. Main thread only.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/bytes.hpp"
#include "foundation/framework/ZRBaseManager.hpp"
#include "foundation/storage/ZRFile.hpp"
#include "foundation/storage/ZRJSon.hpp"

class ZRFileManager : public ZRManager<ZRFileManager> {
 public:
  // Resource path of the pack.
  static constexpr const char* kPackPath = "Gamedata/zrgame";

  // Loads the pack; a missing or undecodable asset leaves it empty (logged).
  void Create() override;

  // The pack document from its binary form, replacing the one held; false (pack left empty,
  // logged) when the bytes do not decode to an object.
  bool LoadPack(engine::ByteView bytes);

  // A new read stream over the entry's bytes; nothing when the pack lacks it or the member
  // holds no bytes (logged).
  std::optional<ZRFile> OpenRead(std::string_view name) const;
  // The entry's bytes; nothing as above.
  std::optional<engine::Bytes> OpenReadByte(std::string_view name) const;
  // The member as a document sharing its object; a missing or non-object member is first set
  // to an empty object. The member keeps its place only until the pack gains an entry or is
  // loaded again: take it, use it, and ask again after such a change.
  ZRJSon GetObject(const std::string& name);
  // Sets the entry, replacing one of that name or adding it.
  void AddFile(const std::string& name, const engine::Bytes& bytes);
  // Empties the pack.
  void Reset();
  // Builds the pack's binary form under the name "zrgame"; writes nothing.
  void Save();

  ZRJSon m_kJSonData;
};
