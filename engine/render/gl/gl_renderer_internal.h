#pragma once
// The GL backend's state, shared by its source files.
#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/gl/font_atlas.h"
#include "engine/render/gl/gl_pass_timers.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/overlay.h"
#include "engine/render/shading_reach.h"
#include "engine/render/sky_cover.h"

namespace engine {
using gl::FontAtlas;
using gl::GlyphQuad;
using gl::TextLayout;

class RenderSettings;

// One drawn copy of a mesh, as the instanced mesh shaders read it (attribute locations 3..12).
struct Instance {
  Mat4 model;
  glm::mat3 normalMatrix;
  Vec4 color;
  Vec4 outlineColor;
  float outline;  // [Units: m] 0: none
};

struct SpriteVertex {
  Vec3 position;
  Vec2 uv;
  Vec4 color;
};

// A corner of an overlay quad: each quad carries what it looks like, so that neighbours drawn with
// the same program share one call.
struct OverlayVertex {
  Vec2 position;  // [Units: px]
  Vec2 uv;
  Vec4 color;
  Vec4 shape;  // half size (px), corner radius (px; negative: an ellipse), 0
  Vec4 fill;   // method, amount, origin, clockwise
};

struct GlRenderer::Impl {
  struct GpuMesh {
    std::weak_ptr<Mesh> source;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
    std::uint32_t version = 0;
    Vec3 boundsMin{0}, boundsMax{0};  // of the vertices, in the mesh's own space
    std::vector<MeshPart> parts;      // as the mesh's; empty: one run
    bool fillsBox = false;            // the mesh is exactly its box (FillsItsBox)
  };
  struct GpuTexture {
    std::weak_ptr<Texture> source;
    GLuint id = 0;
    std::uint32_t version = 0;
  };
  struct DrawItem {
    const Mesh* mesh;
    GpuMesh* gpu;
    GpuMesh* shadowGpu;  // what it casts into the shadow map: gpu, or the mesh's shadowCaster
    const Material* material;
    Mat4 model;
    bool castShadows;
    bool inView;  // false: wholly outside the camera's view, drawn into the shadow map only
    float depth;  // distance to the camera, for sorting
    GLuint texture;
    Instance instance;
    Vec3 worldLo, worldHi;  // the drawn mesh's box in the world, outline included
    // What its pixels need (MarkShading): a shadow lookup, the fog. Items in parts have them
    // per part.
    bool shadowed = true, fogged = true;
  };
  // A run of indices drawn together; the whole mesh unless it is in parts.
  struct IndexRun {
    GLsizei first, count;
  };
  // Items drawn together in one instanced call: the same mesh, shader and texture.
  struct Batch {
    const DrawItem* first;
    GpuMesh* gpu;      // the first item's drawn mesh, or its shadow caster in the shadow pass
    int start, count;  // into the pass's instances
    bool shadowed = true, fogged = true;
    int runStart = 0, runCount = 0;  // into runs; none: the whole mesh
  };
  struct FrameView {
    Mat4 view, proj, viewProj;
    Vec3 cameraPos, cameraRight, cameraUp, cameraForward;
    Vec4 fog;  // mode, start, end, density
    Vec4 fogColor;
  };

  Scene& scene;
  const Loop* loop;
  Settings settings;
  std::string error;
  bool ok = false;
  int width = 540, height = 960;
  Stats stats;
  BodyPoses bodyPoses;

  gl::Program depth, sky, sprite;
  // Overlay programs: glyphs, shapes, and shapes with a partial fill.
  gl::Program overlayGlyph, overlayShape, overlayFill;
  gl::Program textOutline;
  gl::Program* overlayInUse = nullptr;
  // Overlay quads waiting to be drawn in one call with overlayBatchProgram.
  std::vector<OverlayVertex> overlayBatch;
  gl::Program* overlayBatchProgram = nullptr;
  // The lit program per combination of features (LitKey), built on first use.
  std::map<int, std::unique_ptr<gl::Program>> litPrograms;
  // The outline program per fog mode, built on first use.
  std::map<int, std::unique_ptr<gl::Program>> outlinePrograms;
  GLuint skyVao = 0, skyVbo = 0;
  GLsizei skyVertices = 0;     // in skyVbo now
  std::vector<float> skyGrid;  // the whole grid, (x, y) pairs, six per cell
  // The opaque boxes drawn this frame that hide the sky where they lie, and the cells they hid
  // when skyVbo was last filled.
  std::vector<SolidBox> skyCovers;
  std::vector<bool> skyHidden;
  GLuint spriteVao = 0, spriteVbo = 0;
  GLuint overlayVao = 0, overlayVbo = 0;
  GLuint textOutlineVao = 0, textOutlineVbo = 0;
  GLuint shadowFbo = 0, shadowTex = 0;
  int shadowSize = 0;  // [Units: px] of shadowTex as allocated
  // What the shadow map holds now: drawn again only when this changes.
  std::vector<float> shadowKey, nextShadowKey;
  GLuint instanceVbo = 0;
  std::vector<Instance> instances;
  std::vector<Batch> batches;
  std::vector<IndexRun> runs;
  std::vector<GLsizei> runCounts;  // one batch's runs, as glMultiDrawElements takes them
  std::vector<const void*> runOffsets;
  // Each caster's box in the shadow map's texture space, for MarkShading.
  std::vector<PlacedBox> casterBoxes;
  gl::PassTimers timers;
  GLuint whiteTex = 0;
  std::unordered_map<const Mesh*, GpuMesh> meshes;
  std::unordered_map<const Texture*, GpuTexture> textures;
  FontAtlas font;
  bool fontTried = false;

