/*
 * Names the scene layers, then fills the type registry with the foundation's components, one
 * structure and one enumeration. Each entry ties a string to a C++ type, and the calls chained on
 * it tie further strings to a base, fields, routines, messages or actions through member pointers.
 * The compiler checks the pointers but not the strings: renaming a member here is harmless, while
 * changing its string cuts off whatever looks it up by the old one.
 */
#include "foundation/register_types.hpp"

#include <string>

#include "engine/scene/layers.hpp"
#include "engine/scene/type_registry.hpp"
#include "foundation/framework/CDontDestroyOnLoad.hpp"
#include "foundation/lib/ConfigMgr.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRBaseManager.hpp"
#include "foundation/framework/ZRBehaviour.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/storage/ZRDayValueManager.hpp"
#include "foundation/data/ZRFileManager.hpp"
#include "foundation/data/ZRLocalization.hpp"
#include "foundation/storage/ZRPrefsManager.hpp"
#include "foundation/lib/ZRParse.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/storage/ZRUserFileManager.hpp"
#include "foundation/scene/Pool_Lifetime.hpp"
#include "foundation/scene/ZRCloseEvent.hpp"
#include "foundation/scene/ZRLifetime.hpp"
#include "foundation/scene/ZRPoolManager.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "foundation/scene/ZRTWEEN.hpp"
#include "foundation/scene/ZRTimer.hpp"
#include "foundation/media/CaptrueObject.hpp"
#include "foundation/media/ZRBgmManager.hpp"
#include "foundation/framework/ZRDebugManager.hpp"
#include "foundation/media/ZRPlaySound.hpp"

