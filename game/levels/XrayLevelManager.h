#pragma once
// Base of the two X-ray level kinds (bags, passengers): every object of the row exists
// twice, its visible model under m_normalObjectsParent and its X-ray copy under
// m_xrayObjectsParent, which only the X-ray camera sees.
//
//   LoadLevel / Unload   remove the previous level's objects (both copies, then the object),
//                        and do nothing when no level was ever loaded; a subclass's LoadLevel
//                        calls the base first and then spawns its own objects
//   WrongArticleFeedback the wrong-object highlight: an instance of m_wrongArticleFeedback
//                        (a FeedbackPlayer with a flicker and a scale punch) aimed at one
//                        article, played, and destroyed one second later
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/levels/LevelManager.h"

class Article;
class ObjectToScan;
class Template;

class XrayLevelManager : public LevelManager {
public:
    static constexpr float kFeedbackLifetime = 1.0f;

    // --- scene values --------------------------------------------------------------------
    Ref<GameObject> m_normalObjectsParent;
    Ref<GameObject> m_xrayObjectsParent;
    std::shared_ptr<const Template> m_wrongArticleFeedback;

    // --- run time --------------------------------------------------------------------------
    // The spawned objects in row order (gaps are not in it).
    std::vector<Ref<ObjectToScan>> m_levelObjectsToScan;

    void Awake() override;
    void LoadLevel(LevelData* level) override;
    void Unload() override;
    void WrongArticleFeedback(Article* article);

    // The object under judgement (m_levelObjectsToScan[m_numberOfObjectsChecked]), or null
    // when none is left or it was destroyed.
    ObjectToScan* CurrentObject() const;

    // A highlight of a red flicker (four cycles over 0.8 s) and a scale punch (+30 %,
    // 0.5 s): the look the scene gives m_wrongArticleFeedback.
    static std::shared_ptr<const Template> DefaultWrongArticleFeedback();

private:
    void RemoveLevelObjects();
};
