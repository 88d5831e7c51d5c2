/*
 * Draws a frame of the scene with GL: shadow map, opaque meshes with their outlines, sky,
 * transparent meshes, sprites, then the 2D overlay. Render first collects a DrawItem per mesh,
 * uploading what is new or changed, and marks which items shadow and fog can reach. The mesh
 * passes pick from that list, BuildBatches joins neighbours that can share a call, and DrawBatch
 * issues it. Meshes, textures and shader variants are cached between frames; mesh and texture
 * entries are freed once their source has expired. The calls need a current GL context.
 */
#include "engine/render/gl/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "engine/render/gl/gl_renderer_internal.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderers.h"
#include "engine/render/sky.h"
#include "engine/render/view_culling.h"

namespace engine {

// --- The public face ---

GlRenderer::GlRenderer(Scene& scene, const Loop* loop, Settings settings)
    : impl_(std::make_unique<Impl>(scene, loop, std::move(settings))) {
  // A failed set-up does not throw: ok() reads false and Draw does nothing from then on.
  impl_->ok = impl_->Init();
}

GlRenderer::~GlRenderer() = default;
bool GlRenderer::ok() const {
  return impl_->ok;
}
const std::string& GlRenderer::error() const {
  return impl_->error;
}
void GlRenderer::SetViewport(int width, int height) {
  // Zero and negative sizes become 1, so the passes need no case for an empty viewport.
  impl_->width = std::max(width, 1);
  impl_->height = std::max(height, 1);
}
void GlRenderer::SetBodyPoses(BodyPoses poses) {
  impl_->bodyPoses = std::move(poses);
}
const GlRenderer::Stats& GlRenderer::stats() const {
  return impl_->stats;
}

void GlRenderer::Draw() {
  if (impl_->ok) impl_->Render();
}

const char* GlRenderer::PassName(Pass pass) {
  // There is no default case, so a compiler can warn about a pass without a name. Count is no pass
  // and falls through to "?".
  switch (pass) {
    case Pass::Shadow:
      return "shadow";
    case Pass::Opaque:
      return "opaque";
    case Pass::Outline:
      return "outline";
    case Pass::Sky:
      return "sky";
    case Pass::Transparent:
      return "transparent";
    case Pass::Sprites:
      return "sprites";
    case Pass::Overlay:
      return "overlay";
    case Pass::Count:
      break;
  }
  return "?";
}

// --- Set-up ---

namespace {

void SetMat4(GLint loc, const Mat4& m) {
  glUniformMatrix4fv(loc, 1, GL_FALSE, glm::value_ptr(m));
}
void SetVec4(GLint loc, const Vec4& v) {
  glUniform4fv(loc, 1, glm::value_ptr(v));
}
void SetVec3(GLint loc, const Vec3& v) {
  glUniform3fv(loc, 1, glm::value_ptr(v));
}

// GL takes an attribute's byte offset into the bound buffer as a pointer.
const void* BufferOffset(std::size_t bytes) {
  return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}

// Opaque magenta for items without a material. Built on first use and shared, so the reference
// stays valid between calls.
const Material& MissingMaterial() {
  static const Material kFallback = [] {
    Material m("Missing");
    m.SetColor(Vec4(1, 0, 1, 1));
    return m;
  }();
  return kFallback;
}

// The largest shadow map worth its fragments, and the finest world size of one texel.
// [Units: m] A stickman casts one blob under its hips: at this grain it is still several texels
// across and a wall's edge stays sharp at a phone's size, and a whole arena fits a 512 map.
constexpr float kShadowTexelSize = 0.08f;
// FitShadow starts at this size and doubles it as the scene needs, up to settings.shadowMapSize; a
// smaller setting wins.
constexpr int kMinShadowMapSize = 256;

// Clip space (-1..1) to texture space (0..1) on each axis, for the shadow lookup.
const Mat4 kClipToTexture =
    glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));

// The sky's grid over the screen, in clip space: cells of about 24 × 68 px on a portrait phone,
// small enough that the colour blended across a cell stays within a level of the gradient's.
constexpr int kSkyColumns = 8, kSkyRows = 40;

// Two triangles per cell, (x, y) pairs.
std::vector<float> SkyGrid() {
  std::vector<float> v;
  v.reserve(static_cast<std::size_t>(kSkyColumns) * kSkyRows * 12);
  auto at = [](int i, int n) {
    return -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(n);
  };
  // Row by row from the bottom, left to right, 12 floats a cell. SkyPass finds a cell's floats by
  // its index, so the order and the count must stay in step with it.
  for (int r = 0; r < kSkyRows; ++r) {
    for (int c = 0; c < kSkyColumns; ++c) {
      const float x0 = at(c, kSkyColumns), x1 = at(c + 1, kSkyColumns);
      const float y0 = at(r, kSkyRows), y1 = at(r + 1, kSkyRows);
      v.insert(v.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
    }
  }
  return v;
}

// Packs the fog for the shaders, with the mode in x: 0 none, 1 linear, 2 exponential, 3 for the
// remaining mode. The passes round x back to a whole number to choose a program, so these values
// must agree with LIT_FOG and FLAT_FOG.
Vec4 FogVector(const RenderSettings& rs) {
  if (!rs.fog) return Vec4(0);
  float mode = rs.fogMode == FogMode::Linear ? 1.f : rs.fogMode == FogMode::Exponential ? 2.f : 3.f;
  return {mode, rs.fogStartDistance, rs.fogEndDistance, rs.fogDensity};
}

}  // namespace

// Frees what Init and the caches made, so the context must still be current. GL ignores the name 0
// in these deletes, which covers a set-up that stopped early.
GlRenderer::Impl::~Impl() {
  for (auto& [key, m] : meshes) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  for (auto& [key, t] : textures) glDeleteTextures(1, &t.id);
  GLuint vaos[] = {skyVao, spriteVao, overlayVao, textOutlineVao};
  GLuint vbos[] = {skyVbo, spriteVbo, overlayVbo, textOutlineVbo};
  glDeleteVertexArrays(4, vaos);
  glDeleteBuffers(4, vbos);
  if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
  if (shadowTex) glDeleteTextures(1, &shadowTex);
  if (whiteTex) glDeleteTextures(1, &whiteTex);
  if (instanceVbo) glDeleteBuffers(1, &instanceVbo);
}

