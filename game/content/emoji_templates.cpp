/*
 * Builds emoji faces out of small unlit meshes and registers one template for each. A fixed table
 * pairs a name and a mood with a drawing function; registering walks the table once, while the
 * drawing runs later, each time a template is built. It calls a painter that hangs the face and
 * its features under the emoji's root. Meshes are shared by key, but each piece gets a material of
 * its own.
 */
#include "game/content/emoji_templates.h"

#include <cmath>
#include <functional>
#include <memory>

#include "engine/core/scene.h"
#include "engine/core/template_registry.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderers.h"
#include "game/content/template_parts.h"
#include "game/stickmen/emoji_facing.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

constexpr float kFace = 0.22f;            // [Units: m] face radius before the spawn's scale
// The face sphere is squashed to 0.45 in z, so its foremost point lies at -0.22 * 0.45 = -0.099.
// Face() has to keep the same factor, or the features sink in or float.
constexpr float kFront = -kFace * 0.45f;  // the face's front, facing -z
constexpr float kDot = 0.024f;            // feature dots
constexpr float kPi = 3.14159265f;

const Vec4 kYellow{1.0f, 0.82f, 0.18f, 1};
const Vec4 kPale{0.96f, 0.86f, 0.46f, 1};
const Vec4 kInk{0.16f, 0.10f, 0.06f, 1};
const Vec4 kMouth{0.55f, 0.12f, 0.14f, 1};
const Vec4 kHeart{0.94f, 0.18f, 0.30f, 1};
const Vec4 kTear{0.35f, 0.70f, 1.0f, 1};

using template_parts::MeshKey;
using template_parts::SharedMesh;

// Every emoji of a kind looks the same: its meshes are built once.
engine::MeshPtr Sphere(float r, int segments, int rings) {
  return SharedMesh(MeshKey("EmojiSphere", r, 0, 0, 0, segments, rings),
                    [&] { return engine::meshes::Sphere(r, segments, rings); });
}

// Draws one emoji into its root; unlit so it reads the same under every theme's light.
class Painter {
 public:
  Painter(engine::Scene& scene, GameObject* root) : scene_(scene), root_(root) {}

  GameObject* Blob(const char* name, engine::MeshPtr mesh, const Vec4& color, const Vec3& at,
                   const Vec3& scale = Vec3(1), float rollDegrees = 0) {
    GameObject* o = scene_.CreateObject(name, root_);
    o->transform().SetLocalPosition(at);
    o->transform().SetLocalScale(scale);
    if (rollDegrees != 0) o->transform().SetLocalEulerAngles({0, 0, rollDegrees});
    auto m = std::make_shared<engine::Material>(name, engine::ShaderKind::Unlit);
    m->SetColor(color);
    auto* r = o->AddComponent<engine::MeshRenderer>(std::move(mesh), m);
    r->castShadows = false;
    return o;
  }
  void Face(const Vec4& color) {
    Blob("Face", Sphere(kFace, 24, 16), color, Vec3(0), {1, 1, 0.45f});
  }
  void Dot(const Vec3& at, float r = kDot, const Vec4& color = kInk) {
    // The z passed in is ignored. The centre sits at -0.103, just ahead of the face, so dots stand
    // out more towards the rim, where the face curves away.
    Blob("Dot", Sphere(r, 10, 8), color, {at.x, at.y, kFront - 0.004f});
  }
  // Dots along an arc round (cx, cy) of radius r from angle a to b (degrees; 0 is +x).
  void Arc(float cx, float cy, float r, float a, float b, int dots, float dotR = kDot * 0.8f) {
    // Both ends get a dot, hence the division by dots - 1, which needs at least two dots. The
    // smile's 205 to 335 degrees in 9 dots steps by 16.25, so the fifth falls at 270, the lowest
    // point of the mouth.
    for (int i = 0; i < dots; ++i) {
      const float t =
          (a + (b - a) * static_cast<float>(i) / static_cast<float>(dots - 1)) * kPi / 180.0f;
      Dot({cx + r * std::cos(t), cy + r * std::sin(t), 0}, dotR);
    }
  }
  void Eyes() {
    Dot({-0.075f, 0.06f, 0}, kDot * 1.2f);
    Dot({0.075f, 0.06f, 0}, kDot * 1.2f);
  }
  void Heart(float x, float y) {
    const float z = kFront - 0.006f;
    Blob("Heart", Sphere(0.026f, 10, 8), kHeart, {x - 0.02f, y + 0.012f, z});
    Blob("Heart", Sphere(0.026f, 10, 8), kHeart, {x + 0.02f, y + 0.012f, z});
    // Rolled by 45 degrees, the box points a corner down as the heart's tip; the two spheres are
    // the lobes.
    Blob("Heart",
         SharedMesh("EmojiHeartBox",
                    [] {
                      return engine::meshes::Box({0.042f, 0.042f, 0.02f});
                    }),
         kHeart, {x, y - 0.012f, z}, Vec3(1), 45);
  }
  void Tear(float x, float y, float length) {
    // The centre lies half a length below y, so a longer tear reaches further down from the same
    // start: y 0.03 with length 0.06 centres it at 0.
    Blob("Tear",
         SharedMesh(MeshKey("EmojiTear", length),
                    [&] { return engine::meshes::Capsule(0.018f, length, 8, 2); }),
         kTear, {x, y - length / 2, kFront - 0.008f});
  }

