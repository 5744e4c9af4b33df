/*
 * Mirrors the engine's colliders and rigid bodies into a Bullet dynamics world and answers rays,
 * overlaps and trigger events from it. Registered components get bindings; sync() compares change
 * counts, matrices and fields with these and rebuilds the Bullet side where they differ, before a
 * query and around the simulation. A fixed step applies gathered forces, simulates, writes dynamic
 * poses back to the transforms, syncs again and then dispatches triggers. Meshes get a
 * Morton-ordered tree shared through MeshColliderData. Rays walk the broadphase here, and unscaled
 * mesh trees too, so that the nearest hit cuts the search short.
 */
#include "engine/physics/physics_world.hpp"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <unordered_set>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_internal.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/mesh.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/scene_world.hpp"

namespace engine::physics {

namespace {

// A function-local static exists from its first use, whatever the order of static initialisation;
// it is returned by reference because construction and shutdown assign it.
PhysicsWorld*& currentWorld() {
  static PhysicsWorld* world = nullptr;
  return world;
}

// Collision objects carry what they stand for in their user index and pointer.
constexpr int kStandaloneTag = 1;  // user pointer: ColliderBinding
// The tag tells which type the untyped user pointer may be cast to. An object with another index,
// such as the probe of an overlap query, resolves to null in standaloneOf and bodyOf.
constexpr int kBodyTag = 2;        // user pointer: BodyBinding

btVector3 toBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
Vec3 toVec(const btVector3& v) {
  return Vec3(static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z()));
}
btQuaternion toBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
Quat toQuat(const btQuaternion& q) {
  return Quat(static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()),
              static_cast<float>(q.w()));
}
btTransform toBt(const Vec3& p, const Quat& q) { return btTransform(toBt(q), toBt(p)); }

// A negative scale mirrors a shape without shrinking it, so magnitudes count: (-3, 1, 2) gives 3.
float maxAbs(const Vec3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }
Vec3 absVec(const Vec3& v) { return Vec3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)); }

// True when the origins and the basis rows each differ by at most 1e-5 in length; squares are
// compared to spare the roots. place() uses it to leave a compound child alone when only rounding
// changed its pose relative to the body.
bool nearlySame(const btTransform& a, const btTransform& b) {
  constexpr btScalar kTolerance = 1e-5f;
  if ((a.getOrigin() - b.getOrigin()).length2() > kTolerance * kTolerance) return false;
  for (int r = 0; r < 3; ++r) {
    if ((a.getBasis()[r] - b.getBasis()[r]).length2() > kTolerance * kTolerance) return false;
  }
  return true;
}

}  // namespace

namespace detail {

// Bullet's quantized tree filled by a linear (Morton-order) build: Bullet's own builder spends
// ~90 ms on a 130k-triangle chunk; this one ~8. Traversal stays Bullet's (stackless). The codes
// use one scale on all axes: scaled per axis, a flat chunk's thin height axis took the top
// splits and its rays walked ~10 % slower. (A binned surface-area build walked ~4 % faster but
// took ~50 ms.)
class MortonBvh : public btOptimizedBvh {
 public:
  // Fills the node array from the mesh copy. Needs at least one triangle: with n = 0 both 2 * n -
  // 1 and n - 1 would wrap around. d.bounds has to contain every vertex used, as the quantization
  // grid is laid over it.
  void build(const MeshColliderData& d) {
    const std::size_t n = d.indices.size() / 3;
    Vec3 lo = d.bounds.min(), hi = d.bounds.max();
    // Has to come before quantizeWithClamp: it sets the grid's origin and step and switches the
    // tree to quantized nodes.
    setQuantizationValues(toBt(lo), toBt(hi));
    m_traversalMode = TRAVERSAL_STACKLESS;
    m_subtreeHeaderCount = 0;
    m_SubtreeHeaders.clear();

    // Indexed by triangle number, so the boxes stay put while only the codes and the order are
    // sorted.
    leaves_.resize(n);
    std::vector<std::uint32_t> codes(n), order(n);
    Vec3 extent = hi - lo;
    float widest = std::max({extent.x, extent.y, extent.z});
    // Ten bits per axis, so cells run from 0 to 1023. For a mesh of 100 × 10 × 100 the unit is
    // 10.23, and a triangle centred 50 along x falls in cell 511. A mesh whose vertices share one
    // point gets unit 0, and so equal codes, instead of a division by zero.
    float unit = widest > 0 ? 1023.0f / widest : 0.0f;
    Vec3 inv(unit, unit, unit);
    for (std::size_t t = 0; t < n; ++t) {
      const std::uint32_t* idx = &d.indices[t * 3];
      const Vec3 &a = d.vertices[idx[0]], &b = d.vertices[idx[1]], &c = d.vertices[idx[2]];
      Vec3 mn(std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::min({a.z, b.z, c.z}));
      Vec3 mx(std::max({a.x, b.x, c.x}), std::max({a.y, b.y, c.y}), std::max({a.z, b.z, c.z}));
      Leaf& leaf = leaves_[t];
      // Minimum corners round down and maximum corners up, so the quantized box still encloses the
      // triangle and no hit is lost to the grid.
      quantizeWithClamp(leaf.min, toBt(mn), 0);
      quantizeWithClamp(leaf.max, toBt(mx), 1);
      Vec3 centre = (mn + mx) * 0.5f - lo;
      codes[t] = morton(static_cast<std::uint32_t>(centre.x * inv.x),
                        static_cast<std::uint32_t>(centre.y * inv.y),
                        static_cast<std::uint32_t>(centre.z * inv.z));
      order[t] = static_cast<std::uint32_t>(t);
    }
    radixSort(codes, order);
    // One triangle per leaf gives n leaves and n - 1 inner nodes: four triangles take seven nodes.
    // The array gets its full size here, so references into it stay valid through the recursion.
    m_quantizedContiguousNodes.resize(static_cast<int>(2 * n - 1));
    m_curNodeIndex = 0;
    // buildRange and split read the sorted arrays through these pointers. They name locals of this
    // function and may be used during this call only.
    codes_ = &codes;
    order_ = &order;
    Leaf root;
    buildRange(0, n - 1, root);
    // The boxes are in the nodes now; the scratch array would otherwise live as long as the mesh
    // data.
    leaves_.clear();
    leaves_.shrink_to_fit();
  }

