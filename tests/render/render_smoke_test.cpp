// Draws the render demo offscreen (no display, no GPU: Mesa's llvmpipe) and checks pixels
// where the sky, a shape, the 3D text and the overlay button must be.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/render_demo.h"
#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "engine/platform/window/window.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/screenshot.h"
#include "engine/render/mesh.h"
#include "engine/render/overlay.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderers.h"
#include "engine/render/sky.h"

using namespace engine;

namespace {

constexpr int kW = 540, kH = 960;

struct Picture {
  std::vector<std::uint8_t> rgba;  // bottom-up
  Vec4 At(int x, int y) const {
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * kW + x) * 4];
    return Vec4(p[0], p[1], p[2], p[3]) / 255.0f;
  }
};

class RenderSmoke : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    WindowSettings ws;
    ws.width = kW;
    ws.height = kH;
    ws.hidden = true;
    ws.offscreen = true;
    std::string error;
    window_ = Window::Open(ws, &error).release();
    ASSERT_NE(window_, nullptr) << error;
  }
  static void TearDownTestSuite() {
    delete window_;
    window_ = nullptr;
  }

  void SetUp() override {
    ASSERT_NE(window_, nullptr);
    scene_ = std::make_unique<Scene>(1);
    loop_ = std::make_unique<Loop>(*scene_);
    renderer_ = scene_->AddSystem<GlRenderer>(*scene_, loop_.get());
    ASSERT_TRUE(renderer_->ok()) << renderer_->error();
    renderer_->SetViewport(kW, kH);
    layout_ = app::BuildRenderDemo(*scene_);
  }

  Picture Draw() {
    loop_->RunFrame(1.0 / 60, true);
    return Picture{ReadPixels(kW, kH)};
  }

  static Window* window_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<Loop> loop_;
  GlRenderer* renderer_ = nullptr;
  app::RenderDemoLayout layout_;
};

Window* RenderSmoke::window_ = nullptr;

float Distance(const Vec4& a, const Vec4& b) {
  return glm::length(Vec3(a) - Vec3(b));
}

}  // namespace

TEST_F(RenderSmoke, SkyShapeTextAndButtonAreWhereTheyBelong) {
  Picture pic = Draw();
  Camera* cam = Camera::Main(*scene_);
  ASSERT_NE(cam, nullptr);

  // Across the sky, from the top down to the horizon and out to the sides, each pixel matches
  // the gradient's sums for that pixel's ray.
  SkyGradient sky = SkyGradientOf(*RenderSettings::Of(*scene_).skybox);
  for (Vec2 px : {Vec2(270, 940), Vec2(30, 900), Vec2(510, 850), Vec2(40, 760), Vec2(500, 760),
                  Vec2(490, 650)}) {
    Vec4 want = SampleSkyDirection(sky, cam->ScreenPointToRay(px).direction);
    EXPECT_LT(Distance(pic.At(int(px.x), int(px.y)), want), 0.03f)
        << "sky at " << px.x << "," << px.y;
  }

  // The red ball's centre is red, lit and not sky.
  Vec3 ball = cam->WorldToScreenPoint(layout_.redBall);
  Vec4 red = pic.At(int(ball.x), int(ball.y));
  EXPECT_GT(red.r, red.g + 0.35f) << "ball pixel " << red.r << "," << red.g << "," << red.b;

  // Somewhere around the text's centre the glyphs show their colour.
  Vec3 text = cam->WorldToScreenPoint(layout_.text);
  int textPixels = 0;
  for (int y = int(text.y) - 40; y < int(text.y) + 40; ++y) {
    for (int x = int(text.x) - 150; x < int(text.x) + 150; ++x) {
      textPixels += Distance(pic.At(x, y), layout_.textColor) < 0.12f;
    }
  }
  EXPECT_GT(textPixels, 800) << "the 3D text was not drawn in its colour";

  // The overlay button is opaque and exactly its colour.
  Vec2 b = (layout_.buttonMin + layout_.buttonMax) * 0.5f + Vec2(60, 0);
  EXPECT_LT(Distance(pic.At(int(b.x), int(b.y)), layout_.buttonColor), 0.01f);
}

