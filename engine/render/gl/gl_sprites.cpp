// World sprites: 3D texts, particles, line strips and debug lines.
#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/debug_draw.h"
#include "engine/render/gl/gl_renderer_internal.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderers.h"

namespace engine {

namespace {

constexpr int kWorldTextPixels = 96;  // glyph size the 3D texts are rendered at

// Splits the quad along its 0-2 diagonal into two triangles. Corners must run round the quad in
// order, with uv matching them one for one. Shared corners are pushed twice because the sprites
// are drawn without an index buffer.
void PushQuad(std::vector<SpriteVertex>& v, const Vec3 c[4], const Vec2 uv[4], const Vec4& col) {
  const int order[6] = {0, 1, 2, 0, 2, 3};
  for (int i : order) v.push_back({c[i], uv[i], col});
}

// Relies on the TextAnchor values running row by row from the top, three to a row: value 5 is
// column 2, row 1, which gives (1, 0.5).
Vec2 AnchorFraction(TextAnchor a) {
  // x: 0 left .. 1 right; y: 0 top .. 1 bottom.
  const int column = static_cast<int>(a) % 3, row = static_cast<int>(a) / 3;
  return {column * 0.5f, row * 0.5f};
}

}  // namespace

// Opens the font on first use and tries only once, so a font that fails to open is not looked for
// again every frame. Callers must expect nullptr.
FontAtlas* GlRenderer::Impl::Font() {
  if (!fontTried) {
    fontTried = true;
    std::string file = settings.fontFile.empty() ? gl::FindCjkFontFile() : settings.fontFile;
    std::string why;
    if (!font.Open(file, &why)) {
      LogOnce(LogLevel::Warning, "render.font", "text: " + why + "; texts are not drawn");
    }
  }
  return font.ok() ? &font : nullptr;
}

// Refills the shared sprite buffer and draws it in one call, so each call stands alone. For mode 2
// the caller must have bound the glyph atlas to texture unit 0 beforehand.
void GlRenderer::Impl::DrawSprites(const std::vector<SpriteVertex>& v, float mode, bool additive) {
  if (v.empty()) return;
  sprite.Use();
  glUniformMatrix4fv(sprite.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(frame.viewProj));
  glUniform3fv(sprite.Uniform("uCameraPos"), 1, glm::value_ptr(frame.cameraPos));
  glUniform4fv(sprite.Uniform("uFogColor"), 1, glm::value_ptr(frame.fogColor));
  glUniform4fv(sprite.Uniform("uFog"), 1, glm::value_ptr(frame.fog));
  glUniform1f(sprite.Uniform("uMode"), mode);
  glUniform1f(sprite.Uniform("uAdditive"), additive ? 1.f : 0.f);
  glUniform1i(sprite.Uniform("uAtlas"), 0);
  // Additive blending keeps all of what is already in the picture and adds to it, so the order of
  // the quads does not matter.
  if (additive) {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  } else {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  glBindVertexArray(spriteVao);
  glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(SpriteVertex)), v.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size()));
  ++stats.drawCalls;
  stats.triangles += static_cast<long long>(v.size() / 3);
  // Later draws count on ordinary alpha blending, so an additive call must not leave its own
  // behind.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void GlRenderer::Impl::TextPass() {
  auto texts = scene.FindObjectsOfType<TextMesh>();
  if (texts.empty()) return;
  FontAtlas* f = Font();
  if (!f) return;
  std::vector<SpriteVertex> fill, outlines;
  for (TextMesh* t : texts) {
    if (t->text.empty()) continue;
    Vec2 anchor = AnchorFraction(t->anchor);
    TextLayout layout = f->Layout(t->text, kWorldTextPixels, anchor.x);
    const Transform& tr = t->transform();
    Mat4 m = tr.localToWorldMatrix();
    // Keeps the object's position and scale but swaps its rotation for one looking along the line
    // from the eye to the text, with the camera's up.
    if (t->faceCamera) {
      Vec3 pos = tr.position();
      Quat facing = LookRotation(pos - frame.cameraPos, frame.cameraUp);
      m = glm::translate(Mat4(1.0f), pos) * glm::mat4_cast(facing) *
          glm::scale(Mat4(1.0f), tr.lossyScale());
    }
    float k = t->characterSize / kWorldTextPixels;  // metres per glyph pixel
    // Moves the layout so that its anchor point lands on the object's origin: a 200 by 100 px
    // layout anchored in the middle shifts by (-100, 50).
    Vec2 origin(-layout.size.x * anchor.x, layout.size.y * anchor.y);
    // The shift is added after scaling to metres, so it is in the object's own units, and the
    // matrix then scales it along with the glyph.
    auto place = [&](const GlyphQuad& q, const Vec2& shift, std::vector<SpriteVertex>& out,
                     const Vec4& col) {
      Vec2 lo = (q.min + origin) * k + shift, hi = (q.max + origin) * k + shift;
      Vec3 c[4] = {Vec3(m * Vec4(lo.x, lo.y, 0, 1)), Vec3(m * Vec4(hi.x, lo.y, 0, 1)),
                   Vec3(m * Vec4(hi.x, hi.y, 0, 1)), Vec3(m * Vec4(lo.x, hi.y, 0, 1))};
      Vec2 uv[4] = {q.uvMin, {q.uvMax.x, q.uvMin.y}, q.uvMax, {q.uvMin.x, q.uvMax.y}};
      PushQuad(out, c, uv, col);
    };
    // The outline width is a share of the character size: 0.1 on characters of 0.5 gives 0.05.
    float w = t->outlineWidth * t->characterSize;
    for (const GlyphQuad& q : layout.quads) {
      if (w > 0) {
        // Eight copies of the glyph, 45 degrees (0.785398 rad) apart on a circle of radius w,
        // together form the outline.
        for (int i = 0; i < 8; ++i) {
          float a = 0.785398f * i;
          place(q, Vec2(std::cos(a), std::sin(a)) * w, outlines, t->outlineColor);
        }
      }
      place(q, Vec2(0), fill, t->color);
    }
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, f->texture());
  // The outlines of all texts go before any fill, so that a glyph's outline does not paint over
  // its neighbour's face.
  DrawSprites(outlines, 2, false);
  DrawSprites(fill, 2, false);
}