  // Bullet's ray walk of this tree, node test for node test, that also passes over every node
  // starting beyond the nearest hit so far (with a margin far above rounding): such a node holds
  // no triangle cb would still take. The other triangles reach cb in Bullet's order, as Bullet's
  // mesh callback fetches them.
  void walkRay(btTriangleRaycastCallback& cb, const btVector3& from, const btVector3& to,
               const MeshColliderData& d, const btVector3& scaling) const {
    // dir has unit length, so lambdaMax is the length of the segment; cb's hit fraction times
    // lambdaMax is a distance along the ray.
    btVector3 dir = to - from;
    dir.safeNormalize();
    const btScalar lambdaMax = dir.dot(to - from);
    btVector3 inv;
    // A zero component gets a huge inverse rather than a division by zero, as in Bullet's own ray
    // tests. The sign array then picks the face of a box through which the ray enters on each
    // axis.
    for (int i = 0; i < 3; ++i) inv[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
    const unsigned sign[3] = {inv[0] < 0, inv[1] < 0, inv[2] < 0};
    // Every node box lies in the tree's bounds, so a node the segment reaches holds a point of
    // the part of the segment inside them, up to the nearest hit. The quantized query box is
    // that part's box, widened far beyond rounding, and narrowed at each nearer hit: a node
    // outside it would fail the exact test too, and is passed over before it.
    const btScalar spread = std::max({std::fabs(from.x()), std::fabs(from.y()), std::fabs(from.z())}) + lambdaMax;
    const btVector3 pad = (m_bvhAabbMax - m_bvhAabbMin) * btScalar(1e-4) +
                          btVector3(1, 1, 1) * (spread * btScalar(1e-6) + btScalar(1e-4));
    const btVector3 box[2] = {m_bvhAabbMin - pad, m_bvhAabbMax + pad};
    btScalar enter = 0, exit = lambdaMax;
    for (int i = 0; i < 3; ++i) {
      // Slab test against the padded bounds: the ray enters through the face sign[i] names and
      // leaves through the opposite one. The largest entry and the smallest exit enclose the part
      // of the segment inside.
      enter = std::max(enter, (box[sign[i]][i] - from[i]) * inv[i]);
      exit = std::min(exit, (box[1 - sign[i]][i] - from[i]) * inv[i]);
    }
    // Written as a negation so that a NaN in either bound also ends the walk.
    if (!(enter <= exit)) return;  // the segment misses every node
    unsigned short qlo[3], qhi[3];
    auto narrow = [&] {
      // The part still worth searching ends at the nearest hit plus a margin: with a length of 100
      // and a hit fraction of 0.25 that is 25.0026. The fraction shrinks as hits are accepted, so
      // a later call gives a smaller box.
      const btScalar reach = std::min(lambdaMax, cb.m_hitFraction * lambdaMax * btScalar(1.0001) + btScalar(1e-4));
      const btVector3 a = from + dir * enter, b = from + dir * std::min(exit, reach);
      btVector3 lo = a, hi = a;
      lo.setMin(b);
      hi.setMax(b);
      quantizeWithClamp(qlo, lo - pad, 0);
      quantizeWithClamp(qhi, hi + pad, 1);
    };
    narrow();
    btScalar narrowedAt = cb.m_hitFraction;
    const btQuantizedBvhNode* node = &m_quantizedContiguousNodes[0];
    for (int at = 0; at < m_curNodeIndex;) {
      bool overlap = false;
      const bool leaf = node->isLeafNode();
      // A leaf's triangle indices are fetched while its box is tested. From an inner node the
      // walk always reaches the node after its subtree and, past the left child's subtree, its
      // right child: those are fetched while this node and its left child are tested.
      if (leaf) {
        __builtin_prefetch(&d.indices[static_cast<std::size_t>(node->getTriangleIndex()) * 3]);
      } else {
        const btQuantizedBvhNode* left = node + 1;
        __builtin_prefetch(node + node->getEscapeIndex());
        __builtin_prefetch(left + (left->isLeafNode() ? 1 : left->getEscapeIndex()));
      }
      // The integer test comes first because it is cheap; the exact ray-box test then decides for
      // the nodes that pass it.
      if (testQuantizedAabbAgainstQuantizedAabb(qlo, qhi, node->m_quantizedAabbMin, node->m_quantizedAabbMax)) {
        const btVector3 bounds[2] = {unQuantize(node->m_quantizedAabbMin), unQuantize(node->m_quantizedAabbMax)};
        const btScalar reach = std::min(lambdaMax, cb.m_hitFraction * lambdaMax * btScalar(1.0001) + btScalar(1e-4));
        btScalar entry = 1;
        overlap = btRayAabb2(from, inv, sign, bounds, entry, 0, reach);
      }
      if (leaf && overlap) {
        const int t = node->getTriangleIndex();
        const std::uint32_t* idx = &d.indices[static_cast<std::size_t>(t) * 3];
        btVector3 tri[3];
        // The corner order of the index list is kept, since the winding decides which side of the
        // triangle is its front.
        for (int j = 2; j >= 0; --j) {
          const Vec3& v = d.vertices[idx[j]];
          tri[j] = btVector3(v.x * scaling.getX(), v.y * scaling.getY(), v.z * scaling.getZ());
        }
        if (!d.uv.empty()) __builtin_prefetch(&d.uv[idx[0]]);  // read by the hit's details
        cb.processTriangle(tri, node->getPartId(), t);
        // The fraction moves when a hit is accepted; the query box is worked out again just then,
        // as that costs two quantizations.
        if (cb.m_hitFraction != narrowedAt) {
          narrowedAt = cb.m_hitFraction;
          narrow();
        }
      }
      // A leaf is one node long, and an inner node that was hit is followed by its left child, so
      // both step by one. A missed inner node jumps by its escape index, past its whole subtree.
      if (overlap || leaf) {
        ++node;
        ++at;
      } else {
        const int escape = node->getEscapeIndex();
        node += escape;
        at += escape;
      }
    }
  }

 private:
  struct Leaf {
    unsigned short min[3];
    unsigned short max[3];
  };

  // Moves the low ten bits of v three places apart, with two zero bits between neighbours: 5
  // (binary 101) becomes 65 (binary 1000001). Higher bits would spoil the result, so morton()
  // limits its input to 1023 first.
  static std::uint32_t spread(std::uint32_t v) {
    v = (v | (v << 16)) & 0x030000FFu;
    v = (v | (v << 8)) & 0x0300F00Fu;
    v = (v | (v << 4)) & 0x030C30C3u;
    v = (v | (v << 2)) & 0x09249249u;
    return v;
  }
  // Interleaves the cells, x in the lowest bit of each triple, then y, then z: (1, 2, 0) gives 1 |
  // 16 = 17. Triangles close in space tend to get close codes, which is what makes ranges of the
  // sorted list usable as subtrees.
  static std::uint32_t morton(std::uint32_t x, std::uint32_t y, std::uint32_t z) {
    return spread(std::min(x, 1023u)) | (spread(std::min(y, 1023u)) << 1) |
           (spread(std::min(z, 1023u)) << 2);
  }

  // A stable sort of the keys, values moved with them: least significant byte first, all four
  // counts from one read of the keys, and a byte every key shares (a permutation that moves
  // nothing) passed over. Key and value travel as one 64-bit word.
  static void radixSort(std::vector<std::uint32_t>& keys, std::vector<std::uint32_t>& values) {
    const std::size_t n = keys.size();
    // Reordering does not change how often a byte value occurs, so counts taken from the unsorted
    // keys hold for the later passes too.
    std::size_t count[4][256] = {};
    for (std::uint32_t k : keys) {
      ++count[0][k & 0xFF];
      ++count[1][(k >> 8) & 0xFF];
      ++count[2][(k >> 16) & 0xFF];
      ++count[3][k >> 24];
    }
    std::vector<std::uint64_t> a(n), b(n);
    for (std::size_t i = 0; i < n; ++i)
      a[i] = static_cast<std::uint64_t>(keys[i]) | static_cast<std::uint64_t>(values[i]) << 32;
    for (int pass = 0; pass < 4; ++pass) {
      std::size_t* c = count[pass];
      if (n == 0 || c[(keys[0] >> (8 * pass)) & 0xFF] == n) continue;
      // Turns counts into start offsets: 2, 0, 3 becomes 0, 2, 2.
      std::size_t at = 0;
      for (int i = 0; i < 256; ++i) {
        const std::size_t here = c[i];
        c[i] = at;
        at += here;
      }
      const int shift = 8 * pass;
      // Reading front to back and writing to rising offsets keeps equal bytes in their earlier
      // order. Without that, a pass would undo the sorting by the lower bytes.
      for (std::uint64_t w : a) b[c[(w >> shift) & 0xFF]++] = w;
      a.swap(b);
    }
    for (std::size_t i = 0; i < n; ++i) {
      keys[i] = static_cast<std::uint32_t>(a[i]);
      values[i] = static_cast<std::uint32_t>(a[i] >> 32);
    }
  }

  // Highest differing Morton bit between first and last; the middle when all codes are equal.
  // A probe inside a run of codes equal to the first shares all 32 bits with it.
  std::size_t split(std::size_t first, std::size_t last) const {
    const auto& c = *codes_;
    // No bit separates equal codes; halving the range keeps the subtree balanced instead of
    // growing a chain.
    if (c[first] == c[last]) return (first + last) / 2;
    int common = std::countl_zero(c[first] ^ c[last]);
    // Binary search for the last index that shares more leading bits with the first code than the
    // last code does. For codes 0001, 0011, 0100, 0101 the probe at 2 fails and the one at 1
    // passes, so 1 is returned and the range divides into 0..1 and 2..3.
    std::size_t best = first, step = last - first;
    do {
      step = (step + 1) / 2;
      std::size_t probe = best + step;
      // probe < last keeps the result below last, so both halves hold a triangle and the recursion
      // in buildRange ends.
      if (probe < last && std::countl_zero(c[first] ^ c[probe]) > common) best = probe;
    } while (step > 1);
    return best;
  }

  // Pre-order nodes; an inner node's escape index is the size of its subtree.
  void buildRange(std::size_t first, std::size_t last, Leaf& box) {
    // Taking the slot before recursing puts a parent ahead of its children and its left child
    // directly after it, which walkRay and Bullet's stackless walk rely on.
    int index = m_curNodeIndex++;
    btQuantizedBvhNode& node = m_quantizedContiguousNodes[index];
    if (first == last) {
      std::uint32_t tri = (*order_)[first];
      box = leaves_[tri];
      // Zero or more marks a leaf and names its triangle; inner nodes store a negative number.
      node.m_escapeIndexOrTriangleIndex = static_cast<int>(tri);
    } else {
      std::size_t mid = split(first, last);
      Leaf left, right;
      buildRange(first, mid, left);
      buildRange(mid + 1, last, right);
      // Parents merge boxes that are already quantized, so they enclose their children without
      // further rounding.
      for (int i = 0; i < 3; ++i) {
        box.min[i] = std::min(left.min[i], right.min[i]);
        box.max[i] = std::max(left.max[i], right.max[i]);
      }
      // An inner node at index 0 over two leaves gets -(3 - 0) = -3: a walk that misses it moves
      // on by three nodes.
      m_quantizedContiguousNodes[index].m_escapeIndexOrTriangleIndex = -(m_curNodeIndex - index);
    }
    btQuantizedBvhNode& out = m_quantizedContiguousNodes[index];
    for (int i = 0; i < 3; ++i) {
      out.m_quantizedAabbMin[i] = box.min[i];
      out.m_quantizedAabbMax[i] = box.max[i];
    }
  }

  std::vector<Leaf> leaves_;
  const std::vector<std::uint32_t>* codes_ = nullptr;
  const std::vector<std::uint32_t>* order_ = nullptr;
};

// Bullet's view of one mesh copy: the index array points into the copy, the tree is built once.
struct BulletMesh {
  // Keeps raw pointers into d's vectors, so d has to outlive this object and its vectors must not
  // be resized. MeshColliderData holds it in `built`, its last member, which is freed before the
  // vectors.
  explicit BulletMesh(const MeshColliderData& d) {
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(d.indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(d.indices.data());
    part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
    part.m_numVertices = static_cast<int>(d.vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(d.vertices.data());
    part.m_vertexStride = sizeof(Vec3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    array.addIndexedMesh(part, PHY_INTEGER);
    // Known bounds spare Bullet six passes over every triangle.
    array.setPremadeAabb(toBt(d.bounds.min()), toBt(d.bounds.max()));
    bvh.build(d);
    // Asks for quantized nodes but for no build, since the tree comes from bvh; setOptimizedBvh
    // borrows that tree without owning it.
    tree = std::make_unique<btBvhTriangleMeshShape>(&array, true, false);
    tree->setOptimizedBvh(&bvh);
  }
  // The hull's points, reduced once, for convex mesh colliders.
  const std::vector<btVector3>& hullPoints(const MeshColliderData& d) {
    // Cached in mesh units. Each collider puts its own scale on its own hull shape, so colliders
    // of one mesh copy share these points whatever their scale.
    if (!hullReady) {
      hullReady = true;
      btConvexHullShape hull;
      // false postpones the hull's box, which is then worked out once after the last point rather
      // than for each one.
      for (const Vec3& v : d.vertices) hull.addPoint(toBt(v), false);
      hull.recalcLocalAabb();
      hull.optimizeConvexHull();
      for (int i = 0; i < hull.getNumPoints(); ++i) points.push_back(hull.getUnscaledPoints()[i]);
    }
    return points;
  }

  btTriangleIndexVertexArray array;
  MortonBvh bvh;
  std::unique_ptr<btBvhTriangleMeshShape> tree;  // uses bvh, so it goes first
  std::vector<btVector3> points;
  bool hullReady = false;
};

// What the last synchronisation built a collider's shape from.
struct ShapeKey {
  // Matches no ColliderKind, so the first sync finds a different key and builds the shape.
  int kind = -1;
  Vec3 dims;  // box half extents, sphere (radius, 0, 0), mesh scale
  // Compared by address, which is enough because the data is immutable. The binding holds the old
  // copy until the shape is rebuilt, so a new copy cannot turn up at the same address meanwhile.
  const MeshColliderData* mesh = nullptr;
  bool convex = false;
  bool trigger = false;
  bool operator==(const ShapeKey& o) const {
    return kind == o.kind && Vec3::exactlyEqual(dims, o.dims) && mesh == o.mesh &&
           convex == o.convex && trigger == o.trigger;
  }
};

// The fields of a collider that shape or place it, compared bit for bit at each sync.
struct ColliderParams {
  // paramsOf fills just the fields its kind has; the others keep their defaults on both sides and
  // compare equal.
  Vec3 center;
  Vec3 size;
  float radius = 0.0f;
  const MeshColliderData* mesh = nullptr;
  bool convex = false;
  bool trigger = false;
  bool operator==(const ColliderParams& o) const {
    return Vec3::exactlyEqual(center, o.center) && Vec3::exactlyEqual(size, o.size) &&
           std::memcmp(&radius, &o.radius, sizeof radius) == 0 && mesh == o.mesh &&
           convex == o.convex && trigger == o.trigger;
  }
};

// The world's record of one registered collider: what was last read from it and the Bullet shape
// and object made from that. It either stands alone with its own object, or is a child of a body's
// compound with `body` set and no object. Its address has to stay the same while it is registered,
// as Bullet's user pointers and the trigger pairs hold it.
struct ColliderBinding {
  Collider* collider = nullptr;
  std::uint64_t order = 0;  // registration sequence: pair keys
  bool removed = false;
  bool force = true;        // re-read everything at the next sync

  ColliderParams params;
  const Transform* transform = nullptr;  // the collider's own, fixed for its life
  const SceneObject* sceneObject = nullptr;  // the collider's object, fixed for its life
  std::uint64_t transformChanges = 0;    // its changeCount() at the last sync
  std::uint64_t colliderChanges = 0;     // the collider's changeCount() at the last sync
  Mat4 matrix;  // the object's localToWorld at the last sync
  ShapeKey key;
  std::shared_ptr<MeshColliderData> mesh;   // keeps the tree alive
  std::unique_ptr<btCollisionShape> ownShape;
  btCollisionShape* shape = nullptr;        // ownShape, or a shared mesh tree
  std::unique_ptr<btCollisionObject> object;  // when not part of a body
  bool inWorld = false;
  BodyBinding* body = nullptr;   // a child of this body's compound
  RigidBody* owner = nullptr;    // attached body (compound child or follower)
  int childIndex = -1;
  // The pose last given to the compound, relative to the body; place() compares the new one with
  // it.
  btTransform childLocal;

  // World geometry of the shape frame (object pose × centre offset).
  Vec3 position;
  Quat rotation;
  Vec3 scale{1, 1, 1};
  Vec3 halfExtents;
  float radius = 0.0f;

  // Pose at the previous trigger pass, for sweeps.
  Vec3 lastStepPosition;
  Quat lastStepRotation;
  // False until the first trigger pass, which therefore has no start pose and makes no sweep.
  bool hasLastStep = false;

  // Asks the component itself, so it needs `collider`, which is null once the binding is removed.
  ColliderKind kind() const { return collider->kind(); }
  // The flag as of the last sync, not the component's current one, so it agrees with the Bullet
  // objects in use.
  bool trigger() const { return key.trigger; }
  // Valid once a shape is built (key holds the collider's kind from then on).
  ColliderKind shapeKind() const { return static_cast<ColliderKind>(key.kind); }
  // Read from the object at each call, so the query and trigger filters see a new layer without a
  // sync.
  int layer() const { return sceneObject->layer(); }
  // Tells whether `shape` may be cast to btConvexShape, as the trigger sweep does; a triangle mesh
  // may not.
  bool convexShape() const {
    return shape && (kind() != ColliderKind::Mesh || key.convex);
  }
};

// One registered RigidBody with its Bullet body and compound. `dirty` asks the next sync for a
// rebuild and starts out true, so the Bullet body is created there and not at registration. After
// a rebuild children[i] is compound child i; code that breaks this match has to set dirty.
struct BodyBinding {
  RigidBody* body = nullptr;
  bool removed = false;
  bool dirty = true;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> rb;
  bool inWorld = false;
  std::vector<ColliderBinding*> children;

  // Applied parameters.
  float mass = 1.0f;
  bool kinematic = false;
  bool gravity = true;
  // Negative stands for "not applied yet": real values are clamped to 0 or more, so the first sync
  // sees a difference and sets the damping.
  float drag = -1.0f;
  float angularDrag = -1.0f;
  // The pose last written to or read from the transform.
  Vec3 position;
  Quat rotation;
  bool poseKnown = false;

  // Also false before the first sync, when there is no Bullet body yet.
  bool dynamic() const { return rb && !kinematic; }

  static Vec3 velocityOf(const BodyBinding& b, bool angular) {
    // Until the Bullet body is built the motion is kept in the component.
    if (!b.rb) return angular ? b.body->angularVelocity_ : b.body->velocity_;
    return toVec(angular ? b.rb->getAngularVelocity() : b.rb->getLinearVelocity());
  }
  static void setVelocity(BodyBinding& b, const Vec3& v, bool angular) {
    // There is nothing to set yet; rebuildBody later applies a velocity that the component marks
    // as pending.
    if (!b.rb) return;
    if (angular) {
      b.rb->setAngularVelocity(toBt(v));
      // The value has reached Bullet, so a later rebuild must not put the component's copy over
      // the simulated velocity.
      b.body->angularPending_ = false;
    } else {
      b.rb->setLinearVelocity(toBt(v));
      b.body->velocityPending_ = false;
    }
    // A sleeping body would not move, whatever its velocity.
    b.rb->activate(true);
  }
};

// BodyBinding is a friend of RigidBody; these reach its pending motion through it.
Vec3 bodyVelocity(const BodyBinding& b, bool angular) { return BodyBinding::velocityOf(b, angular); }
void setBodyVelocity(BodyBinding& b, const Vec3& v, bool angular) {
  BodyBinding::setVelocity(b, v, angular);
}

bool bodySleeping(const BodyBinding& b) {
  // A body that is merely about to fall asleep, or that has no Bullet body yet, is reported as
  // awake.
  return b.rb && b.rb->getActivationState() == ISLAND_SLEEPING;
}

void wakeBody(BodyBinding& b) {
  if (b.rb) b.rb->activate(true);
}

}  // namespace detail

using detail::BodyBinding;
using detail::ColliderBinding;
using detail::ColliderParams;
using detail::ShapeKey;

namespace {

ColliderBinding* standaloneOf(const btCollisionObject* o) {
  return o && o->getUserIndex() == kStandaloneTag
             ? static_cast<ColliderBinding*>(o->getUserPointer())
             : nullptr;
}
BodyBinding* bodyOf(const btCollisionObject* o) {
  return o && o->getUserIndex() == kBodyTag ? static_cast<BodyBinding*>(o->getUserPointer())
                                            : nullptr;
}

// The collider a narrow-phase wrapper stands for: a standalone object, or a compound child.
ColliderBinding* colliderOf(const btCollisionObjectWrapper* w) {
  if (!w) return nullptr;
  if (ColliderBinding* b = standaloneOf(w->getCollisionObject())) return b;
  if (bodyOf(w->getCollisionObject())) {
    // The child's shape sits in this wrapper or in one of its parents. buildShape sets the user
    // pointer on the shapes a collider owns and the compound has none, so the first pointer found
    // names the collider.
    for (const btCollisionObjectWrapper* p = w; p; p = p->m_parent) {
      if (void* user = p->getCollisionShape()->getUserPointer()) {
        return static_cast<ColliderBinding*>(user);
      }
    }
  }
  return nullptr;
}

// The compound child a ray or sweep result names.
ColliderBinding* childOf(BodyBinding& body, const btCollisionWorld::LocalShapeInfo* info) {
  // For a compound Bullet reports the child's index in m_triangleIndex, and `children` has the
  // same order. Without an index a lone child is the one possible answer; with several the result
  // is null.
  if (info && info->m_triangleIndex >= 0 &&
      info->m_triangleIndex < static_cast<int>(body.children.size())) {
    return body.children[static_cast<std::size_t>(info->m_triangleIndex)];
  }
  return body.children.size() == 1 ? body.children.front() : nullptr;
}

// Body contacts: only pairs with a dynamic body, no triggers (they are tested apart), layers
// that touch, and never a body with a collider that follows it.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    auto* a = static_cast<btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(p1->m_clientObject);
    BodyBinding* ba = bodyOf(a);
    BodyBinding* bb = bodyOf(b);
    if (!(ba && ba->dynamic()) && !(bb && bb->dynamic())) return false;
    ColliderBinding* ca = standaloneOf(a);
    ColliderBinding* cb = standaloneOf(b);
    if ((ca && ca->trigger()) || (cb && cb->trigger())) return false;
    if ((ba && ba->children.empty()) || (bb && bb->children.empty())) return false;
    // A triangle mesh under a body stays standalone and moves along with it. Contact between the
    // two would make the body push against itself.
    if (ca && bb && ca->owner == bb->body) return false;
    if (cb && ba && cb->owner == ba->body) return false;
    int la = ba ? ba->body->object().layer() : (ca ? ca->layer() : 0);
    int lb = bb ? bb->body->object().layer() : (cb ? cb->layer() : 0);
    return detail::layersCollide(la, lb);
  }
};

struct QueryFilter {
  std::uint32_t mask = kAllLayers;
  bool triggers = true;
  bool accepts(const ColliderBinding& b) const {
    if (b.removed || !b.shape) return false;
    if (!triggers && b.trigger()) return false;
    // The & 31 keeps the shift within the mask's 32 bits.
    return (mask >> (b.layer() & 31)) & 1u;
  }
};

}  // namespace

// ---------------------------------------------------------------------------------------------

struct PhysicsWorld::Impl {
  // The initialisers follow the order of the members: dispatcher, broadphase, solver and config
  // have to exist before the world that keeps pointers to them, and they are destroyed after it.
  explicit Impl(PhysicsWorld& o, SceneWorld* s)
      : owner(o),
        scene(s),
        dispatcher(&config),
        world(&dispatcher, &broadphase, &solver, &config) {
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(toBt(Physics::gravity));
  }
  ~Impl() {
    // Collision objects first, while the world that lists them still lives.
    for (auto& b : bodies) dropBodyObjects(*b);
    // The compounds are gone by now, so leaveCompound merely clears the links between colliders
    // and bodies.
    for (auto& c : colliders) dropColliderObjects(*c);
  }

