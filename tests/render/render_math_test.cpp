// The maths the GPU repeats per pixel, checked on the CPU: sky bands, fills and shapes, drawn
// poses between physics steps, the camera's screen convention, fog, meshes, particles and
// which boxes the view leaves out, and where the sky cannot show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/overlay_math.h"
#include "engine/render/particle_system.h"
#include "engine/render/pose_interpolation.h"
#include "engine/render/render_settings.h"
#include "engine/render/shading_reach.h"
#include "engine/render/sky.h"
#include "engine/render/sky_cover.h"
#include "engine/render/view_culling.h"

using namespace engine;

namespace {

void ExpectColor(const Vec4& got, const Vec4& want, const char* what) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 1e-4f) << what << " channel " << i;
}

const SkyGradient kSky{Vec4(0, 0, 1, 1), Vec4(0, 1, 0, 1), Vec4(1, 0, 0, 1), 0.25f};

// A portrait camera at z = -10 looking along +z, as the game draws.
Camera* PortraitCamera(Scene& scene) {
  GameObject* o = scene.CreateObject("Cam");
  o->transform().SetPosition(Vec3(0, 0, -10));
  auto* cam = o->AddComponent<Camera>();
  cam->pixelSize = Vec2(540, 960);
  return cam;
}

}  // namespace

TEST(SkyGradient, BandsMeetAtTheMiddleAndEndAtThePoles) {
  struct Case {
    float h;
    Vec4 want;
    const char* what;
  } cases[] = {
      {0.0f, Vec4(1, 0, 0, 1), "straight down is the bottom colour"},
      {0.125f, Vec4(0.5f, 0.5f, 0, 1), "halfway up the lower band"},
      {0.25f, Vec4(0, 1, 0, 1), "the middle colour sits at _Middle, not at 0.5"},
      {0.625f, Vec4(0, 0.5f, 0.5f, 1), "halfway up the upper band"},
      {1.0f, Vec4(0, 0, 1, 1), "straight up is the top colour"},
      {-3.0f, Vec4(1, 0, 0, 1), "below range clamps"},
      {7.0f, Vec4(0, 0, 1, 1), "above range clamps"},
  };
  for (const Case& c : cases) ExpectColor(SampleSky(kSky, c.h), c.want, c.what);
}

TEST(SkyGradient, DirectionsMapToHeightAndMaterialNamesAreRead) {
  ExpectColor(SampleSkyDirection(kSky, Vec3(0, 5, 0)), kSky.top, "up, not unit length");
  ExpectColor(SampleSkyDirection(kSky, Vec3(0, -1, 0)), kSky.bottom, "down");
  ExpectColor(SampleSkyDirection(kSky, Vec3(0)), SampleSky(kSky, 0.5f), "zero reads as horizon");

  Material m("Sky", ShaderKind::Sky);
  m.SetColor("_ColorTop", kSky.top);
  m.SetColor("_ColorMid", kSky.middle);
  m.SetColor("_ColorBot", kSky.bottom);
  m.SetFloat("_Middle", 0.25f);
  SkyGradient g = SkyGradientOf(m);
  ExpectColor(SampleSky(g, 0.25f), kSky.middle, "from the material");
  // A middle band pinned to the top edge still gives finite colours.
  g.middlePosition = 1;
  Vec4 c = SampleSky(g, 1);
  EXPECT_TRUE(std::isfinite(c.r) && std::isfinite(c.g));
}

TEST(OverlayFill, LinearFillsFromEitherEdge) {
  OverlayQuad q;
  q.fillAmount = 0.3f;
  struct Case {
    FillMethod method;
    int origin;
    Vec2 uv;
    bool covered;
  } cases[] = {
      {FillMethod::Horizontal, 0, {0.29f, 0.5f}, true},
      {FillMethod::Horizontal, 0, {0.31f, 0.5f}, false},
      {FillMethod::Horizontal, 1, {0.71f, 0.5f}, true},
      {FillMethod::Horizontal, 1, {0.69f, 0.5f}, false},
      {FillMethod::Vertical, 0, {0.5f, 0.2f}, true},
      {FillMethod::Vertical, 0, {0.5f, 0.4f}, false},
      {FillMethod::Vertical, 1, {0.5f, 0.9f}, true},
      {FillMethod::Vertical, 1, {0.5f, 0.6f}, false},
  };
  for (const Case& c : cases) {
    q.fill = c.method;
    q.fillOrigin = c.origin;
    EXPECT_EQ(FillCovers(q, c.uv), c.covered) << "method " << int(c.method) << " origin "
                                              << c.origin << " at " << c.uv.x << "," << c.uv.y;
  }
}

