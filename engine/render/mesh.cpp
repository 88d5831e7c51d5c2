#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vec3 Mesh::boundsMin() const {
  if (positions.empty()) return Vec3(0);
  // Starting from a real vertex rather than zero keeps the origin out of the bounds of a mesh that
  // lies away from it.
  Vec3 m = positions[0];
  for (const Vec3& p : positions) m = glm::min(m, p);
  return m;
}

Vec3 Mesh::boundsMax() const {
  if (positions.empty()) return Vec3(0);
  Vec3 m = positions[0];
  for (const Vec3& p : positions) m = glm::max(m, p);
  return m;
}

namespace meshes {
namespace {

constexpr float kPi = 3.14159265358979f;

// Grows the three vertex arrays together, so the returned index is valid in each of them.
std::uint32_t AddVertex(Mesh& m, const Vec3& p, const Vec3& n, const Vec2& uv) {
  m.positions.push_back(p);
  m.normals.push_back(n);
  m.uvs.push_back(uv);
  return static_cast<std::uint32_t>(m.positions.size() - 1);
}

// The corners go in turn round the quad, which is split along a-c. Either direction will do, as
// FixWinding runs later.
void AddQuad(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// One winding rule for every mesh: the triangle's geometric normal agrees with its vertex
// normals. The GL backend's front-face setting relies on it.
void FixWinding(Mesh& m) {
  // Written as i + 2 < size so that an empty list, or a last incomplete triangle, is skipped
  // without unsigned wrap-around.
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    std::uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
    Vec3 geometric = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    Vec3 shading = m.normals[a] + m.normals[b] + m.normals[c];
    // Swapping two corners reverses the triangle. With up normals, a (0,0,0), b (1,0,0), c (0,0,1)
    // gives the cross product (0,-1,0) and a dot of -3, so b and c change places. A triangle
    // without area gives 0 and stays as it is.
    if (glm::dot(geometric, shading) < 0) std::swap(m.indices[i + 1], m.indices[i + 2]);
  }
}

// Grid stops along one axis of a (rounded) box: the flat middle plus the corner arcs.
std::vector<float> Stops(float half, float radius, int cornerSegments) {
  std::vector<float> s;
  // Without a radius the arcs would shrink to repeated stops and give quads without area.
  if (radius <= 0) return {-half, half};
  // Half 1, radius 0.2 and 2 segments give -1, -0.9, -0.8, then 0.8, 0.9, 1: both lists ascend,
  // and the gap between them is the flat middle.
  for (int i = 0; i <= cornerSegments; ++i) s.push_back(-half + radius * i / cornerSegments);
  for (int i = cornerSegments; i >= 0; --i) s.push_back(half - radius * i / cornerSegments);
  return s;
}

// Six grid faces; with a radius each vertex is pushed onto the rounded surface around the
// inner box.
MeshPtr BuildBox(const Vec3& size, float radius, int cornerSegments, std::string name) {
  auto m = std::make_shared<Mesh>();
  m->name = std::move(name);
  Vec3 half = size * 0.5f;
  // A radius above the smallest half side would make `inner` negative and turn the clamp range
  // below inside out.
  radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
  Vec3 inner = half - Vec3(radius);
  for (int axis = 0; axis < 3; ++axis) {
    for (int sign = -1; sign <= 1; sign += 2) {
      // The other two axes in cyclic order. For the y faces u runs along z and v along x, which
      // TiledTopBox has to copy in its uvs.
      int ua = (axis + 1) % 3, va = (axis + 2) % 3;
      std::vector<float> us = Stops(half[ua], radius, cornerSegments);
      std::vector<float> vs = Stops(half[va], radius, cornerSegments);
      // Each face has vertices of its own, so a plain box keeps hard edges with one flat normal
      // per face.
      auto base = static_cast<std::uint32_t>(m->positions.size());
      for (std::size_t j = 0; j < vs.size(); ++j) {
        for (std::size_t i = 0; i < us.size(); ++i) {
          Vec3 p(0);
          p[axis] = sign * half[axis];
          p[ua] = us[i];
          p[va] = vs[j];
          Vec3 faceNormal(0);
          faceNormal[axis] = static_cast<float>(sign);
          Vec3 n = faceNormal;
          if (radius > 0) {
            // The nearest point of the inner box; the surface lies `radius` away from it. With
            // half 1 and radius 0.2, the grid point (1, 0.9, 0) has core (0.8, 0.8, 0) and normal
            // (0.894, 0.447, 0), and moves to about (0.979, 0.889, 0). Over the flat middle the
            // normal is the face's own and the point stays put.
            Vec3 core = glm::clamp(p, -inner, inner);
            Vec3 out = p - core;
            float len = glm::length(out);
            n = len > 1e-6f ? out / len : faceNormal;
            p = core + n * radius;
          }
          // Taken from the flat grid, not from the pushed point, so the uvs still run from 0 to 1
          // across the face.
          Vec2 uv((us[i] + half[ua]) / size[ua], (vs[j] + half[va]) / size[va]);
          AddVertex(*m, p, n, uv);
        }
      }
      auto w = static_cast<std::uint32_t>(us.size());
      for (std::uint32_t j = 0; j + 1 < vs.size(); ++j) {
        for (std::uint32_t i = 0; i + 1 < w; ++i) {
          std::uint32_t a = base + j * w + i;
          AddQuad(*m, a, a + 1, a + w + 1, a + w);
        }
      }
    }
  }
  FixWinding(*m);
  return m;
}

// Rings of a sphere split at the equator and pulled apart by `straight` (a capsule when > 0).
MeshPtr BuildRoundTube(float radius, float straight, int segments, int ringsPerHalf,
                       std::string name) {
  auto m = std::make_shared<Mesh>();
  m->name = std::move(name);
  segments = std::max(segments, 3);
  ringsPerHalf = std::max(ringsPerHalf, 2);
  int rows = ringsPerHalf * 2 + 1;  // the equator appears twice, once per half
  float height = straight + 2 * radius;
  for (int r = 0; r <= rows; ++r) {
    // With 2 rings per half, r runs 0..5 and k runs 0, 1, 2, 2, 3, 4: the equator comes once at
    // the bottom of the straight part and once at its top, and the band between those two rows is
    // the tube's wall.
    bool top = r > ringsPerHalf;
    int k = top ? r - 1 : r;  // latitude step 0..2*ringsPerHalf
    float lat = -kPi / 2 + kPi * k / (2 * ringsPerHalf);
    float y = std::sin(lat) * radius + (top ? straight / 2 : -straight / 2);
    float ringR = std::cos(lat) * radius;
    // The last column repeats the first one's position with u = 1, so a texture does not run
    // backwards across the seam.
    for (int s = 0; s <= segments; ++s) {
      float lon = 2 * kPi * s / segments;
      Vec3 n(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
      Vec3 p(ringR * std::cos(lon), y, ringR * std::sin(lon));
      AddVertex(*m, p, n, Vec2(float(s) / segments, (y + height / 2) / height));
    }
  }
  // The rows at the poles meet in a point and, on a sphere, the equator's row has no height:
  // their quads are single triangles or none, since a flat triangle still costs its set-up.
  auto w = static_cast<std::uint32_t>(segments + 1);
  // Bands, not rows, are counted from here: band r joins row r to row r + 1, so the last one
  // starts at rows - 1.
  const auto last = static_cast<std::uint32_t>(rows - 1);
  const auto equator = static_cast<std::uint32_t>(ringsPerHalf);
  for (std::uint32_t r = 0; r <= last; ++r) {
    if (r == equator && straight <= 0) continue;
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
      std::uint32_t a = r * w + s;
      if (r == 0) {
        // At the bottom pole a and a + 1 share a place, so the triangle takes one of them and the
        // two vertices above. The top band does the reverse.
        m->indices.insert(m->indices.end(), {a, a + w + 1, a + w});
      } else if (r == last) {
        m->indices.insert(m->indices.end(), {a, a + 1, a + w + 1});
      } else {
        AddQuad(*m, a, a + 1, a + w + 1, a + w);
      }
    }
  }
  FixWinding(*m);
  return m;
}

// A fan round a centre vertex. It has its own rim vertices with the normal (0, ny, 0), so the edge
// towards the side wall stays sharp.
void AddDisc(Mesh& m, float radius, float y, float ny, int segments) {
  std::uint32_t centre = AddVertex(m, Vec3(0, y, 0), Vec3(0, ny, 0), Vec2(0.5f));
  std::uint32_t first = static_cast<std::uint32_t>(m.positions.size());
  for (int s = 0; s <= segments; ++s) {
    float a = 2 * kPi * s / segments;
    AddVertex(m, Vec3(radius * std::cos(a), y, radius * std::sin(a)), Vec3(0, ny, 0),
              Vec2(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)));
  }
  for (int s = 0; s < segments; ++s) {
    m.indices.insert(m.indices.end(), {centre, first + s, first + s + 1});
  }
}

}  // namespace

