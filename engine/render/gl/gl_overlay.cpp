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

// The order is read once per producer, so the sort compares stored numbers and does not ask the
// producer again.
struct Producer {
  const OverlayProducer* p;
  int order;
};

// Reads TextAlign as a 3 by 3 grid counted row by row: value 5 has remainder 2, the right column,
// and gives 1.0. This and AlignY depend on the order of the enum's values.
float AlignX(TextAlign a) {
  const int column = static_cast<int>(a) % 3;
  return column * 0.5f;
}
// The quotient by 3 is the row: value 5 gives row 1 and 0.5, the middle.
float AlignY(TextAlign a) {  // 0 top .. 1 bottom
  const int row = static_cast<int>(a) / 3;
  return row * 0.5f;
}

// Laid out as one text, again if the atlas started over meanwhile.
GlRenderer::Impl::LaidOutText LayOut(FontAtlas& f, const OverlayText& t) {
  GlRenderer::Impl::LaidOutText laid;
  // The atlas keys its glyphs by whole pixel sizes, hence the rounding; a size of 0.3 rounds to 0
  // and is raised to 1.
  const int px = std::max(1, static_cast<int>(std::lround(t.fontSize)));
  const float ax = AlignX(t.align);
  // An opaque outline comes from the atlas ready made; a see-through one is summed per pixel,
  // since its copies darken one another where they overlap.
  laid.ring = t.outlineWidth > 0 && t.outlineColor.a >= 1;
  // Either layout call may fill the atlas and start it over, which makes places handed out before
  // stale. The retry begins on the atlas as the restart left it; two tries bound the work.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int generation = f.generation();
    laid.layout = f.Layout(t.text, px, ax);
    if (laid.ring) laid.outline = f.OutlineLayout(t.text, px, ax, t.outlineWidth);
    if (f.generation() == generation) break;  // else the atlas started over: lay out afresh
  }
  return laid;
}

}  // namespace

// Gathers the items of the producers, lays out the texts, then draws in list order, so later items
// cover earlier ones. Render also calls this without a camera, so it sets the depth, cull and
// blend state itself.
void GlRenderer::Impl::OverlayPass() {
  std::vector<Producer> producers;
  for (OverlayProducer* p : scene.FindObjectsOfType<OverlayProducer>()) {
    producers.push_back({p, p->overlayOrder()});
  }
  if (producers.empty()) return;
  // Stable, so producers of equal order keep the order the scene gave them in.
  std::stable_sort(producers.begin(), producers.end(),
                   [](const Producer& a, const Producer& b) { return a.order < b.order; });
  OverlayDrawList list;
  list.screenSize = Vec2(width, height);
  for (const Producer& p : producers) p.p->AppendOverlay(list);
  if (list.items.empty()) return;

  // Every text is laid out before any is drawn: queued glyphs must not lose their places in the
  // atlas to a later text's. When the atlas cannot hold the frame's texts at once, each is laid
  // out and drawn on its own, as it comes.
  std::vector<LaidOutText> laid(list.items.size());
  // Stays null when no item has text to show or Font() gives none; the layout below is then
  // skipped.
  FontAtlas* f = nullptr;
  for (const auto& item : list.items) {
    const auto* t = std::get_if<OverlayText>(&item);
    if (t && !t->text.empty()) f = Font();
    if (f) break;
  }
  bool settled = true;
  if (f) {
    // A restart halfway leaves the earlier entries of `laid` stale, so the second round lays them
    // all out again. An unchanged generation over a whole round proves that the entries belong to
    // the same atlas contents.
    for (int attempt = 0; attempt < 2; ++attempt) {
      const int generation = f->generation();
      for (std::size_t i = 0; i < list.items.size(); ++i) {
        const auto* t = std::get_if<OverlayText>(&list.items[i]);
        if (t && !t->text.empty()) laid[i] = LayOut(*f, *t);
      }
      settled = f->generation() == generation;
      if (settled) break;
    }
  }

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // The passes before this one bound programs of their own, so the first UseOverlay must bind
  // again.
  overlayInUse = nullptr;
  overlayBatch.clear();
  overlayBatchProgram = nullptr;
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    const auto& item = list.items[i];
    if (const auto* q = std::get_if<OverlayQuad>(&item)) {
      DrawOverlayQuad(*q);
    } else if (const auto* t = std::get_if<OverlayText>(&item)) {
      // Laid out now and flushed at once, before the next text's layout can restart the atlas
      // under glyphs still in the queue.
      if (!t->text.empty() && f && !settled) {
        DrawOverlayText(*t, LayOut(*f, *t));
        FlushOverlay();
      } else {
        DrawOverlayText(*t, laid[i]);
      }
    }
  }
  FlushOverlay();
  stats.overlayItems = static_cast<int>(list.items.size());
}

