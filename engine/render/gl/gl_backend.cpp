/*
 * Draws frames with OpenGL: the cameras into their framebuffers, then the canvases, after which
 * the screen framebuffer is presented through the context. start() builds the programs, stock
 * textures, stream vertex layout and font face loader, and shutdown() undoes this while the
 * context still exists. GPU copies of meshes, textures and render targets sit in maps keyed by
 * object address; a weak reference plus a version or size in each entry shows when the object
 * changed or its address was reused. Entries are purged only after a frame, because draw items
 * point at them while a camera is drawn.
 */
#include "engine/render/gl/gl_backend.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/platform/files.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/gl/gl_impl.hpp"
#include "engine/render/line_drawer.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_drawer.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/render_target.hpp"
#include "engine/render/scene_look.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/shader.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine::render::gl {
namespace {

// 64 MiB, the limit given to the read of the fallback font in start().
constexpr std::size_t kMaxFontFileBytes = 64u << 20;

// Finds the word anywhere in the name, ignoring ASCII case, so "particle" is found in
// "Mobile/Particles" as well. An empty word matches every name.
bool containsWord(std::string_view name, std::string_view word) {
  auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); };
  if (word.size() > name.size()) return false;
  for (std::size_t i = 0; i + word.size() <= name.size(); ++i) {
    bool match = true;
    for (std::size_t k = 0; k < word.size() && match; ++k) match = lower(name[i + k]) == lower(word[k]);
    if (match) return true;
  }
  return false;
}

// A negative location means the program has no such uniform, so one drawing path can serve
// programs with different uniforms. GL_FALSE passes the matrix untransposed, which requires m.m to
// be in column-major order.
void setMatrix(GLint location, const Mat4& m) {
  if (location >= 0) glUniformMatrix4fv(location, 1, GL_FALSE, m.m);
}
void setColor(GLint location, const Color& c) {
  if (location >= 0) glUniform4f(location, c.r, c.g, c.b, c.a);
}

// The tint multiplies the base color instead of replacing it, and applies only when the material
// has that property.
Color materialColor(const Material& m) {
  Color c = m.color();
  if (m.hasProperty("_TintColor")) c = c * m.getColor("_TintColor");
  return c;
}

// A box outside the view volume of viewProjection (every corner beyond one clip plane).
bool outsideView(const Mat4& viewProjection, const Bounds& box) {
  // Corner i takes its x, y and z from the bits of i: i = 5 (binary 101) is max x, min y, max z.
  // The test runs in clip space, where a point is inside when x, y and z all lie between -w and w,
  // so no perspective division is needed and corners behind the camera need no special case.
  const Vec3 mn = box.min(), mx = box.max();
  int outside[6] = {0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 8; ++i) {
    const Vec3 p(i & 1 ? mx.x : mn.x, i & 2 ? mx.y : mn.y, i & 4 ? mx.z : mn.z);
    const Vec4 c = viewProjection * Vec4(p.x, p.y, p.z, 1.0f);
    outside[0] += c.x < -c.w;
    outside[1] += c.x > c.w;
    outside[2] += c.y < -c.w;
    outside[3] += c.y > c.w;
    outside[4] += c.z < -c.w;
    outside[5] += c.z > c.w;
  }
  // Only all eight corners beyond the same plane prove that the box is out of view. A box with
  // four corners past the left plane and the other four past the top one counts 4 and 4 and is
  // still drawn, so an invisible box may be kept but a visible one is not dropped.
  for (int n : outside) {
    if (n == 8) return true;
  }
  return false;
}

GLuint makeTexture(int w, int h, const std::vector<Color32>& pixels, bool smooth) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // Only level 0 exists, so the minifying filter must be one without mipmaps; with GL's default
  // filter the texture would be incomplete and sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

// Zeroing the names makes a second call harmless and lets fitScreen() and targetFor() see from fbo
// that the framebuffer has to be made.
void deleteFramebuffer(Framebuffer& f) {
  if (f.fbo) glDeleteFramebuffers(1, &f.fbo);
  if (f.color) glDeleteTextures(1, &f.color);
  if (f.depth) glDeleteRenderbuffers(1, &f.depth);
  f.fbo = f.color = f.depth = 0;
}

// Replaces whatever f held. On return the new framebuffer is bound, the scissor test is off and
// the viewport covers all of it, so a caller must set its own viewport and scissor afterwards, as
// drawCamera() does.
bool makeFramebuffer(Framebuffer& f, int w, int h, bool depth) {
  deleteFramebuffer(f);
  f.width = w;
  f.height = h;
  glGenTextures(1, &f.color);
  glBindTexture(GL_TEXTURE_2D, f.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &f.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, f.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, f.color, 0);
  if (depth) {
    glGenRenderbuffers(1, &f.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, f.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, f.depth);
  }
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (!ok) log::error("GlBackend: a " + std::to_string(w) + " x " + std::to_string(h) + " framebuffer is incomplete");
  // Start (0, 0, 0, 0) like a fresh texture.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, w, h);
  glClearColor(0, 0, 0, 0);
  glClearDepthf(1.0f);
  // glClear obeys the scissor box and the depth mask. The scissor test was switched off just
  // above, and the depth mask is expected to be on, which is why drawCamera() turns it on again
  // before it returns.
  glClear(GL_COLOR_BUFFER_BIT | (depth ? GL_DEPTH_BUFFER_BIT : 0));
  return ok;
}

// One drawable of a camera's frame.
struct DrawItem {
  // A mesh item is drawn from GPU buffers with its model matrix. A stream item carries vertices
  // already in world space and is drawn with the identity matrix.
  enum Kind { MeshKind, StreamKind } kind = MeshKind;
  Program program = Program::Unlit;
  MeshEntry* mesh = nullptr;
  std::vector<StreamVertex> stream;
  Mat4 model;
  const Material* material = nullptr;
  TexturePtr texture;
  Color color = Color::white();
  Vec2 uvScale{1, 1}, uvOffset{0, 0};
  Vec2 uvInset{0, 0};    // texture units; from the material's "_TexelInset"
  Vec2 atlasCell{0, 0};  // texture units; from the material's "_AtlasCell"
  float distance = 0.0f;
  int order = 0;
};

