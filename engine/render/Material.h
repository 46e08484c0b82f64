#pragma once
// A material: a shader name and its named properties (colours, floats, vectors, textures with
// their offset and scale), shared by every renderer that uses it.
//
// Properties follow the engine family's names: "_Color" (the `color` shortcut), "_MainTex"
// (the `mainTexture` shortcut, with `mainTextureOffset` / `mainTextureScale`), "_TintColor"
// for the additive particle shader, "_EmissionColor", ... A shader declares its properties
// with their defaults (see the table in Material.cpp); `HasProperty` answers for declared or
// set properties. Setting a property the shader does not declare adds it, so custom shaders
// of the desktop renderer can read whatever the game sets.
//
// Ownership: materials are shared assets handed around by `MaterialPtr`. A renderer's
// `material()` makes a per-renderer copy on first use (instancing on write); its
// `sharedMaterial()` is the asset itself. See Renderer.h.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Texture.h"

class Material;
using MaterialPtr = std::shared_ptr<Material>;

class Material {
public:
    enum class PropertyType { Color, Float, Vector, Texture };

    explicit Material(std::string shader = "Standard", std::string name = {});
    static MaterialPtr Create(std::string shader = "Standard", std::string name = {});
    // A copy with the same shader and every property value (the copy's name is given).
    MaterialPtr Clone(std::string name) const;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& shader() const { return m_shader; }
    // Declares the new shader's properties; values already set are kept.
    void SetShader(std::string shader);
    int renderQueue() const { return m_renderQueue; }
    void SetRenderQueue(int queue) { m_renderQueue = queue; }

    bool HasProperty(std::string_view name) const;

    // Reading a property the material lacks answers the type's zero value and logs a warning
    // once per material and property.
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, const Color& value);
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    glm::vec4 GetVector(std::string_view name) const;
    void SetVector(std::string_view name, const glm::vec4& value);
    TexturePtr GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, TexturePtr texture);
    glm::vec2 GetTextureOffset(std::string_view name) const;
    void SetTextureOffset(std::string_view name, const glm::vec2& offset);
    glm::vec2 GetTextureScale(std::string_view name) const;
    void SetTextureScale(std::string_view name, const glm::vec2& scale);

    // Shortcuts for "_Color" and "_MainTex".
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& value) { SetColor("_Color", value); }
    TexturePtr mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(TexturePtr texture) { SetTexture("_MainTex", std::move(texture)); }
    glm::vec2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(const glm::vec2& offset) { SetTextureOffset("_MainTex", offset); }
    glm::vec2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(const glm::vec2& scale) { SetTextureScale("_MainTex", scale); }

    // Copies every property value of `other` (the shader stays).
    void CopyPropertiesFromMaterial(const Material& other);

    // For the renderer: every property in declaration order.
    struct Property {
        std::string name;
        PropertyType type = PropertyType::Float;
        glm::vec4 value{0.0f}; // colour (r, g, b, a), vector, or float in x
        TexturePtr texture;
        glm::vec2 offset{0.0f};
        glm::vec2 scale{1.0f};
    };
    const std::vector<Property>& properties() const { return m_properties; }
    // Bumped on every change so a renderer can cache what it uploaded.
    unsigned version() const { return m_version; }

private:
    const Property* Find(std::string_view name) const;
    Property& FindOrAdd(std::string_view name, PropertyType type);
    void WarnMissing(std::string_view name, const char* type) const;

    std::string m_name;
    std::string m_shader;
    int m_renderQueue = 2000;
    std::vector<Property> m_properties;
    unsigned m_version = 0;
    mutable std::vector<std::string> m_warned;
};
