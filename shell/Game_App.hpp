#pragma once
// Game_App: the scene hub of the game scene, reached through instance(); absent while no game
// scene is up. It holds the scene's directories (the two UI roots whose labels follow a language
// change, the parents of scripted objects and of the computer's units, the bubble parent), the
// main canvas that world-to-UI positions convert into, the galaxy-move and advert flags, and
// hosts the tutorial's help bubble: each request makes a new bubble from the template and
// destroys the one before 0.5 s later. The hub belongs to the scene and dies with it. Main
// thread only.

#include <string>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "ui/framework/BaseUI.hpp"

namespace engine {
class SceneObject;
namespace render {
class Camera;
}
namespace ui {
class Canvas;
}
}  // namespace engine

class TutoHelpDlg;

class Game_App : public engine::Component {
 public:
  // Seconds after a bubble request at which the bubble made before it goes.
  static constexpr float kBubbleOverlap = 0.5f;
  // Seconds g_ADSTOP stays set.
  static constexpr float kADStopTime = 600.0f;

  // Fields, in declared order (scene values).
  engine::Ref<engine::SceneObject> m_kInfoTest;          // nothing reads it
  engine::Ref<engine::SceneObject> m_gvisible;           // shown when the hub wakes
  engine::Ref<engine::SceneObject> m_gUIDir;             // the main UI root
  engine::Ref<engine::SceneObject> m_gEUIDir;            // the second UI root
  engine::Ref<engine::SceneObject> m_gGameEnvDir;        // parent of scripted objects and the duel pilot
  engine::Ref<engine::SceneObject> m_gSelect;            // nothing reads it through the hub
  engine::Ref<engine::SceneObject> m_gMobDir;            // parent of the computer's unit groups and units
  engine::Ref<engine::render::Camera> m_gEffectCam;      // the effect camera
  engine::Ref<engine::render::Camera> m_gCaptureCamera;  // nothing reads it through the hub
  engine::Ref<engine::ui::Canvas> Canvas_Window;         // the main canvas
  engine::Ref<engine::SceneObject> m_gMyCharacter;       // the friendly speaker's portrait
  engine::Ref<engine::SceneObject> m_gEnemyCharacter;    // the enemy speaker's portrait
  float Test1 = 0.01f;                                   // nothing reads Test1 to Test3 and FlagTime
  float Test2 = 0.1f;
  float Test3 = 0.1f;
  float FlagTime = 2.0f;
  engine::Ref<engine::SceneObject> m_tTutoDir;  // parent of the help bubble
  engine::Ref<TutoHelpDlg> m_gTutoHlep;         // the help-bubble template (never woken)

  static Game_App* instance() { return _instance.get(); }

  // True while the space-map camera flies between views. Setting it schedules its own reset to
  // false, 3 s later while the player is in the tutorial and 1.4 s otherwise.
  bool g_bMoveGalaxy() const { return _MoveGalaxy; }
  void g_bMoveGalaxy(bool value);
  // Setting it schedules its own reset to false kADStopTime later. Nothing else reads it.
  bool g_ADSTOP() const { return _ADStop; }
  void g_ADSTOP(bool value);

  // The help bubble: each request destroys the bubble made before kBubbleOverlap later, makes a
  // new one from m_gTutoHlep under m_tTutoDir (local position zero, scale one) and passes the
  // request on to it. Nothing without a template.
  void Show(const std::string& szTitle, BaseUI::CBClose cbfuc);
  void Show(bool bBkimage, const std::string& szTitle, int nSelect, BaseUI::CBClose cbfuc);
  void ShowCursor(bool bBkimage, int ndir, engine::SceneObject* tTarget, bool bClickBtn, const engine::Vec3& pos,
                  const std::string& szTitle, BaseUI::CBClose cbfuc);
  void ShowSimpleCursor(bool bRight, engine::SceneObject* tTarget, bool bClickBtn, const engine::Vec3& pos,
                        const std::string& szTitle, BaseUI::CBClose cbfuc);
  // The bubble made last; null once it is gone.
  TutoHelpDlg* LastBubble() const;

  // Registers the hub, shows m_gvisible and makes Canvas_Window the canvas of world-to-UI
  // positions.
  void onWake() override;
  void onDestroy() override;

 private:
  TutoHelpDlg* MakeBubble();

  bool _MoveGalaxy = false;
  bool _ADStop = false;
  engine::Ref<engine::SceneObject> m_gLastBubble;
  static inline engine::Ref<Game_App> _instance;
};
