// The translation service on small tables of its own: language choice and fallback, the
// path rule with a prefix, the variable and plural rules, pictures, bad tables, the two
// scene components and the driver's `text` command.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ContentError.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/TranslatedSprite.h"
#include "game/meta/TranslatedText.h"
#include "game/meta/TranslationManager.h"
#include "game/driver/DriverHooks.h"
#include "game/meta/ScreenText.h"
#include "game/presentation/LevelGameplayView.h"

namespace fs = std::filesystem;

namespace {

// Truncating lets a test replace a table that SetUp already wrote, and the stream closes on
// return, so the bytes are on disk before a manager reads them.
void WriteFile(const fs::path& file, const std::string& bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The first 24 bytes of a PNG: signature and the IHDR chunk's width and height.
std::string PngHeader(unsigned width, unsigned height)
{
    // No zero byte occurs in the signature, so the plain literal is copied whole. The pieces below
    // contain zero bytes and need an explicit length, or the string would stop at the first one.
    std::string bytes = "\x89PNG\r\n\x1a\n";
    bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
    // PNG stores numbers with the high byte first, so a width of 64 becomes 00 00 00 40.
    for (unsigned v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<char>((v >> shift) & 0xff));
    // Bit depth 8, colour type 6 (RGBA) and three zero method bytes complete the 13 data bytes
    // that the chunk length announces: 4 + 4 + 5. No checksum or pixels follow, so these files
    // serve only code that reads the header.
    bytes += std::string("\x08\x06\0\0\0", 5);
    return bytes;
}

// A content folder of its own in a temporary directory, the language chosen as `--lang`
// would, and a log cursor; everything is put back afterwards.
class TranslationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // string; afterwards it holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "as-translation-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        m_previousRoot = Resources::ContentRoot();
        Resources::SetContentRoot(m_root);
        // Taken before the test body runs, so that LogTexts can check exact message counts without
        // seeing lines from earlier tests.
        m_logCursor = Log::TotalWritten();
        // The three tables differ on purpose: "only_en" exists only in English, and the coins text
        // has a singular and a "-plural" form in English and Portuguese.
        WriteTable("Translation/locales/en/en.json", R"({"hello": "Hello", "only_en": "English only",
            "extra_coins_body": "Get %coins coin", "extra_coins_body-plural": "Get %coins coins"})");
        WriteTable("Translation/locales/pt/pt.json", R"({"hello": "Olá", "extra_coins_body": "Ganhe %coins moeda",
            "extra_coins_body-plural": "Ganhe %coins moedas"})");
        // French exists only under the prefixed name, so a manager started for "fr" without the
        // prefix finds no French table.
        WriteTable("Translation/locales/fr/game-fr.json", R"({"hello": "Bonjour"})");
    }
    void TearDown() override
    {
        Application::SetLanguageOverride("");
        Resources::SetContentRoot(m_previousRoot);
        // With an error code, remove_all reports a failed deletion through `ec` instead of
        // throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }

    // `resourceFile` is relative to the "resources" folder and carries its extension, whereas the
    // paths the manager reports leave out both: "Translation/locales/pt/pt.json" here is
    // "Translation/locales/pt/pt" there.
    void WriteTable(const std::string& resourceFile, const std::string& text)
    {
        WriteFile(m_root / "resources" / resourceFile, text);
    }

    // Builds a scene with a TranslationManager for `lang` and optional file prefix.
    TranslationManager* Start(const std::string& lang, const std::string& prefix = "")
    {
        // The language has to be set before the manager is built, because it picks its table from
        // this override.
        EXPECT_TRUE(Application::SetLanguageOverride(lang));
        // Destroys the old scene and its manager first; assigning alone would construct the new
        // scene while the old one is still alive.
        m_scene.reset();
        m_scene = std::make_unique<Scene>();
        Scene::BuildScope build(*m_scene);
        auto* manager = m_scene->CreateObject("TranslationManager")->AddComponent<TranslationManager>();
        // Set while the build scope is still open, so the prefix is in place when the table is
        // chosen. The scope closes on return, and callers get a manager that is ready without
        // running a frame.
        manager->m_filePrefix = prefix;
        // The scene owns the manager, so this pointer is dead after the next Start or a reset of
        // `m_scene`.
        return manager;
    }

    std::vector<std::string> LogTexts(LogLevel level)
    {
        std::vector<std::string> texts;
        for (const LogLine& line : Log::TakeSince(m_logCursor))
            if (line.level == level)
                texts.push_back(line.text);
        return texts;
    }

    fs::path m_root;
    fs::path m_previousRoot;
    std::size_t m_logCursor = 0;
    // Null until Start is called, and replaced by each further call. Resetting it is how a test
    // takes the manager away.
    std::unique_ptr<Scene> m_scene;
};

} // namespace

