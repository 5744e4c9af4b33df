// Canvas drawing: graphics in draw order, batched by texture.
#include <algorithm>
#include <cmath>

#include "engine/render/camera.hpp"
#include "engine/render/gl/gl_impl.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rich_text.hpp"
#include "engine/ui/text.hpp"

namespace engine::render::gl {
namespace {

// Collects triangles that share a texture and a coverage mode, so neighbouring graphics go out in
// one draw call. use() must pick the texture before vertices are added, and the last batch needs
// an explicit flush(), because nothing draws it on destruction.
struct Batch {
  GlBackend::Impl& s;
  const ProgramInfo& p;
  std::vector<StreamVertex> vertices;
  GLuint texture = 0;
  bool coverage = false;

  // Queued vertices belong to the old texture, so they are drawn before the switch. This also
  // keeps the draw order: a graphic never moves ahead of one queued before it.
  void use(GLuint t, bool cov) {
    if (t == texture && cov == coverage) return;
    flush();
    texture = t;
    coverage = cov;
  }
  void flush() {
    if (vertices.empty()) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(p.coverage, coverage ? 1 : 0);
    s.drawStream(vertices, GL_TRIANGLES);
    vertices.clear();
  }
  // A quad from local rectangle corners with uvs, through the graphic's matrix.
  void quad(const Mat4& m, Vec2 a, Vec2 b, Vec2 uva, Vec2 uvb, Color32 c) {
    // The matrix is applied here rather than in the shader, so graphics with different transforms
    // can share a batch. The two triangles meet along the diagonal from v0 to v2.
    const StreamVertex v0{m.multiplyPoint({a.x, a.y, 0}), {uva.x, uva.y}, c};
    const StreamVertex v1{m.multiplyPoint({b.x, a.y, 0}), {uvb.x, uva.y}, c};
    const StreamVertex v2{m.multiplyPoint({b.x, b.y, 0}), {uvb.x, uvb.y}, c};
    const StreamVertex v3{m.multiplyPoint({a.x, b.y, 0}), {uva.x, uvb.y}, c};
    vertices.insert(vertices.end(), {v0, v1, v2, v0, v2, v3});
  }
};

Vec2 lerp2(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

// Where a ray from c at angle (radians) leaves r.
Vec2 rayToEdge(const Rect& r, Vec2 c, float angle) {
  // Takes the nearest of the sides the direction points at. In a rectangle 0..100 by 0..50 with c
  // at (50, 25), an angle of pi/4 gives about 70.7 to the right side and 35.4 to the top, so the
  // ray leaves at (75, 50). The 1e-6 limits matter when c lies on an edge: the cosine of a float
  // pi/2 is slightly negative, and without them the left side would win with distance 0 and
  // collapse the ray to c.
  const float dx = std::cos(angle), dy = std::sin(angle);
  float t = 1e30f;
  if (dx > 1e-6f) t = std::min(t, (r.xMax() - c.x) / dx);
  if (dx < -1e-6f) t = std::min(t, (r.xMin() - c.x) / dx);
  if (dy > 1e-6f) t = std::min(t, (r.yMax() - c.y) / dy);
  if (dy < -1e-6f) t = std::min(t, (r.yMin() - c.y) / dy);
  if (t > 1e29f) t = 0.0f;
  return {c.x + dx * t, c.y + dy * t};
}

// Settles texture, uv rectangle and border first, then takes one of three paths: nine cells for
// sliced, one quad for anything else that is not filled, and a cut quad or a fan for filled.
// Without a sprite texture the white texel leaves just the colour c.
void drawImage(Batch& b, const ui::Image& img, const Mat4& m, Rect r, Color32 c) {
  GLuint tex = b.s.white;
  Rect uv{0, 0, 1, 1};
  Vec4 border;
  float unit = 1.0f;
  if (img.sprite && img.sprite->texture) {
    const Sprite& sp = *img.sprite;
    tex = b.s.textureFor(sp.texture);
    const float tw = static_cast<float>(sp.texture->width()), th = static_cast<float>(sp.texture->height());
    // Sprite rectangles are in texture pixels: x 64 and width 32 in a 256-wide texture become u
    // 0.25 to 0.375.
    uv = Rect(sp.rect.x / tw, sp.rect.y / th, sp.rect.width / tw, sp.rect.height / th);
    border = sp.border;
    // Local units per border pixel: at 200 pixels per unit this is 0.5, so a 20-pixel border is
    // drawn 10 units wide.
    unit = sp.pixelsPerUnit > 0.0f ? 100.0f / sp.pixelsPerUnit : 1.0f;
    // Shrinks the longer side and centres the result. A 2:1 sprite in a 300 x 100 rectangle has
    // want = 2 against 3, so it becomes 200 wide and moves right by 50.
    if (img.preserveAspect && sp.rect.width > 0 && sp.rect.height > 0 && r.width > 0 && r.height > 0) {
      const float want = sp.rect.width / sp.rect.height;
      if (r.width / r.height > want) {
        const float w = r.height * want;
        r = Rect(r.x + (r.width - w) * 0.5f, r.y, w, r.height);
      } else {
        const float h = r.width / want;
        r = Rect(r.x, r.y + (r.height - h) * 0.5f, r.width, h);
      }
    }
  }
  b.use(tex, false);
  const Vec2 uvMin(uv.xMin(), uv.yMin()), uvMax(uv.xMax(), uv.yMax());
  // A sliced image with no border falls through to the single quad below.
  if (img.type == ui::ImageType::Sliced && (border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0) && img.sprite) {
    const Sprite& sp = *img.sprite;
    float l = border.x * unit, bo = border.y * unit, rt = border.z * unit, t = border.w * unit;
    // Borders that do not fit shrink by a common factor and keep their proportion: 30 and 10 in a
    // width of 20 become 15 and 5, which leaves no middle column.
    if (l + rt > r.width && l + rt > 0) { const float k = r.width / (l + rt); l *= k; rt *= k; }
    if (bo + t > r.height && bo + t > 0) { const float k = r.height / (bo + t); bo *= k; t *= k; }
    const float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - rt, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bo, r.yMax() - t, r.yMax()};
    const float tw = static_cast<float>(sp.texture->width()), th = static_cast<float>(sp.texture->height());
    // The uvs use the border in texture pixels, without unit or the shrinking above, so a squeezed
    // corner still shows its whole piece of the sprite.
    const float us[4] = {uvMin.x, uvMin.x + border.x / tw, uvMax.x - border.z / tw, uvMax.x};
    const float vs[4] = {uvMin.y, uvMin.y + border.y / th, uvMax.y - border.w / th, uvMax.y};
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 3; ++i) {
        // Drops cells without area, from a zero border on one side or a middle that was squeezed
        // away.
        if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
        b.quad(m, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, c);
      }
    }
    return;
  }
  if (img.type != ui::ImageType::Filled) {
    b.quad(m, {r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, uvMin, uvMax, c);
    return;
  }
  const float f = img.clampedFill();
  if (f <= 0.0f) return;
  const Vec2 lo(r.xMin(), r.yMin()), hi(r.xMax(), r.yMax());
  // Maps a point of the rectangle to its place in the sprite, so a partial fill cuts the picture
  // off instead of squeezing it. A side of zero length maps to 0 rather than dividing by zero.
  auto uvAt = [&](Vec2 p) {
    const Vec2 t(r.width > 0 ? (p.x - lo.x) / r.width : 0, r.height > 0 ? (p.y - lo.y) / r.height : 0);
    return lerp2(uvMin, uvMax, t);
  };
  if (img.fillMethod == ui::FillMethod::Horizontal || img.fillMethod == ui::FillMethod::Vertical) {
    Vec2 a = lo, z = hi;
    const bool h = img.fillMethod == ui::FillMethod::Horizontal;
    const bool fromFar = img.fillOrigin == 1;
    // The conditional picks which corner to move. With x from 0 to 200 and f = 0.25, origin 1
    // moves a.x to 150 and other origins move z.x to 50.
    if (h) (fromFar ? a.x : z.x) = fromFar ? hi.x - r.width * f : lo.x + r.width * f;
    else (fromFar ? a.y : z.y) = fromFar ? hi.y - r.height * f : lo.y + r.height * f;
    b.quad(m, a, z, uvAt(a), uvAt(z), c);
    return;
  }
  // Radial fills: a fan from the centre (360), an edge middle (180) or a corner (90).
  Vec2 centre;
  float start = 0.0f, sweep = 0.0f;
  const float pi = 3.14159265f;
  // The second modulo keeps negative origins in range for the tables: -1 becomes 3, and 5 becomes
  // 1.
  const int o = ((img.fillOrigin % 4) + 4) % 4;
  if (img.fillMethod == ui::FillMethod::Radial360) {
    centre = r.center();
    const float starts[4] = {-pi / 2, 0.0f, pi / 2, pi};  // bottom, right, top, left
    start = starts[o];
    sweep = 2 * pi;
  } else if (img.fillMethod == ui::FillMethod::Radial180) {
    const Vec2 mids[4] = {{r.center().x, lo.y}, {lo.x, r.center().y}, {r.center().x, hi.y}, {hi.x, r.center().y}};
    const float starts[4] = {pi, pi / 2, 0.0f, -pi / 2};
    centre = mids[o];
    start = starts[o];
    sweep = pi;
  } else {
    const Vec2 corners[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
    const float starts[4] = {pi / 2, 0.0f, -pi / 2, pi};
    centre = corners[o];
    start = starts[o];
    sweep = pi / 2;
  }
  // Angles grow counterclockwise with y up, so clockwise is negative.
  const float dir = img.fillClockwise ? -1.0f : 1.0f;
  // A full circle gets 72 triangles, so each one spans at most about 5 degrees. Small fills still
  // get two.
  const int steps = std::max(2, static_cast<int>(std::ceil(72.0f * f * sweep / (2 * pi))));
  const Color32 cc = c;
  Vec2 prev = rayToEdge(r, centre, start);
  for (int i = 1; i <= steps; ++i) {
    const float a = start + dir * sweep * f * static_cast<float>(i) / static_cast<float>(steps);
    const Vec2 next = rayToEdge(r, centre, a);
    const StreamVertex v0{m.multiplyPoint({centre.x, centre.y, 0}), uvAt(centre), cc};
    const StreamVertex v1{m.multiplyPoint({prev.x, prev.y, 0}), uvAt(prev), cc};
    const StreamVertex v2{m.multiplyPoint({next.x, next.y, 0}), uvAt(next), cc};
    b.vertices.insert(b.vertices.end(), {v0, v1, v2});
    prev = next;
  }
}

// Follows the lines that text.lines() laid out, while colours come from the source text. Glyphs
// are rasterised at their size on screen and scaled back to local units. Without a font, a
// GlyphFace or a positive size nothing is drawn.
void drawText(Batch& b, const ui::Text& text, const Mat4& m, const Rect& r, const Color& base, float pixelScale) {
  const FontPtr font = text.font ? text.font : Font::fallback();
  if (!font) return;
  const auto face = std::dynamic_pointer_cast<GlyphFace>(font->face());
  if (!face) return;
  const int size = text.resolvedFontSize();
  if (size <= 0) return;
  const std::vector<std::string> lines = text.lines();
  const float fsize = static_cast<float>(size);
  const float lineHeight = text.lineHeight(fsize);
  std::size_t shown = lines.size();
  // Keeps whole lines only. The small tolerance stops rounding from losing one: a height of
  // 59.9999 with lines of 20 still shows three.
  if (text.verticalOverflow == ui::VerticalOverflow::Truncate && lineHeight > 0.0f) {
    shown = std::min(shown, static_cast<std::size_t>(std::floor((r.height + 1e-3f) / lineHeight)));
  }
  if (shown == 0) return;

  // Visible characters with their colours, to follow through the laid-out lines.
  std::vector<std::pair<char32_t, Color>> visible;
  const std::string source = text.text();
  if (text.richText) {
    for (const ui::richText::Run& run : ui::richText::parse(source)) {
      // A run's own colour replaces the base colour, but its alpha is multiplied by the base
      // alpha, so fading the text fades coloured runs too.
      Color c = run.color ? Color(run.color->r, run.color->g, run.color->b, run.color->a * base.a) : base;
      for (char32_t cp : decodeUtf8(run.text)) visible.emplace_back(cp, c);
    }
  } else {
    for (char32_t cp : decodeUtf8(source)) visible.emplace_back(cp, base);
  }
  std::size_t cursor = 0;

  // Size 14 at scale 1.5 is rasterised at 21 pixels, and toLocal = 14 / 21 brings glyph measures
  // back to local units.
  const int px = std::clamp(static_cast<int>(std::lround(fsize * pixelScale)), 1, GlyphFace::kMaxPixelSize);
  const float toLocal = fsize / static_cast<float>(px);
  const float block = lineHeight * static_cast<float>(shown);
  const int anchor = static_cast<int>(text.alignment);
  // Alignment counts through three rows of three, top left first: 5 gives row 1, column 2, which
  // is middle right.
  const int row = anchor / 3, column = anchor % 3;
  float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + block * 0.5f : r.yMin() + block;
  const float ascent = font->metrics.ascent * fsize;
  // Line height left over beyond ascent and descent. Half of it goes above the text: at size 20
  // with ascent 0.9, descent 0.2 and line height 24, gap is 2 and the first baseline lies 1 + 18 =
  // 19 below top.
  const float gap = lineHeight - (font->metrics.ascent + font->metrics.descent) * fsize;

  // glyph() can make the atlas start over, which leaves the uvs already queued pointing at other
  // content. The vertices since mark are then dropped and the layout runs once more; if that pass
  // is interrupted too, they are dropped again.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int resets = face->atlasResets();
    b.use(b.s.atlasTexture(*face), true);
    const std::size_t mark = b.vertices.size();
    std::size_t cur = cursor;
    for (std::size_t i = 0; i < shown; ++i) {
      const std::vector<char32_t> cps = decodeUtf8(lines[i]);
      const float width = text.measure(lines[i], fsize);
      float pen = column == 0 ? r.xMin() : column == 1 ? r.center().x - width * 0.5f : r.xMax() - width;
      const float baseline = top - static_cast<float>(i) * lineHeight - gap * 0.5f - ascent;
      char32_t previous = 0;
      for (char32_t cp : cps) {
        Color c = base;
        // Lines can lack characters of the source, such as a space at a wrap, so the search runs
        // forward to the next match and goes on behind it. For "ab cd" broken into "ab" and "cd",
        // the c skips the space at index 2. A character that is not found keeps the base colour
        // and does not move cur.
        for (std::size_t k = cur; k < visible.size(); ++k) {
          if (visible[k].first == cp) {
            c = visible[k].second;
            cur = k + 1;
            break;
          }
        }
        // The difference between the advance with and without the previous character is the
        // kerning alone. The plain advance is added after the glyph, so nothing counts twice.
        const float kern = previous ? face->advance(previous, cp, fsize) - face->advance(0, cp, fsize) : 0.0f;
        pen += kern;
        previous = cp;
        if (cp != ' ' && cp != '\t') {
          const GlyphFace::Glyph g = face->glyph(cp, px);
          if (g.width > 0 && g.height > 0) {
            const float S = static_cast<float>(GlyphFace::kAtlasSize);
            const Vec2 a(pen + g.left * toLocal, baseline + (g.top - g.height) * toLocal);
            const Vec2 z(a.x + g.width * toLocal, baseline + g.top * toLocal);
            // Atlas rows run downwards while local y runs up, so the lower corner takes the larger
            // v.
            b.quad(m, a, z, {g.x / S, (g.y + g.height) / S}, {(g.x + g.width) / S, g.y / S}, c.toColor32());
          }
        }
        pen += face->advance(0, cp, fsize);
      }
    }
    // The atlas started over while this text was laid out: lay it out again.
    if (face->atlasResets() == resets) break;
    b.vertices.resize(mark);
  }
  // The atlas may grow with the next text: draw with what it holds now.
  b.s.atlasTexture(*face);
  b.flush();
}

}  // namespace

