// Why a wrong answer was wrong: the bag level's reason for each rule kind, the HUD's line in
// the player's language, the level's list, and a line for every kind in every language.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/Application.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "game/core/ProductFamily.h"
#include "game/core/ProductId.h"
#include "game/levels/bags/LuggagesXrayManager.h"
#include "game/levels/BagLevelTestScene.h"
#include "game/levels/MistakeReason.h"
#include "game/levels/bags/Article.h"
#include "game/meta/TranslationManager.h"
#include "game/presentation/LevelGameplayView.h"

namespace {
// The shipped tables and a language for the test's duration.
struct ShippedLanguage {
    // `previous` is filled in the initializer list, before the body changes the root. A
    // constructor cannot hold a fatal assertion, so the result goes to `ok` for the test to
    // assert.
    explicit ShippedLanguage(const std::string& code) : previous(Resources::ContentRoot())
    {
        Resources::SetContentRoot(AS_CONTENT_DIR);
        ok = Application::SetLanguageOverride(code);
    }
    // Runs on an early return from a failed ASSERT too, so a failing test does not leave its
    // content root to the tests after it.
    ~ShippedLanguage()
    {
        Resources::SetContentRoot(previous);
        Application::SetLanguageOverride("");
    }
    // A copy held by value, so the SetContentRoot call in the constructor cannot change it.
    std::filesystem::path previous;
    bool ok = false;
};

// The bags the cases pick from by name. The banana lies before the katana, so naming the katana
// means passing over an allowed object, and "four_clothes" breaks no rule but a limit on the
// count.
std::vector<BagTemplateData> Catalogue()
{
    return {
        TestBag("clean", {A(ProductId::HEADPHONES), A(ProductId::TSHIRT)}),
        TestBag("katana_banana", {A(ProductId::BANANA), A(ProductId::KATANA)}),
        TestBag("four_clothes", {A(ProductId::TSHIRT), A(ProductId::JEANS), A(ProductId::TRAINERS), A(ProductId::HAT)}),
    };
}

// The values below are filled by position. The first three after `bag` are the day's rules, and
// the rest are the wrong answer and what it must produce.
struct ReasonCase {
    const char* name;
    const char* bag;
    std::vector<ProductId> ids;
    std::vector<ProductFamily> families;
    // 0 sets no limit: the two-article clean bag is still rightly approved under it. A bag exactly
    // at the limit passes as well, as "ThatOneWasFine" shows with 2 articles and a limit of 2.
    int max;
    // The wrong answer to press; its opposite must be the right one for `bag` under these rules.
    bool approve;
    MistakeReason reason;
    const char* english; // the HUD's line
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ReasonCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const ReasonCase& c, std::ostream* os) { *os << c.name; }

class BagMistake : public ::testing::TestWithParam<ReasonCase> {};
} // namespace

