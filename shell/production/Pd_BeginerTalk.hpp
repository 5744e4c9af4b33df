#pragma once
// Pd_BeginerTalk: a fixed talk list for a production page; each ChangeText (bound in the
// template's call lists) gives the page above the next line, walking the list and wrapping
// around. The position in the list is shared by every instance for the life of the process. A
// component of production templates; main thread only.

#include <string>
#include <vector>

#include "engine/scene/component.hpp"

class Pd_BeginerTalk : public engine::Component {
 public:
  std::vector<std::string> TALKS;  // at least one line
  static inline int m_nCount = 0;  // the next line

  // The page above gets TALKS[m_nCount mod length] as its text; an empty list gives nothing.
  void ChangeText();
};
