/*
 * Checks decoding, encoding and upper-casing of UTF-8, above all on malformed input. Decoding does
 * not stop at an error: a byte that belongs to no valid sequence becomes one replacement character
 * and decoding goes on at the next byte. Upper-casing leaves such bytes, and characters outside
 * its alphabets, as they are.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Utf8.h"

namespace {
constexpr char32_t R = Utf8::kReplacement;
}

TEST(Utf8, DecodesValidTextAndReplacesEachMalformedByte)
{
    // A broken sequence costs one replacement per byte, not one in all. In E2 82 C3 A9 the first
    // two bytes lack a third, giving two replacements, and then C3 A9 decodes as E9.
    const struct {
        const char* name;
        std::string bytes;
        std::u32string codePoints;
    } cases[] = {
        {"ascii", "Ab 1", U"Ab 1"},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", {0xE9, 0x20AC, 0x1F600}},
        {"embedded NUL", std::string("a\0b", 3), {U'a', 0, U'b'}},
        {"lone continuation bytes", "\x80\xBFx", {R, R, U'x'}},
        {"lead without continuation", "\xC3x", {R, U'x'}},
        {"three-byte lead cut by a new lead", "\xE2\x82\xC3\xA9", {R, R, 0xE9}},
        {"cut short at the end (2)", "a\xC3", {U'a', R}},
        {"cut short at the end (3)", "a\xE2\x82", {U'a', R, R}},
        {"cut short at the end (4)", "a\xF0\x9F\x98", {U'a', R, R, R}},
        {"overlong two bytes", "\xC0\x80\xC1\xBF", {R, R, R, R}},
        {"overlong three bytes", "\xE0\x80\xAF", {R, R, R}},
        {"overlong four bytes", "\xF0\x80\x80\xAF", {R, R, R, R}},
        {"surrogate", "\xED\xA0\x80", {R, R, R}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"bytes that never lead", "\xF5\xFE\xFF", {R, R, R}},
        {"largest code point", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8::Decode(c.bytes), c.codePoints) << c.name;
}

TEST(Utf8, NeverReadsPastTheEndOfTheView)
{
    // The bytes after the view would complete each sequence; the view alone must not.
    const std::string buffer = "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    const struct {
        std::size_t begin, bytes;
    } sequences[] = {{0, 2}, {2, 3}, {5, 4}};
    // Takes each proper prefix of the 2, 3 and 4 byte sequences, six views in all. The reported
    // length of 1 lets a caller step on by a single byte.
    for (const auto& [begin, bytes] : sequences)
        for (std::size_t length = 1; length < bytes; ++length) {
            const std::string_view view = std::string_view(buffer).substr(begin, length);
            const Utf8::Decoded d = Utf8::DecodeAt(view, 0);
            EXPECT_FALSE(d.valid) << begin << "+" << length;
            EXPECT_EQ(d.length, 1u);
        }
    // The next byte in the buffer, A9, would complete a letter that has an upper case, so reading
    // it would change the result.
    EXPECT_EQ(Utf8::Upper(std::string_view(buffer).substr(0, 1)), "\xC3");
}

TEST(Utf8, EncodesWhatItDecodesAndReplacesWhatIsNoCodePoint)
{
    const std::u32string text = {U'a', 0xE9, 0x3A9, 0x20AC, 0x1F600, 0x10FFFF};
    EXPECT_EQ(Utf8::Decode(Utf8::Encode(text)), text);
    // A surrogate and a value past 10FFFF each encode as U+FFFD.
    EXPECT_EQ(Utf8::Encode(std::u32string{0xD800, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Utf8, UpperCasesTheGameLanguagesAndKeepsEverythingElse)
{
    // Case pairs are not all a fixed step apart, as ÿ and Ÿ show, and ÷ lies among the lower-case
    // letters but must stay. The malformed text is split into several literals because b is a hex
    // digit and would join the \xC3 escape.
    const struct {
        const char* language;
        const char* text;
        const char* upper;
    } cases[] = {
        {"en", "security check: 3 bags", "SECURITY CHECK: 3 BAGS"},
        {"fr", "contrôle de sécurité, cœur, ÿ", "CONTRÔLE DE SÉCURITÉ, CŒUR, Ÿ"},
        {"de", "Größe prüfen, Äpfel", "GRÖßE PRÜFEN, ÄPFEL"},
        {"es", "niño, pasaporte, ¿qué?", "NIÑO, PASAPORTE, ¿QUÉ?"},
        {"it", "è già là", "È GIÀ LÀ"},
        {"pt", "ação, avião", "AÇÃO, AVIÃO"},
        {"ru", "проверка багажа, ёж, ў", "ПРОВЕРКА БАГАЖА, ЁЖ, Ў"},
        {"Latin Extended-A", "łódź, şişli, čeština", "ŁÓDŹ, ŞIŞLI, ČEŠTINA"},
        {"Greek (final sigma kept)", "αθηνας", "ΑΘΗΝΑς"},
        {"outside the alphabets", "東京 ✈ ÷ ß", "東京 ✈ ÷ ß"},
        {"malformed bytes go through",
         "a\xC3"
         "b\x80",
         "A\xC3"
         "B\x80"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8::Upper(c.text), c.upper) << c.language;
}
