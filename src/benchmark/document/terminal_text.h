// Text that came from the machine (DMI and SMBIOS strings, os-release, the
// processor's brand, a workload's failure reason) made safe to show.
//
// Such text is outside input: a DMI field may hold an escape sequence that
// would recolour, retitle or clear the user's terminal, or bytes that are
// not UTF-8. For the terminal, every control character (C0, DEL, and the C1
// range written as UTF-8), every invisible character that reorders or
// breaks the text around it (the bidirectional controls such as U+202E and
// U+2066, the separators U+2028 and U+2029, the zero-width and other format
// characters) and every byte of an invalid UTF-8 sequence is shown as a
// "\xNN" escape of its bytes; other valid UTF-8 text stays as it is:
//
//   TerminalText("Dell\x1b[31m")      -> "Dell\\x1b[31m"
//   TerminalText("caf\xe9")           -> "caf\\xe9"          (Latin-1, not UTF-8)
//   TerminalText("\xc2\x9b" "2J")     -> "\\xc2\\x9b2J"       (U+009B, a C1 CSI)
//   TerminalText("a\u202eb")          -> "a\\xe2\\x80\\xaeb"  (U+202E, right-to-left override)
//   TerminalText("Größe 東京")         -> "Größe 東京"
//
// JSON strings must be valid UTF-8 (jansson refuses anything else), so the
// document keeps the characters but gives each byte of an invalid sequence,
// and NUL, which jansson's reader refuses, in the same "\xNN" notation.
// Other control characters stay characters, which JSON writes as \u escapes
// (JsonWithEscapedControls does so for those jansson writes raw, so a
// document printed to a terminal is safe too):
//
//   JsonText("caf\xe9")               -> "caf\\xe9"
//   JsonText("a\x1b")                 -> "a\x1b"   (jansson writes "a\u001b")
#ifndef PACEMETER_BENCHMARK_DOCUMENT_TERMINAL_TEXT_H_
#define PACEMETER_BENCHMARK_DOCUMENT_TERMINAL_TEXT_H_

#include <string>
#include <string_view>

namespace pacemeter::benchmark {

// The text with control characters and invalid UTF-8 escaped, for output
// to a terminal.
[[nodiscard]] std::string TerminalText(std::string_view text);

// The text as valid UTF-8 without NUL: each byte of an invalid sequence,
// and NUL, escaped; the rest kept.
[[nodiscard]] std::string JsonText(std::string_view text);

// The text as valid UTF-8 without control characters: those and each byte
// of an invalid sequence escaped as TerminalText does; format characters
// are text and stay (for CSV, which is read as data).
//   TextWithoutControls("a\x1b]52;c;eA==\a")  -> "a\\x1b]52;c;eA==\\x07"
[[nodiscard]] std::string TextWithoutControls(std::string_view text);

// A dumped JSON document with DEL and the C1 characters (U+007F to U+009F),
// which jansson writes as they are, given as \u escapes instead. Such
// characters only occur inside strings, where the escape means the same.
//   "\"a\xc2\x9b\"" -> "\"a\\u009b\""
[[nodiscard]] std::string JsonWithEscapedControls(std::string_view json);

// The columns the text takes on a terminal, counting one per character
// (code point) of valid UTF-8 text; wide East Asian characters count as
// one too. For aligning the labels of a report, which are ASCII or
// catalog text.
[[nodiscard]] size_t TextColumns(std::string_view text);

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_DOCUMENT_TERMINAL_TEXT_H_
