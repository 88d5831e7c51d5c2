/*
 * Fills a scene with a fixed set of objects so that one picture exercises many kinds of drawing.
 * BuildRenderDemo sets sky, fog and ambient light, then adds the camera, a light, solids, two
 * figures, the arc, the particles, the text and the panel through small helpers that create
 * objects directly in the scene. Positions and colours that a caller may look for come from one
 * RenderDemoLayout, which is used for building, copied into the panel and returned. The panel
 * rebuilds its quads and texts on each AppendOverlay call, from the screen width of that moment.
 */
#include "app/render_demo.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/overlay.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderers.h"

namespace app {

using namespace engine;

namespace {

// Stands in for a canvas: a bottom panel with a radial timer, a label and a button.
class DemoPanel : public Component, public OverlayProducer {
 public:
  // Keeps its own copy of the layout, since the one in BuildRenderDemo is a local that ends with
  // that call.
  explicit DemoPanel(RenderDemoLayout l) : layout_(l) {}
  int overlayOrder() const override { return 10; }
  void AppendOverlay(OverlayDrawList& list) const override {
    // Design units are pixels on a 540 wide screen: a width of 1080 gives k = 2, and a width of 0
    // falls back to 1. Both axes use this one factor, so circles stay round whatever the screen's
    // height. Radii and text sizes do not pass through rect() and must be multiplied by k
    // themselves.
    float k = list.screenSize.x > 0 ? list.screenSize.x / 540.0f : 1;
    auto rect = [&](float x0, float y0, float x1, float y1) {
      return ScreenRect{Vec2(x0, y0) * k, Vec2(x1, y1) * k};
    };
    OverlayQuad panel{rect(16, 24, 524, 156), Vec4(0.08f, 0.1f, 0.16f, 0.72f),
                      OverlayShape::RoundedRect, 28 * k};
    list.Add(panel);
    OverlayQuad ring{rect(36, 40, 136, 140), Vec4(1, 1, 1, 0.18f), OverlayShape::Circle};
    list.Add(ring);
    // Copying the ring keeps the timer on exactly the same circle; only colour and fill differ, so
    // the faint ring shows through where the 70% fill is missing.
    OverlayQuad timer = ring;
    timer.color = Vec4(1, 0.78f, 0.18f, 1);
    timer.fill = FillMethod::Radial360;
    timer.fillAmount = 0.7f;
    timer.fillOrigin = 2;
    list.Add(timer);
    // Turns the filled disc into a band: the outer circle is 100 units wide and this one 60, which
    // leaves 20 units all round. It has to be added after the timer and before the digit, and it
    // is opaque so that the timer's colour does not shine through.
    OverlayQuad hole{rect(56, 60, 116, 120), Vec4(0.08f, 0.1f, 0.16f, 1), OverlayShape::Circle};
    list.Add(hole);
    list.Add(OverlayText{rect(36, 40, 136, 140), "7", 34 * k, Vec4(1), TextAlign::Center});
    list.Add(OverlayText{rect(150, 40, 310, 140), "LEVEL 3\nfood 2 / 3", 28 * k,
                         Vec4(0.92f, 0.95f, 1, 1), TextAlign::Left});
    // The same size as the button but 6 units lower, so only a dark strip along the bottom edge
    // remains visible once the button is added over it.
    OverlayQuad shadow{rect(layout_.buttonMin.x, layout_.buttonMin.y - 6, layout_.buttonMax.x,
                            layout_.buttonMax.y - 6),
                       Vec4(0.05f, 0.3f, 0.14f, 1), OverlayShape::RoundedRect, 24 * k};
    list.Add(shadow);
    OverlayQuad button{
        rect(layout_.buttonMin.x, layout_.buttonMin.y, layout_.buttonMax.x, layout_.buttonMax.y),
        layout_.buttonColor, OverlayShape::RoundedRect, 24 * k};
    list.Add(button);
    // button.rect is already in screen pixels; passing it through rect() again would apply k
    // twice.
    list.Add(OverlayText{button.rect, "PLAY", 40 * k, Vec4(1), TextAlign::Center, 2 * k,
                         Vec4(0.05f, 0.3f, 0.14f, 1)});
  }

