#pragma once
// ZRChattingManager: the world chat's lines, oldest first, at most MAXCOUNT: the lines the
// server relays and the system lines the game writes. Each line is rich-text markup; names and
// chat texts come from other players and are escaped, so their markup shows as typed. Kept for
// the whole run. Main thread only.

#include <list>
#include <string>
#include <string_view>

#include "foundation/framework/ZRBaseManager.hpp"

class ZRChattingManager : public ZRManager<ZRChattingManager> {
 public:
  static constexpr int MAXCOUNT = 100;
  // Longest name and chat text kept (bytes, cut at a character boundary).
  static constexpr std::size_t kMaxName = 64;
  static constexpr std::size_t kMaxText = 512;

  std::list<std::string> m_kList;

  // A relayed line: the name in yellow, the text in white, one trailing blank.
  void AddChatt(std::string_view szName, std::string_view szText);
  // A game line in cyan: the text's localisation.
  void SystemMessage(std::string_view szText);
  // The whole list; the count is not read.
  const std::list<std::string>& GetData(int nCount) const;

 private:
  void Add(std::string szLine);
};