MeshPtr Box(const Vec3& size) {
  return BuildBox(size, 0, 1, "Box");
}

MeshPtr RoundedBox(const Vec3& size, float radius, int cornerSegments) {
  return BuildBox(size, radius, std::max(cornerSegments, 1), "RoundedBox");
}

MeshPtr OpenTopBox(const Vec3& size, float rim) {
  MeshPtr m = BuildBox(size, 0, 1, "OpenTopBox");
  // The top face's two triangles give way to a frame round the opening.
  std::vector<std::uint32_t> kept;
  for (std::size_t i = 0; i + 2 < m->indices.size(); i += 3) {
    // Normals of a plain box have y = 1 on top, 0 on the sides and -1 below, so 0.5 singles out
    // the top. Its old vertices stay in `positions` without an index using them.
    const bool top = m->normals[m->indices[i]].y > 0.5f && m->normals[m->indices[i + 1]].y > 0.5f &&
                     m->normals[m->indices[i + 2]].y > 0.5f;
    if (!top) kept.insert(kept.end(), m->indices.begin() + i, m->indices.begin() + i + 3);
  }
  m->indices = std::move(kept);
  const Vec3 half = size * 0.5f;
  // At the limit the inner corners meet along the shorter side and the frame closes the whole top.
  rim = std::clamp(rim, 0.0f, std::min(half.x, half.z));
  const Vec2 outer(half.x, half.z), inner = outer - Vec2(rim);
  // Outer then inner corners, in turn round the top.
  const Vec2 corner[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  auto base = static_cast<std::uint32_t>(m->positions.size());
  for (const Vec2 extent : {outer, inner}) {
    for (const Vec2& c : corner) {
      const Vec2 at = c * extent;
      AddVertex(*m, Vec3(at.x, half.y, at.y), vec3::up,
                Vec2((at.x + half.x) / size.x, (at.y + half.z) / size.z));
    }
  }
  // A zero rim would only add quads without area.
  if (rim > 0) {
    for (std::uint32_t k = 0; k < 4; ++k) {
      const std::uint32_t next = (k + 1) % 4;
      // Outer corner k sits at base + k and its inner partner at base + 4 + k; `next` wraps from 3
      // to 0 to close the frame.
      AddQuad(*m, base + k, base + next, base + 4 + next, base + 4 + k);
    }
  }
  FixWinding(*m);
  return m;
}

MeshPtr TiledTopBox(const Vec3& size, float tile) {
  MeshPtr m = BuildBox(size, 0, 1, "TiledTopBox");
  std::vector<std::uint32_t> sides;
  for (std::size_t i = 0; i + 2 < m->indices.size(); i += 3) {
    const bool top = m->normals[m->indices[i]].y > 0.5f;  // a box's faces are flat
    if (!top) sides.insert(sides.end(), m->indices.begin() + i, m->indices.begin() + i + 3);
  }
  m->indices = std::move(sides);
  // Reads the indices as they are when called, so a run's triangles must be in the list first. The
  // reversed start values give way to the first vertex seen.
  auto runBounds = [&](MeshPart& part) {
    part.boundsMin = Vec3(1e30f);
    part.boundsMax = Vec3(-1e30f);
    for (std::uint32_t k = part.firstIndex; k < part.firstIndex + part.indexCount; ++k) {
      part.boundsMin = glm::min(part.boundsMin, m->positions[m->indices[k]]);
      part.boundsMax = glm::max(part.boundsMax, m->positions[m->indices[k]]);
    }
  };
  // The five remaining faces, 30 indices, come first; the tiles are appended after them and leave
  // this range untouched.
  MeshPart rest{0, static_cast<std::uint32_t>(m->indices.size())};
  runBounds(rest);
  m->parts.push_back(rest);
  const Vec3 half = size * 0.5f;
  // Whole tiles across each side, none larger than asked; a degenerate tile asks for one.
  auto across = [&](float side) {
    // The small slack stops a rounding error in the division from adding a tile. A side of 2.5
    // with tile 1 gives 3 tiles of about 0.83, a side of 2 gives 2.
    return tile > 0 ? std::max(1, static_cast<int>(std::ceil(side / tile - 1e-4f))) : 1;
  };
  const int nx = across(size.x), nz = across(size.z);
  const auto base = static_cast<std::uint32_t>(m->positions.size());
  // One grid of shared corners, so the tiles meet without a crack; the uvs as Box's top has them.
  for (int j = 0; j <= nz; ++j) {
    for (int i = 0; i <= nx; ++i) {
      // The last stop is set to the half size itself, so rounding cannot part the top from the
      // side faces.
      const float x = i == nx ? half.x : -half.x + size.x * static_cast<float>(i) / nx;
      const float z = j == nz ? half.z : -half.z + size.z * static_cast<float>(j) / nz;
      AddVertex(*m, Vec3(x, half.y, z), vec3::up,
                Vec2((z + half.z) / size.z, (x + half.x) / size.x));
    }
  }
  const auto w = static_cast<std::uint32_t>(nx + 1);
  for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(nz); ++j) {
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(nx); ++i) {
      // Made before AddQuad, while the size of the index list is still the tile's first index.
      MeshPart part{static_cast<std::uint32_t>(m->indices.size()), 6};
      const std::uint32_t a = base + j * w + i;
      AddQuad(*m, a, a + 1, a + w + 1, a + w);
      runBounds(part);
      m->parts.push_back(part);
    }
  }
  // Only swaps corners within a triangle, so the parts' ranges and bounds computed above still
  // hold.
  FixWinding(*m);
  return m;
}

