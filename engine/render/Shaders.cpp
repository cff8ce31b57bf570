/*
 * Holds the GLSL text of the scene and post-processing passes. The strings have no #version line,
 * and the lit ones need LIGHT_COUNT defined ahead of them, so both must be put in front before
 * compiling. Stages meet by the names of their outputs: meshVertex feeds the lit and unlit
 * fragment shaders, while fullscreenVertex supplies the v_uv that the sky, bloom, final and copy
 * shaders read. Fog and lighting are macros pasted in by string joining, fog first where both
 * appear, as lighting uses its u_cameraPos. The final pass applies bloom, grading, vignette, gamma
 * and dither in that order.
 */
#include "engine/render/Shaders.h"

namespace orv::shaders {

// The position is computed in two steps, model and then view-projection, exactly as in depthVertex
// and vertexLitVertex. invariant only promises equal results for equal expressions, so multiplying
// the matrices together first in one of them could change the last bits of depth and make surfaces
// fail against their own depth pass. The texture transform scales before it shifts: with scale (2,
// 2) and offset (0.5, 0), uv (1, 1) becomes (2.5, 2). v_normal is left at whatever length the
// matrix gives it; the fragment shader normalizes it.
const char* const meshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform mat4 u_viewProj;
uniform vec4 u_uvTransform;  // scale xy, offset zw
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
invariant gl_Position;  // the same depth as the depth pass's, to the bit
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = u_normalMatrix * a_normal;
    v_uv = a_uv * u_uvTransform.xy + u_uvTransform.zw;
    gl_Position = u_viewProj * world;
}
)";

// The depth pass: the nearest surface of every pixel before any is shaded.
const char* const depthVertex = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_viewProj;
invariant gl_Position;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    gl_Position = u_viewProj * world;
}
)";

// Depth is written by the rasterizer without help from the shader. No output is declared, so
// colour would be undefined if colour writes were on during this pass. No texture is read and
// nothing is discarded either: whatever is drawn with it fills its whole triangles in the depth
// buffer, so a surface meant to be seen through must stay out of the pass.
const char* const depthFragment = R"(
void main() {}
)";

// Fog shared by the lit, unlit and particle shaders: linear in the distance to the eye.
#define ORV_FOG                                                   \
    "uniform vec3 u_fogColor;\n"                                  \
    "uniform vec2 u_fogParams;  // visibility = offset - d * scale\n" \
    "uniform vec3 u_cameraPos;\n"                                 \
    "float fogVisibility(vec3 world) {\n"                         \
    "    return clamp(u_fogParams.y - length(u_cameraPos - world) * u_fogParams.x, 0.0, 1.0);\n" \
    "}\n"

