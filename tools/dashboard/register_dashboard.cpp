/*
 * Ties the dashboard's page and value widget to the strings under which the type registry knows
 * them, their button methods and their fields.
 */
#include "tools/dashboard/register_dashboard.hpp"

#include "engine/scene/type_registry.hpp"
#include "tools/dashboard/ServiceMain.hpp"
#include "tools/dashboard/ServiceValue.hpp"
#include "ui/framework/register_window.hpp"

namespace tools {

void registerDashboardTypes(engine::TypeRegistry& r) {
  // The strings are what the scene data refers to: a C++ member may be renamed freely while its
  // string stays, but a changed string cuts off the buttons that send it.
  registerPage<ServiceMain>(r, "ServiceMain")
      .message("OnResetFunction", &ServiceMain::OnResetFunction)
      .message("OnSendGem", &ServiceMain::OnSendGem)
      .message("OnCashUser", &ServiceMain::OnCashUser);
  // The kinds are the game's value widget's ("ValueUI.UITYPE").
  r.component<ServiceValue>("ServiceValue")
      .field("m_szValues", &ServiceValue::m_szValues)
      .field("m_szFormat", &ServiceValue::m_szFormat)
      .field("m_szMaxValues", &ServiceValue::m_szMaxValues)
      .field("m_fDelay", &ServiceValue::m_fDelay)
      .field("m_Type", &ServiceValue::m_Type);
}

}  // namespace tools
