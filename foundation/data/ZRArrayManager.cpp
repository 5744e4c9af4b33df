/*
 * Copies the game's spreadsheet tables into typed lists and answers lookups on them. InitData runs
 * the loaders once; they find their sheets in ZRTableManager, and a missing sheet is not an error.
 * Order matters: blocks are read before items, because the item loader writes item numbers back
 * into the blocks. Items come before ship blocks, which write hp and level into the item records
 * and fill AirBlock, from which the planets take their resources. The getters then read these
 * lists, and an id that is not found gives a neutral answer such as 0, an empty text, null or a
 * default record.
 */
#include "foundation/data/ZRArrayManager.hpp"

#include <algorithm>
#include <limits>
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/lib/ZRMath.hpp"
#include "foundation/data/ZRLocalization.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/storage/ZRPrefsManager.hpp"

using ZRVexalLib::DebugX;
using ZRVexalLib::ZRLib;

namespace {

using Sheet = ZRTableManager::ZRLoadCSV;

// These texts are the lookup keys into the table store, so they must equal the names the sheets
// are stored under. A name that differs makes FindSheet return null, and the loader then finds no
// rows.
constexpr std::string_view kBlockSheet = "QRD_블록 - 시트1";
constexpr std::string_view kItemSheet = "QRD_아이템 - 아이템";
constexpr std::string_view kColorSheet = "QRD_아이템 - 칼러";
constexpr std::string_view kRateSheet = "QRD_아이템 - 레벨업";
constexpr std::string_view kWeaponSheet = "QRD_아이템 - 무기";
constexpr std::string_view kAirBlockSheet = "QRD_아이템 - 비행기블록";
constexpr std::string_view kStageSheet = "스테이지 - 시트1";
constexpr std::string_view kMOBSheet = "스테이지 - 몹";
constexpr std::string_view kMobSheet = "몹 - 정보";
constexpr std::string_view kDroneSheet = "드론 - 시트1";
constexpr std::string_view kTurretSheet = "turretinfo";
constexpr std::string_view kBuildSheet = "유저건물 - 건물슬롯";
constexpr std::string_view kBattleMapSheet = "battlemap";
constexpr std::string_view kPVPSheet = "PVP_AI - 시트1";
constexpr std::string_view kGradeSheet = "등급능력치 - 시트1";
constexpr std::string_view kExpSheet = "Exp";
constexpr std::string_view kUserLevelSheet = "UserLevel";
constexpr std::string_view kPriceSheet = "가격표 - 시트1";
constexpr std::string_view kSunSheet = "태양시스템 - 싱글";
constexpr std::string_view kGalaxySheet = "은하계정보 - 시트1";
constexpr std::string_view kPlanetSheet = "은하계정보 - 행성";

// Highest level the underground-resource table is filled for; higher levels count as it.
constexpr int kTopResLevel = 12;

// The sheet of that name in the table store; null when there is no store or no such sheet.
const Sheet* FindSheet(std::string_view name) {
  const ZRTableManager* store = ZRTableManager::Instance();
  return store == nullptr ? nullptr : store->GetTable(name);
}

// Applied to item names both when InitGItem stores them and when GetItemNumber looks them up,
// which is what makes that lookup ignore the case of ASCII letters. Changing one side alone would
// break it.
std::string Upper(std::string_view s) { return engine::text::toUpperAscii(s); }

// Element n counted from 1, or null for zero, a negative n or an n past the end: with 3 rows, n =
// 3 gives index 2 and n = 4 gives null. The pointer leads into the vector and is good until that
// vector is next changed.
template <class T>
const T* AtOneBased(const std::vector<T>& list, int n) {
  if (n <= 0 || static_cast<std::size_t>(n) > list.size()) return nullptr;
  return &list[static_cast<std::size_t>(n - 1)];
}

}  // namespace

// Starting every slot at g_BestIron means that a resource level no ship-block row sets still has
// an item to offer.
ZRArrayManager::ZRArrayManager() { AirBlock.fill(ZRGlobal::g_BestIron); }

void ZRArrayManager::Create() { ZRBaseManager::Create(); }

void ZRArrayManager::InitData() {
  if (m_Initflag) return;
  // Set first: a second call never rebuilds, whatever the first one met.
  m_Initflag = true;

  MakeLevelRateData();
  // Must precede InitGItem, which walks m_kBlock to turn each block's szItem into an item number.
  // Run the other way round, the fill at the top of InitBlock would wipe those numbers.
  InitBlock();
  InitGItem();
  InitExp();
  InitUserInfo();
  InitTurretInfo();
  InitBattleMap();
  InitDrone();
  InitSunData();
  InitUnitBuildData();
  // Must follow InitGItem: this call also loads the ship blocks, whose ids are checked against the
  // size of the item table. With that table still empty, each ship-block row would be skipped.
  InitGalaxyData();
  InitPlanetData();
  InitStageData();
  InitMOB();
  InitMobData();
  InitColorData();
  InitCoinData();
  InitPVPData();
  InitMAPLOD();
  InitGradePowerData();

  // The quest loader is an optional hook; when it is unset the step is passed over.
  if (g_kServices.LoadQuestCSV) g_kServices.LoadQuestCSV();
  ZRLocalization* loc = ZRLocalization::Instance();
  const ZRPrefsManager* prefs = ZRPrefsManager::Instance();
  // The stored language is applied only when both managers exist; otherwise localization stays as
  // it is.
  if (loc != nullptr && prefs != nullptr) loc->SetLanguage(prefs->GetLanguage());
}

// ---------------------------------------------------------------------------------------------
// Blocks

void ZRArrayManager::InitBlock() {
  // Ids below 1 are never stored, so slot 0 stays a default record and 0 can mean "no block". The
  // work takes two passes: the first fills the slots and lays out the tiles, the second resolves
  // the side names.
  m_kBlock.fill(BLOCKINFO{});
  const Sheet* sheet = FindSheet(kBlockSheet);
  if (sheet == nullptr) return;

  // Running cursor of the tile layout, on a grid 64 units wide: cx and cy are where the next block
  // goes, ph is the height of the block placed before it.
  int cx = 0;
  int cy = 0;
  int ph = 0;
  std::array<bool, 256> filled{};
  // Row order decides each block's tile position, so moving a row in the sheet moves the tiles
  // after it. A skipped row takes up no space.
  for (const auto& [key, cells] : sheet->m_mkData) {
    // Read whole: a thousands separator makes the cell 0.
    const int n = ZRLib::ConvertInt(sheet->GetString(key, "num"));
    if (n < 1) continue;
    if (n > 255) {
      engine::log::warn(engine::text::format("block sheet: row {0} has block id {1} above 255; the row is skipped",
                                             {key, n}));
      continue;
    }
    BLOCKINFO& b = m_kBlock[static_cast<std::size_t>(n)];
    b = BLOCKINFO{};
    b.nID = n;
    b.sizex = ZRLib::ConvertInt(sheet->GetString(key, "sizex"));
    b.sizey = ZRLib::ConvertInt(sheet->GetString(key, "sizey"));
    b.HP = ZRLib::ConvertInt(sheet->GetString(key, "HP"));
    b.x = cx;
    b.y = cy;
    b.name = sheet->GetString(key, "Name");
    b.szItem = sheet->GetString(key, "gameitem");
    b.sidename = sheet->GetString(key, "Side");
    b.szType = sheet->GetString(key, "타입");
    b.szPatten = sheet->GetString(key, "분류");
    b.nShape = static_cast<ZREnum::BLOCKSHAPE>(GetShape(sheet->GetString(key, "Shape")));
    filled[static_cast<std::size_t>(n)] = true;
    // The first row with a given name keeps it; a later block of the same name can be reached by
    // id but not through GetBlock.
    m_kBlockName.try_emplace(b.name, n);

    // The row advances by the tile height of the block before the one that completed it.
    cx = ((cx + b.sizex) % 64 + 64) % 64;
    // cy moves only when cx lands exactly on 0, so the widths in one row have to add up to a
    // multiple of 64. Two blocks 32 wide and 16 high show it: the first leaves cx at 32 and ph at
    // 16, the second brings cx to 0 and cy grows by 16.
    if (cx == 0) cy += ph;
    ph = b.sizey;
  }
  // Resolved only now because a side may name a block from a later row. When the name matches no
  // block, the block's own tile serves as its side.
  for (std::size_t i = 0; i < m_kBlock.size(); ++i) {
    if (!filled[i]) continue;
    BLOCKINFO& b = m_kBlock[i];
    const int s = GetBlock(b.sidename);
    const BLOCKINFO& side = s != 0 ? m_kBlock[static_cast<std::size_t>(s)] : b;
    b.side_x = side.x;
    b.side_y = side.y;
  }
}