MeshPtr Sphere(float radius, int segments, int rings) {
  // Each half gets the same number of rings, so an odd count loses one: 15 becomes 7 per half, 14
  // in all.
  return BuildRoundTube(radius, 0, segments, std::max(rings / 2, 2), "Sphere");
}

MeshPtr Capsule(float radius, float height, int segments, int capRings) {
  // Radius 0.5 and height 2 leave a straight part of 1. A height under the two caps leaves 0,
  // which gives a full sphere taller than asked.
  float straight = std::max(height - 2 * radius, 0.0f);
  return BuildRoundTube(radius, straight, segments, capRings, "Capsule");
}

MeshPtr Cylinder(float radius, float height, int segments) {
  auto m = std::make_shared<Mesh>();
  m->name = "Cylinder";
  segments = std::max(segments, 3);
  float h = height / 2;
  auto base = static_cast<std::uint32_t>(m->positions.size());
  for (int s = 0; s <= segments; ++s) {
    float a = 2 * kPi * s / segments;
    Vec3 n(std::cos(a), 0, std::sin(a));
    // Bottom and top go in pairs, so column s starts at base + 2s and the next column is two
    // further on.
    AddVertex(*m, Vec3(n.x * radius, -h, n.z * radius), n, Vec2(float(s) / segments, 0));
    AddVertex(*m, Vec3(n.x * radius, h, n.z * radius), n, Vec2(float(s) / segments, 1));
  }
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
    std::uint32_t a = base + s * 2;
    AddQuad(*m, a, a + 2, a + 3, a + 1);
  }
  AddDisc(*m, radius, h, 1, segments);
  AddDisc(*m, radius, -h, -1, segments);
  FixWinding(*m);
  return m;
}

