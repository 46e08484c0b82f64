/*
 * Builds a level's row of bags from templates and judges whether the player was right to approve
 * or reject the current one. LoadLevel resets both rows, then fills the bag list, while
 * PlaceObject puts the visible model and the X-ray copy of each bag on their own rows. The static
 * rule methods work only from the level data and the articles passed in, so the answer, the
 * mistake explanation and the info query share them. CheckAnswer marks the articles first, then
 * handles score, HUD, throw and belt, and counts the bag at the end.
 */
#include "game/levels/bags/LuggagesScanLevelManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/core/BagLevelData.h"
#include "game/core/GameManager.h"
#include "game/core/UIManager.h"
#include "game/levels/bags/Article.h"
#include "game/levels/bags/Bag.h"
#include "game/levels/bags/ConveyorBeltManager.h"
#include "game/levels/bags/LuggagesXrayManager.h"
#include "game/levels/bags/ObjectToScan.h"
#include "game/meta/TranslationManager.h"
#include "game/presentation/LevelGameplayView.h"

namespace {
constexpr const char* kLog = "[Bag Level] ";

// The first renderer that draws something under `object` (active objects only).
Renderer* FirstRenderer(GameObject* object)
{
    return object ? object->GetComponentInChildren<Renderer>(false) : nullptr;
}

template <typename T>
bool Contains(const std::vector<T>& list, const T& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}
} // namespace

// --- rules ----------------------------------------------------------------------------------

bool LuggagesScanLevelManager::IsForbidden(const BagLevelData& level, const Article& article)
{
    // A listed family rejects each of its articles, even those whose own id is not listed.
    return Contains(level.m_idsToReject, article.ID()) || Contains(level.m_familiesToReject, article.Family());
}

std::vector<Article*> LuggagesScanLevelManager::ArticlesOf(const ObjectToScan& bag)
{
    GameObject* xray = bag.XrayObject.get();
    std::vector<Article*> out;
    // A bag without an X-ray copy yields an empty list, so the rules treat it like an empty bag.
    if (!xray)
        return out;
    // Active within the copy: the judgement does not depend on whether the X-ray row itself
    // is shown at the moment.
    for (Article* article : xray->GetComponentsInChildren<Article>(true)) {
        bool active = true;
        // The walk climbs from the article's object and stops before the copy itself. One inactive
        // object on the way drops the article, even when the article's own object is active.
        for (const GameObject* o = article->gameObject(); o && o != xray; o = o->parent())
            active = active && o->activeSelf();
        if (active && article->enabled())
            out.push_back(article);
    }
    return out;
}

bool LuggagesScanLevelManager::MustReject(const BagLevelData& level, const std::vector<Article*>& articles)
{
    for (const Article* article : articles)
        if (IsForbidden(level, *article))
            return true;
    // A maximum of 0 or less means no limit, and the maximum itself is still allowed: with 3, a
    // bag of three articles passes and a bag of four is rejected.
    return level.m_maxNumberOfArticles > 0 && static_cast<int>(articles.size()) > level.m_maxNumberOfArticles;
}

std::optional<MistakeReason> LuggagesScanLevelManager::MistakeOf(const BagLevelData& level,
                                                                 const std::vector<Article*>& articles,
                                                                 bool validButtonPress)
{
    // Equal values mean a wrong answer: true and true is a bad bag approved, false and false is a
    // good bag rejected. If they differ, the answer was right and there is nothing to explain.
    if (MustReject(level, articles) != validButtonPress)
        return std::nullopt;
    MistakeReason reason;
    if (validButtonPress) {
        // This loop covers the whole bag before families are looked at. If the first article
        // matches only by family and the second by id, the second one is named.
        for (const Article* article : articles) {
            if (Contains(level.m_idsToReject, article->ID())) {
                reason.kind = MistakeKind::FORBIDDEN_OBJECT;
                reason.objectId = EnumName(article->ID());
                return reason;
            }
        }
        for (const Article* article : articles) {
            if (Contains(level.m_familiesToReject, article->Family())) {
                reason.kind = MistakeKind::FORBIDDEN_FAMILY;
                reason.objectId = EnumName(article->ID());
                reason.values = {MistakeValue::Id(FamilyNameId(EnumName(article->Family())))};
                return reason;
            }
        }
        // Neither loop found a forbidden article although MustReject was true, so the count must
        // be the cause. The order of the values is count, then maximum: five articles against a
        // limit of 3 gives 5 and 3.
        reason.kind = MistakeKind::TOO_MANY_ARTICLES;
        reason.values = {MistakeValue::Plain(static_cast<int>(articles.size())),
                         MistakeValue::Plain(level.m_maxNumberOfArticles)};
        return reason;
    }
    if (articles.empty()) {
        reason.kind = MistakeKind::FINE_EMPTY;
        return reason;
    }
    reason.kind = MistakeKind::FINE_OBJECT;
    // The empty case has returned above, so there is a first article to read.
    reason.objectId = EnumName(articles.front()->ID());
    return reason;
}

