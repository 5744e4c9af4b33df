#include "foundation/storage/ZRMemoryStream.hpp"

#include <algorithm>
#include <utility>

ZRMemoryStream::ZRMemoryStream(engine::Bytes bytes, bool bGrowable) : m_Data(std::move(bytes)), m_bGrowable(bGrowable) {}

bool ZRMemoryStream::Read(std::span<std::uint8_t> out) {
  if (out.size() > Remaining()) return false;
  std::copy_n(m_Data.begin() + static_cast<std::ptrdiff_t>(m_nPosition), out.size(), out.begin());
  m_nPosition += out.size();
  return true;
}

bool ZRMemoryStream::Write(engine::ByteView bytes) {
  if (bytes.empty()) return true;
  const std::size_t end = m_nPosition + bytes.size();
  if (end > m_Data.size()) {
    if (!m_bGrowable) return false;
    m_Data.resize(end, 0);
  }
  std::copy(bytes.begin(), bytes.end(), m_Data.begin() + static_cast<std::ptrdiff_t>(m_nPosition));
  m_nPosition = end;
  return true;
}
