/*
 * Places the object once, in Start, by a single raycast from the main camera; later camera or
 * screen changes do not move it.
 */
#include "game/presentation/PlaceFromScreenPosition.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

void PlaceFromScreenPosition::Start()
{
    // The index becomes a shift of a 32-bit mask below, and a shift outside 0 to 31 is undefined.
    if (m_raycastLayer < 0 || m_raycastLayer > 31) {
        Log::Error("[PlaceFromScreenPosition] '" + gameObject()->Path() + "': m_raycastLayer " +
                   std::to_string(m_raycastLayer) + " is not a layer (0 to 31)");
        return;
    }
    Camera* camera = Camera::main();
    if (!camera) {
        Log::Warning("[PlaceFromScreenPosition] '" + gameObject()->Path() + "': no main camera");
        return;
    }
    // Fractions become pixels: (0.5, 0.5) on a 1920 × 1080 screen gives (960, 540).
    const glm::vec2 point(screenPosition.x * static_cast<float>(Screen::width()),
                          screenPosition.y * static_cast<float>(Screen::height()));
    RaycastHit hit;
    if (Physics::Raycast(camera->ScreenPointToRay(point), hit, Physics::kInfinity, 1u << m_raycastLayer))
        transform()->SetPosition(hit.point);
}
