#pragma once
// The renderer's shader sources (GLSL 3.30 core / GLSL ES 3.00 without the
// version line: see GlUtil.h).
namespace orv::shaders {

inline constexpr int maxLights = 8;

extern const char* const meshVertex;     // lit and unlit meshes
extern const char* const depthVertex;    // the depth pass before them
extern const char* const depthFragment;
extern const char* const litFragment;    // "Standard" and "Transparent", lit per pixel
extern const char* const vertexLitVertex;  // the same lit per vertex (low quality)
extern const char* const vertexLitFragment;
extern const char* const unlitFragment;  // "Unlit"
extern const char* const outlineVertex;
extern const char* const colorFragment;
extern const char* const particleVertex;
extern const char* const particleFragment;
extern const char* const fullscreenVertex;
extern const char* const skyFragment;
extern const char* const bloomPrefilterFragment;
extern const char* const bloomDownFragment;
extern const char* const bloomUpFragment;
extern const char* const compositeFragment;
extern const char* const copyFragment;  // a texture as it is (u_source): the stretch, the loading text

}  // namespace orv::shaders
