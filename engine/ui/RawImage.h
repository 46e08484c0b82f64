#pragma once
// A texture drawn as is: an image resource by name, or a render texture (an opaque handle
// owned by the renderer), with the UV rectangle to show.
#include <string>

#include "engine/ui/Graphic.h"

class RawImage : public Graphic {
public:
    const std::string& texture() const { return m_texture; }
    void SetTexture(std::string resourcePath)
    {
        m_texture = std::move(resourcePath);
        m_renderTexture = nullptr;
    }
    const void* renderTexture() const { return m_renderTexture; }
    void SetRenderTexture(const void* handle)
    {
        m_renderTexture = handle;
        m_texture.clear();
    }
    const Rect& uvRect() const { return m_uvRect; }
    void SetUVRect(const Rect& uv) { m_uvRect = uv; }

    using Graphic::BuildMesh;
    void BuildMesh(UIMesh& mesh, const Rect& rect) const override { mesh.AddQuad(rect, m_uvRect, color()); }

private:
    std::string m_texture;
    const void* m_renderTexture = nullptr;
    Rect m_uvRect{0, 0, 1, 1};
};