// 0 stands for an unknown name, which cannot clash with a real block because InitBlock takes ids
// from 1 up. The name is compared as given, without the upper-casing that GetItemNumber does.
int ZRArrayManager::GetBlock(const std::string& szName) const {
  auto it = m_kBlockName.find(szName);
  return it == m_kBlockName.end() ? 0 : it->second;
}

// A text that names no BLOCKSHAPE value counts as NORMAL, so an empty or misspelt cell does not
// stop the loading.
int ZRArrayManager::GetShape(const std::string& szname) {
  return ZREnum::ToInt(ZREnum::Parse<ZREnum::BLOCKSHAPE>(szname).value_or(ZREnum::BLOCKSHAPE::NORMAL));
}

// Reads the link that InitGItem stored, so it is meaningful only once the items are loaded. Ids
// outside 0..255 are logged and give 0, the same answer as for a block whose item name was not
// found.
int ZRArrayManager::GetItemFromBlock(int nBlock) const {
  if (nBlock < 0 || nBlock >= 256) {
    DebugX::Log(engine::text::format("GetItemToBlock(int nBlock) error {0}", {nBlock}));
    return 0;
  }
  return m_kBlock[static_cast<std::size_t>(nBlock)].nItemID;
}

// This is the HP of the block sheet, looked up by block id. GetHPBlock takes an item id instead
// and answers from the ship-block sheet.
int ZRArrayManager::GetBlockHP(int nBlock) const {
  if (nBlock < 0 || nBlock >= 256) {
    DebugX::Log(engine::text::format("GetItemToBlock(int nBlock) error {0}", {nBlock}));
    return 0;
  }
  return m_kBlock[static_cast<std::size_t>(nBlock)].HP;
}

// Both texts must match exactly. Slots are walked in id order, so of several matches the lowest id
// wins.
int ZRArrayManager::GetPattenBlock(const std::string& sztype, const std::string& szPattern) const {
  for (const BLOCKINFO& b : m_kBlock) {
    if (b.szType == sztype && b.szPatten == szPattern) return b.nID;
  }
  return 0;
}

// The same test as GetPattenBlock, but it collects all the matches, in rising id order; an empty
// list means there were none.
std::vector<int> ZRArrayManager::GetPatternBlocks(const std::string& sztype, const std::string& szPattern) const {
  std::vector<int> ids;
  for (const BLOCKINFO& b : m_kBlock) {
    if (b.szType == sztype && b.szPatten == szPattern) ids.push_back(b.nID);
  }
  return ids;
}

// ---------------------------------------------------------------------------------------------
// Items

void ZRArrayManager::InitGItem() {
  const Sheet* sheet = FindSheet(kItemSheet);
  if (sheet != nullptr) {
    // The 100 extra slots let ids run past the number of rows: a count of 250 gives 350 slots, so
    // ids 1 to 349 are accepted. An id is the slot's index, which is why lookups by id need no
    // search.
    m_kGItemdata.assign(static_cast<std::size_t>(sheet->GetCount()) + 100, GITEMDATA{});
    // Needs no null check, because the sheet found above came out of this same store.
    const ZRTableManager* store = ZRTableManager::Instance();
    for (const auto& [key, cells] : sheet->m_mkData) {
      const std::string bn = sheet->GetString(key, "블록");
      // Two steps lead from the block's name to its id: Find gives a row key, where 0 is taken as
      // no match, and that row's number cell gives the id. An item without a matching block gets
      // nblock 0.
      const int k = store->Find(kBlockSheet, "Name", bn);
      const int nb = k != 0 ? store->GetTableInt(kBlockSheet, "Num", k) : 0;
      const int id = sheet->GetInt(key, "ID");
      // 0 means "no item" to the lookups, so such a row is passed over in silence, while other ids
      // outside the table are logged.
      if (id == 0) continue;
      if (id < 0 || static_cast<std::size_t>(id) >= m_kGItemdata.size()) {
        engine::log::warn(engine::text::format(
            "item sheet: row {0} has item id {1} outside 1..{2}; the row is skipped",
            {key, id, static_cast<int>(m_kGItemdata.size()) - 1}));
        continue;
      }
      GITEMDATA& d = m_kGItemdata[static_cast<std::size_t>(id)];
      // Resetting the slot makes a repeated id replace the earlier row completely. The weapon and
      // colour tables do the opposite and keep the first row.
      d = GITEMDATA{};
      d.nKey = key;
      d.nID = id;
      // Stays 0 unless a ship-block row names this item; InitAirBlockData then sets the level and
      // also replaces the hp read below.
      d.level = 0;
      d.szname = sheet->GetString(key, "name");
      d.szfilename = sheet->GetString(key, "filename");
      d.nblock = nb;
      d.type = sheet->GetString(key, "Type");
      d.price = sheet->GetInt(key, "가격");
      d.pricesell = sheet->GetInt(key, "Price_Sell");
      d.cash = sheet->GetInt(key, "Cash");
      d.hp = sheet->GetInt(key, "HP");
      d.sziconname = sheet->GetString(key, "iconame");
      d.szGroup = sheet->GetString(key, "group");
      d.m_szTitle = sheet->GetString(key, "title");
      d.szInfo = sheet->GetString(key, "info");
      d.BombCount = 0;
      if (!d.szname.empty()) {
        const std::string upper = Upper(d.szname);
        // The first row to claim a name keeps it in the index. A later row whose name differs only
        // in case is logged, and the name goes on leading to the first id.
        if (!m_kItemIndex.try_emplace(upper, id).second) engine::log::warn(upper);
      }
    }
  }
  // Done after the last item is indexed, since a block may name any of them. Together with nblock
  // above, this gives both directions of the link, so GetItemFromBlock and GetBlockFromItem each
  // read a single slot.
  for (BLOCKINFO& b : m_kBlock) b.nItemID = GetItemNumber(b.szItem);
  InitWeapon();
}

// Returns a copy, so changing it does not touch the table. An id outside the table and a slot that
// no row has filled both give a default record, and the caller cannot tell the two apart.
ZRArrayManager::GITEMDATA ZRArrayManager::GetItemData(int nID) const {
  if (nID < 0 || static_cast<std::size_t>(nID) >= m_kGItemdata.size()) return GITEMDATA{};
  return m_kGItemdata[static_cast<std::size_t>(nID)];
}

std::string ZRArrayManager::GetItemName(int nID) const { return GetItemData(nID).szname; }

std::string ZRArrayManager::GetItemFileName(int nID) const { return GetItemData(nID).szfilename; }

// 0 stands for an unknown name. An empty name needs no search, because InitGItem leaves unnamed
// items out of the index.
int ZRArrayManager::GetItemNumber(const std::string& szname) const {
  if (szname.empty()) return 0;
  auto it = m_kItemIndex.find(Upper(szname));
  return it == m_kItemIndex.end() ? 0 : it->second;
}

