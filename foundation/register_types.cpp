#include "foundation/register_types.hpp"

#include "engine/scene/type_registry.hpp"
#include "foundation/CDontDestroyOnLoad.hpp"
#include "foundation/ConfigMgr.hpp"
#include "foundation/ZRArrayManager.hpp"
#include "foundation/ZRBaseManager.hpp"
#include "foundation/ZRBehaviour.hpp"
#include "foundation/ZRDayValueManager.hpp"
#include "foundation/ZRFileManager.hpp"
#include "foundation/ZRLocalization.hpp"
#include "foundation/ZRPrefsManager.hpp"
#include "foundation/ZRParse.hpp"
#include "foundation/ZRTableManager.hpp"
#include "foundation/ZRUserFileManager.hpp"

namespace foundation {

void registerTypes(engine::TypeRegistry& r) {
  // Managers need no entry of their own: the "Create" message resolves through this base.
  r.component<ZRBaseManager>("ZRBaseManager").message("Create", &ZRBaseManager::Create);
  r.component<ZRVexalLib::ZRBehaviour>("ZRBehaviour").routine("IRun", &ZRVexalLib::ZRBehaviour::IRun);
  r.component<CDontDestroyOnLoad>("CDontDestroyOnLoad");
  r.component<ZRParse>("ZRParse");
  r.component<ConfigMgr>("ConfigMgr").base<ZRBaseManager>();
  r.component<ZRArrayManager>("ZRArrayManager").base<ZRBaseManager>();
  r.component<ZRFileManager>("ZRFileManager").base<ZRBaseManager>();
  r.structure<ZRTableManager::CSVVERSION>("CSVVERSION")
      .field("Ver", &ZRTableManager::CSVVERSION::Ver)
      .field("szFile", &ZRTableManager::CSVVERSION::szFile);
  r.component<ZRTableManager>("ZRTableManager")
      .base<ZRBaseManager>()
      .field("VerionArray", &ZRTableManager::VerionArray)
      .field("m_TextAsset", &ZRTableManager::m_TextAsset);
  r.component<ZRPrefsManager>("ZRPrefsManager").base<ZRBaseManager>().field("_Reset", &ZRPrefsManager::_Reset);
  r.component<ZRDayValueManager>("ZRDayValueManager").base<ZRBaseManager>();
  r.component<ZRUserFileManager>("ZRUserFileManager").base<ZRBaseManager>();
  // The language list is not scene data: its order is fixed in the class.
  r.component<ZRLocalization>("ZRLocalization").base<ZRBaseManager>();
}

}  // namespace foundation
