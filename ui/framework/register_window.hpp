#pragma once
// Registration of a window class with the framework's scene fields, so that templates and scene
// files can set them: registerWindow for every window, registerPage for pages. Each returns the
// class builder for the window's own fields and methods.

#include <string>
#include <utility>

#include "engine/scene/type_registry.hpp"
#include "ui/framework/BaseUI.hpp"

template <class T>
engine::ClassBuilder<T> registerWindow(engine::TypeRegistry& r, std::string name) {
  engine::ClassBuilder<T> b = r.component<T>(std::move(name));
  b.template base<BaseUI>()
      .field("m_nGroupType", &T::m_nGroupType)
      .field("m_kUIType", &T::m_kUIType)
      .field("m_ShowType", &T::m_ShowType)
      .field("m_kScreenTexture", &T::m_kScreenTexture)
      .field("m_gScrollList", &T::m_gScrollList)
      .field("m_nSelectMode", &T::m_nSelectMode)
      .field("m_visible", &T::m_visible)
      .field("m_bBkImage", &T::m_bBkImage)
      .field("m_fIIRunTime", &T::m_fIIRunTime)
      .message("Refresh", &T::Refresh);
  return b;
}

template <class T>
engine::ClassBuilder<T> registerPage(engine::TypeRegistry& r, std::string name) {
  engine::ClassBuilder<T> b = registerWindow<T>(r, std::move(name));
  b.field("m_bCloseMainPage", &T::m_bCloseMainPage)
      .field("m_kSkyMat", &T::m_kSkyMat)
      .field("m_gEnvironment", &T::m_gEnvironment)
      .field("m_bCoinInfo", &T::m_bCoinInfo)
      .field("m_Start", &T::m_Start)
      .field("m_End", &T::m_End)
      .routine("IEnvRun", &T::IEnvRun);
  return b;
}