int ZRArrayManager::GetBlockFromItem(int nGNumber) const {
  // An item table that is not loaded gives 0 quietly; the log line below is kept for ids outside a
  // loaded one.
  if (m_kGItemdata.empty()) return 0;
  if (nGNumber < 0 || static_cast<std::size_t>(nGNumber) >= m_kGItemdata.size()) {
    DebugX::Log(engine::text::format("GetBlockToItem(int nBlock) error {0}", {nGNumber}));
    return 0;
  }
  return m_kGItemdata[static_cast<std::size_t>(nGNumber)].nblock;
}

// ---------------------------------------------------------------------------------------------
// Colours

void ZRArrayManager::InitColorData() {
  m_kColorDataList.clear();
  const Sheet* sheet = FindSheet(kColorSheet);
  if (sheet == nullptr) return;
  for (const auto& [key, cells] : sheet->m_mkData) {
    ColorData c;
    c.m_szName = sheet->GetString(key, "name");
    c.R = sheet->GetInt(key, "R");
    c.G = sheet->GetInt(key, "G");
    c.B = sheet->GetInt(key, "B");
    c.nID = sheet->GetInt(key, "ItemID");
    // Sheet channels run from 0 to 255 and are scaled to 0..1, so 128 becomes about 0.502. Alpha
    // is stored as 0, and GetColor hands it out that way, so a caller that wants an opaque colour
    // has to set alpha itself.
    c.kColor = engine::Color(c.R / 255.0f, c.G / 255.0f, c.B / 255.0f, 0.0f);
    // The colour number is worked out from the item id by ZRGlobal, not read from the sheet.
    c.m_nColorNumber = static_cast<ZREnum::COLORNUMBER>(ZRGlobal::GetColorItem(c.nID));
    // The key is copied before c is moved, so neither the call nor the log line has to read a
    // moved-from record.
    const int id = c.nID;
    if (!m_kColorDataList.tryAdd(id, std::move(c))) {
      engine::log::warn(engine::text::format(
          "colour sheet: row {0} repeats colour item {1}; the first row is kept", {key, id}));
    }
  }
}

// Takes a colour number and gives the item id, the reverse of GetColorItemIDByColoritem. The first
// match in the list wins; 0 means that no colour has the number.
int ZRArrayManager::GetColorItemID(int num) const {
  for (const auto& [id, c] : m_kColorDataList) {
    if (ZREnum::ToInt(c.m_nColorNumber) == num) return c.nID;
  }
  return 0;
}

// Takes the item id of a colour and gives its colour number, or 0 when the item is not in the
// colour table.
int ZRArrayManager::GetColorItemIDByColoritem(int nItemID) const {
  const ColorData* c = m_kColorDataList.find(nItemID);
  return c == nullptr ? 0 : ZREnum::ToInt(c->m_nColorNumber);
}

// An item that is not a colour gives white, so the caller always gets a usable value but no sign
// that the lookup failed.
engine::Color ZRArrayManager::GetColor(int nID) const {
  const ColorData* c = m_kColorDataList.find(nID);
  return c == nullptr ? engine::Color::white() : c->kColor;
}

// Scans for the colour at the smallest distance and returns its item id. Only a strictly smaller
// distance replaces the best so far, so on a tie the earlier entry stays. With no colours loaded,
// or none nearer than the starting bound of 10000, the result is 0.
int ZRArrayManager::GetColorItem(const engine::Color& kColor) const {
  float best = 10000.0f;
  int answer = 0;
  for (const auto& [id, c] : m_kColorDataList) {
    const float d = ZRVexalLib::ZRMath::GetDistColor(c.kColor, kColor);
    if (d < best) {
      best = d;
      answer = id;
    }
  }
  return answer;
}

int ZRArrayManager::GetRandomColor() const {
  const int count = static_cast<int>(m_kColorDataList.size());
  if (count == 0) return 0;
  // The clamp keeps the index in range even if Random returns its upper bound: with 8 colours an 8
  // becomes 7.
  const int r = std::clamp(ZRLib::Random(0, count), 0, count - 1);
  return m_kColorDataList.at(static_cast<std::size_t>(r)).second.nID;
}

// ---------------------------------------------------------------------------------------------
// Level rates, weapons, boosters, ship blocks

void ZRArrayManager::MakeLevelRateData() {
  // The four lists grow in step, one entry per sheet row, so the same index in each belongs to the
  // same row. That index is the level GetLevelValue takes.
  for (int i = 0; i < 4; ++i) m_kRate[static_cast<std::size_t>(i)].clear();
  const Sheet* sheet = FindSheet(kRateSheet);
  if (sheet == nullptr) return;
  for (const auto& [key, cells] : sheet->m_mkData) {
    m_kRate[0].push_back(sheet->GetFloat(key, "비율"));
    m_kRate[1].push_back(sheet->GetFloat(key, "비율1"));
    m_kRate[2].push_back(sheet->GetFloat(key, "비율2"));
    m_kRate[3].push_back(sheet->GetFloat(key, "비율3"));
  }
}

// The result is rate * maxvalues + minvalue, so maxvalues is the span added to the base and not an
// upper limit. With minvalue 10, maxvalues 200 and a rate of 0.5 the result is 110.
float ZRArrayManager::GetLevelValue(int minvalue, int maxvalues, int nLevel, int nType) const {
  if (nType < 0 || nType > 3) return 0.0f;
  const std::vector<float>& rates = m_kRate[static_cast<std::size_t>(nType)];
  // Levels count from 0 here, so level 0 reads the first row. A level past the last row gives 0
  // and not minvalue.
  if (nLevel < 0 || static_cast<std::size_t>(nLevel) >= rates.size()) return 0.0f;
  return rates[static_cast<std::size_t>(nLevel)] * static_cast<float>(maxvalues) + static_cast<float>(minvalue);
}

// Called as the last step of InitGItem. The table is keyed by item id, so an item carries at most
// one weapon.
void ZRArrayManager::InitWeapon() {
  m_kWeapon.clear();
  const Sheet* sheet = FindSheet(kWeaponSheet);
  if (sheet == nullptr) return;
  for (const auto& [key, cells] : sheet->m_mkData) {
    ZRStruct::WEAPON w;
    w.nID = sheet->GetInt(key, "ItemID");
    w.szType = sheet->GetString(key, "Type");
    w.Damage = sheet->GetInt(key, "Damage");
    w.Speed = sheet->GetInt(key, "Speed");
    w.Range = sheet->GetInt(key, "Range");
    w.Level = sheet->GetInt(key, "Level");
    w.szmissile = sheet->GetString(key, "missile");
    const int id = w.nID;
    if (!m_kWeapon.tryAdd(id, std::move(w))) {
      engine::log::warn(engine::text::format("weapon sheet: row {0} repeats item {1}; the first row is kept",
                                             {key, id}));
    }
  }
}

// Returned by value; an item without a weapon row gives a default WEAPON, so the call itself never
// fails.
ZRStruct::WEAPON ZRArrayManager::GetWeapon(int nItemID) const {
  const ZRStruct::WEAPON* w = m_kWeapon.find(nItemID);
  return w == nullptr ? ZRStruct::WEAPON{} : *w;
}

int ZRArrayManager::GetWeaponValue(int /*nType*/, int /*nLevel*/) const { return 0; }

ZRStruct::BUSTER ZRArrayManager::GetBuster(int nItemID) const {
  const ZRStruct::BUSTER* b = m_kBuster.find(nItemID);
  return b == nullptr ? ZRStruct::BUSTER{} : *b;
}

// The limit is strict: an item with cash 10 is not royal, one with 11 is.
bool ZRArrayManager::IsRoyalItem(int nItem) const { return GetItemData(nItem).cash > 10; }

bool ZRArrayManager::IsUpgradePossible(int /*nItem*/) const { return true; }

