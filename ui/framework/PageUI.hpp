#pragma once
// PageUI<T>: a full-screen page. One page is current at a time: opening a page closes the
// current one by its BaseClose (so that page's own Close steps do not run) and makes this one
// the page and the window. A page brings its 3D environment, its sky and the currency bar; its
// Close also closes the pointer and the mining bag, and with m_bCloseMainPage opens the space
// map. Main thread only.

#include <algorithm>

#include "engine/render/material.hpp"
#include "engine/render/scene_look.hpp"
#include "engine/runtime/time.hpp"
#include "ui/framework/WindowUI.hpp"

template <class T>
class PageUI : public WindowUI<T> {
 public:
  // Fields, in declared order.
  bool m_bCloseMainPage = false;  // closing this page opens the space map
  engine::render::MaterialPtr m_kSkyMat;  // the sky while the page is open
  engine::Ref<engine::SceneObject> m_gEnvironment;  // the page's 3D environment; siblings hidden
  bool m_bCoinInfo = false;  // the currency bar is open while the page is
  engine::Color m_Start{0.0f, 0.0f, 0.0f, 0.5f};  // the sky drift's start colour
  engine::Color m_End{0.5f, 0.5f, 0.5f, 0.5f};    // and its end colour

  void Open() override {
    if (BaseUI* prev = BaseUI::m_gPrevPage.get()) prev->BaseClose();
    BaseUI::m_gPrevPage = engine::Ref<BaseUI>(this);
    WindowUI<T>::Open();
  }

  void Close() override {
    BaseUI::CloseClickHelp();
    BaseUI::CloseTempInven();
    WindowUI<T>::Close();
    if (m_bCloseMainPage) BaseUI::OpenSpaceMap();
  }

  void _Open() override {
    BaseUI::CloseClickHelp();
    if (engine::SceneObject* env = m_gEnvironment.get()) {
      if (engine::SceneObject* parent = env->parent()) {
        for (int i = 0; i < parent->childCount(); ++i) {
          if (engine::SceneObject* c = parent->child(i)) c->setActive(false);
        }
      }
      env->setActive(true);
    }
    BaseUI::ShowCoinInfo(m_bCoinInfo);
    EnvironmaenON();
    WindowUI<T>::_Open();
  }

  // Slot 22: the page's sky and environment.
  virtual void EnvironmaenON() {
    engine::render::SceneLook::current().sky = m_kSkyMat;
    if (engine::SceneObject* env = m_gEnvironment.get()) env->setActive(true);
  }

  // Drifts the sky's "_Color" and "_Tint" from m_Start to m_End over 14 s and holds there;
  // never ends by itself. Nothing in the game starts it.
  engine::Routine IEnvRun() {
    float fRate = 0.0f;
    while (true) {
      fRate = std::min(1.0f, fRate + engine::Time::delta() / 14.0f);
      if (m_kSkyMat) {
        const engine::Color c = engine::Color::lerp(m_Start, m_End, fRate);
        m_kSkyMat->setColor("_Color", c);
        m_kSkyMat->setColor("_Tint", c);
      }
      co_await engine::nextFrame();
    }
  }
};