// A camera-facing ribbon through points with widths and colours.
void ribbon(std::vector<StreamVertex>& out, const std::vector<Vec3>& points,
            const std::vector<float>& widths, const std::vector<Color>& colors, const Vec3& eye) {
  // widths and colors must have at least as many entries as points. One point has no direction, so
  // fewer than two add nothing.
  const std::size_t n = points.size();
  if (n < 2) return;
  // Half-width offset at point i, at right angles to both the line's direction and the direction
  // to the eye, so the ribbon turns its flat side to the camera. Inner points take the direction
  // from the neighbours on both sides, which lets adjoining segments share an edge; the ends use
  // their single neighbour. A width of 0.2 gives an offset of 0.1 to each side.
  auto side = [&](std::size_t i) {
    const Vec3 a = points[i > 0 ? i - 1 : 0];
    const Vec3 b = points[i + 1 < n ? i + 1 : n - 1];
    Vec3 dir = (b - a).normalized();
    Vec3 s = Vec3::cross(dir, (eye - points[i]).normalized()).normalized();
    return s * (widths[i] * 0.5f);
  };
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const Vec3 s0 = side(i), s1 = side(i + 1);
    // u runs from 0 to 1 over the point count, not over length: with five points the segments
    // start at 0, 0.25, 0.5 and 0.75. Each segment adds two triangles, so n points give 6 * (n -
    // 1) vertices.
    const float u0 = static_cast<float>(i) / static_cast<float>(n - 1);
    const float u1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
    const StreamVertex a{points[i] - s0, {u0, 0}, colors[i].toColor32()};
    const StreamVertex b{points[i] + s0, {u0, 1}, colors[i].toColor32()};
    const StreamVertex c{points[i + 1] - s1, {u1, 0}, colors[i + 1].toColor32()};
    const StreamVertex d{points[i + 1] + s1, {u1, 1}, colors[i + 1].toColor32()};
    out.insert(out.end(), {a, b, c, b, d, c});
  }
}

}  // namespace

// ---- textures, meshes, framebuffers ----

