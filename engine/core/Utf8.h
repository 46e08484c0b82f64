#pragma once
// UTF-8 text: decoding to code points, encoding back, and the upper case the game shows.
//
// Decoding is strict: a sequence that is cut short, has a stray or missing continuation byte,
// is overlong, encodes a surrogate or lies past U+10FFFF is one invalid byte, and the next
// sequence starts at the byte after it. Nothing ever reads past the end of the text.
#include <cstddef>
#include <string>
#include <string_view>

namespace Utf8 {
inline constexpr char32_t kReplacement = 0xFFFD;

struct Decoded {
    char32_t codePoint = kReplacement; // kReplacement where the byte starts no valid sequence
    std::size_t length = 1;            // bytes taken: 1 for an invalid byte
    bool valid = false;
};

// The sequence that starts at `text[at]` (`at` < `text.size()`).
Decoded DecodeAt(std::string_view text, std::size_t at);
// Every code point of `text`; each invalid byte becomes U+FFFD.
std::u32string Decode(std::string_view text);

// Appends `codePoint` in UTF-8 (a surrogate or a value past U+10FFFF appends U+FFFD).
void Append(std::string& out, char32_t codePoint);
std::string Encode(std::u32string_view codePoints);

// The upper case of a letter of the game's languages: ASCII, Latin-1, Latin Extended-A,
// Greek and Cyrillic. Every other code point is its own upper case (so "ß" stays, as the
// engine family's invariant upper case leaves it, and so does the final sigma).
char32_t UpperCodePoint(char32_t codePoint);
// `text` with every code point upper-cased; an invalid byte goes through unchanged.
std::string Upper(std::string_view text);
} // namespace Utf8