// The level compared is the one InitAirBlockData writes into the items; loaded items that no
// ship-block row names stay at level 0. Slots are in id order, so the lowest matching id wins, and
// 0 means no match.
int ZRArrayManager::GetWeaponItem(const std::string& szgroup, int nLevel) const {
  for (const GITEMDATA& d : m_kGItemdata) {
    if (d.level == nLevel && d.szGroup == szgroup) return d.nID;
  }
  return 0;
}

// The same search as GetWeaponItem, but by item type, which must read exactly "engine" in lower
// case.
int ZRArrayManager::GetEngineItem(int nLevel) const {
  for (const GITEMDATA& d : m_kGItemdata) {
    if (d.level == nLevel && d.type == "engine") return d.nID;
  }
  return 0;
}

// Runs twice during InitData, from InitGalaxyData and again from InitPlanetData, so it first
// resets its own tables and gives the same result each time. It also writes outside its list: into
// AirBlock, which InitPlanetData reads, and into the hp and level of the item records.
void ZRArrayManager::InitAirBlockData() {
  m_kAirBlockDataList.clear();
  AirBlock.fill(ZRGlobal::g_BestIron);
  const Sheet* sheet = FindSheet(kAirBlockSheet);
  if (sheet == nullptr) return;
  for (const auto& [key, cells] : sheet->m_mkData) {
    const int id = sheet->GetInt(key, "ID");
    const int hp = sheet->GetInt(key, "HP");
    const int lv = sheet->GetInt(key, "레벨");
    const int ur = sheet->GetInt(key, "지하자원");
    const int sun = sheet->GetInt(key, "항성");
    // Refused early because the level is used as an index into AirBlock below, where only the
    // upper end is capped.
    if (lv < 0) {
      engine::log::warn(engine::text::format("ship-block sheet: row {0} has level {1} below 0; the row is skipped",
                                             {key, lv}));
      continue;
    }
    if (id == 0) continue;
    // Guards the write into m_kGItemdata further down: a ship block has to be an item whose slot
    // exists.
    if (id < 0 || static_cast<std::size_t>(id) >= m_kGItemdata.size()) {
      engine::log::warn(engine::text::format(
          "ship-block sheet: row {0} names item {1}, which the item table does not hold; the row is skipped",
          {key, id}));
      continue;
    }
    if (!m_kAirBlockDataList.tryAdd(id, AirBlockData{sheet->GetString(key, "title"), id, hp, lv, ur, sun})) {
      engine::log::warn(engine::text::format("ship-block sheet: row {0} repeats item {1}; the first row is kept",
                                             {key, id}));
      continue;
    }
    // Levels above 12 share slot 12, so rows of level 12 and 15 both write there and the last one
    // wins. The slots beyond 12 keep g_BestIron. Rows whose 지하자원 cell is not 1 are still listed as
    // ship blocks but are not offered as a resource.
    if (ur == 1) AirBlock[static_cast<std::size_t>(std::min(lv, kTopResLevel))] = id;
    GITEMDATA& item = m_kGItemdata[static_cast<std::size_t>(id)];
    item.hp = hp;
    item.level = lv;
  }
}

int ZRArrayManager::GetHPBlock(int nItem) const {
  const AirBlockData* a = m_kAirBlockDataList.find(nItem);
  return a == nullptr ? 0 : a->m_nHP;
}

// 0 is the answer both for an item that is no ship block and for a ship block of level 0.
int ZRArrayManager::GetLevelBlock(int nItem) const {
  const AirBlockData* a = m_kAirBlockDataList.find(nItem);
  return a == nullptr ? 0 : a->n_nLevel;
}

// A weighted draw: each fitting id goes into the list as many times as its weight, then one
// position is drawn. For the range 1..3 the weights are 12, 8 and 4, so with one block per level
// the level 1 block holds half of the 24 entries.
int ZRArrayManager::GetRandomBlock(int nMinLevel, int nMaxLevel) const {
  std::vector<int> ids;
  for (const auto& [id, a] : m_kAirBlockDataList) {
    if (a.n_nLevel < nMinLevel || a.n_nLevel > nMaxLevel) continue;
    // Lower levels weigh more: 4 at the top of the range, 4 more for each level below.
    const long long weight = (static_cast<long long>(nMaxLevel) - a.n_nLevel) * 4 + 4;
    // The cap of 65536 copies per block keeps the list bounded when nMaxLevel is very large. The
    // weight is computed in 64 bits so that it cannot overflow before the cap applies.
    ids.insert(ids.end(), static_cast<std::size_t>(std::min<long long>(weight, 1 << 16)), id);
  }
  // Reached when no ship block lies in the range, which includes a minimum above the maximum.
  if (ids.empty()) return 0;
  const int n = static_cast<int>(ids.size());
  return ids[static_cast<std::size_t>(std::clamp(ZRLib::Random(0, n), 0, n - 1))];
}

// ---------------------------------------------------------------------------------------------
// Galaxy, suns, planets, stages, maps

void ZRArrayManager::InitSunData() {
  m_kSunData.clear();
  const Sheet* sheet = FindSheet(kSunSheet);
  if (sheet == nullptr) return;
  for (const auto& [key, cells] : sheet->m_mkData) {
    auto sun = std::make_shared<SUNDATA>();
    sun->nID = sheet->GetInt(key, "ID");
    sun->nColor = sheet->GetInt(key, "색상");
    sun->nSingle = sheet->GetInt(key, "온라인");
    // The cell lists room numbers separated by commas: "3,7,12" fills the first three places. An
    // empty cell leaves the array as it was created.
    const std::string rooms = sheet->GetString(key, "룸번호");
    if (!rooms.empty()) {
      const std::vector<std::string> pieces = engine::text::split(rooms, ',');
      if (pieces.size() > sun->nRoomNumber.size()) {
        engine::log::warn(engine::text::format(
            "sun sheet: row {0} lists {1} room numbers; the first 6 are kept", {key, static_cast<int>(pieces.size())}));
      }
      // Bounded by both lengths, so surplus pieces never write past the array. A piece that is not
      // a number is stored as 0.
      for (std::size_t i = 0; i < pieces.size() && i < sun->nRoomNumber.size(); ++i) {
        sun->nRoomNumber[i] = ZRLib::ConvertInt(pieces[i]);
      }
    }
    m_kSunData.push_back(std::move(sun));
  }
}

void ZRArrayManager::InitGalaxyData() {
  InitAirBlockData();
  m_kGalaxyDataList.clear();
  const Sheet* sheet = FindSheet(kGalaxySheet);
  if (sheet == nullptr) return;
  for (const auto& [key, cells] : sheet->m_mkData) {
    GalaxyData g;
    g.m_szName = sheet->GetString(key, "name");
    g.m_fDist = sheet->GetFloat(key, "거리");
    g.m_pGold = sheet->GetInt(key, "행성골드");
    g.m_pGem = sheet->GetInt(key, "행성보석");
    g.m_SGold = sheet->GetInt(key, "항성골드");
    g.m_SGem = sheet->GetInt(key, "항성보석");
    // Galaxy n is the n-th row, so the order of the sheet is the numbering that GetGalxyData uses.
    m_kGalaxyDataList.push_back(std::move(g));
  }
}