void uploadTexture(GLuint id, const Texture& texture) {
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const std::span<const Color32> data = texture.data();
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
               GL_UNSIGNED_BYTE, data.data());
  const bool point = texture.filter == FilterMode::Point;
  const bool mips = texture.mipmaps() && !point;
  // Mipmaps are derived from level 0, so this has to follow glTexImage2D, and it is repeated on
  // every upload so that the smaller levels match the new pixels. Point filtering reads level 0
  // only and skips the work.
  if (mips) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  point ? GL_NEAREST : (mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
  const GLint wrap = texture.wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

GlBackend::Impl::~Impl() { release(); }

// Uploads made through here are counted in the frame's statistics; drawStream() fills its buffer
// another way and counts for itself.
void GlBackend::Impl::bufferData(GLenum target, std::size_t bytes, const void* data, GLenum usage) {
  glBufferData(target, static_cast<GLsizeiptr>(bytes), data, usage);
  ++stats.bufferUploads;
  stats.uploadBytes += static_cast<std::int64_t>(bytes);
}

void GlBackend::Impl::waitForFrame() {
  // A software rasteriser takes whole frames behind a flush and holds each one's binned
  // geometry until it is drawn; without a wait, frames queue up and that memory grows with them.
  // The frame before this one must be drawn: one frame is drawn while the next is made.
  if (lastFrame) {
    // Each wait lasts at most one second and is repeated while it merely times out; a signalled
    // fence or a failed wait ends the loop. The flush flag makes sure the fence is submitted, as
    // otherwise it might never be reached.
    while (glClientWaitSync(lastFrame, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000u) == GL_TIMEOUT_EXPIRED) {
    }
    glDeleteSync(lastFrame);
  }
  lastFrame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

// Deletes the GL objects first and drops the context last, since the names mean nothing without
// it. The context also serves as the marker: after shutdown() has released everything, the call
// from the destructor returns at once.
void GlBackend::Impl::release() {
  if (!context) return;
  if (lastFrame) glDeleteSync(lastFrame);
  lastFrame = nullptr;
  for (auto& [k, m] : meshes) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(static_cast<GLsizei>(m.buffers.size()), m.buffers.data());
    if (m.insetBuffer) glDeleteBuffers(1, &m.insetBuffer);
  }
  meshes.clear();
  for (auto& [k, t] : textures) glDeleteTextures(1, &t.id);
  textures.clear();
  for (auto& [k, f] : targets) deleteFramebuffer(f);
  targets.clear();
  deleteFramebuffer(screen);
  for (GLuint* t : {&white, &particle, &atlas}) {
    if (*t) glDeleteTextures(1, t);
    *t = 0;
  }
  if (streamVao) glDeleteVertexArrays(1, &streamVao);
  if (streamBuffer) glDeleteBuffers(1, &streamBuffer);
  streamVao = streamBuffer = 0;
  // After a failed start() some program ids may still be 0, which glDeleteProgram ignores.
  for (ProgramInfo& p : programs.mesh) glDeleteProgram(p.id);
  glDeleteProgram(programs.sky.id);
  glDeleteProgram(programs.ui.id);
  programs = {};
  context.reset();
}

void GlBackend::Impl::fitScreen() {
  const int w = Screen::width(), h = Screen::height();
  // Nothing is done while the size holds. A change of size makes a new, cleared framebuffer, so
  // the previous picture is lost.
  if (screen.fbo && screen.width == w && screen.height == h) return;
  makeFramebuffer(screen, w, h, true);
}

Framebuffer* GlBackend::Impl::targetFor(const Camera& camera) {
  if (!camera.target) {
    fitScreen();
    return &screen;
  }
  const RenderTarget* t = camera.target.get();
  Framebuffer& f = targets[t];
  // The weak reference is compared as well as the address, because a new target may be allocated
  // where a dead one was. A changed size or a missing framebuffer also leads to a new one, which
  // starts out cleared.
  if (f.source.lock() != camera.target || f.width != t->width() || f.height != t->height() || !f.fbo) {
    f.source = camera.target;
    makeFramebuffer(f, t->width(), t->height(), t->depthBits() > 0);
  }
  return &f;
}

MeshEntry* GlBackend::Impl::upload(const std::shared_ptr<Mesh>& mesh) {
  if (!mesh || mesh->destroyed() || mesh->vertices.empty() || mesh->indices.empty()) return nullptr;
  MeshEntry& e = meshes[mesh.get()];
  // An entry with no usable triangles is remembered under its version too, so a bad mesh is
  // neither uploaded nor warned about again until it changes.
  if (e.source.lock() == mesh && e.version == mesh->version()) return e.indexCount > 0 ? &e : nullptr;
  if (!e.vao) {
    glGenVertexArrays(1, &e.vao);
    glGenBuffers(static_cast<GLsizei>(e.buffers.size()), e.buffers.data());
  }
  e.source = mesh;
  e.version = mesh->version();
  // The box data belongs to the old geometry. Clearing the flag makes drawCamera() call
  // uploadInset() again if the material needs it.
  e.hasInset = false;
  ++stats.meshUploads;
  const std::size_t n = mesh->vertices.size();
  // Indices naming a vertex that does not exist are dropped with their triangle.
  std::vector<std::uint32_t> indices;
  indices.reserve(mesh->indices.size());
  bool dropped = false;
  // Leftover indices that do not fill a triangle are ignored: with 7 indices, i takes 0 and 3, and
  // 6 fails because 8 < 7 is false.
  for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
    const std::uint32_t a = mesh->indices[i], b = mesh->indices[i + 1], c = mesh->indices[i + 2];
    if (a >= n || b >= n || c >= n) {
      dropped = true;
      continue;
    }
    indices.insert(indices.end(), {a, b, c});
  }
  if (dropped) log::warn("GlBackend: mesh '" + mesh->name + "' names vertices it does not have; those triangles are skipped");
  e.indexCount = static_cast<GLsizei>(indices.size());
  // An attribute counts only with exactly one entry per vertex. With a shorter array the GPU would
  // read past the end of its buffer.
  e.hasColors = mesh->colors.size() == n;
  e.hasNormals = mesh->normals.size() == n;
  glBindVertexArray(e.vao);
  glBindBuffer(GL_ARRAY_BUFFER, e.buffers[0]);
  bufferData(GL_ARRAY_BUFFER, n * sizeof(Vec3), mesh->vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
  // Attribute slots are fixed across this code: 0 position, 1 normal, 2 texture coordinate, 3
  // color, 4 texture box. glVertexAttribPointer records the buffer bound at that moment, so the
  // bind comes first. The else branch matters when a mesh is uploaded again without data it had
  // before, as the vertex array would still point at the old buffer.
  auto optional = [&](int slot, GLuint buffer, bool present, const void* data, std::size_t bytes,
                      GLint size, GLenum type, GLboolean normalise, GLsizei stride) {
    if (present) {
      glBindBuffer(GL_ARRAY_BUFFER, buffer);
      bufferData(GL_ARRAY_BUFFER, bytes, data, GL_STATIC_DRAW);
      glEnableVertexAttribArray(slot);
      glVertexAttribPointer(slot, size, type, normalise, stride, nullptr);
    } else {
      glDisableVertexAttribArray(slot);
    }
  };
  optional(1, e.buffers[1], e.hasNormals, mesh->normals.data(), n * sizeof(Vec3), 3, GL_FLOAT, GL_FALSE, sizeof(Vec3));
  optional(2, e.buffers[2], mesh->uv.size() == n, mesh->uv.data(), n * sizeof(Vec2), 2, GL_FLOAT, GL_FALSE, sizeof(Vec2));
  optional(3, e.buffers[3], e.hasColors, mesh->colors.data(), n * sizeof(Color32), 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Color32));
  glDisableVertexAttribArray(4);
  // The element buffer binding is stored in the vertex array, so it has to be made while e.vao is
  // bound; drawCamera() then binds only the vertex array before drawing.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.buffers[4]);
  bufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * 4, indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  return e.indexCount > 0 ? &e : nullptr;
}

void GlBackend::Impl::uploadInset(MeshEntry& e, const Mesh& mesh) {
  // Each vertex carries the texture box of the first triangle that names it, in 1/65535 steps
  // over 0..1, so a face mapped onto one cell of an atlas samples only inside that cell.
  const std::size_t n = mesh.vertices.size();
  std::vector<std::uint16_t> box(n * 4, 0);
  std::vector<bool> done(n, false);
  // Clamps to 0..1 before scaling, so a coordinate outside the texture cannot wrap around in 16
  // bits. 0.25 becomes 16384 and 0.5 becomes 32768.
  auto unit = [](float f) { return static_cast<std::uint16_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 65535.0f)); };
  if (mesh.uv.size() == n) {
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      const std::uint32_t t[3] = {mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]};
      // The same test as in upload(), which keeps dropped triangles from setting a box for
      // vertices they share with drawn ones.
      if (t[0] >= n || t[1] >= n || t[2] >= n) continue;
      Vec2 lo = mesh.uv[t[0]], hi = lo;
      for (std::uint32_t v : t) {
        lo = {std::min(lo.x, mesh.uv[v].x), std::min(lo.y, mesh.uv[v].y)};
        hi = {std::max(hi.x, mesh.uv[v].x), std::max(hi.y, mesh.uv[v].y)};
      }
      for (std::uint32_t v : t) {
        // A vertex shared by triangles of different cells can hold just one box, so meshes meant
        // for this need separate vertices per cell.
        if (done[v]) continue;
        done[v] = true;
        std::uint16_t* b = &box[static_cast<std::size_t>(v) * 4];
        b[0] = unit(lo.x), b[1] = unit(lo.y), b[2] = unit(hi.x), b[3] = unit(hi.y);
      }
    }
  }
  if (!e.insetBuffer) glGenBuffers(1, &e.insetBuffer);
  glBindVertexArray(e.vao);
  glBindBuffer(GL_ARRAY_BUFFER, e.insetBuffer);
  bufferData(GL_ARRAY_BUFFER, box.size() * sizeof(std::uint16_t), box.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(4);
  // Four normalised 16-bit values per vertex, hence the stride of 8; the shader receives them as
  // 0..1 again.
  glVertexAttribPointer(4, 4, GL_UNSIGNED_SHORT, GL_TRUE, 8, nullptr);
  glBindVertexArray(0);
  e.hasInset = true;
}