// Builds the programs first and returns at the first failure, before any buffer exists. A shadow
// map that cannot be made does not fail the set-up: shadowFbo goes back to 0 and Render draws
// without shadows.
bool GlRenderer::Impl::Init() {
  namespace s = gl::shaders;
  bool es = settings.gles;
  // The richest lit program up front: if it builds, the others (the same body with less
  // switched on) do too.
  if (!LitProgram(true, false, true, 1) || !OutlineProgram(3) ||
      !depth.Build("depth", s::kDepthVertex, s::kDepthFragment, es, &error) ||
      !sky.Build("sky", s::kSkyVertex, s::kSkyFragment, es, &error) ||
      !sprite.Build("sprite", s::kSpriteVertex, s::kSpriteFragment, es, &error) ||
      !overlayGlyph.Build(
          "overlay", s::kOverlayVertex,
          std::string("#define OVERLAY_GLYPH 1\n#define OVERLAY_FILL 0\n") + s::kOverlayFragment,
          es, &error) ||
      !overlayShape.Build(
          "overlay", s::kOverlayVertex,
          std::string("#define OVERLAY_GLYPH 0\n#define OVERLAY_FILL 0\n") + s::kOverlayFragment,
          es, &error) ||
      !overlayFill.Build(
          "overlay", s::kOverlayVertex,
          std::string("#define OVERLAY_GLYPH 0\n#define OVERLAY_FILL 1\n") + s::kOverlayFragment,
          es, &error) ||
      !textOutline.Build("text outline", s::kTextOutlineVertex, s::kTextOutlineFragment, es,
                         &error)) {
    return false;
  }
  skyGrid = SkyGrid();
  skyVertices = static_cast<GLsizei>(skyGrid.size() / 2);
  // All cells shown, in step with the full grid uploaded below; SkyPass uploads again only when
  // these flags change.
  skyHidden.assign(static_cast<std::size_t>(kSkyColumns) * kSkyRows, false);
  glGenVertexArrays(1, &skyVao);
  glGenBuffers(1, &skyVbo);
  glBindVertexArray(skyVao);
  glBindBuffer(GL_ARRAY_BUFFER, skyVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(skyGrid.size() * sizeof(float)),
               skyGrid.data(), GL_DYNAMIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

  glGenVertexArrays(1, &spriteVao);
  glGenBuffers(1, &spriteVbo);
  glBindVertexArray(spriteVao);
  glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
  const auto stride = static_cast<GLsizei>(sizeof(SpriteVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(SpriteVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        BufferOffset(offsetof(SpriteVertex, color)));

  glGenVertexArrays(1, &overlayVao);
  glGenBuffers(1, &overlayVbo);
  glBindVertexArray(overlayVao);
  glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
  const auto overlayStride = static_cast<GLsizei>(sizeof(OverlayVertex));
  // Locations 0 to 4, paired by index with overlaySizes. A new field of OverlayVertex needs an
  // entry in both arrays and a higher loop bound.
  const std::size_t overlayOffsets[] = {offsetof(OverlayVertex, position),
                                        offsetof(OverlayVertex, uv), offsetof(OverlayVertex, color),
                                        offsetof(OverlayVertex, shape),
                                        offsetof(OverlayVertex, fill)};
  const GLint overlaySizes[] = {2, 2, 4, 4, 4};
  for (GLuint a = 0; a < 5; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, overlaySizes[a], GL_FLOAT, GL_FALSE, overlayStride,
                          BufferOffset(overlayOffsets[a]));
  }

  glGenVertexArrays(1, &textOutlineVao);
  glGenBuffers(1, &textOutlineVbo);
  glBindVertexArray(textOutlineVao);
  glBindBuffer(GL_ARRAY_BUFFER, textOutlineVbo);
  // Two, two and four floats in a vertex of eight, so attribute a starts at float 2 * a: 0, 2 and
  // 4.
  for (GLuint a = 0; a < 3; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, a < 2 ? 2 : 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                          BufferOffset(std::size_t{2} * a * sizeof(float)));
  }
  glBindVertexArray(0);

  // One white texel, bound by MeshPass for items without a texture, so that unit 0 does not keep
  // the texture of the batch before.
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTex);
  glBindTexture(GL_TEXTURE_2D, whiteTex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  glGenBuffers(1, &instanceVbo);
  if (settings.gpuTimers) timers.Init(es);
  if (settings.shadowMapSize > 0) {
    glGenTextures(1, &shadowTex);
    glGenFramebuffers(1, &shadowFbo);
    // Sized to the scene on first use; the smallest size until then.
    if (!ResizeShadowMap(std::min(kMinShadowMapSize, settings.shadowMapSize))) {
      glDeleteFramebuffers(1, &shadowFbo);
      shadowFbo = 0;
    }
  }
  return true;
}

// Gives the depth texture a new n × n store and attaches it to the shadow framebuffer; false when
// GL calls that incomplete. An unchanged size returns at once and keeps the depths already drawn.
bool GlRenderer::Impl::ResizeShadowMap(int n) {
  if (n == shadowSize) return true;
  shadowSize = n;
  // The new store holds no depths yet. With the key emptied, ShadowPass cannot take the map for
  // one that still holds.
  shadowKey.clear();
  glBindTexture(GL_TEXTURE_2D, shadowTex);
  // 16 bits part the arena's depth into millimetres, far finer than the bias: half the bytes to
  // clear, write and filter.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, n, n, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_SHORT, nullptr);
  // Linear filtering with the compare mode: each lookup filters four compared texels.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // With the compare mode a lookup gives the result of the comparison, not the depth: lit where
  // the point is no farther from the light than the stored depth.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
  GLenum none = GL_NONE;
  // The framebuffer has no colour attachment; without GL_NONE for drawing and reading, some GL
  // versions call it incomplete.
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return complete;
}

// --- The frame ---

void GlRenderer::Impl::Render() {
  stats = Stats{};
  GLint target = 0;
  // The caller may be drawing into a framebuffer of its own. Fitting and drawing the shadow map
  // bind others, so the name is kept to bind it again.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
  RenderSettings& rs = RenderSettings::Of(scene);
  Camera* cam = Camera::Main(scene);

  glViewport(0, 0, width, height);
  // glClear obeys the depth mask: with writing off, the old depths would stay.
  glDepthMask(GL_TRUE);
  // Without a camera the frame is cleared to black and the overlay alone is drawn, so menus still
  // show.
  if (!cam) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    OverlayPass();
    return;
  }
  // The camera gets the viewport's size before its matrices are read and before CollectItems
  // measures meshes in pixels.
  cam->pixelSize = Vec2(width, height);
  frame.view = cam->ViewMatrix();
  frame.proj = cam->ProjectionMatrix();
  frame.viewProj = frame.proj * frame.view;
  frame.cameraPos = cam->transform().position();
  frame.cameraRight = cam->transform().right();
  frame.cameraUp = cam->transform().up();
  frame.cameraForward = cam->transform().forward();
  frame.fog = FogVector(rs);
  frame.fogColor = rs.fogColor;
  // MeshPass fills these for the SkyPass of the same frame; boxes from the last frame would cut
  // holes in the sky.
  skyCovers.clear();

  // Comes before the light and the passes, which all read `items`: FitShadow for the extent,
  // ShadowPass for the casters, MeshPass for what to draw.
  CollectItems(*cam);
  // The first active directional light lights the scene and casts the shadows.
  lightColor = Vec3(0);
  shadowOn = false;
  for (Light* l : scene.FindObjectsOfType<Light>()) {
    if (l->type != LightType::Directional) continue;
    // Points towards the light, against the way it shines.
    lightDir = -glm::normalize(l->transform().forward());
    lightColor = Vec3(l->color) * l->intensity;
    if (shadowFbo && PassOn(Pass::Shadow)) {
      timers.Begin(Pass::Shadow);
      // FitShadow sets the shadowMatrix that ShadowPass draws with. When it fails, shadowOn stays
      // false and the meshes are drawn without shadows.
      if (FitShadow(*cam, lightDir)) ShadowPass();
      glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
      glViewport(0, 0, width, height);
    }
    break;
  }
  // Reads this frame's shadowOn and casterBoxes, so it follows the light; the mesh passes then
  // choose programs by the flags it sets.
  MarkShading();

  Vec4 bg = cam->backgroundColor;
  glClearColor(bg.r, bg.g, bg.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // The game's frame is mirrored into GL's, so outward faces wind clockwise on screen.
  timers.Begin(Pass::Opaque);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  if (PassOn(Pass::Opaque)) MeshPass(rs, false);
  // The sky lies at the far plane: drawn after the opaque meshes, it shades only what they
  // left uncovered.
  if (cam->clearFlags == CameraClear::Skybox && rs.skybox && PassOn(Pass::Sky)) {
    timers.Begin(Pass::Sky);
    SkyPass(rs, *cam);
  }

  timers.Begin(Pass::Transparent);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent surfaces are tested against the opaque depths but write none, so they do not hide
  // one another or the sprites after them.
  glDepthMask(GL_FALSE);
  if (PassOn(Pass::Transparent)) MeshPass(rs, true);
  glDisable(GL_CULL_FACE);
  timers.Begin(Pass::Sprites);
  if (PassOn(Pass::Sprites)) {
    TextPass();
    ParticlePass();
    LinePass();
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  timers.Begin(Pass::Overlay);
  if (PassOn(Pass::Overlay)) OverlayPass();
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  // Collect waits for the GPU to finish, so timing costs frame time and is done only when the
  // timers are on.
  if (timers.ok()) {
    timers.Collect(stats.gpuMs);
    stats.gpuTimed = true;
  }
  // Done after the passes, as `items` holds pointers into the mesh cache. CollectItems clears the
  // list before the next frame reads it.
  SweepCaches();
}

// The object's world matrix, moved to where its body is drawn between two physics steps. The
// correction is multiplied in front, in world space, so children move rigidly with the body that
// carries them. At alpha 1, without a pose source or without a body, the world matrix is used as
// it is.
Mat4 GlRenderer::Impl::DrawnMatrix(const GameObject& object, float alpha) {
  const Mat4& world = object.transform().localToWorldMatrix();
  if (!bodyPoses || alpha >= 1) return world;
  // The nearest body at or above the object carries it.
  for (const GameObject* o = &object; o; o = o->parent()) {
    Pose previous, current;
    if (bodyPoses(*o, previous, current)) {
      return DrawnPoseCorrection(previous, current, alpha) * world;
    }
  }
  return world;
}

namespace {
// [Units: px] The diagonal of the mesh's box as `model` places it `depth` in front of `cam`.
float MeshPixels(const GlRenderer::Impl::GpuMesh& mesh, const Mat4& model, float depth,
                 const Camera& cam) {
  // The diagonal is a direction: w = 0 leaves out the model's translation.
  const Vec3 diagonal = Vec3(model * Vec4(mesh.boundsMax - mesh.boundsMin, 0));
  return PixelsAcross(glm::length(diagonal), depth, cam.fieldOfView, cam.pixelSize.y);
}
}  // namespace

// Makes a DrawItem for every renderer with a mesh that has indices. Items outside the view are
// kept and only marked, since they may still throw shadows into it.
void GlRenderer::Impl::CollectItems(const Camera& cam) {
  items.clear();
  float alpha = 1;
  // Without a loop alpha stays 1 and objects are drawn at their current pose.
  if (loop) alpha = InterpolationAlpha(loop->physicsBacklog(), scene.time().fixedDeltaTime);
  for (MeshRenderer* r : scene.FindObjectsOfType<MeshRenderer>()) {
    if (!r->mesh || r->mesh->indices.empty()) continue;
    DrawItem item;
    item.model = DrawnMatrix(r->gameObject(), alpha);
    // Distance of the item's origin along the camera's forward axis, not to its surface. It
    // chooses the level of detail and later the drawing order.
    item.depth =
        glm::dot(Vec3(item.model[3]) - cam.transform().position(), cam.transform().forward());
    // The full mesh is uploaded even when a coarser one ends up drawn, because MeshPixels measures
    // by its bounds.
    item.gpu = Upload(r->mesh);
    item.mesh = r->mesh.get();
    if (r->mesh->coarser) {
      const MeshPtr& drawn = DetailFor(r->mesh, MeshPixels(*item.gpu, item.model, item.depth, cam));
      item.mesh = drawn.get();
      item.gpu = Upload(drawn);
    }
    const MeshPtr& caster = r->mesh->shadowCaster;
    // Without a usable caster mesh, the level of detail chosen above casts the shadow.
    item.shadowGpu = caster && !caster->indices.empty() ? Upload(caster) : item.gpu;
    item.material = r->material.get();
    item.castShadows = r->castShadows;
    const Material& m = item.material ? *item.material : MissingMaterial();
    item.texture = TextureFor(m.GetTexture("_MainTex"));
    item.instance.model = item.model;
    // The inverse transpose keeps normals at right angles to the surface under uneven scale:
    // scaled by 2 along x, a normal (1, 1, 0) becomes (0.5, 1, 0). The length changes.
    item.instance.normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
    item.instance.color = m.color();
    item.instance.outline = std::max(m.GetFloat("_Outline"), 0.0f);
    item.instance.outlineColor = m.GetColor("_OutlineColor", Vec4(0.08f, 0.08f, 0.1f, 1));
    Vec3 lo, hi;
    WorldBounds(item.model, item.gpu->boundsMin, item.gpu->boundsMax, lo, hi);
    // The box grows by the outline's width on each side; without that, an item just off the screen
    // would be culled while its outline still showed.
    const Vec3 outline(item.instance.outline);
    item.worldLo = lo - outline;
    item.worldHi = hi + outline;
    item.inView = !OutsideView(frame.viewProj, item.worldLo, item.worldHi);
    if (!item.inView) ++stats.culled;
    items.push_back(item);
  }
  stats.meshes = static_cast<int>(items.size());
}

// Returns the GPU copy of a mesh and rebuilds it when the mesh is new or its version has changed.
// The cache is keyed by address, and a freed mesh's address can come back for another mesh, so the
// source is compared too. The GL names are reused on a rebuild.
GlRenderer::Impl::GpuMesh* GlRenderer::Impl::Upload(const std::shared_ptr<Mesh>& mesh) {
  GpuMesh& g = meshes[mesh.get()];
  bool fresh = g.vao == 0 || g.source.expired() || g.source.lock() != mesh;
  if (!fresh && g.version == mesh->version) return &g;
  if (g.vao == 0) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
  }
  g.source = mesh;
  g.version = mesh->version;
  std::vector<float> data;
  data.reserve(mesh->positions.size() * 8);
  for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
    Vec3 p = mesh->positions[i];
    // Normals and uvs may be fewer than positions: a missing normal points up and a missing uv is
    // 0.
    Vec3 n = i < mesh->normals.size() ? mesh->normals[i] : vec3::up;
    Vec2 uv = i < mesh->uvs.size() ? mesh->uvs[i] : Vec2(0);
    data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
  }
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
               GL_STATIC_DRAW);
  // The vertex array remembers the index buffer bound while it is bound itself, so this has to
  // happen before it is unbound below.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
               mesh->indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, BufferOffset(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, BufferOffset(6 * sizeof(float)));
  glBindVertexArray(0);
  g.count = static_cast<GLsizei>(mesh->indices.size());
  // Parts that do not fit the indices are not used: the mesh is drawn whole.
  g.parts = mesh->parts;
  for (const MeshPart& part : g.parts) {
    // The start is tested first, so the subtraction cannot wrap and no sum can overflow. Of 300
    // indices, a part of 20 from index 290 fails, as 20 > 10.
    if (part.firstIndex > mesh->indices.size() ||
        part.indexCount > mesh->indices.size() - part.firstIndex) {
      g.parts.clear();
      break;
    }
  }
  g.fillsBox = FillsItsBox(*mesh);
  // Begins inside out, so the first position sets both corners.
  g.boundsMin = Vec3(1e30f);
  g.boundsMax = Vec3(-1e30f);
  for (const Vec3& p : mesh->positions) {
    g.boundsMin = glm::min(g.boundsMin, p);
    g.boundsMax = glm::max(g.boundsMax, p);
  }
  return &g;
}

