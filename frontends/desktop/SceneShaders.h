#pragma once
// GLSL sources of the scene renderer. The mesh pair is one source compiled per variant: its
// caller prepends "#version 330 core" and the defines MODE_LIT, MODE_UNLIT, MODE_XRAY or
// MODE_GRADIENT, with TEXTURED, SHADOWED and SOFT_SHADOWS where they apply. The depth pair
// draws the shadow map.

namespace SceneShaders {
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
} // namespace SceneShaders