GLuint GlBackend::Impl::textureFor(const std::shared_ptr<Texture>& texture) {
  // The 1 x 1 white texture stands in, so a draw without a texture still has something bound to
  // sample.
  if (!texture) return white;
  // A render target shows what cameras drew into it.
  if (auto it = targets.find(texture.get()); it != targets.end() && it->second.source.lock() == texture) {
    return it->second.color;
  }
  TextureEntry& e = textures[texture.get()];
  // Same object and same version: the GL texture is current. Otherwise the pixels are sent again
  // under the same GL name, which is generated only once per entry.
  if (e.source.lock() == texture && e.version == texture->version()) return e.id;
  if (!e.id) glGenTextures(1, &e.id);
  e.source = texture;
  e.version = texture->version();
  uploadTexture(e.id, *texture);
  ++stats.textureUploads;
  return e.id;
}

GLuint GlBackend::Impl::atlasTexture(const GlyphFace& face) {
  if (!atlas) {
    glGenTextures(1, &atlas);
    glBindTexture(GL_TEXTURE_2D, atlas);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  // There is one GL atlas for all faces, so it is filled again when another face is asked for or
  // the current one has changed its atlas. Text that alternates between two faces uploads the
  // whole atlas at each switch, so grouping text by face saves work.
  if (atlasFace != &face || atlasVersion != face.atlasVersion()) {
    glBindTexture(GL_TEXTURE_2D, atlas);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphFace::kAtlasSize, GlyphFace::kAtlasSize, 0, GL_RED,
                 GL_UNSIGNED_BYTE, face.atlas().data());
    atlasFace = &face;
    atlasVersion = face.atlasVersion();
    ++stats.textureUploads;
  }
  return atlas;
}