TEST_F(TranslationTest, ALanguageWithATableReadsItsOwn)
{
    // A full locale name is cut down to its language: region and encoding are dropped, leaving
    // "pt".
    TranslationManager* manager = Start("pt_BR.UTF-8");
    EXPECT_TRUE(manager->IsReady());
    EXPECT_EQ(manager->RequestedLangCode(), "pt");
    EXPECT_EQ(manager->LoadedPath(), "Translation/locales/pt/pt");
    EXPECT_EQ(manager->GetText("hello"), "Olá");
    EXPECT_EQ(TranslationManager::Instance(), manager);
}

TEST_F(TranslationTest, OtherLanguagesAndMissingTablesReadTheEnglishOne)
{
    for (const char* lang : {"ja", "nl", "de", "en"}) { // de is supported, but has no table here
        SCOPED_TRACE(lang);
        TranslationManager* manager = Start(lang);
        EXPECT_EQ(manager->LoadedPath(), "Translation/locales/en/en");
        EXPECT_EQ(manager->GetText("hello"), "Hello");
    }
    // A table is the whole answer: an id only in the English table is missing in Portuguese.
    TranslationManager* pt = Start("pt");
    EXPECT_EQ(pt->GetText("only_en"), "MISSING");
}

TEST_F(TranslationTest, LanguageNamesMapToTableCodes)
{
    // The input here is an English language name, not a locale code. A name without a table of its
    // own, or one that is not recognised, gives "en", so the result is always usable in a path.
    const std::pair<const char*, const char*> cases[] = {
        {"German", "de"},  {"French", "fr"},  {"Italian", "it"},  {"Portuguese", "pt"}, {"Russian", "ru"},
        {"Spanish", "es"}, {"English", "en"}, {"Japanese", "en"}, {"Unknown", "en"},    {"", "en"},
    };
    for (const auto& [language, code] : cases)
        EXPECT_EQ(TranslationManager::GetIsoStringFromLang(language), code) << language;
}

TEST_F(TranslationTest, ThePrefixGoesBeforeTheCodeInTheFileName)
{
    // The prefix changes only the file name, joined by a dash; the folder stays the bare code.
    // Pictures work the other way round: the id names the folder and the code comes last, after an
    // underscore.
    EXPECT_EQ(TranslationManager::GetPathFromCode("fr", "game"), "Translation/locales/fr/game-fr");
    EXPECT_EQ(TranslationManager::GetPathFromCode("fr", ""), "Translation/locales/fr/fr");
    EXPECT_EQ(TranslationManager::GetSpritePath("logo", "ru"), "Translation/images/logo/logo_ru");
    // Only game-fr.json exists for French, so "Bonjour" shows that the prefix was used; without it
    // the English "Hello" would come back.
    TranslationManager* manager = Start("fr", "game");
    EXPECT_EQ(manager->LoadedPath(), "Translation/locales/fr/game-fr");
    EXPECT_EQ(manager->GetText("hello"), "Bonjour");
}

