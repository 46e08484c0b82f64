/*
 * Checks how resources are found on disk, how JSON text is parsed, and how errors name their
 * place. The fixture builds a small content tree in a fresh temporary folder and points the global
 * content root at it, then restores the old root and deletes the tree. Its tests go from path
 * lookup to parse errors to typed reads through JsonReader, with ContentError as the expected
 * failure for bad content. The JsonParse tests stand apart from the fixture: they run ParseJson
 * beside nlohmann's own parser, over the shipped files and over small texts, and expect the same
 * document or a refusal from both.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/resources/JsonAsset.h"
#include "engine/resources/Resources.h"

namespace fs = std::filesystem;

namespace {
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X characters in place with a unique ending, so the string must
        // be writable, and it holds the real folder name only after the call.
        std::string pattern = (fs::temp_directory_path() / "as-content-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        // The root is global to the process, so the old value is saved before it is changed, for
        // TearDown to put back.
        m_previousRoot = Resources::ContentRoot();
        Resources::SetContentRoot(m_root);
        // Lies inside the content root but outside its resources folder, so content reads may
        // reach it and resource paths may not.
        Write("secret.json", R"({"outside": true})");
        Write("data/game.json", R"({"days": 7})");
        Write("resources/Translation/locales/fr/fr.json", R"({"play": "Jouer"})");
        // Two files share one resource path and differ only in extension and text, so a test can
        // tell which of them was picked.
        Write("resources/Both/item.txt", "from txt");
        Write("resources/Both/item.json", R"("from json")");
        Write("resources/Broken/table.json", "{\n  \"a\": 1,\n  \"b\": tru\n}\n");
        Write("resources/Broken/empty.json", "");
        // Taken last, so that anything logged while the tree is set up is not counted as a warning
        // of the test.
        m_cursor = Log::TotalWritten();
    }
    void TearDown() override
    {
        Resources::SetContentRoot(m_previousRoot);
        // The error code overload keeps a failed clean-up from throwing out of the test.
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }
    void Write(const fs::path& relative, const std::string& text)
    {
        // The parent folders are made first, because opening an output stream does not create
        // them. An existing file is overwritten, which the loop over lengths relies on.
        fs::create_directories((m_root / relative).parent_path());
        std::ofstream(m_root / relative, std::ios::binary) << text;
    }
    // Counts from the start of the test each time, since it works on a copy of m_cursor. Callers
    // that want the warnings of one step compare the counts before and after it.
    int Warnings()
    {
        int n = 0;
        std::size_t cursor = m_cursor;
        for (const LogLine& line : Log::TakeSince(cursor))
            n += line.level == LogLevel::Warning;
        return n;
    }
    fs::path m_root;
    fs::path m_previousRoot;
    std::size_t m_cursor = 0;
};
} // namespace

TEST_F(ResourcesTest, FindsFilesByResourcePathAndAnswersNoneWhenMissing)
{
    // A resource path is relative to the resources folder and has no extension. LoadContentJson
    // further down takes a path relative to the content root, extension included.
    const auto table = Resources::LoadJson("Translation/locales/fr/fr");
    ASSERT_TRUE(table);
    EXPECT_EQ((*table)["play"], "Jouer");
    EXPECT_FALSE(Resources::LoadJson("Translation/locales/ja/ja"));
    EXPECT_FALSE(Resources::LoadText("Nothing/here"));
    EXPECT_FALSE(Resources::Locate("Translation/locales/fr")) << "a folder is not a resource";
    EXPECT_EQ(Warnings(), 0) << "a missing resource is a normal answer";

    // Extensions are tried in the caller's order.
    EXPECT_EQ(Resources::Locate("Both/item", {".txt", ".json"})->filename(), "item.txt");
    EXPECT_EQ(Resources::Locate("Both/item", {".json", ".txt"})->filename(), "item.json");
    // With no list given, the .json file wins over the .txt file. The text comes back raw, with
    // its JSON quotes, because LoadText does not parse.
    EXPECT_EQ(Resources::LoadText("Both/item"), "\"from json\"");

    const auto game = Resources::LoadContentJson("data/game.json");
    ASSERT_TRUE(game);
    EXPECT_EQ((*game)["days"], 7);
    EXPECT_FALSE(Resources::LoadContentJson("data/none.json"));

    // Files of any length come back whole, byte for byte (NULs and all).
    for (const std::size_t length : {std::size_t(0), std::size_t(1), std::size_t(16 * 1024 - 1), std::size_t(16 * 1024),
                                     std::size_t(16 * 1024 + 1), std::size_t(100000)}) {
        SCOPED_TRACE(length);
        std::string bytes(length, 'a');
        // As 31 is odd, the pattern runs through all 256 byte values before it repeats. It starts
        // with 0, 31, 62, so text cut at a NUL or changed by newline translation would not match.
        for (std::size_t i = 0; i < length; ++i)
            bytes[i] = static_cast<char>(i * 31 % 256);
        Write("resources/Sizes/file.txt", bytes);
        EXPECT_EQ(Resources::LoadText("Sizes/file"), bytes);
    }
}

TEST_F(ResourcesTest, PathsThatLeaveTheResourceFolderAreRefused)
{
    ASSERT_TRUE(fs::exists(m_root / "secret.json")); // what a climbing path would reach
    for (const char* path : {"../secret", "Translation/../../secret", "/etc/passwd", "", ".."}) {
        SCOPED_TRACE(path);
        // The count is cumulative, so each path is measured against its own start: one warning
        // from Locate and one from LoadJson. A refused path is reported, unlike a resource that is
        // merely missing.
        const int before = Warnings();
        EXPECT_FALSE(Resources::Locate(path));
        EXPECT_FALSE(Resources::LoadJson(path));
        EXPECT_EQ(Warnings(), before + 2);
    }
    // This path climbs out and comes back into the same root, so it would end at a file that
    // exists. It is refused all the same: the climb itself is not allowed, wherever it ends.
    EXPECT_FALSE(Resources::ReadContentFile("../" + m_root.filename().string() + "/secret.json"));
    EXPECT_FALSE(Resources::ReadContentFile(m_root / "secret.json")) << "absolute";
    EXPECT_TRUE(Resources::ReadContentFile("./secret.json")) << "a harmless '.' is fine";
}

TEST_F(ResourcesTest, MalformedJsonNamesTheFileLineAndColumn)
{
    try {
        // A missing file gives an empty result, but a file that exists and does not parse throws,
        // so callers can tell the two apart.
        Resources::LoadJson("Broken/table");
        FAIL() << "expected a ContentError";
    } catch (const ContentError& e) {
        EXPECT_NE(e.file().find("Broken/table.json"), std::string::npos) << e.file();
        EXPECT_EQ(e.line(), 3);
        // In the third line the two spaces, the key, the colon and a space fill columns 1 to 7,
        // and "tru" fills 8 to 10.
        EXPECT_EQ(e.column(), 11); // the newline right after "tru"
        EXPECT_NE(std::string(e.what()).find("table.json:3:11: invalid JSON"), std::string::npos) << e.what();
    }
    try {
        Resources::LoadJson("Broken/empty");
        FAIL() << "expected a ContentError";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.line(), 1);
        EXPECT_NE(std::string(e.what()).find("unexpected end of input"), std::string::npos) << e.what();
    }
    try {
        Resources::ParseJson("[1, 2]\n[3]", "inline.json");
        FAIL() << "trailing content must be refused";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "inline.json");
        EXPECT_EQ(e.line(), 2);
        EXPECT_EQ(e.column(), 1);
    }
}

// Text that parses into something the game cannot hold: every case is one ContentError
// naming the place, never another exception or a crash.
TEST_F(ResourcesTest, OutOfRangeNumbersAndDeepNestingAreRefusedWithThePlace)
{
    // The 100000 levels would exhaust the stack of a parser that recursed without a limit, so the
    // depth has to be checked on the way down.
    const std::string deep = std::string(100000, '[') + "1" + std::string(100000, ']');
    std::string deepObjects;
    // Each level adds five characters, so the 33rd opening brace stands at column 32 * 5 + 1 =
    // 161, the place the table below expects.
    for (int i = 0; i < 40; ++i)
        deepObjects += "{\"a\":";
    deepObjects += "1" + std::string(40, '}');
    // Exactly as many levels as the limit permits. The outermost array holds one element, hence
    // the size of 1 expected at the end.
    const std::string allowed = std::string(Resources::kMaxJsonDepth, '[') + std::string(Resources::kMaxJsonDepth, ']');
    const struct {
        const char* name;
        std::string text;
        int line;
        int column;
        const char* message;
    } cases[] = {
        {"huge number", "{\n  \"coins\": 1e400\n}", 2, 12, "number overflow parsing '1e400'"},
        {"huge negative", "[1, -1e400]", 1, 5, "number overflow"},
        // The object is the first level; the 32nd bracket opens the 33rd.
        {"brackets for a scalar", "{\"a\": " + deep + "}", 1, 38, "nested deeper than 32"},
        {"deep objects", deepObjects, 1, 161, "nested deeper than 32"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Resources::ParseJson(c.text, "hostile.json");
            FAIL() << "expected a ContentError";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "hostile.json");
            EXPECT_EQ(e.line(), c.line);
            EXPECT_EQ(e.column(), c.column);
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            // The text can be 200000 characters long, so this makes sure the message does not
            // carry it along.
            EXPECT_LT(std::string(e.what()).size(), 200u) << e.what();
        }
    }
    EXPECT_EQ(Resources::ParseJson(allowed, "ok.json").size(), 1u) << "the limit itself is allowed";
    EXPECT_EQ(Resources::ParseJson("1e300", "ok.json").get<double>(), 1e300);
}

// A bad value of a megabyte gives a message of a line, with the place intact.
TEST_F(ResourcesTest, MessagesQuoteOnlyAnExcerptOfABadValue)
{
    const std::string big(1000000, 'x');
    // The long string serves both as a value and as a key, since an error can quote either: the
    // value when its type is wrong, the key as part of the pointer.
    const nlohmann::json doc = Resources::ParseJson("{\"n\": \"" + big + "\", \"" + big + "\": true}", "big.json");
    try {
        Resources::JsonReader(doc, "big.json").At("n").Int();
        FAIL() << "expected a ContentError";
    } catch (const ContentError& e) {
        EXPECT_EQ(std::string(e.what()), "big.json: at /n: expected an integer, found a string");
    }
    try {
        Resources::JsonReader(doc, "big.json").At(big).String();
        FAIL() << "expected a ContentError";
    } catch (const ContentError& e) {
        EXPECT_LT(std::string(e.what()).size(), 400u);
        EXPECT_NE(std::string(e.what()).find("big.json: at /xxx"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("expected a string, found a boolean"), std::string::npos);
    }
    // Two quotes, 37 characters kept from the string, and the 24 characters of the ending make 63
    // in all. Arrays and objects are cut to a count of their elements or members, and short
    // scalars are quoted whole.
    EXPECT_EQ(Resources::Excerpt(nlohmann::json(big)).size(),
              2u + 37u + std::string("... (1000000 characters)").size());
    EXPECT_EQ(Resources::Excerpt(nlohmann::json::parse("[[1],[2],[3]]")), "[...] (3 elements)");
    EXPECT_EQ(Resources::Excerpt(nlohmann::json::parse("{\"a\":1}")), "{...} (1 members)");
    EXPECT_EQ(Resources::Excerpt(nlohmann::json(12)), "12");
}

TEST_F(ResourcesTest, TypedReadsNameThePointerAndWhatWasExpected)
{
    const nlohmann::json doc = Resources::ParseJson(R"({
        "levels": [ {"count": 3, "speed": 1.5, "name": "bag"}, {"count": "three", "speed": 2.5} ],
        "a/b~c": {"flag": true},
        "big": 3000000000
    })",
                                                    "data/levels.json");
    // The reader is given the document by name, not a temporary, and the lambdas below capture the
    // reader by reference, so both must outlive the loop that runs them.
    const Resources::JsonReader root(doc, "data/levels.json");
    EXPECT_EQ(root.At("levels").Size(), 2u);
    EXPECT_EQ(root.At("levels").At(0).At("count").Int(), 3);
    EXPECT_EQ(root.At("levels").At(0).Float("speed", 0.0f), 1.5f);
    // The second level has no name, so the default is returned. A default stands in for a missing
    // member only: the table below expects Int("count", 0) to fail on a string.
    EXPECT_EQ(root.At("levels").At(1).String("name", "none"), "none");
    EXPECT_TRUE(root.At("a/b~c").Bool("flag", false));
    EXPECT_EQ(root.At("levels").At(0).At("count").Float(), 3.0f) << "an integer is a number";

    const struct {
        std::function<void()> read;
        std::string pointer;
        std::string expected;
    } failures[] = {
        {[&] { root.At("levels").At(1).At("count").Int(); }, "/levels/1/count", "expected an integer, found a string"},
        {[&] { root.At("levels").At(0).At("speed").Int(); }, "/levels/0/speed", "expected an integer, found a number"},
        {[&] { root.At("levels").At(1).Int("count", 0); }, "/levels/1/count", "expected an integer, found a string"},
        {[&] { root.At("levels").At(2); }, "/levels", "expected at least 3 elements, found 2"},
        {[&] { root.At("levels").At(0).At("missing"); }, "/levels/0", "expected a member \"missing\""},
        {[&] { root.At("a/b~c").At("flag").String(); }, "/a~1b~0c/flag", "expected a string, found a boolean"},
        {[&] { root.At("big").Int(); }, "/big", "expected an integer that fits in 32 bits"},
        {[&] { root.At("levels").At("x"); }, "/levels", "expected an object, found an array"},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.pointer);
        try {
            f.read();
            // Records the failure without leaving the test, so the remaining reads are still
            // tried.
            ADD_FAILURE() << "expected a ContentError";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "data/levels.json");
            EXPECT_EQ(e.pointer(), f.pointer);
            EXPECT_NE(e.expected().find(f.expected), std::string::npos) << e.expected();
            EXPECT_NE(std::string(e.what()).find("data/levels.json: at " + f.pointer), std::string::npos) << e.what();
        }
    }
}

namespace {
// Same document, value for value and type for type (nlohmann's == treats 1, 1u and 1.0 alike).
::testing::AssertionResult SameDocument(const nlohmann::json& a, const nlohmann::json& b, const std::string& at = "")
{
    // The types are compared first because the library stores signed, unsigned and floating
    // numbers as different types, yet calls them equal when their values match.
    if (a.type() != b.type())
        return ::testing::AssertionFailure()
               << "at " << at << ": " << a.dump() << " vs " << b.dump() << " (types " << static_cast<int>(a.type())
               << " vs " << static_cast<int>(b.type()) << ")";
    if (a.is_object()) {
        if (a.size() != b.size())
            return ::testing::AssertionFailure() << "at " << at << ": " << a.size() << " vs " << b.size() << " members";
        // Both iterators advance together. This works because nlohmann::json keeps the members of
        // an object sorted by key, so equal objects list them in the same order, and the sizes are
        // already known to match.
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
            if (ia.key() != ib.key())
                return ::testing::AssertionFailure() << "at " << at << ": key " << ia.key() << " vs " << ib.key();
            if (auto r = SameDocument(*ia, *ib, at + "/" + ia.key()); !r)
                return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_array()) {
        if (a.size() != b.size())
            return ::testing::AssertionFailure()
                   << "at " << at << ": " << a.size() << " vs " << b.size() << " elements";
        for (std::size_t i = 0; i < a.size(); ++i)
            if (auto r = SameDocument(a[i], b[i], at + "/" + std::to_string(i)); !r)
                return r;
        return ::testing::AssertionSuccess();
    }
    // 0.0 and -0.0 compare equal, so a lost minus sign can be seen only by looking at the sign
    // bit.
    if (a.is_number_float() && std::signbit(a.get<double>()) != std::signbit(b.get<double>()))
        return ::testing::AssertionFailure() << "at " << at << ": signs differ";
    if (a != b)
        return ::testing::AssertionFailure() << "at " << at << ": " << a.dump() << " vs " << b.dump();
    return ::testing::AssertionSuccess();
}
} // namespace

// ParseJson reads well-formed text on a path of its own; whatever it builds must be exactly
// what nlohmann's parser builds, on every shipped file and on the forms that path handles
// or hands over (escapes, UTF-8, every kind of number, repeated keys, the depth limit).
TEST(JsonParse, BuildsTheSameDocumentAsTheReferenceParser)
{
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(AS_SOURCE_DIR) / "content")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json")
            continue;
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra parentheses around the first iterator are needed: without them the line would
        // declare a function instead of a string.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(SameDocument(Resources::ParseJson(text, entry.path().string()), nlohmann::json::parse(text)));
        ++files;
    }
    // Guards against a loop that passes because it found little or nothing to compare.
    EXPECT_GT(files, 100) << "the shipped content was not found";

    // One object inside 31 arrays reaches the limit of 32 levels exactly, so it must still be
    // accepted.
    const std::string deepest =
        std::string(Resources::kMaxJsonDepth - 1, '[') + "{\"a\": 1}" + std::string(Resources::kMaxJsonDepth - 1, ']');
    // The integers lie on both sides of the 64-bit limits: 18446744073709551615 still fits
    // unsigned, and one more has to become a floating number. Where a key is repeated, the last
    // value wins, so "a" ends as an object and "b" as 3. The byte order mark in front of a
    // document is skipped.
    const std::string documents[] = {
        R"({"a": 1, "b": -1, "c": 0, "d": -0, "e": 1.5, "f": -0.0, "g": 1e3, "h": 2E-2, "i": 1.25e+2})",
        R"([18446744073709551615, 18446744073709551616, -9223372036854775808, -9223372036854775809])",
        R"([123456789012345678901234567890, 0.1, 3.141592653589793, 5e-324, 1e-400, 1.7976931348623157e308])",
        R"({"a": 1, "a": {"x": [1]}, "b": {"c": 2}, "b": 3})",
        R"(["plain", "", "quote \" slash \\ \/ \b\f\n\r\t", "\u00e9\u4e2d\ud83d\ude00", "\u0000"])",
        "[\"caf\xc3\xa9\", \"\xe4\xb8\xad\xe6\x96\x87\", \"\xf0\x9f\x98\x80\", \"\xd0\x9f\xd1\x80\xd0\xb8\"]",
        "\xef\xbb\xbf{\"bom\": true}",
        " \t\r\n{ \"spaced\" : [ true , false , null ] } \n",
        "{}",
        "[]",
        "[[], {}, [[]]]",
        "\"top\"",
        "42",
        "-7",
        "true",
        "null",
        deepest,
    };
    for (const std::string& text : documents) {
        SCOPED_TRACE(text.substr(0, 80));
        EXPECT_TRUE(SameDocument(Resources::ParseJson(text, "case.json"), nlohmann::json::parse(text)));
    }
}

// Text one byte away from valid is refused the way nlohmann refuses it, wherever the fault is.
TEST(JsonParse, MalformedTextIsRefusedWhereverTheFaultIs)
{
    // Besides broken punctuation and numbers, the list holds a raw tab inside a string and several
    // kinds of invalid UTF-8: a sequence cut short, an overlong form, an encoded surrogate and a
    // code point past U+10FFFF.
    const char* texts[] = {
        "{\"a\": 1,}",
        "[1 2]",
        "{\"a\" 1}",
        "{a: 1}",
        "[01]",
        "[1.]",
        "[.5]",
        "[1e]",
        "[-]",
        "[+1]",
        "[tru]",
        "[nul]",
        "[\"open]",
        "[\"tab\there\"]",
        "[\"\\x\"]",
        "[\"\\u12\"]",
        "[\"\xc3\"]",
        "[\"\xc0\xaf\"]",
        "[\"\xed\xa0\x80\"]",
        "[\"\xf4\x90\x80\x80\"]",
        "[\"\xff\"]",
        "[1]]",
        "{\"a\": 1}}",
        "[",
        "",
        "  ",
        "[1] [2]",
        "[NaN]",
        "[Infinity]",
        "// note\n[1]",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // The reference parser must refuse the text first. If it does not, the entry in the list
        // is at fault and not ParseJson.
        EXPECT_THROW(
            {
                const nlohmann::json parsed = nlohmann::json::parse(text);
                (void)parsed;
            },
            nlohmann::json::parse_error)
            << "the case itself is wrong";
        EXPECT_THROW(
            {
                const nlohmann::json parsed = Resources::ParseJson(text, "bad.json");
                (void)parsed;
            },
            ContentError);
    }
}