MeshPtr Cone(float radius, float height, int segments) {
  auto m = std::make_shared<Mesh>();
  m->name = "Cone";
  segments = std::max(segments, 3);
  float h = height / 2;
  // The side runs inwards by `radius` over `height`, so a normal (cos, radius / height, sin) is at
  // right angles to it. The floor keeps a flat cone from dividing by zero.
  float slope = radius / std::max(height, 1e-6f);
  for (int s = 0; s < segments; ++s) {
    float a0 = 2 * kPi * s / segments, a1 = 2 * kPi * (s + 1) / segments;
    float am = (a0 + a1) / 2;
    auto n = [&](float a) { return glm::normalize(Vec3(std::cos(a), slope, std::sin(a))); };
    std::uint32_t i0 = AddVertex(*m, Vec3(radius * std::cos(a0), -h, radius * std::sin(a0)), n(a0),
                                 Vec2(float(s) / segments, 0));
    std::uint32_t i1 = AddVertex(*m, Vec3(radius * std::cos(a1), -h, radius * std::sin(a1)), n(a1),
                                 Vec2(float(s + 1) / segments, 0));
    // One tip vertex per segment, with the normal of the segment's middle, since a shared tip
    // could not face every side at once.
    std::uint32_t tip = AddVertex(*m, Vec3(0, h, 0), n(am), Vec2((s + 0.5f) / segments, 1));
    m->indices.insert(m->indices.end(), {i0, i1, tip});
  }
  AddDisc(*m, radius, -h, -1, segments);
  FixWinding(*m);
  return m;
}

