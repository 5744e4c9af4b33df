/*
 * Checks that one frame step lets ZRMainGame create the managers on its active children, in child
 * order, leaving out inactive children and itself. Each test manager appends its object's name to
 * a shared list, so the list shows both which managers were created and in what order.
 */
#include "shell/ZRMainGame.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/register_types.hpp"
#include "shell/register_types.hpp"

namespace {

using engine::SceneObject;

std::vector<std::string> g_created;

// The character makes every manager a type of its own, and with it a separate ZRManager base.
template <char N>
class Mgr : public ZRManager<Mgr<N>> {
 public:
  void Create() override {
    g_created.push_back(this->object().name());
    ZRBaseManager::Create();
  }
};

TEST(ZRMainGameTest, StartStepCreatesTheActiveManagersUnderTheRootInChildOrder) {
  // The list is global and would keep names from an earlier run.
  g_created.clear();
  engine::test::Harness h{{{foundation::registerTypes, shell::registerTypes}}};
  auto root = SceneObject::create("ZRMainGame");
  auto& game = root->addComponent<ZRMainGame>();
  SceneObject::create("B", root.get())->addComponent<Mgr<'B'>>();
  auto a = SceneObject::create("A", root.get());
  a->setActive(false);
  a->addComponent<Mgr<'A'>>();
  SceneObject::create("C", root.get())->addComponent<Mgr<'C'>>();

  EXPECT_EQ(ZRMainGame::Instance(), &game);
  h.step();
  EXPECT_EQ(g_created, (std::vector<std::string>{"B", "C"}));
  EXPECT_FALSE(game.m_bCreated);  // the root's own create step is nobody's to call
}

}  // namespace
