/*
 * Reads and writes untagged little-endian records over one ZRMemoryStream, and moves the whole
 * stream to and from device files, documents, game assets and the data pack. Nothing in the bytes
 * names a type, so a reader must make its Get calls in the order of the Put calls that wrote them.
 * Stored counts are checked before memory is allocated for them. A short read throws ZRDataError,
 * except that strings and raw runs are padded with zeros and single bytes return an end marker.
 * The load methods put a new stream in m_Stream and do not refill the old one.
 */
#include "foundation/storage/ZRFile.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/resources/resources.hpp"
#include "foundation/storage/ZRDataError.hpp"
#include "foundation/data/ZRFileManager.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "foundation/lib/ZRLib.hpp"

using ZRVexalLib::DebugX;
using ZRVexalLib::ZRLib;

namespace {

// A device file larger than this is not one of ours; the largest real one is a few MiB.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{64} << 20;

// Building the number by shifts gives the same result on any host byte order: the bytes 2C 01
// become 0x012C, which is 300. The unsigned type of the same width lets bit_cast carry negative
// numbers and floats over unchanged.
template <typename T>
T FromLittleEndian(const std::array<std::uint8_t, sizeof(T)>& bytes) {
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) bits |= std::uint64_t{bytes[i]} << (8 * i);
  using U = std::conditional_t<sizeof(T) == 2, std::uint16_t,
                               std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>;
  return std::bit_cast<T>(static_cast<U>(bits));
}

