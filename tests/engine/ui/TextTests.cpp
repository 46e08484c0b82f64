#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

namespace {
TextStyle Base(float size = 20)
{
    TextStyle s;
    s.size = size;
    return s;
}
} // namespace

TEST(RichText, ParsesTagsIntoStyledSpansAndLinks)
{
    struct Case {
        const char* source;
        const char* plain;
        std::size_t spans;
        std::vector<TextLink> links;
    };
    const Case cases[] = {
        {"plain", "plain", 1, {}},
        {"a <b>bold</b> word", "a bold word", 3, {}},
        {"<b><i>both</i></b>", "both", 1, {}},
        {"<color=#FF000080>red</color>", "red", 1, {}},
        {"<COLOR=\"red\">x</COLOR>", "x", 1, {}},
        {"<size=30>big</size><size=50%>half</size>", "bighalf", 2, {}},
        {"see <link=\"terms\">terms</link>.", "see terms.", 3, {{"terms", "terms"}}},
        {"<link=a>one</link> <link='b'>two</link>", "one two", 3, {{"a", "one"}, {"b", "two"}}},
        // A link without an id takes its text as the id (a list of policy addresses).
        {"<link>https://a.example/p</link>\n",
         "https://a.example/p\n",
         2,
         {{"https://a.example/p", "https://a.example/p"}}},
        {"<link=a>one<link=b>two", "onetwo", 2, {{"a", "one"}, {"b", "two"}}},
        // Unknown tags, bad values and unmatched closings stay visible.
        {"<u>x</u>", "<u>x</u>", 1, {}},
        {"<color=#GG0000>x</color>", "<color=#GG0000>x</color>", 1, {}},
        {"<size=-50>x", "<size=-50>x", 1, {}},
        {"x</b>", "x</b>", 1, {}},
        {"1 < 2 and 3 > 2", "1 < 2 and 3 > 2", 1, {}},
        {"<b>open to the end", "open to the end", 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const ParsedText p = ParseRichText(c.source, Base());
        EXPECT_EQ(p.plain, c.plain);
        EXPECT_EQ(p.spans.size(), c.spans);
        EXPECT_EQ(p.links, c.links);
    }

    const ParsedText styled = ParseRichText("<b>B</b><color=#FF000080><i>I</i></color><size=+10>S</size>", Base());
    ASSERT_EQ(styled.spans.size(), 3u);
    EXPECT_TRUE(styled.spans[0].style.bold);
    EXPECT_TRUE(styled.spans[1].style.italic);
    EXPECT_EQ(styled.spans[1].style.color, Color(1, 0, 0, 128 / 255.0f));
    EXPECT_FLOAT_EQ(styled.spans[2].style.size, 30);
    EXPECT_FALSE(styled.spans[2].style.color.has_value());

    EXPECT_EQ(ParseRichText("<b>x</b>", Base(), false).plain, "<b>x</b>") << "rich text off";
}

TEST(TextLayoutTest, WrapsAtSpacesAndBreaksLongWordsAndWideCharacters)
{
    // Approximate metrics at size 20: 11 px per Latin character, 20 per CJK one, lines 24 high.
    TextLayoutSettings settings;
    settings.size = {100, 200};
    const ApproximateFontMetrics metrics;
    auto lines = [&](const char* text) {
        const TextLayoutResult r = LayoutText(ParseRichText(text, Base()), settings, metrics);
        std::vector<std::string> out(static_cast<std::size_t>(r.lineCount));
        for (const TextRun& run : r.runs)
            out[static_cast<std::size_t>(run.line)] += run.text;
        return out;
    };
    EXPECT_EQ(lines("aaaa bbbb cccc"), (std::vector<std::string>{"aaaa bbbb", "cccc"}));
    EXPECT_EQ(lines("abcdefghijklmnop"), (std::vector<std::string>{"abcdefghi", "jklmnop"}));
    EXPECT_EQ(lines("one\n\ntwo"), (std::vector<std::string>{"one", "", "two"}));
    EXPECT_EQ(lines("日本語のテキスト"), (std::vector<std::string>{"日本語のテ", "キスト"}));

    settings.alignment = TextAnchor::MiddleCenter;
    const TextLayoutResult r = LayoutText(ParseRichText("abcd", Base()), settings, metrics);
    ASSERT_EQ(r.runs.size(), 1u);
    ExpectRectNear(r.runs[0].box, {28, 88, 44, 24});
}

TEST_F(UIFixture, LinkUnderAScreenPointIsFound)
{
    // A 400 x 200 label with its bottom-left corner at screen (100, 500).
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* rt = MakeRect(canvas->gameObject(), "Policy", {0, 0}, {100, 500}, {400, 200});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->SetFontSize(20);
    text->SetText("Read <link=\"terms\">terms</link> now\n<link>https://x.example</link>");
    // Line 1 spans y 676..700: "Read " is 55 px, then the link to 110. Line 2: y 652..676.
    struct Case {
        glm::vec2 point;
        const char* id; // null: no link
    };
    const Case cases[] = {
        {{100 + 60, 690}, "terms"},
        {{100 + 109, 677}, "terms"},
        {{100 + 20, 690}, nullptr},  // on "Read"
        {{100 + 120, 690}, nullptr}, // on " now"
        {{100 + 60, 660}, "https://x.example"},
        {{100 + 60, 640}, nullptr}, // below the text
        {{50, 690}, nullptr},       // outside the label
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        const auto link = text->FindIntersectingLink(c.point);
        if (c.id) {
            ASSERT_TRUE(link.has_value());
            EXPECT_EQ(link->id, c.id);
        } else {
            EXPECT_FALSE(link.has_value()) << link->id;
        }
    }

    // Scaled with the canvas: on a 2160 x 3840 screen every coordinate doubles.
    ASSERT_TRUE(ui->SetScreenSize({2160, 3840}));
    EXPECT_EQ(text->FindIntersectingLink({2 * 160, 2 * 690})->id, "terms");

    text->gameObject()->SetActive(false);
    EXPECT_FALSE(text->FindIntersectingLink({2 * 160, 2 * 690}).has_value()) << "inactive labels have no links";
}

TEST_F(UIFixture, AutoSizePicksTheLargestSizeThatFits)
{
    Canvas* canvas = MakeCanvas("Canvas");
    auto* text =
        MakeRect(canvas->gameObject(), "Title", {0.5f, 0.5f}, {0, 0}, {220, 100})->gameObject()->AddComponent<Text>();
    text->SetText("0123456789");
    text->SetWrap(false);
    text->SetAutoSize(true);
    text->SetAutoSizeRange(10, 72);
    // Ten characters at 0.55 x size must fit 220 px: size 40.
    EXPECT_FLOAT_EQ(text->resolvedFontSize(), 40);
    text->SetText("01234567890123456789");
    EXPECT_FLOAT_EQ(text->resolvedFontSize(), 20);

    std::size_t cursor = Log::TotalWritten();
    text->SetFontSize(-3);
    const std::vector<LogLine> lines = Log::TakeSince(cursor);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find("font size -3"), std::string::npos) << lines[0].text;
    EXPECT_FLOAT_EQ(text->fontSize(), 40) << "the bad size is refused";
}