  PhysicsWorld& owner;
  SceneWorld* scene;
  std::uint64_t markListener = 0;
  // Bad input repeats every frame; each distinct problem is logged once per world.
  mutable std::unordered_set<std::string> warned;
  void warnOnce(const std::string& text) const {
    // The limit of 256 texts bounds the memory when a message contains a number that keeps
    // changing; new problems beyond it are not logged.
    if (warned.size() < 256 && warned.insert(text).second) log::warn(text);
  }

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world;
  PairFilter filter;

  std::vector<std::unique_ptr<ColliderBinding>> colliders;  // registration order
  std::vector<std::unique_ptr<BodyBinding>> bodies;
  // Removed bindings stay readable until no trigger dispatch can still name them.
  std::vector<std::unique_ptr<ColliderBinding>> deadColliders;
  std::vector<std::unique_ptr<BodyBinding>> deadBodies;
  std::uint64_t nextOrder = 0;
  // Set when the colliders that belong to a body may have changed; the next sync then runs
  // attach().
  bool attachDirty = false;
  int dispatching = 0;
  // Transform::anyChangeCount() when the last sync began: while it stays, no transform moved.
  std::uint64_t transformsSeen = ~std::uint64_t{0};
  // Collider::anyChangeCount() when the last sync began: while it stays, no collider was set.
  std::uint64_t collidersSeen = ~std::uint64_t{0};

  struct Pair {
    ColliderBinding* a;
    ColliderBinding* b;
  };
  // The pairs touching after the last trigger pass, keyed by both registration orders with the
  // smaller first, so a pair has one key whichever side found it. The next pass compares with it
  // to tell enter, stay and exit apart.
  std::map<std::pair<std::uint64_t, std::uint64_t>, Pair> pairs;

  // ---- registration ----

  void addCollider(Collider& c) {
    // Only the record is made here. Shape and Bullet object follow at the next sync, so fields set
    // right after enabling do not cost a second build.
    auto b = std::make_unique<ColliderBinding>();
    b->collider = &c;
    b->transform = &c.transform();
    b->sceneObject = &c.object();
    // A collider that is enabled again gets a new number, so keys of its earlier pairs cannot
    // match it.
    b->order = ++nextOrder;
    c.world_ = &owner;
    c.binding_ = b.get();
    colliders.push_back(std::move(b));
    attachDirty = true;
  }

