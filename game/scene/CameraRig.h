#pragma once
// The cameras of the scene: the main camera ("Main Camera", tagged "MainCamera") with the
// virtual-camera brain, one virtual camera per shot under "VirtualCameras", and the
// state-to-camera table that the camera director walks.
//
// Shots are named after what they film (kCamHome ...). Every play state has a row, since a
// level's first movement starts from the camera switch; SUCCESS, INSTRUCTIONS and
// LUGGAGES_SCAN_INTRO have rows too, since the bag rows reset or run on at those switches.
// Switches between the hall and the workplace cut (they happen under a crossfade); the
// others blend.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "game/levels/StateToVCamLink.h"

class Camera;
class CameraBrain;
class GameObject;

namespace CameraNames {
inline constexpr const char* kHome = "CM_Home";
inline constexpr const char* kShop = "CM_Shop";
inline constexpr const char* kShopScanner = "CM_ShopScanner";
inline constexpr const char* kShopGate = "CM_ShopGate";
inline constexpr const char* kShopBagScanner = "CM_ShopBagScanner";
inline constexpr const char* kBagIntro = "CM_BagIntro";
inline constexpr const char* kBagInstructions = "CM_BagInstructions";
inline constexpr const char* kBagScan = "CM_BagScan";
inline constexpr const char* kPassengersIntro = "CM_PassengersIntro";
inline constexpr const char* kPassengersInstructions = "CM_PassengersInstructions";
inline constexpr const char* kPassengers = "CM_Passengers";
inline constexpr const char* kCheckInIntro = "CM_CheckInIntro";
inline constexpr const char* kCheckInInstructions = "CM_CheckInInstructions";
inline constexpr const char* kCheckIn = "CM_CheckIn";
inline constexpr const char* kResults = "CM_Results";
inline constexpr const char* kDayEnd = "CM_DayEnd";
} // namespace CameraNames

// One virtual camera: where it stands and what it looks at (world space).
struct CameraShot {
    std::string name;
    glm::vec3 eye{0.0f};
    glm::vec3 lookAt{0.0f, 0.0f, 1.0f};
    float fieldOfView = 60.0f;
    bool inHall = false; // the shot films the home hall (switches to and from it cut)
};

struct CameraRig {
    Camera* mainCamera = nullptr;
    CameraBrain* brain = nullptr;
    GameObject* virtualCameras = nullptr;
    std::vector<StateToVCamLink> table;
};

inline constexpr float kCameraBlendSeconds = 1.2f;

// Builds the rig under `parent`. Every shot gets a noise stage with both gains at 0 (the
// shakes raise them); only the first shot starts active. The table links the states to
// the shots by the names above; a name without a shot leaves its states without a row.
CameraRig BuildCameraRig(GameObject* parent, const std::vector<CameraShot>& shots);

// The table's rows as (state, shot name), in table order.
std::vector<std::pair<GameState, const char*>> StateToCameraNames();