TEST_F(RenderSmoke, DrawingTwiceGivesTheSamePictureAndCountsWork) {
  Picture a = Draw();
  const GlRenderer::Stats& s = renderer_->stats();
  EXPECT_GT(s.meshes, 20);
  EXPECT_GT(s.particles, 50);
  EXPECT_GT(s.overlayItems, 5);
  // Without a camera only the overlay is drawn, over black.
  for (Camera* c : scene_->FindObjectsOfType<Camera>()) c->gameObject().SetActive(false);
  Picture dark = Draw();
  EXPECT_LT(glm::length(Vec3(dark.At(270, 900))), 0.01f);
  EXPECT_NE(a.rgba, dark.rgba);
}

namespace {
// One overlay text, drawn over black when the scene has no camera.
class OneText : public Component, public OverlayProducer {
 public:
  OverlayText text;
  void AppendOverlay(OverlayDrawList& list) const override { list.Add(text); }
};

// The picture of OneText with an outline `width` px wide in red of `alpha`.
void CheckOutline(const Picture& pic, float width, float alpha) {
  // Glyph pixels are white, outline pixels red; everything else black. The outline is eight
  // copies of the glyphs moved its width out in eight directions: a pixel off the glyphs whose
  // point moved back by one of the shifts lands in a glyph is red, and one whose moved points
  // all land a pixel or more away from any glyph's soft edge stays black.
  auto glyph = [&](int x, int y) { return pic.At(x, y).g > 0.9f; };
  auto ink = [&](int x, int y) { return pic.At(x, y).g > 0.2f; };
  // Tested off the ink; where copies overlap a see-through outline is darker, never lighter.
  auto outline = [&](int x, int y) { return pic.At(x, y).r > 0.85f * alpha; };
  auto dark = [&](int x, int y) { return glm::length(Vec3(pic.At(x, y))) < 0.05f; };
  Vec2 shifts[8];
  for (int i = 0; i < 8; ++i) {
    const float a = 0.785398f * static_cast<float>(i);
    shifts[i] = Vec2(std::cos(a), std::sin(a)) * width;
  }
  auto inkNear = [&](Vec2 p) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (ink(static_cast<int>(std::lround(p.x)) + dx, static_cast<int>(std::lround(p.y)) + dy)) {
          return true;
        }
      }
    }
    return false;
  };
  int glyphs = 0, outlined = 0, missing = 0, stray = 0;
  for (int y = 370; y < 590; ++y) {
    for (int x = 10; x < 530; ++x) {
      glyphs += glyph(x, y);
      if (ink(x, y)) continue;
      bool covered = false, near = false;
      for (const Vec2& s : shifts) {
        const Vec2 back = Vec2(x, y) - s;
        covered = covered || glyph(static_cast<int>(std::lround(back.x)),
                                   static_cast<int>(std::lround(back.y)));
        near = near || inkNear(back);
      }
      if (covered) {
        outlined += outline(x, y);
        missing += !outline(x, y);
      } else if (!near) {
        stray += !dark(x, y);
      }
    }
  }
  EXPECT_GT(glyphs, 2000) << "the glyphs were not drawn in their colour";
  EXPECT_GT(outlined, 1000);
  EXPECT_EQ(missing, 0) << "gaps in the outline next to the glyphs";
  EXPECT_EQ(stray, 0) << "outline drawn further out than its width";
}
}  // namespace

