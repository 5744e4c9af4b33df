/*
 * Copies bytes in and out at one position that Read and Write both advance. The whole request is
 * checked before anything is copied, so a refused call changes neither the data nor the position.
 */
#include "foundation/storage/ZRMemoryStream.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/log.hpp"

ZRMemoryStream::ZRMemoryStream(engine::Bytes bytes, bool bGrowable) : m_Data(std::move(bytes)), m_bGrowable(bGrowable) {}

bool ZRMemoryStream::Read(std::span<std::uint8_t> out) {
  if (out.size() > Remaining()) return false;
  std::copy_n(m_Data.begin() + static_cast<std::ptrdiff_t>(m_nPosition), out.size(), out.begin());
  m_nPosition += out.size();
  return true;
}

bool ZRMemoryStream::Write(engine::ByteView bytes) {
  // An empty write succeeds even on a fixed stream or beyond the end, and fills no gap.
  if (bytes.empty()) return true;
  // Measured against what is left, so a position near the top of size_t cannot wrap the end.
  if (m_nPosition > m_Data.size() || bytes.size() > m_Data.size() - m_nPosition) {
    if (!m_bGrowable) return false;
    if (m_nPosition > kMaxLength || bytes.size() > kMaxLength - m_nPosition) {
      engine::log::error("ZRMemoryStream::Write: " + std::to_string(bytes.size()) + " bytes at position " +
                         std::to_string(m_nPosition) + " would grow the stream beyond " +
                         std::to_string(kMaxLength) + " bytes; nothing written");
      return false;
    }
    // With length 10, position 12 and 3 bytes to write, the stream grows to 15, and bytes 10 and
    // 11 are zeros.
    m_Data.resize(m_nPosition + bytes.size(), 0);
  }
  const std::size_t end = m_nPosition + bytes.size();
  std::copy(bytes.begin(), bytes.end(), m_Data.begin() + static_cast<std::ptrdiff_t>(m_nPosition));
  m_nPosition = end;
  return true;
}
