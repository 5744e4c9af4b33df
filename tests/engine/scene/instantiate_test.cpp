/*
 * Checks that instantiating an object copies its whole subtree, with components, values and
 * settings, and points references inside that subtree at the copies while outer ones stay as they
 * were. Turret carries one field for each kind of reference, and its registered fields describe
 * them to the harness. Its callbacks write to a shared events list, which shows when a copy wakes
 * and with which values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/instantiate.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/test/harness.hpp"

namespace {

using engine::Component;
using engine::Ref;
using engine::SceneObject;

std::vector<std::string> events;

class Turret : public Component {
 public:
  void onWake() override { events.push_back("wake " + object().name() + " power " + std::to_string(power)); }
  void onEnable() override { events.push_back("enable " + object().name()); }
  Ref<SceneObject> barrel;       // inside the copied subtree: remapped
  Ref<SceneObject> target;       // outside: kept
  Ref<Turret> twin;              // component inside: remapped
  std::vector<Ref<SceneObject>> parts;
  engine::CallList onFire;
  // Not registered in registerTypes, yet copies carry it, so plain values do not depend on
  // registration.
  int power = 1;
};

class Locked : public Component {
 public:
  // Declaring the deleted copy constructor removes the implicit default one, which
  // addComponent<Locked>() needs.
  Locked() = default;
  Locked(const Locked&) = delete;
};

void registerTypes(engine::TypeRegistry& r) {
  r.component<Turret>("Turret")
      .field("barrel", &Turret::barrel)
      .field("target", &Turret::target)
      .field("twin", &Turret::twin)
      .field("parts", &Turret::parts)
      .field("onFire", &Turret::onFire);
}

class Instantiate : public ::testing::Test {
 protected:
  void SetUp() override { events.clear(); }
  engine::test::Harness h{{{registerTypes}}};
};

TEST_F(Instantiate, CopiesTheTreeRemapsInnerRefsKeepsOuterOnesAndWakesBeforeReturning) {
  auto enemy = SceneObject::create("Enemy");
  auto source = SceneObject::create("Turret");
  source->setActive(false);  // a template kept hidden
  source->setTag("AI");
  source->setLayer(9);
  auto barrel = SceneObject::create("Barrel", source.get());
  barrel->transform().setLocalPosition({0, 1, 2});
  auto& t = source->addComponent<Turret>();
  t.power = 5;
  t.barrel = barrel;
  t.target = enemy;
  // A reference to the component itself: the copy's twin must point at the copy, not back at t.
  t.twin = &t;
  // One inner and one outer reference in the same list, so remapping has to be decided for each
  // element.
  t.parts = {barrel, enemy};
  t.onFire.add(barrel, "Turret", "Fire");
  source->addComponent<Locked>();
  EXPECT_TRUE(events.empty());

  // Waking the source logs its own steps; they are cleared so that the next check sees only the
  // copy's.
  source->setActive(true);
  events.clear();
  Ref<SceneObject> copy = engine::instantiate(source.get());
  ASSERT_TRUE(copy);
  // No frame has run, so wake and enable happened inside instantiate(). The wake already reads
  // power 5, which means values are in place before onWake.
  EXPECT_EQ(events, (std::vector<std::string>{"wake Turret power 5", "enable Turret"}));
  EXPECT_EQ(copy->name(), "Turret");
  EXPECT_EQ(copy->tag(), "AI");
  EXPECT_EQ(copy->layer(), 9);
  ASSERT_EQ(copy->childCount(), 1);
  SceneObject* copiedBarrel = copy->child(0);
  EXPECT_EQ(copiedBarrel->transform().localPosition(), engine::Vec3(0, 1, 2));
  auto* ct = copy->getComponent<Turret>();
  ASSERT_NE(ct, nullptr);
  EXPECT_NE(ct, &t);
  EXPECT_EQ(ct->barrel.get(), copiedBarrel);
  EXPECT_EQ(ct->target.get(), enemy.get());
  EXPECT_EQ(ct->twin.get(), ct);
  EXPECT_EQ(ct->parts[0].get(), copiedBarrel);
  EXPECT_EQ(ct->parts[1].get(), enemy.get());
  EXPECT_EQ(ct->onFire.entries()[0].target.get(), copiedBarrel);
  EXPECT_EQ(copy->getComponent<Locked>(), nullptr);  // not copyable: skipped with a warning
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "cannot be copied"), 1);
  EXPECT_EQ(t.barrel.get(), barrel.get());  // the source is untouched
}

TEST_F(Instantiate, AnInactiveSourceGivesASleepingCopyAndParentingPlacesIt) {
  auto source = SceneObject::create("Src");
  source->setActive(false);
  source->transform().setLocalPosition({1, 0, 0});
  source->addComponent<Turret>();
  auto holder = SceneObject::create("Holder");
  holder->transform().setLocalPosition({10, 0, 0});
  // By default the local position is kept, so under the holder the copy lands at 10 + 1 = 11.
  auto copy = engine::instantiate(source.get(), holder.get());
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(copy->parent(), holder.get());
  EXPECT_EQ(copy->transform().position(), engine::Vec3(11, 0, 0));
  // With true the world position is kept instead: the copy stays at x = 1 although its parent is
  // at 10.
  auto worldCopy = engine::instantiate(source.get(), holder.get(), true);
  EXPECT_EQ(worldCopy->transform().position(), engine::Vec3(1, 0, 0));
  copy->setActive(true);
  // One wake and one enable, both from copy; worldCopy is still inactive and adds nothing.
  EXPECT_EQ(events.size(), 2u);
  // A null source gives an empty Ref and the single warning counted below.
  EXPECT_FALSE(engine::instantiate(nullptr));
  EXPECT_EQ(h.log().count(engine::log::Level::Warning), 1);
}

}  // namespace