  // Pairs with this collider are erased without an exit event. The binding moves to deadColliders,
  // marked as removed, because a running trigger dispatch may still hold its address.
  void removeCollider(Collider& c) {
    ColliderBinding* b = c.binding_;
    c.world_ = nullptr;
    c.binding_ = nullptr;
    if (!b) return;
    std::erase_if(pairs, [b](const auto& e) { return e.second.a == b || e.second.b == b; });
    dropColliderObjects(*b);
    b->removed = true;
    b->collider = nullptr;
    auto it = std::find_if(colliders.begin(), colliders.end(),
                           [b](const auto& p) { return p.get() == b; });
    if (it != colliders.end()) {
      deadColliders.push_back(std::move(*it));
      colliders.erase(it);
    }
    attachDirty = true;
  }

  void addBody(RigidBody& r) {
    auto b = std::make_unique<BodyBinding>();
    b->body = &r;
    r.world_ = &owner;
    r.binding_ = b.get();
    bodies.push_back(std::move(b));
    attachDirty = true;
  }

  void removeBody(RigidBody& r) {
    BodyBinding* b = r.binding_;
    if (b) {
      // Keep the motion for a later re-enable.
      r.velocity_ = detail::bodyVelocity(*b, false);
      r.angularVelocity_ = detail::bodyVelocity(*b, true);
    }
    r.world_ = nullptr;
    r.binding_ = nullptr;
    if (!b) return;
    for (auto& c : colliders) {
      // The children stand alone again unless attach() finds them another body. Their own objects
      // were dropped when they joined, and force leads the next sync to make new ones.
      if (c->body == b) {
        c->body = nullptr;
        c->force = true;
      }
      if (c->owner == &r) c->owner = nullptr;
    }
    // Cleared directly rather than through leaveCompound, as the whole compound is freed next.
    b->children.clear();
    dropBodyObjects(*b);
    b->removed = true;
    auto it = std::find_if(bodies.begin(), bodies.end(), [b](const auto& p) { return p.get() == b; });
    if (it != bodies.end()) {
      deadBodies.push_back(std::move(*it));
      bodies.erase(it);
    }
    attachDirty = true;
  }

  void dropColliderObjects(ColliderBinding& b) {
    leaveCompound(b);
    // The world lists its objects by raw pointer, so an object has to leave it before it is freed.
    if (b.object && b.inWorld) world.removeCollisionObject(b.object.get());
    b.inWorld = false;
    b.object.reset();
  }

  void dropBodyObjects(BodyBinding& b) {
    if (b.rb && b.inWorld) world.removeRigidBody(b.rb.get());
    b.inWorld = false;
    // The Bullet body goes before the compound it points at.
    b.rb.reset();
    b.compound.reset();
  }

  // Takes the collider's shape out of its body's compound at once (the shape may be freed next);
  // the body rebuilds its compound at the next sync.
  void detachShape(ColliderBinding& b) {
    if (!b.body) return;
    BodyBinding& body = *b.body;
    // Bullet moves the last child into the gap, so the child indices no longer match
    // body.children. dirty keeps place() from using them until the rebuild.
    if (body.compound && b.shape) body.compound->removeChildShape(b.shape);
    body.dirty = true;
  }

  // Ends the membership, whereas detachShape takes out just the shape and leaves the collider
  // listed as a child of the body.
  void leaveCompound(ColliderBinding& b) {
    if (!b.body) return;
    BodyBinding& body = *b.body;
    detachShape(b);
    std::erase(body.children, &b);
    body.dirty = true;
    b.body = nullptr;
    b.childIndex = -1;
  }

  // ---- synchronisation ----

  RigidBody* registeredBodyFor(const Collider& c) const {
    if (bodies.empty()) return nullptr;
    RigidBody* r = c.attachedBody();
    // The nearest body may belong to another world or to none; here it then counts as no body.
    return r && r->binding_ && r->world_ == &owner ? r : nullptr;
  }

  static ColliderParams paramsOf(const Collider& c) {
    ColliderParams p;
    p.trigger = c.isTrigger();
    switch (c.kind()) {
      case ColliderKind::Box: {
        const auto& box = static_cast<const BoxShape&>(c);
        p.center = box.center();
        p.size = box.size();
        break;
      }
      case ColliderKind::Sphere: {
        const auto& s = static_cast<const SphereShape&>(c);
        p.center = s.center();
        p.radius = s.radius();
        break;
      }
      case ColliderKind::Mesh: {
        const auto& m = static_cast<const MeshShape&>(c);
        p.mesh = m.data_.get();
        p.convex = m.convex();
        break;
      }
    }
    return p;
  }