// --- level ----------------------------------------------------------------------------------

const std::shared_ptr<const Template>* LuggagesScanLevelManager::FindBagTemplate(std::string_view name) const
{
    // Null entries are skipped and the first of several equal names wins. The result points into
    // m_bagTemplates, so it must not be kept across a change to that vector.
    for (const auto& t : m_bagTemplates)
        if (t && t->name() == name)
            return &t;
    return nullptr;
}

void LuggagesScanLevelManager::LoadLevel(LevelData* level)
{
    XrayLevelManager::LoadLevel(level);
    StartLevel(level);
    // This is null for a null level or one of another kind; IdentifyWrongArticles and the query
    // methods test for that before they read any rule.
    m_bagLevelData = level ? level->As<BagLevelData>() : nullptr;
    if (!m_bagLevelData) {
        LogWrongLevel(kLog, "BagLevelData", level);
        return;
    }

    // Both rows go back to their start first: the previous level left them where they ran
    // on to, and a bag placed there would sit in the belt's destroy trigger.
    if (ConveyorBeltManager* belt = ConveyorBeltManager::Instance())
        belt->ResetRow();
    if (const GameManager* gm = GameManager::Instance())
        if (LuggagesXrayManager* xray = gm->LuggagesXrayScript())
            xray->ResetRow();

    const std::vector<std::string>& entries = m_bagLevelData->objectsToScan;
    // The count starts at the number of entries and drops by one for each entry left out. Five
    // entries with one empty and one unknown name leave 3.
    NumberToCheck = static_cast<int>(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& name = entries[i];
        if (name.empty()) {
            --NumberToCheck;
            continue;
        }
        const std::shared_ptr<const Template>* found = FindBagTemplate(name);
        if (!found) {
            Log::Error(std::string(kLog) + "level '" + m_bagLevelData->fileName + "': no bag template named '" + name +
                       "' (entry " + std::to_string(i) + "); the bag is left out");
            --NumberToCheck;
            continue;
        }
        GameObject* instance = scene()->Instantiate(**found);
        ObjectToScan* object = instance->GetComponent<ObjectToScan>();
        // ObjectToScan::Awake sets both references, so this check relies on Awake having run by
        // the time Instantiate returns.
        if (!object || !object->XrayObject || !object->NormalModel) {
            Log::Error(std::string(kLog) + "bag template '" + name + "' is not a scannable bag; it is left out");
            scene()->Destroy(instance);
            --NumberToCheck;
            continue;
        }
        // The row closes up over a left-out entry, so the bag stopped in the scanner is
        // always the one being judged.
        const int slot = static_cast<int>(m_levelObjectsToScan.size());
        m_levelObjectsToScan.emplace_back(object);
        PlaceObject(instance, slot);
    }
    if (NumberToCheck == 0)
        Log::Error(std::string(kLog) + "level '" + m_bagLevelData->fileName + "' has no bag to judge");
}

