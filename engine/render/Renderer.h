#pragma once
// Base of the components that draw something: material slots, shadow flags, sorting, bounds.
// The layer is the game object's. A renderer is drawn while it is enabled and its object is
// active in the hierarchy; it is then listed by the scene's RenderSystem.
//
// Materials (instancing on write, as in the engine family):
//   sharedMaterial() / sharedMaterials()   the assets in the slots, never copied
//   material() / materials()               the first time, the slot's asset is replaced by a
//                                          copy owned by this renderer ("<name> (Instance)");
//                                          later calls return the same copy; so changing it
//                                          never changes other renderers or the asset
//   SetMaterial / SetSharedMaterial        put an asset in the slot (a later material() copies
//                                          it again)
#include <cstdint>
#include <vector>

#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

class Renderer : public Component {
public:
    MaterialPtr sharedMaterial() const { return m_materials.empty() ? nullptr : m_materials[0].material; }
    void SetSharedMaterial(MaterialPtr material);
    std::vector<MaterialPtr> sharedMaterials() const;
    void SetSharedMaterials(std::vector<MaterialPtr> materials);

    // Null when the renderer has no material slot.
    MaterialPtr material();
    void SetMaterial(MaterialPtr material) { SetSharedMaterial(std::move(material)); }
    std::vector<MaterialPtr> materials();
    void SetMaterials(std::vector<MaterialPtr> materials) { SetSharedMaterials(std::move(materials)); }
    int materialCount() const { return static_cast<int>(m_materials.size()); }

    ShadowCastingMode shadowCastingMode() const { return m_shadowCasting; }
    void SetShadowCastingMode(ShadowCastingMode mode) { m_shadowCasting = mode; }
    bool castShadows() const { return m_shadowCasting != ShadowCastingMode::Off; }
    void SetCastShadows(bool cast) { m_shadowCasting = cast ? ShadowCastingMode::On : ShadowCastingMode::Off; }
    bool receiveShadows() const { return m_receiveShadows; }
    void SetReceiveShadows(bool receive) { m_receiveShadows = receive; }

    // Draw order among transparent renderers and sprites: higher draws later (on top).
    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    int layer() const;
    // World-space axis-aligned bounds of what is drawn.
    virtual Bounds bounds() const = 0;
    virtual Bounds localBounds() const = 0;

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class RenderSystem;
    struct Slot {
        MaterialPtr material;
        bool instance = false; // owned by this renderer
    };
    std::vector<Slot> m_materials;
    ShadowCastingMode m_shadowCasting = ShadowCastingMode::On;
    bool m_receiveShadows = true;
    int m_sortingOrder = 0;
    std::size_t m_registryIndex = SIZE_MAX;
};
