/*
 * Holds the shader sources and turns them into linked programs with their uniform locations. The
 * four mesh programs share one vertex and one fragment source and differ only in the defines put
 * in front; sky and canvases have their own pairs. buildPrograms() adds the header to each source,
 * has compileProgram() compile and link it, then looks up the uniforms. The first failure ends the
 * build with its reason in why. A GL context must be current.
 */
#include "engine/render/gl/gl_impl.hpp"

#include <string>

namespace engine::render::gl {
namespace {

// The texture box goes through the same transform as the uvs, and min and max then put its corners
// back in order: a scale of -1 with offset 1 turns 0.25..0.5 into 0.75..0.5. It is passed flat so
// that it is not blended across the triangle. The attribute locations must match the vertex array
// setup.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 a_uvBox;  // texture box (low xy, high zw) of the vertex's triangle
uniform mat4 u_model;
uniform mat4 u_view;
uniform mat4 u_projection;
uniform vec4 u_uvTransform;  // scale xy, offset zw
out vec2 v_uv;
flat out vec4 v_box;
out vec4 v_color;
out vec3 v_normal;
out float v_distance;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  vec4 eye = u_view * world;
  gl_Position = u_projection * eye;
  v_uv = a_uv * u_uvTransform.xy + u_uvTransform.zw;
  vec2 lo = a_uvBox.xy * u_uvTransform.xy + u_uvTransform.zw;
  vec2 hi = a_uvBox.zw * u_uvTransform.xy + u_uvTransform.zw;
  v_box = vec4(min(lo, hi), max(lo, hi));
  v_color = a_color;
  v_normal = mat3(u_model) * a_normal;
  v_distance = length(eye.xyz);
}
)";

// With a cell size set, uvs repeat inside the first cell of the box: box start 0.5, cell 0.25 and
// uv 0.8 give a local 0.05, so 0.55 is sampled. The inner max() keeps the clamp range valid when
// the inset exceeds half the box. Normals of length zero skip the lighting, which avoids a
// division by zero. Linear fog from 10 to 50 at distance 20 keeps (50 - 20) / 40 = 0.75 of the
// surface colour. ADDITIVE leaves out fog and multiplies colour by alpha here.
constexpr const char* kMeshFragment = R"(
precision mediump float;
// Full precision, so a texel of a 2048-wide atlas is addressed exactly.
in highp vec2 v_uv;
flat in highp vec4 v_box;
uniform highp vec2 u_uvInset;  // > 0: samples stay this far inside the triangle's texture box
uniform highp vec2 u_atlasCell; // > 0: the box shows its first cell of this size, repeated
in vec4 v_color;
in vec3 v_normal;
in float v_distance;
uniform sampler2D u_texture;
uniform vec4 u_color;
uniform int u_fogMode;     // 0 none, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 u_fog;        // density, start, end
uniform vec4 u_fogColor;
uniform vec3 u_ambient;
out vec4 o_color;
void main() {
  highp vec2 uv = v_uv;
  if (u_atlasCell.x > 0.0) {
    highp vec2 local = mod(uv - v_box.xy, u_atlasCell);
    uv = v_box.xy + clamp(local, u_uvInset, max(u_uvInset, u_atlasCell - u_uvInset));
  } else if (u_uvInset.x > 0.0) {
    highp vec2 lo = v_box.xy + u_uvInset;
    uv = clamp(uv, lo, max(lo, v_box.zw - u_uvInset));
  }
  vec4 c = texture(u_texture, uv) * u_color * v_color;
#ifdef LIT
  float n = length(v_normal);
  if (n > 0.0) {
    float d = max(dot(v_normal / n, normalize(vec3(0.35, 0.85, -0.4))), 0.0);
    c.rgb *= clamp(u_ambient + vec3(0.45 + 0.55 * d), 0.0, 1.2);
  }
#endif
#ifdef ADDITIVE
  o_color = vec4(c.rgb * c.a, c.a);
#else
  float f = 1.0;
  if (u_fogMode == 1) f = clamp((u_fog.z - v_distance) / max(u_fog.z - u_fog.y, 1e-4), 0.0, 1.0);
  else if (u_fogMode == 2) f = exp(-u_fog.x * v_distance);
  else if (u_fogMode == 3) f = exp(-pow(u_fog.x * v_distance, 2.0));
  c.rgb = mix(u_fogColor.rgb, c.rgb, clamp(f, 0.0, 1.0));
#ifdef OPAQUE
  c.a = 1.0;
#endif
  o_color = c;
#endif
}
)";

// Needs no vertex buffer: ids 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3), one
// triangle that covers the whole view. With z equal to w it lies on the far plane.
constexpr const char* kSkyVertex = R"(
out vec2 v_uv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  v_uv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

// The gradient is multiplied by the texture, so a white texture shows the gradient alone.
constexpr const char* kSkyFragment = R"(
precision mediump float;
in vec2 v_uv;
uniform sampler2D u_texture;
uniform vec4 u_top;
uniform vec4 u_bottom;
out vec4 o_color;
void main() {
  vec4 g = mix(u_bottom, u_top, smoothstep(0.0, 1.0, v_uv.y));
  o_color = vec4((texture(u_texture, v_uv) * g).rgb, 1.0);
}
)";