TEST(OverlayFill, RadialSweepsClockwiseFromItsOrigin) {
  OverlayQuad q;
  q.fill = FillMethod::Radial360;
  q.fillAmount = 0.3f;  // a bit more than a quarter turn
  q.fillOrigin = 2;     // from the top
  const Vec2 right(0.9f, 0.5f), left(0.1f, 0.5f), bottom(0.5f, 0.1f);
  EXPECT_TRUE(FillCovers(q, right)) << "clockwise from the top reaches the right first";
  EXPECT_FALSE(FillCovers(q, left));
  EXPECT_FALSE(FillCovers(q, bottom));
  q.fillClockwise = false;
  EXPECT_TRUE(FillCovers(q, left)) << "counter-clockwise reaches the left first";
  EXPECT_FALSE(FillCovers(q, right));

  EXPECT_NEAR(RadialFraction(0, true, Vec2(0.1f, 0.5f)), 0.25f, 1e-5f) << "bottom, clockwise: left";
  EXPECT_NEAR(RadialFraction(1, true, Vec2(0.5f, 0.1f)), 0.25f, 1e-5f)
      << "right, clockwise: bottom";
  EXPECT_NEAR(RadialFraction(3, false, Vec2(0.5f, 0.1f)), 0.25f, 1e-5f) << "left, ccw: bottom";
}

TEST(OverlayFill, AmountsAtTheEndsShowAllOrNothing) {
  OverlayQuad q;
  q.fill = FillMethod::Radial360;
  for (Vec2 uv : {Vec2(0.5f, 0.9f), Vec2(0.9f, 0.5f), Vec2(0.01f, 0.01f)}) {
    q.fillAmount = 0;
    EXPECT_FALSE(FillCovers(q, uv));
    q.fillAmount = 1;
    EXPECT_TRUE(FillCovers(q, uv));
    q.fillAmount = 1.5f;
    EXPECT_TRUE(FillCovers(q, uv));
  }
  q.fill = FillMethod::None;
  q.fillAmount = 0;
  EXPECT_TRUE(FillCovers(q, Vec2(0.5f))) << "no fill method ignores the amount";
}

TEST(OverlayShape, RoundedCornersAndCirclesCutTheRect) {
  OverlayQuad q;
  q.rect = {Vec2(0, 0), Vec2(100, 40)};
  const Vec2 corner(49.5f, 19.5f), middle(0, 0), edge(49.6f, 0);
  q.shape = OverlayShape::Rect;
  EXPECT_GT(ShapeCoverage(q, corner), 0.9f);
  q.shape = OverlayShape::RoundedRect;
  q.cornerRadius = 10;
  EXPECT_EQ(ShapeCoverage(q, corner), 0.0f) << "the corner pixel lies outside the arc";
  EXPECT_GT(ShapeCoverage(q, edge), 0.5f) << "the straight edge is untouched";
  EXPECT_EQ(ShapeCoverage(q, middle), 1.0f);
  q.shape = OverlayShape::Circle;
  EXPECT_EQ(ShapeCoverage(q, Vec2(40, 15)), 0.0f) << "an ellipse, not a stadium";
  EXPECT_EQ(ShapeCoverage(q, Vec2(45, 0)), 1.0f) << "it reaches the sides of the rect";
  EXPECT_EQ(ShapeCoverage(q, Vec2(0, 19)), 1.0f);
  q.cornerRadius = 500;
  q.shape = OverlayShape::RoundedRect;
  EXPECT_NEAR(RoundedRectDistance(Vec2(0, 20), Vec2(50, 20), 500), 0, 1e-4f)
      << "a radius past the half size is clamped";
}

TEST(PoseInterpolation, BlendsBetweenStepsAndTakesTheShortWayRound) {
  Pose before{Vec3(0, 0, 0), AngleAxis(0, vec3::up)};
  Pose after{Vec3(2, 0, -4), AngleAxis(90, vec3::up)};
  Pose half = InterpolatePose(before, after, 0.5f);
  EXPECT_NEAR(glm::distance(half.position, Vec3(1, 0, -2)), 0, 1e-5f);
  EXPECT_NEAR(AngleBetween(half.rotation, AngleAxis(45, vec3::up)), 0, 0.05f);
  EXPECT_NEAR(glm::distance(InterpolatePose(before, after, 0).position, before.position), 0, 1e-6f);
  EXPECT_NEAR(glm::distance(InterpolatePose(before, after, 3).position, after.position), 0, 1e-6f);

  // The same rotation written with the opposite sign must not swing the long way.
  Pose flipped{Vec3(0), -AngleAxis(10, vec3::up)};
  Pose mid = InterpolatePose(Pose{Vec3(0), AngleAxis(0, vec3::up)}, flipped, 0.5f);
  EXPECT_NEAR(AngleBetween(mid.rotation, AngleAxis(5, vec3::up)), 0, 0.05f);
}

