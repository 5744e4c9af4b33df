#pragma once
// ZRUserData: one ship's state as a 24-byte record: the id (Int32), then x, y, z, yaw and hit
// points (floats), all little-endian. Nothing uses it.

#include <cstddef>
#include <cstdint>

#include "engine/core/bytes.hpp"

class ZRUserData {
 public:
  static constexpr std::size_t kSize = 24;

  std::int32_t m_nID = 0;
  float m_fX = 0.0f;
  float m_fY = 0.0f;
  float m_fZ = 0.0f;
  float m_fYaw = 0.0f;
  float m_fHP = 0.0f;

  void Copy(const ZRUserData& other) { *this = other; }
  engine::Bytes Write() const;
  // Reads the first 24 bytes; false, and nothing changed, for a shorter run.
  bool Read(engine::ByteView bytes);
};