// Positions arrive with the graphic's matrix already applied. Location 1 is left out, since
// streamed vertices carry no normal.
constexpr const char* kUiVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec4 v_color;
void main() {
  gl_Position = u_viewProjection * vec4(a_position, 1.0);
  v_uv = a_uv;
  v_color = a_color;
}
)";

// For glyphs the red channel scales only the alpha, so edges fade without darkening the text
// colour.
constexpr const char* kUiFragment = R"(
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform int u_coverage;  // 1: the texture is glyph coverage in its red channel
out vec4 o_color;
void main() {
  vec4 t = texture(u_texture, v_uv);
  o_color = u_coverage == 1 ? vec4(v_color.rgb, v_color.a * t.r) : t * v_color;
}
)";

// GLSL ES wants the version directive on the very first line, so the defines can only follow it.
std::string withHeader(std::string_view defines, std::string_view body) {
  std::string s = "#version 300 es\n";
  s += defines;
  s += body;
  return s;
}

// A uniform the program does not use gets -1, which glUniform calls ignore, so one lookup list
// serves every program.
bool findUniforms(ProgramInfo& p) {
  auto u = [&](const char* n) { return glGetUniformLocation(p.id, n); };
  p.model = u("u_model");
  p.view = u("u_view");
  p.projection = u("u_projection");
  p.viewProjection = u("u_viewProjection");
  p.uvTransform = u("u_uvTransform");
  p.uvInset = u("u_uvInset");
  p.atlasCell = u("u_atlasCell");
  p.texture = u("u_texture");
  p.color = u("u_color");
  p.fogMode = u("u_fogMode");
  p.fog = u("u_fog");
  p.fogColor = u("u_fogColor");
  p.ambient = u("u_ambient");
  p.top = u("u_top");
  p.bottom = u("u_bottom");
  p.coverage = u("u_coverage");
  return true;
}

GLuint compileStage(GLenum stage, std::string_view name, const std::string& source, std::string* why) {
  GLuint s = glCreateShader(stage);
  const char* text = source.c_str();
  // A null length array means the text must end in a zero byte, which is why the source comes as a
  // std::string.
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = GL_FALSE;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return s;
  GLint length = 0;
  glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
  // At least one character, so the buffer is valid even when the driver reports an empty log.
  std::string logText(static_cast<std::size_t>(std::max(length, 1)), '\0');
  glGetShaderInfoLog(s, length, nullptr, logText.data());
  while (!logText.empty() && (logText.back() == '\0' || logText.back() == '\n')) logText.pop_back();
  *why = "shader \"" + std::string(name) + "\" (" +
         (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + ") does not compile: " + logText;
  glDeleteShader(s);
  return 0;
}

}  // namespace

unsigned compileProgram(std::string_view name, std::string_view vertexSource,
                        std::string_view fragmentSource, std::string* why) {
  std::string ignored;
  if (!why) why = &ignored;
  const GLuint vs = compileStage(GL_VERTEX_SHADER, name, std::string(vertexSource), why);
  if (!vs) return 0;
  const GLuint fs = compileStage(GL_FRAGMENT_SHADER, name, std::string(fragmentSource), why);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  const GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Attached shaders are only marked by this and go away with the program, so no later cleanup is
  // needed for them on either path.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &length);
    std::string logText(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(p, length, nullptr, logText.data());
    while (!logText.empty() && (logText.back() == '\0' || logText.back() == '\n')) logText.pop_back();
    *why = "shader \"" + std::string(name) + "\" does not link: " + logText;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

bool buildPrograms(Programs& out, std::string* why) {
  struct Entry {
    ProgramInfo* info;
    const char* name;
    const char* defines;
    const char* vs;
    const char* fs;
  };
  // The mesh index must equal the value of Program, from VertexColor = 0 to Additive = 3. OPAQUE
  // forces alpha to 1 in the first two.
  const Entry entries[] = {
      {&out.mesh[0], "vertex-colour", "#define LIT\n#define OPAQUE\n", kMeshVertex, kMeshFragment},
      {&out.mesh[1], "unlit", "#define OPAQUE\n", kMeshVertex, kMeshFragment},
      {&out.mesh[2], "transparent", "", kMeshVertex, kMeshFragment},
      {&out.mesh[3], "additive", "#define ADDITIVE\n", kMeshVertex, kMeshFragment},
      {&out.sky, "sky", "", kSkyVertex, kSkyFragment},
      {&out.ui, "ui", "", kUiVertex, kUiFragment},
  };
  for (const Entry& e : entries) {
    e.info->id = compileProgram(e.name, withHeader(e.defines, e.vs), withHeader(e.defines, e.fs), why);
    // Programs built before the failing one keep their ids in out.
    if (!e.info->id) return false;
    findUniforms(*e.info);
  }
  return true;
}

}  // namespace engine::render::gl