TEST_F(TranslationTest, NoTableAtAllLeavesEveryTextMissing)
{
    // Removes the English table too, so the fallback has nothing to find either.
    fs::remove_all(m_root / "resources" / "Translation");
    TranslationManager* manager = Start("fr");
    // Ready means that loading has finished, not that any text was found.
    EXPECT_TRUE(manager->IsReady());
    EXPECT_EQ(manager->GetText("hello"), "MISSING");
    const auto warnings = LogTexts(LogLevel::Warning);
    // One warning comes from loading and one from the lookup, in that order. The size is asserted
    // because the lines below index into the list.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "No translation file found");
    EXPECT_EQ(warnings[1], "Missing Translation for : hello");
}

TEST_F(TranslationTest, VariablesAndPluralsFollowTheirRules)
{
    struct Case {
        const char* text;
        std::vector<TranslationValue> values;
        const char* expected;
    };
    // A variable runs from "%" to the next space or the end of the text, and values are handed out
    // by match position. In "%n + %n = %sum" with 2, 4, 6, the first match puts 2 in both places,
    // the second uses up 4 without effect, and "%sum" gets 6. With only 2 and 4 nothing is left
    // for "%sum", so it becomes empty.
    const Case cases[] = {
        {"Win %coins!", {30}, "Win 30"}, // punctuation right after a variable goes with it
        {"Win %coins coins", {30}, "Win 30 coins"},
        {"%a and %b", {1}, "1 and "},               // fewer values than variables: nothing
        {"%a and %b", {1, "two", 3}, "1 and two"},  // extra values are ignored
        {"%n + %n = %sum", {2, 4, 6}, "2 + 2 = 6"}, // a repeated variable: the first value everywhere,
        {"%n + %n = %sum", {2, 4}, "2 + 2 = "},     // and its second match still uses up a value
        {"Costs %price", {2.5f}, "Costs 2.5"},
        {"Costs %price", {50.0f}, "Costs 50"},
        {"100%sure", {7}, "1007"},       // "%" then "sure": one variable
        {"100% sure", {7}, "100% sure"}, // "%" before a space is no variable
        {"ends with %", {7}, "ends with %"},
        {"no variables", {7}, "no variables"},
        {"%x", {}, "%x"}, // no values: the text as written
    };
    for (const Case& c : cases)
        EXPECT_EQ(TranslationManager::ReplaceVariables(c.text, c.values), c.expected) << c.text;
    // The names come back in text order, with the "%" and any punctuation attached to them.
    EXPECT_EQ(TranslationManager::FindVariables("Win %coins! or %x"), (std::vector<std::string>{"%coins!", "%x"}));

    TranslationManager* manager = Start("en");
    // The plural form is taken only for a number above 1, so 0 and -3 stay singular while 1.5 is
    // plural. Text is read as a number where possible: "12" is plural, and "many" falls back to
    // the singular.
    const std::pair<TranslationValue, const char*> plurals[] = {
        {50, "Get 50 coins"},    {1, "Get 1 coin"},      {0, "Get 0 coin"},         {-3, "Get -3 coin"},
        {1.5f, "Get 1.5 coins"}, {"12", "Get 12 coins"}, {"many", "Get many coin"},
    };
    for (const auto& [value, expected] : plurals)
        EXPECT_EQ(manager->GetText("extra_coins_body", std::vector<TranslationValue>{value}), expected) << value.Text();
    EXPECT_EQ(manager->GetText("extra_coins_body", 50), "Get 50 coins");
    EXPECT_EQ(manager->GetText("extra_coins_body"), "Get %coins coin"); // no value: singular, unreplaced
    EXPECT_EQ(manager->GetText("hello", 5), "Hello");                   // no plural form: the id itself
}

