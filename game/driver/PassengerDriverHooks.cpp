// Driver fields and commands of the passenger level: the hidden objects of the passenger in
// the scanner with where they are and whether the lens has found them, the lens itself, and
// a command that drags the lens to a screen point as a finger would.
#include <nlohmann/json.hpp>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameManager.h"
#include "game/levels/bags/Article.h"
#include "game/levels/passengers/DummyCharacter.h"
#include "game/levels/passengers/Passenger.h"
#include "game/levels/passengers/PassengerLevelManager.h"
#include "game/levels/passengers/PassengerXrayManager.h"
#include "game/driver/DriverHooks.h"

using nlohmann::json;

namespace DriverHooks {
namespace {
// Null means either that there is no GameManager or that the active level is of another kind. The
// state field takes this as nothing to report, while the `lens` command turns it into an error.
PassengerLevelManager* ActivePassengerLevel()
{
    const GameManager* gm = GameManager::Instance();
    return gm ? dynamic_cast<PassengerLevelManager*>(gm->ActiveLevelManager()) : nullptr;
}

// The body location of the spot an object hangs on.
std::string LocationOf(const Article& article, const Passenger& passenger)
{
    // The spot is found by identity: the article's direct parent must be the very object a
    // BodySpot refers to. An article hung one level deeper would not match.
    const GameObject* spot = article.gameObject()->parent();
    const GameObject* xray = passenger.XrayObject.get();
    const RootInfos* infos = xray ? xray->GetComponentInChildren<RootInfos>(true) : nullptr;
    if (infos && spot)
        for (const BodySpot& s : infos->GetBodySpawnSpots())
            if (s.relatedObject.get() == spot)
                return EnumName(s.location);
    // One answer for several cases: no X-ray object, no RootInfos under it, no parent, or a parent
    // that is not among the spawn spots.
    return "UNASSIGNED";
}

// Drops the depth that WorldToScreenPoint returns and keeps x and y in screen units, the same
// units the `lens` command takes. Without a main camera the result is (0, 0).
glm::vec2 ScreenPoint(const Article& a)
{
    const Camera* camera = Camera::main();
    if (!camera)
        return glm::vec2(0.0f);
    const glm::vec3 p = camera->WorldToScreenPoint(a.transform()->position());
    return {p.x, p.y};
}

// Shared by the state field and the reply of `lens`, so both describe the lens with the same keys.
json LensJson(const PassengerXrayManager& xray)
{
    const glm::vec2 p = xray.LensScreenPosition();
    const glm::vec2 offset = xray.PlaneOffset();
    return {{"x", p.x},
            {"y", p.y},
            {"shown", xray.IsShown()},
            {"hint", xray.IsHintRunning()},
            {"scanning", xray.m_validationRunning},
            {"offset", {offset.x, offset.y}}};
}
} // namespace

void InstallPassengerHooks()
{
    // Outside a passenger level the callback returns before writing, so "lens" is not added at
    // all. Within one, "lens" is null if the level has no lens manager.
    AddStateField([](json& state) {
        const PassengerLevelManager* level = ActivePassengerLevel();
        if (!level)
            return;
        const PassengerXrayManager* xray = level->m_xrayManager.get();
        state["lens"] = xray ? LensJson(*xray) : json(nullptr);
        // Extends an object that must already be in the state when this runs. Indexing a missing
        // key creates it as null, so the is_object test below then stops the callback instead of
        // turning "current" into an object holding only the passenger's fields.
        json& current = state["current"];
        const Passenger* passenger = level->PassengerAtScanner();
        if (!current.is_object() || !passenger)
            return;
        json hidden = json::array();
        // The array keeps the order of HiddenObjects(), and `lens object INDEX` indexes the same
        // list, so a position read here can be used as INDEX while that list stays the same.
        for (const Article* a : level->HiddenObjects())
            hidden.push_back({{"id", EnumName(a->ID())},
                              {"screen", {ScreenPoint(*a).x, ScreenPoint(*a).y}},
                              {"bodyLocation", LocationOf(*a, *passenger)},
                              {"forbidden", DummyCharacter::IsForbidden(a->ID())},
                              {"found", a->IsScanned}});
        current["hiddenObjects"] = std::move(hidden);
        current["vip"] = level->IsVipAtScanner();
        current["arrived"] = passenger->HasArrived();
    });

    AddCommand("lens",
               "lens X Y | lens object INDEX: drags the body X-ray lens to the screen point X Y (or over the "
               "passenger's hidden object INDEX) as one drag of a finger (the picture's limits apply); `lens`",
               [](const Args& args, json& reply) {
                   PassengerLevelManager* level = ActivePassengerLevel();
                   if (!level)
                       throw DriverError("no passenger level is active");
                   PassengerXrayManager* xray = level->m_xrayManager.get();
                   if (!xray)
                       throw DriverError("the passenger level has no X-ray lens");
                   // The checks run from the level to the lens to its visibility, so the error
                   // names the first condition that fails. The arguments are looked at only after
                   // these.
                   if (!xray->IsShown())
                       throw DriverError("the lens is not shown (no passenger waits in the scanner)");
                   if (args.size() != 2)
                       throw DriverError("lens takes two arguments: X Y, or object INDEX");
                   glm::vec2 to(0.0f);
                   // The first argument selects the form before any number is parsed; a word other
                   // than "object" goes to ArgFloat as X.
                   if (args[0] == "object") {
                       const int index = ArgInt(args, 1, "INDEX");
                       const std::vector<Article*> hidden = level->HiddenObjects();
                       // The range is tested on the signed value, before the cast to size_t, which
                       // would turn -1 into a huge index. With 3 hidden objects, 0 to 2 pass and 3
                       // is refused.
                       if (index < 0 || index >= static_cast<int>(hidden.size()))
                           throw DriverError("no hidden object " + std::to_string(index) + " (the passenger carries " +
                                             std::to_string(hidden.size()) + ")");
                       to = ScreenPoint(*hidden[static_cast<std::size_t>(index)]);
                   } else {
                       to = {ArgFloat(args, 0, "X"), ArgFloat(args, 1, "Y")};
                   }
                   // The lens is moved by a difference, not set to a position. From (100, 200) to
                   // (160, 180) the screen move is (60, -20), which DragForScreenMove turns into
                   // the drag that MoveScanner expects.
                   const glm::vec2 from = xray->LensScreenPosition();
                   xray->MoveScanner(xray->DragForScreenMove(to - from));
                   // Read again after the move, so the reply gives the place the lens really
                   // reached. This can differ from the requested point when the picture's limits
                   // stop it.
                   reply["lens"] = LensJson(*xray);
               });
}
} // namespace DriverHooks
