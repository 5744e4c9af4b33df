#pragma once
// ZRMainGame: the component on the game scene's root object, itself a registered manager (whose
// own create step nothing calls). Its start step brings up the managers on the root's direct
// children in child order; each frame the back key held down goes to the current page. Owned by
// the root object, which lives as long as the app.

#include "foundation/framework/ZRBaseManager.hpp"

class ZRMainGame : public ZRManager<ZRMainGame> {
 public:
  void onStart() override;
  // In every frame in which the back key (Escape) is down, held or new: OnExit.
  void onUpdate() override;

  // The current page's back-key step (OnEscKey); nothing without a current page.
  void OnExit();
};
