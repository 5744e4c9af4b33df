#pragma once
// DynamicScroll: a pooled scrolling list over the second UI toolkit. Its items (DynamicScrollItem)
// live under its grid, made from one template as needed and never destroyed; SetList shows the
// first cnt of them in pool order. ZRBridgeList fills one from a data sheet, a server list, a
// resource folder or nothing, keeping its rows as a JSON array; ZRSlotItem shows a row through
// the labels and textures named after its columns. Main thread only.

#include <functional>
#include <list>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/codec/json.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine::ui::kit2 {
class ClipPanel;
class ScrollView;
class Grid;
class SpringMover;
}  // namespace engine::ui::kit2

class ZRWindow;
class DynamicScrollItem;

class DynamicScroll : public engine::Component {
 public:
  using Returnfuction = std::function<void(int num)>;

  // Fields, in declared order.
  engine::Ref<engine::SceneObject> m_SlotPreb;       // item template
  std::vector<engine::Ref<DynamicScrollItem>> _ItemPool;  // every item found or made
  std::list<engine::Ref<DynamicScrollItem>> _ItemList;    // the shown items
  engine::Ref<ZRWindow> m_gParent;
  Returnfuction Resultfuc;
  engine::Ref<engine::ui::kit2::ClipPanel> _UIPanel;
  engine::Ref<engine::ui::kit2::ScrollView> _UIScrollView;
  engine::Ref<engine::ui::kit2::Grid> _UIGrid;
  engine::Ref<engine::ui::kit2::SpringMover> _SpringPanel;
  bool _Loop = false;
  int _ItemCnt = 0;
  engine::Vec3 _LocalPosition;
  engine::Vec2 _OffSet;
  float _SizeDelta = 0.0f;  // not read
  int nCursor = 0;
  engine::Vec2 m_vBackupOffset;
  engine::Vec3 m_LocalPosition;

  void onWake() override;

  virtual void SetScroll(int _Cnt);
  virtual void Close();

  void SetList(int cnt);
  int GetCnt() const { return _ItemCnt; }
  void SetLoop(bool _OnOff) { _Loop = _OnOff && _ItemPool.size() >= 2; }
  void SetCursorCapture();
  void BackupCursorCapture();
  void PositionReset();
  void SetCursor(int index);
  void SetClick(int index);
  DynamicScrollItem* GetItem(int _Num) const;
  int NCursor() const { return nCursor; }
  void NCursor(int value) { nCursor = value; }
  // Adds an item to the pool once.
  void Join(DynamicScrollItem& item);

 private:
  void FindParts();
};

class DynamicScrollItem : public engine::Component {
 public:
  using CBFunction = std::function<void()>;

  CBFunction CBDisplayFuc;
  std::function<void(int num)> CBClick;
  engine::Ref<ZRWindow> m_gParentWindow;
  engine::Ref<DynamicScroll> _Parent;
  int m_Num = -1;

  void onWake() override { Create(); }
  // Joins the list on the grandparent (item, grid, list) when it has none.
  void Create();

  virtual int GetGroup() { return 0; }
  virtual void SetScreen() {}
  virtual void OnClick();

  void SetItem(int _Num, ZRWindow* gParent);
  void SetBinding(int _Num) { object().setSiblingIndex(_Num); }
  void ParentClose();
};

class ZRBridgeList : public DynamicScroll {
 public:
  enum class TYPE : int { TABLE = 0, DB = 1, RESOURCE = 2, NONE = 3 };
  using CBFunction = std::function<void()>;
  using DgReceiveDataFunc = std::function<void(const engine::Json& jData)>;

  int m_nListCount = 0;
  TYPE m_Type = TYPE::TABLE;
  std::string m_szValues;
  std::string m_szCondition;
  std::string m_szDBParam;
  CBFunction CBReceivfunc;
  CBFunction OnScrollFinish;
  DgReceiveDataFunc CBReceiveDataFunc;
  bool m_bDbError = false;
  engine::Json m_jsData = engine::Json::array();
  int m_nPageCount = 0;
  bool m_bLastPage = false;

  void SetScroll(int _Cnt) override { DynamicScroll::SetScroll(_Cnt); }
  void Close() override { DynamicScroll::Close(); }
  virtual void AddListDB();
  virtual void AddListResource();
  virtual void AddListTable();
  virtual void AddListNone() { SetScroll(m_nListCount); }

  void Create(ZRWindow* gParent, Returnfuction fuc);
  void MakeData();
  void MakeList(const engine::Json& node);
  void DlgReceive(const engine::Json& jData);
  void DlgAddReceive(const engine::Json& jData);
  bool Check(const engine::Json& row) const;

  bool IsRecord(int num, const std::string& szColumn) const { return Cell(num, szColumn) != nullptr; }
  std::string GetRecord(int num, const std::string& szColumn) const;
  float GetRecordFloat(int num, const std::string& szColumn) const;
  int GetRecordInt(int num, const std::string& szColumn) const;
  std::vector<int> GetRecordArray(int num, const std::string& szColumn) const;
  void AddRecord(const std::string& szColumn, const std::string& szData);
  void Clear() { m_jsData = engine::Json::array(); }
  void UpdateData();
  void OnDragFinish();
  int NListCount() const { return m_nListCount; }

 private:
  const engine::Json* Cell(int num, const std::string& szColumn) const;
  // Appends the rows of the reply; the scroll position is kept when bKeep is set.
  void Receive(const engine::Json& jData, bool bAdd);
  bool m_bDragHooked = false;
};

class ZRSlotItem : public DynamicScrollItem {
 public:
  static inline engine::Ref<engine::SceneObject> g_SelectBox;  // the shown highlight

  void SetScreen() override;
  void OnClick() override;
  void SetSelect();
};

class BaseSlot : public ZRSlotItem {};

// Placeholders of the kit.
class SamplePopup : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> m_gvisible;
  void Open() {
    if (engine::SceneObject* o = m_gvisible.get()) o->setActive(true);
  }
  void Close() {
    if (engine::SceneObject* o = m_gvisible.get()) o->setActive(false);
  }
};

class GeneratePopup : public engine::Component {
 public:
  void MakePopup() {}
};