// The queue holds the clean bag and then the case's bag. The first is approved to show that a
// right answer leaves no trace, the second is answered wrongly, and its reason is checked in the
// level's list and on the HUD.
TEST_P(BagMistake, AWrongAnswerGivesItsRuleAndObjectOnTheHudAndInTheLevelsList)
{
    const ReasonCase& c = GetParam();
    // Declared before the scene, so the English tables are in place when the TranslationManager is
    // created and stay until the scene is gone.
    ShippedLanguage english("en");
    ASSERT_TRUE(english.ok);
    BagLevelTestScene s(Catalogue(), {"clean", c.bag});
    // The rules go into the level data before Build, so the level starts with them.
    s.level.m_idsToReject = c.ids;
    s.level.m_familiesToReject = c.families;
    s.level.m_maxNumberOfArticles = c.max;
    s.Build(
        [](BagLevelTestScene& t) { t.scene->CreateObject("TranslationManager")->AddComponent<TranslationManager>(); });
    ASSERT_TRUE(s.EnterPlay());
    LuggagesScanLevelManager* level = s.Level();

    // A right answer first: no reason asked of it is given, none is kept, no line shows.
    EXPECT_EQ(level->MistakeFor(true), std::nullopt);
    ASSERT_TRUE(s.Press(true));
    EXPECT_TRUE(level->LevelMistakes().empty());
    // The next bag has to be in place before MistakeFor and Press are used again, as both concern
    // the current bag.
    ASSERT_TRUE(s.StepUntil([&] { return s.ReadyForAnswer(); }));

    // Asking records nothing: the list holds exactly one entry after the press that follows.
    EXPECT_EQ(level->MistakeFor(!c.approve), std::nullopt) << "the right answer has no mistake";
    ASSERT_TRUE(s.Press(c.approve));
    // Fatal, because the next line reads element 0.
    ASSERT_EQ(level->LevelMistakes().size(), 1u);
    EXPECT_EQ(level->LevelMistakes()[0], c.reason);

    GameObject* line = s.Hud()->m_mistakeLine.get();
    ASSERT_NE(line, nullptr) << "the bag HUD has its SafeArea/MistakeReason";
    EXPECT_TRUE(line->activeSelf());
    EXPECT_EQ(s.Hud()->m_mistakeText->text(), c.english);
    // The extra 0.1 s is six frames, so rounding to whole frames cannot end the wait just before
    // the line goes.
    s.Step(LevelGameplayView::kMistakeSeconds + 0.1f);
    EXPECT_FALSE(line->activeSelf()) << "the line goes after its time";
}

// The first two cases share a bag and a forbidden family and differ only in the id list: a katana
// forbidden by id is reported as the object, otherwise as its family. For too many articles the
// values are the count and then the limit, 4 and 3. The lambda turns `name` into the test's name,
// so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rules, BagMistake,
    ::testing::Values(ReasonCase{"ForbiddenObject",
                                 "katana_banana",
                                 {ProductId::KATANA},
                                 {ProductFamily::WEAPONS},
                                 0,
                                 true,
                                 {MistakeKind::FORBIDDEN_OBJECT, "KATANA", {}},
                                 "Missed it: the katana is forbidden today"},
                      ReasonCase{"ForbiddenFamily",
                                 "katana_banana",
                                 {},
                                 {ProductFamily::WEAPONS},
                                 0,
                                 true,
                                 {MistakeKind::FORBIDDEN_FAMILY, "KATANA", {MistakeValue::Id("family_weapons")}},
                                 "Missed it: the katana is a weapon"},
                      ReasonCase{"TooManyArticles",
                                 "four_clothes",
                                 {},
                                 {},
                                 3,
                                 true,
                                 {MistakeKind::TOO_MANY_ARTICLES, "", {MistakeValue::Plain(4), MistakeValue::Plain(3)}},
                                 "Too full: 4 articles, 3 at most"},
                      ReasonCase{"ThatOneWasFine",
                                 "clean",
                                 {ProductId::KATANA},
                                 {ProductFamily::WEAPONS},
                                 2,
                                 false,
                                 {MistakeKind::FINE_OBJECT, "HEADPHONES", {}},
                                 "That one was fine: no rule forbids the headphones"}),
    [](const ::testing::TestParamInfo<ReasonCase>& info) { return std::string(info.param.name); });

// MistakeOf is static and takes the rules, the articles and the answer, so the order of the rules
// can be tested without playing a level.
TEST(BagMistakeRules, AnEmptyBagWronglyRejectedWasEmptyAndTheFirstForbiddenIdComesBeforeAFamily)
{
    BagLevelData level;
    level.m_idsToReject = {ProductId::HANDGUN};
    level.m_familiesToReject = {ProductFamily::WEAPONS};
    // The parentheses around the MistakeReason keep the commas inside its braces from splitting
    // the macro's arguments.
    EXPECT_EQ(LuggagesScanLevelManager::MistakeOf(level, {}, false), (MistakeReason{MistakeKind::FINE_EMPTY, "", {}}));
    EXPECT_EQ(LuggagesScanLevelManager::MistakeOf(level, {}, true), std::nullopt);

    // Articles are components, so they need a scene to own them; the pointers are valid only as
    // long as it lives.
    Scene scene;
    Article* katana = nullptr;
    Article* handgun = nullptr;
    {
        Scene::BuildScope build(scene);
        katana = scene.CreateObject("katana")->AddComponent<Article>();
        katana->m_id = ProductId::KATANA;
        katana->m_family = ProductFamily::WEAPONS;
        handgun = scene.CreateObject("handgun")->AddComponent<Article>();
        handgun->m_id = ProductId::HANDGUN;
        // The handgun matches the family rule as well as the id rule. A search that tried both
        // rules on one article before moving to the next would stop at the katana and report its
        // family.
        handgun->m_family = ProductFamily::WEAPONS;
    }
    // The katana comes first but only its family is forbidden; the handgun is named by id.
    EXPECT_EQ(LuggagesScanLevelManager::MistakeOf(level, {katana, handgun}, true),
              (MistakeReason{MistakeKind::FORBIDDEN_OBJECT, "HANDGUN", {}}));
}

