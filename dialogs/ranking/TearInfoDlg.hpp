#pragma once
// TearInfoDlg: the grade chart window (WindowUI), reached through Instance(): the player's
// marker is placed on the marker position of the player's grade. Main thread only.

#include <string>
#include <vector>

#include "engine/scene/ref.hpp"
#include "ui/framework/WindowUI.hpp"

namespace engine {
class SceneObject;
}

class TearInfoDlg : public WindowUI<TearInfoDlg> {
 public:
  // Fields, in declared order; the scene sets the references.
  std::vector<engine::Ref<engine::SceneObject>> m_gPos;  // marker positions, one per grade picture
  engine::Ref<engine::SceneObject> m_gMyGrade;           // the player's marker

  // The marker moved to the player's grade, then the window opens.
  void Open() override;

  // The marker index of a grade picture stem: "silver" 1 .. "master" 5, any other 0.
  static int MarkerIndex(const std::string& szStem);
};