// The lights shared by the per-pixel and per-vertex lit shaders (u_cameraPos
// comes with the fog, or is declared before in a vertex shader). Each program
// is built for a number of lights (#define LIGHT_COUNT): a loop of known
// length over fixed array slots is far cheaper on software GL than one that
// runs to a uniform count.
#define ORV_LIGHTING                                                                                                \
    "uniform vec3 u_ambientSky;\n"                                                                                  \
    "uniform vec3 u_ambientEquator;\n"                                                                              \
    "uniform vec3 u_ambientGround;\n"                                                                               \
    "uniform float u_baked;  // the lightmap stand-in: a share of the surface colour\n"                             \
    "uniform float u_shininess;\n"                                                                                  \
    "uniform vec4 u_lightPosition[8];  // xyz: position, or direction to the light when w == 0\n"                   \
    "uniform vec4 u_lightColor[8];     // rgb: colour times intensity, w: 1 / range^2\n"                            \
    "uniform vec4 u_lightSpot[8];      // xyz: spot axis, w: cosine of the half angle (-2: no cone)\n"              \
    "// Adds light i's diffuse light and shine on a surface at `world` facing `n`.\n"                               \
    "void addLight(int i, vec3 world, vec3 n, vec3 toEye, inout vec3 light, inout vec3 shine) {\n"                  \
    "    vec3 l = u_lightPosition[i].xyz;\n"                                                                        \
    "    float attenuation = 1.0;\n"                                                                                \
    "    if (u_lightPosition[i].w != 0.0) {\n"                                                                      \
    "        vec3 d = l - world;\n"                                                                                 \
    "        float d2 = dot(d, d);\n"                                                                               \
    "        l = d * inversesqrt(max(d2, 1e-6));\n"                                                                 \
    "        float window = clamp(1.0 - d2 * u_lightColor[i].w, 0.0, 1.0);\n"                                       \
    "        float cosOuter = u_lightSpot[i].w;\n"                                                                  \
    "        float cone = smoothstep(cosOuter, cosOuter + (1.0 - cosOuter) * 0.35, dot(-l, u_lightSpot[i].xyz));\n" \
    "        attenuation = window * window * cone;\n"                                                               \
    "    }\n"                                                                                                       \
    "    float diffuse = max(dot(n, l), 0.0);\n"                                                                    \
    "    vec3 c = u_lightColor[i].rgb * attenuation;\n"                                                             \
    "    light += c * diffuse;\n"                                                                                   \
    "    // Schlick's stand-in for pow(x, shininess): a division instead of exp and log.\n"                         \
    "    float x = max(dot(n, normalize(l + toEye)), 0.0);\n"                                                       \
    "    shine += c * (x / (u_shininess - u_shininess * x + x) * step(0.0, diffuse));\n"                            \
    "}\n"                                                                                                           \
    "// The ambient light and lights `first` on.\n"                                                                 \
    "void lightAt(vec3 world, vec3 n, int first, out vec3 light, out vec3 shine) {\n"                               \
    "    vec3 toEye = normalize(u_cameraPos - world);\n"                                                            \
    "    light = n.y >= 0.0 ? mix(u_ambientEquator, u_ambientSky, n.y)\n"                                           \
    "                       : mix(u_ambientEquator, u_ambientGround, -n.y);\n"                                      \
    "    light += vec3(u_baked);\n"                                                                                 \
    "    shine = vec3(0.0);\n"                                                                                      \
    "    for (int i = first; i < LIGHT_COUNT; ++i) addLight(i, world, n, toEye, light, shine);\n"                    \
    "}\n"

// Lights every pixel with the ambient light and lights 0 to LIGHT_COUNT - 1; a spare light with
// black colour adds nothing. The normal is normalized again because blending across a triangle
// shortens it. A lamp fades to zero at its range: with range 10 the stored w is 0.01, so at
// distance 5 the window is 0.75 and the light 0.5625 of full. Shine is added without the surface
// colour. Fog comes last and leaves alpha alone: with offset 1.5 and scale 0.05, visibility is 1
// at distance 10, 0.5 at 20 and 0 from 30 on.
const char* const litFragment = ORV_FOG ORV_LIGHTING R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
uniform sampler2D u_texture;
uniform vec4 u_color;
uniform float u_specular;
out vec4 fragColor;
void main() {
    vec4 albedo = texture(u_texture, v_uv) * u_color;
    vec3 light, shine;
    lightAt(v_world, normalize(v_normal), 0, light, shine);
    vec3 color = albedo.rgb * light + shine * u_specular;
    fragColor = vec4(mix(u_fogColor, color, fogVisibility(v_world)), albedo.a);
}
)";

// The low-quality lit shader: the strongest lamp (the first light) is lit per
// pixel, so that its pool of light shows on large faces, but without its shine
// (the costliest part per pixel); the rest per vertex, shine and all, blended
// across the triangle.
const char* const vertexLitVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform mat4 u_viewProj;
uniform vec4 u_uvTransform;
uniform vec3 u_cameraPos;
)" ORV_LIGHTING R"(
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec3 v_light;
out vec3 v_shine;
invariant gl_Position;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_uv = a_uv * u_uvTransform.xy + u_uvTransform.zw;
    v_normal = u_normalMatrix * a_normal;
    lightAt(world.xyz, normalize(v_normal), 1, v_light, v_shine);
    gl_Position = u_viewProj * world;
}
)";

