#pragma once
// GlBackend: the OpenGL ES 3.0 renderer behind RenderBackend, one code path over two contexts
// (an offscreen EGL context or an SDL2 window). Each frame it walks the FrameView: cameras by
// depth into their targets (clear mode, viewport, culling mask, sky and fog from the scene look),
// mesh drawers, skinned meshes, line and trail drawers and particle billboards; then the
// canvases by sorting order (images simple, sliced and filled, texture images, texts). The
// screen is a framebuffer of its own, so readTarget reads the same pixels on both contexts.
// Meshes and textures are uploaded again only when their version() moves; renderFrame returns
// once the frame before is drawn, so at most one frame is queued behind it. Owned by the render
// system; main thread only; while it lives, fonts measure with their FreeType faces.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/render_backend.hpp"

namespace engine::render::gl {

class GlContext;

// The programs shader names map to.
enum class Program {
  VertexColor,  // vertex colours times texture and colour, lit from above, fogged (block meshes)
  Unlit,        // texture times colour, fogged
  Transparent,  // like Unlit, alpha blended, drawn back to front after the opaque ones
  Additive,     // added to what is behind, no fog (particles, glows)
};

struct GlOptions {
  // Font file for texts without a font (TrueType or OpenType); empty: such texts are not drawn.
  std::filesystem::path fallbackFont;
};

// Draw counts of the last frame and uploads since the start.
struct GlStats {
  std::int64_t meshUploads = 0;
  std::int64_t textureUploads = 0;
  int drawCalls = 0;
  // The last frame: vertices drawn (index count for meshes), buffer data uploads and their bytes.
  std::int64_t vertices = 0;
  int bufferUploads = 0;
  std::int64_t uploadBytes = 0;
};

class GlBackend : public RenderBackend {
 public:
  // Null, with the reason in why, when no context can be made or a shader does not compile.
  static std::unique_ptr<GlBackend> createOffscreen(std::string* why, GlOptions options = {});
  static std::unique_ptr<GlBackend> createWindow(const std::string& title, int width, int height,
                                                 std::string* why, GlOptions options = {});
  ~GlBackend() override;

  void renderFrame(const FrameView& view) override;
  void readTarget(const RenderTarget* target, RectInt rect, std::span<Color32> out) override;
  void shutdown() override;

  // Materials whose shader has this name (exactly) draw with program p. Names without an entry
  // go by words in them ("Particle", "Additive" -> Additive; "Transparent", "Alpha", "Fade" ->
  // Transparent; "Unlit" -> Unlit), else VertexColor for meshes with colours, else Unlit.
  void mapShader(std::string name, Program p);
  Program programFor(std::string_view shaderName, bool vertexColors) const;

  const GlStats& stats() const;
  GlContext& context();
  // What draws ("llvmpipe ..., OpenGL ES 3.2 Mesa ...").
  std::string describe() const;

  // The internals, shared by the backend's source files.
  struct Impl;

 private:
  explicit GlBackend(std::unique_ptr<GlContext> context);
  bool start(const GlOptions& options, std::string* why);
  std::unique_ptr<Impl> impl_;
};

// Compiles and links one program; 0 with "shader \"name\" ...: <compiler log>" in why on failure.
// Needs a current context.
unsigned compileProgram(std::string_view name, std::string_view vertexSource,
                        std::string_view fragmentSource, std::string* why);

}  // namespace engine::render::gl