// Drops the GL objects whose source has gone. Weak references let the game free its objects
// without telling the backend, which leaves the GPU side to be cleared here. It must not run while
// draw items still point into meshes.
void GlBackend::Impl::purge() {
  for (auto it = meshes.begin(); it != meshes.end();) {
    // A destroyed mesh is never drawn again, though a holder may still keep the object.
    const std::shared_ptr<const Mesh> source = it->second.source.lock();
    if (!source || source->destroyed()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(static_cast<GLsizei>(it->second.buffers.size()), it->second.buffers.data());
      if (it->second.insetBuffer) glDeleteBuffers(1, &it->second.insetBuffer);
      it = meshes.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures.begin(); it != textures.end();) {
    if (it->second.source.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = textures.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = targets.begin(); it != targets.end();) {
    if (it->second.source.expired()) {
      deleteFramebuffer(it->second);
      it = targets.erase(it);
    } else {
      ++it;
    }
  }
}

void GlBackend::Impl::drawStream(const std::vector<StreamVertex>& vertices, GLenum mode) {
  if (vertices.empty()) return;
  glBindVertexArray(streamVao);
  glBindBuffer(GL_ARRAY_BUFFER, streamBuffer);
  const std::size_t bytes = vertices.size() * sizeof(StreamVertex);
  // Capacity at least doubles when it grows, so slowly growing streams do not reallocate on each
  // draw: from 1000 bytes, a need of 1200 gives 2000 and a need of 5000 gives 5000. Passing a null
  // pointer only reserves room; the data follows through glBufferSubData.
  if (bytes > streamCapacity) {
    streamCapacity = std::max(bytes, streamCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(streamCapacity), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
  ++stats.bufferUploads;
  stats.uploadBytes += static_cast<std::int64_t>(bytes);
  glDrawArrays(mode, 0, static_cast<GLsizei>(vertices.size()));
  ++stats.drawCalls;
  stats.vertices += static_cast<std::int64_t>(vertices.size());
  glBindVertexArray(0);
}

// ---- one camera ----

void GlBackend::Impl::drawCamera(const Camera& camera, const SceneLook* look) {
  // Comes before any viewport, scissor or mask setting, since making a framebuffer changes that
  // state.
  Framebuffer* fb = targetFor(camera);
  if (!fb || !fb->fbo) return;
  glBindFramebuffer(GL_FRAMEBUFFER, fb->fbo);
  const Rect pr = camera.pixelRect();
  // Rounding the edges instead of the size lets neighbouring viewports meet exactly. On an 801
  // pixel wide target split in half, both sides round 400.5 to 401, giving 0..401 and 401..801
  // with no gap or overlap.
  const int x0 = static_cast<int>(std::lround(pr.xMin())), y0 = static_cast<int>(std::lround(pr.yMin()));
  const int x1 = static_cast<int>(std::lround(pr.xMax())), y1 = static_cast<int>(std::lround(pr.yMax()));
  if (x1 <= x0 || y1 <= y0) return;
  glViewport(x0, y0, x1 - x0, y1 - y0);
  glScissor(x0, y0, x1 - x0, y1 - y0);
  // The viewport does not limit glClear, but the scissor box does, so a camera covering part of
  // the target leaves the rest alone.
  glEnable(GL_SCISSOR_TEST);
  // Clearing is subject to the write masks, so both are opened before the switch below.
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  const Color bg = camera.background;
  switch (camera.clear) {
    case CameraClear::Sky:
    case CameraClear::SolidColor:
      glClearColor(bg.r, bg.g, bg.b, bg.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClear::DepthOnly:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClear::Nothing:
      break;
  }

  // Without a look, or with fog off, the mode and parameters keep their FogState defaults.
  // Otherwise the mode is 1 for linear, 2 for exponential and 3 for anything else, and params
  // holds density, start and end in that order.
  FogState fog;
  if (look) {
    fog.ambient = look->ambient;
    if (look->fog) {
      fog.mode = look->fogMode == FogMode::Linear ? 1 : look->fogMode == FogMode::Exponential ? 2 : 3;
      fog.params = {look->fogDensity, look->fogStart, look->fogEnd};
      fog.color = look->fogColor;
    }
  }

  glDisable(GL_CULL_FACE);
  // Sky needs both the clear mode and a sky material; without the material the background color
  // from the clear above remains.
  if (camera.clear == CameraClear::Sky && look && look->sky) {
    const Material& sky = *look->sky;
    const ProgramInfo& p = programs.sky;
    glUseProgram(p.id);
    const Color top = materialColor(sky);
    // The lower color is chosen in order of weight: "_GroundColor" if the material has it, else
    // the fog color when fog is on, else the top color moved 35% towards white. A top channel of
    // 0.2 then becomes 0.2 + 0.8 * 0.35 = 0.48.
    Color bottom = look->fog ? look->fogColor : Color::lerp(top, Color::white(), 0.35f);
    if (sky.hasProperty("_GroundColor")) bottom = sky.getColor("_GroundColor");
    setColor(p.top, top);
    setColor(p.bottom, bottom);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textureFor(sky.mainTexture()));
    glUniform1i(p.texture, 0);
    // With the depth test off nothing is written to the depth buffer either, so the sky stays
    // behind whatever is drawn later.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(streamVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    stats.vertices += 3;
  }

  const Mat4 view = camera.view();
  const Mat4 projection = camera.projection();
  const Mat4 viewProjection = projection * view;
  const Vec3 eye = camera.transform().position();

  std::vector<DrawItem> items;
  // Layers map to bits of the mask: layer 5 is seen when bit 5 (value 32) is set. The & 31 keeps
  // the shift within the 32 bits.
  auto visible = [&](const SceneObject& o) { return (camera.cullingMask >> (o.layer() & 31)) & 1u; };
  // An exact entry from mapShader() wins; after that the words are tried in a fixed order.
  // "Particles/Alpha Blended" is additive because "particle" is tried before "alpha", and
  // "Unlit/Transparent" is transparent because "unlit" comes later. programFor() repeats the same
  // order, so the two must be changed together.
  auto programOf = [&](const Material* m, bool colors, Program fallback) {
    if (!m || !m->shader) return fallback;
    auto it = shaderMap.find(m->shader->name());
    if (it != shaderMap.end()) return it->second;
    const std::string& name = m->shader->name();
    if (containsWord(name, "particle") || containsWord(name, "additive")) return Program::Additive;
    if (containsWord(name, "transparent") || containsWord(name, "alpha") || containsWord(name, "fade"))
      return Program::Transparent;
    if (containsWord(name, "unlit")) return Program::Unlit;
    return colors ? Program::VertexColor : fallback;
  };
  int order = 0;
  for (Renderer* r : Scene::findObjectsOfType<Renderer>()) {
    if (!r->isActiveAndEnabled() || !visible(r->object())) continue;
    const MaterialPtr material = r->sharedMaterial();
    DrawItem item;
    item.order = order++;
    item.material = material.get();
    if (material) {
      item.texture = material->mainTexture();
      item.color = materialColor(*material);
      item.uvScale = material->mainTextureScale();
      item.uvOffset = material->mainTextureOffset();
    }
    if (auto* md = dynamic_cast<MeshDrawer*>(r)) {
      MeshPtr mesh = md->mesh();
      // Culling comes before upload(), so a mesh that has not yet come into view costs no GPU
      // memory.
      if (!mesh || outsideView(viewProjection, md->bounds())) continue;
      item.mesh = upload(mesh);
      if (!item.mesh) continue;
      item.model = r->transform().localToWorld();
      item.program = programOf(item.material, item.mesh->hasColors, item.mesh->hasColors ? Program::VertexColor : Program::Unlit);
      const float inset = material ? material->getFloat("_TexelInset") : 0.0f;
      const float cell = material ? material->getFloat("_AtlasCell") : 0.0f;
      // Both properties are given in texels and turned into texture units: an inset of 0.5 on a
      // 256 pixel wide texture is 0.5 / 256, about 0.00195. The texture box is uploaded only for
      // meshes that need it and stays valid until upload() sees a new version.
      if ((inset > 0.0f || cell > 0.0f) && item.texture) {
        if (!item.mesh->hasInset) uploadInset(*item.mesh, *mesh);
        const float w = static_cast<float>(item.texture->width()), h = static_cast<float>(item.texture->height());
        item.uvInset = {std::max(inset, 0.0f) / w, std::max(inset, 0.0f) / h};
        if (cell > 0.0f) item.atlasCell = {cell / w, cell / h};
      }
    } else if (auto* sk = dynamic_cast<SkinnedMeshDrawer*>(r)) {
      if (!sk->mesh || sk->mesh->destroyed()) continue;
      // Baked each frame into a mesh of this drawer's own.
      auto baked = std::make_shared<Mesh>(sk->mesh->name);
      sk->bakeMesh(*baked);
      baked->indices = sk->mesh->indices;
      baked->uv = sk->mesh->uv;
      baked->colors = sk->mesh->colors;
      item.mesh = upload(baked);
      if (!item.mesh) continue;
      item.model = r->transform().localToWorld();
      item.program = programOf(item.material, item.mesh->hasColors, Program::Unlit);
    } else if (auto* line = dynamic_cast<LineDrawer*>(r)) {
      const int n = line->positionCount();
      if (n < 2) continue;
      std::vector<Vec3> points;
      std::vector<float> widths;
      std::vector<Color> colors;
      const Mat4 m = line->useWorldSpace ? Mat4::identity() : r->transform().localToWorld();
      // A closed line repeats its first point at the end. With four points count is 5, i % n gives
      // 0, 1, 2, 3, 0, and t runs 0, 0.25, 0.5, 0.75, 1.
      const int count = n + (line->loop ? 1 : 0);
      for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count - 1);
        points.push_back(m.multiplyPoint(line->positions[static_cast<std::size_t>(i % n)]));
        widths.push_back(line->widthAt(t));
        colors.push_back(line->colorAt(t));
      }
      item.kind = DrawItem::StreamKind;
      ribbon(item.stream, points, widths, colors, eye);
      item.program = programOf(item.material, true, Program::Transparent);
    } else if (auto* trail = dynamic_cast<TrailDrawer*>(r)) {
      const auto& pts = trail->points();
      if (pts.size() < 2) continue;
      std::vector<Vec3> points;
      std::vector<float> widths;
      std::vector<Color> colors;
      const float life = trail->time > 0.0f ? trail->time : 1.0f;
      // Newest first: the start width and colour are at the head.
      for (auto it = pts.rbegin(); it != pts.rend(); ++it) {
        // Width and color follow a point's age, not its place in the list. With a lifetime of 2, a
        // point aged 0.5 gets t = 0.25. A trail time of zero or less counts as 1, which avoids
        // dividing by zero.
        const float t = math::clamp01(it->age / life);
        points.push_back(it->position);
        widths.push_back(math::lerp(trail->startWidth, trail->endWidth, t));
        colors.push_back(Color::lerp(trail->startColor, trail->endColor, t));
      }
      item.kind = DrawItem::StreamKind;
      ribbon(item.stream, points, widths, colors, eye);
      item.program = programOf(item.material, true, Program::Transparent);
    } else {
      continue;
    }
    // A single distance per item, from the eye to the centre of its bounds, decides the sorting,
    // so large or interpenetrating blended objects are ordered only approximately.
    item.distance = (r->bounds().center - eye).magnitude();
    items.push_back(std::move(item));
  }

  // Particles: billboards facing the camera, drawn with the object's renderer material if any.
  const Vec3 right = camera.transform().right(), up = camera.transform().up();
  for (ParticleEmitter* e : ParticleEmitter::active()) {
    if (!e->isActiveAndEnabled() || e->particleCount() == 0 || !visible(e->object())) continue;
    std::vector<Particle> ps(static_cast<std::size_t>(e->particleCount()));
    // Shrunk to the number actually written, so no default particles are drawn.
    ps.resize(static_cast<std::size_t>(e->getParticles(ps)));
    DrawItem item;
    item.kind = DrawItem::StreamKind;
    item.order = order++;
    const Renderer* r = e->object().getComponent<Renderer>();
    const MaterialPtr material = r ? r->sharedMaterial() : nullptr;
    item.material = material.get();
    if (material) {
      item.texture = material->mainTexture();
      item.color = materialColor(*material);
    }
    item.program = programOf(item.material, true, Program::Additive);
    const bool local = e->main.simulationSpace == SimulationSpace::Local;
    const Mat4 m = e->transform().localToWorld();
    for (const Particle& p : ps) {
      const Vec3 c = local ? m.multiplyPoint(p.position) : p.position;
      const float h = p.startSize * 0.5f;
      const float a = p.rotation * math::kDeg2Rad;
      // The camera's axes turned by the particle's rotation and scaled to half its size. At 0
      // degrees rx points right and ry up; at 90 degrees rx points up and ry left.
      const Vec3 rx = (right * std::cos(a) + up * std::sin(a)) * h;
      const Vec3 ry = (up * std::cos(a) - right * std::sin(a)) * h;
      const Color32 col = p.startColor;
      const StreamVertex v0{c - rx - ry, {0, 0}, col}, v1{c + rx - ry, {1, 0}, col};
      const StreamVertex v2{c + rx + ry, {1, 1}, col}, v3{c - rx + ry, {0, 1}, col};
      item.stream.insert(item.stream.end(), {v0, v1, v2, v0, v2, v3});
    }
    item.distance = (e->transform().position() - eye).magnitude();
    if (!item.material) item.texture = nullptr;
    items.push_back(std::move(item));
  }

  // Opaque front to back, then blended back to front, additive last.
  auto rank = [](Program p) { return p == Program::Additive ? 2 : p == Program::Transparent ? 1 : 0; };
  // Near opaque surfaces drawn first let the depth test reject what they hide. Blending mixes with
  // what is already there, so it needs the farthest first. The stable sort keeps items at equal
  // distance in the order they were collected, which avoids flicker between frames when that order
  // holds.
  std::stable_sort(items.begin(), items.end(), [&](const DrawItem& a, const DrawItem& b) {
    const int ra = rank(a.program), rb = rank(b.program);
    if (ra != rb) return ra < rb;
    return ra == 0 ? a.distance < b.distance : a.distance > b.distance;
  });

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  for (const DrawItem& item : items) {
    const ProgramInfo& p = programs.mesh[static_cast<int>(item.program)];
    glUseProgram(p.id);
    const int r = rank(item.program);
    // Blended items are still tested against opaque depth but write none, so they do not cut holes
    // into other blended items drawn after them.
    glDepthMask(r == 0 ? GL_TRUE : GL_FALSE);
    if (r == 0) {
      glDisable(GL_BLEND);
    } else {
      // Additive blending sums the colors without weighting them by source alpha. The transparent
      // case uses separate alpha factors so that a render target keeps correct coverage: alpha 0.5
      // drawn over 0 gives 0.5, where using source alpha as the factor would give 0.25.
      glEnable(GL_BLEND);
      if (r == 2) glBlendFunc(GL_ONE, GL_ONE);
      else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    setMatrix(p.model, item.kind == DrawItem::MeshKind ? item.model : Mat4::identity());
    setMatrix(p.view, view);
    setMatrix(p.projection, projection);
    if (p.uvTransform >= 0) glUniform4f(p.uvTransform, item.uvScale.x, item.uvScale.y, item.uvOffset.x, item.uvOffset.y);
    if (p.uvInset >= 0) glUniform2f(p.uvInset, item.uvInset.x, item.uvInset.y);
    if (p.atlasCell >= 0) glUniform2f(p.atlasCell, item.atlasCell.x, item.atlasCell.y);
    setColor(p.color, item.color);
    if (p.fogMode >= 0) glUniform1i(p.fogMode, fog.mode);
    if (p.fog >= 0) glUniform3f(p.fog, fog.params.x, fog.params.y, fog.params.z);
    setColor(p.fogColor, fog.color);
    if (p.ambient >= 0) glUniform3f(p.ambient, fog.ambient.r * 0.3f, fog.ambient.g * 0.3f, fog.ambient.b * 0.3f);
    // Unit 0 is made active first because textureFor() may bind and upload a texture on the active
    // unit. Its result is bound afterwards, which also replaces any binding it left.
    glActiveTexture(GL_TEXTURE0);
    // Additive streams without a texture, such as particles without a material, use the soft round
    // spot instead of showing as hard squares.
    const bool spot = item.kind == DrawItem::StreamKind && !item.texture && item.program == Program::Additive;
    glBindTexture(GL_TEXTURE_2D, spot ? particle : textureFor(item.texture));
    glUniform1i(p.texture, 0);
    if (item.kind == DrawItem::MeshKind) {
      glBindVertexArray(item.mesh->vao);
      // A disabled attribute array takes the context's current value, which is not part of the
      // vertex array, so it is set before the draw: white for color, a zero normal, and a box from
      // 0 to 1 that covers the whole texture.
      if (!item.mesh->hasColors) glVertexAttrib4f(3, 1, 1, 1, 1);
      if (!item.mesh->hasNormals) glVertexAttrib3f(1, 0, 0, 0);
      if (!item.mesh->hasInset) glVertexAttrib4f(4, 0, 0, 1, 1);
      glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
      ++stats.drawCalls;
      stats.vertices += item.mesh->indexCount;
      glBindVertexArray(0);
    } else {
      glVertexAttrib3f(1, 0, 0, 0);
      drawStream(item.stream, GL_TRIANGLES);
    }
  }
  // Later code relies on these resets: makeFramebuffer() clears depth without setting the mask,
  // and a scissor box left on would limit the drawing of whatever comes next.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
}

// ---- the backend ----

GlBackend::GlBackend(std::unique_ptr<GlContext> context) : impl_(std::make_unique<Impl>()) {
  impl_->context = std::move(context);
}

GlBackend::~GlBackend() { shutdown(); }

// Pointing why at a local string when the caller passes none lets the steps below write through it
// unchecked. If start() fails, the destructor of b releases whatever had been made.
std::unique_ptr<GlBackend> GlBackend::createOffscreen(std::string* why, GlOptions options) {
  std::string ignored;
  if (!why) why = &ignored;
  auto context = createOffscreenContext(why);
  if (!context) return nullptr;
  std::unique_ptr<GlBackend> b(new GlBackend(std::move(context)));
  if (!b->start(options, why)) return nullptr;
  return b;
}

std::unique_ptr<GlBackend> GlBackend::createWindow(const std::string& title, int width, int height,
                                                   std::string* why, GlOptions options) {
  std::string ignored;
  if (!why) why = &ignored;
  auto context = createWindowContext(title, width, height, why);
  if (!context) return nullptr;
  std::unique_ptr<GlBackend> b(new GlBackend(std::move(context)));
  if (!b->start(options, why)) return nullptr;
  return b;
}

bool GlBackend::start(const GlOptions& options, std::string* why) {
  Impl& s = *impl_;
  // Programs come first: if they fail, no font loader has been installed, and ownsFaceLoader stays
  // unset, so shutdown() leaves the process-wide loader alone.
  if (!buildPrograms(s.programs, why)) {
    log::error("GlBackend: " + *why);
    return false;
  }
  s.white = makeTexture(1, 1, {Color32{255, 255, 255, 255}}, false);
  {
    constexpr int n = 32;
    std::vector<Color32> spot(n * n);
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        // Texel centres are mapped to -1..1 and alpha falls with the square of the distance from
        // the edge. At x = y = 16, dx and dy are 0.03125, a is about 0.956 and alpha 233; in the
        // corners the distance exceeds 1 and alpha is 0.
        const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        const float a = math::clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
        spot[static_cast<std::size_t>(y) * n + x] = Color32{255, 255, 255, static_cast<std::uint8_t>(std::lround(a * a * 255))};
      }
    }
    s.particle = makeTexture(n, n, spot, true);
  }
  // The stream layout uses the same slots as meshes for position, texture coordinate and color, so
  // the same programs draw both. The pointers refer to the buffer by name, so drawStream() can
  // reallocate its storage without setting them again.
  glGenVertexArrays(1, &s.streamVao);
  glGenBuffers(1, &s.streamBuffer);
  glBindVertexArray(s.streamVao);
  glBindBuffer(GL_ARRAY_BUFFER, s.streamBuffer);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(StreamVertex), reinterpret_cast<void*>(offsetof(StreamVertex, position)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(StreamVertex), reinterpret_cast<void*>(offsetof(StreamVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(StreamVertex), reinterpret_cast<void*>(offsetof(StreamVertex, color)));
  glBindVertexArray(0);

  // Faces are shared by the fonts made from the same bytes.
  auto faces = std::make_shared<std::map<const Bytes*, std::weak_ptr<GlyphFace>>>();
  Font::setFaceLoader([faces](const std::shared_ptr<const Bytes>& data) -> std::shared_ptr<FontFace> {
    // Weak entries share a face while some font still holds it and do not keep it alive by
    // themselves. An expired entry is loaded again on the next request.
    std::weak_ptr<GlyphFace>& slot = (*faces)[data.get()];
    if (auto f = slot.lock()) return f;
    auto f = GlyphFace::load(data);
    slot = f;
    return f;
  });
  s.ownsFaceLoader = true;
  if (!options.fallbackFont.empty()) {
    auto bytes = std::make_shared<Bytes>();
    // A failed read leaves the bytes empty, for which face() returns null, so a missing file and
    // an unusable font end in the same warning below.
    if (auto read = platform::files::readAll(options.fallbackFont, kMaxFontFileBytes)) *bytes = std::move(*read);
    auto font = std::make_shared<Font>(options.fallbackFont.stem().string(), FontMetrics{});
    font->data = bytes;
    // This works only after setFaceLoader() above, because face() goes through the installed
    // loader. The font becomes the fallback only once its face exists, and takes its line metrics
    // from it.
    if (auto face = std::dynamic_pointer_cast<GlyphFace>(font->face())) {
      font->metrics = face->metrics();
      s.fallbackFont = font;
      Font::setFallback(font);
    } else {
      log::warn("GlBackend: the font " + options.fallbackFont.string() + " is unreadable; texts without a font are not drawn");
    }
  }
  log::info("GlBackend: drawing with " + s.context->describe());
  return true;
}

// Runs once: the flag turns later calls, including the destructor's, into no-ops.
void GlBackend::shutdown() {
  Impl& s = *impl_;
  if (s.shutDown) return;
  s.shutDown = true;
  // The fallback is cleared only if it is still the one set by start(); a font installed since
  // then is left in place. Removing the loader sends fonts back to measuring by their average
  // metrics.
  if (s.fallbackFont && Font::fallback() == s.fallbackFont) Font::setFallback(nullptr);
  s.fallbackFont.reset();
  if (s.ownsFaceLoader) Font::setFaceLoader(nullptr);
  s.release();
}

// Mapping a name again replaces its earlier entry, and the map is consulted before the words in
// the name.
void GlBackend::mapShader(std::string name, Program p) { impl_->shaderMap[std::move(name)] = p; }

Program GlBackend::programFor(std::string_view shaderName, bool vertexColors) const {
  if (auto it = impl_->shaderMap.find(shaderName); it != impl_->shaderMap.end()) return it->second;
  if (containsWord(shaderName, "particle") || containsWord(shaderName, "additive")) return Program::Additive;
  if (containsWord(shaderName, "transparent") || containsWord(shaderName, "alpha") || containsWord(shaderName, "fade"))
    return Program::Transparent;
  if (containsWord(shaderName, "unlit")) return Program::Unlit;
  return vertexColors ? Program::VertexColor : Program::Unlit;
}

const GlStats& GlBackend::stats() const { return impl_->stats; }
// Valid only before shutdown(), which drops the context. describe() checks for that case instead.
GlContext& GlBackend::context() { return *impl_->context; }
std::string GlBackend::describe() const { return impl_->context ? impl_->context->describe() : "shut down"; }

// Cameras are drawn in the order given, with no sorting here, and canvases follow so that they lie
// on top.
void GlBackend::renderFrame(const FrameView& view) {
  Impl& s = *impl_;
  if (s.shutDown || !s.context) return;
  // These four counters cover one frame. The mesh and texture upload counts are not reset and keep
  // growing over the backend's life.
  s.stats.drawCalls = 0;
  s.stats.vertices = 0;
  s.stats.bufferUploads = 0;
  s.stats.uploadBytes = 0;
  // Makes sure there is a screen framebuffer to present even when no camera draws to the screen.
  s.fitScreen();
  for (const Camera* c : view.cameras) s.drawCamera(*c, view.look);
  for (const ui::Canvas* c : view.canvases) s.drawCanvas(*c);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  s.context->present(s.screen.fbo, s.screen.width, s.screen.height);
  // Called after presenting, so the fence it sets also covers this frame's present commands.
  s.waitForFrame();
  // Frames 120, 240 and so on purge, once their drawing commands have been issued and no draw item
  // is left.
  if (++s.frames % 120 == 0) s.purge();
}

// Fills out row by row, rect.width pixels per row, starting with the row at rect.y. Everything is
// set to zero first, so an early return leaves a blank picture instead of old contents.
void GlBackend::readTarget(const RenderTarget* target, RectInt rect, std::span<Color32> out) {
  Impl& s = *impl_;
  std::fill(out.begin(), out.end(), Color32{});
  if (s.shutDown || !s.context || rect.width <= 0 || rect.height <= 0) return;
  const Framebuffer* f = nullptr;
  if (!target) {
    s.fitScreen();
    f = &s.screen;
  } else if (auto it = s.targets.find(target);
             it != s.targets.end() && it->second.fbo && it->second.source.lock().get() == target) {
    f = &it->second;
  } else {
    // Never drawn into: its own pixels.
    const auto data = target->cpuPixels();
    for (int y = 0; y < rect.height; ++y) {
      for (int x = 0; x < rect.width; ++x) {
        const std::size_t o = static_cast<std::size_t>(y) * rect.width + x;
        const int sx = rect.x + x, sy = rect.y + y;
        if (o < out.size() && sx >= 0 && sy >= 0 && sx < target->width() && sy < target->height())
          out[o] = data[static_cast<std::size_t>(sy) * target->width() + sx];
      }
    }
    return;
  }
  // Clip to the framebuffer; pixels outside stay (0, 0, 0, 0).
  const int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
  // A rect with x = -2 and width 5 is cut to x 0..3. The copy below then puts 3 pixels into each
  // row from column 2 on, since x0 - rect.x is 2.
  const int x1 = std::min(rect.x + rect.width, f->width), y1 = std::min(rect.y + rect.height, f->height);
  // The size check guards the row copies below, which write by offset and do not test single
  // pixels as the branch for undrawn targets does.
  if (x1 <= x0 || y1 <= y0 || out.size() < static_cast<std::size_t>(rect.width) * rect.height) return;
  std::vector<Color32> rows(static_cast<std::size_t>(x1 - x0) * (y1 - y0));
  glBindFramebuffer(GL_FRAMEBUFFER, f->fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x0, y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  for (int y = y0; y < y1; ++y) {
    std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(y - y0) * (x1 - x0), x1 - x0,
                out.begin() + static_cast<std::ptrdiff_t>(y - rect.y) * rect.width + (x0 - rect.x));
  }
}

}  // namespace engine::render::gl
