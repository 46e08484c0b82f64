/*
 * Draws the objects a passenger will hide and tells where on the body each belongs. Awake builds a
 * table of pointers to the per-location lists, and the draws and lookups work on that table, so
 * they find nothing before it. GetListIndex followed by GetBodyLocation turns a drawn template
 * back into a body place. What counts as forbidden is read from the game data at each query.
 */
#include "game/levels/passengers/DummyCharacter.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/levels/bags/Article.h"

void DummyCharacter::Awake()
{
    SingletonMB<DummyCharacter>::Awake();
    BuildLists();
}

void DummyCharacter::BuildLists()
{
    // Position in this table is the list index, so it has to agree with m_bodyDico below:
    // m_hipsArticles sits at 6 and HIPS maps to 6.
    m_articleLists = {&m_headArticles,     &m_torsoArticles,        &m_leftArmArticles, &m_leftForearmArticles,
                      &m_rightArmArticles, &m_rightForearmArticles, &m_hipsArticles};
    m_bodyDico = {{BodyLocations::HEAD, 0},        {BodyLocations::TORSO, 1},    {BodyLocations::LEFTARM, 2},
                  {BodyLocations::LEFTFOREARM, 3}, {BodyLocations::RIGHTARM, 4}, {BodyLocations::RIGHTFOREARM, 5},
                  {BodyLocations::HIPS, 6}};
}

ProductId DummyCharacter::IdOf(const Template& a)
{
    const GameObject* prefab = a.Prefab();
    const Article* article = prefab ? prefab->GetComponent<Article>() : nullptr;
    return article ? article->ID() : ProductId::BANANA;
}

bool DummyCharacter::IsForbidden(ProductId id)
{
    const GameManager* gm = GameManager::Instance();
    const GameData* data = gm ? gm->GetGameData() : nullptr;
    // Without game data nothing counts as forbidden, so a draw for a forbidden object then finds
    // none.
    if (!data)
        return false;
    return std::find(data->rejectedArticles.begin(), data->rejectedArticles.end(), id) != data->rejectedArticles.end();
}

ArticleTemplate DummyCharacter::PickRandomArticle(const std::vector<int>& authorizedIndexes,
                                                  bool isArticleAuthorized) const
{
    std::vector<ArticleTemplate> suitable;
    for (int index : authorizedIndexes) {
        if (index < 0 || index >= static_cast<int>(m_articleLists.size()))
            continue;
        // Keeps an object when the two flags differ: in a forbidden draw (false), a rejected id
        // gives true != false and stays, while another id gives false != false and is dropped.
        for (const ArticleTemplate& a : *m_articleLists[static_cast<std::size_t>(index)])
            if (a && IsForbidden(IdOf(*a)) != isArticleAuthorized)
                suitable.push_back(a);
    }
    if (suitable.empty())
        return nullptr;
    return suitable[static_cast<std::size_t>(Random::Range(0, static_cast<int>(suitable.size())))];
}

ArticleTemplate DummyCharacter::PickVIPArticle() const
{
    if (m_vipArticles.empty())
        return nullptr;
    return m_vipArticles[static_cast<std::size_t>(Random::Range(0, static_cast<int>(m_vipArticles.size())))];
}

int DummyCharacter::GetListIndex(const Template* a) const
{
    for (std::size_t i = 0; i < m_articleLists.size(); ++i)
        for (const ArticleTemplate& entry : *m_articleLists[i])
            if (entry.get() == a)
                return static_cast<int>(i);
    return -1;
}

BodyLocations DummyCharacter::GetBodyLocation(int listIndex) const
{
    for (const auto& [location, index] : m_bodyDico)
        if (index == listIndex)
            return location;
    // A template in none of the lists, such as a VIP object, has index -1 and so ends up on the
    // torso.
    return BodyLocations::TORSO;
}