// Glyphs are 0.55 x size wide and lines 1.2 x size high (the approximate metrics).
TEST_F(UIFixture, AutoSizeShrinksBeforeWrappingAndNeverCutsAWord)
{
    Canvas* canvas = MakeCanvas("Canvas");
    auto* text =
        MakeRect(canvas->gameObject(), "Label", {0.5f, 0.5f}, {0, 0}, {220, 100})->gameObject()->AddComponent<Text>();
    text->SetAutoSize(true);
    text->SetAutoSizeRange(20, 40);
    struct Case {
        const char* text;
        float size;
        int lines;
    };
    const Case cases[] = {
        // 11 glyphs fit 220 px at size 36 (90 % of 40): one line, not two at 40.
        {"Start today", 36, 1},
        // 20 glyphs would need size 20 on one line (50 %): it wraps at a space instead, at 33
        // ("X-ray scan 2", 12 glyphs, is 218 px wide).
        {"Baggage X-ray scan 2", 33, 2},
        // 10 glyphs fit exactly at 40.
        {"Équipement", 40, 1},
        // A 15-glyph word is whole only at 26 or below, where breaking it would allow 33.
        {"Оборудованиеabc de", 26, 2},
        // 30 letters are whole only at 13 (< 20 x 0.7): then the largest size that fits at
        // all, cutting the word.
        {"abcdefghijklmnopqrstuvwxyzabcd", 27, 3},
    };
    for (const Case& c : cases) {
        text->SetText(c.text);
        EXPECT_FLOAT_EQ(text->resolvedFontSize(), c.size) << c.text;
        EXPECT_EQ(text->Layout().lineCount, c.lines) << c.text;
        EXPECT_FALSE(text->Layout().overflows) << c.text;
        EXPECT_EQ(text->Layout().brokeWord, std::string(c.text) == "abcdefghijklmnopqrstuvwxyzabcd") << c.text;
    }
}

TEST_F(UIFixture, TheGlobalScaleEnlargesEveryLabelAndAutoSizedOnesStillFit)
{
    Canvas* canvas = MakeCanvas("Canvas");
    auto* fixed =
        MakeRect(canvas->gameObject(), "Fixed", {0.5f, 0.5f}, {0, 0}, {600, 100})->gameObject()->AddComponent<Text>();
    fixed->SetText("abc");
    fixed->SetFontSize(30);
    auto* fitted =
        MakeRect(canvas->gameObject(), "Fitted", {0.5f, 0.5f}, {0, 0}, {220, 100})->gameObject()->AddComponent<Text>();
    fitted->SetWrap(false);
    fitted->SetAutoSize(true);
    fitted->SetAutoSizeRange(10, 30);
    fitted->SetText("01234");
    const float fixedWidth = fixed->Layout().extent.x;
    EXPECT_FLOAT_EQ(fitted->resolvedFontSize(), 30);

    Text::SetGlobalScale(1.2f);
    EXPECT_FLOAT_EQ(fixed->resolvedFontSize(), 36);
    EXPECT_NEAR(fixed->Layout().extent.x, fixedWidth * 1.2f, 0.5f) << "the cached layout is redone";
    EXPECT_FLOAT_EQ(fitted->resolvedFontSize(), 36) << "room enough: the larger size";
    fitted->SetText("01234567890123456789");
    EXPECT_FLOAT_EQ(fitted->resolvedFontSize(), 20) << "no room: it shrinks to fit as before";
    Text::SetGlobalScale(1.0f);
    EXPECT_FLOAT_EQ(fixed->resolvedFontSize(), 30);
}
