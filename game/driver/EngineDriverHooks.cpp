// Driver commands over the engine: the preference store, the UI and the input.
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/KeyInput.h"
#include "engine/platform/BackButton.h"
#include "engine/ui/UIFocus.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UISystem.h"
#include "game/driver/DriverHooks.h"

using nlohmann::json;

namespace DriverHooks {
namespace {
// The value keeps its own JSON type, so an int entry holding 3 gives "value": 3 and not "3"; a
// type outside the three cases would leave it null. `prefs` nests this object under each key,
// while `pref.set` merges it into its reply, where a field added here must not clash with "key" or
// "saved".
json EntryJson(const PrefEntry& e)
{
    json v;
    switch (e.type) {
    case PrefType::Int: v = e.intValue; break;
    case PrefType::Float: v = e.floatValue; break;
    case PrefType::String: v = e.stringValue; break;
    }
    return {{"type", PrefTypeName(e.type)}, {"value", v}};
}

// Turns a missing scene into a refusal, so that handlers can use the reference without a null
// check. It is good for the current call only: a handler that kept it would hold a stale scene
// after `restart`.
Scene& RequireScene()
{
    Scene* scene = Scene::Current();
    if (!scene)
        throw DriverError("no scene is running");
    return *scene;
}

// The first object named `name` in hierarchy order (a path with '/' is looked up as a
// path from a root), active ones before inactive ones.
GameObject* FindNamed(const Scene& scene, const std::string& name)
{
    // A path skips the search below, so the preference for active objects applies to plain names
    // only.
    if (name.find('/') != std::string::npos)
        return scene.Find(name);
    GameObject* inactive = nullptr;
    GameObject* found = nullptr;
    // The lambda receives itself as `self` because it has no name to recurse by. It checks a
    // parent before its children, and the roots in their order, which is what makes the result the
    // first in hierarchy order.
    auto visit = [&](auto& self, GameObject* o) -> void {
        if (found)
            return;
        if (o->name() == name) {
            if (o->activeInHierarchy()) {
                found = o;
                return;
            }
            // Only the first inactive match is kept, and the walk goes on because a later active
            // one wins: with an inactive "Door" followed by an active "Door", the second is
            // returned.
            if (!inactive)
                inactive = o;
        }
        for (const auto& child : o->children())
            self(self, child.get());
    };
    for (const auto& root : scene.roots())
        visit(visit, root.get());
    return found ? found : inactive;
}

json Point(glm::vec2 p) { return json::array({p.x, p.y}); }

// A press of the world object `name`: the point of the screen over the centre of its
// collider must reach it through the pointer event system (UI in front, then the physics
// raycaster); then a pointer down and an up over the same point are sent to the event
// system at once, without advancing time.
void PressObject(const std::string& name, json& reply)
{
    // All the checks come before the first event is sent, so a refused press has no effect on the
    // game.
    Scene& scene = RequireScene();
    GameObject* target = FindNamed(scene, name);
    if (!target)
        throw DriverError("no scene object named '" + name + "'");
    // FindNamed can return an inactive object, which lets this message tell it apart from a name
    // that does not exist.
    if (!target->activeInHierarchy())
        throw DriverError("'" + name + "' is inactive");
    // The collider may sit on a child of the named object; the hit test further down accepts
    // children for the same reason.
    const Collider* collider = target->GetComponentInChildren<Collider>();
    if (!collider || !collider->isActiveAndEnabled())
        throw DriverError("'" + name + "' has no active collider to press");
    const Camera* camera = Camera::main();
    if (!camera)
        throw DriverError("there is no main camera to press '" + name + "' through");
    const glm::vec3 screen3 = camera->WorldToScreenPoint(collider->bounds().center);
    // The depth is tested before x and y, since a point behind the camera can still project to
    // coordinates inside the view. Written as a negation, the test also refuses a depth that is
    // not a number.
    if (!(screen3.z > 0))
        throw DriverError("'" + name + "' is behind the main camera");
    const glm::vec2 screen(screen3);
    // The rectangle is x, y, width, height, and its edges count as inside: with (0, 0, 800, 600) a
    // point at x = 800 passes and one at x = 801 is refused.
    const glm::vec4 view = camera->pixelRect();
    if (screen.x < view.x || screen.y < view.y || screen.x > view.x + view.z || screen.y > view.y + view.w)
        throw DriverError("'" + name + "' is outside the camera's view, at (" + std::to_string(screen.x) + ", " +
                          std::to_string(screen.y) + ")");

    InputSystem& input = *InputSystem::For(scene);
    EventSystem& events = input.eventSystem();
    const std::optional<PointerHit> hit = events.Raycast(screen);
    if (!hit || !hit->gameObject)
        throw DriverError("nothing takes a press over '" + name +
                          "' (the scene needs a PhysicsRaycaster and the object a collider on a layer the "
                          "camera sees)");
    // A hit on a descendant counts as a hit on the target, but not the reverse: pressing "Door"
    // may land on "Door/Handle", while pressing "Handle" is refused when "Door" itself takes the
    // ray.
    if (hit->gameObject != target && !hit->gameObject->IsChildOf(target))
        throw DriverError("'" + name + "' is covered by '" + hit->gameObject->Path() + "'");
    // The path is read before the events are processed, because a handler they run could destroy
    // the object that was hit.
    reply["hit"] = hit->gameObject->Path();

    // The fingers on the screen keep their presses: they are sent as stationary.
    std::vector<Touch> touches = input.touches();
    // `touches` is a copy, so the input system's own list is not changed. Without the new phase, a
    // finger that went down in this frame would be sent as a new press by both Process calls
    // below.
    for (Touch& t : touches)
        t.phase = TouchPhase::Stationary;
    Touch press;
    press.fingerId = InputSystem::kMaxFingers; // never a real finger
    // Both positions start equal, so the press shows no movement that could pass for a drag.
    press.position = press.pressPosition = screen;
    press.phase = TouchPhase::Began;
    touches.push_back(press);
    events.Process(touches, input.mousePosition());
    // The press was pushed last, so back() is that touch. It keeps its finger id and position,
    // which ties the release to the press just processed.
    touches.back().phase = TouchPhase::Ended;
    events.Process(touches, input.mousePosition());
    reply["pressed"] = name;
    reply["screen"] = Point(screen);
}

// Shared by the registration and by the error for too many arguments. It holds the syntax alone,
// so the description added at registration has to begin with ": " for the argument limit to be
// read correctly.
const char* kTouchUsage = "touch down|move|up X Y [FINGER]";

// Words are matched exactly, case included. A stationary phase cannot be asked for from a script.
TouchPhase TouchPhaseArg(const std::string& word)
{
    if (word == "down")
        return TouchPhase::Began;
    if (word == "move")
        return TouchPhase::Moved;
    if (word == "up")
        return TouchPhase::Ended;
    if (word == "cancel")
        return TouchPhase::Canceled;
    throw DriverError("touch phase must be down, move, up or cancel, got '" + word + "'");
}
} // namespace

// Registration itself looks up no scene; handlers that need one ask for it when they run, so a
// command given too early is refused and can be repeated later.
void InstallEngineHooks()
{
    AddCommand("prefs", "prefs: every stored key with its type and value", [](const Args&, json& reply) {
        // Created as an object so that an empty store answers {} and not null.
        json keys = json::object();
        for (const PrefEntry& e : PlayerPrefs::Store().Entries())
            keys[e.key] = EntryJson(e);
        reply["prefs"] = std::move(keys);
        reply["status"] = PrefsStatusName(PlayerPrefs::Store().Status());
        // "reason" is present only while the store refuses writes, so a reader must test for the
        // key.
        if (!PlayerPrefs::Store().IsWritable())
            reply["reason"] = PlayerPrefs::Store().StatusReason();
    });
    AddCommand("pref.set", "pref.set KEY int|float VALUE | pref.set KEY string TEXT...",
               [](const Args& args, json& reply) {
                   const std::string& key = Arg(args, 0, "KEY");
                   const std::string& type = Arg(args, 1, "type (int, float or string)");
                   const auto t = PrefTypeFromName(type);
                   if (!t)
                       throw DriverError("type must be int, float or string, got '" + type + "'");
                   // The "TEXT..." form lifts the driver's argument limit for the whole command,
                   // so surplus numbers have to be caught here. For `pref.set k int 1 2` there are
                   // four arguments, and the message reports 2 values.
                   if (*t != PrefType::String && args.size() > 3)
                       throw DriverError("'pref.set' takes one VALUE for an " + type + ", got " +
                                         std::to_string(args.size() - 2) + " (usage: pref.set KEY int|float VALUE)");
                   bool ok = false;
                   // The number is parsed before the setter is entered, so a malformed VALUE
                   // throws and leaves the stored entry as it was.
                   switch (*t) {
                   case PrefType::Int: ok = PlayerPrefs::Store().SetInt(key, ArgInt(args, 2, "VALUE")); break;
                   case PrefType::Float: ok = PlayerPrefs::Store().SetFloat(key, ArgFloat(args, 2, "VALUE")); break;
                   case PrefType::String: {
                       std::string value = Arg(args, 2, "VALUE");
                       // The line arrives split into words, so the text is joined again with
                       // single spaces: the arguments k, string, a, b, c store "a b c".
                       for (std::size_t i = 3; i < args.size(); ++i)
                           value += " " + args[i];
                       ok = PlayerPrefs::Store().SetString(key, value);
                       break;
                   }
                   }
                   // A file that refuses writes leaves the value held in memory: answered, not an error.
                   if (!ok && PlayerPrefs::Store().IsWritable())
                       throw DriverError("the store refused the write of '" + key + "'");
                   // Only a store that is not writable gets this far with a failure. "saved" is
                   // left out on success, so its absence means the write went through.
                   if (!ok)
                       reply["saved"] = false;
                   reply["key"] = key;
                   // The entry is read back, so the reply shows what the store holds and not what
                   // was typed. The dereference relies on the value being held in memory even when
                   // it could not be saved.
                   reply.update(EntryJson(*PlayerPrefs::Store().Entry(key)));
               });
    AddCommand("pref.delete", "pref.delete KEY", [](const Args& args, json& reply) {
        const std::string& key = Arg(args, 0, "KEY");
        // Must be asked before the deletion, after which the answer would no longer tell whether
        // the key was there. Deleting an unknown key is not an error.
        reply["existed"] = PlayerPrefs::Store().HasKey(key);
        PlayerPrefs::Store().DeleteKey(key);
        reply["key"] = key;
    });

    AddCommand("buttons", "buttons: every visible, interactable UI button by its path under its canvas",
               [](const Args&, json& reply) {
                   UISystem* ui = UISystem::Find(&RequireScene());
                   // A scene without a UI answers an empty array, whereas having no scene at all
                   // is refused.
                   json buttons = json::array();
                   if (ui)
                       for (const UIButtonInfo& b : ui->Buttons())
                           buttons.push_back({{"path", b.path},
                                              {"center", Point(b.screenRect.center())},
                                              {"size", Point(b.screenRect.size())},
                                              {"reachable", b.reachable}});
                   reply["buttons"] = std::move(buttons);
               });
    AddCommand(
        "texts", "texts: every text a player could read now, by its path under its canvas",
        [](const Args& args, json& reply) {
            if (!args.empty())
                throw DriverError("texts takes no argument");
            UISystem* ui = UISystem::Find(&RequireScene());
            json texts = json::array();
            if (ui)
                for (const UITextInfo& t : ui->Texts())
                    texts.push_back({{"path", t.path}, {"text", t.text}, {"center", Point(t.screenRect.center())}});
            reply["texts"] = std::move(texts);
        });
    AddCommand("tap", "tap PATH: clicks the UI button at PATH under its canvas, as a tap on it would",
               [](const Args& args, json& reply) {
                   const std::string& path = Arg(args, 0, "PATH");
                   UISystem* ui = UISystem::Find(&RequireScene());
                   if (!ui)
                       throw DriverError("the scene has no UI");
                   // The UI's own error text is passed on as the refusal, and "tapped" is set only
                   // after the click was accepted.
                   if (const RequestResult r = ui->Click(path); !r)
                       throw DriverError(r.error);
                   reply["tapped"] = path;
               });
    AddCommand("touch",
               std::string(kTouchUsage) + ": queues a touch at screen pixels (origin bottom-left), "
                                          "applied at the start of the next frame",
               [](const Args& args, json& reply) {
                   const std::string& word = Arg(args, 0, "phase (down, move, up or cancel)");
                   const TouchPhase phase = TouchPhaseArg(word);
                   const float x = ArgFloat(args, 1, "X");
                   const float y = ArgFloat(args, 2, "Y");
                   const int finger = args.size() > 3 ? ArgInt(args, 3, "FINGER") : 0;
                   if (args.size() > 4)
                       throw DriverError(std::string("too many arguments; usage: ") + kTouchUsage);
                   // Called only for its refusal; the scene itself is not used. Argument errors
                   // come first, so a malformed line is reported as such even when no scene is
                   // running.
                   RequireScene();
                   if (const RequestResult r = Input::QueueTouch(phase, x, y, finger); !r)
                       throw DriverError(r.error);
                   reply["touch"] = word;
                   reply["position"] = Point({x, y});
                   reply["finger"] = finger;
               });
    // Unlike `touch`, `key` and `pad`, which queue for the next frame, this one has taken effect
    // by the time it answers.
    AddCommand("press",
               "press NAME: presses and releases the world object NAME (a name or a path) through "
               "the pointer events on its collider",
               [](const Args& args, json& reply) { PressObject(Arg(args, 0, "NAME"), reply); });

    // Keys and pad buttons go the way the window's do: down for the next frame.
    auto keyCommand = [](bool pad) {
        // `pad` is captured by value because the returned handler outlives this call; a reference
        // would dangle.
        return [pad](const Args& args, json& reply) {
            const char* usage =
                pad ? "pad a|b|x|y|left|right|up|down|start" : "key left|right|up|down|enter|space|tab|escape";
            if (args.size() != 1)
                throw DriverError(std::string("usage: ") + usage);
            RequireScene();
            // The back button bypasses the key queue, so the reply carries "back" and no "key".
            // The same holds for escape on the keyboard.
            if (pad && args[0] == "b") { // the pad's B is the back button, as in the window
                BackButton::Press();
                reply["back"] = true;
                return;
            }
            if (!pad && args[0] == "escape") {
                BackButton::Press();
                reply["back"] = true;
                return;
            }
            // `pad` selects which set of names is accepted, so a word is judged by the device the
            // command stands for.
            const std::optional<KeyCode> key = KeyCodeFromName(args[0], pad);
            if (!key)
                throw DriverError("unknown " + std::string(pad ? "pad button" : "key") + " '" + args[0] +
                                  "'; usage: " + usage);
            if (const RequestResult r = Input::QueueKey(*key); !r)
                throw DriverError(r.error);
            reply["key"] = KeyCodeName(*key);
        };
    };
    AddCommand("key",
               "key NAME: a key press (left, right, up, down, enter, space, tab; escape is the back "
               "button), applied at the start of the next frame",
               keyCommand(false));
    AddCommand("pad",
               "pad BUTTON: a game-pad button (a, x, y, start, the d-pad's left, right, up, down; b is the "
               "back button), applied at the start of the next frame",
               keyCommand(true));
    AddStateField([](json& state) {
        const UIFocus* focus = UIFocus::Find(Scene::Current());
        const std::optional<std::string> path = focus ? focus->FocusedPath() : std::nullopt;
        // "focus" is present in every state: null covers both a scene without a focus object and
        // one where nothing is focused.
        state["focus"] = path ? json(*path) : json(nullptr);
    });
}
} // namespace DriverHooks
