#pragma once
// ShowHelp: one tutorial step in the scene, inside a group of a UI condition switch (ZRShowUI)
// that asks it to run while the group is shown. The first run opens a help bubble through the
// scene hub (Game_App) and may hold the stage (ZRGlobal::g_GameStop); when the bubble closes the
// step runs its child step, or, without one, its closing script (TutoClose), which removes the
// step. Main thread only.

#include <cstdint>
#include <string>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class SceneObject;
}

class TutoClose;

class ShowHelp : public engine::Component {
 public:
  // The bubble kind.
  enum class STYPE : int {
    NORMAL = 0,        // a talk bubble
    CURSOR = 1,        // a bubble with a cursor and a highlighted control
    SIMPLECURSOR = 2,  // a cursor without the dark backdrop
  };

  // True while a step's bubble is shown; the tip banner stays silent meanwhile.
  static inline bool g_bActive = false;

  // Fields, in declared order (scene values).
  bool m_bCursorRight = false;  // bubble on the right side (cursor bubbles)
  bool m_bTop = false;          // bubble at the top (cursor bubble)
  bool m_bGameStop = false;     // ZRGlobal::g_GameStop while the step shows
  bool m_bBkimage = true;       // dark backdrop behind the bubble
  STYPE m_kType = STYPE::NORMAL;
  bool m_bClickbtn = false;                     // the player must press the highlighted control
  engine::Ref<engine::SceneObject> m_gForcus;   // the control to point at and highlight
  engine::Ref<engine::SceneObject> m_gPos;      // the cursor's world position
  std::int32_t m_nNumber = 0;                   // the closing script removes the step of its number
  std::string m_szTalk;                         // text key of the bubble; pages separated by "&"
  engine::Ref<engine::SceneObject> m_gVisible;  // shown while the step is active
  engine::Ref<ShowHelp> m_gChild;               // the next step, run when this one closes
  engine::Ref<TutoClose> m_kTutoClose;          // the closing script, from the first child object
  bool m_bShowed = false;                       // the bubble was shown
  bool m_bClosed = false;                       // the bubble was closed

  // Hides m_gVisible and the child step's object and takes the closing script from the first
  // child object.
  void onWake() override;

  // The step runs when due: false while its object is inactive. The first run opens the bubble
  // and answers true; later runs answer false, and once the bubble has closed they run the child
  // step or the closing script.
  bool Show();
  // The bubble's close action: ends the stage hold this step set, then runs the child step or
  // the closing script.
  void Close();
  // Hides m_gVisible and the child step's object.
  void AllFalse();

 private:
  // The child step's object shows and the child runs (forgotten once it has shown); without a
  // child the closing script plays.
  void RunNext();
  void OpenBubble();

  bool _bStopped = false;  // this step set g_GameStop
  bool _bNoHubLogged = false;
};
