#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/scene_system.h"
#include "engine/render/pose_interpolation.h"

namespace engine {

class Scene;
class Loop;
class GameObject;

// Draws a scene with OpenGL 3.3 core (shaders kept GLES 3.0 compatible) into the framebuffer
// bound when Draw runs, in this order: directional shadow map, lit fogged opaque meshes, their
// outlines, the gradient sky where they left the picture uncovered, transparent meshes, 3D
// texts, particles, line strips, debug lines, then the 2D overlay of every active
// OverlayProducer. Meshes that share a mesh, shader and texture are drawn in one instanced call;
// a mesh wholly outside the camera's view is drawn into the shadow map only.
//
// Shadows come from a shadow map of the first active directional light, fitted to the part of
// the view within `shadowDistance` where something is drawn and sized to it (at most
// `shadowMapSize`); every MeshRenderer with castShadows writes into it. The map is drawn again
// only when a caster or the fit changed.
//
// A GL context must be current from construction to destruction. Add it to the scene with
// `scene.AddSystem<GlRenderer>(scene, &loop)`; Loop::RunFrame(dt, true) then draws.
class GlRenderer : public SceneSystem {
 public:
  struct Settings {
    int shadowMapSize = 2048;   // [Units: px] the largest shadow map; 0: no shadows
    float shadowDistance = 40;  // [Units: m] from the camera
    bool gles = false;          // shaders start with the GLSL ES 300 header
    std::string fontFile;       // empty: the CJK font fontconfig finds
    // Times each pass on the GPU where timer queries exist (not in GLES). Reading the times
    // waits for the frame to finish drawing, so this is for measuring only.
    bool gpuTimers = false;
    // Bits (1 << Pass) of passes left out, to measure what each costs; for measuring only.
    unsigned passesOff = 0;
  };
  // The passes a frame is drawn in, in order.
  enum class Pass { Shadow, Opaque, Outline, Sky, Transparent, Sprites, Overlay, Count };
  static const char* PassName(Pass pass);
  // What the last Draw did.
  struct Stats {
    int drawCalls = 0;
    int meshes = 0;
    int culled = 0;  // of the meshes, wholly outside the view: drawn into the shadow map only
    int particles = 0;
    int overlayItems = 0;
    long long triangles = 0;     // drawn into the picture and the shadow map, outlines included
    long long shadowTexels = 0;  // of the shadow map drawn anew this frame; 0 when it was kept
    int shadowMapSize = 0;       // [Units: px] edge of the shadow map in use
    // Of the lit and outline triangles, those drawn without the shadow lookup while there is a
    // shadow map, and those without fog while there is fog: parts no shadow or fog reaches.
    long long unshadowedTriangles = 0, unfoggedTriangles = 0;
    bool gpuTimed = false;                             // gpuMs holds figures
    double gpuMs[static_cast<int>(Pass::Count)] = {};  // [Units: ms] per Pass
  };
  // What the app knows about a physics body under an object: its poses before and after the
  // last step. Returning false means "no body here". Left unset, nothing is interpolated.
  using BodyPoses = std::function<bool(const GameObject&, Pose& previous, Pose& current)>;

  GlRenderer(Scene& scene, const Loop* loop, Settings settings);
  GlRenderer(Scene& scene, const Loop* loop) : GlRenderer(scene, loop, Settings{}) {}
  ~GlRenderer() override;

  // False when a shader failed; `error()` says which. Nothing is drawn then.
  bool ok() const;
  const std::string& error() const;

  // [Units: px] The drawable's size; the main camera and the overlay take it every frame.
  void SetViewport(int width, int height);
  void SetBodyPoses(BodyPoses poses);
  const Stats& stats() const;

  void Draw() override;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
