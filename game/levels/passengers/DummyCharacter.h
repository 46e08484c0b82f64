#pragma once
// The article catalogue of the passenger level: per body location, the object templates
// that can be hidden there (each template's own local transform is the pose the object
// takes on its body spot), and the objects a VIP passenger carries.
//
//   list indexes   0 head, 1 torso, 2 left arm, 3 left forearm, 4 right arm,
//                  5 right forearm, 6 hips (m_articleLists, built at creation)
//   PickRandomArticle  over the allowed lists, every object that is forbidden (false) or
//                      authorized (true) by the game data's rejectedArticles, drawn
//                      uniformly among objects (a location with more suitable objects is
//                      chosen more often); null when none is suitable
//   GetListIndex       the first list holding a template; -1 for none (a VIP object)
//   GetBodyLocation    the location of a list index; TORSO for any other index
#include <map>
#include <memory>
#include <vector>

#include "game/core/ProductId.h"
#include "game/core/SingletonMB.h"
#include "game/levels/passengers/BodyLocations.h"

class Template;

using ArticleTemplate = std::shared_ptr<const Template>;

class DummyCharacter : public SingletonMB<DummyCharacter> {
public:
    static constexpr int kListCount = 7;

    // --- scene values --------------------------------------------------------------------
    std::vector<ArticleTemplate> m_headArticles;
    std::vector<ArticleTemplate> m_torsoArticles;
    std::vector<ArticleTemplate> m_leftArmArticles;
    std::vector<ArticleTemplate> m_leftForearmArticles;
    std::vector<ArticleTemplate> m_rightArmArticles;
    std::vector<ArticleTemplate> m_rightForearmArticles;
    std::vector<ArticleTemplate> m_hipsArticles;
    std::vector<ArticleTemplate> m_vipArticles;

    // --- built at creation -----------------------------------------------------------------
    std::vector<const std::vector<ArticleTemplate>*> m_articleLists;
    std::map<BodyLocations, int> m_bodyDico;

    void Awake() override;

    ArticleTemplate PickRandomArticle(const std::vector<int>& authorizedIndexes, bool isArticleAuthorized) const;
    ArticleTemplate PickVIPArticle() const;
    int GetListIndex(const Template* a) const;
    BodyLocations GetBodyLocation(int listIndex) const;

    // The id of the Article on a catalogue template (BANANA when it carries none).
    static ProductId IdOf(const Template& a);
    // Forbidden on passengers: in the game data's rejectedArticles.
    static bool IsForbidden(ProductId id);

private:
    void BuildLists();
};
