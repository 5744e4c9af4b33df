#pragma once
// ZRMemoryStream: bytes with one position shared by reads and writes. A growable stream
// appends at its end; a fixed stream, made over existing bytes, keeps its length. Shared
// through shared_ptr by the byte streams and helpers that hand it on; main thread only.

#include <cstddef>
#include <span>

#include "engine/core/bytes.hpp"

class ZRMemoryStream {
 public:
  // Largest length a growable stream reaches; the largest real record is a few MiB, and a
  // position taken from damaged data must not make it allocate gigabytes of zeros.
  static constexpr std::size_t kMaxLength = std::size_t{256} << 20;

  // An empty growable stream.
  ZRMemoryStream() = default;
  ZRMemoryStream(engine::Bytes bytes, bool bGrowable);

  std::size_t Length() const { return m_Data.size(); }
  std::size_t Position() const { return m_nPosition; }
  // May stand beyond the end; a write there fills the gap with zeros first.
  void SetPosition(std::size_t nPosition) { m_nPosition = nPosition; }
  std::size_t Remaining() const { return m_nPosition < m_Data.size() ? m_Data.size() - m_nPosition : 0; }
  bool CanGrow() const { return m_bGrowable; }
  const engine::Bytes& Data() const { return m_Data; }

  // Reads exactly out.size() bytes and moves past them; false (position unchanged) when
  // fewer are left.
  bool Read(std::span<std::uint8_t> out);
  // Overwrites at the position and appends past the end. False, writing nothing, when a
  // fixed stream would have to grow, or (logged) when a growable one would grow beyond
  // kMaxLength (a position near the top of size_t included).
  bool Write(engine::ByteView bytes);

 private:
  engine::Bytes m_Data;
  std::size_t m_nPosition = 0;
  bool m_bGrowable = true;
};
