#pragma once
// PacketFile: a log of the player's sent position datagrams with their delays. Its steps do
// nothing, so the list stays empty.

#include <vector>

#include "engine/core/bytes.hpp"

class PacketFile {
 public:
  struct PCKETDATA {
    float m_DeleyTime = 0.0f;
    engine::Bytes m_kBytes;
  };

  std::vector<PCKETDATA> m_kList;
  float m_fStarttime = 0.0f;

  void Begin() {}
  void AddData(engine::ByteView /*bytes*/) {}
  void Save() {}
};
