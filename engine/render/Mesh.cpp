/*
 * Builds procedural meshes and shares them between equal requests. A factory such as Sphere
 * corrects its arguments, then Cached looks the request up by exact bits and after that by printed
 * text; on a miss it stores a Mesh that holds just a name and a build function. The geometry is
 * made later, when MakeOnce runs that function and moves the result in. The shape functions fill a
 * Builder, whose Build hands the arrays to the checking constructor, which also computes the
 * bounds. Combine uses the same delayed build but bypasses the caches.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <map>
#include <unordered_map>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

namespace {
constexpr float kPi = 3.14159265358979323846f;

// Collects the geometry of one shape. v, n and uv run in parallel, one entry per vertex, so
// vertices go in through Add; t holds three vertex indices per triangle.
struct Builder {
    std::vector<glm::vec3> v;
    std::vector<glm::vec3> n;
    std::vector<glm::vec2> uv;
    std::vector<uint32_t> t;

    uint32_t Add(const glm::vec3& p, const glm::vec3& normal, const glm::vec2& texcoord)
    {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(texcoord);
        return static_cast<uint32_t>(v.size() - 1);
    }
    // Adds (a, b, c) facing along the vertices' normals, whatever order they came in.
    void Triangle(uint32_t a, uint32_t b, uint32_t c)
    {
        // The cross product gives the side that a, b, c face. For a = (0,0,0), b = (1,0,0), c =
        // (0,1,0) it is +Z; with normals of -Z the dot product is -3, so b and c are swapped. The
        // normals must therefore be final before a triangle is added.
        const glm::vec3 face = glm::cross(v[b] - v[a], v[c] - v[a]);
        if (glm::dot(face, n[a] + n[b] + n[c]) < 0.0f)
            std::swap(b, c);
        t.push_back(a);
        t.push_back(b);
        t.push_back(c);
    }
    // The corners must come in order around the quad, since it is split along a-c; a crossed order
    // would make the two triangles overlap.
    void QuadFace(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
    {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // A grid of (columns + 1) x (rows + 1) vertices, already added row after row from `first`.
    void Grid(uint32_t first, int columns, int rows)
    {
        const uint32_t stride = static_cast<uint32_t>(columns + 1);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                // With one column the stride is 2, so the first cell is made of vertices 0, 1, 3,
                // 2, which walks around it as QuadFace needs.
                const uint32_t i = first + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(c);
                QuadFace(i, i + 1, i + stride + 1, i + stride);
            }
    }
    // Moves the arrays out, so this must be the last call on a builder.
    std::shared_ptr<Mesh> Build(std::string name)
    {
        return std::make_shared<Mesh>(std::move(name), std::move(v), std::move(n), std::move(uv), std::move(t));
    }
};

// Meshes by their text key. The map holds a shared pointer and no entry is erased, so a cached
// mesh lives as long as the program.
std::map<std::string, MeshPtr>& Cache()
{
    static std::map<std::string, MeshPtr> cache;
    return cache;
}

// The values of one request exactly as given (their bits), in front of the text key: printing
// the key costs more than the rest of a request, and a scene repeats the same requests many
// times while it is built.
struct ExactKey {
    std::array<uint32_t, 5> bits{}; // first: requests of one kind differ in their values
    // Not owned: the text must outlive the cache, which holds for the string literals the
    // factories pass.
    std::string_view kind;
    auto operator<=>(const ExactKey&) const = default;
};

// Several entries here can point at one mesh, because different bits can print alike; CachedCount
// therefore counts the text keys instead.
std::map<ExactKey, MeshPtr>& ExactCache()
{
    static std::map<ExactKey, MeshPtr> cache;
    return cache;
}

// A value as printf's %.6g writes it, kept by its bits: a scene build asks for the same few
// hundred sizes in thousands of requests, and printing one costs more than finding it.
std::string_view Printed(float f)
{
    struct Text {
        std::array<char, 24> chars;
        unsigned char size;
    };
    // The returned views point into this map. Its elements stay put when it rehashes, so the views
    // remain valid as more values are added.
    static std::unordered_map<uint32_t, Text> printed;
    auto [it, added] = printed.try_emplace(std::bit_cast<uint32_t>(f));
    if (added) {
        // Six significant digits fit easily in the 24 characters: a long case such as -1.23457e-38
        // takes 12. No terminator is written, hence the stored size.
        const auto end = std::to_chars(it->second.chars.data(), it->second.chars.data() + it->second.chars.size(),
                                       static_cast<double>(f), std::chars_format::general, 6);
        it->second.size = static_cast<unsigned char>(end.ptr - it->second.chars.data());
    }
    return {it->second.chars.data(), it->second.size};
}

// Joins the kind and the printed values with colons: a box of 1 x 2 x 0.5 gives "box:1:2:0.5".
std::string Key(std::string_view kind, std::initializer_list<float> values)
{
    std::string key(kind);
    for (float f : values) {
        key += ':';
        key += Printed(f);
    }
    return key;
}

// The cached mesh for the request (`kind`, `values`), made (lazily) by `make` the first time
// its key is asked for. Requests whose values print the same under %.6g share one mesh.
template <class Make>
MeshPtr Cached(std::string_view kind, std::initializer_list<float> values, const char* name, Make&& make)
{
    ExactKey exact;
    exact.kind = kind;
    // The loop below writes one slot per value, so a sixth would land past the array. The rounded
    // box already uses all five; unused slots stay zero.
    AS_ASSERT(values.size() <= exact.bits.size(), "a mesh request has at most five values");
    std::size_t i = 0;
    for (float f : values)
        exact.bits[i++] = std::bit_cast<uint32_t>(f);
    auto& exactCache = ExactCache();
    // The common case: the same bits were asked for before, and no text has to be built.
    if (auto it = exactCache.find(exact); it != exactCache.end())
        return it->second;
    auto& cache = Cache();
    // New bits may still print like an earlier request: 1.0000001 prints as 1 and gets the mesh
    // made for 1. The first request under a key decides the exact geometry.
    const std::string key = Key(kind, values);
    MeshPtr mesh;
    if (auto it = cache.find(key); it != cache.end()) {
        mesh = it->second;
    } else {
        // Only the function is stored here; no vertices are computed until the mesh is first
        // needed.
        mesh = std::make_shared<Mesh>(name, std::function<std::shared_ptr<Mesh>()>(std::forward<Make>(make)));
        cache.emplace(key, mesh);
    }
    // Recorded for found and new meshes alike, so the next request with these bits skips the
    // printing.
    exactCache.emplace(exact, mesh);
    return mesh;
}

float Positive(float value, const char* what, const char* mesh)
{
    // NaN fails this comparison too, so it is handled below with the other bad values.
    if (value > 0.0f && std::isfinite(value))
        return value;
    // A negative value loses its sign, -2 becoming 2; zero, NaN and infinity become 0.001. Callers
    // go on with a usable size instead of failing.
    const float fixed = std::isfinite(value) && value != 0.0f ? std::fabs(value) : 0.001f;
    Log::Error(std::string("Mesh ") + mesh + ": " + what + " must be positive; using " + std::to_string(fixed));
    return fixed;
}

// Raises a count that is too small to the minimum and logs it, so the shape functions can divide
// by their counts.
int AtLeast(int value, int minimum, const char* what, const char* mesh)
{
    if (value >= minimum)
        return value;
    Log::Error(std::string("Mesh ") + mesh + ": " + what + " must be at least " + std::to_string(minimum));
    return minimum;
}

glm::vec3 PositiveSize(glm::vec3 s, const char* mesh)
{
    for (int i = 0; i < 3; ++i)
        s[i] = Positive(s[i], "size", mesh);
    return s;
}

// The six faces of a box as (normal axis, sign, u axis, v axis).
struct Face {
    int axis;
    float sign;
    int u;
    int v;
};
// The u and v axes are not ordered to match the sign of the normal: for the first face, Z cross Y
// points to -X while the normal is +X. Builder::Triangle puts the winding right.
constexpr Face kFaces[6] = {{0, 1, 2, 1}, {0, -1, 2, 1}, {1, 1, 0, 2}, {1, -1, 0, 2}, {2, 1, 0, 1}, {2, -1, 0, 1}};

// Each face gets its own four vertices, 24 in all, because the three faces meeting at a corner
// need different normals there.
std::shared_ptr<Mesh> MakeBox(const glm::vec3& size)
{
    Builder b;
    const glm::vec3 h = size * 0.5f;
    for (const Face& f : kFaces) {
        glm::vec3 normal(0.0f);
        normal[f.axis] = f.sign;
        const uint32_t first = static_cast<uint32_t>(b.v.size());
        for (int j = 0; j <= 1; ++j)
            for (int i = 0; i <= 1; ++i) {
                glm::vec3 p(0.0f);
                p[f.axis] = f.sign * h[f.axis];
                p[f.u] = (i ? 1.0f : -1.0f) * h[f.u];
                p[f.v] = (j ? 1.0f : -1.0f) * h[f.v];
                b.Add(p, normal, {static_cast<float>(i), static_cast<float>(j)});
            }
        b.Grid(first, 1, 1);
    }
    return b.Build("Box");
}

std::shared_ptr<Mesh> MakeRoundedBox(const glm::vec3& size, float radius, int segments)
{
    Builder b;
    const glm::vec3 h = size * 0.5f;
    // The box that remains when the radius is taken off each side. RoundedBox limits the radius to
    // half the shortest side, which keeps these extents from going negative.
    const glm::vec3 inner = h - glm::vec3(radius);
    // Grid coordinates along one side: the rounded part gets `segments` steps at each end,
    // the flat part one step.
    auto coords = [&](int axis) {
        // For a half size of 1, radius 0.25 and 2 segments this gives -1, -0.875, -0.75, 0.75,
        // 0.875, 1: always 2 * segments + 2 values, in rising order.
        std::vector<float> c;
        for (int s = 0; s <= segments; ++s)
            c.push_back(-h[axis] + radius * static_cast<float>(s) / static_cast<float>(segments));
        for (int s = segments; s >= 0; --s)
            c.push_back(h[axis] - radius * static_cast<float>(s) / static_cast<float>(segments));
        return c;
    };
    for (const Face& f : kFaces) {
        const std::vector<float> us = coords(f.u), vs = coords(f.v);
        const uint32_t first = static_cast<uint32_t>(b.v.size());
        for (std::size_t j = 0; j < vs.size(); ++j)
            for (std::size_t i = 0; i < us.size(); ++i) {
                glm::vec3 p(0.0f);
                p[f.axis] = f.sign * h[f.axis];
                p[f.u] = us[i];
                p[f.v] = vs[j];
                // q is the point of the inner box nearest to p. p lies on the outer face, a full
                // radius beyond the inner box along the face axis, so p - q is not zero and can be
                // normalised.
                const glm::vec3 q = glm::clamp(p, -inner, inner);
                const glm::vec3 normal = glm::normalize(p - q);
                // On the flat part q + normal * radius is p again; near edges and corners it pulls
                // the vertex onto the rounding. Neighbouring faces compute the same position and
                // normal along their shared edge, so the shading has no seam. The texture
                // coordinates come from the flat grid and span 0 to 1 on each face.
                b.Add(q + normal * radius, normal, {(us[i] + h[f.u]) / size[f.u], (vs[j] + h[f.v]) / size[f.v]});
            }
        b.Grid(first, static_cast<int>(us.size()) - 1, static_cast<int>(vs.size()) - 1);
    }
    return b.Build("RoundedBox");
}

// Rings of a sphere from the top pole down; `offsetAbove` / `offsetBelow` shift the upper and
// lower hemispheres (a capsule), and the equator is doubled when they differ.
std::shared_ptr<Mesh> MakeRings(const char* name, float radius, int longitudes, int latitudes, float offsetAbove,
                                float offsetBelow)
{
    Builder b;
    std::vector<std::pair<float, float>> rings; // (polar angle, vertical offset)
    for (int i = 0; i <= latitudes; ++i) {
        const float theta = kPi * static_cast<float>(i) / static_cast<float>(latitudes);
        // The two equator rings share an angle but not a height, and the strip between them
        // becomes the straight wall of a capsule. This needs an even number of latitudes, or no
        // ring falls on the equator; Capsule passes 2 * capRings for that reason.
        if (2 * i == latitudes && offsetAbove != offsetBelow) {
            rings.emplace_back(theta, offsetAbove);
            rings.emplace_back(theta, offsetBelow);
        } else {
            rings.emplace_back(theta, 2 * i < latitudes ? offsetAbove : offsetBelow);
        }
    }
    // The distance between the poles, used to run v from 0 at the bottom to 1 at the top. With
    // radius 0.5 and offsets of 0.5 and -0.5 it is 2.
    const float totalHeight = 2.0f * radius + offsetAbove - offsetBelow;
    const uint32_t first = 0;
    // Each ring has longitudes + 1 vertices: the last repeats the position of the first with u =
    // 1, so a texture can wrap without running backwards over the final strip.
    for (const auto& [theta, offset] : rings)
        for (int j = 0; j <= longitudes; ++j) {
            const float phi = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(longitudes);
            const glm::vec3 normal(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            const glm::vec3 p = normal * radius + glm::vec3(0, offset, 0);
            b.Add(
                p, normal,
                {static_cast<float>(j) / static_cast<float>(longitudes), (p.y - (offsetBelow - radius)) / totalHeight});
        }
    const uint32_t stride = static_cast<uint32_t>(longitudes + 1);
    // Joins each ring to the next one. A sphere of 3 longitudes and 2 latitudes has 3 rings, and
    // each of its 2 strips keeps one triangle per longitude, 6 in total.
    for (std::size_t r = 0; r + 1 < rings.size(); ++r)
        for (int j = 0; j < longitudes; ++j) {
            const uint32_t i = first + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(j);
            // Skip the zero-area halves at the poles.
            if (r != 0)
                b.Triangle(i, i + 1, i + stride + 1);
            if (r + 2 != rings.size())
                b.Triangle(i, i + stride + 1, i + stride);
        }
    return b.Build(name);
}

std::shared_ptr<Mesh> MakeCylinder(float radius, float height, int segments)
{
    Builder b;
    const float h = height * 0.5f;
    const uint32_t side = 0;
    for (int row = 0; row <= 1; ++row)
        for (int j = 0; j <= segments; ++j) {
            const float phi = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
            // The wall's normals point straight out, so the caps below add their own vertices on
            // the same rims with vertical normals, which keeps the edge sharp.
            const glm::vec3 normal(std::cos(phi), 0.0f, std::sin(phi));
            b.Add(normal * radius + glm::vec3(0, row ? h : -h, 0), normal,
                  {static_cast<float>(j) / static_cast<float>(segments), static_cast<float>(row)});
        }
    b.Grid(side, segments, 1);
    for (float sign : {1.0f, -1.0f}) {
        const glm::vec3 normal(0, sign, 0);
        // The rim is added directly after the centre, so rim vertex j has index centre + 1 + j.
        // The triangles below rely on that order.
        const uint32_t centre = b.Add({0, sign * h, 0}, normal, {0.5f, 0.5f});
        for (int j = 0; j <= segments; ++j) {
            const float phi = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
            // Maps the cap to a circle inside the texture: phi = 0 lands at (1, 0.5).
            b.Add({std::cos(phi) * radius, sign * h, std::sin(phi) * radius}, normal,
                  {0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)});
        }
        // The last step uses the repeated rim vertex, centre + 1 + segments, so no index has to
        // wrap around.
        for (int j = 0; j < segments; ++j)
            b.Triangle(centre, centre + 1 + static_cast<uint32_t>(j), centre + 2 + static_cast<uint32_t>(j));
    }
    return b.Build("Cylinder");
}

std::shared_ptr<Mesh> MakeQuad(const glm::vec2& size)
{
    Builder b;
    // The quad faces -Z, towards a viewer that looks along +Z.
    const glm::vec3 normal(0, 0, -1);
    for (int j = 0; j <= 1; ++j)
        for (int i = 0; i <= 1; ++i)
            b.Add({(static_cast<float>(i) - 0.5f) * size.x, (static_cast<float>(j) - 0.5f) * size.y, 0.0f}, normal,
                  {static_cast<float>(i), static_cast<float>(j)});
    b.Grid(0, 1, 1);
    return b.Build("Quad");
}

// Lies flat in XZ, centred on the origin and facing up. With n subdivisions it has (n + 1) * (n +
// 1) vertices and 2 * n * n triangles: 121 and 200 for n = 10.
std::shared_ptr<Mesh> MakePlane(const glm::vec2& size, int subdivisions)
{
    Builder b;
    const glm::vec3 normal(0, 1, 0);
    for (int j = 0; j <= subdivisions; ++j)
        for (int i = 0; i <= subdivisions; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(subdivisions);
            const float v = static_cast<float>(j) / static_cast<float>(subdivisions);
            b.Add({(u - 0.5f) * size.x, 0.0f, (v - 0.5f) * size.y}, normal, {u, v});
        }
    b.Grid(0, subdivisions, subdivisions);
    return b.Build("Plane");
}
} // namespace

// Takes over the arrays and repairs what does not fit together, so that afterwards normals and uvs
// match the vertices in number and each index refers to an existing vertex.
Mesh::Mesh(std::string name, std::vector<glm::vec3> vertices, std::vector<glm::vec3> normals, std::vector<glm::vec2> uv,
           std::vector<uint32_t> triangles)
    : m_name(std::move(name)), m_vertices(std::move(vertices)), m_normals(std::move(normals)), m_uv(std::move(uv))
{
    const std::size_t count = m_vertices.size();
    // An empty list means no normals were given and is filled with +Y quietly. A wrong count is
    // logged before the resize, which cuts extra entries or pads the missing ones.
    if (m_normals.size() != count) {
        if (!m_normals.empty())
            Log::Error("Mesh '" + m_name + "': " + std::to_string(m_normals.size()) + " normals for " +
                       std::to_string(count) + " vertices");
        m_normals.resize(count, glm::vec3(0, 1, 0));
    }
    if (m_uv.size() != count) {
        if (!m_uv.empty())
            Log::Error("Mesh '" + m_name + "': " + std::to_string(m_uv.size()) + " uvs for " + std::to_string(count) +
                       " vertices");
        m_uv.resize(count, glm::vec2(0.0f));
    }
    std::size_t dropped = 0;
    const bool partial = triangles.size() % 3 != 0;
    const std::size_t whole = triangles.size() - triangles.size() % 3;
    // A list whose whole triangles are all valid is moved in rather than copied; the resize just
    // trims one or two left-over indices.
    const bool allInside = std::all_of(triangles.begin(), triangles.begin() + static_cast<std::ptrdiff_t>(whole),
                                       [count](uint32_t i) { return i < count; });
    if (allInside) {
        triangles.resize(whole);
        m_triangles = std::move(triangles);
    } else {
        m_triangles.reserve(whole);
        for (std::size_t i = 0; i < whole; i += 3) {
            // One bad index drops the entire triangle, as removing the index alone would shift the
            // grouping of those after it.
            if (triangles[i] >= count || triangles[i + 1] >= count || triangles[i + 2] >= count) {
                ++dropped;
                continue;
            }
            m_triangles.push_back(triangles[i]);
            m_triangles.push_back(triangles[i + 1]);
            m_triangles.push_back(triangles[i + 2]);
        }
    }
    if (dropped || partial)
        Log::Error("Mesh '" + m_name + "': dropped " + std::to_string(dropped) +
                   " triangles with indices outside the vertex list" +
                   (partial ? " and a trailing partial triangle" : ""));
    // Without vertices there is no extent to measure, and the bounds keep their default.
    if (!m_vertices.empty()) {
        glm::vec3 lo = m_vertices[0], hi = m_vertices[0];
        for (const glm::vec3& p : m_vertices) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        m_bounds = Bounds::FromMinMax(lo, hi);
    }
}

// Creates a mesh whose geometry comes later. `make` runs inside MakeOnce, so what it captures must
// still be valid then; the factories here capture by value.
Mesh::Mesh(std::string name, std::function<std::shared_ptr<Mesh>()> make)
    : m_name(std::move(name)), m_make(std::move(make))
{}

// Fills the arrays on first use. With std::call_once, threads arriving together wait until one of
// them has finished the build. If the build throws, the flag stays unset and the next call tries
// again.
void Mesh::MakeOnce() const
{
    std::call_once(m_made, [this] {
        const std::shared_ptr<Mesh> made = m_make();
        // A null result leaves the mesh empty, and it counts as made: the function is not run
        // again.
        if (!made)
            return;
        const Mesh& m = made->Made();
        // The arrays are written in a const method and so must be mutable, which also lets these
        // moves take the data through a const reference. The name is not taken over; this mesh
        // keeps its own.
        m_vertices = std::move(m.m_vertices);
        m_normals = std::move(m.m_normals);
        m_uv = std::move(m.m_uv);
        m_triangles = std::move(m.m_triangles);
        m_bounds = m.m_bounds;
    });
}

MeshPtr Mesh::Primitive(PrimitiveType type)
{
    switch (type) {
    case PrimitiveType::Cube: return Box();
    case PrimitiveType::Sphere: return Sphere();
    case PrimitiveType::Capsule: return Capsule();
    case PrimitiveType::Cylinder: return Cylinder();
    case PrimitiveType::Plane: return Plane();
    case PrimitiveType::Quad: return Quad();
    }
    // A value outside the enum falls back to a box.
    return Box();
}

MeshPtr Mesh::Box(const glm::vec3& size)
{
    const glm::vec3 s = PositiveSize(size, "Box");
    return Cached("box", {s.x, s.y, s.z}, "Box", [s] { return MakeBox(s); });
}

MeshPtr Mesh::RoundedBox(const glm::vec3& size, float radius, int segments)
{
    const glm::vec3 s = PositiveSize(size, "RoundedBox");
    segments = AtLeast(segments, 1, "segments", "RoundedBox");
    const float maxRadius = 0.5f * std::min({s.x, s.y, s.z});
    float r = radius;
    // Written as a negated comparison so that NaN is caught as well.
    if (!(r >= 0.0f) || r > maxRadius) {
        // NaN and infinity count as 0, and a negative radius is raised to 0. For a unit cube the
        // limit is 0.5, so a radius of 0.8 becomes 0.5.
        r = std::clamp(std::isfinite(radius) ? radius : 0.0f, 0.0f, maxRadius);
        Log::Warning("Mesh RoundedBox: radius " + std::to_string(radius) + " clamped to " + std::to_string(r));
    }
    // Without a radius p - q in MakeRoundedBox would be zero on the faces and could not be
    // normalised; the plain box is the same shape and shares its cache entry.
    if (r <= 0.0f)
        return Box(s);
    return Cached("roundedbox", {s.x, s.y, s.z, r, static_cast<float>(segments)}, "RoundedBox",
                  [s, r, segments] { return MakeRoundedBox(s, r, segments); });
}

MeshPtr Mesh::Sphere(float radius, int longitudes, int latitudes)
{
    radius = Positive(radius, "radius", "Sphere");
    // Three longitudes and two latitudes are the least that enclose a volume.
    longitudes = AtLeast(longitudes, 3, "longitudes", "Sphere");
    latitudes = AtLeast(latitudes, 2, "latitudes", "Sphere");
    return Cached("sphere", {radius, static_cast<float>(longitudes), static_cast<float>(latitudes)}, "Sphere",
                  [=] { return MakeRings("Sphere", radius, longitudes, latitudes, 0.0f, 0.0f); });
}

MeshPtr Mesh::Capsule(float radius, float height, int longitudes, int capRings)
{
    radius = Positive(radius, "radius", "Capsule");
    height = Positive(height, "height", "Capsule");
    longitudes = AtLeast(longitudes, 3, "longitudes", "Capsule");
    capRings = AtLeast(capRings, 1, "cap rings", "Capsule");
    // The two caps alone need 2 * radius. Raising the height before the key is built lets
    // too-short requests share one mesh, which is then a sphere.
    if (height < 2.0f * radius)
        height = 2.0f * radius;
    // Half the length of the straight part: height 2 and radius 0.5 give 0.5. MakeRings moves the
    // caps up and down by this much.
    const float half = 0.5f * height - radius;
    return Cached("capsule", {radius, height, static_cast<float>(longitudes), static_cast<float>(capRings)}, "Capsule",
                  [=] { return MakeRings("Capsule", radius, longitudes, 2 * capRings, half, -half); });
}

MeshPtr Mesh::Cylinder(float radius, float height, int segments)
{
    radius = Positive(radius, "radius", "Cylinder");
    height = Positive(height, "height", "Cylinder");
    segments = AtLeast(segments, 3, "segments", "Cylinder");
    return Cached("cylinder", {radius, height, static_cast<float>(segments)}, "Cylinder",
                  [=] { return MakeCylinder(radius, height, segments); });
}

MeshPtr Mesh::Quad(const glm::vec2& size)
{
    const glm::vec2 s{Positive(size.x, "width", "Quad"), Positive(size.y, "height", "Quad")};
    return Cached("quad", {s.x, s.y}, "Quad", [s] { return MakeQuad(s); });
}

MeshPtr Mesh::Plane(const glm::vec2& size, int subdivisions)
{
    const glm::vec2 s{Positive(size.x, "width", "Plane"), Positive(size.y, "depth", "Plane")};
    subdivisions = AtLeast(subdivisions, 1, "subdivisions", "Plane");
    return Cached("plane", {s.x, s.y, static_cast<float>(subdivisions)}, "Plane",
                  [s, subdivisions] { return MakePlane(s, subdivisions); });
}

namespace {
// Writes the parts into one vertex and index list, applying each part's transform. A part without
// a mesh is skipped, and an empty list gives an empty mesh.
std::shared_ptr<Mesh> MakeCombined(std::string name, const std::vector<Mesh::Part>& parts)
{
    using Part = Mesh::Part;
    std::vector<glm::vec3> v, n;
    std::vector<glm::vec2> uv;
    std::vector<uint32_t> t;
    for (const Part& part : parts) {
        if (!part.mesh)
            continue;
        // A part's indices count from its own first vertex, so they are shifted by the number
        // already written: after a 24-vertex box, index 0 becomes 24.
        const uint32_t base = static_cast<uint32_t>(v.size());
        // The inverse transpose keeps normals perpendicular to their surface when the scale
        // differs between axes, where the plain matrix would tilt them.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
        // A mirroring matrix turns faces inside out; swap the winding back.
        const bool mirrored = glm::determinant(glm::mat3(part.transform)) < 0.0f;
        for (std::size_t i = 0; i < part.mesh->vertexCount(); ++i) {
            v.push_back(glm::vec3(part.transform * glm::vec4(part.mesh->vertices()[i], 1.0f)));
            const glm::vec3 nn = normalMatrix * part.mesh->normals()[i];
            // Scaling changes a normal's length, so it is made unit again; a zero normal is left
            // alone, as normalising would divide by zero.
            n.push_back(glm::length(nn) > 0.0f ? glm::normalize(nn) : nn);
            uv.push_back(part.mesh->uv()[i]);
        }
        const auto& tri = part.mesh->triangles();
        for (std::size_t i = 0; i + 2 < tri.size(); i += 3) {
            t.push_back(base + tri[i]);
            t.push_back(base + (mirrored ? tri[i + 2] : tri[i + 1]));
            t.push_back(base + (mirrored ? tri[i + 1] : tri[i + 2]));
        }
    }
    return std::make_shared<Mesh>(std::move(name), std::move(v), std::move(n), std::move(uv), std::move(t));
}
} // namespace

// The name and the part list are copied into the function, so the caller may change its own list
// afterwards. Each call returns a new mesh, and equal part lists are not shared.
MeshPtr Mesh::Combine(const std::string& name, const std::vector<Part>& parts)
{
    return std::make_shared<Mesh>(name, [name, parts] { return MakeCombined(name, parts); });
}

// Counts the distinct text keys, including meshes whose geometry has not been built yet.
std::size_t Mesh::CachedCount() { return Cache().size(); }
