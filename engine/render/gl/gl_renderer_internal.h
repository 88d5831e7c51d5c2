#pragma once
// The GL backend's state, shared by its source files.
#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/gl/font_atlas.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/overlay.h"

namespace engine {
using gl::FontAtlas;
using gl::GlyphQuad;
using gl::TextLayout;

class RenderSettings;

struct SpriteVertex {
  Vec3 position;
  Vec2 uv;
  Vec4 color;
};

struct GlRenderer::Impl {
  struct GpuMesh {
    std::weak_ptr<Mesh> source;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
    std::uint32_t version = 0;
  };
  struct GpuTexture {
    std::weak_ptr<Texture> source;
    GLuint id = 0;
    std::uint32_t version = 0;
  };
  struct DrawItem {
    const Mesh* mesh;
    GpuMesh* gpu;
    const Material* material;
    Mat4 model;
    bool castShadows;
    float depth;  // distance to the camera, for sorting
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

  gl::Program lit, outline, depth, sky, sprite, overlay;
  GLuint skyVao = 0, skyVbo = 0;
  GLuint spriteVao = 0, spriteVbo = 0;
  GLuint overlayVao = 0, overlayVbo = 0;
  GLuint shadowFbo = 0, shadowTex = 0;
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

  // Scene passes (gl_renderer.cpp).
  void CollectItems(const Camera& cam);
  Mat4 DrawnMatrix(const GameObject& object, float alpha);
  GpuMesh* Upload(const std::shared_ptr<Mesh>& mesh);
  GLuint TextureFor(const std::shared_ptr<Texture>& t);
  void FitShadow(const Camera& cam, const Vec3& towardsLight);
  void ShadowPass();
  void SkyPass(const RenderSettings& rs, const Camera& cam);
  void MeshPass(const RenderSettings& rs, bool transparent);
  void OutlinePass(const DrawItem& item);
  void SweepCaches();

  // World sprites (gl_sprites.cpp).
  FontAtlas* Font();
  void TextPass();
  void ParticlePass();
  void LinePass();
  void DrawSprites(const std::vector<SpriteVertex>& v, float mode, bool additive);

  // 2D (gl_overlay.cpp).
  void OverlayPass();
  void DrawOverlayQuad(const OverlayQuad& q);
  void DrawOverlayText(const OverlayText& t);
};

}  // namespace engine