// Draws to the screen for overlay canvases and those without a camera, else into the camera's
// target. Graphics are painted in list order without depth, so later ones cover earlier ones.
void GlBackend::Impl::drawCanvas(const ui::Canvas& canvas) {
  const Camera* cam = canvas.mode == ui::RenderMode::Overlay ? nullptr : canvas.eventCamera();
  Mat4 viewProjection;
  if (cam) {
    Framebuffer* fb = targetFor(*cam);
    if (!fb || !fb->fbo) return;
    glBindFramebuffer(GL_FRAMEBUFFER, fb->fbo);
    const Rect pr = cam->pixelRect();
    glViewport(static_cast<int>(std::lround(pr.x)), static_cast<int>(std::lround(pr.y)),
               static_cast<int>(std::lround(pr.width)), static_cast<int>(std::lround(pr.height)));
    viewProjection = cam->projection() * cam->view();
  } else {
    fitScreen();
    glBindFramebuffer(GL_FRAMEBUFFER, screen.fbo);
    glViewport(0, 0, screen.width, screen.height);
    // One unit is one screen pixel, with the origin at the bottom left.
    viewProjection = Mat4::ortho(0, static_cast<float>(screen.width), 0, static_cast<float>(screen.height), -1000, 1000);
  }
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that the target's alpha stays right: half-transparent over opaque
  // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  const ProgramInfo& p = programs.ui;
  glUseProgram(p.id);
  glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, viewProjection.m);
  glUniform1i(p.texture, 0);

  Batch batch{*this, p, {}, white, false};
  const float pixelScale = std::max(canvas.scaleFactor(), 0.01f);
  for (const ui::Graphic* g : canvas.graphics()) {
    if (!g || !g->isActiveAndEnabled()) continue;
    const UiRect* rect = g->object().rect();
    if (!rect) continue;
    const Rect r = rect->rect();
    const Mat4& m = g->transform().localToWorld();
    const Color c = g->drawColor();
    if (c.a <= 0.0f) continue;
    if (const auto* img = dynamic_cast<const ui::Image*>(g)) {
      drawImage(batch, *img, m, r, c.toColor32());
    } else if (const auto* ti = dynamic_cast<const ui::TextureImage*>(g)) {
      const TexturePtr shown = ti->shown();
      batch.use(shown ? textureFor(shown) : white, false);
      const Rect u = ti->uvRect;
      batch.quad(m, {r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, {u.xMin(), u.yMin()}, {u.xMax(), u.yMax()}, c.toColor32());
    } else if (const auto* t = dynamic_cast<const ui::Text*>(g)) {
      drawText(batch, *t, m, r, c, pixelScale);
    }
  }
  // The last batch has to go out while blending is still on.
  batch.flush();
  glDisable(GL_BLEND);
  // Depth writes must come back on, since a masked depth buffer also ignores glClear.
  glDepthMask(GL_TRUE);
}

}  // namespace engine::render::gl