// An outlined text: the outline is the glyphs grown by its width, all round them and no further,
// in the outline's colour, with the glyphs on top in theirs. Opaque outlines and see-through ones
// are drawn in different ways; both are checked, the text at a whole pixel and between pixels.
TEST_F(RenderSmoke, TextOutlinesAreTheGlyphsGrownByTheirWidth) {
  for (Camera* c : scene_->FindObjectsOfType<Camera>()) c->gameObject().SetActive(false);
  for (OverlayProducer* p : scene_->FindObjectsOfType<OverlayProducer>()) {
    if (auto* c = dynamic_cast<Component*>(p)) c->gameObject().SetActive(false);
  }
  constexpr float kWidth = 3;
  auto* one = scene_->CreateObject("Text")->AddComponent<OneText>();
  struct Case {
    float alpha;  // of the outline's colour
    float shift;  // [Units: px] of the text's box
    const char* what;
  } cases[] = {
      {1.0f, 0.0f, "opaque"},
      {1.0f, 0.37f, "opaque, between pixels"},
      {0.6f, 0.0f, "see-through"},
      {0.6f, 0.37f, "see-through, between pixels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    one->text.rect = {Vec2(20 + c.shift, 380 + c.shift), Vec2(520 + c.shift, 580 + c.shift)};
    one->text.text = "HIT 田!";
    one->text.fontSize = 96;
    one->text.color = Vec4(1, 1, 1, 1);
    one->text.outlineWidth = kWidth;
    one->text.outlineColor = Vec4(1, 0, 0, c.alpha);
    CheckOutline(Draw(), kWidth, c.alpha);
  }
}

namespace {
// Overlay items as given, drawn over black when the scene has no camera.
class SomeItems : public Component, public OverlayProducer {
 public:
  OverlayDrawList items;
  void AppendOverlay(OverlayDrawList& list) const override {
    list.items.insert(list.items.end(), items.items.begin(), items.items.end());
  }
};
}  // namespace

// Neighbours in the overlay drawn with the same program share a call, and each keeps its own
// colour, shape and fill; a text's ring and glyphs, and the next text's, go in one call too.
TEST_F(RenderSmoke, OverlayNeighboursShareACallAndKeepTheirOwnLooks) {
  for (Camera* c : scene_->FindObjectsOfType<Camera>()) c->gameObject().SetActive(false);
  for (OverlayProducer* p : scene_->FindObjectsOfType<OverlayProducer>()) {
    if (auto* c = dynamic_cast<Component*>(p)) c->gameObject().SetActive(false);
  }
  auto* some = scene_->CreateObject("Items")->AddComponent<SomeItems>();
  auto quad = [](Vec2 lo, Vec2 hi, Vec4 color, OverlayShape shape, float radius = 0) {
    OverlayQuad q;
    q.rect = {lo, hi};
    q.color = color;
    q.shape = shape;
    q.cornerRadius = radius;
    return q;
  };
  const Vec4 red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1), white(1, 1, 1, 1);
  OverlayDrawList& list = some->items;
  list.Add(quad(Vec2(20, 20), Vec2(120, 120), red, OverlayShape::Rect));
  list.Add(quad(Vec2(140, 20), Vec2(240, 120), green, OverlayShape::Circle));
  list.Add(quad(Vec2(260, 20), Vec2(360, 120), blue, OverlayShape::RoundedRect, 30));
  OverlayQuad half = quad(Vec2(380, 20), Vec2(480, 120), white, OverlayShape::Rect);
  half.fill = FillMethod::Horizontal;
  half.fillAmount = 0.5f;
  list.Add(half);
  for (float y : {600.0f, 750.0f}) {
    OverlayText t;
    t.rect = {Vec2(20, y), Vec2(520, y + 120)};
    t.text = "HIT 田";
    t.fontSize = 96;
    t.color = green;
    t.outlineWidth = 3;
    t.outlineColor = red;
    list.Add(t);
  }
  list.Add(quad(Vec2(20, 300), Vec2(120, 400), blue, OverlayShape::Rect));
  Picture pic = Draw();
  EXPECT_EQ(renderer_->stats().drawCalls, 4)
      << "three quads; a partly filled one; two texts; a quad";
  struct Spot {
    Vec2 at;
    Vec4 want;
    const char* what;
  } spots[] = {
      {Vec2(70, 70), red, "the square"},
      {Vec2(190, 70), green, "the circle's centre"},
      {Vec2(143, 23), Vec4(0, 0, 0, 1), "the circle's corner"},
      {Vec2(310, 70), blue, "the rounded square"},
      {Vec2(263, 23), Vec4(0, 0, 0, 1), "the rounded square's corner"},
      {Vec2(268, 70), blue, "the rounded square's side"},
      {Vec2(400, 70), white, "the filled half"},
      {Vec2(460, 70), Vec4(0, 0, 0, 1), "the unfilled half"},
      {Vec2(70, 350), blue, "the quad after the texts"},
  };
  for (const Spot& s : spots) {
    EXPECT_LT(Distance(pic.At(static_cast<int>(s.at.x), static_cast<int>(s.at.y)), s.want), 0.02f)
        << s.what;
  }
  for (int y0 : {600, 750}) {
    int glyph = 0, ring = 0;
    for (int y = y0; y < y0 + 120; ++y) {
      for (int x = 20; x < 520; ++x) {
        glyph += Distance(pic.At(x, y), green) < 0.05f;
        ring += Distance(pic.At(x, y), red) < 0.05f;
      }
    }
    EXPECT_GT(glyph, 1000) << "the text at " << y0;
    EXPECT_GT(ring, 300) << "its outline at " << y0;
  }
}

