// Shader bodies in the common subset of GLSL 330 core and GLSL ES 300: explicit attribute
// locations, in/out, texture(), one declared fragment output, no integer tricks.
#include "engine/render/gl/gl_program.h"

namespace engine::gl::shaders {

// --- World: lit, shadowed, fogged ---
// Meshes are drawn instanced: every copy brings its own matrices and colours (see Instance).
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMatrix;
layout(location = 10) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vShadow;
out vec4 vColor;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = normalize(aNormalMatrix * aNormal);
  vUv = aUv;
  vShadow = uShadowMatrix * world;
  vColor = aColor;
  gl_Position = uViewProj * world;
}
)";

// Built once per combination of LIT_TEXTURE, LIT_UNLIT, LIT_SHADOW (0/1) and LIT_FOG (0 off,
// 1 linear, 2 exp, 3 exp2), defined in front of this body: a software renderer runs both sides
// of an if on a uniform, so the texture fetch, the shadow lookup and both fog curves would be
// paid by every pixel.
const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadow;
in vec4 vColor;
uniform vec3 uAmbient;
uniform vec3 uLightDir;     // towards the light
uniform vec3 uLightColor;
uniform vec3 uCameraPos;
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

float Shadow(vec3 n) {
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float slope = 1.0 - clamp(dot(n, uLightDir), 0.0, 1.0);
  float bias = 0.0015 + 0.004 * slope;
  // One lookup: the sampler compares the four texels round the point and blends them.
  return texture(uShadowMap, vec3(p.xy, p.z - bias));
}

void main() {
  vec4 albedo = vColor;
#if LIT_TEXTURE
  albedo *= texture(uMainTex, vUv);
#endif
  vec3 rgb = albedo.rgb;
#if !LIT_UNLIT
  vec3 n = normalize(vNormal);
  // Wrapped diffuse keeps the dark side readable on a phone.
  float diffuse = clamp(dot(n, uLightDir) * 0.8 + 0.2, 0.0, 1.0);
#if LIT_SHADOW
  // Faces turned from the light get no light to shadow.
  float lit = diffuse > 0.0 ? diffuse * Shadow(n) : 0.0;
#else
  float lit = diffuse;
#endif
  rgb = albedo.rgb * (uAmbient + uLightColor * lit);
#endif
#if LIT_FOG
  rgb = mix(rgb, uFogColor.rgb, FogFactor(distance(vWorld, uCameraPos)));
#endif
  fragColor = vec4(rgb, albedo.a);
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

// --- Sky: one triangle over the screen, coloured by the view direction's height ---
const char* kSkyVertex = R"(
layout(location = 0) in vec2 aPosition;
out vec2 vNdc;
void main() {
  vNdc = aPosition;
  gl_Position = vec4(aPosition, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec4 uTop;
uniform vec4 uMid;
uniform vec4 uBot;
uniform float uMiddle;
out vec4 fragColor;
void main() {
  vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
  vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
  float h = clamp(0.5 + 0.5 * dir.y, 0.0, 1.0);
  float m = clamp(uMiddle, 1e-4, 1.0 - 1e-4);
  vec4 c = h < m ? mix(uBot, uMid, h / m) : mix(uMid, uTop, (h - m) / (1.0 - m));
  fragColor = vec4(c.rgb, 1.0);
}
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
uniform vec2 uScreen;
out vec2 vUv;
void main() {
  vUv = aUv;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Mirrors overlay_math.cpp: RoundedRectDistance, EllipseDistance, ShapeCoverage, RadialFraction,
// FillCovers.
const char* kOverlayFragment = R"(
in vec2 vUv;
uniform vec4 uColor;
uniform float uMode;        // 0 shape, 1 glyph atlas
uniform sampler2D uAtlas;
uniform vec2 uHalf;         // px
uniform float uRadius;      // px; negative: the ellipse filling the quad
uniform vec4 uFill;         // method (0 none, 1 horizontal, 2 vertical, 3 radial), amount, origin, clockwise
out vec4 fragColor;

float RoundedRectDistance(vec2 p, vec2 h, float radius) {
  float r = clamp(radius, 0.0, min(h.x, h.y));
  vec2 q = abs(p) - h + vec2(r);
  return length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - r;
}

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
  float amount = uFill.y;
  if (uFill.x < 0.5 || amount >= 1.0) return true;
  if (amount <= 0.0) return false;
  if (uFill.x < 1.5) return uFill.z > 0.5 ? uv.x >= 1.0 - amount : uv.x <= amount;
  if (uFill.x < 2.5) return uFill.z > 0.5 ? uv.y >= 1.0 - amount : uv.y <= amount;
  return RadialFraction(uFill.z, uFill.w, uv) <= amount;
}

void main() {
  if (uMode > 0.5) {
    fragColor = vec4(uColor.rgb, uColor.a * texture(uAtlas, vUv).r);
    return;
  }
  if (!FillCovers(vUv)) discard;
  vec2 p = (vUv - 0.5) * 2.0 * uHalf;
  float d = uRadius < 0.0 ? (length(p / uHalf) - 1.0) * min(uHalf.x, uHalf.y)
                          : RoundedRectDistance(p, uHalf, uRadius);
  float coverage = clamp(0.5 - d, 0.0, 1.0);
  fragColor = vec4(uColor.rgb, uColor.a * coverage);
}
)";

}  // namespace engine::gl::shaders
