/*
 * Implements the physics test fixture and its mesh builders. The constructor hooks a counter into
 * the runtime's physics phase, and fixedSteps() steps the harness until that counter reaches its
 * target. The object builders go through make() and return references for further set-up.
 */
#include "physics_fixture.hpp"


namespace engine::physics::test {

PhysicsTest::PhysicsTest() {
  h.rt.addPhaseHook(FramePhase::Physics, [this] { ++stepsRun; });
}

// The settings are static, so a changed gravity or query flag would otherwise leak into the next
// test.
PhysicsTest::~PhysicsTest() { Physics::resetSettings(); }

// The position is set after parenting and through setPosition(), so it is a world position for
// children too.
SceneObject& PhysicsTest::make(const std::string& name, const Vec3& position, int layer,
                               SceneObject* parent) {
  SceneObject* o = SceneObject::create(name, parent).get();
  EXPECT_NE(o, nullptr);
  o->transform().setPosition(position);
  o->setLayer(layer);
  return *o;
}

BoxShape& PhysicsTest::box(const std::string& name, const Vec3& position, const Vec3& size,
                           int layer) {
  auto& b = make(name, position, layer).addComponent<BoxShape>();
  b.setSize(size);
  return b;
}

SphereShape& PhysicsTest::sphere(const std::string& name, const Vec3& position, float radius,
                                 int layer) {
  auto& s = make(name, position, layer).addComponent<SphereShape>();
  s.setRadius(radius);
  return s;
}

// Frames and physics steps need not match one to one, hence the cap in frames: 10 steps may take
// up to 44.
void PhysicsTest::fixedSteps(int steps) {
  int target = stepsRun + steps;
  h.stepUntil([&] { return stepsRun >= target; }, steps * 4 + 4);
}

// Gives (n + 1)² vertices and 2n² triangles, so n = 2 makes 9 and 8. A null `height` means flat; n
// must be at least 1, as uv divides by it.
std::shared_ptr<render::Mesh> gridMesh(int n, float (*height)(int, int), Vec3 offset) {
  auto mesh = std::make_shared<render::Mesh>("grid");
  for (int z = 0; z <= n; ++z) {
    for (int x = 0; x <= n; ++x) {
      float y = height ? height(x, z) : 0.0f;
      mesh->vertices.push_back(offset + Vec3(static_cast<float>(x), y, static_cast<float>(z)));
      mesh->uv.push_back(Vec2(static_cast<float>(x) / n, static_cast<float>(z) / n));
    }
  }
  // Vertices lie row by row along x: for n = 2, (1, 1) is index 4.
  auto at = [n](int x, int z) { return static_cast<std::uint32_t>(z * (n + 1) + x); };
  for (int z = 0; z < n; ++z) {
    for (int x = 0; x < n; ++x) {
      // (x,z) (x,z+1) (x+1,z): (b - a) x (c - a) = +y.
      mesh->indices.insert(mesh->indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z)});
      mesh->indices.insert(mesh->indices.end(), {at(x, z + 1), at(x + 1, z + 1), at(x + 1, z)});
    }
  }
  mesh->markChanged();
  return mesh;
}

// The diagonal joins vertices 1 and 3, so triangle 0 covers x + z < 1 and triangle 1 the rest; uv
// equals (x, z).
std::shared_ptr<render::Mesh> quadMesh(float y) {
  auto mesh = std::make_shared<render::Mesh>("quad");
  mesh->vertices = {{0, y, 0}, {0, y, 1}, {1, y, 1}, {1, y, 0}};
  mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  mesh->indices = {0, 1, 3, 1, 2, 3};
  mesh->markChanged();
  return mesh;
}

}  // namespace engine::physics::test
