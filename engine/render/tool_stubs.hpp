#pragma once
// Editing-tool components: a height field for terrain tools and a video player that only keeps
// its settings. Components owned by their object.

#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class SceneObject;
}

namespace engine::render {

class TerrainField : public Component {
 public:
  static constexpr int kMaxResolution = 4097;

  TerrainField();

  Vec3 size{100.0f, 30.0f, 100.0f};  // world extent; heights are fractions of size.y

  int resolution() const { return resolution_; }
  // Samples per side (clamped into 2..kMaxResolution); heights reset to 0.
  void setResolution(int samples);
  // Writes grid[z][x] (fractions 0..1, clamped) with its corner at sample (x0, z0); samples
  // outside the field are skipped.
  void setHeights(int x0, int z0, const std::vector<std::vector<float>>& grid);
  // Sample fraction at (x, z), clamped to the field.
  float heightFraction(int x, int z) const;
  // World height at world (x, z), interpolated between samples; outside, the edge height.
  float heightAt(float x, float z) const;

 private:
  int resolution_ = 33;
  std::vector<float> heights_;
};

class VideoPlayer : public Component {
 public:
  std::string url;
  Ref<SceneObject> audioTarget;  // object whose sound source plays the audio track
  bool enableAudioTrack = true;
  bool looping = false;
  bool playOnAwake = false;

  void play() { playing_ = true; }
  void stop() { playing_ = false; }
  bool isPlaying() const { return playing_; }

 private:
  bool playing_ = false;
};

}  // namespace engine::render
