/*
 * Builds a sample document, turns it into bytes, reads those into a second document and logs the
 * result. Sample feeds RoundTrip, and onStart logs items only if an object came back; a null
 * result ends in a warning.
 */
#include "tools/probes/jsontest.hpp"

#include <optional>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/codec/json.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "foundation/storage/ZRJSon.hpp"

engine::Json jsontest::Sample() {
  engine::Json list = engine::Json::array();
  for (int i = 0; i < 100; ++i) list.push_back(std::to_string(i));
  return engine::Json{{"array", std::move(list)}, {"a1", 1}, {"a2", 2}, {"a3", 3}};
}

engine::Json jsontest::RoundTrip() {
  ZRJSon doc;
  doc.Add("jj", Sample());
  const std::optional<engine::Bytes> bytes = doc.ToArray();
  if (!bytes) return nullptr;
  ZRJSon back;
  back.SetData(*bytes);
  const engine::Json* jj = back.GetJson("jj");
  // Returns a copy, because jj points into back, which is destroyed on return.
  return jj != nullptr ? *jj : engine::Json(nullptr);
}

void jsontest::onStart() {
  const engine::Json jj = RoundTrip();
  if (!jj.is_object()) {
    engine::log::warn("jsontest: \"jj\" did not come back");
    return;
  }
  (void)ZRJSon::GetInt(&jj, "a1");
  (void)ZRJSon::GetInt(&jj, "a2");
  (void)ZRJSon::GetInt(&jj, "a3");
  const engine::Json* list = ZRJSon::GetJson(&jj, "array");
  if (list != nullptr && list->is_array()) {
    // The list is logged twice to compare two forms: dump writes JSON, so a text item keeps its
    // quotes, while scalarText gives the item as text.
    for (const engine::Json& e : *list) engine::log::info(e.dump());
    for (const engine::Json& e : *list) engine::log::info(engine::json::scalarText(e));
  }
  for (const auto& [name, value] : jj.items()) {
    engine::log::info(engine::text::format("{0} : {1}", {name, engine::json::scalarText(value)}));
  }
}