MeshPtr Plane(const Vec2& size, int subdivisions) {
  auto m = std::make_shared<Mesh>();
  m->name = "Plane";
  // n cells need n + 1 vertices a side: 1 subdivision gives 4 vertices and 2 triangles.
  int n = std::max(subdivisions, 1);
  for (int j = 0; j <= n; ++j) {
    for (int i = 0; i <= n; ++i) {
      float u = float(i) / n, v = float(j) / n;
      AddVertex(*m, Vec3((u - 0.5f) * size.x, 0, (v - 0.5f) * size.y), vec3::up, Vec2(u, v));
    }
  }
  auto w = static_cast<std::uint32_t>(n + 1);
  for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(n); ++j) {
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(n); ++i) {
      std::uint32_t a = j * w + i;
      AddQuad(*m, a, a + 1, a + w + 1, a + w);
    }
  }
  FixWinding(*m);
  return m;
}

}  // namespace meshes
// Returns a reference to the caller's own pointer or to a `coarser` member down the chain, so it
// lasts only as long as that pointer does. `mesh` must not be null, as it is dereferenced at once.
const MeshPtr& DetailFor(const MeshPtr& mesh, float pixelsAcross) {
  const MeshPtr* drawn = &mesh;
  // A chain a few steps long at most; the cap only guards against a loop in it.
  for (int step = 0; step < 8; ++step) {
    const Mesh& m = **drawn;
    if (!m.coarser || m.coarser->indices.empty() || !(pixelsAcross < m.coarserBelow)) break;
    drawn = &m.coarser;
  }
  return *drawn;
}

}  // namespace engine