template <typename T>
std::array<std::uint8_t, sizeof(T)> ToLittleEndian(T value) {
  using U = std::conditional_t<sizeof(T) == 2, std::uint16_t,
                               std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>;
  const auto bits = static_cast<std::uint64_t>(std::bit_cast<U>(value));
  std::array<std::uint8_t, sizeof(T)> bytes{};
  for (std::size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
  return bytes;
}

// Cuts a UTF-8 text to at most max bytes without splitting a character.
std::string_view CutUtf8(std::string_view text, std::size_t max) {
  if (text.size() <= max) return text;
  // text[end] is the first byte left out. If it is a continuation byte, the cut would fall inside
  // a character, so end moves back to that character's lead byte: with max 5 and a three-byte
  // character at bytes 4 to 6, four bytes are kept.
  std::size_t end = max;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace

ZRFile::ZRFile() : m_Stream(std::make_shared<ZRMemoryStream>()) {}

// The stream is shared with the caller, so both work on the same content and position. A null one
// is replaced, which lets the other methods use m_Stream without a null check.
ZRFile::ZRFile(std::shared_ptr<ZRMemoryStream> stream)
    : m_Stream(stream ? std::move(stream) : std::make_shared<ZRMemoryStream>()) {}

ZRFile::ZRFile(engine::ByteView bytes)
    : m_Stream(std::make_shared<ZRMemoryStream>(engine::Bytes(bytes.begin(), bytes.end()), false)) {}

void ZRFile::ReadExact(std::span<std::uint8_t> out, const char* what) {
  if (!m_Stream->Read(out)) {
    throw ZRDataError(std::string("ZRFile: the data ends inside a ") + what + ": " + std::to_string(out.size()) +
                      " bytes needed at byte " + std::to_string(m_Stream->Position()) + ", " +
                      std::to_string(m_Stream->Remaining()) + " left");
  }
}

// For data that must be there in full. A damaged count is refused before the caller allocates for
// it; the byte position in the message is the one just after the count.
std::size_t ZRFile::CheckedCount(std::int64_t count, const char* what) const {
  if (count < 0) {
    throw ZRDataError(std::string("ZRFile: the ") + what + " at byte " + std::to_string(m_Stream->Position()) +
                      " has the negative count " + std::to_string(count));
  }
  if (static_cast<std::uint64_t>(count) > m_Stream->Remaining()) {
    throw ZRDataError(std::string("ZRFile: the ") + what + " at byte " + std::to_string(m_Stream->Position()) +
                      " counts " + std::to_string(count) + " bytes, but only " +
                      std::to_string(m_Stream->Remaining()) + " are left");
  }
  return static_cast<std::size_t>(count);
}

void ZRFile::WriteBytes(engine::ByteView bytes, const char* what) {
  // A growable stream that cannot grow has logged why itself.
  if (!m_Stream->Write(bytes) && !m_Stream->CanGrow()) {
    engine::log::error(std::string("ZRFile: cannot write a ") + what +
                       " past the end of a read-only stream; nothing written");
  }
}

// A stored byte gives 0 to 255, so -1 can only mean the end of the data.
int ZRFile::GetByte() {
  std::array<std::uint8_t, 1> b{};
  if (!m_Stream->Read(b)) return -1;
  return b[0];
}

char16_t ZRFile::GetChar() {
  std::array<std::uint8_t, 1> b{};
  if (!m_Stream->Read(b)) return char16_t{0xFFFF};
  return char16_t{b[0]};
}

#define ZR_FIXED_READ(Name, Type, Label)         \
  Type ZRFile::Name() {                          \
    std::array<std::uint8_t, sizeof(Type)> b{};  \
    ReadExact(b, Label);                         \
    return FromLittleEndian<Type>(b);            \
  }

ZR_FIXED_READ(GetInt16, std::int16_t, "Int16")
ZR_FIXED_READ(GetUInt16, std::uint16_t, "UInt16")
ZR_FIXED_READ(GetInt32, std::int32_t, "Int32")
ZR_FIXED_READ(GetUInt32, std::uint32_t, "UInt32")
ZR_FIXED_READ(GetInt64, std::int64_t, "Int64")
ZR_FIXED_READ(GetUInt64, std::uint64_t, "UInt64")
ZR_FIXED_READ(GetFloat, float, "Float")
ZR_FIXED_READ(GetDouble, double, "Double")

#undef ZR_FIXED_READ

std::size_t ZRFile::PaddedCount(std::int64_t count, const char* what) const {
  if (count < 0) {
    throw ZRDataError(std::string("ZRFile: the ") + what + " at byte " + std::to_string(m_Stream->Position()) +
                      " has the negative count " + std::to_string(count));
  }
  const auto n = static_cast<std::uint64_t>(count);
  // A count that fits the bytes left passes at any size; one that runs past them passes only up to
  // kMaxPaddedBytes, which bounds what a damaged count can make the caller allocate.
  if (n > m_Stream->Remaining() && n > kMaxPaddedBytes) {
    throw ZRDataError(std::string("ZRFile: the ") + what + " at byte " + std::to_string(m_Stream->Position()) +
                      " counts " + std::to_string(count) + " bytes, but only " +
                      std::to_string(m_Stream->Remaining()) + " are left and a short run is padded to at most " +
                      std::to_string(kMaxPaddedBytes));
  }
  return static_cast<std::size_t>(n);
}

void ZRFile::ReadPadded(std::span<std::uint8_t> out) {
  const std::size_t have = std::min(out.size(), m_Stream->Remaining());
  if (have > 0) m_Stream->Read(out.first(have));
  // The missing tail reads as zeros; the position stops at the end of the data.
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(have), out.end(), std::uint8_t{0});
}

// The text keeps the stored length even when padded: a count of 10 with 4 bytes left gives 10
// bytes, the last 6 of them zero.
std::string ZRFile::GetString() {
  const std::size_t n = PaddedCount(GetInt16(), "String");
  std::string text(n, '\0');
  ReadPadded(std::span(reinterpret_cast<std::uint8_t*>(text.data()), n));
  return text;
}

std::string ZRFile::GetStringLong() {
  const std::size_t n = PaddedCount(GetInt32(), "StringLong");
  std::string text(n, '\0');
  ReadPadded(std::span(reinterpret_cast<std::uint8_t*>(text.data()), n));
  return text;
}

// A count of 0 gives nullopt and not an empty buffer, so an empty PutBuffer reads back as no
// value. The count itself has been consumed by then.
std::optional<engine::Bytes> ZRFile::GetBuffer() {
  const std::int32_t stored = GetInt32();
  if (stored <= 0) {
    DebugX::Log("file error!!");
    return std::nullopt;
  }
  engine::Bytes bytes(CheckedCount(stored, "Buffer"));
  ReadExact(bytes, "Buffer");
  return bytes;
}

// No count is read from the stream; the caller must know n, as for runs written by the PutBuffer
// that takes an offset.
engine::Bytes ZRFile::GetBuffer(std::int32_t n) {
  engine::Bytes bytes(PaddedCount(n, "raw byte run"));
  ReadPadded(bytes);
  return bytes;
}

void ZRFile::GetBufferByBuffer(std::span<std::uint8_t> dest) {
  // An empty destination leaves the stream where it was, with the count unread.
  if (dest.empty()) return;
  const std::int32_t stored = GetInt32();
  if (stored <= 0) {
    engine::log::error("file error!!");
    return;
  }
  const std::size_t n = CheckedCount(stored, "Buffer");
  if (n > dest.size()) {
    throw ZRDataError("ZRFile: a Buffer of " + std::to_string(n) + " bytes does not fit the " +
                      std::to_string(dest.size()) + " bytes given for it");
  }
  // Bytes of dest after the first n keep their old content.
  ReadExact(dest.first(n), "Buffer");
}

void ZRFile::GetBufferSkip() {
  const std::int32_t stored = GetInt32();
  if (stored <= 0) {
    engine::log::error("file error!!");
    return;
  }
  const std::size_t n = CheckedCount(stored, "skipped Buffer");
  m_Stream->SetPosition(m_Stream->Position() + n);
}

// Keeps the low 8 bits: 300 is written as 44 and -1 as 255.
void ZRFile::PutByte(int value) {
  const std::array<std::uint8_t, 1> b{static_cast<std::uint8_t>(value & 0xff)};
  WriteBytes(b, "Byte");
}

// Only the low byte is stored, so characters up to 0xFF are the ones GetChar can return unchanged.
void ZRFile::PutChar(char16_t value) {
  const std::array<std::uint8_t, 1> b{static_cast<std::uint8_t>(value & 0xff)};
  WriteBytes(b, "Char");
}

void ZRFile::PutInt16(std::int16_t value) { WriteBytes(ToLittleEndian(value), "Int16"); }
void ZRFile::PutUInt16(std::uint16_t value) { WriteBytes(ToLittleEndian(value), "UInt16"); }
void ZRFile::PutInt32(std::int32_t value) { WriteBytes(ToLittleEndian(value), "Int32"); }
void ZRFile::PutUInt32(std::uint32_t value) { WriteBytes(ToLittleEndian(value), "UInt32"); }
void ZRFile::PutInt64(std::int64_t value) { WriteBytes(ToLittleEndian(value), "Int64"); }
void ZRFile::PutUInt64(std::uint64_t value) { WriteBytes(ToLittleEndian(value), "UInt64"); }
void ZRFile::PutFloat(float value) { WriteBytes(ToLittleEndian(value), "Float"); }
void ZRFile::PutDouble(double value) { WriteBytes(ToLittleEndian(value), "Double"); }

void ZRFile::PutString(std::string_view text) {
  const std::string_view fitted = CutUtf8(text, kMaxStringBytes);
  if (fitted.size() != text.size()) {
    engine::log::warn("ZRFile::PutString: a text of " + std::to_string(text.size()) + " UTF-8 bytes is cut to " +
                      std::to_string(fitted.size()) + "; a String holds at most 32767");
  }
  // The cut above keeps the size within a signed 16-bit number; a larger one would turn negative
  // here, and GetString throws on a negative count.
  PutInt16(static_cast<std::int16_t>(fitted.size()));
  WriteBytes(engine::ByteView(reinterpret_cast<const std::uint8_t*>(fitted.data()), fitted.size()), "String");
}

void ZRFile::PutStringLong(std::string_view text) {
  PutInt32(static_cast<std::int32_t>(text.size()));
  WriteBytes(engine::ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), "StringLong");
}