TEST(PoseInterpolation, AlphaComesFromTheBacklogAndTheCorrectionMovesChildrenToo) {
  EXPECT_FLOAT_EQ(InterpolationAlpha(0.0085, 0.017f), 0.5f);
  EXPECT_FLOAT_EQ(InterpolationAlpha(0.05, 0.017f), 1.0f);
  EXPECT_FLOAT_EQ(InterpolationAlpha(0.01, 0), 1.0f) << "no stepping (time scale 0): real pose";

  Pose before{Vec3(0, 0, 0), IdentityQuat()};
  Pose after{Vec3(0, 0, 10), AngleAxis(90, vec3::up)};
  Mat4 c = DrawnPoseCorrection(before, after, 0);
  // A point 1 m along the body's x, drawn where it was before the step.
  Vec3 child = after.position + after.rotation * Vec3(1, 0, 0);
  Vec3 drawn = Vec3(c * Vec4(child, 1));
  EXPECT_NEAR(glm::distance(drawn, Vec3(1, 0, 0)), 0, 1e-4f);
  Mat4 none = DrawnPoseCorrection(before, after, 1);
  EXPECT_NEAR(glm::distance(Vec3(none * Vec4(child, 1)), child), 0, 1e-4f);
}

TEST(Camera, ScreenPointsUseTheBottomLeftOriginAndRoundTrip) {
  Scene scene;
  Camera* cam = PortraitCamera(scene);
  Vec3 centre = cam->WorldToScreenPoint(Vec3(0, 0, 0));
  EXPECT_NEAR(centre.x, 270, 1e-3f);
  EXPECT_NEAR(centre.y, 480, 1e-3f);
  EXPECT_NEAR(centre.z, 10, 1e-4f) << "z is the distance in front";
  EXPECT_GT(cam->WorldToScreenPoint(Vec3(0, 1, 0)).y, 480) << "up in the world is up on screen";
  EXPECT_GT(cam->WorldToScreenPoint(Vec3(1, 0, 0)).x, 270) << "+x is to the right, looking +z";
  EXPECT_LT(cam->WorldToScreenPoint(Vec3(0, 0, -20)).z, 0) << "behind the camera";

  for (Vec2 px : {Vec2(10, 20), Vec2(500, 900), Vec2(270, 480)}) {
    Ray r = cam->ScreenPointToRay(px);
    Vec3 p = r.GetPoint(7);
    Vec3 back = cam->WorldToScreenPoint(p);
    EXPECT_NEAR(back.x, px.x, 0.01f);
    EXPECT_NEAR(back.y, px.y, 0.01f);
  }
  EXPECT_EQ(Camera::Main(scene), cam);
  cam->gameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(scene), nullptr);
}

TEST(RenderSettings, FogCoversByDistanceAndIsFoundOnTheScene) {
  Scene scene;
  RenderSettings& rs = RenderSettings::Of(scene);
  EXPECT_EQ(&RenderSettings::Of(scene), &rs) << "one per scene";
  EXPECT_EQ(rs.FogFactor(100), 0) << "fog off";
  rs.fog = true;
  rs.fogStartDistance = 10;
  rs.fogEndDistance = 30;
  EXPECT_EQ(rs.FogFactor(5), 0);
  EXPECT_FLOAT_EQ(rs.FogFactor(20), 0.5f);
  EXPECT_EQ(rs.FogFactor(40), 1);
  rs.fogMode = FogMode::Exponential;
  rs.fogDensity = 0.1f;
  EXPECT_NEAR(rs.FogFactor(10), 1 - std::exp(-1.0f), 1e-5f);
}

TEST(Meshes, EveryBuilderWindsOutwardsWithUnitNormals) {
  struct Case {
    const char* name;
    MeshPtr mesh;
  } cases[] = {
      {"box", meshes::Box(Vec3(1, 2, 3))},
      {"sphere", meshes::Sphere(0.5f)},
      {"coarse sphere", meshes::Sphere(0.5f, 8, 6)},
      {"capsule", meshes::Capsule(0.3f, 2)},
      {"coarse capsule", meshes::Capsule(0.05f, 0.4f, 6, 2)},
      {"ball-like capsule", meshes::Capsule(0.3f, 0.6f, 8, 2)},
      {"cylinder", meshes::Cylinder(0.5f, 1)},
      {"cone", meshes::Cone(0.5f, 1)},
      {"plane", meshes::Plane(Vec2(4), 3)},
      {"rounded", meshes::RoundedBox(Vec3(1), 0.2f, 3)},
      {"open top", meshes::OpenTopBox(Vec3(4, 1, 3), 0.1f)},
      {"tiled top", meshes::TiledTopBox(Vec3(5, 0.1f, 3), 2)},
  };
  for (const Case& c : cases) {
    const Mesh& m = *c.mesh;
    ASSERT_GT(m.triangleCount(), 0u) << c.name;
    ASSERT_EQ(m.normals.size(), m.positions.size()) << c.name;
    int inward = 0, flat = 0;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
      Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
           d = m.positions[m.indices[i + 2]];
      Vec3 n = glm::cross(b - a, d - a);
      Vec3 centre = (a + b + d) / 3.0f;
      // Outward from the centre (the plane: upwards).
      Vec3 out = c.mesh->name == "Plane" ? vec3::up : centre;
      if (glm::length(n) > 1e-9f && glm::dot(n, out) < 0) ++inward;
      // A triangle with no area draws nothing but is still set up by the rasteriser.
      if (glm::length(n) <= 1e-9f) ++flat;
    }
    EXPECT_EQ(inward, 0) << c.name;
    EXPECT_EQ(flat, 0) << c.name;
    for (const Vec3& n : m.normals) ASSERT_NEAR(glm::length(n), 1, 1e-3f) << c.name;
  }
  Vec3 size = meshes::Capsule(0.3f, 2)->boundsMax() - meshes::Capsule(0.3f, 2)->boundsMin();
  EXPECT_NEAR(size.y, 2, 1e-4f) << "a capsule's height includes its caps";
  Vec3 rounded = meshes::RoundedBox(Vec3(1, 2, 3), 0.2f)->boundsMax();
  EXPECT_NEAR(rounded.z, 1.5f, 1e-4f) << "rounding keeps the outer size";
}