// v_light arrives with the ambient light, u_baked and lights 1 onwards already summed by
// vertexLitVertex, so only light 0 is added here; calling lightAt instead would count the ambient
// light twice. Both stages must be built with the same LIGHT_COUNT. With 4, the vertices take
// lights 1, 2 and 3 and the pixel takes 0; with 1, the vertex loop is empty; with 0, the #if
// leaves out a light that was never meant to be set. The position and normal are passed on for
// this one lamp, the position for the fog as well.
const char* const vertexLitFragment = ORV_FOG ORV_LIGHTING R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec3 v_light;
in vec3 v_shine;
uniform sampler2D u_texture;
uniform vec4 u_color;
uniform float u_specular;
out vec4 fragColor;
void main() {
    vec4 albedo = texture(u_texture, v_uv) * u_color;
    vec3 light = v_light, shine = v_shine;
#if LIGHT_COUNT > 0
    vec3 lampShine = vec3(0.0);  // dropped: the shine comes from the lights lit per vertex
    addLight(0, v_world, normalize(v_normal), normalize(u_cameraPos - v_world), light, lampShine);
#endif
    vec3 color = albedo.rgb * light + shine * u_specular;
    fragColor = vec4(mix(u_fogColor, color, fogVisibility(v_world)), albedo.a);
}
)";

// Shows texture times colour with no light at all, but still fades into the fog. Alpha is not
// fogged, so a transparent surface far away turns to the fog's colour at its own opacity. There is
// no switch for a missing texture: the sampler is always read, so a plain coloured material needs
// a white texture bound to show u_color unchanged. v_normal is unused and is declared only in step
// with what meshVertex puts out.
const char* const unlitFragment = ORV_FOG R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
uniform sampler2D u_texture;
uniform vec4 u_color;
out vec4 fragColor;
void main() {
    vec4 albedo = texture(u_texture, v_uv) * u_color;
    fragColor = vec4(mix(u_fogColor, albedo.rgb, fogVisibility(v_world)), albedo.a);
}
)";

// Pushes the surface out along its smoothed normals by a width in pixels.
const char* const outlineVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform mat4 u_viewProj;
uniform vec2 u_extrude;  // the outline width in clip units (x and y)
void main() {
    vec4 clip = u_viewProj * (u_model * vec4(a_position, 1.0));
    vec2 n = (u_viewProj * vec4(u_normalMatrix * a_normal, 0.0)).xy;
    float len = length(n);
    if (len > 1e-6) clip.xy += n / len * u_extrude * clip.w;
    gl_Position = clip;
}
)";

// Writes one flat colour, with neither light nor fog, so distance does not dim it. Alpha goes out
// as given and takes effect only where blending is on. It reads nothing from the stage before,
// which lets it link with a vertex shader that has no outputs, such as outlineVertex.
const char* const colorFragment = R"(
uniform vec4 u_color;
out vec4 fragColor;
void main() { fragColor = u_color; }
)";

// There is no model matrix: drawParticles has already placed the corners in world space, so
// a_position serves both as the point for the fog distance and as the input to u_viewProj. The
// locations 0, 1 and 2 are those set up in initParticles. The colour already contains the
// material's tint, so the fragment shader needs no colour uniform.
const char* const particleVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_viewProj;
out vec3 v_world;
out vec4 v_color;
out vec2 v_uv;
void main() {
    v_world = a_position;
    v_color = a_color;
    v_uv = a_uv;
    gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

const char* const particleFragment = ORV_FOG R"(
in vec3 v_world;
in vec4 v_color;
in vec2 v_uv;
uniform sampler2D u_texture;
uniform int u_textured;
uniform int u_additive;
out vec4 fragColor;
void main() {
    vec4 c = v_color;
    if (u_textured != 0) c *= texture(u_texture, v_uv);
    else c.a *= smoothstep(1.0, 0.2, length(v_uv * 2.0 - 1.0));
    float visible = fogVisibility(v_world);
    // Added light fades out in fog; blended colour fades to the fog colour.
    if (u_additive != 0) c.rgb *= c.a * visible;
    else c.rgb = mix(u_fogColor, c.rgb, visible);
    fragColor = c;
}
)";

