#pragma once
// The UI tests' world: a harness with the game's types, a UI root that stays inactive while the
// windows are built under it (as a scene file builds them) and wakes them all at once, the
// shipped popup templates, and a log of the test windows' steps.

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "blockworld/register_types.hpp"
#include "dialogs/register_types.hpp"
#include "engine/resources/resources.hpp"
#include "engine/resources/template.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "engine/ui/canvas.hpp"
#include "foundation/register_types.hpp"
#include "shell/register_types.hpp"
#include "ui/framework/MessageWindow.hpp"
#include "ui/framework/PageUI.hpp"
#include "ui/register_types.hpp"
#include "world/register_types.hpp"

namespace uitest {

inline std::vector<std::string> g_events;
inline void Rec(std::string s) { g_events.push_back(std::move(s)); }
inline BaseUI::CBClose RecFn(std::string s) {
  return [s] { Rec(s); };
}

// The name of a window's object, "" for none.
inline std::string NameOf(const BaseUI* w) { return w != nullptr ? w->object().name() : ""; }

template <class W>
class Logged : public W {
 public:
  int m_nCode = 0;
  int GetUINumber() override { return m_nCode; }
  void UpdateData() override {
    Rec(this->object().name() + ".UpdateData");
    W::UpdateData();
  }
};

template <char N>
class TestPage : public Logged<PageUI<TestPage<N>>> {
 public:
  void Close() override {
    Rec(this->object().name() + ".Close");
    Logged<PageUI<TestPage<N>>>::Close();
  }
  void OnEscKey() override {
    Rec(this->object().name() + ".Esc");
    Logged<PageUI<TestPage<N>>>::OnEscKey();
  }
};

template <char N>
class TestDlg : public Logged<WindowUI<TestDlg<N>>> {};

template <char N>
class TestMsg : public Logged<MessageWindow<TestMsg<N>>> {};

// A list whose fill by the NONE source is counted.
class TestList : public ScrollListUI {
 public:
  TestList() { m_Type = TYPE::NONE; }
  int m_nFills = 0;
  void AddListNone() override { ++m_nFills; }
};

struct World {
  engine::test::Harness h{{{foundation::registerTypes, blockworld::registerTypes, world::registerTypes,
                            ui::registerTypes, dialogs::registerTypes, shell::registerTypes}}};
  engine::Ref<engine::SceneObject> root;

  World() {
    g_events.clear();
    root = engine::SceneObject::create("UI", nullptr, true);
    root->addComponent<engine::ui::Canvas>();
    root->setActive(false);
  }

  // A window object under the UI root with nGroups content groups "Group0".. of its own.
  template <class W>
  W& Add(const std::string& name, int nGroups = 1, engine::SceneObject* parent = nullptr) {
    auto o = engine::SceneObject::create(name, parent != nullptr ? parent : root.get(), true);
    W& w = o->addComponent<W>();
    for (int i = 0; i < nGroups; ++i) {
      w.m_visible.push_back(engine::SceneObject::create("Group" + std::to_string(i), o.get(), true));
    }
    return w;
  }
  void Wake() { root->setActive(true); }

  // A shipped popup template placed under the UI root; null when it does not load.
  engine::SceneObject* Place(const std::string& name) {
    std::ifstream in(std::string(ZR_UI_TEMPLATES) + "/" + name + ".template.json");
    std::stringstream text;
    text << in.rdbuf();
    if (!h.content.writeText("UI/" + name + ".template.json", text.str())) return nullptr;
    auto templ = h.rt.resources().templ("UI/" + name);
    if (!templ) return nullptr;
    return engine::instantiate(*templ, root.get()).get();
  }
};

}  // namespace uitest
