#pragma once
// Triangle meshes as data, made procedurally (there are no model files).
//
// Conventions: positions in local units, +Y up; a triangle (a, b, c) faces where
// cross(b - a, c - a) points (front faces wind clockwise seen from the front in our
// left-handed frame, as the engine family does); one normal and one uv per vertex.
//
// The primitives match the engine family's built-in shapes when called with their defaults:
// unit cube, sphere of diameter 1, capsule and cylinder of height 2 and radius 0.5 along Y,
// quad of 1 x 1 in the XY plane facing -Z (towards a default camera), plane of 10 x 10 in
// the XZ plane facing +Y. Each distinct parameter set is generated once and cached; meshes
// are immutable and shared (`MeshPtr`). Bad parameters (negative or zero sizes, too few
// segments) are logged and replaced by the nearest sound value. Primitives and compositions
// are made on first use of their data (vertices, triangles, bounds): a run that never draws
// or measures a mesh never pays for it.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/render/Bounds.h"

class Mesh;
using MeshPtr = std::shared_ptr<const Mesh>;

enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

class Mesh {
public:
    // Triangles whose indices fall outside the vertex list are dropped with an error, and
    // missing normals or uvs are filled (flat up normals, zero uvs).
    Mesh(std::string name, std::vector<glm::vec3> vertices, std::vector<glm::vec3> normals, std::vector<glm::vec2> uv,
         std::vector<uint32_t> triangles);
    // A mesh whose data `make` builds on first use (from any thread, once); `make` answers
    // the finished mesh, whose data this one takes over.
    Mesh(std::string name, std::function<std::shared_ptr<Mesh>()> make);

    const std::string& name() const { return m_name; }
    const std::vector<glm::vec3>& vertices() const { return Made().m_vertices; }
    const std::vector<glm::vec3>& normals() const { return Made().m_normals; }
    const std::vector<glm::vec2>& uv() const { return Made().m_uv; }
    const std::vector<uint32_t>& triangles() const { return Made().m_triangles; }
    std::size_t vertexCount() const { return Made().m_vertices.size(); }
    std::size_t triangleCount() const { return Made().m_triangles.size() / 3; }
    // Local-space bounds of the vertices.
    const Bounds& bounds() const { return Made().m_bounds; }

    // --- primitives (cached) ---------------------------------------------------------
    static MeshPtr Primitive(PrimitiveType type);
    static MeshPtr Box(const glm::vec3& size = glm::vec3(1.0f));
    // A box whose edges and corners are rounded with `radius` (clamped to half the smallest
    // side), each rounding made of `segments` steps.
    static MeshPtr RoundedBox(const glm::vec3& size, float radius, int segments = 4);
    static MeshPtr Sphere(float radius = 0.5f, int longitudes = 24, int latitudes = 16);
    // `height` is the full height, caps included (at least 2 x radius).
    static MeshPtr Capsule(float radius = 0.5f, float height = 2.0f, int longitudes = 24, int capRings = 8);
    static MeshPtr Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    static MeshPtr Quad(const glm::vec2& size = glm::vec2(1.0f));
    static MeshPtr Plane(const glm::vec2& size = glm::vec2(10.0f), int subdivisions = 10);

    // Compositions: the parts carried by their matrices into one mesh (not cached; keep it).
    struct Part {
        MeshPtr mesh;
        glm::mat4 transform{1.0f};
    };
    static MeshPtr Combine(const std::string& name, const std::vector<Part>& parts);

    static std::size_t CachedCount();

private:
    const Mesh& Made() const
    {
        if (m_make)
            MakeOnce();
        return *this;
    }
    void MakeOnce() const;

    std::string m_name;
    const std::function<std::shared_ptr<Mesh>()> m_make; // empty for a mesh made at once
    mutable std::once_flag m_made;
    mutable std::vector<glm::vec3> m_vertices;
    mutable std::vector<glm::vec3> m_normals;
    mutable std::vector<glm::vec2> m_uv;
    mutable std::vector<uint32_t> m_triangles;
    mutable Bounds m_bounds;
};
