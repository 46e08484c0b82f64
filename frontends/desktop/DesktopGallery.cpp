/*
 * Names the screen on show from the driver's state and decides when it is due a picture, while the
 * tour opens two windows to be pictured as well. Frame updates the signature and the taken set;
 * Step reads them through Taken and sets `extra`, which Frame appends to the next name.
 */
#include "frontends/desktop/DesktopGallery.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/GameState.h"
#include "game/core/StateManager.h"
#include "game/core/UIManager.h"
#include "game/meta/MainMenuView.h"
#include "game/driver/DriverHooks.h"

using nlohmann::json;

// Builds names such as A-B+C for state A, view B and popup C; a view named like its state is left
// out.
std::filesystem::path Gallery::Frame(float delta)
{
    json state = json::object();
    DriverHooks::FillState(state);
    std::string name = state.value("state", std::string("NONE"));
    if (state.contains("view") && state["view"].is_string() && state["view"] != name)
        name += "-" + state["view"].get<std::string>();
    if (state.contains("popups") && state["popups"].is_array())
        for (const json& p : state["popups"])
            if (p.is_string())
                name += "+" + p.get<std::string>();
    // A missing "panel" is no error: operator[] on a mutable json object adds a null, which is not
    // a string.
    if (state.contains("consent") && state["consent"].is_object() && state["consent"]["panel"].is_string())
        name += "+CONSENT-" + state["consent"]["panel"].get<std::string>();
    if (state.contains("rateDialog") && state["rateDialog"].is_object())
        name += "+RATE";
    name += extra;
    // Any change of name restarts the wait, so a popup that opens during it gives a new screen its
    // full 0.7 seconds.
    if (name != signature) {
        signature = name;
        still = 0;
        return {};
    }
    still += delta;
    if (still < kSettleSeconds || taken.count(name))
        return {};
    // The name counts as taken from here on, before the caller has saved the picture.
    taken.insert(name);
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%02d-", ++count);
    return dir / (prefix + name + ".png");
}

bool GalleryTour::Step(Gallery& gallery)
{
    // Frame has to run between two steps: until it does, the signature still names the previous,
    // already taken screen and the tour would move on too early.
    if (stage >= 3 || !gallery.Taken())
        return false;
    const StateManager* states = StateManager::Instance();
    UIManager* router = UIManager::Instance();
    Scene* scene = Scene::Current();
    MainMenuView* menu = scene ? scene->FindObjectOfType<MainMenuView>(true) : nullptr;
    if (!states || !router || !menu)
        return false;
    if (stage == 0) {
        // Starts from the bare menu; a '+' in the signature means a popup or dialog is on top.
        if (states->CurrentState() != GameState::MENU || !menu->IsOpened() || router->IsAdditiveViewActive() ||
            gallery.signature.find('+') != std::string::npos)
            return false;
        menu->OnSettingsButtonClick();
        gallery.extra = "+SETTINGS";
        stage = 1;
        return true;
    }
    if (stage == 1) {
        if (GameObject* window = menu->m_settingsWindow.get())
            window->SetActive(false);
        gallery.extra.clear();
        menu->OnCoinsButtonClicked();
        stage = 2;
        return true;
    }
    router->CloseView(UIView::EXTRA_COINS_POPUP);
    stage = 3;
    return true;
}
