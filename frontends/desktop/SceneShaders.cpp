/*
 * Supplies the GLSL text for drawing meshes and for filling a shadow map with their depth. In the
 * mesh pair the vertex stage splits its result into a base colour and a direct-light share, both
 * already multiplied by alpha, so the fragment stage can dim the direct share alone where a shadow
 * falls. Both mesh stages need the same defines, since vUV and vShadow exist only under TEXTURED
 * and SHADOWED and must match across the link. The depth pair carries its own version line and
 * reads only attribute 0, the position slot the mesh stage also uses.
 */
#include "frontends/desktop/SceneShaders.h"

namespace SceneShaders {
// One source, compiled per variant (MODE_LIT, MODE_UNLIT, MODE_XRAY, MODE_GRADIENT, with
// TEXTURED and SHADOWED where they apply). Lighting is per vertex: the scenery is made of
// low-poly primitives lit by one directional light, and Mesa's software rasteriser (the
// reference machine has no GPU) pays for every instruction per pixel. The fragment stage
// only adds the shadowed direct light and the texture.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uTexST;       // scale xy, offset zw
uniform mat4 uShadowMatrix;
uniform vec4 uColor;       // straight alpha
uniform vec3 uEmission;
uniform vec3 uLightDir;    // towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uEye;
uniform float uGloss;
uniform int uTwoSided;
uniform vec4 uRimColor;
uniform float uRimPower;
uniform vec4 uTopColor;
uniform vec4 uBottomColor;
uniform vec2 uHeightRange;
out vec4 vBase;            // premultiplied: ambient, rim and emission (or the whole colour)
out vec3 vDirect;          // the directional light's share, shadowed per pixel
#ifdef TEXTURED
out vec2 vUV;
#endif
#ifdef SHADOWED
out vec4 vShadow;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    gl_Position = uViewProj * world;
#ifdef TEXTURED
    vUV = aUV * uTexST.xy + uTexST.zw;
#endif
#ifdef SHADOWED
    vShadow = uShadowMatrix * world;
#endif
    vDirect = vec3(0.0);
#if defined(MODE_LIT) || defined(MODE_XRAY)
    vec3 n = normalize(uNormalMatrix * aNormal);
    vec3 v = normalize(uEye - world.xyz);
    if (uTwoSided != 0 && dot(n, v) < 0.0) n = -n;
#endif
#if defined(MODE_LIT)
    float ndl = dot(n, uLightDir);
    float wrapped = clamp((ndl + 0.3) / 1.3, 0.0, 1.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.12;
    vec3 h = normalize(uLightDir + v);
    float spec = pow(max(dot(n, h), 0.0), mix(8.0, 80.0, uGloss)) * uGloss * 0.3 * step(0.0, ndl);
    vec3 albedo = uColor.rgb * uColor.a;
    vBase = vec4(albedo * ambient + (uAmbientSky * rim + uEmission) * uColor.a, uColor.a);
    vDirect = albedo * uLightColor * wrapped + uLightColor * spec * uColor.a;
#elif defined(MODE_XRAY)
    float rim = pow(1.0 - abs(dot(n, v)), uRimPower);
    vBase = vec4(uColor.rgb * uColor.a * 0.6 + uRimColor.rgb * uRimColor.a * rim, clamp(uColor.a * 0.5 + rim, 0.0, 1.0));
#elif defined(MODE_GRADIENT)
    float t = clamp((aPosition.y - uHeightRange.x) / max(uHeightRange.y - uHeightRange.x, 1e-4), 0.0, 1.0);
    vec4 c = mix(uBottomColor, uTopColor, t);
    vBase = vec4(c.rgb * c.a, c.a);
#else
    vBase = vec4(uColor.rgb * uColor.a, uColor.a);
#endif
}
)";

// The direct share is scaled by the shadow result, added to the base, and only then multiplied by
// the texture. With SOFT_SHADOWS, four lookups are averaged: if they sum to 2.0 and
// uShadowStrength is 0.6, lit is mix(1.0, 0.5, 0.6) = 0.7. Capping ref at 1.0 keeps points past
// the light's far plane from comparing as deeper than a cleared map. The texture scales alpha as
// well as colour, so the output stays premultiplied only if the texels are premultiplied too.
const char* const kMeshFragment = R"(
in vec4 vBase;
in vec3 vDirect;
#ifdef TEXTURED
in vec2 vUV;
uniform sampler2D uTexture;
#endif
#ifdef SHADOWED
in vec4 vShadow;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform float uShadowBias;
uniform float uShadowTexel;
#endif
out vec4 oColor;
void main() {
    vec4 c = vBase;
#ifdef MODE_LIT
    float lit = 1.0;
#ifdef SHADOWED
    // Bilinear comparisons (2 x 2 texels each); outside the map the border reads as lit.
    vec3 p = vShadow.xyz / vShadow.w;
    float ref = min(p.z - uShadowBias, 1.0);
#ifdef SOFT_SHADOWS
    vec2 o = vec2(uShadowTexel * 0.75);
    float s = texture(uShadowMap, vec3(p.xy + vec2(-o.x, -o.y), ref)) + texture(uShadowMap, vec3(p.xy + vec2(o.x, -o.y), ref)) +
              texture(uShadowMap, vec3(p.xy + vec2(-o.x, o.y), ref)) + texture(uShadowMap, vec3(p.xy + vec2(o.x, o.y), ref));
    lit = mix(1.0, s * 0.25, uShadowStrength);
#else
    lit = mix(1.0, texture(uShadowMap, vec3(p.xy, ref)), uShadowStrength);
#endif
#endif
    c.rgb += vDirect * lit;
#endif
#ifdef TEXTURED
    c *= texture(uTexture, vUV);
#endif
    oColor = c;
}
)";

// uMatrix takes a caster's model matrix already combined with the light's view and projection, so
// one upload per caster is enough.
const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uMatrix;
void main() { gl_Position = uMatrix * vec4(aPosition, 1.0); }
)";

// The body is empty because the rasteriser writes depth by itself and the shadow framebuffer has
// no colour attachment. Nothing is discarded, so texture alpha cuts no holes in a shadow.
const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";
} // namespace SceneShaders