  // Bytes are compared, so a NaN equals itself and does not cause new work at each sync. 0 and -0
  // differ, which costs one extra pass.
  static bool sameVec(const Vec3& a, const Vec3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

  static bool sameParams(const Collider& c, const ColliderBinding& b) {
    const ColliderParams& p = b.params;
    if (c.isTrigger() != p.trigger) return false;
    // Reading the key spares a virtual call. Before the first build its kind is -1, which matches
    // no case and gives false.
    switch (b.key.kind) {
      case static_cast<int>(ColliderKind::Box): {
        const auto& box = static_cast<const BoxShape&>(c);
        return sameVec(box.center(), p.center) && sameVec(box.size(), p.size);
      }
      case static_cast<int>(ColliderKind::Sphere): {
        const auto& s = static_cast<const SphereShape&>(c);
        const float radius = s.radius();
        return sameVec(s.center(), p.center) && std::memcmp(&radius, &p.radius, sizeof p.radius) == 0;
      }
      case static_cast<int>(ColliderKind::Mesh): {
        const auto& m = static_cast<const MeshShape&>(c);
        return m.data_.get() == p.mesh && m.convex() == p.convex;
      }
    }
    return false;
  }

  // Which colliders belong to which body's compound.
  void attach() {
    attachDirty = false;
    for (auto& up : colliders) {
      ColliderBinding& b = *up;
      RigidBody* r = registeredBodyFor(*b.collider);
      ColliderParams p = paramsOf(*b.collider);
      // Triggers and triangle meshes stay standalone even under a body. b.owner still records that
      // body, for the filters and for delivering events.
      bool eligible = r && !p.trigger &&
                      (b.kind() != ColliderKind::Mesh || (p.convex && p.mesh));
      BodyBinding* want = eligible ? r->binding_ : nullptr;
      b.owner = r;
      // Unchanged membership ends here, so running this at each fixed step does not force
      // rebuilds.
      if (want == b.body) continue;
      leaveCompound(b);
      if (want) {
        if (b.object && b.inWorld) world.removeCollisionObject(b.object.get());
        b.inWorld = false;
        // As a child the shape collides through the body; an object of its own would count it
        // twice.
        b.object.reset();
        b.body = want;
        want->dirty = true;
      }
      b.force = true;
    }
  }

  void sync(bool structural) {
    if (dispatching == 0) {
      deadColliders.clear();
      deadBodies.clear();
    }
    // Moving an object to another parent does not set attachDirty, so a structural sync looks up
    // the bodies again. Queries pass false and skip that search.
    const bool attached = attachDirty || (structural && !bodies.empty());
    if (attached) attach();
    // Queries run this before each cast: while no transform moved and no collider field was set
    // since the last sync, and nothing was attached, no collider is even looked at. Otherwise
    // only those whose transform or field count moved are read.
    const std::uint64_t moved = Transform::anyChangeCount();
    const bool anyMoved = moved != transformsSeen;
    transformsSeen = moved;
    const std::uint64_t edited = Collider::anyChangeCount();
    const bool anyEdited = edited != collidersSeen;
    collidersSeen = edited;
    if (attached || anyMoved || anyEdited) {
      for (auto& b : colliders) {
        if (b->force || (anyMoved && b->transform->changeCount() != b->transformChanges) ||
            (anyEdited && b->collider->changeCount() != b->colliderChanges)) {
          syncCollider(*b);
        }
      }
    }
    if (attachDirty) {  // a trigger or convex flag changed who joins a body
      attach();
      // The whole list is visited again: colliders that attach() moved carry force, and the others
      // return early when matrix and fields are unchanged.
      for (auto& b : colliders) syncCollider(*b);
    }
    // Bodies follow the colliders, because rebuildBody assembles the compound from the shapes made
    // above.
    for (auto& b : bodies) syncBody(*b);
  }

  void syncCollider(ColliderBinding& b) {
    Collider& c = *b.collider;
    const Transform& t = *b.transform;
    const Mat4& m = t.localToWorld();
    b.transformChanges = t.changeCount();
    b.colliderChanges = c.changeCount();
    // A moved count does not prove a new value: setting the same size again ends here, with the
    // shape untouched.
    if (!b.force && std::memcmp(m.m, b.matrix.m, sizeof m.m) == 0 && sameParams(c, b)) return;
    ColliderParams p = paramsOf(c);
    // Both flags decide whether the collider may join a compound, so sync() has to work out the
    // membership again after its loop.
    if (p.trigger != b.params.trigger || p.convex != b.params.convex) attachDirty = true;
    b.force = false;
    b.params = p;
    b.matrix = m;

    b.scale = t.lossyScale();
    b.rotation = t.rotation();
    ShapeKey key;
    key.kind = static_cast<int>(c.kind());
    key.trigger = p.trigger;
    switch (c.kind()) {
      case ColliderKind::Box:
        b.position = m.multiplyPoint3x4(p.center);
        // Magnitudes are taken because a negative size or scale would give negative extents: size
        // 2 at scale -3 gives a half extent of 3.
        b.halfExtents = absVec(Vec3::scale(p.size, b.scale)) * 0.5f;
        key.dims = b.halfExtents;
        break;
      case ColliderKind::Sphere:
        b.position = m.multiplyPoint3x4(p.center);
        // Using the largest axis keeps the shape a sphere under uneven scale: radius 0.5 at scale
        // (1, 2, 3) gives 1.5.
        b.radius = std::fabs(p.radius) * maxAbs(b.scale);
        key.dims = Vec3(b.radius, 0, 0);
        break;
      case ColliderKind::Mesh:
        b.position = m.translation();
        // Scale is part of the key because buildShape works it into the shape. Position and
        // rotation are not, so a collider that merely moves is placed again without a rebuild.
        key.dims = b.scale;
        key.mesh = p.mesh;
        key.convex = p.convex;
        break;
    }
    if (!(key == b.key) || (!b.shape && key.mesh)) buildShape(b, key);
    place(b);
  }

  // Replaces the shape according to key and, for a standalone collider, prepares the Bullet object
  // that place() then puts into the world. The old shape leaves the compound and the world first,
  // as both refer to it by raw pointer. A mesh collider without data ends with neither shape nor
  // object.
  void buildShape(ColliderBinding& b, const ShapeKey& key) {
    detachShape(b);
    if (b.object && b.inWorld) world.removeCollisionObject(b.object.get());
    b.inWorld = false;
    b.key = key;
    b.ownShape.reset();
    b.shape = nullptr;
    b.mesh.reset();
    switch (b.kind()) {
      case ColliderKind::Box: {
        auto box = std::make_unique<btBoxShape>(toBt(b.halfExtents));
        // The margin sits inside the box; thin boxes need a thinner one.
        float thinnest = std::min({b.halfExtents.x, b.halfExtents.y, b.halfExtents.z});
        // A half extent of 0.02 gives a margin of 0.01; the usual 0.04 would be thicker than the
        // box itself.
        box->setMargin(std::min(0.04f, thinnest * 0.5f));
        b.ownShape = std::move(box);
        break;
      }
      case ColliderKind::Sphere:
        b.ownShape = std::make_unique<btSphereShape>(b.radius);
        break;
      case ColliderKind::Mesh: {
        const auto& ms = static_cast<const MeshShape&>(*b.collider);
        if (!ms.data_) break;
        b.mesh = ms.data_;
        // The tree is stored on the shared data, so copies of the component reuse it instead of
        // building their own.
        if (!b.mesh->built) b.mesh->built = std::make_shared<detail::BulletMesh>(*b.mesh);
        detail::BulletMesh& bm = *b.mesh->built;
        if (key.convex) {
          const auto& pts = bm.hullPoints(*b.mesh);
          // Bullet copies the points, so the cached vector can serve other colliders. The stride
          // is that of btVector3, which is padded to four scalars.
          auto hull = std::make_unique<btConvexHullShape>(
              pts.empty() ? nullptr : &pts[0].x(), static_cast<int>(pts.size()), sizeof(btVector3));
          hull->setLocalScaling(toBt(b.scale));
          b.ownShape = std::move(hull);
        } else if (b.scale.x == 1.0f && b.scale.y == 1.0f && b.scale.z == 1.0f) {
          // At unit scale the tree itself is the shape: ownShape stays empty, several colliders
          // can share it, and rays take the walk in RayQuery::walkedHere. Any other scale needs a
          // wrapper of its own.
          b.shape = bm.tree.get();
        } else {
          b.ownShape = std::make_unique<btScaledBvhTriangleMeshShape>(bm.tree.get(), toBt(b.scale));
        }
        break;
      }
    }
    if (b.ownShape) {
      b.shape = b.ownShape.get();
      // Set on owned shapes alone, because one pointer on a shared tree could not name its several
      // colliders. Compound children are boxes, spheres and hulls, hence owned, so colliderOf can
      // identify them.
      b.shape->setUserPointer(&b);
    }
    if (!b.shape) {
      b.object.reset();
      return;
    }
    // A child needs no object. detachShape has marked the body dirty, so its rebuild takes up the
    // new shape.
    if (b.body) return;
    if (!b.object) {
      b.object = std::make_unique<btCollisionObject>();
      b.object->setUserIndex(kStandaloneTag);
      b.object->setUserPointer(&b);
      b.object->setActivationState(DISABLE_DEACTIVATION);
    }
    // Kinematic, because the object follows its transform rather than forces. A trigger also gives
    // no contact response.
    int flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    if (key.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b.object->setCollisionFlags(flags);
    b.object->setCollisionShape(b.shape);
  }

  void place(ColliderBinding& b) {
    if (!b.shape) return;
    if (b.body) {
      BodyBinding& body = *b.body;
      // A rebuild is due and will place the child itself; until then childIndex may be out of
      // date.
      if (body.dirty || !body.compound || b.childIndex < 0) return;
      btTransform local = childTransform(b, body);
      if (!nearlySame(local, b.childLocal)) {
        b.childLocal = local;
        body.compound->updateChildTransform(b.childIndex, local, true);
      }
      return;
    }
    if (!b.object) {
      // The collider has left a body, where it had no object; building with the unchanged key
      // makes one.
      buildShape(b, b.key);
      if (!b.object) return;
    }
    b.object->setWorldTransform(toBt(b.position, b.rotation));
    b.object->setInterpolationWorldTransform(b.object->getWorldTransform());
    if (!b.inWorld) {
      // Bullet's groups decide nothing here, as PairFilter takes the place of its mask test.
      world.addCollisionObject(b.object.get(), btBroadphaseProxy::DefaultFilter,
                               btBroadphaseProxy::AllFilter);
      b.inWorld = true;
    } else {
      // The broadphase box has to follow at once, since a query may come before the next step.
      world.updateSingleAabb(b.object.get());
    }
  }

  static btTransform childTransform(const ColliderBinding& b, const BodyBinding& body) {
    // The body's scale is left out because the shape's dimensions already contain it. With a body
    // at (5, 0, 0) and a shape at (5, 2, 0), both unrotated, the result is (0, 2, 0).
    const Transform& t = body.body->transform();
    return toBt(t.position(), t.rotation()).inverse() * toBt(b.position, b.rotation);
  }

  void syncBody(BodyBinding& bb) {
    RigidBody& r = *bb.body;
    const Transform& t = r.transform();
    float mass = r.mass;
    // The negated test catches NaN as well. The component keeps its value; the replacement goes to
    // Bullet alone.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
      warnOnce("RigidBody on '" + r.object().path() + "': mass " + std::to_string(mass) +
               " is not positive; 1 is used");
      mass = 1.0f;
    }
    // Mass and the kinematic flag change inertia and collision flags, so they go through a full
    // rebuild. Drag and gravity are applied in place below.
    if (bb.dirty || !bb.rb || mass != bb.mass || r.isKinematic != bb.kinematic) {
      bb.mass = mass;
      bb.kinematic = r.isKinematic;
      rebuildBody(bb);
    }
    btRigidBody& rb = *bb.rb;
    // Negative drag would speed the body up, so it counts as 0. Drag 2 gives a damping of 1 -
    // e^-2, about 0.865, and a step of 0.02 s then leaves e^-0.04, about 0.961, of the velocity.
    float drag = std::max(0.0f, r.drag), angularDrag = std::max(0.0f, r.angularDrag);
    if (drag != bb.drag || angularDrag != bb.angularDrag) {
      bb.drag = drag;
      bb.angularDrag = angularDrag;
      // Bullet scales velocity by (1 - damping)^dt, so this gives e^(-drag·dt).
      rb.setDamping(1.0f - std::exp(-drag), 1.0f - std::exp(-angularDrag));
    }
    if (r.useGravity != bb.gravity) {
      bb.gravity = r.useGravity;
      applyGravity(bb);
    }
    Vec3 pos = t.position();
    Quat rot = t.rotation();
    // An exact comparison works because step() stores the pose as read back from the transform. A
    // simulated body compares equal, and a difference means that something else moved it.
    if (!bb.poseKnown || !Vec3::exactlyEqual(pos, bb.position) ||
        !Quat::exactlyEqual(rot, bb.rotation)) {
      // Kinematic bodies follow their transform; a dynamic one moved by the game is teleported.
      bb.position = pos;
      bb.rotation = rot;
      bb.poseKnown = true;
      rb.setWorldTransform(toBt(pos, rot));
      // A kinematic body keeps its old interpolation pose: from the distance to the new one Bullet
      // derives the velocity it passes on to what it touches.
      if (!bb.kinematic) {
        rb.setInterpolationWorldTransform(rb.getWorldTransform());
        rb.activate(true);
      }
      if (bb.inWorld) world.updateSingleAabb(&rb);
    }
  }

  void applyGravity(BodyBinding& bb) {
    btRigidBody& rb = *bb.rb;
    if (bb.gravity) {
      rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
      rb.setGravity(world.getGravity());
    } else {
      // The flag keeps world.setGravity and addRigidBody from overwriting the zero set below.
      rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
      rb.setGravity(btVector3(0, 0, 0));
    }
  }

  // Makes a new compound from the colliders attached now and fits the Bullet body to it, creating
  // that body on first use. An existing btRigidBody is kept, and with it the velocities. It leaves
  // the world meanwhile, because addRigidBody sorts a body by its mass and flags on entry.
  void rebuildBody(BodyBinding& bb) {
    RigidBody& r = *bb.body;
    const Transform& t = r.transform();
    if (bb.rb && bb.inWorld) world.removeRigidBody(bb.rb.get());
    bb.inWorld = false;
    bb.dirty = false;

    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(bb.children.size()));
    // Children in registration order, so compound index i is children[i].
    bb.children.clear();
    for (auto& c : colliders) {
      // Colliders without a shape are left out, as Bullet cannot take a null child.
      if (c->body != &bb || !c->shape) continue;
      c->childIndex = static_cast<int>(bb.children.size());
      c->childLocal = childTransform(*c, bb);
      compound->addChildShape(c->childLocal, c->shape);
      bb.children.push_back(c.get());
    }
    btVector3 inertia(0, 0, 0);
    // Bullet takes mass 0 as immovable by forces, which is what a kinematic body needs.
    float mass = bb.kinematic ? 0.0f : bb.mass;
    if (!bb.kinematic) {
      if (bb.children.empty()) {
        // 2/5 · m · r² with r = 0.5 is 0.1 · m. With zero inertia a body without colliders could
        // not be turned by a torque.
        inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a half-unit ball
      } else {
        compound->calculateLocalInertia(mass, inertia);
      }
    }
    // Bullet treats this pose as the centre of mass, so the body turns around its object's origin
    // even when the children lie to one side.
    btTransform pose = toBt(t.position(), t.rotation());
    if (!bb.rb) {
      btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
      info.m_startWorldTransform = pose;
      bb.rb = std::make_unique<btRigidBody>(info);
      bb.rb->setUserIndex(kBodyTag);
      bb.rb->setUserPointer(&bb);
      // Makes syncBody set the damping on the new Bullet body even if the component's drag has not
      // changed.
      bb.drag = bb.angularDrag = -1.0f;
    } else {
      // bb still owns the old compound at this point. It is freed by the move further down, when
      // the body already points at the new one.
      bb.rb->setCollisionShape(compound.get());
      bb.rb->setMassProps(mass, inertia);
      bb.rb->setWorldTransform(pose);
    }
    bb.compound = std::move(compound);
    btRigidBody& rb = *bb.rb;
    // With both poses equal, the rebuild itself is not taken for a movement.
    rb.setInterpolationWorldTransform(pose);
    rb.updateInertiaTensor();
    int flags = rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (bb.kinematic) {
      rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
      rb.setActivationState(DISABLE_DEACTIVATION);
    } else {
      rb.setCollisionFlags(flags);
      // A body that was kinematic is in DISABLE_DEACTIVATION, a state that setActivationState does
      // not leave; the forced variant does.
      rb.forceActivationState(ACTIVE_TAG);
    }
    // These velocities were set while no Bullet body could take them. Clearing the flags keeps a
    // later rebuild from applying an old value again.
    if (r.velocityPending_) {
      rb.setLinearVelocity(toBt(r.velocity_));
      r.velocityPending_ = false;
    }
    if (r.angularPending_) {
      rb.setAngularVelocity(toBt(r.angularVelocity_));
      r.angularPending_ = false;
    }
    world.addRigidBody(&rb);
    bb.inWorld = true;
    bb.gravity = r.useGravity;
    // addRigidBody may have given the body the world's gravity, so the component's choice has to
    // be applied after it.
    applyGravity(bb);
    bb.position = t.position();
    bb.rotation = t.rotation();
    bb.poseKnown = true;
  }

