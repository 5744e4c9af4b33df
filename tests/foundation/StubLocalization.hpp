#pragma once
// A localization manager with a fixed key-to-text table, for tests of the library's texts: a
// scene of its own (a test harness) holding one ZRLocalization whose table is filled directly,
// without a sheet. For tests that have no harness of their own; the manager goes with it.

#include <cstdint>
#include <map>
#include <string>

#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/data/ZRLocalization.hpp"
#include "foundation/register_types.hpp"

class StubLocalization {
 public:
  explicit StubLocalization(const std::map<std::string, std::string>& table) {
    ZRLocalization& loc = engine::SceneObject::create("ZRLocalization")->addComponent<ZRLocalization>();
    std::int32_t slot = 1;
    for (const auto& [key, text] : table) {
      loc.m_kData[key] = slot;
      loc.m_kList[static_cast<std::size_t>(slot)] = text;
      ++slot;
    }
  }
  StubLocalization(const StubLocalization&) = delete;
  StubLocalization& operator=(const StubLocalization&) = delete;

 private:
  engine::test::Harness h_{{{foundation::registerTypes}}};
};