// One triangle over the whole target; v_uv runs 0..1 across it.
const char* const fullscreenVertex = R"(
out vec2 v_uv;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    v_uv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Takes the pixel back to a point on the far plane, divides by w and subtracts the eye to get a
// world direction. In the panorama +z lands at u 0.5, +x at 0.75, and straight up at v 1. The
// clamp keeps rounding from pushing asin out of its range. Level 0 is read explicitly because u
// jumps from 1 to 0 at the seam, where automatic mip selection would pick a tiny level and draw a
// line. Untextured sky goes from 0.55 of its colour at the horizon to full overhead. With fog,
// directions at or below the horizon are pure fog, and the sky is clear from dir.y 0.35 up.
const char* const skyFragment = R"(
in vec2 v_uv;
uniform mat4 u_inverseViewProj;
uniform vec3 u_cameraPos;
uniform vec4 u_color;
uniform sampler2D u_texture;  // a panorama (longitude across, latitude up)
uniform int u_textured;
uniform vec3 u_fogColor;
uniform float u_fog;
out vec4 fragColor;
void main() {
    vec4 far = u_inverseViewProj * vec4(v_uv * 2.0 - 1.0, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - u_cameraPos);
    vec3 sky = u_color.rgb;
    if (u_textured != 0) {
        vec2 uv = vec2(atan(dir.x, dir.z) * 0.15915494 + 0.5, asin(clamp(dir.y, -1.0, 1.0)) * 0.31830989 + 0.5);
        sky *= textureLod(u_texture, uv, 0.0).rgb;
    } else {
        sky *= mix(0.55, 1.0, clamp(dir.y, 0.0, 1.0));
    }
    // The horizon sinks into the fog.
    if (u_fog != 0.0) sky = mix(u_fogColor, sky, smoothstep(0.0, 0.35, dir.y));
    fragColor = vec4(sky, 1.0);
}
)";

// Keeps the part of the picture brighter than the threshold (soft knee),
// averaging 2x2 source pixels into one.
const char* const bloomPrefilterFragment = R"(
in vec2 v_uv;
uniform sampler2D u_source;
uniform vec2 u_texel;  // one source pixel
uniform float u_threshold;
out vec4 fragColor;
void main() {
    vec3 c = texture(u_source, v_uv).rgb;
    float brightness = max(c.r, max(c.g, c.b));
    float knee = max(u_threshold * 0.5, 1e-4);
    float soft = clamp(brightness - u_threshold + knee, 0.0, 2.0 * knee);
    soft = soft * soft / (4.0 * knee);
    float keep = max(soft, brightness - u_threshold) / max(brightness, 1e-4);
    fragColor = vec4(c * keep, 1.0);
}
)";

// Halves the picture: four bilinear taps, a box of 4 x 4 source pixels.
const char* const bloomDownFragment = R"(
in vec2 v_uv;
uniform sampler2D u_source;
uniform vec2 u_texel;
out vec4 fragColor;
void main() {
    vec3 c = texture(u_source, v_uv + vec2(-u_texel.x, -u_texel.y)).rgb;
    c += texture(u_source, v_uv + vec2(u_texel.x, -u_texel.y)).rgb;
    c += texture(u_source, v_uv + vec2(-u_texel.x, u_texel.y)).rgb;
    c += texture(u_source, v_uv + vec2(u_texel.x, u_texel.y)).rgb;
    fragColor = vec4(c * 0.25, 1.0);
}
)";