// The count goes first, which is the form that GetBuffer without arguments, GetBufferByBuffer and
// GetBufferSkip read.
void ZRFile::PutBuffer(engine::ByteView bytes) {
  PutInt32(static_cast<std::int32_t>(bytes.size()));
  WriteBytes(bytes, "Buffer");
}

void ZRFile::PutBuffer(engine::ByteView bytes, std::size_t offset, std::size_t len) {
  // The offset is tested first so that the subtraction cannot wrap. With 10 bytes, offset 8 and
  // len 3, only 2 remain and the call is refused.
  if (offset > bytes.size() || len > bytes.size() - offset) {
    engine::log::error("ZRFile::PutBuffer: " + std::to_string(len) + " bytes from " + std::to_string(offset) +
                       " lie outside the " + std::to_string(bytes.size()) + " bytes given; nothing written");
    return;
  }
  WriteBytes(bytes.subspan(offset, len), "byte run");
}

void ZRFile::Seek(std::size_t n) { m_Stream->SetPosition(n); }

std::size_t ZRFile::GetPosition() const { return m_Stream->Position(); }

engine::Bytes ZRFile::ToArray() const { return m_Stream->Data(); }

void ZRFile::Save(const std::string& path) {
  // Compression comes before the file is opened, so a failure here leaves the old file as it was.
  const engine::Bytes block = ZRLib::compressByte(m_Stream->Data());
  std::string reason;
  if (block.empty()) {
    reason = "compression failed";
  } else {
    // Truncated, so a shorter content never leaves the old file's tail behind.
    std::ofstream out(path, std::ios::binary | std::ios::out | std::ios::trunc);
    if (!out) {
      reason = std::error_code(errno, std::generic_category()).message();
    } else {
      out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size()));
      out.close();
      // Closing flushes the buffer, so the stream's state is tested only now; a full disk may not
      // show any earlier.
      if (!out) reason = "the write did not complete";
    }
  }
  if (!reason.empty()) engine::log::warn("Failed to deserialize a file " + path + " (Reason: " + reason + ")");
}