// The top of an open-top box covers exactly the frame round its opening: nothing over the
// opening, no gap in the frame.
TEST(Meshes, AnOpenTopBoxCoversOnlyTheFrameOfItsTop) {
  struct Case {
    Vec3 size;
    float rim, frameArea;
  } cases[] = {
      {Vec3(4, 1, 3), 0.1f, 4 * 3 - 3.8f * 2.8f},
      {Vec3(2, 1, 1), 0.0f, 0},              // no frame: wholly open
      {Vec3(2, 1, 1), 5.0f, 2 * 1 - 1 * 0},  // clamped: the frame closes the top in the short side
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rim);
    const MeshPtr m = meshes::OpenTopBox(c.size, c.rim);
    float area = 0;
    const Vec2 inner = Vec2(c.size.x, c.size.z) * 0.5f -
                       Vec2(std::min(c.rim, 0.5f * std::min(c.size.x, c.size.z)));
    for (std::size_t i = 0; i < m->indices.size(); i += 3) {
      const Vec3 a = m->positions[m->indices[i]], b = m->positions[m->indices[i + 1]],
                 d = m->positions[m->indices[i + 2]];
      if (std::min({a.y, b.y, d.y}) < c.size.y * 0.5f - 1e-5f) continue;
      area += 0.5f * glm::length(glm::cross(b - a, d - a));
      const Vec3 centre = (a + b + d) / 3.0f;
      EXPECT_FALSE(std::abs(centre.x) < inner.x - 1e-4f && std::abs(centre.z) < inner.y - 1e-4f)
          << "a triangle over the opening at " << centre.x << " " << centre.z;
    }
    EXPECT_NEAR(area, c.frameArea, 1e-3f);
    EXPECT_EQ(m->boundsMax(), c.size * 0.5f) << "the same box round it";
  }
}

TEST(ParticleSystem, HeadlessFramesSimulateRepeatablyAndSpreadAlongThePath) {
  auto run = [](int frames) {
    Scene scene(3);
    Loop loop(scene);
    GameObject* o = scene.CreateObject("Sparks");
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->emissionRate = 50;
    ps->startLifetime = Vec2(2, 2);
    ps->startSpeed = Vec2(1, 1);
    ps->seed = 5;
    for (int i = 0; i < frames; ++i) loop.RunFrame(1.0 / 60);
    return ps->particles();
  };
  auto a = run(60), b = run(60);
  ASSERT_EQ(a.size(), b.size());
  ASSERT_NEAR(static_cast<float>(a.size()), 50, 2) << "one second at 50 per second";
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);

  // One long warm-up must not leave everything at the emitter.
  Scene scene;
  auto* ps = scene.CreateObject("Warm")->AddComponent<ParticleSystem>();
  ps->startSpeed = Vec2(2, 2);
  ps->startLifetime = Vec2(3, 3);
  ps->emissionRate = 20;
  ps->Simulate(2);
  float farthest = 0;
  for (const Particle& p : ps->particles()) farthest = std::max(farthest, glm::length(p.position));
  EXPECT_GT(farthest, 3) << "the oldest particles have travelled";
}

TEST(ParticleSystem, BurstsStopAndLifetimeEnd) {
  Scene scene;
  auto* ps = scene.CreateObject("Burst")->AddComponent<ParticleSystem>();
  ps->Stop(true);
  ps->emissionRate = 0;
  ps->looping = false;
  ps->duration = 1;
  ps->startLifetime = Vec2(0.5f, 0.5f);
  ps->bursts = {{0, 12}, {0.4f, 5}};
  ps->Play();
  EXPECT_EQ(ps->particleCount(), 12u) << "a burst at time 0 fires on play";
  ps->Simulate(0.45f);
  EXPECT_EQ(ps->particleCount(), 17u);
  ps->Simulate(0.1f);
  EXPECT_EQ(ps->particleCount(), 5u) << "the first burst outlived its 0.5 s";
  ps->Simulate(1);
  EXPECT_FALSE(ps->isPlaying()) << "a one-shot system stops after its duration";
  EXPECT_FALSE(ps->isAlive());
  ps->maxParticles = 3;
  ps->Emit(10);
  EXPECT_EQ(ps->particleCount(), 3u);
}