void ZRArrayManager::InitPlanetData() {
  // AirBlock has to be filled before the rows are read, because resource() below turns levels into
  // item ids through it.
  InitAirBlockData();
  m_kPlanetDataList.clear();
  const Sheet* sheet = FindSheet(kPlanetSheet);
  if (sheet == nullptr) return;
  // A resource level outside the level table gives no resource (item 0); the row still
  // counts, since planet n is the n-th row.
  auto resource = [&](std::int32_t key, std::string_view column) {
    const int lv = sheet->GetInt(key, column);
    if (lv < 0 || static_cast<std::size_t>(lv) >= AirBlock.size()) {
      engine::log::warn(engine::text::format(
          "planet sheet: row {0} has {1} level {2} outside 0..99; the planet gets no such resource",
          {key, std::string(column), lv}));
      return 0;
    }
    return AirBlock[static_cast<std::size_t>(lv)];
  };
  for (const auto& [key, cells] : sheet->m_mkData) {
    PlanetData p;
    // The first two resources are levels in the sheet and become item ids here, while the third is
    // copied as it stands. A level of 5 gives AirBlock[5]; a level of 14 is accepted too and gives
    // g_BestIron, since no ship block fills that slot.
    p.m_nRes1 = resource(key, "주광물");
    p.m_nRes2 = resource(key, "부광물");
    p.m_nRes3 = sheet->GetInt(key, "희든광물");
    p.m_nLimit = sheet->GetInt(key, "제한등급");
    p.m_nGold = sheet->GetInt(key, "골드");
    p.m_nTicket = sheet->GetInt(key, "입장권");
    m_kPlanetDataList.push_back(p);
  }
}

void ZRArrayManager::InitStageData() {
  m_kStageDataList.clear();
  const Sheet* sheet = FindSheet(kStageSheet);
  if (sheet == nullptr) return;
  for (const auto& [key, cells] : sheet->m_mkData) {
    StageData s;
    // The number is kept as written, but Stage() finds rows by position. The two agree only while
    // the sheet lists the stages as 1, 2, 3 and so on without gaps.
    s.m_nStage = sheet->GetInt(key, "stage");
    s.m_nCount1 = sheet->GetInt(key, "Class_1");
    s.m_nCount2 = sheet->GetInt(key, "Class_2");
    s.m_nCount3 = sheet->GetInt(key, "Class_3");
    s.m_nCount4 = sheet->GetInt(key, "Class_4");
    s.m_nType = sheet->GetInt(key, "유형");
    s.m_nLevel = sheet->GetInt(key, "레벨");
    s.m_nPlanetID = sheet->GetInt(key, "행성");
    s.m_nSunID = sheet->GetInt(key, "항성");
    s.m_nMapID = sheet->GetInt(key, "MapID");
    s.m_nGrade = sheet->GetInt(key, "등급");
    s.m_nGoldRate = sheet->GetInt(key, "골드");
    s.m_nIronRate = sheet->GetInt(key, "철");
    s.m_nGroupAI = sheet->GetInt(key, "GroupAI");
    s.m_fAttackRate = sheet->GetFloat(key, "공격확률");
    s.m_fSpeed = sheet->GetFloat(key, "속도");
    // The prefix is added here, so a cell of "12" becomes "NPath_12" and callers use the text as
    // it is. An empty cell still leaves the bare prefix, so a loaded stage never has an empty
    // path.
    s.m_szPath = "NPath_" + sheet->GetString(key, "Path");
    s.m_szBossPath = "NBoss_" + sheet->GetString(key, "BassPath");
    m_kStageDataList.push_back(std::move(s));
  }
}

void ZRArrayManager::InitMAPLOD() {
  // A map without a row of its own keeps 1. The same sheet also feeds InitCoinData, which reads
  // other columns of it.
  MAPLODARRAY.fill(1);
  const Sheet* sheet = FindSheet(kPriceSheet);
  if (sheet == nullptr) return;
  for (const auto& [key, cells] : sheet->m_mkData) {
    const int from = sheet->GetInt(key, "MapID");
    if (from < 0 || static_cast<std::size_t>(from) >= MAPLODARRAY.size()) {
      engine::log::warn(engine::text::format("price sheet: row {0} has map id {1} outside 0..199; the row is skipped",
                                             {key, from}));
      continue;
    }
    // When several rows name the same map, the last one stands.
    MAPLODARRAY[static_cast<std::size_t>(from)] = sheet->GetInt(key, "MapID2");
  }
}

// Common lookup of the single-value stage getters below; stage 1 is the first row. The pointer
// leads into the list and must not be kept across another InitStageData.
const ZRArrayManager::StageData* ZRArrayManager::Stage(int nStage) const {
  return AtOneBased(m_kStageDataList, nStage);
}

// Hands out a copy, so unlike the pointer from Stage() it can be kept; an unknown stage gives a
// default record.
ZRArrayManager::StageData ZRArrayManager::GetStageData(int nStage) const {
  const StageData* s = Stage(nStage);
  return s == nullptr ? StageData{} : *s;
}

int ZRArrayManager::GetMapID(int nStageNumber) const {
  const StageData* s = Stage(nStageNumber);
  return s == nullptr ? 0 : s->m_nMapID;
}

int ZRArrayManager::GetPlanetID(int nStageNumber) const {
  const StageData* s = Stage(nStageNumber);
  return s == nullptr ? 0 : s->m_nPlanetID;
}

// The argument is taken as a stage number, by row position. The overload with two arguments
// searches the sun table for a room number instead.
int ZRArrayManager::GetSunID(int nRoomnumber) const {
  const StageData* s = Stage(nRoomnumber);
  return s == nullptr ? 0 : s->m_nSunID;
}

std::string ZRArrayManager::GetPath(int nStage) const {
  const StageData* s = Stage(nStage);
  return s == nullptr ? std::string() : s->m_szPath;
}

std::string ZRArrayManager::GetBossPath(int nStage) const {
  const StageData* s = Stage(nStage);
  return s == nullptr ? std::string() : s->m_szBossPath;
}

int ZRArrayManager::GetGoldRate(int nStage) const {
  const StageData* s = Stage(nStage);
  return s == nullptr ? 0 : s->m_nGoldRate;
}

int ZRArrayManager::GetIRonRate(int nStage) const {
  const StageData* s = Stage(nStage);
  return s == nullptr ? 0 : s->m_nIronRate;
}

// Gathers the planet's stage numbers in row order. Places left over stay 0, so a planet with four
// stages gives four numbers and two zeros.
std::array<int, 6> ZRArrayManager::GetCubeRoomList(int nPlanetID) const {
  std::array<int, 6> rooms{};
  std::size_t n = 0;
  // Limits the warning to one per call, however many stages are left over.
  bool bWarned = false;
  for (const StageData& s : m_kStageDataList) {
    if (s.m_nPlanetID != nPlanetID) continue;
    if (n < rooms.size()) {
      rooms[n++] = s.m_nStage;
    } else if (!bWarned) {
      bWarned = true;
      engine::log::warn(engine::text::format("planet {0} has more than 6 stages; the first 6 are its faces",
                                             {nPlanetID}));
    }
  }
  return rooms;
}

// The planet's first row in sheet order stands for the planet; a planet without stages gives a
// default record.
ZRArrayManager::StageData ZRArrayManager::GetMapListInfoByPlanet(int nPlanet) const {
  for (const StageData& s : m_kStageDataList) {
    if (s.m_nPlanetID == nPlanet) return s;
  }
  return StageData{};
}

// Likewise the first row of that sun, which may belong to any of its planets.
ZRArrayManager::StageData ZRArrayManager::GetMapListInfoBySun(int nSun) const {
  for (const StageData& s : m_kStageDataList) {
    if (s.m_nSunID == nSun) return s;
  }
  return StageData{};
}

// A planet has six faces with one stage each, so the stages of the level are divided by 6 and the
// remainder is dropped: 18 stages make 3 planets, 17 make 2.
int ZRArrayManager::GetCountPlanet(int nLevel) const {
  const auto n = std::count_if(m_kStageDataList.begin(), m_kStageDataList.end(),
                               [&](const StageData& s) { return s.m_nLevel == nLevel; });
  return static_cast<int>(n / 6);
}

int ZRArrayManager::GetRoomNumberByPlanet(int nPlanet) const { return GetFirstStageNumber(nPlanet); }

