/*
 * Lays out UTF-8 text as textured quads, rendering glyphs with FreeType into one GL texture as
 * they are first needed. Layout and OutlineLayout both go through LayoutWith, which decodes the
 * text and asks GetGlyph or GetOutline for each character. Those two look in their caches first,
 * then render and hand the pixels to Store, which finds room with Place. When the atlas is full,
 * Store calls Reset, which empties both caches, so UVs handed out earlier no longer hold. Open
 * must succeed before text can be laid out.
 */
#include "engine/render/gl/font_atlas.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/log.h"

namespace engine::gl {

// Turns bytes into code points, giving U+FFFD for a byte that cannot start or complete a sequence.
// Only that one byte is skipped, so decoding picks up again at the next valid start: a text ending
// in E4 B8 gives two U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload, and each following byte adds six bits. For E4 B8 AD,
    // extra is 2 and the mask 0x0F, so c goes 4, 0x138, 0x4E2D.
    char32_t c = extra == 0 ? b : (b & (0x3F >> extra));
    bool bad = false;
    for (int k = 1; k <= extra; ++k) {
      if (i + k >= s.size()) {
        bad = true;
        break;
      }
      auto n = static_cast<unsigned char>(s[i + k]);
      if ((n & 0xC0) != 0x80) {
        bad = true;
        break;
      }
      c = (c << 6) | (n & 0x3F);
    }
    if (bad) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(c);
    i += 1 + extra;
  }
  return out;
}

std::string FindCjkFontFile() {
  std::string file;
  if (!FcInit()) return file;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=zh-cn"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  if (match) {
    FcChar8* path = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
      // Fontconfig owns the path as part of `match`, so it is copied before the pattern is
      // destroyed. The result stays empty when nothing is found, and Open refuses an empty name.
      file = reinterpret_cast<const char*>(path);
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return file;
}

FontAtlas::~FontAtlas() {
  if (texture_) glDeleteTextures(1, &texture_);
  // A face belongs to its library, so it is released first.
  if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
  if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

bool FontAtlas::Open(const std::string& fontFile, std::string* error) {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib)) {
    if (error) *error = "FreeType did not start";
    return false;
  }
  // Stored before the face is tried, so the destructor still frees the library if the font does
  // not load.
  library_ = lib;
  FT_Face face = nullptr;
  if (fontFile.empty() || FT_New_Face(lib, fontFile.c_str(), 0, &face)) {
    if (error) *error = "font '" + fontFile + "' did not load";
    return false;
  }
  face_ = face;
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  std::vector<std::uint8_t> zero(static_cast<std::size_t>(atlasSize_ * atlasSize_), 0);
  // Rows are one byte per texel and need not be multiples of GL's default four-byte alignment.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlasSize_, atlasSize_, 0, GL_RED, GL_UNSIGNED_BYTE,
               zero.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

void FontAtlas::Reset() {
  // A full atlas starts over; glyphs of this frame are rendered again as they are asked for.
  glyphs_.clear();
  outlines_.clear();
  // The new number tells holders of older quads that their UVs may now point at other glyphs.
  ++generation_;
  shelfX_ = shelfY_ = 1;
  shelfH_ = 0;
}

// Packs glyphs left to right on shelves, one texel apart, and opens a new shelf above the tallest
// glyph when a row is full. In a 64-texel atlas, two glyphs 30 wide and 20 high go to x = 1 and x
// = 32; a third starts a shelf at y = 22. On false, x and y are untouched.
bool FontAtlas::Place(int w, int h, int& x, int& y) {
  if (w + 2 > atlasSize_ || h + 2 > atlasSize_) return false;
  if (shelfX_ + w + 1 > atlasSize_) {
    shelfX_ = 1;
    shelfY_ += shelfH_ + 1;
    shelfH_ = 0;
  }
  if (shelfY_ + h + 1 > atlasSize_) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + 1;
  shelfH_ = std::max(shelfH_, h);
  return true;
}

