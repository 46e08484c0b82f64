/*
 * Keeps the list of objects spawned for an X-ray level, clears it between levels and highlights a
 * wrong article. Loading and unloading share one removal pass, which takes both copies of an
 * object before the object itself. The judged count inherited from the base indexes the same list,
 * so the list's order must stay the row's order. The highlight is a short-lived template instance
 * aimed at the article and destroyed on a timer.
 */
#include "game/levels/XrayLevelManager.h"

#include "engine/core/Log.h"
#include "engine/fx/FeedbackPlayer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/levels/bags/Article.h"
#include "game/levels/bags/ObjectToScan.h"
#include "game/meta/SettingsManager.h"

void XrayLevelManager::Awake()
{
    LevelManager::Awake();
    m_levelObjectsToScan.clear();
}

// The argument is not needed: removal concerns what the previous load left in the list, and the
// new level is set up by the subclass.
void XrayLevelManager::LoadLevel(LevelData* /*level*/) { RemoveLevelObjects(); }

void XrayLevelManager::Unload() { RemoveLevelObjects(); }

void XrayLevelManager::RemoveLevelObjects()
{
    if (!CurrentLevelData())
        return;
    Scene* s = scene();
    for (const Ref<ObjectToScan>& ref : m_levelObjectsToScan) {
        ObjectToScan* object = ref.get();
        // An object already destroyed leaves a null reference, which is passed over.
        if (!object)
            continue;
        // A thrown copy has left the object's hierarchy, so each goes on its own.
        if (GameObject* normal = object->NormalModel.get())
            s->Destroy(normal);
        if (GameObject* xray = object->XrayObject.get())
            s->Destroy(xray);
        // Goes last, since the references to the two copies are read from this object.
        s->Destroy(object->gameObject());
    }
    // Without this, the next level's index 0 would still point at an old entry.
    m_levelObjectsToScan.clear();
}

ObjectToScan* XrayLevelManager::CurrentObject() const
{
    // After the last answer the count equals the list size: with 5 objects, indices 0 to 4 are
    // valid and a count of 5 gives null.
    if (m_numberOfObjectsChecked < 0 || m_numberOfObjectsChecked >= static_cast<int>(m_levelObjectsToScan.size()))
        return nullptr;
    return m_levelObjectsToScan[static_cast<std::size_t>(m_numberOfObjectsChecked)].get();
}

void XrayLevelManager::WrongArticleFeedback(Article* article)
{
    if (!article)
        return;
    if (!m_wrongArticleFeedback) {
        Log::Warning("[Level Manager] '" + gameObject()->name() +
                     "' has no wrong-article feedback template; the article is only recoloured");
        return;
    }
    GameObject* instance = scene()->Instantiate(*m_wrongArticleFeedback);
    FeedbackPlayer* player = instance->GetComponentInChildren<FeedbackPlayer>(true);
    if (!player) {
        Log::Error("[Level Manager] the wrong-article feedback template '" + m_wrongArticleFeedback->name() +
                   "' has no FeedbackPlayer");
        // The instance is already in the scene, so it has to be removed on this early exit too.
        scene()->Destroy(instance);
        return;
    }
    // Both effects are optional in the template; one that is absent is skipped and the other still
    // plays.
    if (FlickerFeedback* flicker = player->GetFeedback<FlickerFeedback>()) {
        flicker->SetRenderer(article->m_renderer.get());
        // The player asked for no flashing: the article keeps its mark and only the punch plays.
        flicker->active = !SettingsManager::ReducedMotion();
    }
    if (ScalePunchFeedback* punch = player->GetFeedback<ScalePunchFeedback>()) {
        punch->SetMultiplier(article->transform()->localScale());
        punch->SetTarget(article->transform());
    }
    // The renderer, multiplier and target are set above, before the player is initialised and
    // started.
    player->Initialization();
    player->PlayFeedbacks();
    // With the default template the 1 s lifetime outlasts the 0.8 s flicker and the 0.5 s punch,
    // so neither is cut short.
    scene()->Destroy(instance, kFeedbackLifetime);
}

std::shared_ptr<const Template> XrayLevelManager::DefaultWrongArticleFeedback()
{
    // Built on the first call and shared by later ones; the const pointer keeps callers from
    // altering it for each other.
    static const std::shared_ptr<const Template> feedback =
        std::make_shared<Template>("WrongArticleFeedback", [](GameObject& root) {
            auto* player = root.AddComponent<FeedbackPlayer>();
            auto* flicker = player->AddFeedback<FlickerFeedback>();
            flicker->flickerColor = Color(1.0f, 0.15f, 0.1f, 1.0f);
            flicker->cycles = 4;
            flicker->duration = 0.8f;
            auto* punch = player->AddFeedback<ScalePunchFeedback>();
            punch->amplitude = 0.3f;
            punch->duration = 0.5f;
        });
    return feedback;
}