// Gives the stage cell of the planet's first row, not the row's position; 0 means the planet has
// no stage. GetRoomNumberByPlanet passes on the same number.
int ZRArrayManager::GetFirstStageNumber(int nPlanet) const {
  for (const StageData& s : m_kStageDataList) {
    if (s.m_nPlanetID == nPlanet) return s.m_nStage;
  }
  return 0;
}

// Each planet is listed once, in the order in which its first stage appears in the sheet.
std::vector<int> ZRArrayManager::GetPlanetList(int nSunID) const {
  std::vector<int> planets;
  for (const StageData& s : m_kStageDataList) {
    if (s.m_nSunID != nSunID) continue;
    if (std::find(planets.begin(), planets.end(), s.m_nPlanetID) == planets.end()) planets.push_back(s.m_nPlanetID);
  }
  return planets;
}

// The planet's first stage row decides, so all stages of one planet are expected to name the same
// sun.
int ZRArrayManager::GetSunIDbyPlanet(int nPlanetID) const {
  for (const StageData& s : m_kStageDataList) {
    if (s.m_nPlanetID == nPlanetID) return s.m_nSunID;
  }
  return 0;
}

// Both numbers must occur in the same row. The stage cells are compared here, not the row
// positions that Stage() goes by.
bool ZRArrayManager::IsRoom(int nRoomnumber, int nPlanetID) const {
  return std::any_of(m_kStageDataList.begin(), m_kStageDataList.end(),
                     [&](const StageData& s) { return s.m_nStage == nRoomnumber && s.m_nPlanetID == nPlanetID; });
}

// Planet 1 is the first row. Zero, a negative number or one past the last row gives a default
// record.
ZRArrayManager::PlanetData ZRArrayManager::GetPlanetData(int num) const {
  const PlanetData* p = AtOneBased(m_kPlanetDataList, num);
  return p == nullptr ? PlanetData{} : *p;
}

int ZRArrayManager::GetRes3Block(int nPlanetNumber) const { return GetPlanetData(nPlanetNumber).m_nRes3; }

std::vector<int> ZRArrayManager::GetResBlockList(int nPlanetNumber) const {
  // Answered before the table is read, so a row for this planet would have no effect on its
  // resources.
  if (nPlanetNumber == ZRGlobal::m_nMultiPlanet) return {73, 73, 73};
  const PlanetData p = GetPlanetData(nPlanetNumber);
  return {p.m_nRes1, p.m_nRes2, p.m_nRes3};
}

// nSingle has to match first, so the same room number may belong to one sun in each group. The
// first fitting sun wins; 0 means none.
int ZRArrayManager::GetSunID(int nSingle, int nRoomNumber) const {
  for (const auto& sun : m_kSunData) {
    if (sun->nSingle != nSingle) continue;
    if (std::find(sun->nRoomNumber.begin(), sun->nRoomNumber.end(), nRoomNumber) != sun->nRoomNumber.end()) {
      return sun->nID;
    }
  }
  return 0;
}

// Points into the sun's own record, so it must not be kept across another InitSunData. An unknown
// sun gives null, which the caller has to check for.
const std::array<std::int32_t, 6>* ZRArrayManager::GetSunRoomnumber(int nSunId) const {
  for (const auto& sun : m_kSunData) {
    if (sun->nID == nSunId) return &sun->nRoomNumber;
  }
  return nullptr;
}

int ZRArrayManager::GetGalxyMaxCount() const { return static_cast<int>(m_kGalaxyDataList.size()); }

// Valid numbers run from 1 to GetGalxyMaxCount(); others give a default record, and the two
// getters below take their values from it.
ZRArrayManager::GalaxyData ZRArrayManager::GetGalxyData(int num) const {
  const GalaxyData* g = AtOneBased(m_kGalaxyDataList, num);
  return g == nullptr ? GalaxyData{} : *g;
}

std::string ZRArrayManager::GetGalaxyDataName(int num) const { return GetGalxyData(num).m_szName; }

float ZRArrayManager::GetGalaxyDataDist(int num) const { return GetGalxyData(num).m_fDist; }

// An id outside 0..199 gives 0, whereas a map in range without a row gives the 1 that InitMAPLOD
// starts from.
int ZRArrayManager::GetChangeLODMAP(int nMapID) const {
  if (nMapID < 0 || static_cast<std::size_t>(nMapID) >= MAPLODARRAY.size()) return 0;
  return MAPLODARRAY[static_cast<std::size_t>(nMapID)];
}

// ---------------------------------------------------------------------------------------------
// Mobs, drones, turrets, buildings, battle maps

void ZRArrayManager::InitMOB() {
  // The position in this list is the level: the first row serves level 1, so the rows have to be
  // in level order.
  m_kMOBList.clear();
  const Sheet* sheet = FindSheet(kMOBSheet);
  if (sheet == nullptr) return;
  for (const auto& [key, cells] : sheet->m_mkData) {
    MOBDATA m;
    m.nHp = sheet->GetInt(key, "hp");
    m.nDamage = sheet->GetInt(key, "damage");
    m.fSpeed = sheet->GetFloat(key, "speed");
    m.fPathSpeed = sheet->GetFloat(key, "PathSpeed");
    m.fMaxDelay = sheet->GetFloat(key, "MaxDelay");
    m.fMinDelay = sheet->GetFloat(key, "MinDelay");
    m.nMob = sheet->GetInt(key, "몹번호");
    m_kMOBList.push_back(m);
  }
}

void ZRArrayManager::InitMobData() {
  m_kMobDataList.clear();
  const Sheet* sheet = FindSheet(kMobSheet);
  if (sheet == nullptr) return;
  for (const auto& [key, cells] : sheet->m_mkData) {
    // Keyed by the sheet's row key, which is the nMob that GetMobFile, GetMobMissile and
    // GetMobName take. The texts are matched to the fields by position, so their order here has to
    // follow the order in MobData.
    m_kMobDataList.tryAdd(key, MobData{sheet->GetString(key, "name"), sheet->GetString(key, "File"),
                                       sheet->GetString(key, "missile"), sheet->GetString(key, "Bossmissile"),
                                       sheet->GetString(key, "BossFile")});
  }
}

// With 10 rows, level 10 reads index 9, while level 11 and above read index 8. A level of 0 or
// less, or an empty table, gives a default record.
ZRArrayManager::MOBDATA ZRArrayManager::GetMOBData(int nLevel) const {
  const int count = static_cast<int>(m_kMOBList.size());
  if (nLevel <= 0 || count == 0) return MOBDATA{};
  if (nLevel <= count) return m_kMOBList[static_cast<std::size_t>(nLevel - 1)];
  // Above the table: the second-to-last row; a table of one row has only that row.
  return m_kMOBList[static_cast<std::size_t>(std::max(count - 2, 0))];
}

// Unlike GetMOBData, a level above the table gives 0 and not one of the last rows. GetMOBDamage
// and GetMOBSpeed follow the same rule.
int ZRArrayManager::GetMOBHP(int nLevel) const {
  const MOBDATA* m = AtOneBased(m_kMOBList, nLevel);
  return m == nullptr ? 0 : m->nHp;
}

int ZRArrayManager::GetMOBDamage(int nLevel) const {
  const MOBDATA* m = AtOneBased(m_kMOBList, nLevel);
  return m == nullptr ? 0 : m->nDamage;
}

float ZRArrayManager::GetMOBSpeed(int nLevel) const {
  const MOBDATA* m = AtOneBased(m_kMOBList, nLevel);
  return m == nullptr ? 0.0f : m->fSpeed;
}

// Normal and boss file sit in the same record, and bBoss picks one. An unknown mob gives an empty
// text.
std::string ZRArrayManager::GetMobFile(bool bBoss, int nMob) const {
  const MobData* m = m_kMobDataList.find(nMob);
  if (m == nullptr) return {};
  return bBoss ? m->m_szBossFile : m->m_szFile;
}

