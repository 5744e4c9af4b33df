/*
 * Passes the caller's one registry through the registerTypes functions of eight folders in turn.
 */
#include "app/game_types.hpp"

#include "blockworld/register_types.hpp"
#include "dialogs/register_types.hpp"
#include "foundation/register_types.hpp"
#include "net/register_types.hpp"
#include "opponents/register_types.hpp"
#include "shell/register_types.hpp"
#include "ui/register_types.hpp"
#include "world/register_types.hpp"

namespace app {

// A new folder needs its header included above and its call placed after those it depends on.
void registerGameTypes(engine::TypeRegistry& r) {
  foundation::registerTypes(r);
  blockworld::registerTypes(r);
  world::registerTypes(r);
  opponents::registerTypes(r);
  net::registerTypes(r);
  ui::registerTypes(r);
  dialogs::registerTypes(r);
  shell::registerTypes(r);
}

}  // namespace app
