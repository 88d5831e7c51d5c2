#pragma once
// What gets drawn: plain data on scene objects. Headless runs keep them without drawing.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

// Draws its mesh with its material at the object's pose and scale.
class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshPtr m, std::shared_ptr<Material> mat)
      : mesh(std::move(m)), material(std::move(mat)) {}

  MeshPtr mesh;
  std::shared_ptr<Material> material;  // nullptr: drawn in the renderer's magenta fallback
  // A soft dark blob on the ground under the object (see the GL backend).
  bool castShadows = true;
};

enum class LightType { Directional, Point };

class Light : public Component {
 public:
  LightType type = LightType::Directional;  // a directional light shines along the object's +z
  Vec4 color{1, 1, 1, 1};
  float intensity = 1;  // [Limit: >= 0]
  float range = 10;     // [Units: m] point lights only
};

// A strip of connected segments through world points, `width` wide and turned to the camera.
class LineRenderer : public Component {
 public:
  std::vector<Vec3> points;  // [Units: m] world (or local with useWorldSpace false)
  float width = 0.1f;        // [Units: m] [Limit: > 0]
  float endWidth = -1;       // [Units: m] < 0: same as width
  Vec4 color{1, 1, 1, 1};
  Vec4 endColor{-1, -1, -1, -1};  // any component < 0: same as color
  bool useWorldSpace = true;

  void SetPosition(std::size_t index, const Vec3& p);
  void SetPositions(std::vector<Vec3> p) { points = std::move(p); }
  float WidthAt(float t) const;  // t in 0..1 along the strip
  Vec4 ColorAt(float t) const;
  // World points, whatever useWorldSpace says.
  std::vector<Vec3> WorldPoints() const;
};

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// Text drawn in the world, on the object's xy plane (reading along +x, up along +y), facing -z
// (towards a camera behind it at negative z). Never casts a shadow.
class TextMesh : public Component {
 public:
  std::string text;         // UTF-8, '\n' breaks lines
  float characterSize = 1;  // [Units: m] line height before the object's scale
  Vec4 color{1, 1, 1, 1};
  TextAnchor anchor = TextAnchor::MiddleCenter;
  Vec4 outlineColor{0, 0, 0, 1};
  float outlineWidth = 0;  // [Units: fraction of the line height] 0: none
  // Turns the drawn text to the camera each frame (the object's own rotation is left alone).
  bool faceCamera = false;
};

}  // namespace engine
