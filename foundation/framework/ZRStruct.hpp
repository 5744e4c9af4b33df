#pragma once
// ZRStruct: the small records that travel between the data tables, the world, the server link
// and the dialogs. Value records are plain structs, copied on assignment. The records the game
// shares (SLOTITEM, QUESTDATA, PLANETDATA and the unused classes at the end) are held through
// std::shared_ptr and owned by whoever holds the last one. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/framework/ZREnum.hpp"

namespace ZRStruct {

// One item of the item sheet; the all-zero record stands for no item.
struct GITEMDATA {
  std::int32_t nKey = 0;
  std::int32_t nID = 0;
  std::int32_t level = 0;  // ship blocks only
  std::string szname;      // its upper-cased form indexes name look-ups
  std::string szfilename;
  std::int32_t nblock = 0;  // block placed by the item; 0 for none
  std::string type;
  std::int32_t price = 0;
  std::int32_t pricesell = 0;
  std::int32_t cash = 0;  // above 10: a royal item
  std::int32_t hp = 0;
  std::string sziconname;
  std::string szGroup;
  std::string m_szTitle;
  std::string szInfo;
  std::int32_t BombCount = 0;
};

// One block id of the block table; nID 0 for ids no row fills.
struct BLOCKINFO {
  std::int32_t nID = 0;
  std::int32_t x = 0;  // tile in the 64-wide atlas
  std::int32_t y = 0;
  std::int32_t sizex = 0;
  std::int32_t sizey = 0;
  std::int32_t side_x = 0;
  std::int32_t side_y = 0;
  std::string sidename;
  ZREnum::BLOCKSHAPE nShape = ZREnum::BLOCKSHAPE::NORMAL;
  std::string name;
  std::string szItem;
  std::int32_t nItemID = 0;  // 0 when szItem names no item
  std::int32_t HP = 0;
  std::string szType;
  std::string szPatten;
};

// One weapon item.
struct WEAPON {
  std::int32_t nID = 0;
  std::string szType;
  std::int32_t Damage = 0;
  std::int32_t Speed = 0;
  std::int32_t Range = 0;
  std::int32_t Level = 0;
  std::string szmissile;
};

// Booster stats; each rate is half its stat.
struct BUSTER {
  std::int32_t nID = 0;
  std::int32_t Level = 0;
  float Speed = 0.0f;
  float P_Speed = 0.0f;
  float G_Speed = 0.0f;
  float S_Speed = 0.0f;
  float H_Ctrl = 0.0f;
  float UseEnergy = 0.0f;
  float Chargetime = 0.0f;
  float Weight = 0.0f;

  float SpeedRate() const { return Speed * 0.5f; }
  float P_SpeedRate() const { return P_Speed * 0.5f; }
  float G_SpeedRate() const { return G_Speed * 0.5f; }
  float S_SpeedRate() const { return S_Speed * 0.5f; }
  float H_CtrlRate() const { return H_Ctrl * 0.5f; }
  float UseEnergyRate() const { return UseEnergy * 0.5f; }
  float ChargetimeRate() const { return Chargetime * 0.5f; }
  float WeightRate() const { return Weight * 0.5f; }
};

// Upgrade levels of one weapon slot.
struct WEAPONSLOT {
  std::int32_t DamageLv = 0;
  std::int32_t SpeedLv = 0;
  std::int32_t RangeLv = 0;
};

// One ship block cell, as the ship editors keep it for undo and copy.
struct BlockData {
  std::uint16_t nBlock = 0;  // block item id
  std::uint8_t nShape = 0;   // a BLOCKSHAPE value
  std::uint8_t nColor = 0;   // a colour number
};

// One map cell change, exchanged with the server and written by the tools.
struct MAPBLOCK {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t z = 0;
  std::int32_t nblock = 0;

  MAPBLOCK() = default;
  MAPBLOCK(int tx, int ty, int tz, int n) : x(tx), y(ty), z(tz), nblock(n) {}
};

// Eight flags in one byte. Set only ever adds bits; owners clear them by writing 0 to
// m_bValues. A position outside 0..7 reads 0 and sets nothing.
struct Bit {
  std::uint8_t m_bValues = 0;

  std::uint8_t Get(int pos) const;
  void Set(int pos, int values);
};

// One cell of a face map: the block id and the cell's shading bits, 2 bytes.
struct VERTEXBLOCK {
  std::uint8_t nBlock = 0;
  Bit m_kFace;

  // Writing the block id clears the shading.
  std::uint8_t NBlock() const { return nBlock; }
  void NBlock(std::uint8_t value) {
    nBlock = value;
    m_kFace.m_bValues = 0;
  }
  // Shading bits: top-face corners (+x+z, +x-z, -x+z, -x-z), then side faces 0..3. Writing
  // ORs the value in; a bit is never cleared this way.
  std::uint8_t m_nFace4_0() const { return m_kFace.Get(0); }
  void m_nFace4_0(int v) { m_kFace.Set(0, v); }
  std::uint8_t m_nFace4_1() const { return m_kFace.Get(1); }
  void m_nFace4_1(int v) { m_kFace.Set(1, v); }
  std::uint8_t m_nFace4_2() const { return m_kFace.Get(2); }
  void m_nFace4_2(int v) { m_kFace.Set(2, v); }
  std::uint8_t m_nFace4_3() const { return m_kFace.Get(3); }
  void m_nFace4_3(int v) { m_kFace.Set(3, v); }
  std::uint8_t m_nFace0() const { return m_kFace.Get(4); }
  void m_nFace0(int v) { m_kFace.Set(4, v); }
  std::uint8_t m_nFace1() const { return m_kFace.Get(5); }
  void m_nFace1(int v) { m_kFace.Set(5, v); }
  std::uint8_t m_nFace2() const { return m_kFace.Get(6); }
  void m_nFace2(int v) { m_kFace.Set(6, v); }
  std::uint8_t m_nFace3() const { return m_kFace.Get(7); }
  void m_nFace3(int v) { m_kFace.Set(7, v); }

