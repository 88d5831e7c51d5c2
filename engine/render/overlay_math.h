#pragma once
// The per-pixel sums of the overlay shader, on the CPU: the fill methods and the shapes. The
// GL overlay shader mirrors these line for line; tests check these.
#include "engine/render/overlay.h"

namespace engine {

// Whether the point `uv` of a quad (0..1 across its unrotated rect, v up) is inside the
// filled part. Amounts at or below 0 show nothing, at or above 1 everything.
bool FillCovers(const OverlayQuad& q, const Vec2& uv);
// The radial fill's sweep to `uv` from the quad's origin, in the fill's own direction,
// as a fraction 0..1 of a turn.
float RadialFraction(int fillOrigin, bool clockwise, const Vec2& uv);
// Signed distance [Units: px] from `p` (relative to the rect's centre) to a rounded rect with
// half size `half` and corner radius `radius` (clamped to the half size). Negative inside.
float RoundedRectDistance(const Vec2& p, const Vec2& half, float radius);
// Roughly the signed distance [Units: px] to the ellipse inscribed in the half size.
float EllipseDistance(const Vec2& p, const Vec2& half);
// The corner radius the shape asks for: Rect 0, RoundedRect its own; Circle -1, meaning the
// ellipse that fills the rect (a circle in a square).
float ShapeRadius(const OverlayQuad& q);
// Anti-aliased coverage 0..1 of the pixel centred on `p` (relative to the rect's centre).
float ShapeCoverage(const OverlayQuad& q, const Vec2& p);

}  // namespace engine