// Returns false for a missing, empty or oversized file or one that does not inflate, and throws
// when an existing file cannot be read in full. The current stream stays in place in these cases;
// inflated data of length 0 replaces it and still returns false.
bool ZRFile::Load(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size == 0) return false;
  // The limit of 64 MiB is on the compressed size and is tested before the buffer is allocated.
  if (size > kMaxFileBytes) {
    engine::log::error("ZRFile::Load: " + path + " holds " + std::to_string(size) +
                       " bytes, more than any byte-stream file; not read");
    return false;
  }
  engine::Bytes bytes(static_cast<std::size_t>(size));
  {
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in || in.gcount() != static_cast<std::streamsize>(bytes.size())) {
      throw ZRDataError("ZRFile::Load: cannot read " + path);
    }
  }
  std::shared_ptr<ZRMemoryStream> inflated = ZRLib::Uncompress(bytes, 0);
  if (!inflated) return false;
  m_Stream = std::move(inflated);
  return m_Stream->Length() > 0;
}

// The bytes go into the document without the compression step used for files.
void ZRFile::Save(ZRJSon& doc, const std::string& name) const { doc.Add(name, m_Stream->Data()); }

bool ZRFile::Load(const ZRJSon& doc, const std::string& name) {
  if (doc.GetJson(name) == nullptr) return false;
  // A member that is there but yields no bytes gives an empty stream and still counts as loaded.
  std::optional<engine::Bytes> bytes = doc.GetBytes(name);
  m_Stream = std::make_shared<ZRMemoryStream>(bytes ? std::move(*bytes) : engine::Bytes(), false);
  return true;
}

void ZRFile::ImportJSon(const ZRJSon& doc) {
  std::optional<engine::Bytes> bytes = doc.ToArray();
  m_Stream = std::make_shared<ZRMemoryStream>(bytes ? std::move(*bytes) : engine::Bytes(), false);
}

void ZRFile::ExportJSon(ZRJSon& doc) const { doc.SetData(m_Stream->Data()); }

// Game assets are inflated the same way as device files, and an absent resource system counts as a
// missing asset.
bool ZRFile::LoadGamedata(const std::string& name) {
  engine::Resources* resources = engine::Resources::current();
  std::shared_ptr<const engine::Bytes> asset = resources ? resources->bytes("Gamedata/" + name) : nullptr;
  if (asset == nullptr) return false;
  std::shared_ptr<ZRMemoryStream> inflated = ZRLib::Uncompress(*asset, 0);
  if (!inflated) return false;
  m_Stream = std::move(inflated);
  return m_Stream->Length() > 0;
}

void ZRFile::SaveGamedata(const std::string&) const {}

bool ZRFile::LoadResources(const std::string& name) {
  const ZRFileManager* pack = ZRFileManager::Instance();
  if (pack == nullptr) {
    engine::log::warn("ZRFile::LoadResources: no data pack is loaded; \"" + name + "\" is not read");
    return false;
  }
  // Pack entries become the stream without a call to Uncompress. Loading and saving both pass the
  // name through DelExtString, so they agree on the key.
  std::optional<engine::Bytes> bytes = pack->OpenReadByte(ZRLib::DelExtString(name));
  if (!bytes) return false;
  m_Stream = std::make_shared<ZRMemoryStream>(std::move(*bytes), false);
  return true;
}

void ZRFile::SaveResources(const std::string& name) const {
  ZRFileManager* pack = ZRFileManager::Instance();
  if (pack == nullptr) {
    engine::log::warn("ZRFile::SaveResources: no data pack is loaded; \"" + name + "\" is not stored");
    return;
  }
  pack->AddFile(ZRLib::DelExtString(name), m_Stream->Data());
}
