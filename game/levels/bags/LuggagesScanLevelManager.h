#pragma once
// The bag scan level: a row of bags rides the belt through the X-ray scanner; the player
// rejects the bags that hold a forbidden article (by id or by family) or, when the level
// sets a maximum, more articles than that, and approves the others.
//
//   LoadLevel     one bag per entry of the level's objectsToScan, instantiated from the bag
//                 template of that name (m_bagTemplates) and placed one SpawnOffset behind
//                 the previous one on both rows. An empty entry, or a name with no template,
//                 is left out of the row and of NumberToCheck: the row closes up, so the bag
//                 in the scanner is always the bag being judged
//   CheckAnswer   judges the bag under judgement (marking its forbidden articles), then:
//                   correct approve   Score + 1, HUD OnSuccess, the belt moves at once
//                   correct reject    Score + 1, HUD OnSpotted, the bag is thrown off after
//                                     showTimeBeforeThrow, the belt moves after showTimeOnFail
//                   wrong approve     shake, HUD OnFail, the bag stays, belt after showTimeOnFail
//                   wrong reject      shake, HUD OnReject, the bag is thrown off at once, belt
//                                     after showTimeOnFail
//                 and counts one judged bag (LevelManager::IncrementObjectsChecked)
//   ComputeFinalScore  the level's result is the bag HUD's star count, then the coins
//
// The HUD is the view of UIView::LUGGAGES_SCAN (a LevelGameplayView); a wrong answer shakes
// the camera director's view for 0.4 s with amplitude 2.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Material.h"
#include "game/levels/XrayLevelManager.h"

class Article;
class BagLevelData;
class LevelGameplayView;
class Template;

class LuggagesScanLevelManager : public XrayLevelManager {
public:
    // --- scene values --------------------------------------------------------------------
    MaterialPtr m_wrongArticleMaterial;
    // The bag templates levels name (found by template name).
    std::vector<std::shared_ptr<const Template>> m_bagTemplates;

    // --- run time --------------------------------------------------------------------------
    BagLevelData* m_bagLevelData = nullptr;

    void LoadLevel(LevelData* level) override;
    void PlaceObject(GameObject* g, int baseOffset) override;
    void CheckAnswer(bool validButtonPress) override;
    void ComputeFinalScore() override;

    // Marks the forbidden articles of the bag under judgement (wrong-article material and
    // highlight) and tells whether the bag must be rejected.
    bool IdentifyWrongArticles();
    // The translations of the level's objectives, upper case, one per line.
    std::string GetObjectiveText() const;

    // --- rules (pure) ----------------------------------------------------------------------
    // An article is forbidden by its id or, failing that, by its family.
    static bool IsForbidden(const BagLevelData& level, const Article& article);
    // The active articles packed in a bag's X-ray copy, in hierarchy order.
    static std::vector<Article*> ArticlesOf(const ObjectToScan& bag);
    // Whether a bag holding `articles` must be rejected under `level`'s rules.
    static bool MustReject(const BagLevelData& level, const std::vector<Article*>& articles);

    // Why approving or rejecting a bag holding `articles` is wrong under `level`'s rules,
    // none when it is right. A wrong approve names the first forbidden article (by id before
    // family, as the rule reads), else the count over the maximum; a wrong reject names the
    // first article, which no rule forbids, or says the bag was empty.
    static std::optional<MistakeReason> MistakeOf(const BagLevelData& level, const std::vector<Article*>& articles,
                                                  bool validButtonPress);

    const std::shared_ptr<const Template>* FindBagTemplate(std::string_view name) const;
    std::optional<JudgedObjectInfo> CurrentObjectInfo() const override;
    std::optional<MistakeReason> MistakeFor(bool validButtonPress) const override;

private:
    LevelGameplayView* Hud() const;
};
