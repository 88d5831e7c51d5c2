// Shader bodies in the common subset of GLSL 330 core and GLSL ES 300: explicit attribute
// locations, in/out, texture(), one declared fragment output, no integer tricks.
#include "engine/render/gl/gl_program.h"

namespace engine::gl::shaders {

// --- World: lit, shadowed, fogged ---
// Meshes are drawn instanced: every copy brings its own matrices and colours (see Instance).
// Both stages are built once per combination of LIT_TEXTURE, LIT_UNLIT, LIT_SHADOW (0/1) and
// LIT_FOG (0 off, 1 linear, 2 exp, 3 exp2), defined in front of each body: a software renderer
// runs both sides of an if on a uniform, so the texture fetch, the shadow lookup and both fog
// curves would be paid by every pixel.
//
// The light is worked out per vertex: with no highlight, the wrapped diffuse across a face is
// the same to the eye, and the pixels are where a software renderer spends its time.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMatrix;
layout(location = 10) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;  // world to the shadow map's texture space, 0..1 on each axis
uniform vec3 uAmbient;
uniform vec3 uLightDir;      // towards the light
uniform vec3 uLightColor;
uniform vec3 uCameraPos;
out vec3 vEye;
out vec2 vUv;
out vec3 vShadow;
out vec3 vAmbient;  // the albedo's share of the ambient light
out vec3 vDirect;   // and of the light, before the shadow
out float vAlpha;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vEye = world.xyz - uCameraPos;
  vUv = aUv;
#if LIT_UNLIT
  vAmbient = aColor.rgb;
  vDirect = vec3(0.0);
  vShadow = vec3(0.0);
#else
  vec3 n = normalize(aNormalMatrix * aNormal);
  float facing = dot(n, uLightDir);
  // Wrapped diffuse keeps the dark side readable on a phone.
  float diffuse = clamp(facing * 0.8 + 0.2, 0.0, 1.0);
  vAmbient = aColor.rgb * uAmbient;
  vDirect = aColor.rgb * uLightColor * diffuse;
  // Faces turned from the light need a deeper bias against acne.
  float bias = 0.0015 + 0.004 * (1.0 - clamp(facing, 0.0, 1.0));
  vShadow = (uShadowMatrix * world).xyz - vec3(0.0, 0.0, bias);
#endif
  vAlpha = aColor.a;
  gl_Position = uViewProj * world;
}
)";

const char* kLitFragment = R"(
in vec3 vEye;
in vec2 vUv;
in vec3 vShadow;
in vec3 vAmbient;
in vec3 vDirect;
in float vAlpha;
uniform vec4 uFogColor;
uniform vec4 uFog;          // mode, start, end, density
uniform sampler2D uMainTex;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;

float FogFactor(float d) {
#if LIT_FOG == 1
  return clamp((d - uFog.y) / max(uFog.z - uFog.y, 1e-4), 0.0, 1.0);
#elif LIT_FOG == 2
  return clamp(1.0 - exp(-(uFog.w * d)), 0.0, 1.0);
#else
  float k = uFog.w * d;
  return clamp(1.0 - exp(-k * k), 0.0, 1.0);
#endif
}

void main() {
#if LIT_SHADOW
  // One lookup: the sampler compares the four texels round the point and blends them. The
  // map's outer ring stays clear, so a point off the map reads as lit with no test here.
  vec3 rgb = vAmbient + vDirect * texture(uShadowMap, vShadow);
#else
  vec3 rgb = vAmbient + vDirect;
#endif
  float alpha = vAlpha;
#if LIT_TEXTURE
  vec4 texel = texture(uMainTex, vUv);
  rgb *= texel.rgb;
  alpha *= texel.a;
#endif
#if LIT_FOG
  rgb = mix(rgb, uFogColor.rgb, FogFactor(length(vEye)));
#endif
  fragColor = vec4(rgb, alpha);
}
)";

// The outline is the mesh pushed out along its normals, drawn with only its back faces.
const char* kOutlineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMatrix;
layout(location = 11) in vec4 aOutlineColor;
layout(location = 12) in float aOutline;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec4 vColor;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  world.xyz += normalize(aNormalMatrix * aNormal) * aOutline;
  vWorld = world.xyz;
  vColor = aOutlineColor;
  gl_Position = uViewProj * world;
}
)";

