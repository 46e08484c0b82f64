/*
 * Caches a world-space copy of a local path and rebuilds it on query when the object's matrix
 * differs.
 */
#include "engine/path/PathCreator.h"

#include "engine/scene/GameObject.h"

void PathCreator::SetPath(BezierPath localPath)
{
    m_local = std::move(localPath);
    // The matrix may not have changed, so path() needs this to notice the new path.
    m_worldValid = false;
}

const BezierPath& PathCreator::path() const
{
    const glm::mat4 matrix = gameObject() ? gameObject()->transform()->localToWorldMatrix() : glm::mat4(1.0f);
    if (!m_worldValid || matrix != m_worldMatrix) {
        m_world = m_local.Transformed(matrix);
        m_worldMatrix = matrix;
        m_worldValid = true;
    }
    return m_world;
}