// Doubles the picture; added onto the larger level. A tent of four bilinear
// taps spreads the glow, except onto the largest level (u_taps 1), where
// each tap costs the most and one is smooth enough.
const char* const bloomUpFragment = R"(
in vec2 v_uv;
uniform sampler2D u_source;
uniform vec2 u_texel;
uniform int u_taps;
out vec4 fragColor;
void main() {
    vec3 c;
    if (u_taps == 1) {
        c = texture(u_source, v_uv).rgb;
    } else {
        c = texture(u_source, v_uv + vec2(-u_texel.x, 0.0)).rgb;
        c += texture(u_source, v_uv + vec2(u_texel.x, 0.0)).rgb;
        c += texture(u_source, v_uv + vec2(0.0, -u_texel.y)).rgb;
        c += texture(u_source, v_uv + vec2(0.0, u_texel.y)).rgb;
        c *= 0.25;
    }
    fragColor = vec4(c, 1.0);
}
)";

// The final pass, built for the effects that are on (#define BLOOM,
// CHROMATIC, GRADING, VIGNETTE): an effect that is off costs nothing. A
// smaller scene target (lower quality, #define STRETCH) is stretched, and the
// cheap glow's small target filtered (#define SMOOTH_BLOOM).
const char* const compositeFragment = R"(
in vec2 v_uv;
uniform sampler2D u_source;
uniform sampler2D u_bloom;       // half the scene's size, an eighth with SMOOTH_BLOOM
uniform float u_bloomIntensity;
uniform float u_chromatic;       // offset at the corners, in uv
uniform vec3 u_vignetteColor;
uniform vec3 u_vignette;         // intensity, smoothness, aspect
uniform vec3 u_colorFilter;      // times the exposure
uniform vec2 u_grade;            // saturation, contrast
uniform float u_gamma;           // 1 / the player's gamma
out vec4 fragColor;
#ifdef STRETCH
vec3 scene(vec2 uv) { return texture(u_source, uv).rgb; }
#else
vec3 scene(vec2 uv) { return texelFetch(u_source, ivec2(uv * vec2(textureSize(u_source, 0))), 0).rgb; }
#endif
void main() {
#ifdef CHROMATIC
    vec2 shift = (v_uv - 0.5) * u_chromatic;
    vec3 c = vec3(scene(v_uv - shift).r, scene(v_uv).g, scene(v_uv + shift).b);
#elif defined(STRETCH)
    vec3 c = scene(v_uv);
#else
    vec3 c = texelFetch(u_source, ivec2(gl_FragCoord.xy), 0).rgb;
#endif
#ifdef SMOOTH_BLOOM
    c += texture(u_bloom, v_uv).rgb * u_bloomIntensity;
#elif defined(BLOOM)
    // Nearest half-size pixel: the glow is too soft to show the steps.
    c += texelFetch(u_bloom, ivec2(v_uv * vec2(textureSize(u_bloom, 0))), 0).rgb * u_bloomIntensity;
#endif
#ifdef GRADING
    c *= u_colorFilter;
    float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = mix(vec3(luma), c, u_grade.x);
    c = (c - 0.5) * u_grade.y + 0.5;
#endif
#ifdef VIGNETTE
    vec2 d = (v_uv - 0.5) * vec2(u_vignette.z, 1.0) * u_vignette.x * 1.6;
    float keep = clamp(1.0 - dot(d, d), 0.0, 1.0);
    keep = mix(keep, keep * keep * keep, u_vignette.y);  // smoother: a longer fall
    c = mix(u_vignetteColor, c, keep);
#endif
#ifdef GAMMA
    c = pow(clamp(c, 0.0, 1.0), vec3(u_gamma));
#endif
    // A faint pixel-by-pixel dither: no bands in the dark gradients of fog and vignette.
    float noise = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    c += (noise - 0.5) / 255.0;
    fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

// Passes the source through, alpha included, with no grading, gamma or dither, so a picture that
// has been through compositeFragment does not get them twice. How it looks at another size is
// decided by the source texture's own filter: nearest gives hard pixels, linear a smooth stretch.
// At equal size the samples fall on pixel centres and the copy is exact.
const char* const copyFragment = R"(
in vec2 v_uv;
uniform sampler2D u_source;
out vec4 fragColor;
void main() { fragColor = texture(u_source, v_uv); }
)";

}  // namespace orv::shaders
