#pragma once
// Internals of GlBackend shared by its source files: programs, the upload caches, framebuffers
// and the streamed vertex buffer.

#include <GLES3/gl3.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/gl/gl_backend.hpp"
#include "engine/render/gl/gl_context.hpp"
#include "engine/render/gl/glyph_face.hpp"

namespace engine::render {
class Mesh;
class Texture;
class Material;
class Camera;
}  // namespace engine::render

namespace engine::ui {
class Canvas;
class Graphic;
class Image;
class TextureImage;
class Text;
}  // namespace engine::ui

namespace engine::render::gl {

struct ProgramInfo {
  GLuint id = 0;
  GLint model = -1, view = -1, projection = -1, viewProjection = -1, uvTransform = -1, uvInset = -1, atlasCell = -1;
  GLint texture = -1, color = -1, fogMode = -1, fog = -1, fogColor = -1, ambient = -1;
  GLint top = -1, bottom = -1, coverage = -1;
};

struct Programs {
  std::array<ProgramInfo, 4> mesh;  // by Program
  ProgramInfo sky;
  ProgramInfo ui;
};

bool buildPrograms(Programs& out, std::string* why);

// A vertex of streamed geometry (lines, trails, particles, canvases).
struct StreamVertex {
  Vec3 position;
  Vec2 uv;
  Color32 color;
};

struct MeshEntry {
  std::weak_ptr<const Mesh> source;
  std::uint64_t version = ~std::uint64_t{0};
  GLuint vao = 0;
  std::array<GLuint, 5> buffers{};  // positions, normals, uvs, colours, indices
  GLuint insetBuffer = 0;           // per vertex, the texture box of its first triangle; made on demand
  GLsizei indexCount = 0;
  bool hasColors = false;
  bool hasNormals = false;
  bool hasInset = false;
};

struct TextureEntry {
  std::weak_ptr<const Texture> source;
  std::uint64_t version = ~std::uint64_t{0};
  GLuint id = 0;
  int width = 0, height = 0;
};

struct Framebuffer {
  std::weak_ptr<const Texture> source;  // empty for the screen
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0;
};

struct FogState {
  int mode = 0;
  Vec3 params;
  Color color;
  Color ambient;
};

struct GlBackend::Impl {
  std::unique_ptr<GlContext> context;
  Programs programs;
  std::map<std::string, Program, std::less<>> shaderMap;
  GlStats stats;
  std::unordered_map<const Mesh*, MeshEntry> meshes;
  std::unordered_map<const Texture*, TextureEntry> textures;
  std::unordered_map<const Texture*, Framebuffer> targets;
  Framebuffer screen;
  GLuint white = 0;     // 1 x 1 white: untextured materials show their colour
  GLuint particle = 0;  // soft round spot for particles without a texture
  GLuint atlas = 0;     // glyph coverage of the fallback face (or the last face drawn)
  const GlyphFace* atlasFace = nullptr;
  std::uint64_t atlasVersion = ~std::uint64_t{0};
  GLuint streamVao = 0, streamBuffer = 0;
  std::size_t streamCapacity = 0;
  std::shared_ptr<Font> fallbackFont;
  bool ownsFaceLoader = false;
  bool shutDown = false;
  std::int64_t frames = 0;
  GLsync lastFrame = nullptr;  // fence of the last frame presented

  ~Impl();
  void release();
  void fitScreen();
  Framebuffer* targetFor(const Camera& camera);
  MeshEntry* upload(const std::shared_ptr<Mesh>& mesh);
  void uploadInset(MeshEntry& e, const Mesh& mesh);
  // glBufferData on the bound buffer, counted in the frame's uploads.
  void bufferData(GLenum target, std::size_t bytes, const void* data, GLenum usage);
  GLuint textureFor(const std::shared_ptr<Texture>& texture);
  GLuint atlasTexture(const GlyphFace& face);
  void purge();
  // Waits until the frame before the one just presented is drawn, then fences this one: at
  // most one frame stays queued behind the caller.
  void waitForFrame();

  void drawCamera(const Camera& camera, const SceneLook* look);
  void drawStream(const std::vector<StreamVertex>& vertices, GLenum mode);
  void drawCanvas(const ui::Canvas& canvas);
};

// Uploads a whole texture (RGBA8, rows bottom first) into id, setting filter and wrap.
void uploadTexture(GLuint id, const Texture& texture);

}  // namespace engine::render::gl
