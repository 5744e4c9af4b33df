/*
 * Pairs up hex digits once spaces are dropped, so "0 1F F" gives 01 FF; an unpaired last digit
 * adds no byte.
 */
#pragma once
// Bytes from hex text ("01 00 FF"), spaces ignored.

#include <string>
#include <string_view>

#include "engine/core/bytes.hpp"

inline engine::Bytes HexBytes(std::string_view hex) {
  engine::Bytes bytes;
  std::string digits;
  for (char c : hex) {
    if (c != ' ') digits.push_back(c);
  }
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}