// A still scene of its own: a camera, the sun, a ground and a row of outlined boxes that share
// one mesh and one material.
struct StillScene {
  Scene scene{1};
  Loop loop{scene};
  GlRenderer* renderer = nullptr;
  std::vector<MeshRenderer*> boxes;

  explicit StillScene(int boxCount) {
    renderer = scene.AddSystem<GlRenderer>(scene, &loop);
    renderer->SetViewport(kW, kH);
    GameObject* cam = scene.CreateObject("Main Camera");
    cam->transform().SetPosition(Vec3(0, 6, -10));
    cam->transform().LookAt(Vec3(0, 0, 2));
    cam->AddComponent<Camera>();
    GameObject* sun = scene.CreateObject("Sun");
    sun->transform().SetEulerAngles(Vec3(50, -30, 0));
    sun->AddComponent<Light>();
    auto ground = std::make_shared<Material>("Ground", ShaderKind::Lit);
    scene.CreateObject("Ground")
        ->AddComponent<MeshRenderer>(meshes::Plane(Vec2(30, 30), 1), ground)
        ->castShadows = false;
    auto mesh = meshes::Box(Vec3(0.6f));
    auto mat = std::make_shared<Material>("Box", ShaderKind::Lit);
    mat->SetColor(Vec4(0.9f, 0.3f, 0.2f, 1));
    mat->SetFloat("_Outline", 0.03f);
    for (int i = 0; i < boxCount; ++i) {
      GameObject* o = scene.CreateObject("Box");
      o->transform().SetPosition(
          Vec3(-4.0f + 0.9f * static_cast<float>(i % 10), 0.3f, static_cast<float>(i / 10)));
      boxes.push_back(o->AddComponent<MeshRenderer>(mesh, mat));
    }
  }
  Picture Draw() {
    loop.RunFrame(1.0 / 60, true);
    return Picture{ReadPixels(kW, kH)};
  }
};

TEST_F(RenderSmoke, RepeatedMeshesShareTheirDrawCalls) {
  StillScene few(3), many(30);
  few.Draw();
  many.Draw();
  const GlRenderer::Stats& a = few.renderer->stats();
  const GlRenderer::Stats& b = many.renderer->stats();
  EXPECT_EQ(a.drawCalls, b.drawCalls) << "shadow, box, outline and ground: one call each";
  EXPECT_LE(b.drawCalls, 4);
  // Every box is drawn three times: into the shadow map, lit, and as its outline.
  EXPECT_EQ(b.triangles - a.triangles, 27 * 3 * 12);
  EXPECT_GE(b.shadowMapSize, 256);
  EXPECT_LE(b.shadowMapSize, 2048);
}

