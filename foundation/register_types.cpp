#include "foundation/register_types.hpp"

#include "engine/scene/type_registry.hpp"
#include "foundation/CDontDestroyOnLoad.hpp"
#include "foundation/ZRBaseManager.hpp"
#include "foundation/ZRBehaviour.hpp"

namespace foundation {

void registerTypes(engine::TypeRegistry& r) {
  // Managers need no entry of their own: the "Create" message resolves through this base.
  r.component<ZRBaseManager>("ZRBaseManager").message("Create", &ZRBaseManager::Create);
  r.component<ZRVexalLib::ZRBehaviour>("ZRBehaviour").routine("IRun", &ZRVexalLib::ZRBehaviour::IRun);
  r.component<CDontDestroyOnLoad>("CDontDestroyOnLoad");
}

}  // namespace foundation
