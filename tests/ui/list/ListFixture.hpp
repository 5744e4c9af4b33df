/*
 * Builds a scene with the data managers, a window, and a list whose grid holds the row template,
 * then wakes it, so a test starts with everything wired but nothing filled. The list pulls its
 * content through callbacks that read the fixture's columns and rows at the moment of the call; a
 * test changes those two and calls UpdateData to refill. What the list reports back lands in the
 * window's log in the order it happened. Tests of other sources change the list's type and feed it
 * a sheet or a reply instead.
 */
#pragma once
// A window holding a list over a grid with one row template, the managers rows read, and a log
// of what reaches the window. Rows come from the owner callbacks (LIST) unless a test sets
// another source.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../UiTestWorld.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/grid_layout.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "foundation/storage/ZRPrefsManager.hpp"
#include "ui/list/ScrollListUI.hpp"
#include "ui/list/SlotItemUI.hpp"

namespace listtest {

using engine::Json;
using engine::SceneObject;

// The overrides write to the log and do not call the base. Entries pile up until a test clears
// them, so a test that fills twice sees both fills.
class RecDlg : public WindowUI<RecDlg> {
 public:
  std::vector<std::string> calls;
  void OnSelect(int num) override { calls.push_back("OnSelect " + std::to_string(num)); }
  void OnButtonClick(int num) override { calls.push_back("OnButtonClick " + std::to_string(num)); }
  void OnBuy(int num) override { calls.push_back("OnBuy " + std::to_string(num)); }
  // A reply without "Result" is logged with an empty text; value() needs a JSON object and throws
  // on anything else.
  void ReceiveDB(const Json& jData) override { calls.push_back("ReceiveDB " + jData.value("Result", "")); }
};

struct ListWorld : ::testing::Test {
  uitest::World w;
  // Plain pointers into the scene of w; they own nothing and are set once by the constructor.
  RecDlg* dlg = nullptr;
  ScrollListUI* list = nullptr;
  engine::ui::GridLayout* grid = nullptr;
  SlotItemUI* templ = nullptr;
  SceneObject* box = nullptr;
  ZRTableManager* tables = nullptr;
  ZRArrayManager* data = nullptr;
  ZRResourceManager* res = nullptr;
  ZRPrefsManager* prefs = nullptr;
  // LIST source: column names and rows of texts.
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;

  ListWorld() {
    tables = &SceneObject::create("ZRTableManager", w.root.get())->addComponent<ZRTableManager>();
    data = &SceneObject::create("ZRArrayManager", w.root.get())->addComponent<ZRArrayManager>();
    res = &SceneObject::create("ZRResourceManager", w.root.get())->addComponent<ZRResourceManager>();
    prefs = &SceneObject::create("ZRPrefsManager", w.root.get())->addComponent<ZRPrefsManager>();
    dlg = &w.Add<RecDlg>("Dlg");
    engine::Ref<SceneObject> lo = SceneObject::create("List", &dlg->object(), true);
    list = &lo->addComponent<ScrollListUI>();
    list->m_Type = ScrollListUI::TYPE::LIST;
    box = SceneObject::create("Empty", lo.get(), true).get();
    box->setActive(false);
    list->m_gEmptyBox = box->ref();
    engine::Ref<SceneObject> go = SceneObject::create("Grid", lo.get(), true);
    grid = &go->addComponent<engine::ui::GridLayout>();
    // The template sits in the grid, where Slots() looks, yet four rows give four views, not five.
    templ = &SceneObject::create("Row", go.get(), true)->addComponent<SlotItemUI>();
    list->GetListCount = [this] { return static_cast<int>(rows.size()); };
    list->GetListColumnCount = [this] { return static_cast<int>(columns.size()); };
    list->GetListColumn = [this](int c) { return columns[static_cast<std::size_t>(c)]; };
    // A row shorter than the column list gives empty text for the cells it lacks. The row index
    // has to be below GetListCount, as it is used without a check.
    list->GetListValue = [this](int r, int c) {
      const auto& row = rows[static_cast<std::size_t>(r)];
      return static_cast<std::size_t>(c) < row.size() ? row[static_cast<std::size_t>(c)] : std::string();
    };
    w.Wake();
  }
  // The services are static, so they are cleared here to keep one test's settings out of the next.
  ~ListWorld() override { SlotItemUI::g_kServices = {}; }

  // Row views under the grid, in order, hidden ones too.
  std::vector<SlotItemUI*> Slots() const { return grid->object().getComponentsInChildren<SlotItemUI>(true); }
  // Uses each view's own flag, so hiding the whole list does not change the number.
  int ActiveSlots() const {
    int n = 0;
    for (SlotItemUI* s : Slots()) n += s->object().activeSelf() ? 1 : 0;
    return n;
  }
  // A child of the row template named after a column, with a component T.
  template <class T>
  T& Child(const std::string& name, SceneObject* parent = nullptr) {
    // Without a parent the child goes into the row template; pass one to build deeper levels or to
    // add to another object.
    return SceneObject::create(name, parent != nullptr ? parent : &templ->object(), true)->addComponent<T>();
  }
  std::shared_ptr<engine::render::Sprite> AddSprite(const std::string& name) {
    auto s = std::make_shared<engine::render::Sprite>();
    s->name = name;
    // The name gets the prefix here, so "icon" is stored as "Sprite/icon", while AddTexture takes
    // the full path. Both return the stored object, which a test can compare with what a row
    // shows.
    w.h.rt.resources().add("Sprite/" + name, s);
    return s;
  }
  engine::render::TexturePtr AddTexture(const std::string& path) {
    auto t = std::make_shared<engine::render::Texture>(1, 1);
    w.h.rt.resources().add(path, t);
    return t;
  }
};

}  // namespace listtest
