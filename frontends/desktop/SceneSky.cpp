#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "frontends/desktop/QuadBatch.h"
#include "frontends/desktop/SceneRendererInternal.h"
#include "frontends/desktop/TextureCache.h"

using namespace SceneDraw;

void SceneRenderer::DrawSky(const Color& bg, bool behindScene)
{
    Color top, bottom;
    if (std::abs(bg.r - kDefaultBackground.r) < 1e-3f && std::abs(bg.g - kDefaultBackground.g) < 1e-3f &&
        std::abs(bg.b - kDefaultBackground.b) < 1e-3f) {
        top = Color::Hex(0x7CC4F4);
        bottom = Color::Hex(0xE4F3FF);
    } else {
        top = Color::Lerp(bg, Color::Black(), 0.08f);
        bottom = Color::Lerp(bg, Color::White(), 0.55f);
    }
    // At the far plane (z = -1 here is depth 1), so with the depth test it only fills what
    // the opaque pass left empty and covered pixels are never shaded.
    m_batch.Begin(glm::ortho(0.0f, 1.0f, 0.0f, 1.0f), behindScene);
    if (behindScene)
        glDepthFunc(GL_LEQUAL);
    m_batch.SetTexture(m_textures.White());
    m_batch.SetBlend(BlendMode::Opaque);
    const glm::vec4 t = Rgba(top), b = Rgba(bottom);
    m_batch.Quad({{0, 0, -1}, {0, 0}, b}, {{0, 1, -1}, {0, 1}, t}, {{1, 1, -1}, {1, 1}, t}, {{1, 0, -1}, {1, 0}, b});
    m_batch.End();
    m_batch.SetBlend(BlendMode::Alpha);
}