// Returns the GL texture for an image and uploads it again under the same rules as Upload. Gives
// 0, drawn as untextured, for a null image, an empty size or too few bytes: 2 × 2 needs 16.
GLuint GlRenderer::Impl::TextureFor(const std::shared_ptr<Texture>& t) {
  if (!t || t->width <= 0 || t->height <= 0 ||
      t->rgba.size() < static_cast<std::size_t>(t->width) * t->height * 4) {
    return 0;
  }
  GpuTexture& g = textures[t.get()];
  if (g.id && !g.source.expired() && g.source.lock() == t && g.version == t->version) return g.id;
  if (!g.id) glGenTextures(1, &g.id);
  g.source = t;
  g.version = t->version;
  glBindTexture(GL_TEXTURE_2D, g.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               t->rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  return g.id;
}

// Frees the GL objects of meshes and textures whose last owner is gone; otherwise they would pile
// up as the scene changes. erase returns the next entry, so the loop steps on by itself only when
// nothing is removed.
void GlRenderer::Impl::SweepCaches() {
  for (auto it = meshes.begin(); it != meshes.end();) {
    if (it->second.source.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      it = meshes.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures.begin(); it != textures.end();) {
    if (it->second.source.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = textures.erase(it);
    } else {
      ++it;
    }
  }
}

// --- Shadows ---

bool GlRenderer::Impl::FitShadow(const Camera& cam, const Vec3& towardsLight) {
  // The slice of the view frustum up to shadowDistance, boxed in the light's frame.
  float tanHalf = std::tan(glm::radians(cam.fieldOfView) * 0.5f);
  // The slice ends at the shadow distance or the far plane, whichever is nearer.
  float farD = std::min(settings.shadowDistance, cam.farClipPlane);
  const Transform& t = cam.transform();
  Vec3 corners[8];
  Vec3 centre(0);
  int k = 0;
  for (float d : {cam.nearClipPlane, farD}) {
    for (float sx : {-1.f, 1.f}) {
      for (float sy : {-1.f, 1.f}) {
        // Corner in the camera's frame at distance d: with tanHalf 0.5, aspect 2 and d = 10, x is
        // ±10 and y is ±5.
        Vec3 local(sx * tanHalf * cam.aspect() * d, sy * tanHalf * d, d);
        corners[k] = t.position() + t.rotation() * local;
        centre += corners[k++];
      }
    }
  }
  centre /= 8.0f;
  // lookAt needs an up vector that is not parallel to the view, so a light almost straight above
  // or below takes z instead.
  Vec3 up = std::abs(towardsLight.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  // The light's frame turns with the light only, and its origin sits on the texel grid, so a
  // moving camera slides the map by whole texels: no shimmer, and no redraw while nothing moves.
  Mat4 lightView = glm::lookAt(towardsLight * 50.0f, Vec3(0), up);
  Vec3 lo(1e30f), hi(-1e30f);
  for (const Vec3& c : corners) {
    Vec3 p = Vec3(lightView * Vec4(c, 1));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // Only the part of the slice where something is drawn needs shadow texels.
  Vec3 sceneLo(1e30f), sceneHi(-1e30f);
  // Boxes every item in the light's frame by its eight corners, as a turned box has no fixed
  // lowest corner. The bits of c choose low or high on x, y and z.
  for (const DrawItem& item : items) {
    const Vec3 bmin = item.gpu->boundsMin, bmax = item.gpu->boundsMax;
    for (int c = 0; c < 8; ++c) {
      const Vec3 local((c & 1) ? bmax.x : bmin.x, (c & 2) ? bmax.y : bmin.y,
                       (c & 4) ? bmax.z : bmin.z);
      const Vec3 p = Vec3(lightView * (item.model * Vec4(local, 1)));
      sceneLo = glm::min(sceneLo, p);
      sceneHi = glm::max(sceneHi, p);
    }
  }
  // Cuts x and y to where the slice and the scene overlap. z keeps the slice's range here, as
  // nearZ below takes the casters into account.
  lo = Vec3(glm::max(Vec2(lo), Vec2(sceneLo)), lo.z);
  hi = Vec3(glm::min(Vec2(hi), Vec2(sceneHi)), hi.z);
  // Without items or without an overlap the box is empty or inside out; a box of 1 keeps the
  // extent positive. Written as a negated test, it catches NaN too.
  if (!(hi.x > lo.x && hi.y > lo.y)) hi = lo + Vec3(1);
  const float extent = std::max(hi.x - lo.x, hi.y - lo.y);
  int size = std::min(kMinShadowMapSize, settings.shadowMapSize);
  // Doubles until the map spans the extent at the finest texel: for 30 m, 256 texels span 20.48 m,
  // so 512 are taken, which span 40.96 m. When even the largest map falls short, the texel grows
  // below.
  while (size < settings.shadowMapSize && static_cast<float>(size) * kShadowTexelSize < extent) {
    size *= 2;
  }
  size = std::min(size, settings.shadowMapSize);
  if (!ResizeShadowMap(size)) return false;
  // A square box on the texel grid.
  const float texel = std::max(extent / static_cast<float>(size), kShadowTexelSize);
  const float side = texel * static_cast<float>(size);
  const Vec2 mid = (Vec2(lo) + Vec2(hi)) * 0.5f;
  // Snaps the corner down to a whole texel: at 0.08 m, a corner at 1.05 is 13.125 texels in and
  // moves to 13, or 1.04.
  const Vec2 origin = glm::floor((mid - Vec2(side * 0.5f)) / texel) * texel;
  // Casters between the light and the slice still throw shadows into it.
  const float nearZ = std::floor((-std::max(hi.z, sceneHi.z) - 1.0f) / 4.0f) * 4.0f;
  // The light looks along negative z, so distances are minus z. Both planes round outwards to
  // steps of 4: lo.z = -53.5 gives 54.5 and then 56. Small movements thus leave the matrix, and
  // with it the shadow key, as it was.
  const float farZ = std::ceil((-lo.z + 1.0f) / 4.0f) * 4.0f;
  Mat4 lightProj = glm::ortho(origin.x, origin.x + side, origin.y, origin.y + side, nearZ, farZ);
  shadowMatrix = lightProj * lightView;
  return true;
}

// Gathers the opaque casters, in view or not, and redraws the map only when the key differs from
// the last one. The key holds the light's matrix, then each caster's model matrix, vertex array
// and index count.
void GlRenderer::Impl::ShadowPass() {
  std::vector<const DrawItem*> casters;
  nextShadowKey.assign(glm::value_ptr(shadowMatrix), glm::value_ptr(shadowMatrix) + 16);
  // Filled even when the map is kept, since MarkShading tests against the boxes in each frame.
  casterBoxes.clear();
  const Mat4 toTexture = kClipToTexture * shadowMatrix;
  for (const DrawItem& item : items) {
    if (!item.castShadows) continue;
    // See-through items throw no shadow; an item without a material counts as opaque.
    if (item.material && item.material->color().a < 1) continue;
    casters.push_back(&item);
    casterBoxes.push_back(
        PlaceBox(toTexture * item.model, item.shadowGpu->boundsMin, item.shadowGpu->boundsMax));
    const float* m = glm::value_ptr(item.model);
    nextShadowKey.insert(nextShadowKey.end(), m, m + 16);
    nextShadowKey.push_back(static_cast<float>(item.shadowGpu->vao));
    nextShadowKey.push_back(static_cast<float>(item.shadowGpu->count));
  }
  // Set before the early return, because a map kept from an earlier frame is looked up like a new
  // one.
  shadowOn = true;
  stats.shadowMapSize = shadowSize;
  // Nothing that casts moved: the map from before still holds.
  if (nextShadowKey == shadowKey) return;
  // Swapped, not copied, so both vectors keep their storage for the next frame.
  std::swap(shadowKey, nextShadowKey);
  const int n = shadowSize;
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
  glViewport(0, 0, n, n);
  // Cleared while the scissor test is off: glClear obeys the scissor, and the outer ring must be
  // cleared as well.
  glClear(GL_DEPTH_BUFFER_BIT);
  // The outer ring of texels stays clear: a lookup off the map clamps onto it and reads lit.
  glEnable(GL_SCISSOR_TEST);
  glScissor(1, 1, n - 2, n - 2);
  stats.shadowTexels = static_cast<long long>(n) * n;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Both sides of a caster are drawn, so open or one-sided meshes throw shadows whichever way they
  // face.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths away from the light, more on steep slopes, so that lit surfaces do
  // not shadow themselves.
  glPolygonOffset(1.5f, 2.0f);
  depth.Use();
  SetMat4(depth.Uniform("uLightViewProj"), shadowMatrix);
  // BuildBatches joins neighbours only, so casters with the same mesh have to stand side by side.
  std::stable_sort(casters.begin(), casters.end(), [](const DrawItem* a, const DrawItem* b) {
    return a->shadowGpu->vao < b->shadowGpu->vao;
  });
  BuildBatches(casters, BatchBy::Caster);
  for (const Batch& b : batches) DrawBatch(b);
  // Left on, the scissor would also cut the clear and the drawing of the main frame.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// --- What each item's pixels need ---

bool GlRenderer::Impl::ShadowReaches(const Mat4& model, const Vec3& lo, const Vec3& hi) const {
  // The test runs in the map's texture space, where the margin below is two texels: 2 / 512, about
  // 0.004, for a map of 512.
  if (!shadowOn) return false;
  // The lookup blends the four texels round its point: one texel's reach, and one more spare.
  return ShadowCanReach(casterBoxes, PlaceBox(kClipToTexture * shadowMatrix * model, lo, hi),
                        2.0f / static_cast<float>(std::max(shadowSize, 1)));
}

// Whether fog can change the colour anywhere in the box. Without fog nothing is reached; the
// exponential modes have no start, so they count as reaching everything.
bool GlRenderer::Impl::FogReaches(const Vec3& worldLo, const Vec3& worldHi) const {
  const int mode = static_cast<int>(std::lround(frame.fog.x));
  if (mode == 0) return false;
  // Only linear fog has a start nearer than which it leaves the colour as it is.
  return mode != 1 || FogCanReach(frame.cameraPos, worldLo, worldHi, frame.fog.y);
}

// Finds out per item whether its pixels need the shadow lookup and the fog, so that MeshPass can
// take a cheaper program where they do not.
void GlRenderer::Impl::MarkShading() {
  // ShadowPass may not have run this frame, and its boxes would then be from an earlier one.
  if (!shadowOn) casterBoxes.clear();
  for (DrawItem& item : items) {
    item.shadowed = ShadowReaches(item.model, item.gpu->boundsMin, item.gpu->boundsMax);
    item.fogged = FogReaches(item.worldLo, item.worldHi);
  }
}

// --- Batches ---

namespace {
// Whether item b may join the batch. Colour, outline and matrices travel per instance and need not
// match; the mesh must, and for surfaces the shader kind and texture too. A batch made of index
// runs holds one item and takes no more.
bool SameBatch(const GlRenderer::Impl::Batch& batch, const GlRenderer::Impl::GpuMesh* gpu,
               const GlRenderer::Impl::DrawItem& b, GlRenderer::Impl::BatchBy by) {
  using BatchBy = GlRenderer::Impl::BatchBy;
  if (batch.gpu != gpu || batch.runCount > 0) return false;
  // The shadow and outline passes use neither the texture nor the material's shader kind.
  if (by != BatchBy::Surface && by != BatchBy::Parts) return true;
  const GlRenderer::Impl::DrawItem& a = *batch.first;
  const ShaderKind ka = a.material ? a.material->shader() : ShaderKind::Lit;
  const ShaderKind kb = b.material ? b.material->shader() : ShaderKind::Lit;
  return ka == kb && a.texture == b.texture;
}
}  // namespace

// Turns an ordered list into instanced calls. Only neighbours are joined, which keeps a
// back-to-front order intact and leaves grouping to the caller's sort. Instance i belongs to
// order[i], and MeshPass relies on that. It overwrites the shared batches, runs and instances, so
// a pass has to draw its batches before the next build.
void GlRenderer::Impl::BuildBatches(const std::vector<const DrawItem*>& order, BatchBy by) {
  instances.clear();
  batches.clear();
  runs.clear();
  for (const DrawItem* item : order) {
    GpuMesh* gpu = by == BatchBy::Caster ? item->shadowGpu : item->gpu;
    const int at = static_cast<int>(instances.size());
    instances.push_back(item->instance);
    if (by == BatchBy::Parts && !gpu->parts.empty()) {
      // The parts of one item do not cover each other's pixels but through the depth test, so
      // they may be drawn in any order: one batch per need, with the runs of its parts.
      // Parts wholly outside the view are left out.
      constexpr std::uint8_t kUnseen = 0xff;
      std::vector<std::uint8_t> need(gpu->parts.size());
      for (std::size_t p = 0; p < need.size(); ++p) {
        const MeshPart& part = gpu->parts[p];
        Vec3 lo, hi;
        WorldBounds(item->model, part.boundsMin, part.boundsMax, lo, hi);
        if (OutsideView(frame.viewProj, lo, hi)) {
          need[p] = kUnseen;
          continue;
        }
        // Bit 0 is shadow and bit 1 is fog, so a part that needs both has 3. kUnseen, 255, matches
        // none of the values 0 to 3 looked for below.
        need[p] = static_cast<std::uint8_t>(
            (ShadowReaches(item->model, part.boundsMin, part.boundsMax) ? 1 : 0) |
            (FogReaches(lo, hi) ? 2 : 0));
      }
      // At most four batches for one item, which share its single instance; a need that no part
      // has leaves no batch.
      for (std::uint8_t n = 0; n < 4; ++n) {
        Batch b{item, gpu, at, 1, (n & 1) != 0, (n & 2) != 0, static_cast<int>(runs.size()), 0};
        for (std::size_t p = 0; p < need.size(); ++p) {
          if (need[p] != n) continue;
          const auto first = static_cast<GLsizei>(gpu->parts[p].firstIndex);
          const auto count = static_cast<GLsizei>(gpu->parts[p].indexCount);
          // A part that starts where the last run ended extends it: parts of 36 indices at 0 and
          // 36 become one run of 72. The test on runCount keeps a run from growing into the batch
          // before.
          if (b.runCount > 0 && runs.back().first + runs.back().count == first) {
            runs.back().count += count;
          } else {
            runs.push_back({first, count});
            ++b.runCount;
          }
        }
        if (b.runCount > 0) batches.push_back(b);
      }
      continue;
    }
    if (batches.empty() || !SameBatch(batches.back(), gpu, *item, by)) {
      // Starts with a count of 0, because the lines below add this first item like any later one.
      batches.push_back({item, gpu, at, 0, false, false});
    }
    // A batch needs what any of its items needs: a call saved costs more than the pixels of
    // small items shaded with a little more.
    Batch& b = batches.back();
    ++b.count;
    b.shadowed = b.shadowed || item->shadowed;
    b.fogged = b.fogged || item->fogged;
  }
  // One upload serves the whole pass; each batch finds its instances by `start`.
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
               instances.data(), GL_STREAM_DRAW);
}

// Points the instance attributes at the batch's share of instanceVbo, then draws the mesh whole or
// in runs. GL 3.3 and GLES 3.0 have no base instance for a draw call, so the start goes into the
// byte offsets. The vertex array belongs to the mesh and is shared by the passes, so the pointers
// are set anew for each batch.
void GlRenderer::Impl::DrawBatch(const Batch& b) {
  glBindVertexArray(b.gpu->vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  const auto stride = static_cast<GLsizei>(sizeof(Instance));
  const std::size_t base = static_cast<std::size_t>(b.start) * sizeof(Instance);
  auto attribute = [&](GLuint location, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, BufferOffset(base + offset));
    glVertexAttribDivisor(location, 1);
  };
  // A matrix takes one location per column: the model fills 3 to 6 and the normal matrix 7 to 9.
  for (GLuint c = 0; c < 4; ++c) {
    attribute(3 + c, 4, offsetof(Instance, model) + c * sizeof(Vec4));
  }
  for (GLuint c = 0; c < 3; ++c) {
    attribute(7 + c, 3, offsetof(Instance, normalMatrix) + c * sizeof(Vec3));
  }
  attribute(10, 4, offsetof(Instance, color));
  attribute(11, 4, offsetof(Instance, outlineColor));
  attribute(12, 1, offsetof(Instance, outline));
  if (b.runCount == 0) {
    glDrawElementsInstanced(GL_TRIANGLES, b.gpu->count, GL_UNSIGNED_INT, nullptr, b.count);
    ++stats.drawCalls;
    stats.triangles += static_cast<long long>(b.gpu->count / 3) * b.count;
    return;
  }
  runCounts.clear();
  runOffsets.clear();
  for (int r = b.runStart; r < b.runStart + b.runCount; ++r) {
    const IndexRun& run = runs[static_cast<std::size_t>(r)];
    runCounts.push_back(run.count);
    // GL wants bytes here: a run from index 36 starts at byte 144.
    runOffsets.push_back(BufferOffset(static_cast<std::size_t>(run.first) * sizeof(GLuint)));
    stats.triangles += static_cast<long long>(run.count / 3) * b.count;
  }
  // One call for all the runs where GL has it (a batch in runs is one item, and a plain draw
  // reads the first instance); GLES 3.0, and the web's headers, have it not: one by one there.
#ifndef __EMSCRIPTEN__
  if (!settings.gles && b.count == 1) {
    glMultiDrawElements(GL_TRIANGLES, runCounts.data(), GL_UNSIGNED_INT, runOffsets.data(),
                        b.runCount);
    ++stats.drawCalls;
    return;
  }
#endif
  for (std::size_t r = 0; r < runCounts.size(); ++r) {
    glDrawElementsInstanced(GL_TRIANGLES, runCounts[r], GL_UNSIGNED_INT, runOffsets[r], b.count);
    ++stats.drawCalls;
  }
}

// --- Sky and meshes ---

void GlRenderer::Impl::SkyPass(const RenderSettings& rs, const Camera& cam) {
  (void)cam;
  // Cells that an opaque box drawn this frame covers whole would fail the depth test on every
  // pixel: left out, the picture is the same.
  std::vector<bool> hidden =
      CellsCoveredByBoxes(frame.viewProj, Vec2(width, height), kSkyColumns, kSkyRows, skyCovers);
  // The buffer is uploaded again only when the set of hidden cells has changed; otherwise it
  // already holds the right ones.
  if (hidden != skyHidden) {
    skyHidden = std::move(hidden);
    std::vector<float> shown;
    shown.reserve(skyGrid.size());
    constexpr std::size_t kCellFloats = 12;
    for (std::size_t cell = 0; cell < skyHidden.size(); ++cell) {
      if (skyHidden[cell]) continue;
      // Twelve floats a cell, in SkyGrid's order: cell 3 starts at float 36.
      const auto first = skyGrid.begin() + static_cast<std::ptrdiff_t>(cell * kCellFloats);
      shown.insert(shown.end(), first, first + static_cast<std::ptrdiff_t>(kCellFloats));
    }
    skyVertices = static_cast<GLsizei>(shown.size() / 2);
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shown.size() * sizeof(float)),
                 shown.empty() ? nullptr : shown.data(), GL_DYNAMIC_DRAW);
  }
  // Boxes cover the whole screen, so there is nothing left to draw.
  if (skyVertices == 0) return;
  SkyGradient g = SkyGradientOf(*rs.skybox);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  sky.Use();
  // The grid is given in clip space; the inverse takes it back to the world.
  SetMat4(sky.Uniform("uInvViewProj"), glm::inverse(frame.viewProj));
  SetVec4(sky.Uniform("uTop"), g.top);
  SetVec4(sky.Uniform("uMid"), g.middle);
  SetVec4(sky.Uniform("uBot"), g.bottom);
  glUniform1f(sky.Uniform("uMiddle"), g.middlePosition);
  glBindVertexArray(skyVao);
  glDrawArrays(GL_TRIANGLES, 0, skyVertices);
  ++stats.drawCalls;
  stats.triangles += skyVertices / 3;
  glDepthMask(GL_TRUE);
}

// Draws the items in view that are opaque or transparent, told apart by the alpha of the
// material's colour; Sky and Particle materials are left out. The opaque run also notes the boxes
// that may hide sky and ends with the outlines, so it must come before SkyPass.
void GlRenderer::Impl::MeshPass(const RenderSettings& rs, bool transparent) {
  std::vector<const DrawItem*> order;
  for (const DrawItem& item : items) {
    const Material& m = item.material ? *item.material : MissingMaterial();
    if (m.shader() == ShaderKind::Sky || m.shader() == ShaderKind::Particle) continue;
    if (!item.inView) continue;
    if ((m.color().a < 1) == transparent) order.push_back(&item);
  }
  if (order.empty()) return;
  if (transparent) {
    // Farthest first, so that nearer surfaces blend over those behind them; equal depths keep the
    // scene's order.
    std::stable_sort(order.begin(), order.end(),
                     [](const DrawItem* a, const DrawItem* b) { return a->depth > b->depth; });
  } else {
    // Opaque order does not change the picture: group what can be drawn in one call.
    std::stable_sort(order.begin(), order.end(), [](const DrawItem* a, const DrawItem* b) {
      if (a->gpu->vao != b->gpu->vao) return a->gpu->vao < b->gpu->vao;
      return a->texture < b->texture;
    });
  }
  // The shadow map stays on unit 1 for the whole pass. Unit 0 is made active again because the
  // loop binds each batch's texture there.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowTex);
  glActiveTexture(GL_TEXTURE0);
  const int fogMode = static_cast<int>(std::lround(frame.fog.x));
  // Seen through, parts must keep their order: a transparent item is drawn whole.
  BuildBatches(order, transparent ? BatchBy::Surface : BatchBy::Parts);
  if (!transparent) {
    // Nearest batch first, so the depth test spares the shading of what lies behind (the floor's
    // edge box under its top slab, the ground under the crowd).
    std::vector<float> nearest(batches.size());
    for (std::size_t i = 0; i < batches.size(); ++i) {
      const Batch& b = batches[i];
      nearest[i] = 1e30f;
      // `start` and `count` index `order` as well as the instances, as BuildBatches adds one
      // instance per item in that order.
      const auto first = static_cast<std::size_t>(b.start);
      for (std::size_t k = first; k < first + static_cast<std::size_t>(b.count); ++k) {
        nearest[i] = std::min(nearest[i], order[k]->depth);
      }
    }
    std::vector<std::size_t> byDepth(batches.size());
    // Indices are sorted instead of the batches, because `nearest` is looked up by a batch's old
    // position.
    for (std::size_t i = 0; i < byDepth.size(); ++i) byDepth[i] = i;
    std::stable_sort(byDepth.begin(), byDepth.end(),
                     [&](std::size_t a, std::size_t b) { return nearest[a] < nearest[b]; });
    std::vector<Batch> sorted;
    sorted.reserve(batches.size());
    for (std::size_t i : byDepth) sorted.push_back(batches[i]);
    batches = std::move(sorted);
  }
  gl::Program* current = nullptr;
  bool allDrawn = true;
  for (const Batch& b : batches) {
    const Material& m = b.first->material ? *b.first->material : MissingMaterial();
    gl::Program* lit = LitProgram(b.first->texture != 0, m.shader() == ShaderKind::Unlit,
                                  shadowOn && b.shadowed, b.fogged ? fogMode : 0);
    if (!lit) {
      // The skipped batch leaves a gap, so no box of this pass may count as covering the sky.
      allDrawn = false;
      continue;
    }
    if (lit != current) {
      // Uniforms stay with their program and are the same for the whole pass, so they are set only
      // when the program changes.
      current = lit;
      lit->Use();
      SetMat4(lit->Uniform("uViewProj"), frame.viewProj);
      SetMat4(lit->Uniform("uShadowMatrix"), kClipToTexture * shadowMatrix);
      SetVec3(lit->Uniform("uAmbient"), Vec3(rs.ambientLight));
      SetVec3(lit->Uniform("uLightDir"), lightDir);
      SetVec3(lit->Uniform("uLightColor"), lightColor);
      SetVec3(lit->Uniform("uCameraPos"), frame.cameraPos);
      SetVec4(lit->Uniform("uFogColor"), frame.fogColor);
      SetVec4(lit->Uniform("uFog"), frame.fog);
      glUniform1i(lit->Uniform("uMainTex"), 0);
      glUniform1i(lit->Uniform("uShadowMap"), 1);
    }
    glBindTexture(GL_TEXTURE_2D, b.first->texture ? b.first->texture : whiteTex);
    const long long before = stats.triangles;
    DrawBatch(b);
    // DrawBatch adds to stats.triangles; the difference is this batch's share, counted as spared
    // the shadow lookup.
    if (shadowOn && !b.shadowed) stats.unshadowedTriangles += stats.triangles - before;
    if (fogMode != 0 && !b.fogged) stats.unfoggedTriangles += stats.triangles - before;
  }
  if (!transparent && allDrawn) {
    // An item in parts leaves out only parts wholly outside the view, which cover no pixel.
    for (const DrawItem* item : order) {
      if (item->gpu->fillsBox)
        skyCovers.push_back({item->model, item->gpu->boundsMin, item->gpu->boundsMax});
    }
  }
  // OutlinePass rebuilds the shared batches, so it has to wait until the loop above is done with
  // them.
  if (!transparent && PassOn(Pass::Outline)) OutlinePass(order);
}

// Returns the lit program for a set of features, built on first use from the same body with other
// defines. Null when that variant does not build; callers skip what they would have drawn with it.
gl::Program* GlRenderer::Impl::LitProgram(bool texture, bool unlit, bool shadow, int fogMode) {
  // Unlit pixels take neither light nor shadow.
  shadow = shadow && !unlit;
  fogMode = std::clamp(fogMode, 0, 3);
  // One bit each for texture, unlit and shadow, then the fog mode from bit 3: textured and
  // shadowed with linear fog is 1 + 4 + 8 = 13. Shadow was already cleared for unlit, so both
  // requests share one program.
  const int key = (texture ? 1 : 0) | (unlit ? 2 : 0) | (shadow ? 4 : 0) | (fogMode << 3);
  auto it = litPrograms.find(key);
  if (it != litPrograms.end()) return it->second.get();
  const std::string features = "#define LIT_TEXTURE " + std::to_string(texture ? 1 : 0) +
                               "\n#define LIT_UNLIT " + std::to_string(unlit ? 1 : 0) +
                               "\n#define LIT_SHADOW " + std::to_string(shadow ? 1 : 0) +
                               "\n#define LIT_FOG " + std::to_string(fogMode) + "\n";
  auto program = std::make_unique<gl::Program>();
  if (!program->Build("lit", features + gl::shaders::kLitVertex,
                      features + gl::shaders::kLitFragment, settings.gles, &error)) {
    program.reset();  // kept empty: tried once, not again each frame
  }
  return litPrograms.emplace(key, std::move(program)).first->second.get();
}

// As LitProgram, but keyed by the fog mode alone, the one feature that varies here. Only the
// fragment body gets the define.
gl::Program* GlRenderer::Impl::OutlineProgram(int fogMode) {
  fogMode = std::clamp(fogMode, 0, 3);
  auto it = outlinePrograms.find(fogMode);
  if (it != outlinePrograms.end()) return it->second.get();
  const std::string body =
      "#define FLAT_FOG " + std::to_string(fogMode) + "\n" + gl::shaders::kFlatFragment;
  auto program = std::make_unique<gl::Program>();
  if (!program->Build("outline", gl::shaders::kOutlineVertex, body, settings.gles, &error)) {
    program.reset();  // kept empty: tried once, not again each frame
  }
  return outlinePrograms.emplace(fogMode, std::move(program)).first->second.get();
}

// Drawn after the meshes they surround, most outline fragments fail the depth test early.
void GlRenderer::Impl::OutlinePass(const std::vector<const DrawItem*>& drawn) {
  std::vector<const DrawItem*> outlined;
  for (const DrawItem* item : drawn) {
    if (item->instance.outline > 0) outlined.push_back(item);
  }
  if (outlined.empty()) return;
  const int fogMode = static_cast<int>(std::lround(frame.fog.x));
  // Begun after the early return, so a frame without outlines reads 0 for this pass. Begin also
  // ends the opaque pass's query.
  timers.Begin(Pass::Outline);
  // Leaves the back faces only. They lie behind the mesh's own surface, so they show just around
  // its edge.
  glCullFace(GL_FRONT);
  // The list keeps MeshPass's order, already grouped by mesh, so it needs no sort of its own.
  BuildBatches(outlined, BatchBy::Outline);
  gl::Program* current = nullptr;
  for (const Batch& b : batches) {
    gl::Program* outline = OutlineProgram(b.fogged ? fogMode : 0);
    if (!outline) continue;
    if (outline != current) {
      current = outline;
      outline->Use();
      SetMat4(outline->Uniform("uViewProj"), frame.viewProj);
      SetVec3(outline->Uniform("uCameraPos"), frame.cameraPos);
      SetVec4(outline->Uniform("uFogColor"), frame.fogColor);
      SetVec4(outline->Uniform("uFog"), frame.fog);
    }
    const long long before = stats.triangles;
    DrawBatch(b);
    if (fogMode != 0 && !b.fogged) stats.unfoggedTriangles += stats.triangles - before;
  }
  // The transparent pass turns culling on without choosing a side, so it relies on this being set
  // back.
  glCullFace(GL_BACK);
}

}  // namespace engine
