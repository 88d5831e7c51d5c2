#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// A run of a mesh's triangles with bounds of its own (see Mesh::parts).
struct MeshPart {
  std::uint32_t firstIndex = 0, indexCount = 0;  // into Mesh::indices
  Vec3 boundsMin{0}, boundsMax{0};               // of the run's vertices, in the mesh's space
};

// Triangle mesh in the object's local space (metres). Counter-clockwise front faces seen from
// outside in the game's left-handed frame means clockwise in a right-handed one: the procedural
// builders below produce the winding the GL backend expects, so custom meshes should copy them.
struct Mesh {
  std::string name;
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;           // one per position, unit length
  std::vector<Vec2> uvs;               // empty or one per position
  std::vector<std::uint32_t> indices;  // triangles
  std::uint32_t version = 0;           // bump after editing, so the GL copy is rebuilt
  // A cheaper stand-in, drawn and outlined in the mesh's place while the mesh's bounds are less
  // than `coarserBelow` pixels across on screen (the diagonal of its box, scaled as drawn). The
  // stand-in may have one of its own. Shared, like the mesh.
  std::shared_ptr<Mesh> coarser;
  float coarserBelow = 0;  // [Units: px] 0: never
  // What the mesh casts into the shadow map in its place, whatever is drawn on screen: a shadow
  // shows only the shape's outline as the light sees it, which fewer triangles give as well
  // (a box for a rounded box). Shared, like the mesh; none: the drawn mesh casts.
  std::shared_ptr<Mesh> shadowCaster;
  // The mesh cut into runs that the renderer may shade apart, each with only what its pixels
  // need: on a floor in tiles, the tiles no shadow reaches skip the shadow lookup and those
  // nearer than the fog skip the fog. Together they cover every triangle once; empty: one run.
  std::vector<MeshPart> parts;

  std::size_t triangleCount() const { return indices.size() / 3; }
  // Local bounds; zero when empty.
  Vec3 boundsMin() const;
  Vec3 boundsMax() const;
};

using MeshPtr = std::shared_ptr<Mesh>;

// What is drawn for `mesh` at `pixelsAcross` (see Mesh::coarser): the mesh itself, or the
// coarsest stand-in down its chain whose mesh above is below its threshold.
const MeshPtr& DetailFor(const MeshPtr& mesh, float pixelsAcross);

// Procedural meshes, centred on the origin. Segment counts are clamped to sensible minimums.
namespace meshes {
MeshPtr Box(const Vec3& size = Vec3(1));
// [Units: m] radius; `segments` around, `rings` from pole to pole.
MeshPtr Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
// Along y: total height includes both caps, as a capsule collider measures it.
MeshPtr Capsule(float radius = 0.5f, float height = 2, int segments = 20, int capRings = 6);
MeshPtr Cylinder(float radius = 0.5f, float height = 2, int segments = 24);
// Base at y = -height/2, tip at +height/2.
MeshPtr Cone(float radius = 0.5f, float height = 1, int segments = 24);
// In the xz plane, facing +y.
MeshPtr Plane(const Vec2& size = Vec2(10), int subdivisions = 1);
// A box whose edges and corners are rounded by `radius` (clamped to half the smallest side).
MeshPtr RoundedBox(const Vec3& size = Vec3(1), float radius = 0.1f, int cornerSegments = 4);
// A box open at the top but for a frame `rim` wide round the opening (clamped to half the
// smaller side), for a box under a slab that hides the rest of its top: what is never seen is
// then not even depth-tested, pixel by pixel, under the slab.
MeshPtr OpenTopBox(const Vec3& size = Vec3(1), float rim = 0.1f);
// A box whose top face is cut into tiles of at most `tile` on a side, each one of the mesh's
// parts after a first part of the other five faces: the same surface as Box(size).
MeshPtr TiledTopBox(const Vec3& size = Vec3(1), float tile = 1);
}  // namespace meshes

}  // namespace engine