  // ---- the fixed step ----

  void step(float dt) {
    sync(true);
    world.setGravity(toBt(Physics::gravity));
    for (auto& bb : bodies) {
      if (!bb->rb) continue;
      RigidBody& r = *bb->body;
      // world.setGravity passes over sleeping bodies, so the value is set on each body here and is
      // right when it wakes.
      if (bb->gravity) bb->rb->setGravity(world.getGravity());
      if (bb->dynamic()) {
        bool any = false;
        auto apply = [&](Vec3& v, auto fn) {
          // Skipping zero sums lets a resting body sleep on. An applied sum is cleared, so a force
          // acts for one step unless it is added again.
          if (v == Vec3::zero()) return;
          fn(toBt(v));
          v = Vec3::zero();
          any = true;
        };
        apply(r.force_, [&](const btVector3& f) { bb->rb->applyCentralForce(f); });
        apply(r.torque_, [&](const btVector3& f) { bb->rb->applyTorque(f); });
        apply(r.impulse_, [&](const btVector3& f) { bb->rb->applyCentralImpulse(f); });
        apply(r.angularImpulse_, [&](const btVector3& f) { bb->rb->applyTorqueImpulse(f); });
        if (any) bb->rb->activate(true);
      } else {
        // Forces on a kinematic body are dropped rather than saved up for the moment it becomes
        // dynamic.
        r.force_ = r.torque_ = r.impulse_ = r.angularImpulse_ = Vec3::zero();
      }
    }
    if (dt > 0.0f && std::isfinite(dt)) {
      // With no substeps Bullet advances once by exactly dt; keeping a fixed rate is up to the
      // caller.
      world.stepSimulation(dt, 0, dt);
    } else {
      warnOnce("PhysicsWorld::fixedStep: step " + std::to_string(dt) + " s is not positive; "
               "bodies do not move");
    }
    // Poses back to the transforms.
    for (auto& bb : bodies) {
      if (!bb->dynamic() || !bb->inWorld) continue;
      const btTransform& tr = bb->rb->getWorldTransform();
      Transform& t = bb->body->transform();
      t.setPosition(toVec(tr.getOrigin()));
      t.setRotation(toQuat(tr.getRotation()));
      // Read back from the transform, as storing a world pose under a parent can round it. The
      // saved pose must equal what syncBody reads next, or the body would be teleported and woken.
      bb->position = t.position();
      bb->rotation = t.rotation();
    }
    // Standalone colliders that follow a body get their new poses here, before triggers are tested
    // against them.
    sync(false);
    runTriggers();
  }

  // ---- triggers ----

  bool pairAllowed(const ColliderBinding& t, const ColliderBinding& o) const {
    if (&t == &o || o.removed || !o.shape) return false;
    if (&t.collider->object() == &o.collider->object()) return false;
    // Colliders of one body do not trigger each other. A null owner does not count as a match, so
    // two colliders without bodies can still pair.
    if (t.owner && t.owner == o.owner) return false;
    return detail::layersCollide(t.layer(), o.layer());
  }

  struct ContactCollector : btCollisionWorld::ContactResultCallback {
    ContactCollector(const Impl& i, const btCollisionObject* s, const ColliderBinding* t,
                     QueryFilter f)
        : impl(i), self(s), trigger(t), filter(f) {}
    const Impl& impl;
    const btCollisionObject* self;
    const ColliderBinding* trigger;  // null for overlap queries
    QueryFilter filter;
    std::vector<ColliderBinding*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
      auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (o == self) return false;
      if (ColliderBinding* b = standaloneOf(o)) return accepts(*b);
      BodyBinding* body = bodyOf(o);
      // The children of a body can differ in layer, so the body is let through here and the
      // touched child is judged in addSingleResult.
      return body && !body->children.empty();
    }
    bool accepts(const ColliderBinding& b) const {
      if (!filter.accepts(b)) return false;
      return !trigger || impl.pairAllowed(*trigger, b);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
      // Bullet also reports points of near misses: a positive distance is a gap, while zero counts
      // as touching.
      if (cp.getDistance() > 0) return 0;
      const btCollisionObjectWrapper* other = w0->getCollisionObject() == self ? w1 : w0;
      ColliderBinding* b = colliderOf(other);
      // One pair of objects can give several contact points, hence the search for a collider
      // already found.
      if (b && accepts(*b) && std::find(found.begin(), found.end(), b) == found.end()) {
        found.push_back(b);
      }
      return 0;
    }
  };

  struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    SweepCollector(ContactCollector& c) : contacts(c) {}
    ContactCollector& contacts;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return contacts.needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
      const btCollisionObject* o = r.m_hitCollisionObject;
      ColliderBinding* b = standaloneOf(o);
      if (!b) {
        if (BodyBinding* body = bodyOf(o)) b = childOf(*body, r.m_localShapeInfo);
      }
      if (b && contacts.accepts(*b) &&
          std::find(contacts.found.begin(), contacts.found.end(), b) == contacts.found.end()) {
        contacts.found.push_back(b);
      }
      return m_closestHitFraction;  // stays 1: every collider along the way counts
    }
  };

  static float smallestExtent(const ColliderBinding& b) {
    switch (b.kind()) {
      case ColliderKind::Box:
        return 2.0f * std::min({b.halfExtents.x, b.halfExtents.y, b.halfExtents.z});
      case ColliderKind::Sphere: return 2.0f * b.radius;
      case ColliderKind::Mesh: {
        btVector3 lo, hi;
        // At the identity pose the box lies along the shape's own axes, with the mesh scale
        // included.
        b.shape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 d = hi - lo;
        return static_cast<float>(std::min({d.x(), d.y(), d.z()}));
      }
    }
    return 0.0f;
  }

  void runTriggers() {
    std::vector<Pair> now;
    std::map<std::pair<std::uint64_t, std::uint64_t>, Pair> nowMap;
    QueryFilter all;
    for (auto& up : colliders) {
      ColliderBinding& t = *up;
      // Only triggers search; a plain collider turns up as the other side of a pair.
      if (t.removed || !t.trigger() || !t.object || !t.inWorld) continue;
      ContactCollector found(*this, t.object.get(), &t, all);
      world.contactTest(t.object.get(), found);
      if (t.hasLastStep && t.convexShape()) {
        float moved = (t.position - t.lastStepPosition).magnitude();
        // A fast trigger could pass through something between two tests. A sphere of radius 0.5
        // has a smallest extent of 1, so after a move of more than 0.5 the way from the last pose
        // is swept as well.
        if (moved > 0.5f * smallestExtent(t)) {
          SweepCollector sweep(found);
          world.convexSweepTest(static_cast<const btConvexShape*>(t.shape),
                                toBt(t.lastStepPosition, t.lastStepRotation),
                                toBt(t.position, t.rotation), sweep);
        }
      }
      t.lastStepPosition = t.position;
      t.lastStepRotation = t.rotation;
      t.hasLastStep = true;
      for (ColliderBinding* o : found.found) {
        auto key = std::minmax(t.order, o->order);
        // Two triggers find each other, and the map keeps the first of the two. `now` holds the
        // order of discovery, which the enter and stay events follow.
        if (nowMap.emplace(key, Pair{&t, o}).second) now.push_back({&t, o});
      }
    }

    enum class Event { Enter, Stay, Exit };
    std::vector<std::pair<Event, Pair>> events;
    for (const Pair& p : now) {
      auto key = std::minmax(p.a->order, p.b->order);
      events.push_back({pairs.count(key) ? Event::Stay : Event::Enter, p});
    }
    for (const auto& [key, p] : pairs) {
      if (!nowMap.count(key)) events.push_back({Event::Exit, p});
    }
    // The new set is in place before callbacks run, so when one of them removes a collider,
    // removeCollider erases its pairs from the set the next pass will use.
    pairs = std::move(nowMap);

    ++dispatching;
    for (const auto& [event, p] : events) {
      // An earlier callback may have removed a collider that this event names; its binding can
      // still be read and is marked.
      if (p.a->removed || p.b->removed) continue;
      deliver(event, *p.a, *p.b);
    }
    --dispatching;
  }

  template <class E>
  void deliver(E event, ColliderBinding& a, ColliderBinding& b) {
    // Each side, then its body's object when that is another one.
    SceneObject* targets[4] = {&a.collider->object(), nullptr, &b.collider->object(), nullptr};
    if (a.owner && &a.owner->object() != targets[0]) targets[1] = &a.owner->object();
    if (b.owner && &b.owner->object() != targets[2]) targets[3] = &b.owner->object();
    for (int i = 0; i < 4; ++i) {
      if (!targets[i]) continue;
      if (a.removed || b.removed) return;
      // Targets 0 and 1 are on a's side and are told about b; 2 and 3 are told about a.
      ColliderBinding& other = i < 2 ? b : a;
      send(event, *targets[i], other, a, b);
    }
  }

  template <class E>
  void send(E event, SceneObject& target, ColliderBinding& other, ColliderBinding& a,
            ColliderBinding& b) {
    if (target.isDestroyed()) return;
    // The event type is local to runTriggers, so it comes in as a template parameter and is read
    // by its number: 0 enter, 1 stay, 2 exit.
    const char* step = static_cast<int>(event) == 0   ? "onTriggerEnter"
                       : static_cast<int>(event) == 1 ? "onTriggerStay"
                                                      : "onTriggerExit";
    for (Component* c : target.components()) {
      // Checked again for each component, since the previous handler may have removed either
      // collider, and other.collider is null from then on.
      if (a.removed || b.removed) return;
      if (c->isDestroyed()) continue;
      Collider& o = *other.collider;
      auto call = [&] {
        switch (static_cast<int>(event)) {
          case 0: c->onTriggerEnter(o); break;
          case 1: c->onTriggerStay(o); break;
          default: c->onTriggerExit(o); break;
        }
      };
      if (scene) {
        scene->guard(*c, step, call);
      } else {
        // With no scene to guard the call, an exception is logged here. If it got out, the
        // remaining events would be lost and `dispatching` would stay above zero.
        try {
          call();
        } catch (const std::exception& e) {
          log::error(std::string(step) + " on '" + target.path() + "': " + e.what());
        } catch (...) {
          log::error(std::string(step) + " on '" + target.path() + "': unknown exception");
        }
      }
    }
  }

  // ---- ray queries ----

  struct RayQuery : btCollisionWorld::RayResultCallback {
    Vec3 origin, dir;
    float maxDistance = 0.0f;
    float length = 1.0f;  // of the segment Bullet tests
    btVector3 rayFrom, rayTo;  // its ends
    QueryFilter filter;
    bool all = false;
    // Bullet declares needsCollision const, yet boxes and spheres record their hits from inside
    // it; hence mutable here and the const_cast in record().
    mutable RayHit best;
    mutable bool have = false;
    mutable std::vector<RayHit> hits;

    void record(const RayHit& hit) const {
      // Needed although the segment is cut to length: castRay makes it at least 1e-3 long, and
      // boxes and spheres are solved without regard to its end.
      if (hit.distance > maxDistance) return;
      auto* self = const_cast<RayQuery*>(this);
      if (all) {
        // One entry per collider, replaced by a nearer hit. The closest fraction is not touched in
        // this mode, or colliders behind the first hit would be passed over.
        for (RayHit& h : hits) {
          if (h.collider == hit.collider) {
            if (hit.distance < h.distance) h = hit;
            return;
          }
        }
        hits.push_back(hit);
        return;
      }
      if (have && hit.distance >= best.distance) return;
      best = hit;
      have = true;
      // Tells both tree walks how far they still have to look: a hit at 5 on a segment of 20 gives
      // 0.25.
      self->m_closestHitFraction = std::clamp(hit.distance / length, 0.0f, 1.0f);
    }

    // Boxes and spheres are solved here exactly; a ray starting inside one ignores it.
    void analytic(const ColliderBinding& b) const {
      if (b.shapeKind() == ColliderKind::Box) {
        // In the box's own frame the faces lie at plus and minus the half extents. A rotation
        // keeps lengths, so the distance found there holds in the world too.
        Quat inv = b.rotation.inverse();
        Vec3 o = inv * (origin - b.position);
        Vec3 d = inv * dir;
        const float o3[3] = {o.x, o.y, o.z}, d3[3] = {d.x, d.y, d.z};
        const float h3[3] = {b.halfExtents.x, b.halfExtents.y, b.halfExtents.z};
        if (std::fabs(o.x) < h3[0] && std::fabs(o.y) < h3[1] && std::fabs(o.z) < h3[2]) return;
        float tmin = -math::kInfinity, tmax = math::kInfinity;
        int axis = -1;
        float sign = 0.0f;
        for (int i = 0; i < 3; ++i) {
          // A ray parallel to two faces either runs outside them, which is a miss, or they put no
          // limit on it. Dividing by such a small number would give infinities or NaN.
          if (std::fabs(d3[i]) < 1e-12f) {
            if (std::fabs(o3[i]) > h3[i]) return;
            continue;
          }
          float t1 = (-h3[i] - o3[i]) / d3[i];
          float t2 = (h3[i] - o3[i]) / d3[i];
          if (t1 > t2) std::swap(t1, t2);
          // The last plane to be entered is the face that is hit. From x = -5 along +x with a half
          // extent of 1 the entry is at (-1 + 5) / 1 = 4, and the normal points to -x, against the
          // ray.
          if (t1 > tmin) {
            tmin = t1;
            axis = i;
            sign = d3[i] > 0 ? -1.0f : 1.0f;
          }
          tmax = std::min(tmax, t2);
        }
        // A miss when the ray leaves one pair of faces before entering another, or when the entry
        // lies behind the origin.
        if (axis < 0 || tmin > tmax || tmin < 0.0f) return;
        Vec3 n;
        (axis == 0 ? n.x : axis == 1 ? n.y : n.z) = sign;
        RayHit hit;
        hit.distance = tmin;
        hit.point = origin + dir * tmin;
        hit.normal = b.rotation * n;
        hit.collider = b.collider;
        record(hit);
      } else if (b.shapeKind() == ColliderKind::Sphere) {
        Vec3 oc = origin - b.position;
        // Solves t² + 2 · half · t + cc = 0 for a unit dir. From 5 away, straight at a sphere of
        // radius 1: cc = 24, half = -5, disc = 1, and t = 5 - 1 = 4. A negative cc means that the
        // origin is inside.
        float cc = oc.sqrMagnitude() - b.radius * b.radius;
        if (cc < 0.0f) return;
        float half = Vec3::dot(oc, dir);
        float disc = half * half - cc;
        if (disc < 0.0f) return;
        float t = -half - std::sqrt(disc);
        if (t < 0.0f) return;
        RayHit hit;
        hit.distance = t;
        hit.point = origin + dir * t;
        // A sphere of radius 0 has no surface direction, so the normal faces back along the ray.
        hit.normal = b.radius > 0.0f ? (hit.point - b.position) / b.radius : -dir;
        hit.collider = b.collider;
        record(hit);
      }
    }

    // Triangle hits of one mesh object, passed on as Bullet's own mesh ray test passes them.
    struct MeshHits : btTriangleRaycastCallback {
      MeshHits(const btVector3& from, const btVector3& to, RayQuery& q, const btCollisionObject* o)
          : btTriangleRaycastCallback(from, to, q.m_flags), query(q), object(o) {}
      btScalar reportHit(const btVector3& normal, btScalar fraction, int part, int triangle) override {
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = part;
        info.m_triangleIndex = triangle;
        // The test runs in the mesh's frame, so the normal is turned to world space here, and the
        // `true` below says so. The returned fraction becomes the limit for the triangles that
        // follow.
        btCollisionWorld::LocalRayResult r(object, &info, object->getWorldTransform().getBasis() * normal, fraction);
        return query.addSingleResult(r, true);
      }
      RayQuery& query;
      const btCollisionObject* object;
    };

    // An unscaled triangle mesh is walked here rather than by Bullet, with the same tests and in
    // the same order, so that the walk can stop at the nearest hit so far.
    bool walkedHere(const ColliderBinding& b, const btCollisionObject* o) const {
      if (!b.mesh || !b.mesh->built || b.key.convex || b.shape != b.mesh->built->tree.get()) return false;
      const detail::BulletMesh& bm = *b.mesh->built;
      const btTransform toLocal = o->getWorldTransform().inverse();
      const btVector3 from = toLocal * rayFrom;
      const btVector3 to = toLocal * rayTo;
      MeshHits hits(from, to, *const_cast<RayQuery*>(this), o);
      // Starting from the nearest hit so far lets a collider visited earlier cut this walk short.
      hits.m_hitFraction = m_closestHitFraction;
      bm.bvh.walkRay(hits, from, to, *b.mesh, bm.array.getScaling());
      return true;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
      auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (ColliderBinding* b = standaloneOf(o)) {
        if (!filter.accepts(*b)) return false;
        if (b->shapeKind() != ColliderKind::Mesh) {
          // The hit is recorded on the spot; returning false keeps Bullet from testing the object
          // again.
          analytic(*b);
          return false;
        }
        return !walkedHere(*b, o);
      }
      if (BodyBinding* body = bodyOf(o)) {
        bool hull = false;
        for (ColliderBinding* c : body->children) {
          if (!filter.accepts(*c)) continue;
          if (c->shapeKind() == ColliderKind::Mesh) {
            hull = true;
          } else {
            analytic(*c);
          }
        }
        // Bullet has to test the compound only if a convex mesh is among the accepted children;
        // the others are solved by now.
        return hull;
      }
      return false;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
      const btCollisionObject* o = r.m_collisionObject;
      ColliderBinding* b = standaloneOf(o);
      if (!b) {
        if (BodyBinding* body = bodyOf(o)) b = childOf(*body, r.m_localShapeInfo);
      }
      // Testing a compound also reports its box and sphere children, which analytic() has already
      // answered, so anything but a mesh is dropped here.
      if (!b || !filter.accepts(*b) || b->shapeKind() != ColliderKind::Mesh) return m_closestHitFraction;
      RayHit hit;
      hit.collider = b->collider;
      hit.distance = static_cast<float>(r.m_hitFraction) * length;
      hit.point = origin + dir * hit.distance;
      if (b->key.convex) {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hit.normal = toVec(n).normalized();
      } else {
        int tri = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        if (!triangleHit(*b, tri, hit)) return m_closestHitFraction;
      }
      record(hit);
      return m_closestHitFraction;
    }

    // Quat * Vec3 and Vec3::normalized, the same operations in the same order, inlined here.
    static Vec3 rotated(const Quat& q, const Vec3& v) {
      // Computes v + 2w(u × v) + 2u × (u × v), which is the rotation by a unit quaternion.
      const Vec3 u{q.x, q.y, q.z};
      const Vec3 t = Vec3::cross(u, v) * 2.0f;
      return v + t * q.w + Vec3::cross(u, t);
    }
    static Vec3 normalized(const Vec3& v) {
      const float len = v.magnitude();
      return len > math::kEpsilon ? v / len : Vec3::zero();
    }

    // Face normal, barycentric weights and uv from the triangle's world corners.
    bool triangleHit(const ColliderBinding& b, int tri, RayHit& hit) const {
      const detail::MeshColliderData& d = *b.mesh;
      if (tri < 0 || static_cast<std::size_t>(tri) * 3 + 2 >= d.indices.size()) return false;
      const std::uint32_t* idx = &d.indices[static_cast<std::size_t>(tri) * 3];
      Vec3 w[3];
      for (int i = 0; i < 3; ++i) {
        w[i] = b.position + rotated(b.rotation, Vec3::scale(d.vertices[idx[i]], b.scale));
      }
      Vec3 n = Vec3::cross(w[1] - w[0], w[2] - w[0]);
      float area2 = n.sqrMagnitude();
      // A triangle without area has no normal and would lead to a division by zero below.
      if (area2 <= 0.0f) return false;
      n = normalized(n);
      // With queriesHitBackfaces set a ray can arrive from behind; the normal is then turned round
      // to face it.
      hit.normal = Vec3::dot(n, dir) > 0.0f ? -n : n;
      // Barycentrics of the hit point (on the plane) by sub-triangle areas.
      Vec3 p = hit.point;
      // The weight of a corner is the share of the area opposite to it. For corners (0,0,0),
      // (1,0,0), (0,1,0) and p = (0.25, 0.25, 0) the cross products give u = 0.5 and v = 0.25,
      // which leaves 0.25 for the third corner.
      float u = Vec3::dot(Vec3::cross(w[1] - p, w[2] - p), n);
      float v = Vec3::dot(Vec3::cross(w[2] - p, w[0] - p), n);
      // area2 is a squared length; its root is twice the triangle's area, the same measure that u
      // and v are in.
      float inv = 1.0f / std::sqrt(area2);
      u *= inv;
      v *= inv;
      hit.barycentric = Vec3(u, v, 1.0f - u - v);
      hit.triangleIndex = tri;
      if (!d.uv.empty()) {
        hit.uv = d.uv[idx[0]] * hit.barycentric.x + d.uv[idx[1]] * hit.barycentric.y +
                 d.uv[idx[2]] * hit.barycentric.z;
      }
      return true;
    }
  };

  bool validRay(const Ray& ray, float maxDistance, const char* what) const {
    if (ray.direction == Vec3::zero() || !std::isfinite(ray.origin.x) ||
        !std::isfinite(ray.origin.y) || !std::isfinite(ray.origin.z)) {
      warnOnce(std::string("Physics::") + what + ": ray with a zero direction or a non-finite "
               "origin; nothing is hit");
      return false;
    }
    if (std::isnan(maxDistance)) {
      warnOnce(std::string("Physics::") + what + ": maxDistance is NaN; nothing is hit");
      return false;
    }
    // A negative distance is a miss without a warning. Infinity passes, as castRay cuts it to the
    // extent of the world.
    return maxDistance >= 0.0f;
  }

  void castRay(RayQuery& q, const Ray& ray, float maxDistance) {
    q.origin = ray.origin;
    q.dir = ray.direction.normalized();
    q.maxDistance = maxDistance;
    // Bullet needs a finite segment: up to the far side of everything in the world.
    btVector3 lo, hi;
    broadphase.getBroadphaseAabb(lo, hi);
    btVector3 from = toBt(q.origin);
    // Distance to the centre of the world's box, plus half its diagonal, plus 1: 10 away from a
    // box with a diagonal of 6 gives 14, which lies beyond everything in it.
    auto reach = static_cast<float>((from - (lo + hi) * 0.5f).length() + (hi - lo).length() * 0.5f + 1);
    // The lower bound matters for maxDistance 0: a segment without length would have no direction,
    // and record() divides by the length.
    q.length = std::max(1e-3f, std::min(maxDistance, reach));
    q.m_flags = Physics::queriesHitBackfaces
                    ? 0u
                    : static_cast<unsigned>(btTriangleRaycastCallback::kF_FilterBackfaces);
    q.rayFrom = from;
    q.rayTo = toBt(q.origin + q.dir * q.length);
    walkBroadphase(q);
  }

  // Bullet's broadphase ray walk (both sets of the tree, the same node tests, the same order, the
  // same exact test per object), that also passes over every node starting beyond the nearest
  // hit so far, with a margin far above rounding: such a node holds no collider that could still
  // give a nearer hit.
  void walkBroadphase(RayQuery& q) {
    const btVector3& from = q.rayFrom;
    const btVector3& to = q.rayTo;
    btVector3 dir = to - from;
    dir.normalize();
    btVector3 inv;
    for (int i = 0; i < 3; ++i) inv[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
    unsigned sign[3] = {inv[0] < 0, inv[1] < 0, inv[2] < 0};
    const btScalar lambdaMax = dir.dot(to - from);
    btTransform fromFrame, toFrame;
    fromFrame.setIdentity();
    fromFrame.setOrigin(from);
    toFrame.setIdentity();
    toFrame.setOrigin(to);
    // Bullet keeps recently moved and resting objects in two separate trees; one without a root is
    // empty.
    for (const btDbvt& set : broadphase.m_sets) {
      if (!set.m_root) continue;
      rayStack.clear();
      rayStack.push_back(set.m_root);
      while (!rayStack.empty()) {
        const btDbvtNode* node = rayStack.back();
        rayStack.pop_back();
        const btVector3 bounds[2] = {node->volume.Mins(), node->volume.Maxs()};
        // Worked out again for each node, so nodes pushed before a hit are measured against the
        // nearer limit when their turn comes.
        const btScalar reach =
            std::min(lambdaMax, q.m_closestHitFraction * lambdaMax * btScalar(1.0001) + btScalar(1e-4));
        btScalar entry = 1;
        if (!btRayAabb2(from, inv, sign, bounds, entry, 0, reach)) continue;
        if (node->isinternal()) {
          __builtin_prefetch(node->childs[0]);
          __builtin_prefetch(node->childs[1]);
          rayStack.push_back(node->childs[0]);
          rayStack.push_back(node->childs[1]);
          continue;
        }
        // A hit at the origin itself cannot be bettered.
        if (q.m_closestHitFraction == btScalar(0)) continue;
        auto* proxy = static_cast<btBroadphaseProxy*>(node->data);
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // This call does more than filter, as it may record hits itself. rayTestSingle is left
        // with scaled or convex meshes and with bodies that have a hull child.
        if (q.needsCollision(o->getBroadphaseHandle())) {
          btCollisionWorld::rayTestSingle(fromFrame, toFrame, o, o->getCollisionShape(),
                                          o->getWorldTransform(), q);
        }
      }
    }
  }
  std::vector<const btDbvtNode*> rayStack;  // reused by every ray walk

  bool rayCast(const Ray& ray, RayHit& hit, float maxDistance, std::uint32_t mask,
               Triggers triggers) {
    if (!validRay(ray, maxDistance, "rayCast")) return false;
    sync(false);
    RayQuery q;
    q.filter = QueryFilter{mask, triggers == Triggers::Hit};
    castRay(q, ray, maxDistance);
    // On a miss the caller's hit is left as it was.
    if (q.have) hit = q.best;
    return q.have;
  }

  std::vector<RayHit> rayCastAll(const Ray& ray, float maxDistance, std::uint32_t mask,
                                 Triggers triggers) {
    if (!validRay(ray, maxDistance, "rayCastAll")) return {};
    sync(false);
    RayQuery q;
    q.filter = QueryFilter{mask, triggers == Triggers::Hit};
    q.all = true;
    castRay(q, ray, maxDistance);
    // Hits at equal distance stay in the order in which the walk found them.
    std::stable_sort(q.hits.begin(), q.hits.end(),
                     [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; });
    return std::move(q.hits);
  }

  std::vector<Collider*> overlapSphere(const Vec3& centre, float radius, std::uint32_t mask,
                                       Triggers triggers) {
    // The negated test refuses NaN along with negative radii. Radius 0 is accepted and asks what
    // touches the point.
    if (!(radius >= 0.0f) || !std::isfinite(radius) || !std::isfinite(centre.x) ||
        !std::isfinite(centre.y) || !std::isfinite(centre.z)) {
      warnOnce("Physics::overlapSphere: radius " + std::to_string(radius) +
               " or centre is not usable; nothing overlaps");
      return {};
    }
    sync(false);
    btSphereShape sphere(radius);
    // The probe is not added to the world; contactTest needs just its shape and pose. Its default
    // user index marks it as neither collider nor body.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(centre)));
    ContactCollector found(*this, &probe, nullptr, QueryFilter{mask, triggers == Triggers::Hit});
    world.contactTest(&probe, found);
    std::vector<Collider*> out;
    out.reserve(found.found.size());
    for (ColliderBinding* b : found.found) out.push_back(b->collider);
    // Contacts come in broadphase order, which shifts as objects move; sorting by creation makes
    // the result repeatable.
    std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) {
      return a->creationIndex() < b->creationIndex();
    });
    return out;
  }

  // ---- adoption ----

  void adoptExisting() {
    if (!scene) return;
    for (const auto& o : scene->objects()) {
      if (o->isDestroyed() || !o->activeInHierarchy()) continue;
      for (Component* c : o->components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* col = dynamic_cast<Collider*>(c)) {
          // Components enabled before this world existed are taken in here, while those registered
          // elsewhere stay where they are.
          if (!col->world_) addCollider(*col);
        } else if (auto* body = dynamic_cast<RigidBody*>(c)) {
          if (!body->world_) addBody(*body);
        }
      }
    }
  }
};