  FrameView frame;
  Mat4 shadowMatrix{1.0f};
  bool shadowOn = false;
  Vec3 lightDir{0, 1, 0};  // towards the light
  Vec3 lightColor{0, 0, 0};
  std::vector<DrawItem> items;

  Impl(Scene& s, const Loop* l, Settings st) : scene(s), loop(l), settings(std::move(st)) {}
  ~Impl();
  bool Init();
  void Render();
  bool PassOn(Pass pass) const {
    return (settings.passesOff & (1u << static_cast<int>(pass))) == 0;
  }

  // Scene passes (gl_renderer.cpp).
  void CollectItems(const Camera& cam);
  Mat4 DrawnMatrix(const GameObject& object, float alpha);
  GpuMesh* Upload(const std::shared_ptr<Mesh>& mesh);
  GLuint TextureFor(const std::shared_ptr<Texture>& t);
  // Fits the shadow map to the view and the scene; false when no map of the size fits.
  bool FitShadow(const Camera& cam, const Vec3& towardsLight);
  bool ResizeShadowMap(int size);
  void ShadowPass();
  // Sets what each item's pixels need, for the frame's fog and shadow map.
  void MarkShading();
  bool ShadowReaches(const Mat4& model, const Vec3& lo, const Vec3& hi) const;
  bool FogReaches(const Vec3& worldLo, const Vec3& worldHi) const;
  // What a pass's batches hold in common.
  enum class BatchBy {
    Caster,   // the shadow caster's mesh
    Outline,  // the drawn mesh
    Surface,  // the drawn mesh, shader and texture
    Parts,    // as Surface, with an item in parts split into a batch per need of its seen parts
  };
  // Merges neighbours of `order` that share what `by` says into batches and uploads their
  // instances, one per item in `order`'s order. A batch needs the shadow lookup or the fog when
  // one of its items does.
  void BuildBatches(const std::vector<const DrawItem*>& order, BatchBy by);
  void DrawBatch(const Batch& b);
  void SkyPass(const RenderSettings& rs, const Camera& cam);
  void MeshPass(const RenderSettings& rs, bool transparent);
  // The lit program with these features; nullptr (with `error` set) when it does not build.
  gl::Program* LitProgram(bool texture, bool unlit, bool shadow, int fogMode);
  gl::Program* OutlineProgram(int fogMode);
  void OutlinePass(const std::vector<const DrawItem*>& drawn);
  void SweepCaches();

  // World sprites (gl_sprites.cpp).
  FontAtlas* Font();
  void TextPass();
  void ParticlePass();
  void LinePass();
  void DrawSprites(const std::vector<SpriteVertex>& v, float mode, bool additive);

  // 2D (gl_overlay.cpp).
  void OverlayPass();
  // The glyphs of a text in the overlay, laid out before any is drawn.
  struct LaidOutText {
    TextLayout layout, outline;  // outline: the ready-made ring of an opaque outline
    bool ring = false;
  };
  void DrawOverlayQuad(const OverlayQuad& q);
  void DrawOverlayText(const OverlayText& t, const LaidOutText& laid);
  // Queues six corners to be drawn with `p`; what was queued for another program is drawn first.
  void QueueOverlay(gl::Program& p, const OverlayVertex* corners);
  void FlushOverlay();
  // The outline of `t`, laid out as `layout` from `topLeft`, in one pass under its glyphs.
  void DrawTextOutline(const TextLayout& layout, const Vec2& topLeft, const OverlayText& t,
                       int atlasSize);
  // Switches to `p` (if not in use already) with the screen size set.
  gl::Program& UseOverlay(gl::Program& p);
};

}  // namespace engine
