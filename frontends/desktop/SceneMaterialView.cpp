/*
 * Translates a material, which is a shader name with a list of named properties, into the fixed
 * fields the renderer reads. The constructor has KindOf sort the shader name and copies the
 * properties it knows; the result then drives sorting, blending and the choice of shader variant.
 * A view holds a bare pointer to the texture, so it is meant for brief use while the material
 * lives.
 */
#include <set>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "frontends/desktop/SceneRendererInternal.h"

namespace SceneDraw {
// Names must match exactly. An unknown one is drawn as Lit and warned about once, since this runs
// for each view built.
ShaderKind KindOf(const std::string& shader)
{
    if (shader == "Standard")
        return ShaderKind::Lit;
    if (shader == "Standard (Transparent)")
        return ShaderKind::LitTransparent;
    if (shader == "Unlit/Color" || shader == "Unlit/Texture")
        return ShaderKind::Unlit;
    if (shader == "Unlit/Transparent")
        return ShaderKind::UnlitTransparent;
    if (shader == "Particles/Additive")
        return ShaderKind::Additive;
    if (shader == "Particles/Alpha Blended")
        return ShaderKind::AlphaParticle;
    if (shader == "Sprites/Default")
        return ShaderKind::Sprite;
    if (shader == "XRay")
        return ShaderKind::XRay;
    if (shader == "Skybox/Gradient")
        return ShaderKind::Gradient;
    static std::set<std::string> noted;
    if (noted.insert(shader).second)
        Log::Warning("renderer: no shader '" + shader + "'; drawing it as Standard");
    return ShaderKind::Lit;
}

MaterialView::MaterialView(const Material* m)
{
    // No material leaves the fields at their defaults, as does a property the material lacks.
    if (!m)
        return;
    kind = KindOf(m->shader());
    queue = m->renderQueue();
    for (const Material::Property& p : m->properties()) {
        const Color c{p.value.x, p.value.y, p.value.z, p.value.w};
        if (p.name == "_Color")
            color = c;
        else if (p.name == "_MainTex") {
            texture = p.texture.get();
            offset = p.offset;
            scale = p.scale;
        } else if (p.name == "_EmissionColor")
            emission = c;
        else if (p.name == "_TintColor")
            tint = c;
        else if (p.name == "_Glossiness")
            gloss = p.value.x;
        else if (p.name == "_RimColor")
            rim = c;
        else if (p.name == "_RimPower")
            rimPower = p.value.x;
        else if (p.name == "_TopColor")
            top = c;
        else if (p.name == "_BottomColor")
            bottom = c;
    }
}

bool MaterialView::transparent() const
{
    // Either reason is enough: a Standard material counts once its queue is above the limit, and a
    // particle material counts whatever its queue.
    return queue > kOpaqueQueueLimit || kind == ShaderKind::LitTransparent || kind == ShaderKind::UnlitTransparent ||
           kind == ShaderKind::Additive || kind == ShaderKind::AlphaParticle || kind == ShaderKind::Sprite ||
           kind == ShaderKind::XRay;
}
} // namespace SceneDraw