  bool IsLight() const { return nBlock != 0 && m_kFace.m_bValues != 0; }
  // Block id against the low byte of v, shading against the high byte.
  bool IsEqual(int v) const {
    return nBlock == (v & 0xFF) && m_kFace.m_bValues == ((v >> 8) & 0xFF);
  }
};
static_assert(sizeof(VERTEXBLOCK) == 2, "face maps hold W*W*64 cells of 2 bytes");

// One inventory slot. m_bUpdated marks a change still to be sent to the server; filling the
// slot from the server (SetItem) is no such change.
class SLOTITEM {
 public:
  std::int32_t m_nSlot = 0;
  bool m_bUpdated = false;
  std::int32_t m_nNewItem = 0;  // 1 while the item is new to the player
  bool m_bCheck = false;        // ticked in a list dialog
  std::int32_t NShop = 0;       // 1 when the item came from the shop

  void SetItem(int nSlot, int nItem, int nCount);

  std::int32_t NItem() const { return m_nItem; }
  void NItem(std::int32_t value);
  std::int32_t NCount() const { return m_nCount; }
  // A count of 0 also empties the item.
  void NCount(std::int32_t value);

 private:
  std::int32_t m_nItem = 0;
  std::int32_t m_nCount = 0;
};

// One quest or achievement, filled by the quest manager from its sheet.
class QUESTDATA {
 public:
  std::int32_t m_nID = 0;
  std::string m_szTitle;
  std::string m_szHelp;
  std::string m_szIcon;
  std::int32_t m_nMaxCount = 0;  // the count to reach
  std::int32_t m_nItemID = 0;    // reward item
  std::int32_t m_nCount = 0;     // progress
  std::int32_t m_nRewardCount = 0;
  std::int32_t m_nRewardEnd = 0;  // reward state
};

// One planet of a solar-system view, made by that view.
class PLANETDATA {
 public:
  std::int32_t m_nID = 0;
  engine::Vec3 m_vPos;  // position in its system
};

// Writes one cell of a block map (x, y, z, block id); the authoring tools hand it around.
using dlSetblock = std::function<void(int x, int y, int z, int nBlock)>;

// Declared for the game's vocabulary; nothing makes or reads these yet.
struct TVECTER {
  std::int32_t num = 0;
  std::uint8_t x = 0;
  std::uint8_t y = 0;
  std::uint8_t z = 0;
};

class SLOTDATA {
 public:
  std::int32_t m_nSlot = 0;
  std::int32_t m_HP = 0;
  std::int32_t m_nBlockCount = 0;
};

class SOLADATA {
 public:
  std::int32_t m_nSunNumber = 0;
  engine::Vec3 m_vSun;
  std::int32_t m_nLayer = 0;
  std::int32_t m_rValues = 0;
  std::int32_t m_nCount = 0;
  std::vector<std::shared_ptr<PLANETDATA>> m_kPlanet;
  engine::Ref<engine::Component> m_kSola;  // the solar-system view component; may vanish
};

class UNITDATA {
 public:
  std::int32_t m_nID = 0;
  std::int32_t m_nTableNumber = 0;
  std::int32_t m_nStageID = 0;
  std::int32_t m_nUnitType = 0;
  std::string m_szFilename;
  std::int32_t m_nRoomNumber = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t z = 0;
  std::int32_t m_nLevel = 0;
  std::int32_t m_nState = 0;
  float m_fHp = 0.0f;
};

class UNITCLASS {
 public:
  bool m_bUpdated = false;
  ZREnum::UNITTYPE m_UnitType = ZREnum::UNITTYPE::STAGE;
  std::string m_szName;
  std::string m_szFileName;
  std::string m_szImage;
  std::int32_t m_nCointype = 0;
  std::int32_t m_nPrice = 0;
  std::int32_t m_nHP = 0;
  std::int32_t m_nLevel = 0;
  std::int32_t m_nTotalcount = 0;
  std::int32_t m_nBlockcount = 0;
};

class STATIONINFO {
 public:
  engine::Vec3 vPos;
  std::int32_t nLevel = 0;
};

class ResultBattleData {
 public:
  bool m_bMySlot = false;
  std::int32_t nSlot = 0;
  std::int32_t nTeam = 0;
  std::string szname;
  std::string szFace;
  std::int32_t bcnt = 0;
  std::int32_t point = 0;
  std::int32_t killcount = 0;
};

class TURRETGROUP {
 public:
  std::string szname;
  std::int32_t nLevel = 0;
  std::int32_t nID = 0;
  std::int32_t Hp = 0;
  std::int32_t Damage = 0;
  std::int32_t Cooltime = 0;
  std::int32_t AITime = 0;
  std::int32_t nblock = 0;
  std::int32_t nResentime = 0;
  std::int32_t m_fLimitYaw = 0;
  std::string m_szMissile;
};

}  // namespace ZRStruct
