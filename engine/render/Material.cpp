/*
 * Keeps a material's properties in one flat list that is searched by name, and fills it from a
 * built-in table of shaders. SetShader adds the defaults a shader declares; the typed setters go
 * through FindOrAdd, which creates what is missing and bumps the version. The getters go through
 * Find and fall back to a neutral value after WarnMissing has handled the miss. The getters do not
 * check the stored type, so reading a colour as a float gives its red channel.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace {
struct ShaderProperty {
    const char* name;
    Material::PropertyType type;
    // A float default sits in x, as in Material::Property.
    glm::vec4 value;
};
struct ShaderInfo {
    const char* name;
    int renderQueue;
    std::vector<ShaderProperty> properties;
};

using T = Material::PropertyType;
constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kBlack{0, 0, 0, 1};

// The shaders the desktop renderer implements, with the properties they read.
const std::vector<ShaderInfo>& Shaders()
{
    // Built once, on the first call, so pointers returned by FindShader stay valid while the
    // program runs.
    static const std::vector<ShaderInfo> shaders = [] {
        const std::vector<ShaderProperty> standard = {{"_Color", T::Color, kWhite},
                                                      {"_MainTex", T::Texture, {}},
                                                      {"_Glossiness", T::Float, {0.5f, 0, 0, 0}},
                                                      {"_Metallic", T::Float, {}},
                                                      {"_EmissionColor", T::Color, kBlack}};
        const std::vector<ShaderProperty> particles = {{"_TintColor", T::Color, {0.5f, 0.5f, 0.5f, 0.5f}},
                                                       {"_MainTex", T::Texture, {}}};
        return std::vector<ShaderInfo>{
            {"Standard", 2000, standard},
            {"Standard (Transparent)", 3000, standard},
            {"Unlit/Color", 2000, {{"_Color", T::Color, kWhite}}},
            {"Unlit/Texture", 2000, {{"_MainTex", T::Texture, {}}}},
            {"Unlit/Transparent", 3000, {{"_Color", T::Color, kWhite}, {"_MainTex", T::Texture, {}}}},
            {"Particles/Additive", 3000, particles},
            {"Particles/Alpha Blended", 3000, particles},
            {"Sprites/Default", 3000, {{"_Color", T::Color, kWhite}, {"_MainTex", T::Texture, {}}}},
            // Seen only by the X-ray camera: a bright rim over a flat tint.
            {"XRay",
             3000,
             {{"_Color", T::Color, kWhite},
              {"_MainTex", T::Texture, {}},
              {"_RimColor", T::Color, kWhite},
              {"_RimPower", T::Float, {2.0f, 0, 0, 0}}}},
            {"Skybox/Gradient", 1000, {{"_TopColor", T::Color, kWhite}, {"_BottomColor", T::Color, kWhite}}},
        };
    }();
    return shaders;
}

const ShaderInfo* FindShader(std::string_view name)
{
    for (const ShaderInfo& s : Shaders())
        if (name == s.name)
            return &s;
    return nullptr;
}

const char* TypeName(T type)
{
    switch (type) {
    case T::Color: return "color";
    case T::Float: return "float";
    case T::Vector: return "vector";
    case T::Texture: return "texture";
    }
    // Only a value outside the enum gets here.
    return "?";
}
} // namespace

// An empty name falls back to the shader's, which is copied here before the body moves the string
// away. m_name must be set before SetShader runs, as its warning prints it.
Material::Material(std::string shader, std::string name) : m_name(name.empty() ? shader : std::move(name))
{
    SetShader(std::move(shader));
}

MaterialPtr Material::Create(std::string shader, std::string name)
{
    return std::make_shared<Material>(std::move(shader), std::move(name));
}

MaterialPtr Material::Clone(std::string name) const
{
    // Textures are held by shared pointer, so the copy refers to the same ones.
    auto copy = std::make_shared<Material>(*this);
    copy->m_name = std::move(name);
    // The copy reports its own missing properties instead of inheriting the silence.
    copy->m_warned.clear();
    return copy;
}

void Material::SetShader(std::string shader)
{
    m_shader = std::move(shader);
    const ShaderInfo* info = FindShader(m_shader);
    if (!info) {
        // Shared by all materials, so an unknown name is reported once however many materials use
        // it.
        static std::vector<std::string> warned;
        if (std::find(warned.begin(), warned.end(), m_shader) == warned.end()) {
            warned.push_back(m_shader);
            Log::Warning("Material '" + m_name + "': unknown shader '" + m_shader +
                         "'; only the properties set on it will exist");
        }
        // The shader name has changed even though the queue and properties stay as they were.
        ++m_version;
        return;
    }
    // Overwrites a queue set earlier, so call SetRenderQueue after SetShader.
    m_renderQueue = info->renderQueue;
    m_properties.reserve(m_properties.size() + info->properties.size());
    // Properties from the previous shader stay: going from Standard to Unlit/Texture keeps
    // _Glossiness, and HasProperty still answers true for it. A property already present keeps its
    // type as well as its value.
    for (const ShaderProperty& p : info->properties)
        if (!Find(p.name)) {
            Property& added = FindOrAdd(p.name, p.type);
            added.value = p.value;
        }
    ++m_version;
}

bool Material::HasProperty(std::string_view name) const { return Find(name) != nullptr; }

const Material::Property* Material::Find(std::string_view name) const
{
    for (const Property& p : m_properties)
        if (p.name == name)
            return &p;
    return nullptr;
}

Material::Property& Material::FindOrAdd(std::string_view name, PropertyType type)
{
    // Counted up front because callers write through the returned reference. That reference lasts
    // until the next property is added, as growing the vector can move its elements.
    ++m_version;
    for (Property& p : m_properties)
        if (p.name == name) {
            // The last setter decides the type: SetFloat on a colour turns it into a float and, by
            // its own write, clears the other components.
            p.type = type;
            return p;
        }
    Property added;
    added.name = std::string(name);
    added.type = type;
    m_properties.push_back(std::move(added));
    return m_properties.back();
}

void Material::WarnMissing(std::string_view name, const char* type) const
{
    // Matching is by name alone, so after a missed GetColor a missed GetFloat of the same name
    // logs nothing.
    if (std::find(m_warned.begin(), m_warned.end(), name) != m_warned.end())
        return;
    m_warned.emplace_back(name);
    Log::Warning("Material '" + m_name + "' doesn't have a " + type + " property '" + std::string(name) + "'");
}

Color Material::GetColor(std::string_view name) const
{
    if (const Property* p = Find(name))
        return {p->value.r, p->value.g, p->value.b, p->value.a};
    WarnMissing(name, TypeName(T::Color));
    return Color::Clear();
}

void Material::SetColor(std::string_view name, const Color& c)
{
    FindOrAdd(name, T::Color).value = {c.r, c.g, c.b, c.a};
}

float Material::GetFloat(std::string_view name) const
{
    if (const Property* p = Find(name))
        return p->value.x;
    WarnMissing(name, TypeName(T::Float));
    return 0.0f;
}

void Material::SetFloat(std::string_view name, float value) { FindOrAdd(name, T::Float).value = {value, 0, 0, 0}; }

glm::vec4 Material::GetVector(std::string_view name) const
{
    if (const Property* p = Find(name))
        return p->value;
    WarnMissing(name, TypeName(T::Vector));
    return glm::vec4(0.0f);
}

void Material::SetVector(std::string_view name, const glm::vec4& value) { FindOrAdd(name, T::Vector).value = value; }

TexturePtr Material::GetTexture(std::string_view name) const
{
    if (const Property* p = Find(name))
        return p->texture;
    WarnMissing(name, TypeName(T::Texture));
    return nullptr;
}

void Material::SetTexture(std::string_view name, TexturePtr texture)
{
    FindOrAdd(name, T::Texture).texture = std::move(texture);
}

glm::vec2 Material::GetTextureOffset(std::string_view name) const
{
    if (const Property* p = Find(name))
        return p->offset;
    WarnMissing(name, TypeName(T::Texture));
    return glm::vec2(0.0f);
}

void Material::SetTextureOffset(std::string_view name, const glm::vec2& offset)
{
    FindOrAdd(name, T::Texture).offset = offset;
}

glm::vec2 Material::GetTextureScale(std::string_view name) const
{
    if (const Property* p = Find(name))
        return p->scale;
    WarnMissing(name, TypeName(T::Texture));
    // Scale 1 leaves texture coordinates unchanged, where 0 would collapse them.
    return glm::vec2(1.0f);
}

void Material::SetTextureScale(std::string_view name, const glm::vec2& scale)
{
    FindOrAdd(name, T::Texture).scale = scale;
}

void Material::CopyPropertiesFromMaterial(const Material& other)
{
    // Properties that `other` lacks are left as they are.
    for (const Property& p : other.m_properties) {
        Property& mine = FindOrAdd(p.name, p.type);
        mine.value = p.value;
        mine.texture = p.texture;
        mine.offset = p.offset;
        mine.scale = p.scale;
    }
}