// Draws one call per system, since the blend mode belongs to the system. Particles are sorted only
// within their own system, not against those of another.
void GlRenderer::Impl::ParticlePass() {
  std::vector<SpriteVertex> v;
  std::vector<const Particle*> order;
  for (ParticleSystem* ps : scene.FindObjectsOfType<ParticleSystem>()) {
    if (ps->particles().empty()) continue;
    order.clear();
    for (const Particle& p : ps->particles()) order.push_back(&p);
    bool additive = ps->blend == ParticleSystem::Blend::Additive;
    // Alpha blending needs the farthest particle first. Squared distances give the same order
    // without a square root.
    if (!additive) {
      const Vec3 eye = frame.cameraPos;
      std::sort(order.begin(), order.end(), [&](const Particle* a, const Particle* b) {
        return glm::dot(a->position - eye, a->position - eye) >
               glm::dot(b->position - eye, b->position - eye);
      });
    }
    v.clear();
    for (const Particle* p : order) {
      // Half the size goes each way along the camera's right and up, so the square faces the view:
      // size 0.4 reaches 0.2 from the centre.
      float h = ps->SizeOf(*p) * 0.5f;
      Vec3 r = frame.cameraRight * h, u = frame.cameraUp * h;
      Vec3 c[4] = {p->position - r - u, p->position + r - u, p->position + r + u,
                   p->position - r + u};
      static const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      PushQuad(v, c, uv, ps->ColorOf(*p));
    }
    stats.particles += static_cast<int>(order.size());
    DrawSprites(v, 1, additive);
  }
}

void GlRenderer::Impl::LinePass() {
  std::vector<SpriteVertex> v;
  static const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (LineRenderer* line : scene.FindObjectsOfType<LineRenderer>()) {
    std::vector<Vec3> pts = line->WorldPoints();
    if (pts.size() < 2) continue;
    // Each segment is its own quad turned to the eye; joints overlap a little.
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
      // The fraction counts points, not length: with five points, segment 1 runs from 0.25 to 0.5
      // however long it is.
      float t0 = float(i) / (pts.size() - 1), t1 = float(i + 1) / (pts.size() - 1);
      Vec3 dir = pts[i + 1] - pts[i];
      Vec3 toEye = frame.cameraPos - (pts[i] + pts[i + 1]) * 0.5f;
      Vec3 side = glm::cross(dir, toEye);
      float len = glm::length(side);
      // The cross product vanishes when two points coincide or the segment points straight at the
      // eye. Dividing by that length would give unusable corners.
      if (len < 1e-6f) continue;
      side /= len;
      Vec3 s0 = side * line->WidthAt(t0) * 0.5f, s1 = side * line->WidthAt(t1) * 0.5f;
      Vec3 c[4] = {pts[i] - s0, pts[i + 1] - s1, pts[i + 1] + s1, pts[i] + s0};
      // Width tapers along the segment, but the colour is the mean of both ends.
      Vec4 col = (line->ColorAt(t0) + line->ColorAt(t1)) * 0.5f;
      PushQuad(v, c, uv, col);
    }
  }
  DrawSprites(v, 0, false);

  // Debug lines, thin and always on top.
  if (auto* dd = scene.GetSystem<DebugDraw>()) {
    const auto& lines = dd->LinesOf(scene.time().frameCount);
    if (lines.empty()) return;
    std::vector<SpriteVertex> d;
    for (const auto& l : lines) {
      d.push_back({l.a, Vec2(0), l.color});
      d.push_back({l.b, Vec2(0), l.color});
    }
    glDisable(GL_DEPTH_TEST);
    sprite.Use();
    glUniform1f(sprite.Uniform("uMode"), 0);
    // Fog mode 0 makes the shader skip the fog, so debug lines keep their colour at any distance.
    glUniform4f(sprite.Uniform("uFog"), 0, 0, 0, 0);
    glBindVertexArray(spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.size() * sizeof(SpriteVertex)),
                 d.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(d.size()));
    ++stats.drawCalls;
    glEnable(GL_DEPTH_TEST);
  }
}

}  // namespace engine
