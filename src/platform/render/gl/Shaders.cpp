/*
 * Holds the GLSL bodies for surfaces, the shadow map, the sky, sprites and the 2D overlay; compile
 * in GlProgram.cpp puts the preamble before them. Each vertex source hands its values to the
 * fragment source of the same name, so outs and ins must change together, flat qualifiers
 * included. Both surface stages need the same macros, since VERTEX_LIGHTING adds outputs in one
 * and inputs in the other. Light-space positions are never divided by w, so the light's projection
 * must be orthographic. The sky reads no attributes and needs 6 * uColumns * uRows vertices.
 */
#include "platform/render/gl/Shaders.h"

namespace engine::shaders {

// The surface programs are built in variants from these sources, each with a
// "#define" header (see SurfacePass): PATTERNED, UNLIT, SHADOWS, SHADOW_TAPS,
// VERTEX_LIGHTING (sky and sun light per vertex, no highlights: the cheap
// form) and POINT_LIGHTS n (only for draws that point lights reach: n of them,
// a count the loop over them is unrolled for; one run by a uniform count costs
// a software rasteriser more than the rest of the pixel).
// Material values come in as vertex attributes: per vertex in merged static
// geometry, per instance for everything else, so no draw sets a material.
const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec3 aPatternPosition;
layout(location = 4) in vec3 aPatternNormal;
layout(location = 5) in vec4 aColor;         // rgb, smoothness
layout(location = 6) in vec4 aEmissive;      // rgb
layout(location = 7) in vec4 aPatternColor;  // rgb, pattern kind
layout(location = 8) in vec2 aPatternCell;
layout(location = 9) in vec3 aPatternScale;
layout(location = 10) in mat4 aModel;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vPattern;
flat out vec3 vPatternNormal;
flat out vec4 vColor;
flat out vec3 vEmissive;
flat out vec4 vPatternColor;
flat out vec2 vPatternCell;
out vec3 vLightSpace;
#ifdef VERTEX_LIGHTING
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
out vec3 vAmbient;
out vec3 vSunLight;
out float vShadowBias;
#endif
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  // The cofactor matrix keeps normals perpendicular under any scale.
  mat3 m = mat3(aModel);
  vNormal = normalize(cross(m[1], m[2]) * aNormal.x + cross(m[2], m[0]) * aNormal.y +
                      cross(m[0], m[1]) * aNormal.z);
  vPattern = aPatternPosition * aPatternScale;
  vPatternNormal = aPatternNormal;
  vColor = aColor;
  vEmissive = aEmissive.rgb;
  vPatternColor = aPatternColor;
  vPatternCell = aPatternCell;
  vLightSpace = (uLightViewProjection * world).xyz * 0.5 + 0.5;
#ifdef VERTEX_LIGHTING
  // Sky and sun light per vertex (the shapes are flat or finely faceted);
  // only the shadow, the patterns and the fog are left per pixel.
  float sunLambert = max(dot(vNormal, uSunDirection), 0.0);
  vAmbient = mix(uGroundAmbient, uSkyAmbient, vNormal.y * 0.5 + 0.5);
  vSunLight = uSunColor * sunLambert;
  vShadowBias = 0.0008 + 0.0015 * (1.0 - sunLambert);
#endif
  gl_Position = uViewProjection * world;
}
)";

// The pattern runs first because it changes the base, glow and gloss that lighting then uses; fog
// comes last. UNLIT is tested before VERTEX_LIGHTING and skips both light and fog. With kind 1,
// cells of 3 by 3 and a wall facing Z, pattern point (4, 5) gives f = (0.33, 0.67), which is glass
// two thirds up the pane. Points outside the shadow map count as lit. The shadow bias grows from
// 0.0008 facing the sun to 0.0023 at grazing angles, where depth changes fastest across a texel. A
// point light at half its range keeps 0.5 squared, a quarter of its strength.
const char* const kSurfaceFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vPattern;
flat in vec3 vPatternNormal;
flat in vec4 vColor;
flat in vec3 vEmissive;
flat in vec4 vPatternColor;
flat in vec2 vPatternCell;
in vec3 vLightSpace;
#ifdef VERTEX_LIGHTING
in vec3 vAmbient;
in vec3 vSunLight;
in float vShadowBias;
#endif
uniform vec3 uSunDirection;  // towards the sun
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
#ifdef POINT_LIGHTS
uniform vec4 uPointPositionRange[POINT_LIGHTS];
uniform vec3 uPointColor[POINT_LIGHTS];
#endif
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uFogEnd;  // the draw distance: fully fogged there
out vec4 fragColor;