std::string ZRArrayManager::GetMobMissile(bool bBoss, int nMob) const {
  const MobData* m = m_kMobDataList.find(nMob);
  if (m == nullptr) return {};
  return bBoss ? m->m_szBossMissile : m->m_szMissile;
}

std::string ZRArrayManager::GetMobName(int nMob) const {
  const MobData* m = m_kMobDataList.find(nMob);
  return m == nullptr ? std::string() : m->m_szName;
}

void ZRArrayManager::InitDrone() {
  m_kDroneList.clear();
  const Sheet* sheet = FindSheet(kDroneSheet);
  if (sheet == nullptr) return;
  for (const auto& [key, cells] : sheet->m_mkData) {
    m_kDroneList.push_back(DRONEDATA{sheet->GetString(key, "name"), sheet->GetInt(key, "level")});
  }
}

// The first row at or above the level answers, so the sheet has to be sorted by rising level. With
// levels 1, 5 and 10, asking for 3 gives the level 5 drone and asking for 11 gives an empty text.
std::string ZRArrayManager::GetDrone(int nLevel) const {
  for (const DRONEDATA& d : m_kDroneList) {
    if (d.nlevel >= nLevel) return d.szName;
  }
  return {};
}

void ZRArrayManager::InitTurretInfo() {
  m_kTurretInfo.clear();
  const Sheet* sheet = FindSheet(kTurretSheet);
  if (sheet == nullptr) return;
  for (const auto& [key, cells] : sheet->m_mkData) {
    auto t = std::make_shared<TurretInfo>();
    t->szname = sheet->GetString(key, "name");
    t->fhp = sheet->GetFloat(key, "hp");
    t->fdamage = sheet->GetFloat(key, "damage");
    t->nRange = sheet->GetInt(key, "사격범위");
    t->nAi = sheet->GetInt(key, "AI");
    t->nSight = sheet->GetInt(key, "적시야");
    t->nCooltime = sheet->GetInt(key, "쿨타임");
    t->szmissile = sheet->GetString(key, "미사일");
    t->nType = sheet->GetInt(key, "type");
    m_kTurretInfo.tryAdd(key, std::move(t));
  }
}

std::string ZRArrayManager::FindTurret(int nLand, int nType) const {
  int a = -1;
  int b = -1;
  // Turns the request into the turret types that will do. nLand matters only for request 1, where
  // land 1 looks for type 1 and any other land for type 6; requests 2 and 3 each accept two types.
  switch (nType) {
    case 1: a = nLand == 1 ? 1 : 6; break;
    case 3: a = 3; b = 8; break;
    case 2: a = 2; b = 7; break;
    default: return {};
  }
  for (const auto& [key, t] : m_kTurretInfo) {
    // The first turret in the list that fits either type is taken, so list order decides between
    // the two.
    if (t->nType == a || t->nType == b) return t->szname;
  }
  return {};
}

// Returns a share of the record, so a turret the caller holds survives a reload of the table. An
// unknown key gives null.
std::shared_ptr<const ZRArrayManager::TurretInfo> ZRArrayManager::GetTurretInfo(int nKey) const {
  const auto* t = m_kTurretInfo.find(nKey);
  return t == nullptr ? nullptr : *t;
}

void ZRArrayManager::InitUnitBuildData() {
  m_kUserBaseBuildList.clear();
  const Sheet* sheet = FindSheet(kBuildSheet);
  if (sheet == nullptr) return;
  for (const auto& [key, cells] : sheet->m_mkData) {
    // Only rows with 1 in this column are kept, so a position in the list is not a row number of
    // the sheet.
    if (sheet->GetInt(key, "기본") != 1) continue;
    UNITBASEBUILDATA u;
    u.szName = sheet->GetString(key, "name");
    u.szFile = sheet->GetString(key, "파일");
    u.szImage = sheet->GetString(key, "Image");
    u.CoinType = sheet->GetInt(key, "코인유형");
    u.Price = sheet->GetInt(key, "Price");
    u.UnitType = sheet->GetInt(key, "타입");
    u.nHP = sheet->GetInt(key, "HP");
    m_kUserBaseBuildList.push_back(std::move(u));
  }
}

std::string ZRArrayManager::GetUnitBaseFilename(int nUnitType) const { return GetUnitBaseData(nUnitType).szFile; }

// nUnitType is the position among the kept rows, counted from 0; it is not compared with the
// record's UnitType field.
ZRArrayManager::UNITBASEBUILDATA ZRArrayManager::GetUnitBaseData(int nUnitType) const {
  if (nUnitType < 0 || static_cast<std::size_t>(nUnitType) >= m_kUserBaseBuildList.size()) return {};
  return m_kUserBaseBuildList[static_cast<std::size_t>(nUnitType)];
}

void ZRArrayManager::InitBattleMap() {
  m_kBattleMapInfo.clear();
  const Sheet* sheet = FindSheet(kBattleMapSheet);
  if (sheet == nullptr) return;
  for (const auto& [key, cells] : sheet->m_mkData) {
    auto m = std::make_shared<BattleMapInfo>();
    m->m_nMapID = sheet->GetInt(key, "MapID");
    m->m_Reward = sheet->GetInt(key, "reward");
    m->m_nBlock = sheet->GetInt(key, "블록");
    m->m_fTimeSec = sheet->GetFloat(key, "timer");
    m->m_szMission = sheet->GetString(key, "Mission");
    m->m_nGrade = sheet->GetInt(key, "grade");
    m_kBattleMapInfo.push_back(std::move(m));
  }
}

// num counts from 0, as in the positions GetBattleMapID returns. Outside the list the answer is
// null.
std::shared_ptr<const ZRArrayManager::BattleMapInfo> ZRArrayManager::GetBattleMapInfo(int num) const {
  if (num < 0 || static_cast<std::size_t>(num) >= m_kBattleMapInfo.size()) return nullptr;
  return m_kBattleMapInfo[static_cast<std::size_t>(num)];
}

// Picks one of the maps of a grade and returns its position in the list, ready for
// GetBattleMapInfo, not its m_nMapID. The caller supplies the random number, so the same nRandom
// gives the same map. 0 is both the first map's position and the answer for a grade without maps.
int ZRArrayManager::GetBattleMapID(int nGrade, int nRandom) const {
  std::vector<int> positions;
  for (std::size_t i = 0; i < m_kBattleMapInfo.size(); ++i) {
    if (m_kBattleMapInfo[i]->m_nGrade == nGrade) positions.push_back(static_cast<int>(i));
  }
  if (positions.empty()) return 0;
  const int n = static_cast<int>(positions.size());
  // The double modulo brings any number into 0..n - 1, negative ones included: with n = 3, 7 gives
  // 1 and -1 gives 2.
  return positions[static_cast<std::size_t>(((nRandom % n) + n) % n)];
}

// ---------------------------------------------------------------------------------------------
// PvP, grades, experience, player levels, prices

void ZRArrayManager::InitPVPData() {
  m_kPVPDataList.clear();
  const Sheet* sheet = FindSheet(kPVPSheet);
  if (sheet == nullptr) return;
  for (const auto& [key, cells] : sheet->m_mkData) {
    // The values are matched to the fields by position, so the columns here have to stay in the
    // order of PVPData's fields.
    m_kPVPDataList.push_back(PVPData{sheet->GetInt(key, "레벨"), sheet->GetInt(key, "격차"),
                                     sheet->GetFloat(key, "Cooltime"), sheet->GetFloat(key, "SpeedRate"),
                                     sheet->GetFloat(key, "사정거리")});
  }
}

