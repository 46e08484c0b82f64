#pragma once
// An object packed in a bag (under the bag's X-ray copy), or worn by a passenger: its
// identity, its category and the renderer that shows it in the X-ray image (the first
// renderer of the article's own object or its children, taken at creation).
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/ProductFamily.h"
#include "game/core/ProductId.h"

class Renderer;

class Article : public Component {
public:
    ProductId m_id = ProductId::BANANA;
    ProductFamily m_family = ProductFamily::FRUITS;
    bool IsScanned = false; // used by the passenger level
    Ref<Renderer> m_renderer;

    ProductId ID() const { return m_id; }
    ProductFamily Family() const { return m_family; }

    void Awake() override;

    // Every material slot of the renderer becomes `material` (a shared asset).
    void UpdateMaterials(const MaterialPtr& material);
    // Every material of the renderer with a "_Color" keeps its red, green and blue and
    // becomes fully opaque.
    void ResetMaterialsTransparency();
};