#ifdef PATTERNED
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

// Patterns change the base colour and may add their own glow. A software
// rasteriser works every branch for every pixel, so what the kinds share is
// worked out once, the cell's random number too.
void applyPattern(inout vec3 base, inout vec3 glow, inout float gloss) {
  int kind = int(vPatternColor.a + 0.5);
  vec3 n = vPatternNormal;
  bool vertical = abs(n.y) < 0.5;
  vec2 p = vertical ? vec2(abs(n.x) > 0.5 ? vPattern.z : vPattern.x, vPattern.y) : vPattern.xz;
  vec2 cell = vPatternCell;
  vec2 f = fract(p / cell);
  vec2 id = floor(p / cell);
  // Windows differ per window and wall, road grain per quarter metre, tiles per tile.
  float h = hash(kind == 1 ? id + floor(n.xz + 0.5) * 31.0
                           : (kind == 2 ? floor(vPattern.xz * 4.0) : id));
  if (kind == 1) {  // windows on walls, storeys of cell.y metres
    if (!vertical) return;
    if (f.x > 0.18 && f.x < 0.82 && f.y > 0.28 && f.y < 0.86) {
      // Glass darkens towards the sill and catches the sky near the top.
      float y = (f.y - 0.28) / 0.58;
      vec3 glass = vPatternColor.rgb * (0.8 + 0.35 * h);
      base = mix(glass, uFogColor, 0.08 + 0.22 * y * y);
      gloss = 0.9;
      if (h > 0.93) glow += vec3(1.0, 0.8, 0.5) * 0.35;
    } else if (f.y < 0.12) {
      base *= 0.82;  // a ledge under each storey
    }
  } else if (kind == 2) {  // road: dashed centre line, solid edge lines at cell.x
    float across = abs(vPattern.x);
    bool dash = across < 0.09 && fract(vPattern.z / cell.y) < 0.5;
    bool edge = abs(across - cell.x) < 0.08;
    if (dash) base = vPatternColor.rgb;
    if (edge) base = vec3(0.92);
    base *= 0.94 + 0.08 * h;
  } else if (kind == 3) {  // crosswalk stripes across X
    if (fract(vPattern.x / cell.x) < 0.5) base = vPatternColor.rgb;
  } else if (kind == 4) {  // tiles
    if (min(f.x, f.y) < 0.04) base = vPatternColor.rgb;
    else base *= 0.95 + 0.1 * h;
  } else if (kind == 5) {  // horizontal stripes
    if (f.y < 0.5) base = vPatternColor.rgb;
  }
}
#endif

#ifdef SHADOWS
float shadowFactor(float bias) {
  vec3 p = vLightSpace;
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  float z = p.z - bias;
  // Each tap is filtered over 2x2 texels by the sampler itself.
#if SHADOW_TAPS == 1
  return texture(uShadowMap, vec3(p.xy, z));
#else
  float t = uShadowTexel;
  return 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-t, -t), z)) +
                 texture(uShadowMap, vec3(p.xy + vec2(t, -t), z)) +
                 texture(uShadowMap, vec3(p.xy + vec2(-t, t), z)) +
                 texture(uShadowMap, vec3(p.xy + vec2(t, t), z)));
#endif
}
#endif