const FontAtlas::Glyph& FontAtlas::GetGlyph(char32_t c, int pixelSize) {
  auto key = std::make_pair(c, pixelSize);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  Glyph g;
  auto face = static_cast<FT_Face>(face_);
  // The size is state of the shared face, so it is set again before each load; the previous call
  // may have used another.
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
  if (FT_Load_Char(face, c, FT_LOAD_RENDER) == 0) {
    FT_GlyphSlot slot = face->glyph;
    int w = static_cast<int>(slot->bitmap.width), h = static_cast<int>(slot->bitmap.rows);
    // FreeType gives the advance in 64ths of a pixel: 832 means 13.
    g.advance = static_cast<float>(slot->advance.x) / 64.0f;
    g.bearing = Vec2(slot->bitmap_left, slot->bitmap_top);
    g.size = Vec2(w, h);
    // A space has an advance but no bitmap, so it takes no room in the atlas.
    if (w > 0 && h > 0) Store(slot->bitmap.buffer, w, h, slot->bitmap.pitch, g);
  }
  // Inserted after Store, because Store may call Reset and clear this cache. A character that
  // fails to load is cached too, so it is not tried again until a Reset.
  return glyphs_.emplace(key, g).first->second;
}

bool FontAtlas::Store(const std::uint8_t* rows, int w, int h, int pitch, Glyph& g) {
  int x = 0, y = 0;
  if (!Place(w, h, x, y)) {
    Reset();
    // After Reset the atlas is empty, so a second failure means the bitmap is too large for it
    // altogether.
    if (!Place(w, h, x, y)) return false;
  }
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, pitch);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RED, GL_UNSIGNED_BYTE, rows);
  // Row length is global GL state, so it goes back to 0 for later uploads.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  const auto s = static_cast<float>(atlasSize_);
  // Bitmap rows run top-down and were stored from atlas row y upwards.
  g.uvMin = Vec2(static_cast<float>(x) / s, static_cast<float>(y) / s);
  g.uvMax = Vec2(static_cast<float>(x + w) / s, static_cast<float>(y + h) / s);
  return true;
}

// Builds one bitmap that covers what eight shifted copies of the glyph would, with `grow` texels
// of padding on every side.
const FontAtlas::Glyph& FontAtlas::GetOutline(char32_t c, int pixelSize, float width, int grow) {
  // Widths are keyed in eighths of a pixel, so 1.25 and 1.3 both give 10 and share the entry made
  // first.
  const auto key = std::make_tuple(c, pixelSize, static_cast<int>(std::lround(width * 8)));
  auto it = outlines_.find(key);
  if (it != outlines_.end()) return it->second;
  Glyph g;
  auto face = static_cast<FT_Face>(face_);
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
  if (FT_Load_Char(face, c, FT_LOAD_RENDER) == 0) {
    const FT_Bitmap& b = face->glyph->bitmap;
    const int w = static_cast<int>(b.width), h = static_cast<int>(b.rows);
    const int ow = w + 2 * grow, oh = h + 2 * grow;
    // The glyph as the sampler reads it: linear between texel centres, clear off the bitmap.
    auto texel = [&](int x, int y) -> float {
      if (x < 0 || y < 0 || x >= w || y >= h) return 0.0f;
      return static_cast<float>(b.buffer[static_cast<std::ptrdiff_t>(y) * b.pitch + x]) / 255.0f;
    };
    auto sample = [&](float x, float y) -> float {
      // A copy covers only its own quad (rows run down here, so its bottom edge counts).
      if (x < 0 || x >= static_cast<float>(w) || y <= 0 || y > static_cast<float>(h)) return 0.0f;
      // Texel centres lie at half units: x = 2.5 reads texel 2 alone, while x = 3 mixes texels 2
      // and 3 equally.
      const float fx = x - 0.5f, fy = y - 0.5f;
      const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
      const float ax = fx - static_cast<float>(x0), ay = fy - static_cast<float>(y0);
      const float top = texel(x0, y0) * (1 - ax) + texel(x0 + 1, y0) * ax;
      const float bottom = texel(x0, y0 + 1) * (1 - ax) + texel(x0 + 1, y0 + 1) * ax;
      return top * (1 - ay) + bottom * ay;
    };
    const std::array<Vec2, 8> shifts = OutlineShifts(width);
    std::vector<std::uint8_t> cover(static_cast<std::size_t>(ow) * oh, 0);
    for (int y = 0; y < oh; ++y) {
      for (int x = 0; x < ow; ++x) {
        const Vec2 centre(static_cast<float>(x - grow) + 0.5f, static_cast<float>(y - grow) + 0.5f);
        float clear = 1;
        // Multiplies what each copy lets through, as if they were blended one over another. Two
        // copies at half cover leave 0.25 clear, so the stored value is 191.
        for (const Vec2& s : shifts) clear *= 1 - sample(centre.x - s.x, centre.y - s.y);
        cover[static_cast<std::size_t>(y) * ow + x] =
            static_cast<std::uint8_t>(std::lround((1 - clear) * 255));
      }
    }
    // The padding moves the left edge out and the top edge up by `grow`, which keeps the outline
    // centred on its glyph.
    g.bearing = Vec2(face->glyph->bitmap_left - grow, face->glyph->bitmap_top + grow);
    g.size = Vec2(ow, oh);
    if (w > 0 && h > 0) Store(cover.data(), ow, oh, ow, g);
  }
  return outlines_.emplace(key, g).first->second;
}

