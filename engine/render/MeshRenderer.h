#pragma once
// Draws a mesh with its materials (one slot per sub-mesh; our meshes have one, extra slots are
// drawn over the same triangles, as the engine family does).
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

class MeshRenderer : public Renderer {
public:
    const MeshPtr& mesh() const { return m_mesh; }
    void SetMesh(MeshPtr mesh) { m_mesh = std::move(mesh); }

    // Without a mesh: a zero-size box at the object's position.
    Bounds bounds() const override;
    Bounds localBounds() const override;

private:
    MeshPtr m_mesh;
};
