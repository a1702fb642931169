#include "platform/render/gl/Shaders.h"

namespace engine::shaders {

const char* const kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec3 aPatternPosition;
layout(location = 4) in vec3 aPatternNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec3 uPatternScale;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec3 vPattern;
out vec3 vPatternNormal;
out vec4 vLightSpace;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = normalize(uNormalMatrix * aNormal);
  vUv = aUv;
  vPattern = aPatternPosition * uPatternScale;
  vPatternNormal = aPatternNormal;
  vLightSpace = uLightViewProjection * world;
  gl_Position = uViewProjection * world;
}
)";

const char* const kSurfaceFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec3 vPattern;
in vec3 vPatternNormal;
in vec4 vLightSpace;
uniform vec4 uColor;
uniform vec3 uEmissive;
uniform float uSmoothness;
uniform int uUnlit;
uniform int uPattern;
uniform vec4 uPatternColor;
uniform vec2 uPatternScale2;
uniform vec3 uSunDirection;  // towards the sun
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform sampler2DShadow uShadowMap;
uniform int uShadows;
uniform float uShadowTexel;
uniform int uPointCount;
uniform vec4 uPointPositionRange[8];
uniform vec3 uPointColor[8];
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 fragColor;

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

// Patterns change the base colour and may add their own glow.
void applyPattern(inout vec3 base, inout vec3 glow, inout float gloss) {
  vec3 n = vPatternNormal;
  bool vertical = abs(n.y) < 0.5;
  vec2 p = vertical ? vec2(abs(n.x) > 0.5 ? vPattern.z : vPattern.x, vPattern.y) : vPattern.xz;
  vec2 cell = uPatternScale2;
  if (uPattern == 1) {  // windows on walls, storeys of cell.y metres
    if (!vertical) return;
    vec2 f = fract(p / cell);
    vec2 id = floor(p / cell);
    if (f.x > 0.18 && f.x < 0.82 && f.y > 0.28 && f.y < 0.86) {
      float h = hash(id + floor(vPatternNormal.xz + 0.5) * 31.0);
      // Glass darkens towards the sill and catches the sky near the top.
      float y = (f.y - 0.28) / 0.58;
      vec3 glass = uPatternColor.rgb * (0.8 + 0.35 * h);
      base = mix(glass, uFogColor, 0.08 + 0.22 * y * y);
      gloss = 0.9;
      if (h > 0.93) glow += vec3(1.0, 0.8, 0.5) * 0.35;
    } else if (f.y < 0.12) {
      base *= 0.82;  // a ledge under each storey
    }
  } else if (uPattern == 2) {  // road: dashed centre line, solid edge lines at cell.x
    float across = abs(vPattern.x);
    bool dash = across < 0.09 && fract(vPattern.z / cell.y) < 0.5;
    bool edge = abs(across - cell.x) < 0.08;
    if (dash) base = uPatternColor.rgb;
    if (edge) base = vec3(0.92);
    float grain = hash(floor(vPattern.xz * 4.0));
    base *= 0.94 + 0.08 * grain;
  } else if (uPattern == 3) {  // crosswalk stripes across X
    if (fract(vPattern.x / cell.x) < 0.5) base = uPatternColor.rgb;
  } else if (uPattern == 4) {  // tiles
    vec2 f = fract(p / cell);
    if (min(f.x, f.y) < 0.04) base = uPatternColor.rgb;
    else base *= 0.95 + 0.1 * hash(floor(p / cell));
  } else if (uPattern == 5) {  // horizontal stripes
    if (fract(p.y / cell.y) < 0.5) base = uPatternColor.rgb;
  }
}

float shadowFactor(vec3 normal) {
  if (uShadows == 0) return 1.0;
  vec3 p = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  float bias = 0.0008 + 0.0015 * (1.0 - max(dot(normal, uSunDirection), 0.0));
  float lit = 0.0;
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y)
      lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel, p.z - bias));
  return lit / 9.0;
}

void main() {
  vec3 base = uColor.rgb;
  vec3 glow = uEmissive;
  float gloss = uSmoothness;
  if (uPattern != 0) applyPattern(base, glow, gloss);
  if (uUnlit != 0) {
    fragColor = vec4(base + glow, uColor.a);
    return;
  }
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 toEye = normalize(uCameraPosition - vWorld);
  float hemi = n.y * 0.5 + 0.5;
  vec3 light = mix(uGroundAmbient, uSkyAmbient, hemi);
  float sunLambert = max(dot(n, uSunDirection), 0.0);
  float shadow = shadowFactor(n);
  light += uSunColor * sunLambert * shadow;
  vec3 halfway = normalize(uSunDirection + toEye);
  float shininess = mix(8.0, 96.0, gloss);
  vec3 specular = uSunColor * pow(max(dot(n, halfway), 0.0), shininess) * gloss * 0.6 * shadow;
  for (int i = 0; i < uPointCount; ++i) {
    vec3 d = uPointPositionRange[i].xyz - vWorld;
    float dist = length(d);
    float range = uPointPositionRange[i].w;
    float falloff = clamp(1.0 - dist / range, 0.0, 1.0);
    falloff *= falloff;
    vec3 l = d / max(dist, 0.001);
    light += uPointColor[i] * max(dot(n, l), 0.0) * falloff;
    specular += uPointColor[i] * pow(max(dot(n, normalize(l + toEye)), 0.0), shininess) * gloss * falloff * 0.5;
  }
  vec3 color = base * light + specular + glow;
  float dist = length(uCameraPosition - vWorld);
  float fog = 1.0 - exp(-uFogDensity * dist);
  color = mix(color, uFogColor, clamp(fog, 0.0, 1.0));
  fragColor = vec4(color, uColor.a);
}
)";

const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
  vec4 a = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
  vec4 b = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
  float up = max(dir.y, 0.0);
  vec3 color = mix(uHorizonColor, uSkyColor, pow(up, 0.55));
  if (dir.y < 0.0) color = mix(uHorizonColor, uHorizonColor * 0.75, min(-dir.y * 4.0, 1.0));
  float sun = max(dot(dir, uSunDirection), 0.0);
  color += uSunColor * (pow(sun, 900.0) * 2.0 + pow(sun, 12.0) * 0.18);
  fragColor = vec4(color, 1.0);
}
)";

const char* const kSpriteVertex = R"(#version 330 core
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

const char* const kSpriteFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
  vec4 t = texture(uAtlas, vUv);
  fragColor = vec4(vColor.rgb * t.rgb, vColor.a * t.a);
}
)";

const char* const kOverlayVertex = R"(#version 330 core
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

const char* const kOverlayFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

}  // namespace engine::shaders
