#pragma once
// An off-screen picture a camera renders into (the X-ray view); materials show it like any
// texture. Only its description lives here; the desktop renderer owns the GPU side.
#include "engine/render/Texture.h"

class RenderTexture : public Texture {
public:
    // Sizes below 1 are an authoring error: logged and raised to 1.
    RenderTexture(int width, int height, std::string name = "RenderTexture", int depthBits = 24);

    int depthBits() const { return m_depthBits; }
    // Resizing keeps the object (cameras and materials keep pointing at it).
    void Resize(int width, int height);

private:
    int m_depthBits;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;