TEST_F(TranslationTest, PicturesFallBackToEnglishThenToNone)
{
    // Each picture covers one route: the logo exists in the requested language, the banner only in
    // English, and the third file exists but cannot be read as a picture.
    WriteFile(m_root / "resources/Translation/images/logo/logo_pt.png", PngHeader(64, 32));
    WriteFile(m_root / "resources/Translation/images/banner/banner_en.png", PngHeader(10, 20));
    WriteFile(m_root / "resources/Translation/images/broken/broken_pt.png", "not a picture");
    TranslationManager* manager = Start("pt");

    SpritePtr logo = manager->GetSprite("logo");
    ASSERT_TRUE(logo);
    // The texture is named by its resource path without the extension, which also shows which
    // language's file was chosen.
    EXPECT_EQ(logo->texture, "Translation/images/logo/logo_pt");
    EXPECT_EQ(logo->size, glm::vec2(64, 32));
    SpritePtr banner = manager->GetSprite("banner");
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->texture, "Translation/images/banner/banner_en");

    EXPECT_EQ(manager->GetSprite("nothing"), nullptr);
    // An unreadable picture gives null like an absent one, but it is logged as an error that names
    // the file, not as a warning.
    EXPECT_EQ(manager->GetSprite("broken"), nullptr);
    const auto warnings = LogTexts(LogLevel::Warning);
    // The message names the requested language, "pt", although English was tried as well.
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), "no sprite found for nothing pt"), warnings.end());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "broken_pt.png: expected a PNG picture"));
}

TEST_F(TranslationTest, ABadTableIsReportedAndTheGameGoesOnWithoutTexts)
{
    // The line break puts the fault, a member without a value, on the second line, which the
    // logged position "pt.json:2:" has to match.
    WriteTable("Translation/locales/pt/pt.json", "{\"hello\": \"Olá\",\n \"broken\" }");
    TranslationManager* manager = Start("pt");
    EXPECT_TRUE(manager->IsReady());
    // A table that exists but cannot be parsed does not lead to the English one; otherwise this
    // would be "Hello".
    EXPECT_EQ(manager->GetText("hello"), "MISSING");
    const auto errors = LogTexts(LogLevel::Error);
    // The failed lookup above logs a warning, so the broken table accounts for the only error.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("pt.json:2:"), std::string::npos) << errors[0];
    EXPECT_THROW(TranslationManager::ValidateTables(), ContentError);

    // This is well-formed JSON of the wrong shape: an array at the top instead of an object. It
    // gives an empty table and its own message.
    WriteTable("Translation/locales/pt/pt.json", R"(["hello"])");
    EXPECT_EQ(Start("pt")->Translations().size(), 0u);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "expected a JSON object mapping translation ids to texts"));
}

TEST_F(TranslationTest, AMemberThatIsNotTextIsLeftOutAndNamed)
{
    // The slash in the id is deliberate: a JSON Pointer writes it as "~1", so the error has to say
    // "/count~1x" to point at this member.
    WriteTable("Translation/locales/pt/pt.json", R"({"hello": "Olá", "count/x": 3})");
    // Gives the remaining languages valid tables, English having one from SetUp, so that
    // ValidateTables can object only to the Portuguese one.
    for (const char* code : {"fr", "de", "es", "it", "ru"})
        WriteTable(std::string("Translation/locales/") + code + "/" + code + ".json", "{}");
    // Loading for play drops just the bad member and keeps "hello", while ValidateTables below
    // throws for the same file.
    TranslationManager* manager = Start("pt");
    EXPECT_EQ(manager->GetText("hello"), "Olá");
    EXPECT_FALSE(manager->HasText("count/x"));
    const auto errors = LogTexts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("at /count~1x: expected the text of translation id \"count/x\" as a string"),
              std::string::npos)
        << errors[0];
    // A try block instead of EXPECT_THROW, because the exception's pointer is checked too.
    // ADD_FAILURE is reached only if nothing was thrown.
    try {
        TranslationManager::ValidateTables();
        ADD_FAILURE() << "a table with a number in it passed the check";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.pointer(), "/count~1x");
    }
}