TEST_F(RenderSmoke, TheShadowMapIsDrawnAgainOnlyWhenACasterMoves) {
  StillScene still(5);
  Picture first = still.Draw();
  EXPECT_GT(still.renderer->stats().shadowTexels, 0);
  Picture kept = still.Draw();
  EXPECT_EQ(still.renderer->stats().shadowTexels, 0) << "nothing moved";
  EXPECT_EQ(first.rgba, kept.rgba) << "the kept map casts the same shadows";

  Transform& t = still.boxes[2]->transform();
  t.SetPosition(t.position() + Vec3(0, 0, 1.5f));
  Picture moved = still.Draw();
  EXPECT_GT(still.renderer->stats().shadowTexels, 0);
  EXPECT_NE(moved.rgba, kept.rgba);
}

// A mesh's shadow caster throws the shadow in its place, while the mesh itself is what is seen.
// The caster here is a slab far wider than the ball drawn, so the two shadows tell them apart.
TEST_F(RenderSmoke, AShadowCasterStandsInForItsMeshInTheShadowMapOnly) {
  struct Case {
    const char* name;
    bool caster;
    bool groundBesideTheBallShadowed;
  };
  const Case cases[] = {{"the mesh casts", false, false}, {"the slab casts", true, true}};
  long long triangles[2] = {};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene{1};
    Loop loop{scene};
    auto* renderer = scene.AddSystem<GlRenderer>(scene, &loop);
    renderer->SetViewport(kW, kH);
    GameObject* camObject = scene.CreateObject("Main Camera");
    camObject->transform().SetPosition(Vec3(0, 8, -8));
    camObject->transform().LookAt(Vec3(0, 0, 0));
    auto* cam = camObject->AddComponent<Camera>();
    scene.CreateObject("Sun")->AddComponent<Light>()->transform().SetEulerAngles(Vec3(90, 0, 0));
    auto grey = std::make_shared<Material>("Grey", ShaderKind::Lit);
    grey->SetColor(Vec4(0.5f, 0.5f, 0.5f, 1));
    scene.CreateObject("Ground")
        ->AddComponent<MeshRenderer>(meshes::Plane(Vec2(30, 30), 1), grey)
        ->castShadows = false;
    MeshPtr ball = meshes::Sphere(0.3f, 16, 12);
    if (c.caster) ball->shadowCaster = meshes::Box(Vec3(3, 0.2f, 3));
    GameObject* o = scene.CreateObject("Ball");
    o->transform().SetPosition(Vec3(0, 2, 0));
    o->AddComponent<MeshRenderer>(ball, grey);

    loop.RunFrame(1.0 / 60, true);
    const Picture picture{ReadPixels(kW, kH)};
    auto shadowed = [&](const Vec3& world) {
      const Vec3 screen = cam->WorldToScreenPoint(world);
      const Vec4 got = picture.At(static_cast<int>(std::lround(screen.x)),
                                  static_cast<int>(std::lround(screen.y)));
      const Vec3 ambient(RenderSettings::Of(scene).ambientLight);
      return Distance(got, Vec4(Vec3(0.5f) * ambient, 1)) < 0.03f;
    };
    EXPECT_TRUE(shadowed(Vec3(0, 0, 0))) << "under the ball";
    EXPECT_EQ(shadowed(Vec3(1.0f, 0, 0.5f)), c.groundBesideTheBallShadowed);
    EXPECT_FALSE(shadowed(Vec3(2.5f, 0, 0))) << "beyond the slab";
    triangles[c.caster ? 1 : 0] = renderer->stats().triangles;
  }
  // The ball is drawn in both; only what goes into the shadow map differs.
  const long long ballTriangles =
      static_cast<long long>(meshes::Sphere(0.3f, 16, 12)->triangleCount());
  EXPECT_EQ(triangles[0] - triangles[1], ballTriangles - 12);
}

