#pragma once
// The behaviour-script label table: each Korean label, the name of the node routine it starts,
// and the family of nodes it belongs to. A label matches only character for character.

#include <span>
#include <string_view>

enum class ZRAINodeFamily {
  Flow,        // chance, waits, timers, once, start, reset
  Perception,  // attitude, enemy search and tests
  Attack,      // shots, block shots, bombs
  Owner,       // multiplayer connection and ownership
  Movement,    // idling, paths, chase, turns
  Block,       // terrain targets and resource areas
  Station,     // stations, resources, repairs
  Group,       // group formations and bosses
};

struct ZRAILabel {
  std::string_view m_szLabel;
  std::string_view m_szNode;
  ZRAINodeFamily m_eFamily;
};

// All 139 entries, in table order.
std::span<const ZRAILabel> ZRAILabels();
// The entry of a label, or null.
const ZRAILabel* ZRAIFindLabel(std::string_view szLabel);