// A table that is missing stops the start as a malformed one does: with one message naming it.
TEST_F(TranslationTest, AMissingTableStopsTheStartLikeABadOne)
{
    for (const char* code : {"fr", "de", "es", "it", "pt", "ru"})
        WriteTable(std::string("Translation/locales/") + code + "/" + code + ".json", "{}");
    // Passing here first shows that the deleted German file causes the exception below. It also
    // shows that an empty object counts as a valid table: ids are not compared between languages.
    EXPECT_NO_THROW(TranslationManager::ValidateTables());
    fs::remove(m_root / "resources" / "Translation/locales/de/de.json");
    try {
        TranslationManager::ValidateTables();
        ADD_FAILURE() << "a missing table passed the check";
    } catch (const ContentError& e) {
        EXPECT_NE(e.file().find("Translation/locales/de/de.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("the translation table of \"de\" (the file does not exist)"),
                  std::string::npos)
            << e.what();
    }
}

TEST_F(TranslationTest, TranslatedTextFillsTheLabelOnItsObject)
{
    Start("pt");
    GameObject* label = nullptr;
    GameObject* bare = nullptr;
    {
        Scene::BuildScope build(*m_scene);
        label = m_scene->CreateObject("Label");
        label->AddComponent<Text>()->SetText("placeholder");
        label->AddComponent<TranslatedText>()->m_id = "hello";
        // Has no Text component, so there is nothing to fill. The component logs a warning, yet
        // its own GetText still answers.
        bare = m_scene->CreateObject("Bare");
        bare->AddComponent<TranslatedText>()->m_id = "hello";
    }
    EXPECT_EQ(label->GetComponent<Text>()->text(), "placeholder"); // translated when the scene starts
    // The first frame starts the components, and that is when TranslatedText writes to its label.
    m_scene->Frame(1.0f / 60.0f);
    EXPECT_EQ(label->GetComponent<Text>()->text(), "Olá");
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "No valid text component found"));
    EXPECT_EQ(bare->GetComponent<TranslatedText>()->GetText(), "Olá");
}

TEST_F(TranslationTest, WithoutAManagerNothingIsTranslated)
{
    // A scene of its own, without calling Start, so no manager exists. The label must keep its
    // placeholder and not show "MISSING", although GetText returns that.
    Scene scene;
    GameObject* label = nullptr;
    {
        Scene::BuildScope build(scene);
        label = scene.CreateObject("Label");
        label->AddComponent<Text>()->SetText("placeholder");
        label->AddComponent<TranslatedText>()->m_id = "hello";
    }
    scene.Frame(1.0f / 60.0f);
    EXPECT_EQ(label->GetComponent<Text>()->text(), "placeholder");
    EXPECT_EQ(label->GetComponent<TranslatedText>()->GetText(), "MISSING");
}

TEST_F(TranslationTest, TranslatedSpriteSetsTheImageOrTheRendererAndKeepsItWhenMissing)
{
    // Only the English logo exists while the run is in Portuguese, so both logo objects also go
    // through the picture fallback.
    WriteFile(m_root / "resources/Translation/images/logo/logo_en.png", PngHeader(64, 32));
    Start("pt");
    // Kept so that the check at the end can compare pointers: the Image must still hold this very
    // sprite, not an equal or empty one.
    auto original = std::make_shared<Sprite>();
    GameObject* image = nullptr;
    GameObject* renderer = nullptr;
    GameObject* missing = nullptr;
    {
        Scene::BuildScope build(*m_scene);
        image = m_scene->CreateObject("Image");
        image->AddComponent<Image>();
        auto* sized = image->AddComponent<TranslatedSprite>();
        sized->m_id = "logo";
        // Makes the component resize the rectangle to the picture, so sizeDelta becomes the 64 by
        // 32 from the PNG header.
        sized->m_nativeSize = true;
        renderer = m_scene->CreateObject("Renderer");
        renderer->AddComponent<SpriteRenderer>();
        renderer->AddComponent<TranslatedSprite>()->m_id = "logo";
        missing = m_scene->CreateObject("Missing");
        missing->AddComponent<Image>()->SetSprite(original);
        missing->AddComponent<TranslatedSprite>()->m_id = "nothing";
    }
    m_scene->Frame(1.0f / 60.0f);
    ASSERT_TRUE(image->GetComponent<Image>()->sprite());
    EXPECT_EQ(image->GetComponent<Image>()->sprite()->texture, "Translation/images/logo/logo_en");
    EXPECT_EQ(image->GetComponent<Image>()->rectTransform()->sizeDelta(), glm::vec2(64, 32));
    ASSERT_TRUE(renderer->GetComponent<SpriteRenderer>()->sprite());
    EXPECT_EQ(missing->GetComponent<Image>()->sprite(), original);
}