 private:
  RenderDemoLayout layout_;
};

// Makes a new material on each call. Objects share one only when the caller passes the same
// pointer on, as the dots and the far boxes do. An outline of 0 leaves the "_Outline" property
// unset rather than writing a zero.
std::shared_ptr<Material> Lit(const char* name, const Vec4& color, float outline) {
  auto m = std::make_shared<Material>(name, ShaderKind::Lit);
  m->SetColor(color);
  if (outline > 0) m->SetFloat("_Outline", outline);
  return m;
}

// The mesh and material pointers are moved into the renderer, so a caller that reuses a material
// must pass a copy of its pointer. `shadows` decides only whether the object casts a shadow.
GameObject* Shape(Scene& s, const char* name, MeshPtr mesh, std::shared_ptr<Material> mat,
                  const Vec3& at, const Vec3& euler = Vec3(0), bool shadows = true) {
  GameObject* o = s.CreateObject(name);
  o->transform().SetPosition(at);
  o->transform().SetEulerAngles(euler);
  auto* r = o->AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
  r->castShadows = shadows;
  return o;
}

// A stick figure from primitives, standing on the ground at `at`.
void Figure(Scene& s, const char* name, const Vec3& at, std::shared_ptr<Material> mat, float yaw) {
  GameObject* root = s.CreateObject(name);
  root->transform().SetPosition(at);
  root->transform().SetEulerAngles(Vec3(0, yaw, 0));
  // Parts are children of the root with local positions and angles, so the root's yaw turns the
  // whole figure. `mat` is captured by reference and copied for each part, which makes all six
  // share one material; moving it here would leave the later parts without one.
  auto part = [&](const char* n, MeshPtr mesh, const Vec3& local, const Vec3& euler) {
    GameObject* o = s.CreateObject(n, root);
    o->transform().SetLocalPosition(local);
    o->transform().SetLocalEulerAngles(euler);
    o->AddComponent<MeshRenderer>(std::move(mesh), mat);
  };
  part("Body", meshes::Capsule(0.22f, 1.0f), Vec3(0, 1.05f, 0), Vec3(0));
  part("Head", meshes::Sphere(0.26f), Vec3(0, 1.85f, 0), Vec3(0));
  part("LegL", meshes::Capsule(0.1f, 0.8f), Vec3(-0.14f, 0.4f, 0), Vec3(0, 0, 8));
  part("LegR", meshes::Capsule(0.1f, 0.8f), Vec3(0.14f, 0.4f, 0), Vec3(0, 0, -8));
  part("ArmL", meshes::Capsule(0.09f, 0.75f), Vec3(-0.38f, 1.2f, 0), Vec3(0, 0, 35));
  part("ArmR", meshes::Capsule(0.09f, 0.75f), Vec3(0.38f, 1.2f, 0), Vec3(0, 0, -35));
}

// Steps a throw at 0.05 s, adding gravity to the speed before moving the point. The first step
// takes the vertical speed from 6.2 to 5.71 and the height from 1.2 to 1.49. With these start
// values the loop ends after 28 steps, near x 1.04, z 2.0.
void Arc(Scene& s) {
  // A launch arc with dots along it and a mark where it lands.
  Vec3 p(-0.5f, 1.2f, -5.0f), v(1.1f, 6.2f, 5.0f);
  const Vec3 g(0, -9.81f, 0);
  std::vector<Vec3> points{p};
  auto dotMat = Lit("Dot", Vec4(1, 1, 1, 1), 0);
  dotMat->SetShader(ShaderKind::Unlit);
  int i = 0;
  // The step limit ends the loop even if the start values are changed so that the point does not
  // come down soon.
  while (p.y > 0.05f && i < 200) {
    v += g * 0.05f;
    p += v * 0.05f;
    points.push_back(p);
    // A dot on every third step gives nine here, the last at step 27 and height 0.30. The height
    // test keeps dots from sinking into the ground.
    if (++i % 3 == 0 && p.y > 0.1f) {
      Shape(s, "Dot", meshes::Sphere(0.07f, 10, 8), dotMat, p, Vec3(0), false);
    }
  }
  GameObject* line = s.CreateObject("Arc");
  auto* lr = line->AddComponent<LineRenderer>();
  lr->points = points;
  lr->width = 0.05f;
  lr->color = Vec4(1, 1, 1, 0.15f);
  lr->endColor = Vec4(1, 1, 1, 0.8f);
  // A copy, so the line keeps its true last point, slightly below ground at about -0.08, while the
  // mark is lifted to half its 0.04 thickness and rests on the ground.
  Vec3 land = points.back();
  land.y = 0.02f;
  Shape(s, "Mark", meshes::Cylinder(0.45f, 0.04f, 32), Lit("Mark", Vec4(1, 0.25f, 0.2f, 1), 0.03f),
        land, Vec3(0), false);
}

// Two contrasting systems: sparks that shrink to 0.3 of their size and are blended additively, and
// a puff that grows to 2.2 times its size. Both end at alpha 0, so particles fade out instead of
// vanishing at once.
void Particles(Scene& s) {
  GameObject* fire = s.CreateObject("Sparks");
  fire->transform().SetPosition(Vec3(1.5f, 0.1f, -4.0f));
  auto* ps = fire->AddComponent<ParticleSystem>();
  ps->emissionRate = 90;
  ps->startLifetime = Vec2(0.7f, 1.2f);
  ps->startSpeed = Vec2(3.0f, 4.5f);
  ps->startSize = Vec2(0.1f, 0.2f);
  ps->startColor = Vec4(1, 0.45f, 0.1f, 0.9f);
  ps->endColor = Vec4(1, 0.2f, 0.05f, 0);
  ps->endSizeMultiplier = 0.3f;
  ps->shapeAngle = 22;
  ps->gravityModifier = 0.6f;
  ps->blend = ParticleSystem::Blend::Additive;
  ps->seed = 7;
  // Comes after the settings, because the particles made here depend on them. 1.6 s is longer than
  // the longest lifetime of 1.2 s, so the first picture shows a fully developed stream; the puff's
  // 2.5 s against 2.2 s follows the same rule.
  ps->Simulate(1.6f);

  GameObject* puff = s.CreateObject("Puff");
  puff->transform().SetPosition(Vec3(-1.7f, 0.1f, -3.4f));
  auto* pp = puff->AddComponent<ParticleSystem>();
  pp->emissionRate = 25;
  pp->startLifetime = Vec2(1.5f, 2.2f);
  pp->startSpeed = Vec2(0.5f, 1.1f);
  pp->startSize = Vec2(0.5f, 0.8f);
  pp->startColor = Vec4(0.95f, 0.95f, 1, 0.8f);
  pp->endColor = Vec4(0.85f, 0.9f, 1, 0);
  pp->endSizeMultiplier = 2.2f;
  pp->shape = ParticleSystem::Shape::Sphere;
  pp->shapeRadius = 0.3f;
  pp->seed = 11;
  pp->Simulate(2.5f);
}

}  // namespace

// Call once per scene: nothing checks for objects from an earlier call, so a second one would add
// everything again.
RenderDemoLayout BuildRenderDemo(Scene& scene) {
  RenderDemoLayout layout;
  RenderSettings& rs = RenderSettings::Of(scene);
  auto sky = std::make_shared<Material>("Sky", ShaderKind::Sky);
  sky->SetColor("_ColorTop", Vec4(0.16f, 0.36f, 0.78f, 1));
  sky->SetColor("_ColorMid", Vec4(0.55f, 0.80f, 0.98f, 1));
  sky->SetColor("_ColorBot", Vec4(1.0f, 0.86f, 0.72f, 1));
  sky->SetFloat("_Middle", 0.56f);
  rs.skybox = sky;
  rs.fog = true;
  rs.fogColor = Vec4(0.93f, 0.86f, 0.80f, 1);
  rs.fogStartDistance = 10;
  rs.fogEndDistance = 42;
  rs.ambientLight = Vec4(0.42f, 0.44f, 0.52f, 1);

  GameObject* camObj = scene.CreateObject("Main Camera");
  camObj->transform().SetPosition(Vec3(0, 4.2f, -11.5f));
  camObj->transform().LookAt(Vec3(0, 1.6f, 1.5f));
  auto* cam = camObj->AddComponent<Camera>();
  cam->fieldOfView = 52;
  cam->backgroundColor = rs.fogColor;

  GameObject* sun = scene.CreateObject("Sun");
  sun->transform().SetEulerAngles(Vec3(52, -35, 0));
  auto* light = sun->AddComponent<Light>();
  light->color = Vec4(1, 0.96f, 0.88f, 1);
  light->intensity = 0.85f;

  auto ground = Lit("Ground", Vec4(0.86f, 0.80f, 0.62f, 1), 0);
  Shape(scene, "Ground", meshes::Plane(Vec2(40, 80), 1), ground, Vec3(0, 0, 20), Vec3(0), false);

  const float outline = 0.035f;
  // Solids rest on the ground at y = 0 because their centre height is half their size: radius 0.9
  // at 0.9, the 1.6 crate at 0.8, the 2.6 pillar at 1.3. Change size and height together.
  Shape(scene, "RedBall", meshes::Sphere(0.9f, 32, 24),
        Lit("Red", Vec4(0.92f, 0.24f, 0.24f, 1), outline), layout.redBall);
  Shape(scene, "Crate", meshes::RoundedBox(Vec3(1.6f), 0.18f, 4),
        Lit("Crate", Vec4(0.95f, 0.62f, 0.22f, 1), outline), Vec3(2.4f, 0.8f, 0.2f),
        Vec3(0, 28, 0));
  Shape(scene, "Pillar", meshes::Cylinder(0.45f, 2.6f, 28),
        Lit("Teal", Vec4(0.2f, 0.7f, 0.68f, 1), outline), Vec3(-4.0f, 1.3f, 5.5f));
  Shape(scene, "Cone", meshes::Cone(0.7f, 1.6f, 28),
        Lit("Purple", Vec4(0.6f, 0.42f, 0.9f, 1), outline), Vec3(4.2f, 0.8f, 6.0f));
  Shape(scene, "Block", meshes::Box(Vec3(1.2f, 0.6f, 2.4f)),
        Lit("Stone", Vec4(0.7f, 0.72f, 0.78f, 1), outline), Vec3(0.6f, 0.3f, 3.6f),
        Vec3(0, -15, 0));
  // A row into the distance shows the fog.
  auto far = Lit("Far", Vec4(0.35f, 0.55f, 0.85f, 1), outline);
  // Boxes alternate sides, from x -5.5, z 10 to x 5.5, z 45. With the camera at z -11.5 they lie
  // 21.5 to 56.5 ahead of it, so the row runs past the distance of 42 where the fog ends.
  for (int i = 0; i < 6; ++i) {
    float z = 10.0f + i * 7.0f;
    Shape(scene, "Far", meshes::RoundedBox(Vec3(1.4f, 2.5f, 1.4f), 0.2f, 3), far,
          Vec3(i % 2 ? 5.5f : -5.5f, 1.25f, z));
  }
  Figure(scene, "Friend", Vec3(-0.6f, 0, 0.8f), Lit("Friend", Vec4(0.25f, 0.5f, 0.95f, 1), outline),
         20);
  Figure(scene, "Opponent", Vec3(0.9f, 0, 6.5f),
         Lit("Opponent", Vec4(0.9f, 0.3f, 0.3f, 1), outline), 200);

  Arc(scene);
  Particles(scene);

  GameObject* text = scene.CreateObject("EndText");
  text->transform().SetPosition(layout.text);
  auto* tm = text->AddComponent<TextMesh>();
  tm->text = "你赢了!";
  tm->characterSize = 1.5f;
  tm->color = layout.textColor;
  tm->outlineColor = Vec4(0.45f, 0.18f, 0.05f, 1);
  tm->outlineWidth = 0.04f;
  tm->faceCamera = true;

  GameObject* ui = scene.CreateObject("Panel");
  ui->AddComponent<DemoPanel>(layout);
  return layout;
}

}  // namespace app