TEST(ViewCulling, OnlyBoxesWhollyBeyondOneSideOfTheViewAreLeftOut) {
  Scene scene;
  Camera* cam = PortraitCamera(scene);
  const Mat4 viewProj = cam->ProjectionMatrix() * cam->ViewMatrix();
  const Vec3 half(0.5f);
  struct Case {
    Vec3 centre;
    Vec3 halfSize;
    bool outside;
    const char* what;
  } cases[] = {
      {Vec3(0, 0, 0), half, false, "in front, in the middle"},
      {Vec3(0, 0, -20), half, true, "behind the camera"},
      {Vec3(-30, 0, 0), half, true, "far to the left"},
      {Vec3(0, 30, 0), half, true, "far above"},
      {Vec3(0, 0, 1e5f), half, true, "beyond the far plane"},
      {Vec3(-3.4f, 0, 0), half, false, "crossing the left edge: partly seen"},
      {Vec3(0, 0, -10), Vec3(50), false, "round the camera itself"},
      {Vec3(-4.5f, 7.5f, 0), Vec3(1.5f), false, "over the top left corner: partly seen"},
      {Vec3(0, 6.2f, 0), half, false, "crossing the top edge: partly seen"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OutsideView(viewProj, c.centre - c.halfSize, c.centre + c.halfSize), c.outside)
        << c.what;
  }
}

TEST(ViewCulling, WorldBoundsHoldTheTurnedScaledAndMovedBox) {
  const Mat4 model = glm::translate(Mat4(1), Vec3(10, 0, 0)) *
                     glm::rotate(Mat4(1), glm::radians(45.0f), Vec3(0, 1, 0)) *
                     glm::scale(Mat4(1), Vec3(2, 1, 1));
  Vec3 lo, hi;
  WorldBounds(model, Vec3(-1), Vec3(1), lo, hi);
  // Turned 45 degrees, the 4 × 2 footprint spans (4 + 2) / sqrt(2) each way on the ground.
  const float reach = 3.0f / std::sqrt(2.0f);
  for (int k : {0, 2}) {
    EXPECT_NEAR(hi[k] - lo[k], 2 * reach, 1e-4f) << "axis " << k;
  }
  EXPECT_NEAR((lo.x + hi.x) / 2, 10, 1e-4f);
  EXPECT_NEAR(lo.y, -1, 1e-4f);
  EXPECT_NEAR(hi.y, 1, 1e-4f);
}

TEST(MeshDetail, SizeOnScreenPicksTheStandInWhoseThresholdItIsUnder) {
  // 1 m at 10 m before a 90 degree camera 1000 px tall spans a twentieth of the 20 m seen.
  EXPECT_NEAR(PixelsAcross(1, 10, 90, 1000), 50, 1e-3f);
  EXPECT_GT(PixelsAcross(1, 0, 90, 1000), 1e6f) << "at the camera: never coarse";
  EXPECT_GT(PixelsAcross(1, -3, 90, 1000), 1e6f) << "behind the camera: never coarse";

  auto fine = meshes::Sphere(0.5f, 12, 8);
  auto middle = meshes::Sphere(0.5f, 8, 6);
  auto coarse = meshes::Sphere(0.5f, 4, 4);
  fine->coarser = middle;
  fine->coarserBelow = 40;
  middle->coarser = coarse;
  middle->coarserBelow = 10;
  struct Case {
    float pixels;
    const Mesh* want;
    const char* what;
  } cases[] = {
      {200, fine.get(), "big: the mesh itself"},
      {40, fine.get(), "at the threshold: still the mesh"},
      {39, middle.get(), "just under it: the first stand-in"},
      {10, middle.get(), "at the next threshold"},
      {3, coarse.get(), "tiny: the end of the chain"},
  };
  for (const Case& c : cases) EXPECT_EQ(DetailFor(fine, c.pixels).get(), c.want) << c.what;

  auto empty = std::make_shared<Mesh>();
  middle->coarser = empty;
  EXPECT_EQ(DetailFor(fine, 3).get(), middle.get()) << "an empty stand-in is not drawn";
  middle->coarser = fine;  // a loop by mistake still ends
  EXPECT_NE(DetailFor(fine, 3), nullptr);
  middle->coarser = nullptr;
}

