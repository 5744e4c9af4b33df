#pragma once
// SceneManager: the registered scene builders and scene loads.
// Owned by the SceneWorld. A load is applied after the frame's deferred destruction: every root not
// kept across loads is destroyed (steps run), the builder runs with wakes held, then one creation
// pass wakes and enables everything in hierarchy order; starts follow at the next flush.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;
class SceneWorld;

// Progress of a loadAsync; owned jointly by the caller and the manager.
class SceneLoad {
 public:
  bool done() const { return done_; }
  float progress() const { return done_ ? 1.0f : 0.0f; }
  int sceneIndex() const { return index_; }

 private:
  friend class SceneManager;
  int index_ = -1;
  bool done_ = false;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  explicit SceneManager(SceneWorld& world) : world_(world) {}

  // The current world's manager. Without a world: an error line and a manager that does nothing.
  static SceneManager& current();

  // Returns the build index (registration order). A repeated name logs a warning and replaces it.
  int registerScene(std::string name, Builder builder);
  int sceneCount() const { return static_cast<int>(entries_.size()); }
  int indexOf(std::string_view name) const;  // -1 when unknown
  std::string sceneName(int index) const;

  // Applied at the end of this frame (after deferred destruction; between frames: at the end of
  // the coming one). Unknown scenes log and give false.
  // A later request replaces a pending one.
  bool load(std::string_view name);
  bool load(int index);
  // Applied at the end of the frame after this one (between frames: after the coming one).
  std::shared_ptr<SceneLoad> loadAsync(int index);
  std::shared_ptr<SceneLoad> loadAsync(std::string_view name);
  // Applies at once; only outside frame phases (set-up, tools, tests).
  bool loadImmediately(std::string_view name);
  bool loadImmediately(int index);
  bool loadPending() const { return pending_.index >= 0; }
  Scene& active() const;

  // The runtime calls this at its scene-load step; true when a load was applied.
  bool applyPending();

 private:
  struct Entry {
    std::string name;
    Builder builder;
  };
  struct Pending {
    int index = -1;
    std::int64_t applyFrame = 0;
    std::shared_ptr<SceneLoad> handle;
  };
  bool valid(int index) const;
  void apply(int index);

  SceneWorld& world_;
  std::vector<Entry> entries_;
  Pending pending_;
  std::vector<std::shared_ptr<SceneLoad>> superseded_;
};

}  // namespace engine
