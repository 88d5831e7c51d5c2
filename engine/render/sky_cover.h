#pragma once
// Where the far-plane sky cannot show: the sky is drawn after the opaque meshes and passes the
// depth test only where they left the far plane, but a software renderer still tests every pixel
// of it. Cells of its grid that an opaque box covers whole are left out.
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct Mesh;

// True when the mesh is exactly its own box: every triangle lies on a face of the box and winds
// outwards, and the triangles on each face add up to the face's area. Drawn opaque with the back
// faces culled, such a mesh covers every pixel its box does.
bool FillsItsBox(const Mesh& mesh);

// A box (lo..hi in a mesh's own space) as `model` places it in the world.
struct SolidBox {
  Mat4 model{1.0f};
  Vec3 lo{0}, hi{0};
};

// For a grid of `columns` × `rows` cells over the screen (clip space -1..1, row by row from the
// bottom), which cells some one of `boxes`, drawn through `viewProj` into `pixels`, covers whole
// with a pixel to spare on every side, between the near and the far plane with a margin in depth.
// A box that the near plane cuts covers only the cells that one of its faces covers whole; one
// that a mirroring model turns inside out covers nothing, its faces culled.
std::vector<bool> CellsCoveredByBoxes(const Mat4& viewProj, const Vec2& pixels, int columns,
                                      int rows, const std::vector<SolidBox>& boxes);

}  // namespace engine