// A box with its top in tiles is the same box: the parts cover every triangle once, the tiles
// tile the top with none over the asked size, and each part's bounds are its own vertices'.
TEST(Meshes, ATiledTopBoxIsTheBoxWithItsTopInParts) {
  struct Case {
    const char* name;
    Vec3 size;
    float tile;
    int across, deep;  // tiles along x and z
  } cases[] = {
      {"whole tiles", Vec3(4, 0.1f, 2), 1, 4, 2},
      {"a side not a whole number of tiles", Vec3(5, 0.1f, 3), 2, 3, 2},
      {"tile larger than the box", Vec3(2, 1, 1), 10, 1, 1},
      {"no tile size", Vec3(2, 1, 1), 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MeshPtr m = meshes::TiledTopBox(c.size, c.tile);
    ASSERT_EQ(m->parts.size(), static_cast<std::size_t>(1 + c.across * c.deep));
    std::vector<int> covered(m->triangleCount(), 0);
    float topArea = 0;
    for (std::size_t p = 0; p < m->parts.size(); ++p) {
      const MeshPart& part = m->parts[p];
      ASSERT_LE(part.firstIndex + part.indexCount, m->indices.size());
      ASSERT_EQ(part.indexCount % 3, 0u);
      Vec3 lo(1e30f), hi(-1e30f);
      for (std::uint32_t k = part.firstIndex; k < part.firstIndex + part.indexCount; ++k) {
        lo = glm::min(lo, m->positions[m->indices[k]]);
        hi = glm::max(hi, m->positions[m->indices[k]]);
        if (k % 3 == 0) ++covered[k / 3];
      }
      EXPECT_EQ(part.boundsMin, lo) << "part " << p;
      EXPECT_EQ(part.boundsMax, hi) << "part " << p;
      if (p == 0) continue;  // the other five faces
      EXPECT_EQ(lo.y, c.size.y * 0.5f) << "a tile lies on the top";
      EXPECT_LE(hi.x - lo.x, std::max(c.tile, c.size.x) + 1e-5f);
      EXPECT_LE(hi.z - lo.z, std::max(c.tile, c.size.z) + 1e-5f);
      topArea += (hi.x - lo.x) * (hi.z - lo.z);
    }
    EXPECT_EQ(std::count(covered.begin(), covered.end(), 1),
              static_cast<std::ptrdiff_t>(covered.size()))
        << "every triangle in one part";
    EXPECT_NEAR(topArea, c.size.x * c.size.z, 1e-4f);
    const MeshPtr box = meshes::Box(c.size);
    EXPECT_EQ(m->boundsMin(), box->boundsMin());
    EXPECT_EQ(m->boundsMax(), box->boundsMax());
    // The top's uvs run as the box's do, so a textured floor reads the same texels.
    for (std::size_t i = 0; i < m->positions.size(); ++i) {
      if (m->normals[i].y < 0.5f) continue;
      const Vec3& at = m->positions[i];
      EXPECT_NEAR(m->uvs[i].x, (at.z + c.size.z * 0.5f) / c.size.z, 1e-5f);
      EXPECT_NEAR(m->uvs[i].y, (at.x + c.size.x * 0.5f) / c.size.x, 1e-5f);
    }
  }
}

// Linear fog leaves a box as it is only when the whole box lies nearer than the fog's start.
TEST(ShadingReach, FogReachesABoxUnlessAllOfItIsNearerThanItsStart) {
  struct Case {
    const char* name;
    Vec3 lo, hi;
    bool reached;
  } cases[] = {
      {"well inside", Vec3(-1, -1, 2), Vec3(1, 1, 4), false},
      {"its near side in, its far corner out", Vec3(-1, -1, 2), Vec3(1, 1, 9.9f), true},
      {"a far corner only just out", Vec3(0, 0, 0), Vec3(6, 0, 8.1f), true},
      {"round the eye", Vec3(-3), Vec3(3), false},
      {"behind the eye", Vec3(-1, -1, -9.9f), Vec3(1, 1, -2), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FogCanReach(Vec3(0), c.lo, c.hi, 10), c.reached) << c.name;
  }
}

// A shadow may fall on a box when a caster covers it as the light sees it (within the filter's
// margin) and lies nearer the light than its far side.
TEST(ShadingReach, AShadowReachesABoxOnlyUnderACasterNearerTheLight) {
  auto box = [](const Vec3& lo, const Vec3& hi) { return PlaceBox(Mat4(1), lo, hi); };
  const PlacedBox floor = box(Vec3(0.4f, 0.4f, 0.6f), Vec3(0.5f, 0.5f, 0.6f));
  // A long thin caster slanting across the map: its box on the map's axes covers the floor's
  // corner, while the caster itself passes the corner by; turned the other way, it crosses it.
  auto slanting = [](const Vec3& at, float degrees) {
    return PlaceBox(glm::rotate(glm::translate(Mat4(1), at), glm::radians(degrees), Vec3(0, 0, 1)),
                    Vec3(-0.2f, -0.01f, 0), Vec3(0.2f, 0.01f, 0.1f));
  };
  const PlacedBox across = slanting(Vec3(0.3f, 0.3f, 0.3f), -45);
  const PlacedBox along = slanting(Vec3(0.3f, 0.3f, 0.3f), 45);
  struct Case {
    const char* name;
    std::vector<PlacedBox> casters;
    PlacedBox receiver;
    bool reached;
  } cases[] = {
      {"no casters", {}, floor, false},
      {"a caster above it", {box(Vec3(0.45f, 0.45f, 0.3f), Vec3(0.46f, 0.46f, 0.4f))}, floor, true},
      {"a caster beside it, out of the margin",
       {box(Vec3(0.52f, 0.4f, 0.3f), Vec3(0.6f, 0.5f, 0.4f))},
       floor,
       false},
      {"a caster beside it, within the margin",
       {box(Vec3(0.505f, 0.4f, 0.3f), Vec3(0.6f, 0.5f, 0.4f))},
       floor,
       true},
      {"a caster under it",
       {box(Vec3(0.45f, 0.45f, 0.7f), Vec3(0.46f, 0.46f, 0.8f))},
       floor,
       false},
      {"one of several",
       {box(Vec3(0.9f, 0.9f, 0.1f), Vec3(1)),
        box(Vec3(0.3f, 0.3f, 0.1f), Vec3(0.41f, 0.41f, 0.2f))},
       floor,
       true},
      {"a slanting caster beside it", {across}, floor, false},
      {"a slanting caster over it", {along}, floor, true},
      {"a box reaching the map's far plane",
       {},
       box(Vec3(0.4f, 0.4f, 0.6f), Vec3(0.5f, 0.5f, 1.0f)),
       true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShadowCanReach(c.casters, c.receiver, 0.01f), c.reached) << c.name;
  }
}

// A placed box is the mesh's box moved, turned and scaled: its corners are the map's of the
// mesh's corners, and its bounds hold them all.
TEST(ShadingReach, APlacedBoxIsTheMeshBoxAsTheMapPlacesIt) {
  const Mat4 m = glm::scale(glm::rotate(glm::translate(Mat4(1), Vec3(1, 2, 3)), glm::radians(30.0f),
                                        glm::normalize(Vec3(1, 1, 0))),
                            Vec3(2, 1, 0.5f));
  const Vec3 lo(-1, 0, 2), hi(3, 1, 4);
  const PlacedBox b = PlaceBox(m, lo, hi);
  for (int c = 0; c < 8; ++c) {
    const Vec3 local((c & 1) ? hi.x : lo.x, (c & 2) ? hi.y : lo.y, (c & 4) ? hi.z : lo.z);
    const Vec3 want(m * Vec4(local, 1));
    const Vec3 got = b.centre + b.half[0] * ((c & 1) ? 1.f : -1.f) +
                     b.half[1] * ((c & 2) ? 1.f : -1.f) + b.half[2] * ((c & 4) ? 1.f : -1.f);
    EXPECT_LT(glm::distance(got, want), 1e-4f) << "corner " << c;
    EXPECT_TRUE(glm::all(glm::lessThanEqual(b.bounds.lo, want + Vec3(1e-4f))));
    EXPECT_TRUE(glm::all(glm::greaterThanEqual(b.bounds.hi, want - Vec3(1e-4f))));
  }
}

// Only a mesh that is exactly its box, wound outwards, covers all its box's pixels.
TEST(SkyCover, AMeshFillsItsBoxOnlyWhenItIsTheWholeBoxWoundOutwards) {
  auto edited = [](void (*edit)(Mesh&)) {
    MeshPtr m = meshes::Box(Vec3(2, 1, 3));
    edit(*m);
    return m;
  };
  struct Case {
    const char* name;
    MeshPtr mesh;
    bool fills;
  } cases[] = {
      {"a box", meshes::Box(Vec3(2, 1, 3)), true},
      {"a box with its top in tiles", meshes::TiledTopBox(Vec3(5, 0.1f, 3), 2), true},
      {"a box open at the top", meshes::OpenTopBox(Vec3(4, 1, 3), 0.1f), false},
      {"a rounded box", meshes::RoundedBox(Vec3(1), 0.2f, 3), false},
      {"a sphere", meshes::Sphere(0.5f), false},
      {"a plane", meshes::Plane(Vec2(4), 3), false},
      {"a box with a triangle turned inwards",
       edited([](Mesh& m) { std::swap(m.indices[1], m.indices[2]); }), false},
      {"a box missing a triangle", edited([](Mesh& m) { m.indices.resize(m.indices.size() - 3); }),
       false},
      {"a box with a triangle twice", edited([](Mesh& m) {
         m.indices.insert(m.indices.end(), {m.indices[0], m.indices[1], m.indices[2]});
       }),
       false},
      {"a box with an index past its points",
       edited([](Mesh& m) { m.indices[0] = static_cast<std::uint32_t>(m.positions.size()); }),
       false},
  };
  for (const Case& c : cases) EXPECT_EQ(FillsItsBox(*c.mesh), c.fills) << c.name;
}

// A cell of the sky's grid is covered when one box hides all of it, a pixel round it included,
// between the near and the far plane; of a box the near plane cuts, only one face's cells count,
// and a box turned inside out hides nothing.
TEST(SkyCover, ACellIsCoveredOnlyWhereOneBoxHidesAllOfItBeforeTheFarPlane) {
  // 100 px square, looking down -z from the origin; the near plane at 0.3, the far at 100. On
  // the plane z = -10 the view spans x and y of +-10 tan 30 = +-5.77, a pixel 0.115 across.
  const Mat4 viewProj = glm::perspective(glm::radians(60.0f), 1.0f, 0.3f, 100.0f);
  auto wall = [](float xHi, float zNear, float zFar) {
    return SolidBox{Mat4(1), Vec3(-50, -50, -zFar), Vec3(xHi, 50, -zNear)};
  };
  const Mat4 turned =
      glm::rotate(glm::translate(Mat4(1), Vec3(0, 0, -10)), glm::radians(90.0f), Vec3(0, 1, 0));
  struct Case {
    const char* name;
    std::vector<SolidBox> boxes;
    const char* cells;  // X covered, . not; rows from the bottom, | between them
  } cases[] = {
      {"no boxes", {}, "....|....|....|...."},
      {"a wall across the view", {wall(50, 10, 11)}, "XXXX|XXXX|XXXX|XXXX"},
      {"a wall reaching past the far plane", {wall(50, 50, 120)}, "XXXX|XXXX|XXXX|XXXX"},
      {"a wall a hair short of the far plane", {wall(50, 99.99f, 99.995f)}, "....|....|....|...."},
      {"a wall beyond the far plane", {wall(50, 149, 150)}, "....|....|....|...."},
      {"a wall cut by the near plane", {wall(50, 0.1f, 11)}, "....|....|....|...."},
      {"a wall round the eye", {wall(50, -5, 11)}, "....|....|....|...."},
      {"the left half, its edge within a pixel of a cell's",
       {wall(0.05f, 10, 11)},
       "X...|X...|X...|X..."},
      {"the left half and a pixel more", {wall(0.2f, 10, 11)}, "XX..|XX..|XX..|XX.."},
      {"a wall mirrored",
       {{glm::scale(Mat4(1), Vec3(-1, 1, 1)), Vec3(-50, -50, -11), Vec3(50, 50, -10)}},
       "....|....|....|...."},
      {"a wall turned and moved",
       {{turned, Vec3(-1, -50, -50), Vec3(1, 50, 50)}},
       "XXXX|XXXX|XXXX|XXXX"},
      {"two halves overlapping inside a cell, neither covering it",
       {wall(-1.15f, 10, 11), {Mat4(1), Vec3(-1.73f, -50, -11), Vec3(50, 50, -10)}},
       "X.XX|X.XX|X.XX|X.XX"},
      {"a floor under the eye reaching behind it",
       {{Mat4(1), Vec3(-50, -60, -50), Vec3(50, -1, 50)}},
       "XXXX|....|....|...."},
      {"a floor under the eye, its near side and top both in front of it",
       {{Mat4(1), Vec3(-50, -60, -50), Vec3(50, -1, -2)}},
       "XXXX|....|....|...."},
      {"a box smaller than a cell",
       {{Mat4(1), Vec3(-1, -1, -11), Vec3(1, 1, -10)}},
       "....|....|....|...."},
  };
  for (const Case& c : cases) {
    const std::vector<bool> covered = CellsCoveredByBoxes(viewProj, Vec2(100), 4, 4, c.boxes);
    ASSERT_EQ(covered.size(), 16u) << c.name;
    for (int r = 0; r < 4; ++r) {
      for (int col = 0; col < 4; ++col) {
        EXPECT_EQ(covered[static_cast<std::size_t>(r * 4 + col)], c.cells[r * 5 + col] == 'X')
            << c.name << ", cell " << col << "," << r;
      }
    }
  }
  // A box's edge pointing at the eye, nearer than the near plane, its two faces receding at 45
  // degrees: the corners of the middle cell of three meet the faces beyond the near plane, but
  // the near plane cuts the edge between them, and the box's inside shows there.
  const SolidBox ridge{
      glm::rotate(glm::translate(Mat4(1), Vec3(0, 0, -0.25f - 10 * std::sqrt(2.0f))),
                  glm::radians(45.0f), Vec3(0, 1, 0)),
      Vec3(-10), Vec3(10)};
  const std::vector<bool> ridged = CellsCoveredByBoxes(viewProj, Vec2(100), 3, 1, {ridge});
  ASSERT_EQ(ridged.size(), 3u);
  EXPECT_TRUE(ridged[0]) << "the left face alone";
  EXPECT_FALSE(ridged[1]) << "across the edge the near plane cuts";
  EXPECT_TRUE(ridged[2]) << "the right face alone";
}