#ifdef POINT_LIGHTS
// Diffuse (and, lit per pixel, specular) light of the point lights that reach this draw.
void addPointLights(vec3 n, vec3 toEye, float shininess, float gloss, inout vec3 light,
                    inout vec3 specular) {
  for (int i = 0; i < POINT_LIGHTS; ++i) {
    vec3 d = uPointPositionRange[i].xyz - vWorld;
    float len = length(d);
    float range = uPointPositionRange[i].w;
    float falloff = clamp(1.0 - len / range, 0.0, 1.0);
    falloff *= falloff;
    vec3 l = d / max(len, 0.001);
    light += uPointColor[i] * max(dot(n, l), 0.0) * falloff;
#ifndef VERTEX_LIGHTING
    specular += uPointColor[i] * pow(max(dot(n, normalize(l + toEye)), 0.0), shininess) * gloss * falloff * 0.5;
#endif
  }
}
#endif

float fogAmount(float dist) {
  float fog = max(1.0 - exp(-uFogDensity * dist), smoothstep(uFogEnd * 0.7, uFogEnd, dist));
  return clamp(fog, 0.0, 1.0);
}

void main() {
  vec3 base = vColor.rgb;
  vec3 glow = vEmissive;
  float gloss = vColor.a;
#ifdef PATTERNED
  applyPattern(base, glow, gloss);
#endif
#if defined(UNLIT)
  fragColor = vec4(base + glow, 1.0);
#elif defined(VERTEX_LIGHTING)
#ifdef SHADOWS
  float shadow = shadowFactor(vShadowBias);
#else
  float shadow = 1.0;
#endif
  vec3 light = vAmbient + vSunLight * shadow;
#ifdef POINT_LIGHTS
  vec3 unused = vec3(0.0);
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  addPointLights(n, vec3(0.0), 1.0, 0.0, light, unused);
#endif
  // Fog by depth along the view, which the rasteriser has at hand.
  float dist = 1.0 / gl_FragCoord.w;
  fragColor = vec4(mix(base * light + glow, uFogColor, fogAmount(dist)), 1.0);
#else
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 toEye = uCameraPosition - vWorld;
  float dist = length(toEye);
  toEye /= max(dist, 0.001);
  float hemi = n.y * 0.5 + 0.5;
  vec3 light = mix(uGroundAmbient, uSkyAmbient, hemi);
  float sunLambert = max(dot(n, uSunDirection), 0.0);
#ifdef SHADOWS
  float shadow = sunLambert > 0.0 ? shadowFactor(0.0008 + 0.0015 * (1.0 - sunLambert)) : 1.0;
#else
  float shadow = 1.0;
#endif
  light += uSunColor * sunLambert * shadow;
  vec3 halfway = normalize(uSunDirection + toEye);
  float shininess = mix(8.0, 96.0, gloss);
  vec3 specular = uSunColor * pow(max(dot(n, halfway), 0.0), shininess) * gloss * 0.6 * shadow;
#ifdef POINT_LIGHTS
  addPointLights(n, toEye, shininess, gloss, light, specular);
#endif
  vec3 color = base * light + specular + glow;
  fragColor = vec4(mix(color, uFogColor, fogAmount(dist)), 1.0);
#endif
}
)";

// Places vertices with the same model attribute and light matrix that kSurfaceVertex uses for
// vLightSpace. If only one of them moved a vertex differently, shadows would come away from their
// casters. The model matrix fills locations 10 to 13 and is read for merged geometry too, so
// setWorldSpacePlacement has to supply the identity there before such a draw. Normals, materials
// and patterns are not read, as only the shape matters for depth.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 10) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * aModel * vec4(aPosition, 1.0); }
)";

// Writes no colour: the depth that the rasteriser stores by itself is the whole result, which the
// surface shader later compares against through uShadowMap. The empty main must stay, because
// GlProgram::build compiles and links a fragment stage for every program, and a stage without a
// main does not link.
const char* const kShadowFragment = R"(
void main() {}
)";

