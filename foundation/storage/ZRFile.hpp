#pragma once
// ZRFile: the little-endian byte stream every binary record is written in. Typed reads and
// writes at one position, and whole-stream transfers to and from device files (one
// compressed block), document members and documents. Lives as long as the operation that
// made it; main thread only.
//
// Short data: a fixed-width read (Int16 to Double) with too few bytes left throws
// ZRDataError, which ends the reading operation. String, StringLong and raw-byte reads with
// fewer bytes left than their count give a value of the full count whose missing tail is zero
// bytes, and stop at the end of the data; stored files rely on this. A 32-bit count is padded
// only up to kMaxPaddedBytes, so a damaged count cannot ask for gigabytes: beyond that, and for
// any negative count, the read throws ZRDataError. Buffer reads (a length, then the bytes)
// never pad: a length beyond the bytes left throws.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/codec/zlib.hpp"
#include "engine/core/bytes.hpp"
#include "foundation/storage/ZRMemoryStream.hpp"

class ZRJSon;

class ZRFile {
 public:
  // Largest String payload: its count is a signed 16-bit value.
  static constexpr std::size_t kMaxStringBytes = 32767;
  // Largest short text or byte run padded with zeros: the inflate cap, which no stream loaded
  // from a file or resource exceeds.
  static constexpr std::size_t kMaxPaddedBytes = engine::zlib::kDefaultMaxOut;

  // An empty growable stream.
  ZRFile();
  // Around the given stream itself (shared, not copied).
  explicit ZRFile(std::shared_ptr<ZRMemoryStream> stream);
  // A fixed-length read stream over a copy of the bytes.
  explicit ZRFile(engine::ByteView bytes);

  // -1 at the end (the position stays).
  int GetByte();
  // 65535 at the end (the position stays).
  char16_t GetChar();
  std::int16_t GetInt16();
  std::uint16_t GetUInt16();
  std::int32_t GetInt32();
  std::int32_t GetInt() { return GetInt32(); }
  std::uint32_t GetUInt32();
  std::int64_t GetInt64();
  std::uint64_t GetUInt64();
  float GetFloat();
  double GetDouble();
  // Int16 count of UTF-8 bytes, then the bytes; a short text is padded with NULs.
  std::string GetString();
  // Int32 count of UTF-8 bytes, then the bytes; padded as GetString up to kMaxPaddedBytes.
  std::string GetStringLong();
  // Int32 length, then the bytes. Nothing for a stored length of 0 or less (the position
  // stands after the length).
  std::optional<engine::Bytes> GetBuffer();
  // n raw bytes; a short run is padded with zeros up to kMaxPaddedBytes.
  engine::Bytes GetBuffer(std::int32_t n);
  // Int32 length n, then n bytes into the start of dest; an empty dest reads nothing. A
  // length of 0 or less is logged and nothing more is read; one beyond dest throws.
  void GetBufferByBuffer(std::span<std::uint8_t> dest);
  // Int32 length n, then moves n bytes on; a length of 0 or less is logged and ignored.
  void GetBufferSkip();

  // The low 8 bits.
  void PutByte(int value);
  // The low byte of the character.
  void PutChar(char16_t value);
  void PutInt16(std::int16_t value);
  void PutUInt16(std::uint16_t value);
  void PutInt32(std::int32_t value);
  void PutInt(std::int32_t value) { PutInt32(value); }
  void PutUInt32(std::uint32_t value);
  void PutInt64(std::int64_t value);
  void PutUInt64(std::uint64_t value);
  void PutFloat(float value);
  void PutDouble(double value);
  // A text over kMaxStringBytes is cut at the last whole character that fits, with a warning.
  void PutString(std::string_view text);
  void PutStringLong(std::string_view text);
  // Int32 length, then the bytes.
  void PutBuffer(engine::ByteView bytes);
  // len raw bytes from offset; a range outside bytes is logged and writes nothing.
  void PutBuffer(engine::ByteView bytes, std::size_t offset, std::size_t len);

  void Seek(std::size_t n);
  std::size_t GetPosition() const;
  const std::shared_ptr<ZRMemoryStream>& GetStream() const { return m_Stream; }
  // The whole content, wherever the position stands.
  engine::Bytes ToArray() const;

  // The whole content as one compressed block, replacing the file at path (truncated).
  // Failures are logged, not reported.
  void Save(const std::string& path);
  // The inflated content of the file at path, as a growable stream at 0. False when the file
  // is missing, empty, or does not inflate (the stream then stays as it was), or when it
  // inflates to no bytes.
  bool Load(const std::string& path);
  // Member name of doc becomes a binary value holding the whole content.
  void Save(ZRJSon& doc, const std::string& name) const;
  // A read stream over the binary member name of doc; false when doc has none.
  bool Load(const ZRJSon& doc, const std::string& name);
  // A read stream over the binary form of doc.
  void ImportJSon(const ZRJSon& doc);
  // doc's object becomes the one decoded from the whole content.
  void ExportJSon(ZRJSon& doc) const;
  // The inflated content of the read-only resource "Gamedata/{name}", as a growable stream
  // at 0. False when the resource is missing or does not inflate (the stream then stays as it
  // was), or when it inflates to no bytes.
  bool LoadGamedata(const std::string& name);
  // Read-only resources are never written; callers may call it freely.
  void SaveGamedata(const std::string& name) const;
  // A read stream over the data-pack entry named name without its extension; false when
  // the pack (or its manager) has no such entry.
  bool LoadResources(const std::string& name);
  // The pack entry named name without its extension becomes the whole content; in memory
  // only. Without a pack manager it is logged and nothing changes.
  void SaveResources(const std::string& name) const;

 private:
  // Reads exactly out.size() bytes or throws, naming what was being read.
  void ReadExact(std::span<std::uint8_t> out, const char* what);
  void WriteBytes(engine::ByteView bytes, const char* what);
  // A stored count checked against the bytes left.
  std::size_t CheckedCount(std::int64_t count, const char* what) const;
  // A stored count of a text or byte run that may be padded: not negative, and within
  // kMaxPaddedBytes when more than the bytes left.
  std::size_t PaddedCount(std::int64_t count, const char* what) const;
  // Reads what is left up to out.size() bytes and zeros the rest of out.
  void ReadPadded(std::span<std::uint8_t> out);

  std::shared_ptr<ZRMemoryStream> m_Stream;
};
