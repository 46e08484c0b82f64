/*
 * Finds the current scene's ad SDK, adding a simulated one if there is none; without a scene the
 * result is null.
 */
#include "sdk/ads/AdMediation.h"

#include "engine/scene/Scene.h"
#include "sdk/ads/SimulatedAdNetwork.h"

namespace Ads {
AdMediation* AdMediation::Current()
{
    Scene* scene = Scene::Current();
    if (!scene)
        return nullptr;
    if (AdMediation* sdk = scene->GetSystem<AdMediation>())
        return sdk;
    return scene->AddSystem<SimulatedAdNetwork>();
}
} // namespace Ads