// Both values have to match exactly. Without such a row the first one in the sheet serves as the
// default opponent setting, so that row should hold sensible values.
ZRArrayManager::PVPData ZRArrayManager::GetPVPData(int Diff, int Level) const {
  for (const PVPData& p : m_kPVPDataList) {
    if (p.m_nDiff == Diff && p.m_nLevel == Level) return p;
  }
  return m_kPVPDataList.empty() ? PVPData{} : m_kPVPDataList.front();
}

void ZRArrayManager::InitGradePowerData() {
  m_kGradeData.clear();
  const Sheet* sheet = FindSheet(kGradeSheet);
  if (sheet == nullptr) return;
  for (const auto& [key, cells] : sheet->m_mkData) {
    const int grade = sheet->GetInt(key, "등급");
    const int level = sheet->GetInt(key, "레벨");
    // The level less one becomes the index into the four places of kData, so anything outside 1..4
    // would write beyond them.
    if (level < 1 || level > 4) {
      engine::log::warn(engine::text::format("grade sheet: row {0} has level {1} outside 1..4; the row is skipped",
                                             {key, level}));
      continue;
    }
    // The first row of a grade creates its record, and further rows fill the other levels. A level
    // the sheet leaves out stays null, and GradeLevel passes that null on.
    if (!m_kGradeData.contains(grade)) m_kGradeData.tryAdd(grade, std::make_shared<GRADEDATA>());
    auto power = std::make_shared<GradePowerData>();
    power->m_nDamage = sheet->GetInt(key, "공격력");
    power->m_nHP = sheet->GetInt(key, "HP");
    (*m_kGradeData.find(grade))->kData[static_cast<std::size_t>(level - 1)] = std::move(power);
  }
}

const ZRArrayManager::GradePowerData* ZRArrayManager::GradeLevel(int Ranking, int Grade) const {
  const auto* grade = m_kGradeData.find(Grade);
  if (grade == nullptr) return nullptr;
  // A better ranking (a smaller number) reads a higher level.
  int i = 0;
  // Rankings 1 to 9 read index 3, which is sheet level 4; 10 to 19 read index 2, 20 to 29 index 1,
  // and 30 or more index 0. A ranking of 0 reads index 0 as well, while a negative one is treated
  // like the best.
  if (Ranking < 0) i = 3;
  else if (Ranking == 0) i = 0;
  else if (Ranking < 10) i = 3;
  else if (Ranking < 20) i = 2;
  else if (Ranking < 30) i = 1;
  return (*grade)->kData[static_cast<std::size_t>(i)].get();
}

// 0 covers both an unknown grade and a level that the sheet does not define for it.
int ZRArrayManager::GetGradeHP(int Ranking, int Grade) const {
  const GradePowerData* p = GradeLevel(Ranking, Grade);
  return p == nullptr ? 0 : p->m_nHP;
}

int ZRArrayManager::GetGradeDamage(int Ranking, int Grade) const {
  const GradePowerData* p = GradeLevel(Ranking, Grade);
  return p == nullptr ? 0 : p->m_nDamage;
}

void ZRArrayManager::InitExp() {
  const Sheet* sheet = FindSheet(kExpSheet);
  if (sheet == nullptr) return;
  const ZRTableManager* store = ZRTableManager::Instance();
  for (const auto& [key, cells] : sheet->m_mkData) {
    // The row key is the player level itself and the index into m_kExp, which is why it is checked
    // before use.
    if (key < 0 || static_cast<std::size_t>(key) >= m_kExp.size()) {
      engine::log::warn(engine::text::format("experience sheet: row key {0} is outside 0..255; the row is skipped",
                                             {key}));
      continue;
    }
    EXPDATA& e = m_kExp[static_cast<std::size_t>(key)];
    e.exp = store->GetTableInt(kExpSheet, "경험치", key);
    e.nextexp = store->GetTableInt(kExpSheet, "구간경험치", key);
  }
}

// Finds the level whose threshold is at or below exp while the next level's lies above it. With
// thresholds of 100 for level 2 and 250 for level 3, an exp of 100 to 249 gives 2. This relies on
// thresholds that rise with the level.
int ZRArrayManager::Getlevel(int exp) const {
  if (exp < 2) return 1;
  // Stops one short of the end because each step also reads the next slot; the last slot serves
  // only as an upper bound.
  for (std::size_t i = 1; i + 1 < m_kExp.size(); ++i) {
    if (m_kExp[i].exp <= exp && exp < m_kExp[i + 1].exp) return static_cast<int>(i);
  }
  // Reached when no two neighbouring levels enclose exp.
  return 100;
}

int ZRArrayManager::GetExp(int Level) const {
  if (Level < 0 || static_cast<std::size_t>(Level) >= m_kExp.size()) return 0;
  return m_kExp[static_cast<std::size_t>(Level)].exp;
}

// Read from a column of its own, not worked out from the next level's exp. A level outside the
// table gives 0.
int ZRArrayManager::GetNextExp(int Level) const {
  if (Level < 0 || static_cast<std::size_t>(Level) >= m_kExp.size()) return 0;
  return m_kExp[static_cast<std::size_t>(Level)].nextexp;
}

void ZRArrayManager::InitUserInfo() {
  m_kUserInfo.clear();
  const Sheet* sheet = FindSheet(kUserLevelSheet);
  if (sheet == nullptr) return;
  for (const auto& [key, cells] : sheet->m_mkData) {
    auto u = std::make_shared<USERINFO>();
    u->nEngineCount = sheet->GetInt(key, "엔진개수");
    u->nBlockCount = sheet->GetInt(key, "블록최대 개수");
    u->nHP = sheet->GetInt(key, "최대 HP");
    u->nWeaponCount = sheet->GetInt(key, "무기최대개수");
    u->nDamage = sheet->GetInt(key, "최대데미지");
    u->nTurretDamage = sheet->GetInt(key, "터렛데미지");
    u->nTurretHP = sheet->GetInt(key, "터렛HP");
    // The row key is the player level by which GetUserInfo finds the record.
    m_kUserInfo.tryAdd(key, std::move(u));
  }
}

// Null for a level without a row, so the result has to be checked. The caller shares ownership,
// and the record stays alive even if the table is rebuilt.
std::shared_ptr<const ZRArrayManager::USERINFO> ZRArrayManager::GetUserInfo(int nLevel) const {
  const auto* u = m_kUserInfo.find(nLevel);
  return u == nullptr ? nullptr : *u;
}

void ZRArrayManager::InitCoinData() {
  m_kCoinData.clear();
  const Sheet* sheet = FindSheet(kPriceSheet);
  if (sheet == nullptr) return;
  for (const auto& [key, cells] : sheet->m_mkData) {
    const std::string pid = sheet->GetString(key, "PID");
    COINDATA c;
    // The order of the three currencies is the language number that GetPrice uses as an index: 0
    // for KRW, 1 for USD, 2 for JPY.
    c.Price = {sheet->GetString(key, "KRW"), sheet->GetString(key, "USD"), sheet->GetString(key, "JPY")};
    // Rows without a product id share the empty key, so after the first of them they are dropped
    // without a warning; a repeated real id is logged.
    if (!m_kCoinData.tryAdd(pid, std::move(c)) && !pid.empty()) {
      engine::log::warn(engine::text::format("price sheet: row {0} repeats product \"{1}\"; the first row is kept",
                                             {key, pid}));
    }
  }
}

// The language is read at each call, so a change of setting takes effect with the next price
// shown. Without a preferences manager the KRW price is given. A language outside 0..2 has no
// price column and gives an empty text, as does an unknown product.
std::string ZRArrayManager::GetPrice(const std::string& PID) const {
  const COINDATA* c = m_kCoinData.find(PID);
  if (c == nullptr) return {};
  const ZRPrefsManager* prefs = ZRPrefsManager::Instance();
  const int language = prefs != nullptr ? prefs->GetLanguage() : 0;
  if (language < 0 || language > 2) return {};
  return c->Price[static_cast<std::size_t>(language)];
}
