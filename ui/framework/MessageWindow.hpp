#pragma once
// MessageWindow<T>: a popup over whatever is open. Opening it neither logs a UI number nor makes
// it the current window; its close is the ordinary window close (m_gWindow back to the page).
// EffectUIDlg<T>: a window that shows all its content groups at once, without an opening
// animation (so the framework never runs its UpdateData). Main thread only.

#include "ui/framework/WindowUI.hpp"

template <class T>
class MessageWindow : public WindowUI<T> {
 public:
  void Open() override {
    if (this->bShow) return;
    this->bShow = true;
    if (this->object().activeInHierarchy()) this->_Open();
  }
};

template <class T>
class EffectUIDlg : public WindowUI<T> {
 public:
  void SetShow(bool bFlag) override {
    for (auto& group : this->m_visible) {
      if (engine::SceneObject* o = group.get()) o->setActive(bFlag);
    }
  }
};