std::array<Vec2, 8> FontAtlas::OutlineShifts(float width) {
  std::array<Vec2, 8> shifts;
  for (int i = 0; i < 8; ++i) {
    // The step is a quarter of pi, so the shifts lie 45 degrees apart on a circle of radius
    // `width`.
    const float a = 0.785398f * static_cast<float>(i);
    shifts[static_cast<std::size_t>(i)] = Vec2(std::cos(a), -std::sin(a)) * width;
  }
  return shifts;
}

TextLayout FontAtlas::Layout(std::string_view utf8, int pixelSize, float alignX) {
  return LayoutWith(utf8, pixelSize, alignX, 0);
}

TextLayout FontAtlas::OutlineLayout(std::string_view utf8, int pixelSize, float alignX,
                                    float width) {
  // LayoutWith takes 0 to mean no outline, so a zero or negative width is raised to a tiny one.
  return LayoutWith(utf8, pixelSize, alignX, std::max(width, 1e-3f));
}

TextLayout FontAtlas::LayoutWith(std::string_view utf8, int pixelSize, float alignX,
                                 float outlineWidth) {
  TextLayout out;
  if (!ok() || pixelSize <= 0) return out;
  std::vector<char32_t> chars = DecodeUtf8(utf8);
  auto face = static_cast<FT_Face>(face_);
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
  const float ascender = static_cast<float>(face->size->metrics.ascender) / 64.0f;
  const float lineHeight = static_cast<float>(pixelSize);

  std::vector<std::pair<std::size_t, float>> lines;  // first quad, width
  std::size_t lineStart = 0;
  // The origin is the block's top-left corner with y up, so the first baseline lies one ascender
  // below it.
  float penX = 0, penY = -ascender, widest = 0;
  auto endLine = [&]() {
    lines.emplace_back(lineStart, penX);
    widest = std::max(widest, penX);
    lineStart = out.quads.size();
  };
  for (char32_t c : chars) {
    if (c == U'\n') {
      endLine();
      penX = 0;
      penY -= lineHeight;
      continue;
    }
    const Glyph& base = GetGlyph(c, pixelSize);
    // Copied before GetOutline is called, since that can reset the atlas and leave `base`
    // referring to an erased entry. The pen uses the plain glyph's advance, so outline and text
    // line up.
    const float advance = base.advance;
    const bool drawn = base.size.x > 0;
    const Glyph& g =
        outlineWidth > 0 && drawn
            ? GetOutline(c, pixelSize, outlineWidth, static_cast<int>(std::ceil(outlineWidth)) + 1)
            : base;
    if (drawn) {
      GlyphQuad q;
      q.min = Vec2(penX + g.bearing.x, penY + g.bearing.y - g.size.y);
      q.max = Vec2(penX + g.bearing.x + g.size.x, penY + g.bearing.y);
      // The bitmap's first row is its top.
      q.uvMin = Vec2(g.uvMin.x, g.uvMax.y);
      q.uvMax = Vec2(g.uvMax.x, g.uvMin.y);
      out.quads.push_back(q);
    }
    penX += advance;
  }
  // Closes the last line, which has no newline of its own. Empty text therefore still measures one
  // line high.
  endLine();
  for (std::size_t l = 0; l < lines.size(); ++l) {
    std::size_t end = l + 1 < lines.size() ? lines[l + 1].first : out.quads.size();
    float shift = (widest - lines[l].second) * alignX;
    for (std::size_t i = lines[l].first; i < end; ++i) {
      out.quads[i].min.x += shift;
      out.quads[i].max.x += shift;
    }
  }
  out.size = Vec2(widest, lineHeight * static_cast<float>(lines.size()));
  return out;
}

}  // namespace engine::gl