namespace foundation {
namespace {

// The game's layers beyond its enumeration, at free indices: the space map's face picker's and
// the capture box's item stand's.
constexpr int kMapCheckLayer = 16;
// Both indices must stay clear of GameLayer's values: NameLayers writes these two last, so a
// shared index would lose its enumerator's name.
constexpr int kItemBoxLayer = 17;

// Named so that scene files and layer lookups find them; the table is process-wide, so every
// registration (each test harness too) names them again.
void NameLayers() {
  // Walks the enumeration itself, so a new GameLayer member gets its name without an edit here.
  // Renaming a member also renames its layer for every lookup by name.
  for (const auto& member : ZREnum::Members<ZREnum::GameLayer>()) {
    engine::Layers::setName(ZREnum::ToInt(member.value), std::string(member.name));
  }
  engine::Layers::setName(kMapCheckLayer, "mapcheck");
  engine::Layers::setName(kItemBoxLayer, "ItemBox");
}

}  // namespace

// Can be called again with another registry: that one gets filled, and the layer table just
// receives the same names once more.
void registerTypes(engine::TypeRegistry& r) {
  NameLayers();
  // Unlike the layers, these names are written by hand, so a new UITYPE member cannot be found by
  // name until it is added to this list.
  r.enumeration<ZREnum::UITYPE>("ZREnum.UITYPE", {{"NONE", ZREnum::UITYPE::NONE},
                                                  {"MAIN", ZREnum::UITYPE::MAIN},
                                                  {"EDIT", ZREnum::UITYPE::EDIT},
                                                  {"STORE", ZREnum::UITYPE::STORE},
                                                  {"MAP", ZREnum::UITYPE::MAP},
                                                  {"RANKING", ZREnum::UITYPE::RANKING}});
  // Managers need no entry of their own: the "Create" message resolves through this base.
  r.component<ZRBaseManager>("ZRBaseManager").message("Create", &ZRBaseManager::Create);
  // Routine names belong to their component's entry, which is why several types here can each
  // register an "IRun".
  r.component<ZRVexalLib::ZRBehaviour>("ZRBehaviour").routine("IRun", &ZRVexalLib::ZRBehaviour::IRun);
  r.component<CDontDestroyOnLoad>("CDontDestroyOnLoad");
  r.component<ZRParse>("ZRParse");
  // Naming the base is what lets "Create" reach this manager; a new manager registered without it
  // would not resolve the message.
  r.component<ConfigMgr>("ConfigMgr").base<ZRBaseManager>();
  r.component<ZRArrayManager>("ZRArrayManager").base<ZRBaseManager>();
  r.component<ZRFileManager>("ZRFileManager").base<ZRBaseManager>();
  // A plain struct nested in ZRTableManager, not a component, so it is registered through
  // structure and has no base, messages or routines.
  r.structure<ZRTableManager::CSVVERSION>("CSVVERSION")
      .field("Ver", &ZRTableManager::CSVVERSION::Ver)
      .field("szFile", &ZRTableManager::CSVVERSION::szFile);
  // The field strings repeat the member spelling letter for letter, "VerionArray" included.
  // Tidying up a string alone would break the match with data that uses it.
  r.component<ZRTableManager>("ZRTableManager")
      .base<ZRBaseManager>()
      .field("VerionArray", &ZRTableManager::VerionArray)
      .field("m_TextAsset", &ZRTableManager::m_TextAsset);
  r.component<ZRPrefsManager>("ZRPrefsManager").base<ZRBaseManager>().field("_Reset", &ZRPrefsManager::_Reset);
  r.component<ZRDayValueManager>("ZRDayValueManager").base<ZRBaseManager>();
  r.component<ZRUserFileManager>("ZRUserFileManager").base<ZRBaseManager>();
  // The language list is not scene data: its order is fixed in the class.
  r.component<ZRLocalization>("ZRLocalization").base<ZRBaseManager>();
  r.component<ZRResourceManager>("ZRResourceManager")
      .base<ZRBaseManager>()
      .routine("FaceDownLoadRun", &ZRResourceManager::FaceDownLoadRun);
  r.component<ZRPoolManager>("ZRPoolManager").base<ZRBaseManager>();
  // Pool_Lifetime::Begin starts its routine under this same string, so the two have to be changed
  // together.
  r.component<Pool_Lifetime>("Pool_Lifetime").routine("IRun", &Pool_Lifetime::IRun);
  // The registered name leaves out the namespace, here and for the other ZRVexalLib types, so a
  // type with the same short name elsewhere would collide with it.
  r.component<ZRVexalLib::TWEENRUN>("TWEENRUN").routine("IRun", &ZRVexalLib::TWEENRUN::IRun);
  r.component<ZRVexalLib::ZRCloseEvent>("ZRCloseEvent");
  r.component<ZRVexalLib::ZRLifetime>("ZRLifetime");
  r.component<ZRTimer>("ZRTimer");
  // Play is bound as an action so that it can be triggered by name. onEnable needs no entry, being
  // a virtual override of the component.
  r.component<ZRPlaySound>("ZRPlaySound")
      .field("m_szFile", &ZRPlaySound::m_szFile)
      .field("m_bAutoflag", &ZRPlaySound::m_bAutoflag)
      .action("Play", &ZRPlaySound::Play);
  // Besides the data fields, three coroutines are listed by name. A further one that has to be
  // found by its string needs its own routine call here.
  r.component<ZRBgmManager>("ZRBgmManager")
      .base<ZRBaseManager>()
      .field("m_gStage", &ZRBgmManager::m_gStage)
      .field("m_gWar", &ZRBgmManager::m_gWar)
      .field("m_gEdit", &ZRBgmManager::m_gEdit)
      .field("m_gLobby", &ZRBgmManager::m_gLobby)
      .field("m_gDeongeon", &ZRBgmManager::m_gDeongeon)
      .field("m_gHeagol", &ZRBgmManager::m_gHeagol)
      .field("m_fMaxvolume", &ZRBgmManager::m_fMaxvolume)
      .field("m_fSpeed", &ZRBgmManager::m_fSpeed)
      .routine("RunRoutine", &ZRBgmManager::RunRoutine)
      .routine("SoundStartRoutine", &ZRBgmManager::SoundStartRoutine)
      .routine("SoundStopRoutine", &ZRBgmManager::SoundStopRoutine);
  r.component<ZRDebugManager>("ZRDebugManager")
      .base<ZRBaseManager>()
      .field("m_bMusuk", &ZRDebugManager::m_bMusuk)
      .field("m_bDontAttack", &ZRDebugManager::m_bDontAttack)
      .field("m_nGold", &ZRDebugManager::m_nGold)
      .field("m_nCash", &ZRDebugManager::m_nCash)
      .field("m_bDebugText", &ZRDebugManager::m_bDebugText)
      .field("m_kText", &ZRDebugManager::m_kText);
  // The string keeps the spelling of the class. With no manager base, this entry does not answer
  // "Create".
  r.component<CaptrueObject>("CaptrueObject").routine("IRun", &CaptrueObject::IRun);
}

}  // namespace foundation
