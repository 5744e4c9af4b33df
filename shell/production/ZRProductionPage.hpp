#pragma once
// ZRProductionPage: one page of a production (a scripted sequence played by ZRProductionRoot).
// While it runs it shows its visual object, fades the screen, spawns objects, opens and closes
// windows and objects, shows a text, and moves a target object (usually the main camera) from a
// start object toward an end object for its lifetime, or waits for a tap; when it closes it
// undoes what it opened and closed and destroys what it spawned. Its child pages are the active
// direct children of its visual object that carry a page; they run after it, and only when it
// succeeded. A component of a production template, owned by its object; its routine runs on the
// root's object, started by the root's page runner and by nothing else. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/call_list.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class SceneObject;
class Template;
}  // namespace engine
class BaseUI;
class ZRProductionRoot;

class ZRProductionPage : public engine::Component {
 public:
  enum class FADETYPE : int { NODE = 0, FADEOUT = 1, FADEIN = 2 };

  // Where the enemy talk bubble stands and points.
  static constexpr engine::Vec3 kEnemyTalkPos{-3.43f, -1.64f, 8.65f};
  static constexpr engine::Vec2 kEnemyTalkUI{-335.0f, 219.0f};

  // Template fields, in declared order.
  engine::CallList EventFunction;       // run when the page starts
  engine::CallList ClickEventFunction;  // run when the page is tapped
  FADETYPE m_FadeType = FADETYPE::NODE;
  bool _result = true;        // success: the child pages run after this one
  float m_fLifetime = 0.0f;   // seconds; 0 (or less) ends the page at once
  float m_fMoveSpeed = 0.0f;  // read by nothing
  std::string m_szStartObj;
  std::string m_szEndObj;
  std::string m_szTargetObject = "MainCamera";
  std::string m_szLookAtObject;
  bool m_bHeroLookAt = false;                  // the look-at object is the player's ship
  bool m_bRotateFlag = true;                   // turn the target toward the end object's rotation
  bool m_bMoveFlag = true;                     // move the target toward the end object's position
  float m_fCameraPitch = 0.0f;                 // degrees; not 0: the target's local pitch is tweened to it
  engine::Ref<engine::SceneObject> m_visable;  // the page's visual object; parent of its child pages
  std::vector<std::string> m_szOpenList;       // objects or windows opened while the page runs
  std::vector<std::string> m_szCloseList;      // objects or windows closed while the page runs
  std::vector<std::shared_ptr<engine::Template>> m_gPrefab;  // spawned when the page starts
  int m_nTalkBoxType = 0;                                    // read by nothing
  std::string m_szTalk;
  int m_TextType = 0;                             // 0 toast, 1 to 4 friendly talk bubble, 5 enemy talk bubble
  engine::Vec3 m_vTalkPos{3.96f, -1.26f, 2.56f};  // read by nothing, like the two below
  engine::Vec2 m_vTalkUI{100.0f, 300.0f};
  float m_fTalkDist = 30.0f;
  bool m_bClickHelp = false;  // a tap pointer on the target; the page waits for the tap

  // The state of the current run.
  std::vector<engine::Ref<engine::SceneObject>> m_gPrefablist;  // spawned instances
  engine::Ref<ZRProductionRoot> m_kRoot;
  int m_nCount = 0;  // read by nothing
  engine::Ref<engine::SceneObject> m_gTarget;
  engine::Ref<engine::SceneObject> m_gStObjPos;
  engine::Ref<engine::SceneObject> m_gEndObjPos;
  engine::Ref<engine::SceneObject> m_gLookAt;
  bool m_bExit = false;  // ends the page's wait
  bool m_bPlay = false;  // the page runs
  std::vector<engine::Ref<BaseUI>> m_kOpenWindow;
  std::vector<engine::Ref<BaseUI>> m_kCloseWindow;
  std::vector<engine::Ref<engine::SceneObject>> m_kOpenObject;
  std::vector<engine::Ref<engine::SceneObject>> m_kCloseObject;

  bool Result() const { return _result; }
  void Result(bool value) { _result = value; }
  // 0 while the root's skip switch is set, else m_fLifetime.
  float Lifttime() const;
  bool IsPlay() const { return m_bPlay; }

  // End now as a success (the children run) / as a failure (they are skipped).
  void OnClose();
  void OnFail();
  // The tap: ClickEventFunction, then OnClose.
  void OnClick();
  // Every active page on this object or below it ends now as a success.
  void CloseAll();

  // The page's visual object hides.
  void onWake() override;
  // A page destroyed while it ran (its production destroyed without Close) still undoes what
  // it changed.
  void onDestroy() override;

  // The page's routine, awaited by the root's page runner (so it runs on the root's object).
  engine::Routine IRun();
  // Hides the visual object, stops routines started on the page's own object, undoes the
  // opened and closed windows and objects, destroys the spawned instances and closes the talk
  // bubble of a page that shows one. Safe to repeat.
  void _Close();

  // The nearest page on gObject or above it; null without one.
  static ZRProductionPage* PageOf(const engine::SceneObject& gObject);

 private:
  // Poses the target at progress t of the move; nothing past 1.
  void MoveRun(float t);
  // The target takes the end object's rotation (only with m_bRotateFlag) and position.
  void SnapToEnd();
  bool RootPaused() const;
  void StartText();
  void OpenList();
  void CloseList();
  void Spawn();

  engine::Vec3 m_vStartPos;
  engine::Quat m_qStartRot;
  float m_fProgress = 0.0f;
  bool m_bRan = false;  // something may need undoing
};