// Lit, shadowed, textured and unlit surfaces under each kind of fog: every pixel is what the
// shading model gives for its material, whatever mix of features the frame needs.
TEST_F(RenderSmoke, EachSurfaceIsShadedAsItsMaterialAndTheFogSay) {
  struct Case {
    const char* name;
    bool fog;
    FogMode mode;
  };
  const Case cases[] = {{"no fog", false, FogMode::Linear},
                        {"linear", true, FogMode::Linear},
                        {"exponential", true, FogMode::Exponential},
                        {"exponential squared", true, FogMode::ExponentialSquared}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene{1};
    Loop loop{scene};
    auto* renderer = scene.AddSystem<GlRenderer>(scene, &loop);
    renderer->SetViewport(kW, kH);
    RenderSettings& rs = RenderSettings::Of(scene);
    rs.fog = c.fog;
    rs.fogMode = c.mode;
    rs.fogColor = Vec4(0.9f, 0.2f, 0.6f, 1);
    rs.fogStartDistance = 5;
    rs.fogEndDistance = 25;
    rs.fogDensity = 0.06f;
    GameObject* camObject = scene.CreateObject("Main Camera");
    camObject->transform().SetPosition(Vec3(0, 8, -8));
    camObject->transform().LookAt(Vec3(0, 0, 0));
    auto* cam = camObject->AddComponent<Camera>();
    scene.CreateObject("Sun")->AddComponent<Light>()->transform().SetEulerAngles(Vec3(90, 0, 0));

    auto material = [](ShaderKind kind, const Vec4& color) {
      auto m = std::make_shared<Material>("M", kind);
      m->SetColor(color);
      return m;
    };
    auto plane = [&](const Vec3& at, const Vec2& size, std::shared_ptr<Material> m) {
      GameObject* o = scene.CreateObject("Plane");
      o->transform().SetPosition(at);
      auto* r = o->AddComponent<MeshRenderer>(meshes::Plane(size, 1), std::move(m));
      r->castShadows = false;
      return r;
    };
    const Vec4 grey(0.5f, 0.5f, 0.5f, 1);
    plane(Vec3(0), Vec2(30, 30), material(ShaderKind::Lit, grey));
    auto textured = material(ShaderKind::Lit, Vec4(1));
    auto texture = std::make_shared<Texture>();
    texture->width = texture->height = 1;
    texture->rgba = {51, 153, 51, 255};
    textured->SetTexture("_MainTex", texture);
    plane(Vec3(-3, 0.02f, 0), Vec2(2, 2), textured);
    plane(Vec3(0, 0.02f, 2), Vec2(2, 2), material(ShaderKind::Unlit, Vec4(0.2f, 0.3f, 0.9f, 1)));
    // A slab high over the ground throws its shadow straight down.
    GameObject* slab = scene.CreateObject("Slab");
    slab->transform().SetPosition(Vec3(3, 2, 0));
    slab->AddComponent<MeshRenderer>(meshes::Box(Vec3(2, 0.2f, 2)),
                                     material(ShaderKind::Lit, grey));

    loop.RunFrame(1.0 / 60, true);
    const Picture picture{ReadPixels(kW, kH)};
    const Vec3 eye = camObject->transform().position();
    const Vec3 ambient(rs.ambientLight);
    auto expectAt = [&](const char* what, const Vec3& world, const Vec3& shaded) {
      const Vec3 screen = cam->WorldToScreenPoint(world);
      const Vec3 want = glm::mix(glm::min(shaded, Vec3(1)), Vec3(rs.fogColor),
                                 rs.FogFactor(glm::distance(world, eye)));
      const Vec4 got = picture.At(static_cast<int>(std::lround(screen.x)),
                                  static_cast<int>(std::lround(screen.y)));
      EXPECT_LT(Distance(got, Vec4(want, 1)), 0.03f)
          << what << ": got " << got.r << " " << got.g << " " << got.b << ", want " << want.r << " "
          << want.g << " " << want.b;
    };
    expectAt("lit ground", Vec3(0, 0, -2), Vec3(grey) * (ambient + 1.0f));
    expectAt("ground in the slab's shadow", Vec3(3, 0, 0), Vec3(grey) * ambient);
    expectAt("textured", Vec3(-3, 0.02f, 0), Vec3(0.2f, 0.6f, 0.2f) * (ambient + 1.0f));
    expectAt("unlit", Vec3(0, 0.02f, 2), Vec3(0.2f, 0.3f, 0.9f));
  }
}