 private:
  engine::Scene& scene_;
  GameObject* root_;
};

using Drawing = std::function<void(Painter&)>;

struct EmojiDesign {
  const char* name;
  bool happy;
  Drawing draw;
};

// Built on the first call and kept from then on. The registered builders hold references to its
// elements, so it must stay static and unchanged.
const std::vector<EmojiDesign>& Designs() {
  static const std::vector<EmojiDesign> kDesigns = {
      {"Emoji Smile", true,
       [](Painter& p) {
         p.Face(kYellow);
         p.Eyes();
         p.Arc(0, 0.0f, 0.11f, 205, 335, 9);
       }},
      {"Emoji Laugh", true,
       [](Painter& p) {
         p.Face(kYellow);
         p.Arc(-0.075f, 0.045f, 0.035f, 20, 160, 5);  // eyes shut with joy
         p.Arc(0.075f, 0.045f, 0.035f, 20, 160, 5);
         p.Blob("Mouth", Sphere(0.09f, 16, 10), kMouth, {0, -0.065f, kFront}, {1, 0.55f, 0.12f});
       }},
      {"Emoji Hearts", true,
       [](Painter& p) {
         p.Face(kYellow);
         p.Heart(-0.075f, 0.06f);
         p.Heart(0.075f, 0.06f);
         p.Arc(0, 0.0f, 0.1f, 210, 330, 8);
       }},
      {"Emoji Wink", true,
       [](Painter& p) {
         p.Face(kYellow);
         p.Dot({-0.075f, 0.06f, 0}, kDot * 1.2f);
         p.Arc(0.075f, 0.04f, 0.035f, 20, 160, 5);
         p.Arc(0, 0.0f, 0.11f, 205, 335, 9);
       }},
      {"Emoji Frown", false,
       [](Painter& p) {
         p.Face(kPale);
         p.Eyes();
         // The arc's centre lies below the mouth: it peaks at y = -0.15 + 0.1 = -0.05 and its ends
         // drop to about -0.093, which turns the corners down.
         p.Arc(0, -0.15f, 0.1f, 35, 145, 8);
       }},
      {"Emoji Tear", false,
       [](Painter& p) {
         p.Face(kPale);
         p.Eyes();
         p.Arc(0, -0.13f, 0.08f, 40, 140, 7);
         p.Tear(0.085f, 0.03f, 0.06f);
       }},
      {"Emoji Cry", false,
       [](Painter& p) {
         p.Face(kPale);
         p.Arc(-0.075f, 0.08f, 0.035f, 200, 340, 5);  // eyes squeezed shut
         p.Arc(0.075f, 0.08f, 0.035f, 200, 340, 5);
         p.Arc(0, -0.16f, 0.1f, 35, 145, 8);
         p.Tear(-0.075f, 0.045f, 0.12f);
         p.Tear(0.075f, 0.045f, 0.12f);
       }},
  };
  return kDesigns;
}

}  // namespace

EmojiTemplateNames RegisterEmojiTemplates(engine::TemplateRegistry& registry) {
  EmojiTemplateNames names;
  for (const EmojiDesign& d : Designs()) {
    registry.Add(d.name, [&d](engine::Scene& scene) {
      GameObject* root = scene.CreateObject(d.name);
      root->AddComponent<EmojiFacing>();
      Painter painter(scene, root);
      d.draw(painter);
      return root;
    });
    (d.happy ? names.happy : names.sad).emplace_back(d.name);
  }
  return names;
}

}  // namespace game