// Built once per fog mode (FLAT_FOG as in the lit shader), for the same reason.
const char* kFlatFragment = R"(
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uCameraPos;
uniform vec4 uFogColor;
uniform vec4 uFog;
out vec4 fragColor;
void main() {
  float f = 0.0;
#if FLAT_FOG
  float d = distance(vWorld, uCameraPos);
#endif
#if FLAT_FOG == 1
  f = clamp((d - uFog.y) / max(uFog.z - uFog.y, 1e-4), 0.0, 1.0);
#elif FLAT_FOG == 2
  f = clamp(1.0 - exp(-uFog.w * d), 0.0, 1.0);
#elif FLAT_FOG == 3
  f = clamp(1.0 - exp(-(uFog.w * d) * (uFog.w * d)), 0.0, 1.0);
#endif
  fragColor = vec4(mix(vColor.rgb, uFogColor.rgb, f), vColor.a);
}
)";

const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * aModel * vec4(aPosition, 1.0); }
)";

const char* kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// --- Sky: a grid over the screen at the far plane, coloured by the view direction's height ---
// The colour is worked out at the grid's points and blended across each cell: the gradient bends
// only gently over a cell, and a sky pixel is then a plain copy, where working out each pixel's
// ray cost as much as shading a lit one.
const char* kSkyVertex = R"(
layout(location = 0) in vec2 aPosition;
uniform mat4 uInvViewProj;
uniform vec4 uTop;
uniform vec4 uMid;
uniform vec4 uBot;
uniform float uMiddle;
out vec3 vColor;
void main() {
  vec4 near = uInvViewProj * vec4(aPosition, -1.0, 1.0);
  vec4 far = uInvViewProj * vec4(aPosition, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - near.xyz / near.w);
  float h = clamp(0.5 + 0.5 * dir.y, 0.0, 1.0);
  float m = clamp(uMiddle, 1e-4, 1.0 - 1e-4);
  vec4 c = h < m ? mix(uBot, uMid, h / m) : mix(uMid, uTop, (h - m) / (1.0 - m));
  vColor = c.rgb;
  gl_Position = vec4(aPosition, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// --- Sprites: particles (round), line strips (flat) and 3D text (glyph atlas) ---
const char* kSpriteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
out vec2 vUv;
out vec4 vColor;
out float vDistance;
void main() {
  vUv = aUv;
  vColor = aColor;
  vDistance = distance(aPosition, uCameraPos);
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* kSpriteFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vDistance;
uniform float uMode;        // 0 flat, 1 soft round sprite, 2 glyph atlas
uniform sampler2D uAtlas;
uniform vec4 uFogColor;
uniform vec4 uFog;
uniform float uAdditive;
out vec4 fragColor;
void main() {
  float a = 1.0;
  if (uMode > 1.5) {
    a = texture(uAtlas, vUv).r;
  } else if (uMode > 0.5) {
    float r = length(vUv * 2.0 - 1.0);
    a = clamp(1.0 - r, 0.0, 1.0);
    a = a * a * (3.0 - 2.0 * a);
  }
  vec4 c = vec4(vColor.rgb, vColor.a * a);
  float f = 0.0;
  if (uFog.x > 0.5 && uFog.x < 1.5) f = clamp((vDistance - uFog.y) / max(uFog.z - uFog.y, 1e-4), 0.0, 1.0);
  // Fogged light fades out rather than turning fog-coloured.
  if (uAdditive > 0.5) c.a *= 1.0 - f;
  else c.rgb = mix(c.rgb, uFogColor.rgb, f);
  fragColor = c;
}
)";

// --- Overlay: screen pixels, origin bottom-left ---
const char* kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;   // px
layout(location = 1) in vec2 aUv;         // 0..1 across the quad, or atlas coordinates
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;      // half size (px), radius (px), unused
layout(location = 4) in vec4 aFill;
uniform vec2 uScreen;
out vec2 vUv;
flat out vec4 vColor;
flat out vec4 vShape;
flat out vec4 vFill;
void main() {
  vUv = aUv;
  vColor = aColor;
  vShape = aShape;
  vFill = aFill;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Mirrors overlay_math.cpp: RoundedRectDistance, EllipseDistance, ShapeCoverage, RadialFraction,
// FillCovers. Built three times, with OVERLAY_GLYPH or OVERLAY_FILL (0/1) defined in front: a
// software renderer pays both sides of an if on a uniform, so a plain panel would pay for the
// glyph fetch and the radial fill's arctangent. Each quad brings its own colour, shape and fill
// on its corners, so that neighbours drawn with the same program go in one call.
const char* kOverlayFragment = R"(
in vec2 vUv;
flat in vec4 vColor;
flat in vec4 vShape;        // half size (px); radius (px), negative: the ellipse filling the quad
flat in vec4 vFill;         // method (0 none, 1 horizontal, 2 vertical, 3 radial), amount, origin, clockwise
uniform sampler2D uAtlas;
out vec4 fragColor;

#if OVERLAY_GLYPH
void main() {
  fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
}
#else
float RoundedRectDistance(vec2 p, vec2 h, float radius) {
  float r = clamp(radius, 0.0, min(h.x, h.y));
  vec2 q = abs(p) - h + vec2(r);
  return length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - r;
}

#if OVERLAY_FILL
float RadialFraction(float origin, float clockwise, vec2 uv) {
  const float kTurn = 6.28318530718;
  vec2 d = uv - vec2(0.5);
  float start = origin < 0.5 ? -kTurn / 4.0 : (origin < 1.5 ? 0.0 : (origin < 2.5 ? kTurn / 4.0 : kTurn / 2.0));
  float a = atan(d.y, d.x);
  float sweep = clockwise > 0.5 ? start - a : a - start;
  sweep = mod(sweep, kTurn);
  return sweep / kTurn;
}

bool FillCovers(vec2 uv) {
  float amount = vFill.y;
  if (vFill.x < 0.5 || amount >= 1.0) return true;
  if (amount <= 0.0) return false;
  if (vFill.x < 1.5) return vFill.z > 0.5 ? uv.x >= 1.0 - amount : uv.x <= amount;
  if (vFill.x < 2.5) return vFill.z > 0.5 ? uv.y >= 1.0 - amount : uv.y <= amount;
  return RadialFraction(vFill.z, vFill.w, uv) <= amount;
}
#endif

void main() {
#if OVERLAY_FILL
  if (!FillCovers(vUv)) discard;
#endif
  vec2 extent = vShape.xy;
  float radius = vShape.z;
  vec2 p = (vUv - 0.5) * 2.0 * extent;
  float d = radius < 0.0 ? (length(p / extent) - 1.0) * min(extent.x, extent.y)
                         : RoundedRectDistance(p, extent, radius);
  float coverage = clamp(0.5 - d, 0.0, 1.0);
  fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
#endif
)";

// A text's outline in one pass: each glyph's quad grown by the outline's width, and each pixel
// sums the eight shifted copies of the glyph the outline is made of. The copies share one colour,
// so blending them one after another leaves 1 - (1 - a1)(1 - a2)... of it: worked out here and
// blended once, it is the same picture for an eighth of the pixels blended.
const char* kTextOutlineVertex = R"(
layout(location = 0) in vec2 aPosition;   // px
layout(location = 1) in vec2 aUv;         // atlas, carried on past the glyph's own cell
layout(location = 2) in vec4 aCell;       // the glyph's corners in the atlas, bottom-left first
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vCell;  // the cell's first corner, and 1 / its size
void main() {
  vUv = aUv;
  vCell = vec4(aCell.xy, 1.0 / (aCell.zw - aCell.xy));
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kTextOutlineFragment = R"(
in vec2 vUv;
in vec4 vCell;
uniform vec4 uColor;
uniform sampler2D uAtlas;
uniform vec2 uShift[8];     // atlas, of each copy
out vec4 fragColor;
void main() {
  float clear = 1.0;
  for (int i = 0; i < 8; ++i) {
    vec2 uv = vUv - uShift[i];
    // A copy covers only its own quad, the glyph's cell moved by the shift; a pixel centre on
    // its edge counts at the first corner and not at the far one, as the rasteriser has it.
    vec2 t = (uv - vCell.xy) * vCell.zw;
    bool inside = all(greaterThanEqual(t, vec2(0.0))) && all(lessThan(t, vec2(1.0)));
    float a = inside ? texture(uAtlas, uv).r : 0.0;
    clear *= 1.0 - uColor.a * a;
  }
  fragColor = vec4(uColor.rgb, 1.0 - clear);
}
)";

}  // namespace engine::gl::shaders