// Every kind's text, every object and family name, in each of the seven tables, with the
// variables the reason fills; so no reason ever shows "MISSING" or a raw id.
TEST(MistakeTexts, EveryKindObjectAndFamilyReadsInEveryLanguage)
{
    // Each pass builds its own language and scene, so the tables are loaded afresh for every code.
    // The scene is declared last and goes first, while its language is still set.
    for (const std::string& code : TranslationManager::SupportedLangCodes()) {
        // Adds the language code to any failure in this pass, since the names alone are the same
        // for every language.
        SCOPED_TRACE(code);
        ShippedLanguage language(code);
        ASSERT_TRUE(language.ok);
        Scene scene;
        TranslationManager* tm = nullptr;
        {
            Scene::BuildScope build(scene);
            tm = scene.CreateObject("TranslationManager")->AddComponent<TranslationManager>();
        }
        for (const auto& [kind, name] : EnumTable<MistakeKind>::entries) {
            // Fatal, since checking a text that does not exist for leftover variables would tell
            // nothing.
            ASSERT_TRUE(tm->HasText(MistakeTextId(kind))) << name;
            // Every kind gets the same object, number and translated id, whichever its text uses.
            // A '%' left in the result counts as a variable that was not filled.
            EXPECT_EQ(
                MistakeText({kind, "KATANA", {MistakeValue::Plain(42), MistakeValue::Id("city_paris")}}, tm).find('%'),
                std::string::npos)
                << name;
        }
        // Walks the enum's own table, so a product added there fails here until each language has
        // a name for it.
        for (const auto& [id, name] : EnumTable<ProductId>::entries)
            EXPECT_TRUE(tm->HasText(ObjectNameId(name))) << name;
        for (const auto& [family, name] : EnumTable<ProductFamily>::entries)
            EXPECT_TRUE(tm->HasText(FamilyNameId(name))) << name;
        EXPECT_TRUE(tm->HasText("mistakes_title"));
        EXPECT_TRUE(tm->HasText("mistakes_more"));
    }
    // The check-in line with its figures, as the check-in level will give it.
    ShippedLanguage english("en");
    Scene scene;
    TranslationManager* tm = nullptr;
    {
        Scene::BuildScope build(scene);
        tm = scene.CreateObject("TranslationManager")->AddComponent<TranslationManager>();
    }
    // The order of the values matters: the weight comes first and the limit second, as "42 kg over
    // 30 kg" shows.
    EXPECT_EQ(MistakeText({MistakeKind::TOO_HEAVY, "", {MistakeValue::Plain(42), MistakeValue::Plain(30)}}, tm),
              "Too heavy: 42 kg over 30 kg");
    // An Id value is translated before it goes into the line, so "color_blue" reads "Blue", while
    // a Plain value appears as its number.
    EXPECT_EQ(MistakeText({MistakeKind::WRONG_COLOUR, "", {MistakeValue::Id("color_blue")}}, tm),
              "Wrong colour: Blue only");
    EXPECT_EQ(MistakeText({MistakeKind::HIDDEN_OBJECT, "UZI", {}}, tm),
              "Missed it: the submachine gun was hidden on them");
}