void LuggagesScanLevelManager::PlaceObject(GameObject* g, int baseOffset)
{
    // Later bags lie further towards negative x: with a SpawnOffset of 2, slot 3 gets an offset of
    // -6.
    const glm::vec3 o(-SpawnOffset * static_cast<float>(baseOffset), 0.0f, 0.0f);

    // The visible model: the centre of what is drawn goes to the parent's origin plus o.
    g->SetParent(m_normalObjectsParent.get(), false);
    g->transform()->SetLocalPosition(glm::vec3(0.0f));
    const glm::vec3 p = g->transform()->position();
    // The normal model is measured when there is one, because the X-ray copy may still hang under
    // g at this point and could supply the wrong renderer. With no renderer the centre counts as
    // p, so the object's own position lands on p + o.
    const glm::vec3 m = [&] {
        ObjectToScan* object = g->GetComponent<ObjectToScan>();
        Renderer* r = FirstRenderer(object && object->NormalModel ? object->NormalModel.get() : g);
        return r ? r->bounds().center : p;
    }();
    // Shifts the object by the distance from its drawn centre to the target p + o. On x, with p =
    // 10, o = -6 and a centre at 11, the shift is -7: the object goes to 3 and its centre to 4.
    g->transform()->SetPosition(p + ((p + o) - m));

    // The X-ray copy: shifted by o along x, its centre at the parent's height.
    ObjectToScan* object = g->GetComponent<ObjectToScan>();
    GameObject* xray = object ? object->XrayObject.get() : nullptr;
    if (!xray)
        return;
    // The copy has to be active before it is measured, since FirstRenderer passes over inactive
    // objects. After the reparenting below it no longer moves with the bag object.
    xray->SetActive(true);
    xray->SetParent(m_xrayObjectsParent.get(), false);
    xray->transform()->SetLocalPosition(glm::vec3(0.0f));
    const glm::vec3 px = xray->transform()->position();
    const Renderer* rx = FirstRenderer(xray);
    const glm::vec3 mx = rx ? rx->bounds().center : px;
    // Only the height is corrected by the drawn centre; x follows the copy's own position. With
    // px.y = 1 and a centre at 1.5, the copy is lowered by 0.5.
    xray->transform()->SetPosition(px + o + glm::vec3(0.0f, px.y - mx.y, 0.0f));
}

// --- answers --------------------------------------------------------------------------------

bool LuggagesScanLevelManager::IdentifyWrongArticles()
{
    ObjectToScan* bag = CurrentObject();
    if (!bag || !m_bagLevelData)
        return false;
    const std::vector<Article*> articles = ArticlesOf(*bag);
    bool anyWrong = false;
    // The loop does not stop at the first hit, so that each forbidden article in the bag gets
    // marked.
    for (Article* article : articles) {
        if (!IsForbidden(*m_bagLevelData, *article))
            continue;
        anyWrong = true;
        article->UpdateMaterials(m_wrongArticleMaterial);
        WrongArticleFeedback(article);
    }
    // A bag that is only over the maximum returns true with no article marked. This count rule
    // also stands in MustReject and CurrentObjectInfo, and the three must change together, or the
    // verdict and its explanation would disagree.
    return anyWrong || (m_bagLevelData->m_maxNumberOfArticles > 0 &&
                        static_cast<int>(articles.size()) > m_bagLevelData->m_maxNumberOfArticles);
}

LevelGameplayView* LuggagesScanLevelManager::Hud() const
{
    UIManager* router = UIManager::Instance();
    // The cast gives null when the registered view is of another type, so callers have to test the
    // result.
    return router ? dynamic_cast<LevelGameplayView*>(router->GetView(UIView::LUGGAGES_SCAN)) : nullptr;
}