// A saved picture is what the screen shows: top row first, and opaque whatever blending left in
// the framebuffer's alpha.
TEST(Screenshot, ImageIsTopRowFirstWithoutTheFramebuffersAlpha) {
  // 2 × 2, bottom row first as GL reads it; alphas as a blended overlay leaves them.
  const std::vector<std::uint8_t> bottomUp = {1, 2, 3, 66,  4,  5,  6,  0,  //
                                              7, 8, 9, 255, 10, 11, 12, 128};
  const std::vector<std::uint8_t> want = {7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6};
  EXPECT_EQ(ScreenImage(2, 2, bottomUp), want);
  EXPECT_TRUE(ScreenImage(2, 3, bottomUp).empty()) << "too few pixels for the size";
  EXPECT_TRUE(ScreenImage(0, 2, bottomUp).empty());
}

// A floor in tiles is drawn with less on the tiles no shadow or fog reaches, and looks just as
// the whole slab does: a tile spared the lookup or the fog wrongly would show as a patch.
TEST_F(RenderSmoke, AFloorInTilesLooksAsTheWholeSlab) {
  struct Case {
    const char* name;
    bool fog;
    FogMode mode;
    bool someUnfogged;
  };
  const Case cases[] = {{"no fog", false, FogMode::Linear, false},
                        {"linear fog", true, FogMode::Linear, true},
                        {"exponential fog", true, FogMode::Exponential, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole slab; the tiles; the tiles as GLES draws them, run by run.
    Picture pictures[3];
    GlRenderer::Stats stats[3];
    for (int variant = 0; variant < 3; ++variant) {
      const bool tiled = variant > 0;
      Scene scene{1};
      Loop loop{scene};
      GlRenderer::Settings settings;
      settings.gles = variant == 2;
      auto* renderer = scene.AddSystem<GlRenderer>(scene, &loop, settings);
      ASSERT_TRUE(renderer->ok()) << renderer->error();
      renderer->SetViewport(kW, kH);
      RenderSettings& rs = RenderSettings::Of(scene);
      rs.fog = c.fog;
      rs.fogMode = c.mode;
      rs.fogColor = Vec4(0.9f, 0.2f, 0.6f, 1);
      rs.fogStartDistance = 12;
      rs.fogEndDistance = 40;
      rs.fogDensity = 0.03f;
      GameObject* camObject = scene.CreateObject("Main Camera");
      camObject->transform().SetPosition(Vec3(0, 8, -8));
      camObject->transform().LookAt(Vec3(0, 0, 4));
      camObject->AddComponent<Camera>();
      // A slanting sun: the shadows fall beside their casters, across several tiles.
      scene.CreateObject("Sun")->AddComponent<Light>()->transform().SetEulerAngles(Vec3(55, 30, 0));
      auto grey = std::make_shared<Material>("Grey", ShaderKind::Lit);
      grey->SetColor(Vec4(0.5f, 0.6f, 0.4f, 1));
      const Vec3 slab(40, 0.2f, 40);
      scene.CreateObject("Floor")
          ->AddComponent<MeshRenderer>(tiled ? meshes::TiledTopBox(slab, 2) : meshes::Box(slab),
                                       grey)
          ->castShadows = false;
      const Vec3 casters[] = {{2, 2, 0}, {-3, 1, 5}, {0, 0.6f, 12}};
      for (const Vec3& at : casters) {
        GameObject* o = scene.CreateObject("Caster");
        o->transform().SetPosition(at);
        o->AddComponent<MeshRenderer>(meshes::Box(Vec3(1.2f, 0.4f, 0.8f)), grey);
      }
      loop.RunFrame(1.0 / 60, true);
      pictures[variant] = Picture{ReadPixels(kW, kH)};
      stats[variant] = renderer->stats();
    }
    for (int variant = 1; variant < 3; ++variant) {
      SCOPED_TRACE(variant == 1 ? "tiles" : "tiles run by run");
      int differing = 0;
      for (std::size_t i = 0; i < pictures[0].rgba.size(); ++i) {
        if (std::abs(pictures[0].rgba[i] - pictures[variant].rgba[i]) > 2) ++differing;
      }
      // A few pixels on tile seams may round the other way, on a shadow's edge.
      EXPECT_LE(differing, 20);
      EXPECT_GT(stats[variant].unshadowedTriangles, 0) << "most tiles are out of every shadow";
      EXPECT_EQ(stats[variant].unfoggedTriangles > 0, c.someUnfogged);
    }
    EXPECT_EQ(stats[0].unshadowedTriangles, 0) << "the whole slab is reached by shadows";
    EXPECT_GT(stats[2].drawCalls, stats[1].drawCalls) << "one call per run";
  }
}

// The sky leaves out the cells a floor covers whole, and the picture stays the same: a cell left
// out where the floor is cut by the near or the far plane would show the clear colour there.
// Seen from above its middle, only the cells its top covers are left out: where the near plane
// cuts it, its inside shows.
TEST_F(RenderSmoke, TheSkyLeftOutUnderAFloorChangesNoPixel) {
  struct Case {
    const char* name;
    Vec3 eye;
    float farPlane;
    bool someLeftOut;
  };
  const Case cases[] = {{"the floor all in front", Vec3(0, 3, -16), 1000, true},
                        {"the floor reaching behind the eye", Vec3(0, 3, -6), 1000, true},
                        {"the floor's far part past the far plane", Vec3(0, 3, -16), 20, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The floor as a box, and as the same box with one triangle twice, which draws the same
    // pixels but is not taken for a plain box.
    Picture pictures[2];
    GlRenderer::Stats stats[2];
    for (int variant = 0; variant < 2; ++variant) {
      Scene scene{1};
      Loop loop{scene};
      auto* renderer = scene.AddSystem<GlRenderer>(scene, &loop);
      ASSERT_TRUE(renderer->ok()) << renderer->error();
      renderer->SetViewport(kW, kH);
      auto sky = std::make_shared<Material>("Sky", ShaderKind::Sky);
      RenderSettings::Of(scene).skybox = sky;
      GameObject* camObject = scene.CreateObject("Main Camera");
      camObject->transform().SetPosition(c.eye);
      camObject->transform().LookAt(Vec3(0, 0, 2));
      camObject->AddComponent<Camera>()->farClipPlane = c.farPlane;
      camObject->GetComponent<Camera>()->backgroundColor = Vec4(1, 0, 1, 1);
      scene.CreateObject("Sun")->AddComponent<Light>()->transform().SetEulerAngles(Vec3(55, 30, 0));
      auto grey = std::make_shared<Material>("Grey", ShaderKind::Lit);
      grey->SetColor(Vec4(0.5f, 0.6f, 0.4f, 1));
      MeshPtr floor = meshes::Box(Vec3(20, 0.2f, 20));
      if (variant == 1) {
        floor->indices.insert(floor->indices.end(),
                              {floor->indices[0], floor->indices[1], floor->indices[2]});
      }
      scene.CreateObject("Floor")->AddComponent<MeshRenderer>(floor, grey)->castShadows = false;
      loop.RunFrame(1.0 / 60, true);
      pictures[variant] = Picture{ReadPixels(kW, kH)};
      stats[variant] = renderer->stats();
    }
    int differing = 0;
    for (std::size_t i = 0; i < pictures[0].rgba.size(); ++i) {
      differing += pictures[0].rgba[i] != pictures[1].rgba[i];
    }
    EXPECT_EQ(differing, 0);
    // The twice-drawn triangle is the one more; the rest are the sky's cells left out.
    const long long leftOut = stats[1].triangles - 1 - stats[0].triangles;
    EXPECT_EQ(leftOut > 0, c.someLeftOut) << leftOut << " sky triangles left out";
    EXPECT_EQ(stats[0].drawCalls, stats[1].drawCalls);
  }
}
