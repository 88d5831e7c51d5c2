// The 2D overlay: quads with shapes and fills, and texts, in screen pixels.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/scene.h"
#include "engine/render/gl/gl_renderer_internal.h"
#include "engine/render/overlay_math.h"

namespace engine {

namespace {

struct Producer {
  const OverlayProducer* p;
  int order;
};

float AlignX(TextAlign a) {
  const int column = static_cast<int>(a) % 3;
  return column * 0.5f;
}
float AlignY(TextAlign a) {  // 0 top .. 1 bottom
  const int row = static_cast<int>(a) / 3;
  return row * 0.5f;
}

}  // namespace

void GlRenderer::Impl::OverlayPass() {
  std::vector<Producer> producers;
  for (OverlayProducer* p : scene.FindObjectsOfType<OverlayProducer>()) {
    producers.push_back({p, p->overlayOrder()});
  }
  if (producers.empty()) return;
  std::stable_sort(producers.begin(), producers.end(),
                   [](const Producer& a, const Producer& b) { return a.order < b.order; });
  OverlayDrawList list;
  list.screenSize = Vec2(width, height);
  for (const Producer& p : producers) p.p->AppendOverlay(list);
  if (list.items.empty()) return;

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  overlayInUse = nullptr;
  glBindVertexArray(overlayVao);
  glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
  for (const auto& item : list.items) {
    if (const auto* q = std::get_if<OverlayQuad>(&item)) {
      DrawOverlayQuad(*q);
    } else if (const auto* t = std::get_if<OverlayText>(&item)) {
      DrawOverlayText(*t);
    }
  }
  stats.overlayItems = static_cast<int>(list.items.size());
}

gl::Program& GlRenderer::Impl::UseOverlay(gl::Program& p) {
  if (overlayInUse != &p) {
    overlayInUse = &p;
    p.Use();
    glUniform2f(p.Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
    glUniform1i(p.Uniform("uAtlas"), 0);
  }
  return p;
}

void GlRenderer::Impl::DrawOverlayQuad(const OverlayQuad& q) {
  Vec2 size = q.rect.size();
  if (size.x <= 0 || size.y <= 0 || q.color.a <= 0) return;
  // One pixel of margin so the anti-aliased edge is not cut off.
  Vec2 half = size * 0.5f, pad = half + Vec2(1);
  Vec2 centre = q.rect.center();
  float a = glm::radians(q.rotationDegrees), c = std::cos(a), s = std::sin(a);
  const Vec2 corner[4] = {{-pad.x, -pad.y}, {pad.x, -pad.y}, {pad.x, pad.y}, {-pad.x, pad.y}};
  float data[6 * 4];
  const int order[6] = {0, 1, 2, 0, 2, 3};
  for (int i = 0; i < 6; ++i) {
    Vec2 p = corner[order[i]];
    Vec2 rotated(p.x * c - p.y * s, p.x * s + p.y * c);
    Vec2 uv = p / size + Vec2(0.5f);
    float* d = data + 4 * static_cast<std::ptrdiff_t>(i);
    d[0] = centre.x + rotated.x;
    d[1] = centre.y + rotated.y;
    d[2] = uv.x;
    d[3] = uv.y;
  }
  const bool partial = q.fill != FillMethod::None && q.fillAmount < 1;
  gl::Program& overlay = UseOverlay(partial ? overlayFill : overlayShape);
  glUniform4fv(overlay.Uniform("uColor"), 1, glm::value_ptr(q.color));
  glUniform2f(overlay.Uniform("uHalf"), half.x, half.y);
  glUniform1f(overlay.Uniform("uRadius"), ShapeRadius(q));
  float method = static_cast<float>(static_cast<int>(q.fill));
  glUniform4f(overlay.Uniform("uFill"), method, q.fillAmount, static_cast<float>(q.fillOrigin),
              q.fillClockwise ? 1.f : 0.f);
  glBufferData(GL_ARRAY_BUFFER, sizeof data, data, GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  ++stats.drawCalls;
  stats.triangles += 2;
}

void GlRenderer::Impl::DrawTextOutline(const TextLayout& layout, const Vec2& topLeft,
                                       const OverlayText& t, int atlasSize) {
  // The copies lie round the glyph at the outline's width, in eight directions; in the atlas a
  // pixel is a texel.
  const float texel = 1.0f / static_cast<float>(std::max(atlasSize, 1));
  const Vec2 uvPerPx(texel, -texel);  // screen y runs up, atlas rows down
  std::array<Vec2, 8> shifts = FontAtlas::OutlineShifts(t.outlineWidth);
  for (Vec2& s : shifts) s *= texel;
  const float grow = t.outlineWidth + 1;  // [Units: px] a pixel more for the filtered edge
  std::vector<float> data;
  data.reserve(layout.quads.size() * 6 * 8);
  for (const GlyphQuad& g : layout.quads) {
    const Vec2 lo = topLeft + g.min - Vec2(grow), hi = topLeft + g.max + Vec2(grow);
    const Vec2 uvLo = g.uvMin - Vec2(grow) * uvPerPx, uvHi = g.uvMax + Vec2(grow) * uvPerPx;
    const float quad[6][4] = {{lo.x, lo.y, uvLo.x, uvLo.y}, {hi.x, lo.y, uvHi.x, uvLo.y},
                              {hi.x, hi.y, uvHi.x, uvHi.y}, {lo.x, lo.y, uvLo.x, uvLo.y},
                              {hi.x, hi.y, uvHi.x, uvHi.y}, {lo.x, hi.y, uvLo.x, uvHi.y}};
    for (const auto& v : quad) {
      data.insert(data.end(), v, v + 4);
      data.insert(data.end(), {g.uvMin.x, g.uvMin.y, g.uvMax.x, g.uvMax.y});
    }
  }
  if (data.empty()) return;
  overlayInUse = &textOutline;
  textOutline.Use();
  glUniform2f(textOutline.Uniform("uScreen"), static_cast<float>(width),
              static_cast<float>(height));
  glUniform1i(textOutline.Uniform("uAtlas"), 0);
  glUniform4fv(textOutline.Uniform("uColor"), 1, glm::value_ptr(t.outlineColor));
  glUniform2fv(textOutline.Uniform("uShift"), 8, glm::value_ptr(shifts[0]));
  glBindVertexArray(textOutlineVao);
  glBindBuffer(GL_ARRAY_BUFFER, textOutlineVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(data.size() / 8));
  ++stats.drawCalls;
  stats.triangles += static_cast<long long>(data.size() / 24);
}

void GlRenderer::Impl::DrawOverlayText(const OverlayText& t) {
  if (t.text.empty()) return;
  FontAtlas* f = Font();
  if (!f) return;
  int px = std::max(1, static_cast<int>(std::lround(t.fontSize)));
  float ax = AlignX(t.align), ay = AlignY(t.align);
  // An opaque outline comes from the atlas ready made; a see-through one is summed per pixel,
  // since its copies darken one another where they overlap.
  const bool ring = t.outlineWidth > 0 && t.outlineColor.a >= 1;
  TextLayout layout, outline;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int generation = f->generation();
    layout = f->Layout(t.text, px, ax);
    if (ring) outline = f->OutlineLayout(t.text, px, ax, t.outlineWidth);
    if (f->generation() == generation) break;  // else the atlas started over: lay out afresh
  }
  Vec2 box = t.rect.size();
  Vec2 topLeft(t.rect.min.x + (box.x - layout.size.x) * ax,
               t.rect.max.y - (box.y - layout.size.y) * ay);
  std::vector<float> data;
  auto append = [&](const TextLayout& quads) {
    for (const GlyphQuad& g : quads.quads) {
      Vec2 lo = topLeft + g.min, hi = topLeft + g.max;
      const float quad[6][4] = {
          {lo.x, lo.y, g.uvMin.x, g.uvMin.y}, {hi.x, lo.y, g.uvMax.x, g.uvMin.y},
          {hi.x, hi.y, g.uvMax.x, g.uvMax.y}, {lo.x, lo.y, g.uvMin.x, g.uvMin.y},
          {hi.x, hi.y, g.uvMax.x, g.uvMax.y}, {lo.x, hi.y, g.uvMin.x, g.uvMax.y}};
      for (const auto& v : quad) data.insert(data.end(), v, v + 4);
    }
  };
  auto draw = [&] {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(data.size() / 4));
    ++stats.drawCalls;
    stats.triangles += static_cast<long long>(data.size() / 12);
    data.clear();
  };
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, f->texture());
  if (t.outlineWidth > 0 && !ring) DrawTextOutline(layout, topLeft, t, f->atlasSize());
  gl::Program& overlay = UseOverlay(overlayGlyph);
  glBindVertexArray(overlayVao);
  glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
  if (ring) {
    glUniform4fv(overlay.Uniform("uColor"), 1, glm::value_ptr(t.outlineColor));
    append(outline);
    draw();
  }
  glUniform4fv(overlay.Uniform("uColor"), 1, glm::value_ptr(t.color));
  append(layout);
  draw();
}

}  // namespace engine