TEST_F(TranslationTest, DriverTextCommandAnswersInTheRunsLanguage)
{
    DriverHooks::InstallDriverHooks();
    const DriverHooks::Command* text = DriverHooks::FindCommand("text");
    // Has to be fatal, since the pointer is dereferenced in the calls that follow.
    ASSERT_NE(text, nullptr);
    Start("pt");
    nlohmann::json reply;
    (*text)({"extra_coins_body", "50"}, reply);
    // Driver arguments arrive as strings, and "50" still counts as a number above 1, so the plural
    // text is chosen and filled in.
    EXPECT_EQ(reply["text"], "Ganhe 50 moedas");
    EXPECT_EQ(reply["lang"], "pt");
    (*text)({"hello"}, reply);
    EXPECT_EQ(reply["text"], "Olá");
    (*text)({"nope"}, reply);
    EXPECT_EQ(reply["text"], "MISSING");
    EXPECT_THROW((*text)({}, reply), DriverError);
    // Destroys the manager along with its scene. "hello" worked before, so the error that follows
    // comes from the missing manager and not from the arguments.
    m_scene.reset();
    EXPECT_THROW((*text)({"hello"}, reply), DriverError);
}

TEST_F(TranslationTest, MoneyAndTimesFollowTheLanguage)
{
    struct Case {
        const char* lang;
        const char* money;
        const char* morning;
        const char* noon;
        const char* evening;
    };
    // The Japanese row matches the English one in every column: money and clock follow the
    // language the texts are read in, not the one requested. The others put a no-break space
    // before the sign, so amount and sign cannot be split across lines.
    const Case cases[] = {
        {"en", "$169", "08:00AM", "12:00PM", "05:00PM"}, {"fr", "169\u00A0$", "08:00", "12:00", "17:00"},
        {"ru", "169\u00A0$", "08:00", "12:00", "17:00"}, {"pt_BR.UTF-8", "169\u00A0$", "08:00", "12:00", "17:00"},
        {"ja", "$169", "08:00AM", "12:00PM", "05:00PM"}, // read in English
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        Start(c.lang);
        // 168.6 is shown as 169, so the fraction is not simply cut off.
        EXPECT_EQ(MoneyText(168.6f), c.money);
        // The argument is a part of the day, not an hour: 0, 1 and 2 stand for 8, 12 and 17
        // o'clock.
        EXPECT_EQ(LevelGameplayView::TimeOfDay(0), c.morning);
        EXPECT_EQ(LevelGameplayView::TimeOfDay(1), c.noon);
        EXPECT_EQ(LevelGameplayView::TimeOfDay(2), c.evening);
    }
    // The 12-hour clock's edges: midnight is AM, the minutes before noon AM, noon PM.
    Start("en");
    EXPECT_EQ(ClockText(0, 0), "12:00AM");
    EXPECT_EQ(ClockText(11, 59), "11:59AM");
    EXPECT_EQ(ClockText(12, 30), "12:30PM");
    // Hours after noon lose 12, so 23 becomes 11, and a single-digit minute is padded to two
    // digits.
    EXPECT_EQ(ClockText(23, 5), "11:05PM");
}