// ---------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(SceneWorld* scene) {
  if (!scene) scene = SceneWorld::current();
  if (!scene) log::warn("PhysicsWorld: no scene world; trigger calls are guarded here");
  impl_ = std::make_unique<Impl>(*this, scene);
  // Remembered so that shutdown() can make it current again.
  previous_ = currentWorld();
  if (previous_) log::warn("PhysicsWorld: another world is current; this one takes over");
  currentWorld() = this;
  if (scene) {
    // A component marked as destroyed leaves the world at that moment, before its memory goes; the
    // world_ test passes over components of other worlds.
    impl_->markListener = scene->addDestroyMarkListener([this](Component& c) {
      if (auto* col = dynamic_cast<Collider*>(&c)) {
        if (col->world_ == this) removeCollider(*col);
      } else if (auto* body = dynamic_cast<RigidBody*>(&c)) {
        if (body->world_ == this) removeBody(*body);
      }
    });
  }
  impl_->adoptExisting();
}

PhysicsWorld::~PhysicsWorld() { shutdown(); }

PhysicsWorld* PhysicsWorld::current() { return currentWorld(); }

// May be called before the destructor, which then finds impl_ empty and returns. After it, queries
// find nothing and steps do nothing.
void PhysicsWorld::shutdown() {
  if (!impl_) return;
  if (impl_->scene && impl_->markListener) impl_->scene->removeDestroyMarkListener(impl_->markListener);
  // The components live on and can be registered with another world, so their links are cleared
  // while the bindings still exist.
  for (auto& c : impl_->colliders) {
    c->collider->world_ = nullptr;
    c->collider->binding_ = nullptr;
  }
  for (auto& b : impl_->bodies) {
    RigidBody& r = *b->body;
    // Has to be read before impl_ is reset, because that frees the Bullet bodies holding the
    // motion.
    r.velocity_ = detail::bodyVelocity(*b, false);
    r.angularVelocity_ = detail::bodyVelocity(*b, true);
    r.world_ = nullptr;
    r.binding_ = nullptr;
  }
  impl_->pairs.clear();
  impl_.reset();
  // A world that is not the current one leaves the current one in place.
  if (currentWorld() == this) currentWorld() = previous_;
}

void PhysicsWorld::fixedStep(float dt) {
  if (impl_) impl_->step(dt);
}

void PhysicsWorld::syncBeforeQuery() {
  if (impl_) impl_->sync(false);
}

bool PhysicsWorld::rayCast(const Ray& ray, RayHit& hit, float maxDistance, std::uint32_t mask,
                           Triggers triggers) {
  return impl_ && impl_->rayCast(ray, hit, maxDistance, mask, triggers);
}

std::vector<RayHit> PhysicsWorld::rayCastAll(const Ray& ray, float maxDistance, std::uint32_t mask,
                                             Triggers triggers) {
  return impl_ ? impl_->rayCastAll(ray, maxDistance, mask, triggers) : std::vector<RayHit>{};
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const Vec3& centre, float radius,
                                                   std::uint32_t mask, Triggers triggers) {
  return impl_ ? impl_->overlapSphere(centre, radius, mask, triggers) : std::vector<Collider*>{};
}

int PhysicsWorld::colliderCount() const {
  return impl_ ? static_cast<int>(impl_->colliders.size()) : 0;
}

int PhysicsWorld::bodyCount() const { return impl_ ? static_cast<int>(impl_->bodies.size()) : 0; }

int PhysicsWorld::triggerPairCount() const {
  return impl_ ? static_cast<int>(impl_->pairs.size()) : 0;
}

void PhysicsWorld::addCollider(Collider& c) {
  // A component that already has a world is passed over, so registering it twice makes no second
  // binding.
  if (impl_ && !c.world_) impl_->addCollider(c);
}

void PhysicsWorld::removeCollider(Collider& c) {
  // The world_ test makes a repeated removal, or one for a component of another world, do nothing.
  if (impl_ && c.world_ == this) impl_->removeCollider(c);
}

void PhysicsWorld::addBody(RigidBody& b) {
  if (impl_ && !b.world_) impl_->addBody(b);
}

void PhysicsWorld::removeBody(RigidBody& b) {
  if (impl_ && b.world_ == this) impl_->removeBody(b);
}

}  // namespace engine::physics
