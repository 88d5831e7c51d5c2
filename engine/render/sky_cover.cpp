#include "engine/render/sky_cover.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "engine/render/mesh.h"

namespace engine {

bool FillsItsBox(const Mesh& mesh) {
  if (mesh.indices.size() < 3 || mesh.indices.size() % 3 != 0) return false;
  Vec3 lo(1e30f), hi(-1e30f);
  for (const Vec3& p : mesh.positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const Vec3 size = hi - lo;
  if (!(size.x > 0 && size.y > 0 && size.z > 0)) return false;
  const float tolerance = 1e-5f * std::max({size.x, size.y, size.z});
  // Face 2k is the low side of axis k, 2k + 1 the high side.
  std::array<double, 6> area{};
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    Vec3 v[3];
    for (int j = 0; j < 3; ++j) {
      const std::uint32_t at = mesh.indices[i + static_cast<std::size_t>(j)];
      if (at >= mesh.positions.size()) return false;
      v[j] = mesh.positions[at];
    }
    int face = -1;
    for (int k = 0; k < 3 && face < 0; ++k) {
      for (int side = 0; side < 2; ++side) {
        const float plane = side ? hi[k] : lo[k];
        if (std::abs(v[0][k] - plane) <= tolerance && std::abs(v[1][k] - plane) <= tolerance &&
            std::abs(v[2][k] - plane) <= tolerance) {
          face = 2 * k + side;
          break;
        }
      }
    }
    if (face < 0) return false;
    const Vec3 n = glm::cross(v[1] - v[0], v[2] - v[0]);
    const float outwards = (face & 1) ? n[face / 2] : -n[face / 2];
    if (outwards < 0) return false;
    area[static_cast<std::size_t>(face)] += 0.5 * static_cast<double>(glm::length(n));
  }
  for (int face = 0; face < 6; ++face) {
    const int k = face / 2;
    const double want = static_cast<double>(size[(k + 1) % 3]) * size[(k + 2) % 3];
    if (std::abs(area[static_cast<std::size_t>(face)] - want) > 1e-4 * want) return false;
  }
  return true;
}

namespace {

// [Units: NDC depth] How far short of the far plane a covering face must lie: the sky is drawn
// at the far plane with a less-or-equal test, so a face a rounding short of it would let it pass.
constexpr float kDepthMargin = 1e-3f;

// [Units: NDC depth] How far beyond the near plane a covering face must lie, so that clipping
// there leaves none of it out.
constexpr float kNearMargin = 1e-4f;

struct UsableBox {
  Mat4 toLocal;
  Vec3 lo, hi;
  bool inFront;  // wholly in front of the near plane
};

// The world points a screen point's ray meets at the near and far planes.
void RayAt(const Mat4& invViewProj, float x, float y, Vec3& nearPoint, Vec3& farPoint) {
  const Vec4 n = invViewProj * Vec4(x, y, -1, 1);
  const Vec4 f = invViewProj * Vec4(x, y, 1, 1);
  nearPoint = Vec3(n) / n.w;
  farPoint = Vec3(f) / f.w;
}

// The face (2k the low side of axis k, 2k + 1 the high side) where the segment from `a` to `b`
// (world) enters the box, when it does so at a point the camera draws between the near and the
// far plane, each with its margin; else -1.
int EntryFace(const Mat4& viewProj, const UsableBox& box, const Vec3& a, const Vec3& b) {
  const Vec3 p = Vec3(box.toLocal * Vec4(a, 1));
  const Vec3 d = Vec3(box.toLocal * Vec4(b, 1)) - p;
  float enter = -1e30f, leave = 1e30f;
  int face = -1;
  for (int k = 0; k < 3; ++k) {
    if (std::abs(d[k]) < 1e-12f) {
      if (p[k] < box.lo[k] || p[k] > box.hi[k]) return -1;
      continue;
    }
    float t0 = (box.lo[k] - p[k]) / d[k], t1 = (box.hi[k] - p[k]) / d[k];
    const int entered = d[k] > 0 ? 2 * k : 2 * k + 1;
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > enter) {
      enter = t0;
      face = entered;
    }
    leave = std::min(leave, t1);
  }
  if (!(enter <= leave) || enter < 0 || enter > 1 || face < 0) return -1;
  const Vec4 clip = viewProj * Vec4(a + (b - a) * enter, 1);
  if (!(clip.w > 0)) return -1;
  const float depth = clip.z / clip.w;
  return depth > -1 + kNearMargin && depth < 1 - kDepthMargin ? face : -1;
}

}  // namespace

std::vector<bool> CellsCoveredByBoxes(const Mat4& viewProj, const Vec2& pixels, int columns,
                                      int rows, const std::vector<SolidBox>& boxes) {
  columns = std::max(columns, 0);
  rows = std::max(rows, 0);
  std::vector<bool> covered(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
  std::vector<UsableBox> usable;
  for (const SolidBox& b : boxes) {
    if (glm::determinant(glm::mat3(b.model)) <= 0) continue;
    bool inFront = true;
    for (int c = 0; c < 8 && inFront; ++c) {
      const Vec3 corner((c & 1) ? b.hi.x : b.lo.x, (c & 2) ? b.hi.y : b.lo.y,
                        (c & 4) ? b.hi.z : b.lo.z);
      const Vec4 clip = viewProj * b.model * Vec4(corner, 1);
      inFront = clip.w > 0 && clip.z > -clip.w;
    }
    usable.push_back({glm::inverse(b.model), b.lo, b.hi, inFront});
  }
  if (usable.empty() || columns == 0 || rows == 0) return covered;
  const Mat4 invViewProj = glm::inverse(viewProj);
  // One pixel beyond the cell on each side, so that every pixel centre in it lies well inside.
  const float spareX = 2.0f / std::max(pixels.x, 1.0f), spareY = 2.0f / std::max(pixels.y, 1.0f);
  auto at = [](int i, int n) {
    return -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(n);
  };
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const float xs[2] = {at(c, columns) - spareX, at(c + 1, columns) + spareX};
      const float ys[2] = {at(r, rows) - spareY, at(r + 1, rows) + spareY};
      Vec3 nearPoint[4], farPoint[4];
      for (int k = 0; k < 4; ++k)
        RayAt(invViewProj, xs[k & 1], ys[k >> 1], nearPoint[k], farPoint[k]);
      for (const UsableBox& box : usable) {
        // The four corners then bound what is covered: wholly in front of the near plane, the
        // box covers a convex part of the screen nearer than any depth; cut by it, one face
        // still does, where the face's depth (its inverse affine across the screen) lies
        // between the planes.
        int faces[4];
        bool all = true;
        for (int k = 0; k < 4 && all; ++k) {
          faces[k] = EntryFace(viewProj, box, nearPoint[k], farPoint[k]);
          all = faces[k] >= 0;
        }
        if (all && !box.inFront) {
          all = faces[1] == faces[0] && faces[2] == faces[0] && faces[3] == faces[0];
        }
        if (all) {
          covered[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) +
                  static_cast<std::size_t>(c)] = true;
          break;
        }
      }
    }
  }
  return covered;
}

}  // namespace engine