// Binds the program and sets its uniforms only on a change. Code that binds another program in
// between must update overlayInUse, as DrawTextOutline does.
gl::Program& GlRenderer::Impl::UseOverlay(gl::Program& p) {
  if (overlayInUse != &p) {
    overlayInUse = &p;
    p.Use();
    glUniform2f(p.Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
    glUniform1i(p.Uniform("uAtlas"), 0);
  }
  return p;
}

// Adds one quad as six vertices. A change of program first flushes what waits, which keeps the
// drawing order while neighbouring quads of one program share a call.
void GlRenderer::Impl::QueueOverlay(gl::Program& p, const OverlayVertex* corners) {
  if (overlayBatchProgram != &p) FlushOverlay();
  overlayBatchProgram = &p;
  overlayBatch.insert(overlayBatch.end(), corners, corners + 6);
}

void GlRenderer::Impl::FlushOverlay() {
  if (overlayBatch.empty() || !overlayBatchProgram) {
    overlayBatch.clear();
    return;
  }
  UseOverlay(*overlayBatchProgram);
  // Of the batched programs, the glyph one gets the atlas bound, on unit 0, where UseOverlay
  // pointed uAtlas.
  if (overlayBatchProgram == &overlayGlyph && font.ok()) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, font.texture());
  }
  glBindVertexArray(overlayVao);
  glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(overlayBatch.size() * sizeof(OverlayVertex)),
               overlayBatch.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(overlayBatch.size()));
  ++stats.drawCalls;
  stats.triangles += static_cast<long long>(overlayBatch.size() / 3);
  overlayBatch.clear();
}

// Turns the quad about its centre on the CPU and sends shape and fill with the vertices, so quads
// that differ in them can still share a batch. The early return also keeps zero out of the
// division by size.
void GlRenderer::Impl::DrawOverlayQuad(const OverlayQuad& q) {
  Vec2 size = q.rect.size();
  if (size.x <= 0 || size.y <= 0 || q.color.a <= 0) return;
  // One pixel of margin so the anti-aliased edge is not cut off.
  Vec2 half = size * 0.5f, pad = half + Vec2(1);
  Vec2 centre = q.rect.center();
  float a = glm::radians(q.rotationDegrees), c = std::cos(a), s = std::sin(a);
  const Vec2 corner[4] = {{-pad.x, -pad.y}, {pad.x, -pad.y}, {pad.x, pad.y}, {-pad.x, pad.y}};
  // A fill of 1 or more hides nothing, so it takes the plainer shape program.
  const bool partial = q.fill != FillMethod::None && q.fillAmount < 1;
  const Vec4 shape(half, ShapeRadius(q), 0);
  const Vec4 fill(static_cast<float>(static_cast<int>(q.fill)), q.fillAmount,
                  static_cast<float>(q.fillOrigin), q.fillClockwise ? 1.f : 0.f);
  OverlayVertex data[6];
  const int order[6] = {0, 1, 2, 0, 2, 3};
  for (int i = 0; i < 6; ++i) {
    Vec2 p = corner[order[i]];
    Vec2 rotated(p.x * c - p.y * s, p.x * s + p.y * c);
    // The texture coordinates use the corner before rotation, and 0 to 1 spans the rect without
    // its margin: at 100 px wide, pad.x is 51 and the left edge reads -51 / 100 + 0.5 = -0.01.
    data[i] = {centre + rotated, p / size + Vec2(0.5f), q.color, shape, fill};
  }
  QueueOverlay(partial ? overlayFill : overlayShape, data);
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
  // Six vertices per glyph of eight floats each: position, texture coordinates, and the box of the
  // glyph itself in the atlas, as Init set up textOutlineVao.
  data.reserve(layout.quads.size() * 6 * 8);
  for (const GlyphQuad& g : layout.quads) {
    const Vec2 lo = topLeft + g.min - Vec2(grow), hi = topLeft + g.max + Vec2(grow);
    // uvMin goes with the lower left corner on screen, which has the larger v; the negative
    // uvPerPx.y therefore moves both ends outwards.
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
  // Recorded so that the next UseOverlay sees another program in use and binds its own again.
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

void GlRenderer::Impl::DrawOverlayText(const OverlayText& t, const LaidOutText& laid) {
  if (t.text.empty()) return;
  FontAtlas* f = Font();
  if (!f) return;
  const float ax = AlignX(t.align), ay = AlignY(t.align);
  const TextLayout& layout = laid.layout;
  Vec2 box = t.rect.size();
  // The space left over is shared out by alignment: a block 120 px wide in a rect of 200 at 0.5
  // starts 40 px in. A block larger than the rect gives a negative share and hangs over.
  Vec2 topLeft(t.rect.min.x + (box.x - layout.size.x) * ax,
               t.rect.max.y - (box.y - layout.size.y) * ay);
  auto queue = [&](const TextLayout& quads, const Vec4& color) {
    for (const GlyphQuad& g : quads.quads) {
      Vec2 lo = topLeft + g.min, hi = topLeft + g.max;
      const OverlayVertex corners[6] = {
          {lo, g.uvMin, color, Vec4(0), Vec4(0)},
          {Vec2(hi.x, lo.y), Vec2(g.uvMax.x, g.uvMin.y), color, Vec4(0), Vec4(0)},
          {hi, g.uvMax, color, Vec4(0), Vec4(0)},
          {lo, g.uvMin, color, Vec4(0), Vec4(0)},
          {hi, g.uvMax, color, Vec4(0), Vec4(0)},
          {Vec2(lo.x, hi.y), Vec2(g.uvMin.x, g.uvMax.y), color, Vec4(0), Vec4(0)}};
      QueueOverlay(overlayGlyph, corners);
    }
  };
  if (t.outlineWidth > 0 && !laid.ring) {
    // The outline is drawn at once, not queued, so whatever was queued before this text must reach
    // the screen first.
    FlushOverlay();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, f->texture());
    DrawTextOutline(layout, topLeft, t, f->atlasSize());
  }
  // The outline goes before the letters, which then cover its inner part.
  if (laid.ring) queue(laid.outline, t.outlineColor);
  queue(layout, t.color);
}

}  // namespace engine
