#pragma once
// Glyphs rendered by FreeType into one GL texture, on demand, for the 3D texts and the overlay.
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace engine::gl {

// Decodes UTF-8; a malformed byte reads as U+FFFD and decoding goes on.
std::vector<char32_t> DecodeUtf8(std::string_view text);
// The file of a font that covers Simplified Chinese (the end texts) and Latin, from
// fontconfig; empty when none is installed.
std::string FindCjkFontFile();

struct GlyphQuad {
  Vec2 min, max;      // [Units: px] relative to the text's origin, y up
  Vec2 uvMin, uvMax;  // atlas
};

struct TextLayout {
  std::vector<GlyphQuad> quads;
  Vec2 size{0, 0};  // [Units: px] of the whole block
};

class FontAtlas {
 public:
  FontAtlas() = default;
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;
  ~FontAtlas();

  // False with `error` set when the file does not load; texts are then left out.
  bool Open(const std::string& fontFile, std::string* error);
  bool ok() const { return face_ != nullptr; }

  // Lines laid out at `pixelSize` line height, each line aligned by `alignX` (0 left, 0.5
  // centre, 1 right) within the block; the block's top-left is the origin, so every y is <= 0.
  TextLayout Layout(std::string_view utf8, int pixelSize, float alignX);
  // The same layout's outline `width` px wide, as quads of their own: each glyph's grown by the
  // width and a pixel, its texels how much of them eight copies of the glyph moved `width` out in
  // eight directions cover together (1 minus the product of what each leaves clear). Drawn in
  // an opaque colour, they are the copies drawn one over another, at a ninth of the pixels.
  // Worked out once per glyph, size and width. The layout of the text may be redone after this
  // (see generation()).
  TextLayout OutlineLayout(std::string_view utf8, int pixelSize, float alignX, float width);
  // The eight directions an outline's copies of a glyph are moved in, `width` px out, rows
  // running down as in the atlas.
  static std::array<Vec2, 8> OutlineShifts(float width);
  // Counts the times the atlas was full and started over: layouts from before hold stale places.
  int generation() const { return generation_; }
  GLuint texture() const { return texture_; }
  int atlasSize() const { return atlasSize_; }  // [Units: px] the texture's edge

 private:
  struct Glyph {
    Vec2 bearing{0};  // px from the pen to the bitmap's top-left
    Vec2 size{0};
    float advance = 0;
    Vec2 uvMin{0}, uvMax{0};
  };
  const Glyph& GetGlyph(char32_t c, int pixelSize);
  // The glyph's outline coverage (see OutlineLayout), `grow` px wider on each side.
  const Glyph& GetOutline(char32_t c, int pixelSize, float width, int grow);
  // Places a w × h bitmap (rows top-down, `pitch` bytes apart) in the atlas; false when full.
  bool Store(const std::uint8_t* rows, int w, int h, int pitch, Glyph& g);
  TextLayout LayoutWith(std::string_view utf8, int pixelSize, float alignX, float outlineWidth);
  bool Place(int w, int h, int& x, int& y);
  void Reset();

  void* library_ = nullptr;  // FT_Library
  void* face_ = nullptr;     // FT_Face
  GLuint texture_ = 0;
  int atlasSize_ = 2048;
  int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
  std::map<std::pair<char32_t, int>, Glyph> glyphs_;
  // By glyph, size and width in eighths of a pixel.
  std::map<std::tuple<char32_t, int, int>, Glyph> outlines_;
  int generation_ = 0;
};

}  // namespace engine::gl
