#pragma once
// ZRJSon: the game's document, one JSON object (member order kept) with forgiving typed
// getters, a set-or-add setter, and one binary form: the zlib block of the object's BSON.
// The object is shared with whoever handed it in (a server message, a nested value); the
// holder of the document owns it. Main thread only.
//
// Local document files live in the persistent data folder; the file is a byte-stream file
// (one zlib block) holding a single Buffer with the document's binary form, so the document
// is compressed twice.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/codec/json.hpp"
#include "engine/core/bytes.hpp"
#include "engine/core/datetime.hpp"
#include "foundation/storage/ZRMemoryStream.hpp"

class ZRJSon {
 public:
  // An empty object.
  ZRJSon();
  // Around the given object itself (shared, not copied); null gives an absent object.
  explicit ZRJSon(std::shared_ptr<engine::Json> jData);
  // The object decoded from the binary form; absent when the bytes decode to nothing.
  // Throws ZRDataError for BSON that does not decode.
  explicit ZRJSon(engine::ByteView bytes);

  // Sets a member in its place, or appends it. An absent object is started afresh.
  void Add(const std::string& propertyName, engine::Json value);
  // A byte array, held as a BSON binary.
  void Add(const std::string& propertyName, const engine::Bytes& value);
  // A date-time, held as {"$date": milliseconds since 1970}.
  void Add(const std::string& propertyName, engine::DateTime value);
  // Parses JSON text (member names may be unquoted) into the object. False for an empty
  // text (the document is unchanged); throws ZRDataError for text that is not a JSON object.
  bool LoadString(std::string_view text);
  // The object becomes the one decoded from the binary form (absent when nothing decodes).
  // Throws ZRDataError for BSON that does not decode, as the constructor does.
  void SetData(engine::ByteView bytes);
  // Drops every member: a new empty object.
  void Close();

  // Member getters; key compared exactly. A missing member (or absent object) gives 0, "",
  // nothing or the zero date. The text of a member is a string itself, a number in decimal
  // (12.0 as "12"), "" for null, and JSON text for objects and arrays.
  std::int32_t GetInt(std::string_view key) const;
  float GetFloat(std::string_view key) const;
  std::string GetString(std::string_view key) const;
  // Nothing for a missing or null member; throws ZRDataError for a member that holds
  // anything but bytes.
  std::optional<engine::Bytes> GetBytes(std::string_view key) const;
  // The member itself, alive as long as the object; null when missing.
  engine::Json* GetJson(std::string_view key) const;
  // {"$date": ms}, or a text in ISO 8601 or "yyyy/MM/dd HH:mm:ss" (UTC without an offset).
  // Anything else is logged and gives the zero date.
  engine::DateTime GetTime(std::string_view key) const;

  // The same getters on any JSON value (server messages and their parts); null is no token.
  static std::int32_t GetInt(const engine::Json* token, std::string_view key);
  static float GetFloat(const engine::Json* token, std::string_view key);
  static std::string GetString(const engine::Json* token, std::string_view key);
  // Null also for a member whose text is empty ("" counts as missing).
  static const engine::Json* GetJson(const engine::Json* token, std::string_view key);
  static engine::DateTime GetTime(const engine::Json* token, std::string_view key);

  // The object exists and has a member.
  bool IsLoad() const;
  const std::shared_ptr<engine::Json>& GetObject() const { return m_jData; }
  // JSON text of the object; "" when it is absent.
  std::string ToString() const;
  // The binary form; nothing for an absent object.
  std::optional<engine::Bytes> ToArray() const;
  // The binary form as a read stream at 0; null for an absent object.
  std::shared_ptr<ZRMemoryStream> GetStream() const;

  // Read-only byte assets shipped with the game, by resource path ("Gamedata/name", no
  // extension). Load and LoadGamedata take the full path: a missing asset gives null and
  // leaves the document as it was; otherwise the object becomes the one decoded from the
  // asset (absent, so null, for an empty asset) and is returned. LoadFile reads
  // "Gamedata/{name}" and gives false for a missing asset, true otherwise. BSON that does not
  // decode throws ZRDataError and leaves the document as it was.
  std::shared_ptr<engine::Json> Load(std::string_view path);
  std::shared_ptr<engine::Json> LoadGamedata(std::string_view path) { return Load(path); }
  bool LoadFile(std::string_view name);

  // Make the binary form and keep it nowhere: shipped assets are built, never written, in
  // the game. Both give true.
  bool Save(const std::string& path) const;
  bool SaveFile(const std::string& name) const;

  // name is a plain file name in the persistent data folder; anything that could lead out
  // of it is refused with a log line. A failed write, or a document with no BSON form (a text
  // that is not UTF-8), is logged, not reported, and leaves the file as it was.
  void SaveLocal(const std::string& name) const;
  // False, leaving the document as it was, for a missing, empty or undecodable file, an
  // empty Buffer, or a Buffer that does not inflate (a damaged file, not a load of no
  // object). Throws ZRDataError when the Buffer's count passes the file's end or its BSON
  // does not decode; the document is unchanged then too.
  bool LoadLocal(const std::string& name);

  std::shared_ptr<engine::Json> m_jData;
};
