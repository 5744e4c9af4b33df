#pragma once
// The managers a ship reads on load (tables, typed data, resources, pools) on one game root
// that lives as long as the process, with a small item sheet: a hull, a weapon and an engine.
#include <string>

#include "engine/core/text.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/scene/ZRPoolManager.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "tests/fuzz/FuzzSupport.hpp"

namespace fuzz {

inline void ShipManagers() {
  static const bool once = [] {
    Rt();
    static engine::Ref<engine::SceneObject> root = engine::SceneObject::create("ZRMainGame");
    auto& tables = engine::SceneObject::create("Table", root.get())->addComponent<ZRTableManager>();
    engine::SceneObject::create("Array", root.get())->addComponent<ZRArrayManager>();
    engine::SceneObject::create("Resources", root.get())->addComponent<ZRResourceManager>();
    engine::SceneObject::create("Pools", root.get())->addComponent<ZRPoolManager>();
    auto put = [&](const char* name, const char* text) { tables.m_mkTable[engine::text::toUpperAscii(name)].Load(text); };
    put("QRD_블록 - 시트1", "num\tName\tsizex\tsizey\tSide\tgameitem\n1\thull\t1\t1\t\thull\n"
                          "2\tweapon_mount\t1\t1\thull\t\n3\tengine\t1\t1\thull\tCoreEngine\n");
    put("QRD_아이템 - 아이템",
        "key\tID\tname\tfilename\t블록\tType\t가격\tHP\n1\t10\thull\tItem_hull\thull\tshipblock\t30\t8\n"
        "2\t2\tCoreEngine\tItem_CoreEngine\tengine\t코어엔진\t500\t20\n"
        "3\t20\tBlaster\tItem_Blaster\tweapon_mount\tweapon\t300\t10\n");
    put("OldItem", "key\tItem\n1\thull\n2\tBlaster\n3\tx\n");
    tables.ReceiveCSV(engine::Json::object());
    return true;
  }();
  (void)once;
}

}  // namespace fuzz
