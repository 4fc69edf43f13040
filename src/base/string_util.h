// Pure helpers over byte strings: trimming, splitting, case mapping, hex
// encoding and UTF-8 checks. Character classes and case mapping are those of
// the "C" locale, so only ASCII bytes are letters, digits or printable.
#ifndef PACEMETER_BASE_STRING_UTIL_H_
#define PACEMETER_BASE_STRING_UTIL_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pacemeter {

// Drops leading and trailing space, tab and newline (not CR, VT or FF).
//   " \tIntel(R)\n" -> "Intel(R)"
[[nodiscard]] std::string TrimWhitespace(const std::string& text);

// Drops leading and trailing NUL bytes, the filling of fixed-size fields.
[[nodiscard]] std::string TrimNul(const std::string& text);

// Replaces the pattern until it no longer occurs, searching again from the
// start after each replacement: ("aab", "ab", "b") -> "b". That ends when
// the replacement is no longer than the pattern (the text then never grows,
// and each replacement moves it the same way in byte order). A longer
// replacement can form the pattern again with the bytes after it, time
// after time: ("aab", "ab", "bbaa") would grow without end, so a replacement
// longer than the pattern, like one that contains it, is applied in one
// left-to-right pass: ("aab", "ab", "bbaa") -> "abbaa". Where it cannot form
// the pattern anew ("a\tb", "\t", "    "), one pass is all that repeating
// would do. An empty pattern leaves the text unchanged.
[[nodiscard]] std::string ReplaceAll(const std::string& text,
                                     const std::string& pattern,
                                     const std::string& replacement);

// Splits like a stream line reader with the delimiter as line end:
//   "a,,b" -> {"a", "", "b"}, "a," -> {"a"}, "," -> {""}, "" -> {}
[[nodiscard]] std::vector<std::string> SplitString(const std::string& text, char delimiter);

// True when the text begins with the prefix; an empty prefix gives true.
[[nodiscard]] bool StartsWith(const std::string& text, const std::string& prefix);

[[nodiscard]] std::string ToUpper(const std::string& text);
[[nodiscard]] std::string ToLower(const std::string& text);

// Lower-case hex digits, two per byte: {0x00, 0x0F, 0xFF} -> "000fff".
// A count of 0 or less gives "".
[[nodiscard]] std::string HexEncode(const void* bytes, int32_t count);
[[nodiscard]] std::string HexEncode(const std::string& bytes);
// The two digits of the low 8 bits: 0x1AB -> "ab".
[[nodiscard]] std::string HexByte(int value);

// True when every byte lies in 0x20..0x7E.
[[nodiscard]] bool IsPrintable(const std::string& text);

// True for well-formed UTF-8: no overlong forms, no surrogates, nothing
// above U+10FFFF. NUL bytes are valid characters.
[[nodiscard]] bool IsValidUtf8(const std::string& text);

// Keeps the characters that convert to one byte from 1 to 127 in the
// current locale; in the "C" locale that is the ASCII subset.
[[nodiscard]] std::string WideToNarrow(const std::wstring& text);

// Converts byte by byte in the current locale. A NUL byte or a byte that
// does not convert on its own (0x80 and up in the "C" locale) becomes
// U+FFFD, and the walk goes on with the next byte.
[[nodiscard]] std::wstring NarrowToWide(const std::string& text);

// What EscapeText writes as "\xNN" escapes of its bytes besides every byte
// of an invalid UTF-8 sequence and NUL, which it always escapes.
enum class TextEscapes {
  kNothingElse,
  // C0 controls, DEL and the C1 controls (U+0080 to U+009F).
  kControls,
  // Those, and the invisible characters that reorder or break the text
  // around them: the bidirectional marks, embeddings, overrides and
  // isolates (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069),
  // the line and paragraph separators (U+2028, U+2029), the zero-width
  // space, word joiner, invisible operators and byte order mark (U+200B,
  // U+2060 to U+2064, U+FEFF) and the deprecated and annotation format
  // characters (U+206A to U+206F, U+FFF9 to U+FFFB). The joiners U+200C and
  // U+200D, which scripts and emoji need, stay.
  kControlsAndHiddenFormat,
};

// The text with what `escapes` names written as a "\xNN" escape of each of
// its bytes; the rest, valid UTF-8, kept. For showing outside text (typed,
// or read from the machine or a file) where it could command a terminal.
//   EscapeText("Dell\x1b[31m", TextEscapes::kControls)   -> "Dell\\x1b[31m"
//   EscapeText("caf\xe9", TextEscapes::kNothingElse)      -> "caf\\xe9"
[[nodiscard]] std::string EscapeText(std::string_view text, TextEscapes escapes);

namespace internal {
// Length of the well-formed UTF-8 sequence that starts at text[at], with its
// code point, or 0 when the bytes there are not one (a stray or cut-off
// byte, an overlong form, a surrogate, anything above U+10FFFF).
//   "\xC3\xA9" at 0 -> 2, U+00E9     "\xC0\x80" at 0 -> 0
[[nodiscard]] size_t DecodeUtf8Sequence(const std::string& text, size_t at, char32_t& code_point);
}  // namespace internal

}  // namespace pacemeter

#endif  // PACEMETER_BASE_STRING_UTIL_H_
