#pragma once
// TutoClose: a tutorial step's closing script, on the step's first child object. Playing it
// reports the step to the server, removes the step of its number and raises or clears one
// shared UI flag, which lets the next step's condition come true. A scene component. Main
// thread only.

#include <cstdint>

#include "engine/scene/component.hpp"

class TutoClose : public engine::Component {
 public:
  // Seconds after the play at which the step goes.
  static constexpr float kDestroyDelay = 1.0f;

  // Fields, in declared order (scene values).
  std::int32_t m_nNumber = 0;       // the server's first-time flag, and the step to remove
  std::int32_t m_nValueNumber = 0;  // index into ZRShowUI::g_bValueList
  bool m_bSetValue = false;         // the value written there

  // Sends m_nNumber when above 0 (the link sends a number once per account), destroys the object
  // of the first step on this object or a parent whose number matches kDestroyDelay later (with
  // everything below it), and writes the flag; an index outside the list is logged once and
  // writes nothing.
  void Play();

 private:
  bool _bRangeLogged = false;
};