// The sky is a grid over the screen made from gl_VertexID alone (no buffers):
// its smooth gradient and the sun's glow are worked out at the grid's corners,
// and each pixel only adds the sun's small disc. A software rasteriser pays
// for the sky's every pixel, so little is left there.
const char* const kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform int uColumns;  // the grid's size (kSkyColumns, kSkyRows)
uniform int uRows;
out vec3 vRay;
out vec3 vColor;
void main() {
  int cell = gl_VertexID / 6;
  int corner = gl_VertexID - cell * 6;
  // Two triangles a cell: (0,0) (1,0) (1,1) and (0,0) (1,1) (0,1).
  ivec2 along = ivec2(corner == 1 || corner == 2 || corner == 4 ? 1 : 0,
                     corner == 2 || corner == 4 || corner == 5 ? 1 : 0);
  vec2 p = vec2(ivec2(cell - (cell / uColumns) * uColumns, cell / uColumns) + along) /
               vec2(float(uColumns), float(uRows)) * 2.0 - 1.0;
  // The view ray through this corner, from the near plane to the far one. Under
  // a perspective it runs linearly across the screen, so the rasteriser
  // interpolates it exactly and each pixel only normalises it.
  vec4 a = uInverseViewProjection * vec4(p, -1.0, 1.0);
  vec4 b = uInverseViewProjection * vec4(p, 1.0, 1.0);
  vRay = b.xyz / b.w - a.xyz / a.w;
  vec3 dir = normalize(vRay);
  vec3 color = mix(uHorizonColor, uSkyColor, pow(max(dir.y, 0.0), 0.55));
  if (dir.y < 0.0) color = mix(uHorizonColor, uHorizonColor * 0.75, min(-dir.y * 4.0, 1.0));
  float sun = max(dot(dir, uSunDirection), 0.0);
  float sun4 = sun * sun * sun * sun;
  vColor = color + uSunColor * (sun4 * sun4 * sun4 * 0.18);
  gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: drawn where no surface is
}
)";

// The disc, cos^900 of the angle to the sun, as exp(900 (cos - 1)): the same
// to within a hair where it shows at all, and one exp2 instead of a pow.
const char* const kSkyFragment = R"(
in vec3 vRay;
in vec3 vColor;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
  float sun = dot(normalize(vRay), uSunDirection);
  fragColor = vec4(vColor + uSunColor * (exp2((sun - 1.0) * 1298.4) * 2.0), 1.0);
}
)";

// There is no model matrix, so the corners must arrive in world space, already turned towards the
// camera. Locations 0, 1 and 2 follow the order of EffectsPass::SpriteVertex: position, uv,
// colour. Location 1 holds a normal in the surface programs, so a mesh's vertex array does not fit
// here. The colour is interpolated, not flat, so a quad whose two ends differ in colour or alpha
// fades smoothly from one to the other.
const char* const kSpriteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Tints the atlas texel with the vertex colour and multiplies the two alphas, without lighting or
// fog. The rgb is not scaled by alpha: vertex alpha 0.5 on texel alpha 0.5 gives 0.25, with the
// colour at full strength. The blend function therefore has to apply the alpha, for additive
// sprites too, or the clear parts of a cell would show as a solid quad. Nothing is discarded, so
// with depth writes on those clear parts would also hide what is drawn behind them later.
const char* const kSpriteFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
  vec4 t = texture(uAtlas, vUv);
  fragColor = vec4(vColor.rgb * t.rgb, vColor.a * t.a);
}
)";

// Maps window units, with the origin at the top left and y downwards, to clip space, where y
// points up; hence the minus sign. In a 1280 by 720 window, (320, 180) becomes (-0.5, -0.5) and,
// once flipped, (-0.5, 0.5), the middle of the upper left quarter. uWindowSize must be in the
// units of the positions, not in framebuffer pixels, which can differ on high-density screens, and
// neither side may be zero. All vertices share depth 0, so draw order decides what lies on top.
const char* const kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uWindowSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  vec2 ndc = aPosition / uWindowSize * 2.0 - 1.0;
  gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

// Multiplies all four channels, so an opaque white texture leaves the vertex colour as it is and
// plain shapes can share the program with textured ones. Red at alpha 0.8 over a white texel of
// alpha 0.5 gives red at alpha 0.4. The rgb is not multiplied by alpha here, so the blend function
// must do that for straight-alpha colours.
const char* const kOverlayFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

}  // namespace engine::shaders
