/*
 * Creates the main camera with its brain, one virtual camera object per shot, and the table that
 * ties game states to those cameras. The shot list drives the objects and the cut rules; the state
 * rows then find the finished objects by name, so a shot's name is what joins the two halves. The
 * objects must therefore exist before the table is filled.
 */
#include "game/scene/CameraRig.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

std::vector<std::pair<GameState, const char*>> StateToCameraNames()
{
    using namespace CameraNames;
    // Several states share one shot: the first five rows all name the home camera. The rig's table
    // keeps this row order. The shop gate and shop bag scanner names have no row here.
    return {
        {GameState::SPLASH, kHome},
        {GameState::MENU, kHome},
        {GameState::CONTRACT, kHome},
        {GameState::PASSEPORT, kHome},
        {GameState::IN_BETWEEN_PHASES, kHome},
        {GameState::SHOP, kShop},
        {GameState::SHOP_CUSTO, kShopScanner},
        {GameState::LUGGAGES_SCAN_INTRO, kBagIntro},
        {GameState::INSTRUCTIONS, kBagInstructions},
        {GameState::LUGGAGES_SCAN, kBagScan},
        {GameState::PASSENGERS_INTRO, kPassengersIntro},
        {GameState::PASSENGERSINSTRUCTIONS, kPassengersInstructions},
        {GameState::PASSENGERS, kPassengers},
        {GameState::LUGGAGES_CHECK_INTRO, kCheckInIntro},
        {GameState::LUGGAGES_CHECK_INSTRUCTIONS, kCheckInInstructions},
        {GameState::LUGGAGES_CHECK, kCheckIn},
        {GameState::SUCCESS, kResults},
        {GameState::FAIL, kResults},
        {GameState::DAY_END, kDayEnd},
    };
}

CameraRig BuildCameraRig(GameObject* parent, const std::vector<CameraShot>& shots)
{
    CameraRig rig;
    GameObject* main = parent->CreateChild("Main Camera");
    main->SetTag("MainCamera");
    rig.mainCamera = main->AddComponent<Camera>();
    rig.mainCamera->SetFieldOfView(60.0f);
    rig.mainCamera->SetFarClipPlane(400.0f);
    rig.brain = main->AddComponent<CameraBrain>();
    rig.brain->SetDefaultBlend({CameraBlendDefinition::Style::EaseInOut, kCameraBlendSeconds});

    rig.virtualCameras = parent->CreateChild("VirtualCameras");
    std::vector<CustomBlend> cuts;
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const CameraShot& shot = shots[i];
        GameObject* object = rig.virtualCameras->CreateChild(shot.name);
        object->transform()->SetPosition(shot.eye);
        object->transform()->LookAt(shot.lookAt);
        auto* vcam = object->AddComponent<VirtualCamera>();
        vcam->SetFieldOfView(shot.fieldOfView);
        CameraNoise* noise = vcam->AddNoise(NoiseSettings::Shake6D());
        noise->SetAmplitudeGain(0.0f);
        noise->SetFrequencyGain(0.0f);
        object->SetActive(i == 0);
        // Both loops run over the whole list, so a hall/workplace pair is entered in both
        // directions. With one hall shot and three workplace shots this adds 6 cuts; pairs on the
        // same side get no entry and use the default blend set above.
        for (const CameraShot& other : shots)
            if (other.inHall != shot.inHall)
                cuts.push_back({shot.name, other.name, {CameraBlendDefinition::Style::Cut, 0.0f}});
    }
    rig.brain->SetCustomBlends(std::move(cuts));

    for (const auto& [state, name] : StateToCameraNames()) {
        GameObject* object = rig.virtualCameras->Find(name);
        if (!object)
            continue;
        rig.table.push_back({state, object->GetComponent<VirtualCamera>()});
    }
    return rig;
}