void LuggagesScanLevelManager::CheckAnswer(bool validButtonPress)
{
    ObjectToScan* bag = CurrentObject();
    if (!bag) {
        LogIgnoredAnswer(kLog, "no bag left to judge");
        return;
    }
    if (Bag* b = dynamic_cast<Bag*>(bag))
        b->m_checked = true;

    // Marking happens before the answer is compared, so a correctly rejected bag shows its
    // forbidden articles too.
    const bool mustReject = IdentifyWrongArticles();
    // The answer is right when the two differ: a bag that must be rejected (true) with a reject
    // press (false), or the reverse.
    const bool correct = mustReject != validButtonPress;
    GameManager* gm = GameManager::Instance();
    LevelGameplayView* hud = Hud();
    // A missing HUD does not stop the judgement: the answer is still scored and the bag still
    // counted.
    if (!hud)
        Log::Warning(std::string(kLog) + "no LUGGAGES_SCAN view to show the answer; the stars stay at one");

    if (correct) {
        ScoreRightAnswer();
        if (validButtonPress) {
            if (hud)
                hud->OnSuccess();
            if (gm)
                gm->SetMoveObjects(true);
        } else {
            if (hud)
                hud->OnSpotted();
            bag->DelayedThrowObject();
            if (gm)
                gm->DelayedMoveBags();
        }
    } else {
        ExplainWrongAnswer(validButtonPress);
        ShakeCamera();
        if (validButtonPress) {
            // The forbidden articles stay marked in the X-ray image; the bag rides on.
            if (hud)
                hud->OnFail();
        } else {
            if (hud)
                hud->OnReject();
            bag->ThrowObject();
        }
        if (gm)
            gm->DelayedMoveBags();
    }
    // All four outcomes reach this line, so each judged bag counts once; only the early return for
    // a missing bag skips it.
    IncrementObjectsChecked();
}

void LuggagesScanLevelManager::ComputeFinalScore() { ComputeFinalScoreFromStars(Hud()); }

std::string LuggagesScanLevelManager::GetObjectiveText() const
{
    std::string text;
    if (!m_bagLevelData)
        return text;
    const TranslationManager* translations = TranslationManager::Instance();
    for (std::size_t i = 0; i < m_bagLevelData->m_objectives.size(); ++i) {
        if (i > 0)
            text += "\n";
        const std::string& key = m_bagLevelData->m_objectives[i];
        // Without a translation manager each objective still takes up its line, filled with the
        // upper-case kMissing text.
        text += Utf8::Upper(translations ? translations->GetText(key) : std::string(TranslationManager::kMissing));
    }
    return text;
}

// --- queries --------------------------------------------------------------------------------

std::optional<JudgedObjectInfo> LuggagesScanLevelManager::CurrentObjectInfo() const
{
    const ObjectToScan* bag = CurrentObject();
    if (!bag || !m_bagLevelData)
        return std::nullopt;
    JudgedObjectInfo info;
    const Template* from = bag->gameObject()->templateOf();
    // The template's name is preferred, as it is the name the level data uses; the object's own
    // name is the fallback.
    info.name = from ? from->name() : bag->gameObject()->name();
    const GameObject* model = bag->NormalModel.get();
    // The const_cast is needed only because FirstRenderer takes a non-const pointer; nothing is
    // changed through it.
    info.model = model && model->activeInHierarchy() && FirstRenderer(const_cast<GameObject*>(model)) != nullptr;
    const std::vector<Article*> articles = ArticlesOf(*bag);
    for (const Article* article : articles) {
        const bool forbidden = IsForbidden(*m_bagLevelData, *article);
        info.contents.push_back({EnumName(article->ID()), EnumName(article->Family()), forbidden});
        // Each forbidden article adds its own reason, with id taking precedence over family. One
        // forbidden article among five, with a maximum of 3, gives two reasons in the end.
        if (forbidden)
            info.reasons.push_back(Contains(m_bagLevelData->m_idsToReject, article->ID())
                                       ? "forbidden object " + EnumName(article->ID())
                                       : "forbidden family " + EnumName(article->Family()) + " (" +
                                             EnumName(article->ID()) + ")");
    }
    if (m_bagLevelData->m_maxNumberOfArticles > 0 &&
        static_cast<int>(articles.size()) > m_bagLevelData->m_maxNumberOfArticles)
        info.reasons.push_back(std::to_string(articles.size()) + " articles, more than " +
                               std::to_string(m_bagLevelData->m_maxNumberOfArticles));
    // Every broken rule has added a reason by now, so an empty list means the same as MustReject
    // returning false.
    info.acceptable = info.reasons.empty();
    return info;
}

// Works out the verdict afresh without marking any article, so it can be asked before the answer
// is given.
std::optional<MistakeReason> LuggagesScanLevelManager::MistakeFor(bool validButtonPress) const
{
    const ObjectToScan* bag = CurrentObject();
    if (!bag || !m_bagLevelData)
        return std::nullopt;
    return MistakeOf(*m_bagLevelData, ArticlesOf(*bag), validButtonPress);
}
