#pragma once
// Small helpers for building world sceneries out of primitives: a named child object with
// a mesh renderer, placed in its parent, and flat-coloured materials. The sceneries of the
// flow (home hall, runway, backdrop) use them; every part keeps its name so tests and the
// driver can find it.
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

class GameObject;

namespace SceneryParts {
// A lit, opaque material of one colour.
MaterialPtr Paint(const Color& color, std::string name);
// An unlit material of one colour (backdrops, glowing panels).
MaterialPtr Glow(const Color& color, std::string name);

// A child of `parent` named `name`, drawn with `mesh` and `material`, at a local position,
// rotation (Euler degrees) and scale.
GameObject* Part(GameObject* parent, std::string name, MeshPtr mesh, MaterialPtr material, const glm::vec3& position,
                 const glm::vec3& euler = glm::vec3(0.0f), const glm::vec3& scale = glm::vec3(1.0f));
// Round primitives with as many segments as their silhouette can show: `pixelsPerUnit` is the
// most pixels any view of the part spans for one unit of its size (the part's scale included),
// and the polygon strays from the true circle by at most a quarter pixel there. A part big on
// screen keeps the primitives' own 24 segments; one a few pixels across gets down to 8.
int RoundSegments(float radius, float pixelsPerUnit);
MeshPtr Ball(float radius, float pixelsPerUnit);
MeshPtr Pill(float radius, float height, float pixelsPerUnit);
MeshPtr Rod(float radius, float height, float pixelsPerUnit);
// The same for the roundings of a rounded box: steps per quarter circle, at most its own 4.
int RoundingSegments(float radius, float pixelsPerUnit);
MeshPtr Block(const glm::vec3& size, float radius, float pixelsPerUnit);
// An empty child placed in its parent.
GameObject* Group(GameObject* parent, std::string name, const glm::vec3& position,
                  const glm::vec3& euler = glm::vec3(0.0f));
} // namespace SceneryParts
